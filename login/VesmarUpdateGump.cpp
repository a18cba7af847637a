// VesmarUpdateGump: the update watcher's window.
#include "login/VesmarUpdateGump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/text/InvariantNumber.h"
#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "login/VesmarUpdates.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "VesmarBuildInfo.h"

namespace Game::UI::Gumps {

namespace {

// Shows the state of the update watcher as a small window and passes the player's choices back to
// it. ContentsFor turns the state into a title, a body and buttons; Build lays these out and keeps
// the state they were made for. Update then compares that state with the watcher's: a difference
// rebuilds the contents, otherwise just the download figures are refreshed. Build has to run once
// after construction, which Show does before it hands the window to the manager.
constexpr std::int32_t Margin = 18;
constexpr std::int32_t Gap = 8;
constexpr std::int32_t MinWidth = 380;
constexpr std::uint16_t TitleHue = Controls::VesmarPalette::Heading;
constexpr std::uint16_t BodyHue = Controls::VesmarPalette::Text;
constexpr std::uint16_t ProgressHue = 51;

// The id comes back in OnButtonClick. The order in a list matters, as Build puts the first button
// at the right edge.
struct ButtonSpec {
    std::int32_t id;
    std::u16string caption;
    bool primary;
};

struct Contents {
    std::u16string title;
    std::u16string body;
    std::vector<ButtonSpec> buttons;
};

std::u16string Hide() {
    return Vesmar::Text(u"Hide", u"Ocultar");
}

std::u16string ReadySentence(const VesmarUpdates& updates) {
    const std::u16string mb = Utf::ToUtf16(VesmarUpdateGump::Megabytes(updates.get_TotalBytes()));
    if (const std::optional<std::string> version = updates.get_NewVersion()) {
        const std::u16string v = Utf::ToUtf16(*version);
        return Vesmar::Text(u"A new version (" + v + u", " + mb + u" MB) is ready.",
                            u"Uma nova versão (" + v + u", " + mb + u" MB) está pronta.");
    }
    return Vesmar::Text(u"An update (" + mb + u" MB) is ready.", u"Uma atualização (" + mb + u" MB) está pronta.");
}

// Takes state and gaveUp as values already read, so that the choice of contents matches the pair
// Build has stored. A state without a case of its own gets the checking text.
Contents ContentsFor(const VesmarUpdates& updates, std::int32_t state, bool gaveUp) {
    using U = VesmarUpdates;
    switch (state) {
    case U::UpToDate: {
        const std::u16string version = Utf::ToUtf16(VESMAR_VERSION_TEXT);
        return {Vesmar::Text(u"Up to date", u"Tudo em dia"),
                Vesmar::Text(u"You have the latest version (" + version +
                                 u"). While you play, the game checks for updates every 30 minutes and whenever "
                                 u"the server announces one, and downloads them in the background. When one is "
                                 u"ready, choose \"Update now\": the game restarts straight back into the world. "
                                 u"If you are idle, it does so by itself.",
                             u"Você está com a versão mais recente (" + version +
                                 u"). Enquanto você joga, o jogo procura atualizações a cada 30 minutos e sempre "
                                 u"que o servidor anuncia uma, e baixa em segundo plano. Quando estiver pronta, "
                                 u"escolha \"Atualizar agora\": o jogo reinicia e volta direto para o mundo. Se "
                                 u"você estiver parado, isso acontece sozinho."),
                {{VesmarUpdateGump::CloseButton, u"OK", true}}};
    }
    case U::Downloading:
        return {Vesmar::Text(u"Downloading the update", u"Baixando a atualização"),
                Vesmar::Text(u"You can keep playing. When it is done, you choose when to restart.",
                             u"Pode continuar jogando. Quando terminar, você escolhe quando reiniciar."),
                {{VesmarUpdateGump::CloseButton, Hide(), false}}};
    case U::Ready:
        // After giving up there is no "Update now" to press: the text points to the next start of
        // the game, and OK just closes the window.
        if (gaveUp)
            return {Vesmar::Text(u"Update ready", u"Atualização pronta"),
                    ReadySentence(updates) + Vesmar::Text(u" It is applied the next time you open the game.",
                                                          u" Ela é aplicada na próxima vez que você abrir o jogo."),
                    {{VesmarUpdateGump::CloseButton, u"OK", true}}};
        return {Vesmar::Text(u"Update ready", u"Atualização pronta"),
                ReadySentence(updates) +
                    Vesmar::Text(u" The game restarts in a few seconds and takes you right back to where you are. "
                                 u"It also does so on its own when you are idle.",
                                 u" O jogo reinicia em alguns segundos e leva você de volta ao ponto em que está. "
                                 u"Também acontece sozinho quando você está parado."),
                {{VesmarUpdateGump::UpdateNowButton, Vesmar::Text(u"Update now", u"Atualizar agora"), true},
                 {VesmarUpdateGump::LaterButton, Vesmar::Text(u"Later", u"Depois"), false}}};
    case U::AwaitingToken:
    case U::Restarting:
        // With no buttons, Build ends the window shortly below the text; a right click can still
        // close it.
        return {Vesmar::Text(u"Restarting", u"Reiniciando"),
                Vesmar::Text(u"Asking the server to hold your character, then restarting...",
                             u"Pedindo ao servidor para segurar seu personagem e reiniciar..."),
                {}};
    case U::Failed: {
        // The local shared pointer keeps the text alive while it is converted. Without an error
        // the parentheses in the sentence stay empty.
        const std::shared_ptr<const std::string> error = updates.get_Error();
        const std::u16string told = error ? Utf::ToUtf16(*error) : std::u16string();
        return {Vesmar::Text(u"Update not downloaded", u"Atualização não baixada"),
                Vesmar::Text(u"The update failed (" + told + u"). You can try again; it is also tried again later.",
                             u"A atualização falhou (" + told +
                                 u"). Você pode tentar de novo; ela também é tentada de novo mais tarde."),
                {{VesmarUpdateGump::RetryButton, Vesmar::Text(u"Try again", u"Tentar de novo"), true},
                 {VesmarUpdateGump::CloseButton, Vesmar::Text(u"Close", u"Fechar"), false}}};
    }
    default:
        return {Vesmar::Text(u"Checking for updates", u"Procurando atualizações"),
                Vesmar::Text(u"Asking the server what is new...", u"Perguntando ao servidor o que há de novo..."),
                {{VesmarUpdateGump::CloseButton, Hide(), false}}};
    }
}

// A centred, wrapped label of the window's text style, placed in the content span.
std::shared_ptr<Controls::Label> Text(const std::u16string& text, std::uint16_t hue, std::int32_t width,
                                      std::int32_t y) {
    auto label = std::make_shared<Controls::Label>(text, true, hue, width, 1, FontStyle::Outline,
                                                   TEXT_ALIGN_TYPE::Center);
    // The label can be narrower than the span it was given, so it is centred by its measured
    // width: 200 pixels in a span of 344 give X = 18 + 72 = 90.
    label->X = Margin + (width - label->Width) / 2;
    label->Y = y;
    return label;
}

} // namespace

// ---- The bar ----

VesmarUpdateGump::ProgressBar::ProgressBar(std::int32_t width, std::int32_t height) {
    Width = width;
    Height = height;
    AcceptsMouse = false;
}

// The border takes one pixel on either side, hence Width - 2. A bar 344 wide at 0.5 fills 171
// pixels, and the clamp keeps a fraction outside 0 to 1 from drawing past the frame.
std::int32_t VesmarUpdateGump::ProgressBar::FilledWidth() const {
    return std::int32_t(std::lround(float(Width - 2) * std::clamp(Fraction, 0.0f, 1.0f)));
}

bool VesmarUpdateGump::ProgressBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                     float& depth) {
    if (get_IsDisposed())
        return false;
    // Copied to locals because the callback below may run after this method has returned: naming
    // the members inside it would capture this instead of plain values.
    const std::int32_t w = Width, h = Height, filled = FilledWidth();
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        Controls::VesmarPanel::Fill(batcher, Controls::VesmarPalette::Dark, x, y, w, h, 1.0f, d);
        Controls::VesmarPanel::Outline(batcher, Controls::VesmarPalette::DimGold, x, y, w, h, 191 / 255.0f, d);
        if (filled > 0)
            Controls::VesmarPanel::Fill(batcher, Controls::VesmarPalette::Gold, x + 1, y + 1, filled, h - 2, 1.0f, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// ---- The window ----

void VesmarUpdateGump::Show(::World& world, const std::shared_ptr<UIManager>& windows,
                            const std::shared_ptr<VesmarUpdates>& updates) {
    // Keeps to one window per manager: an open one is raised as it is, with its contents and
    // position, instead of being built again.
    if (!windows || !updates)
        return;
    if (const std::shared_ptr<VesmarUpdateGump> open = windows->GetGump<VesmarUpdateGump>()) {
        windows->MakeTopMostGump(open.get());
        return;
    }
    // The window holds a weak pointer, so it does not keep its manager alive. Once the manager is
    // gone the width reads as 0, and Build then places the window at the left edge.
    auto gump = std::make_shared<VesmarUpdateGump>(
        world, updates, [weak = std::weak_ptr<UIManager>(windows)] {
            const std::shared_ptr<UIManager> manager = weak.lock();
            return manager ? manager->get_ClientBounds().width : 0;
        });
    gump->Build();
    windows->Add(gump);
}

VesmarUpdateGump::VesmarUpdateGump(::World& world, std::shared_ptr<VesmarUpdates> updates,
                                   std::function<std::int32_t()> screenWidth)
    : Gump(world), updates_(std::move(updates)), screenWidth_(std::move(screenWidth)) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
}

// Replaces the whole contents, for the first showing as well as for a later state. The state is
// stored before the contents are made, so a change that comes during the build still differs at
// the next Update and is not lost.
void VesmarUpdateGump::Build() {
    Clear();
    // Just the downloading state makes these two again, and UpdateProgress takes a null label as
    // the sign that there is nothing to refresh. The -1 matches no real byte count, so the first
    // refresh writes its text even at 0 bytes.
    bar_.reset();
    progressLabel_.reset();
    shownBytes_ = -1;
    builtState_ = updates_->get_State();
    builtGaveUp_ = updates_->get_GaveUp();
    const Contents contents = ContentsFor(*updates_, builtState_, builtGaveUp_);

    // The buttons are made before the layout because their widths decide the window's. Gap is
    // added from the second button on: 200 and 190 give 398, and with both margins a window of 434
    // instead of the minimum 380.
    std::vector<std::shared_ptr<Controls::VesmarButton>> buttons;
    std::int32_t buttonsWidth = 0;
    for (const ButtonSpec& spec : contents.buttons) {
        buttons.push_back(std::make_shared<Controls::VesmarButton>(spec.id, spec.caption, spec.primary, false));
        buttonsWidth += buttons.back()->Width + (buttons.size() > 1 ? Gap : 0);
    }
    const std::int32_t width = std::max(buttonsWidth + 2 * Margin, MinWidth);
    const std::int32_t content = width - 2 * Margin;
    // Has to be set before the progress row, as UpdateProgress centres its label by Width.
    Width = width;
    // The panel's height is known only after the texts have been wrapped and measured, so it
    // starts at 0 and is set at the end.
    auto panel = std::make_shared<Controls::VesmarPanel>(0, 0, width, 0);
    Add(panel);
    title_ = Text(contents.title, TitleHue, content, Margin);
    Add(title_);
    body_ = Text(contents.body, BodyHue, content, title_->Y + title_->Height + 8);
    Add(body_);
    std::int32_t y = body_->Y + body_->Height + 12;
    if (builtState_ == VesmarUpdates::Downloading) {
        bar_ = std::make_shared<ProgressBar>(content, 8);
        bar_->X = Margin;
        bar_->Y = y;
        Add(bar_);
        progressLabel_ = std::make_shared<Controls::Label>(u"", true, ProgressHue, 0, 1, FontStyle::Outline);
        progressLabel_->X = Margin;
        progressLabel_->Y = y + 14;
        Add(progressLabel_);
        // Fills the label, which was created empty, before its height is read for the next row.
        // The bar must exist by now, since the refresh sets its fraction too.
        UpdateProgress();
        y = progressLabel_->Y + progressLabel_->Height + 12;
    }
    // Goes from right to left. In a window 380 wide, a first button of 100 gets X = 362 - 100 =
    // 262, and the next one ends at 254.
    std::int32_t right = width - Margin;
    for (const std::shared_ptr<Controls::VesmarButton>& button : buttons) {
        button->X = right - button->Width;
        button->Y = y;
        Add(button);
        right = button->X - Gap;
    }
    // y already includes a gap of 12 below the last text, so the 6 completes the margin of 18.
    // With buttons, the 42 covers their row and the space under it.
    Height = buttons.empty() ? y + 6 : y + 42;
    panel->Height = Height;
    // A screen 1024 wide puts a window of 380 at 322. An unknown width of 0 would give -190, which
    // is raised to 0.
    X = std::max(0, ((screenWidth_ ? screenWidth_() : 0) - width) / 2);
    Y = 90;
}

void VesmarUpdateGump::Update() {
    Gump::Update();
    // The base update may have disposed of the window, which must then not be rebuilt.
    if (get_IsDisposed())
        return;
    if (updates_->get_State() == builtState_ && updates_->get_GaveUp() == builtGaveUp_) {
        UpdateProgress();
        return;
    }
    // Build centres the window anew, so the position is kept across it; otherwise a window the
    // player has moved would jump back at a change of state.
    const std::int32_t x = X, y = Y;
    Build();
    X = x;
    Y = y;
}

void VesmarUpdateGump::UpdateProgress() {
    if (!progressLabel_)
        return;
    const std::int64_t total = updates_->get_TotalBytes();
    const std::int64_t done = updates_->get_Progress()->Bytes.load();
    // Runs with each Update, so an unchanged count skips the formatting and the new label text.
    if (done == shownBytes_)
        return;
    shownBytes_ = done;
    // The test for a total of 0 comes first and so prevents a division by zero; the bar is then
    // full. 3 MB of 12 give 0.25, and a count above the total stays at 1.
    bar_->Fraction = total <= 0 || double(done) / double(total) > 1.0 ? 1.0f : float(double(done) / double(total));
    const std::u16string a = Utf::ToUtf16(Megabytes(done)), b = Utf::ToUtf16(Megabytes(total));
    progressLabel_->set_Text(Vesmar::Text(a + u" of " + b + u" MB", a + u" de " + b + u" MB"));
    // The text's width changes with its digits, so the label is centred again after each new text.
    progressLabel_->X = (Width - progressLabel_->Width) / 2;
}

// Closing or choosing "Later" removes just the window and tells the watcher nothing. The other two
// actions leave it open, and Update shows the state that follows from them.
void VesmarUpdateGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case UpdateNowButton:
        updates_->Apply(World);
        break;
    case LaterButton:
    case CloseButton:
        Dispose();
        break;
    case RetryButton:
        updates_->StartCheck(true);
        break;
    default:
        break;
    }
}

// The number of decimals depends on the bytes, not on the rounded value: 1572864 gives "1.5"
// ("1,5" in Portuguese) and 12582912 gives "12". Zero or a negative count gives "0.0".
std::string VesmarUpdateGump::Megabytes(std::int64_t bytes) {
    double mb = double(bytes) / 1048576.0;
    if (bytes > 0)
        mb = std::max(mb, 0.1);
    else
        mb = 0;
    const NumberCulture culture = Vesmar::IsPortuguese() ? NumberCulture::PtBr : NumberCulture::Invariant;
    return Utf::ToUtf8(InvariantNumber::FormatDouble(mb, bytes < 10485760 ? u"0.0" : u"0", culture));
}

} // namespace Game::UI::Gumps
