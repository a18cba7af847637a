// BuffGump::BuffControlEntry: one timed icon of the buff window.
#include "gumps/BuffGumpControlEntry.h"

#include "base/fonts/FontStyle.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"
#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "render/RenderedText.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/ArtCommand.h"

namespace Game::UI::Gumps {

namespace {

// Runs one buff icon through its life on the window's clock. Update turns the buff's end time into
// milliseconds left, refreshes the tooltip and the printed time about once a second, and drives
// the pulse through alpha_, which AddToRenderLists later applies to the art. When the time is up,
// the entry does not remove itself but marks the window two levels up as stale. The RenderedText
// is owned here and must be destroyed exactly once, by Dispose or by the destructor.
std::u16string TwoDigits(std::int32_t value) {
    return Format::Composite(u"{0:00}", value);
}

} // namespace

BuffGump::BuffControlEntry::BuffControlEntry(const BuffIcon& icon, BuffGump::Clock clock)
    : GumpPic(0, 0, icon.Graphic, 0), icon_(icon), clock_(std::move(clock)) {
    FromServerLayout = false;
    // The base constructor disposes the control when the art is missing. text_ then stays null,
    // which is why the other methods test it before use.
    if (get_IsDisposed())
        return;
    text_ = RenderedText::Create(u"", 0xFFFF, 2, true, FontStyle(0x28), TEXT_ALIGN_TYPE::Center, Width, 30,
                                 false);
    AcceptsMouse = true;
    CanMove = true;
    WantsUpdateSize = false;
    SetTooltipText(BaseTooltip());
}

BuffGump::BuffControlEntry::~BuffControlEntry() {
    // Dispose sets text_ to null after destroying it, so this acts only on an entry that was never
    // disposed.
    if (text_)
        text_->Destroy();
}

std::u16string BuffGump::BuffControlEntry::BaseTooltip() const {
    return icon_.Text + u"\nID: " + Format::Composite(u"{0}", icon_.Type);
}

void BuffGump::BuffControlEntry::SetTooltipText(const std::u16string& text) {
    tooltip_ = text;
    SetTooltip(text);
}

std::u16string BuffGump::BuffControlEntry::get_TimeText() const {
    return text_ ? text_->get_Text() : std::u16string();
}

// Only the largest unit that is not zero decides the form: 3725000 ms is 1 h 2 min 5 s and shows
// just the hour, while 75000 ms shows 1:15.
std::u16string BuffGump::BuffControlEntry::TimeText(std::int32_t left) {
    // Whole days are dropped: a buff of 25 hours shows one hour.
    const std::int32_t hours = (left / 3600000) % 24;
    const std::int32_t minutes = (left / 60000) % 60;
    const std::int32_t seconds = (left / 1000) % 60;
    if (hours > 0)
        return Format::Composite(ResGumps::get_Span0Hours(), hours);
    if (minutes > 0)
        return Format::Composite(u"{0}", minutes) + u":" + TwoDigits(seconds);
    return TwoDigits(seconds) + u"s";
}

void BuffGump::BuffControlEntry::Update() {
    GumpPic::Update();
    if (get_IsDisposed() || !clock_)
        return;
    const std::uint32_t now = clock_();
    const std::uint32_t timer = std::uint32_t(icon_.Timer);
    // The unsigned difference read as signed survives a wrap of the clock: an end at 500 with now
    // at 4294966796 still gives 1000 ms left.
    const std::int32_t left = std::int32_t(timer - now);

    if (float(now) > nextRefresh_ && left > 0) {
        const std::int32_t hours = (left / 3600000) % 24;
        const std::int32_t minutes = (left / 60000) % 60;
        const std::int32_t seconds = (left / 1000) % 60;
        SetTooltipText(Format::Composite(ResGumps::get_TimeLeft(), BaseTooltip(), hours, minutes, seconds));
        nextRefresh_ = float(now) + float(RefreshInterval);
        if (text_)
            text_->set_Text(TimeText(left));
    }

    if (icon_.Timer == BuffIcon::NoDuration || left >= PulseTime)
        return;
    if (left <= 0) {
        // Run out: the window rebuilds without it.
        const std::shared_ptr<Control> box = get_Parent();
        const std::shared_ptr<Control> window = box ? box->get_Parent() : nullptr;
        // Only a flag is set, so the box's children are not changed while one of them is still
        // updating.
        if (auto* buffs = dynamic_cast<BuffGump*>(window.get()))
            buffs->ContentsStale = true;
        return;
    }
    // Faster towards the end: from no change at ten seconds left to 16 a frame.
    const std::int32_t step = (PulseTime - left) / 600;
    if (fadingDown_) {
        // Clamping at the floor also turns the direction: from 70 with a step of 16 the result
        // would be 54, so alpha_ becomes 60 and rises from the next frame.
        if (alpha_ - step > MinimumAlpha) {
            alpha_ = std::uint8_t(alpha_ - step);
        } else {
            alpha_ = MinimumAlpha;
            fadingDown_ = false;
        }
    } else if (alpha_ + step >= 255) {
        alpha_ = 255;
        fadingDown_ = true;
    } else {
        alpha_ = std::uint8_t(alpha_ + step);
    }
}

bool BuffGump::BuffControlEntry::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                  float& depth) {
    if (get_IsDisposed())
        return false;
    const InterfaceArt::Sprite art = InterfaceArt::Gump(Graphic);
    if (!art.Texture)
        return true;
    Controls::ArtCommand::Queue(*this, lists, x, y, art, {0, 0, float(alpha_) / 255.0f}, depth,
                                Controls::ArtCommand::Fill::Stretch);
    const Profile* profile = ProfileManager::Current.get();
    if (profile && profile->BuffBarTime && text_)
        // The time text does not pulse with the icon.
        lists.AddText(text_, x - 3, y + art.Source.height / 2 - 3, depth, 1.0f, 0);
    return true;
}

void BuffGump::BuffControlEntry::Dispose() {
    if (text_) {
        text_->Destroy();
        text_ = nullptr;
    }
    GumpPic::Dispose();
}

} // namespace Game::UI::Gumps
