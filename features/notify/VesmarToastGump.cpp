// VesmarToastGump: the toast window and its queue.
#include "features/notify/VesmarToastGump.h"

#include <algorithm>

#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "features/notify/ToastAccent.h"
#include "features/widgets/VesmarShopStyle.h"
#include "render/RenderedText.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

namespace {

// The rendered height of the text at the width in the body's look.
std::int32_t BodyHeight(std::u16string_view text, std::int32_t width) {
    // The text is really rendered, with the same font and outline as the card's body label, so
    // that the measured height matches what is shown. The rendering serves only for measuring and
    // is destroyed once its height is read.
    RenderedText* rendered =
        RenderedText::Create(text, VesmarToastGump::TextHue, VesmarShopStyle::Font, true, FontStyle::Outline,
                             TEXT_ALIGN_TYPE::Left, width, 30, false);
    const std::int32_t height = rendered->Height;
    rendered->Destroy();
    return height;
}

std::shared_ptr<Label> CardText(const std::u16string& text, std::uint16_t hue, std::int32_t maxWidth) {
    auto label =
        std::make_shared<Label>(text, true, hue, maxWidth, VesmarShopStyle::Font, FontStyle::Outline);
    label->AcceptsMouse = true;
    return label;
}

} // namespace

// One window holds all the toasts. Pushing, expiry and clicks only change queue_ and set dirty_;
// the cards are rebuilt from the queue in the next Update. The manager is held weakly, so the
// window does not keep it alive.
VesmarToastGump::VesmarToastGump(::World& world, std::weak_ptr<UIManager> manager, Clock now)
    : Gump(world), manager_(std::move(manager)), now_(std::move(now)) {
    Layer = 0;
    CanMove = false;
    CanCloseWithRightClick = false;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    WantsUpdateSize = false;
}

void VesmarToastGump::Show(const std::shared_ptr<UIManager>& manager, const Clock& now, ::World& world,
                           std::u16string_view text, const std::optional<std::u16string>& key,
                           std::int32_t seconds, std::int32_t style) {
    // A text of only white space would make an empty card, so it is dropped before a window is
    // opened for it.
    if (StringHelper::TrimWhiteSpace(text).empty())
        return;
    // An open window is reused and keeps the clock it was made with; the one passed here matters
    // only for a new window.
    std::shared_ptr<VesmarToastGump> window = manager->GetGump<VesmarToastGump>();
    if (!window) {
        window = std::make_shared<VesmarToastGump>(world, manager, now);
        manager->Add(window, true);
    }
    window->Push(text, key, seconds, style);
}

void VesmarToastGump::Push(std::u16string_view text, const std::optional<std::u16string>& key,
                           std::int32_t seconds, std::int32_t style) {
    const std::uint32_t until = (now_ ? now_() : 0) + LifetimeOf(text, seconds);
    // A toast with a key takes the place of an earlier one with the same key and moves to the end
    // of the queue. An empty key counts as none, so such toasts never replace each other.
    if (key && !key->empty())
        std::erase_if(queue_, [&](const Entry& entry) { return entry.Key == key; });
    queue_.push_back({std::u16string(StringHelper::TrimWhiteSpace(text)), key, until, style});
    // New entries go in at the back, so the front one is the oldest and leaves first.
    while (queue_.size() > MaxEntries)
        queue_.erase(queue_.begin());
    dirty_ = true;
}

std::uint32_t VesmarToastGump::LifetimeOf(std::u16string_view text, std::int32_t seconds) {
    // A given duration is capped at 600 seconds before it is multiplied, which also keeps the
    // product within 32 bits.
    if (seconds > 0)
        return std::uint32_t(std::min(seconds, 600)) * 1000u;
    // Longer texts stay longer: 20 units give 6000 + 1200 = 7200 ms, and from 167 units on the
    // limit of 16000 applies.
    return std::uint32_t(std::min<std::uint64_t>(6000 + 60 * std::uint64_t(text.size()), 16000));
}

std::int32_t VesmarToastGump::StyleOf(std::int32_t kind) {
    // Kinds 1 to 5 move up by one because style 0 is the tip and 1 the notice: kind 3 becomes
    // style 4, the warning, while kind 9 becomes 1.
    return kind >= 1 && kind <= 5 ? kind + 1 : 1;
}

std::u16string VesmarToastGump::HeadingOf(std::int32_t style) {
    switch (style) {
    case 1:
        return Vesmar::Text(u"Notice", u"Aviso");
    case 2:
        return Vesmar::Text(u"Mail", u"Correio");
    case 3:
        return Vesmar::Text(u"Done", u"Concluído");
    case 4:
        return Vesmar::Text(u"Warning", u"Atenção");
    case 5:
        return Vesmar::Text(u"Error", u"Erro");
    case 6:
        return Vesmar::Text(u"Quest", u"Missão");
    // Style 0 comes here, as does a number without a case of its own.
    default:
        return Vesmar::Text(u"Tip", u"Dica");
    }
}

// Style 0 has no accent, and Build then leaves the coloured frame out. An unlisted style still
// gets a colour, although its heading is the same as that of style 0.
std::optional<std::uint32_t> VesmarToastGump::AccentOf(std::int32_t style) {
    switch (style) {
    case 0:
        return std::nullopt;
    case 1:
        return VesmarPalette::FromRgb(0x4F9DD6);
    case 2:
        return VesmarPalette::FromRgb(0x7AB8F0);
    case 3:
        return VesmarPalette::FromRgb(0x4CB06A);
    case 4:
        return VesmarPalette::FromRgb(0xE09A2F);
    case 5:
        return VesmarPalette::FromRgb(0xD04538);
    case 6:
        return VesmarPalette::FromRgb(0xECD08E);
    default:
        return VesmarPalette::FromRgb(0xC9A45C);
    }
}

std::u16string VesmarToastGump::Fit(std::u16string_view text, std::int32_t width) {
    const std::int32_t limit = 3 * BodyHeight(u"Ag", width);
    if (BodyHeight(text, width) <= limit)
        return std::u16string(text);
    const auto fits = [&](const std::u16string& cut) { return BodyHeight(cut, width) <= limit; };
    // Each cut that is tried gets rendered to be measured, which is costly, so a text that already
    // fits returns before this.
    return VesmarShopStyle::Cut(text, VesmarShopStyle::LongestCut(text, fits));
}

void VesmarToastGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    const std::uint32_t now = now_ ? now_() : 0;
    // Unsigned differences, so the clock may wrap.
    if (std::erase_if(queue_, [now](const Entry& entry) { return std::int32_t(entry.Until - now) <= 0; }) > 0)
        dirty_ = true;
    // The window goes with its last toast, and the next Show opens a new one.
    if (queue_.empty()) {
        Dispose();
        return;
    }
    // However many toasts came or went since the last Update, the cards are built once.
    if (dirty_)
        Build();
}

void VesmarToastGump::Build() {
    dirty_ = false;
    // This is a copy, because Remove changes the window's own list while the loop runs.
    const std::vector<std::shared_ptr<Control>> old = get_Children();
    for (const std::shared_ptr<Control>& child : old) {
        child->Dispose();
        Remove(child);
    }
    std::int32_t top = 0;
    for (std::size_t index = 0; index < queue_.size(); ++index) {
        const Entry& entry = queue_[index];
        const bool plain = entry.Style == 0;
        // Text starts further right on cards with an accent, clear of the bar, and ends at 288 on
        // both sorts: the width is 276 for a tip and 272 for the others.
        const std::int32_t x = plain ? 12 : 16;
        const std::int32_t w = 288 - x;
        auto heading = CardText(HeadingOf(entry.Style), HeadingHue, 0);
        heading->X = x;
        heading->Y = 12;
        // A tip is shown in full; the other styles are cut to three lines.
        auto body = CardText(plain ? entry.Text : Fit(entry.Text, w), TextHue, w);
        body->X = x;
        body->Y = heading->Y + heading->Height + 4;
        const std::int32_t height = body->Y + body->Height + 12;

        // Remembers where this card's controls begin, so that Stack leaves those of earlier cards
        // alone.
        const std::size_t first = get_Children().size();
        auto panel = std::make_shared<VesmarPanel>(0, 0, CardWidth, height);
        panel->AcceptsMouse = true;
        Add(panel);
        if (const std::optional<std::uint32_t> accent = AccentOf(entry.Style))
            Add(std::make_shared<ToastAccent>(CardWidth, height, *accent));
        Add(heading);
        Add(body);
        // The card is laid out as if it stood at the top and is moved down only now. This has to
        // follow the last Add, or a control would miss both the shift and the click handler.
        Stack(first, top, index);
        top += height + Gap;
    }
    Width = CardWidth;
    // The loop adds a gap after each card, so the last one is taken off again.
    Height = std::max(0, top - Gap);
    const std::shared_ptr<UIManager> manager = manager_.lock();
    const Platform::Rectangle client = manager ? manager->get_ClientBounds() : Platform::Rectangle{};
    // The window is placed in the lower right corner on each build, so more cards make it grow
    // upwards. In a client area too small for it, it stops at 0.
    X = std::max(0, client.width - CardWidth - Margin);
    Y = std::max(0, client.height - Height - Margin);
}

void VesmarToastGump::Stack(std::size_t first, std::int32_t top, std::size_t index) {
    // The handlers belong to the window's own children, so a strong pointer here would form a
    // cycle that keeps the window alive.
    const std::weak_ptr<VesmarToastGump> self = std::static_pointer_cast<VesmarToastGump>(shared_from_this());
    const auto& children = get_Children();
    for (std::size_t i = first; i < children.size(); ++i) {
        children[i]->Y += top;
        children[i]->add_MouseUp([self, index](Control*, MouseEventArgs& args) {
            const std::shared_ptr<VesmarToastGump> window = self.lock();
            // The index is the entry's place when the cards were built, so it is checked against a
            // queue that may have shrunk since.
            if (!window || args.Button != MouseButtonType::Left || index >= window->queue_.size())
                return;
            window->queue_.erase(window->queue_.begin() + std::ptrdiff_t(index));
            // The rebuild is left to Update, since doing it here would dispose the control whose
            // handler is still running.
            window->dirty_ = true;
        });
    }
}
