// InfoBarGump: the info bar's entries in a one-line translucent strip.
#include "gumps/InfoBarGump.h"

#include "game/World.h"
#include "game/managers/InfoBarManager.h"
#include "gumps/InfoBarControl.h"
#include "ui/controls/AlphaBlendControl.h"

namespace Game::UI::Gumps {

InfoBarGump::InfoBarGump(::World& world) : Gump(world) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = false;
    Height = BarHeight;
}

// The background is added before the entries. That draws it beneath them and keeps the last entry
// as the last child, which Update uses to find the strip's width.
std::shared_ptr<InfoBarGump> InfoBarGump::Create(::World& world) {
    auto bar = std::make_shared<InfoBarGump>(world);
    bar->background_ = std::make_shared<Controls::AlphaBlendControl>(0.7f);
    bar->background_->Height = BarHeight;
    bar->Add(bar->background_);
    bar->ResetItems();
    return bar;
}

void InfoBarGump::ResetItems() {
    // The entries are also children of the bar, so clearing the vector alone would leave the old
    // controls in the window. They are disposed first, then dropped.
    for (const std::shared_ptr<InfoBarControl>& item : items_)
        item->Dispose();
    items_.clear();
    if (!World.InfoBarManager)
        return;
    for (const InfoBarItem& entry : World.InfoBarManager->Items) {
        auto item = InfoBarControl::Create(World, entry.Text, entry.Var, entry.Hue);
        Add(item);
        items_.push_back(std::move(item));
    }
    // Laid out at the next update.
    nextLayout_ = World.Now();
}

void InfoBarGump::Update() {
    if (get_IsDisposed())
        return;
    const std::uint32_t now = World.Now();
    // The signed difference keeps the timer right when the clock wraps.
    if (std::int32_t(now - nextLayout_) >= 0) {
        nextLayout_ = now + LayoutInterval;
        std::int32_t x = 5;
        for (const std::shared_ptr<InfoBarControl>& item : items_) {
            // Entries start at 5 with gaps of 5: widths of 60 and 40 give X values of 5 and 70.
            item->X = x;
            x += item->Width + 5;
        }
    }
    Gump::Update();
    const std::vector<std::shared_ptr<Control>>& children = get_Children();
    // The strip ends at the right edge of its last child, and the background is then stretched to
    // the same width.
    if (!children.empty())
        Width = children.back()->X + children.back()->Width;
    if (background_)
        background_->Width = Width;
    Height = BarHeight;
}

} // namespace Game::UI::Gumps
