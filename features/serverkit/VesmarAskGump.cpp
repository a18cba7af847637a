// VesmarAskGump: the product ask window in place of the shard's text prompt.
#include "features/serverkit/VesmarAskGump.h"

#include <algorithm>
#include <array>

#include "base/clilocs/ClilocLoader.h"
#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/World.h"
#include "network/NetClientExtReplies.h"
#include "ui/KeyCodes.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;

namespace {

// Shows a centred window that asks for one line of text and sends the answer to the server under
// the original gump's ids. Open disposes older windows of the same gump id, then constructs,
// builds and adds the new one. Build needs the window to be owned by a shared_ptr already, because
// it takes a weak reference to itself for the field's change handler. Confirm, Cancel, Enter and
// Escape all end in OnButtonClick, which replies and disposes.
constexpr std::int32_t Padding = 18;
constexpr std::int32_t MinWidth = 380;
constexpr std::int32_t RowHeight = 24;
constexpr std::uint16_t QuestionHue = VesmarPalette::Heading;
constexpr std::uint16_t CounterHue = VesmarPalette::Text;
// The sign's question, which the game's Portuguese texts lack.
constexpr std::int32_t SignQuestion = 501302;

} // namespace

VesmarAskGump::VesmarAskGump(::World& world, std::uint32_t sender, std::uint32_t gumpId,
                             const VesmarAsk::Prompt& prompt)
    : Gump(world, sender, gumpId), EntryId(prompt.EntryId), Limit(prompt.Limit) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
}

std::shared_ptr<VesmarAskGump> VesmarAskGump::Open(::World& world, UIManager& manager, std::uint32_t sender,
                                                   std::uint32_t gumpId, const VesmarAsk::Prompt& prompt,
                                                   const ClilocLoader* clilocs) {
    // Only the gump id is compared, not the sender, so a prompt with the same id from another
    // sender is replaced too.
    for (const auto& window : manager.get_Gumps())
        if (auto* ask = dynamic_cast<VesmarAskGump*>(window.get()); ask && ask->ServerSerial == gumpId)
            ask->Dispose();
    // The constructor is private, so make_shared could not call it. Building before Add gives the
    // window its size and place by the time the manager gets it.
    std::shared_ptr<VesmarAskGump> window(new VesmarAskGump(world, sender, gumpId, prompt));
    window->Build(prompt, clilocs, manager.get_ClientBounds());
    manager.Add(window, true);
    return window;
}

std::u16string VesmarAskGump::TitleOf(const VesmarAsk::Prompt& prompt, const ClilocLoader* clilocs) {
    std::u16string title;
    if (prompt.Cliloc != 0) {
        // This answer is given before the table is consulted, so it also appears when no table is
        // loaded.
        if (prompt.Cliloc == SignQuestion && Vesmar::IsPortuguese())
            title = u"O que a placa deve dizer?";
        else
            title = VesmarAsk::PlainText(clilocs ? clilocs->GetString(prompt.Cliloc)
                                                 : ClilocLoader::MissingText(prompt.Cliloc));
    } else {
        // TryRead has already cleaned this question with PlainText, whereas the localized one
        // above still has to go through it.
        title = prompt.Question;
    }
    return title.empty() ? Vesmar::Text(u"Type the text", u"Digite o texto") : title;
}

std::u16string VesmarAskGump::CountText(std::int32_t length, std::int32_t limit) {
    return Utf::ToUtf16(std::to_string(length) + "/" + std::to_string(limit));
}

void VesmarAskGump::Build(const VesmarAsk::Prompt& prompt, const ClilocLoader* clilocs,
                          Platform::Rectangle client) {
    auto cancel =
        std::make_shared<VesmarButton>(CancelId, Vesmar::Text(u"Cancel", u"Cancelar"), false, false);
    auto confirm = std::make_shared<VesmarButton>(
        ConfirmId, Vesmar::Text(u"Confirm (Enter)", u"Confirmar (Enter)"), true, false);
    // The counter starts in its longest form, such as "120/120", so that the width below has room
    // for every count up to the limit.
    counter_ = VesmarShopStyle::Text(CountText(Limit, Limit), CounterHue, true);
    // The 56 is the padding on both sides (36), the gap of 8 between the buttons and 12 between
    // the counter and Cancel.
    const std::int32_t w = std::max(MinWidth, counter_->Width + cancel->Width + confirm->Width + 56);
    Width = w;

    // The panel goes in first, as the background, with height 0; its real height is set once the
    // rows below are laid out.
    auto panel = std::make_shared<VesmarPanel>(0, 0, w, 0);
    Add(panel);

    auto title = std::make_shared<Label>(TitleOf(prompt, clilocs), true, QuestionHue, w - 2 * Padding, 1,
                                         FontStyle::Outline, TEXT_ALIGN_TYPE::Center);
    // Centres the label between the paddings: with w 380 and a label 200 wide, X is 18 + (344 -
    // 200) / 2 = 90.
    title->X = Padding + (w - 2 * Padding - title->Width) / 2;
    title->Y = Padding;
    Add(title);

    field_ = VesmarShopField::Create(w - 2 * Padding, 28, u"", Limit < 1 ? DefaultLimit : Limit, false);
    field_->X = Padding;
    field_->Y = title->Y + title->Height + 12;
    field_->Box().SetText(prompt.Text);
    field_->UpdateHint();
    // The window owns the field and the field holds the handler, so a shared_ptr captured there
    // would form a cycle and keep both alive.
    const std::weak_ptr<VesmarAskGump> self = std::static_pointer_cast<VesmarAskGump>(shared_from_this());
    field_->add_TextChanged([self](Control*, std::monostate&) {
        if (const auto window = self.lock())
            window->RefreshCounter();
    });
    Add(field_);

    const std::int32_t row = field_->Y + field_->Height + 12;
    confirm->X = w - Padding - confirm->Width;
    confirm->Y = row;
    cancel->X = confirm->X - 8 - cancel->Width;
    cancel->Y = row;
    Add(cancel);
    Add(confirm);
    counter_->X = Padding;
    // Without a limit the counter is hidden, though the window's width still includes it. The
    // field itself then stops at DefaultLimit.
    counter_->IsVisible = Limit > 0;
    Add(counter_);
    // The initial text was set before the handler was attached, so the counter has to be brought
    // up to date here, after the field has its place.
    RefreshCounter();

    // The 42 covers the button row of 24 and the bottom padding of 18.
    Height = row + 42;
    panel->Height = Height;
    // Window coordinates start at the client area's corner, wherever the window is on the desktop.
    X = std::max(0, (client.width - w) / 2);
    // A window 180 high in a client area 768 high lands at 294; one taller than the area starts at
    // 0 so that its top stays in view.
    Y = std::max(0, (client.height - Height) / 2);
}

void VesmarAskGump::RefreshCounter() {
    if (!counter_ || !field_)
        return;
    counter_->set_Text(CountText(std::int32_t(field_->get_Text().size()), Limit));
    // Centres the label in the button row: one 18 high sits 3 below the row's top. The row is
    // worked out as in Build, so the two must change together.
    counter_->Y = field_->Y + field_->Height + 12 + (RowHeight - counter_->Height) / 2;
}

void VesmarAskGump::Update() {
    Gump::Update();
    // Focus is requested once, in the first update, because Build runs before the manager has the
    // window. Later updates leave the focus where the player put it.
    if (get_IsDisposed() || focused_ || !field_)
        return;
    focused_ = true;
    field_->EnsureFocus();
}

void VesmarAskGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (key == KeyCodes::Escape) {
        OnButtonClick(CancelId);
        return;
    }
    Gump::OnKeyDown(key, mod);
}

// The arguments are ignored, since OnButtonClick reads the text from the field itself.
void VesmarAskGump::OnKeyboardReturn(std::int32_t, const std::u16string&) {
    OnButtonClick(ConfirmId);
}

void VesmarAskGump::OnButtonClick(std::int32_t buttonId) {
    // A window already disposed ignores further clicks and keys, so the server does not get a
    // second reply.
    if (get_IsDisposed())
        return;
    if (LocalSerial != 0) {
        // The entry goes out with Cancel as well; the button id, 0 or 1, tells the server which it
        // was. The text must be read before Dispose.
        const std::array<NetClientExt::GumpTextEntry, 1> entries{
            {{EntryId, field_ ? field_->get_Text() : u""}}};
        NetClientExt::Send_GumpResponse(World.Net(), LocalSerial, ServerSerial, buttonId, {}, entries);
    }
    Dispose();
}
