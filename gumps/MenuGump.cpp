// MenuGump: the item menu's layout, its scrolling strip and pictures, and its two replies.
#include "gumps/MenuGump.h"

#include <algorithm>
#include <climits>

#include "game/World.h"
#include "network/NetClientExtReplies.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/InterfaceArt.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/ArtCommand.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"

namespace Game::UI::Gumps {

using namespace Controls;

namespace {

// The black backing box and the scrolling strip share this rectangle, and the slider hangs 12
// pixels under it, at y = 42 + 49 + 12 = 103.
constexpr std::int32_t StripX = 40;
constexpr std::int32_t StripY = 42;
constexpr std::int32_t StripWidth = 217;
constexpr std::int32_t StripHeight = 49;
constexpr std::uint16_t TextHue = 902;

// Positions and widths are summed in 64 bits and saturated here, so a very long row pins to the
// 32-bit limits instead of wrapping to the other sign.
std::int32_t Clamp32(std::int64_t value) {
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

// ---- The strip ----

MenuGump::ContainerHorizontal::ContainerHorizontal(std::int32_t x, std::int32_t y, std::int32_t width,
                                                   std::int32_t height) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    ClipsChildren = true;
    WantsUpdateSize = false;
}

// maxValue_ is at least 0, so the result stays within 0 .. maxValue_. The layout runs even when
// the value is unchanged, because CalculateWidth relies on this call to place a newly added child.
void MenuGump::ContainerHorizontal::set_Value(std::int32_t value) {
    value_ = value < 0 ? 0 : std::min(value, maxValue_);
    LayOut();
}

// Three pictures of 100 pixels in a strip of 217 give a maximum of 300 - 217 = 83; a row that fits
// gives 0. Setting the current value again pulls the scroll back into a range that has shrunk.
void MenuGump::ContainerHorizontal::CalculateWidth() {
    std::int64_t total = 0;
    for (const std::shared_ptr<Control>& child : get_Children())
        if (!child->get_IsDisposed())
            total += child->Width;
    maxValue_ = Clamp32(std::max<std::int64_t>(0, total - Width));
    set_Value(value_);
}

// Overwrites each visible child's X, whatever it was set to before; hidden children take no room.
// With value 30 and widths 44 and 50 the children land at -30 and 14.
void MenuGump::ContainerHorizontal::LayOut() {
    std::int64_t left = 0;
    for (const std::shared_ptr<Control>& child : get_Children()) {
        if (!child->IsVisible)
            continue;
        child->X = Clamp32(left - value_);
        left += child->Width;
    }
}

// Uses the same positions as LayOut. With value 50, width 217 and children of 100 pixels, the
// first three come back at -50, 50 and 150; the third ends at 300, past 50 + 217 = 267, so the
// walk stops there.
std::vector<std::pair<std::shared_ptr<Control>, std::int32_t>>
MenuGump::ContainerHorizontal::DrawnChildren() {
    std::vector<std::pair<std::shared_ptr<Control>, std::int32_t>> drawn;
    std::int64_t left = 0;
    for (const std::shared_ptr<Control>& child : get_Children()) {
        if (!child->IsVisible)
            continue;
        const std::int64_t right = left + child->Width;
        child->X = Clamp32(left - value_);
        // A child whose right edge falls exactly on the scroll position shows no pixel and is left
        // out.
        if (right > value_) {
            drawn.emplace_back(child, child->X);
            if (right > std::int64_t(value_) + Width)
                break;
        }
        left = right;
    }
    return drawn;
}

bool MenuGump::ContainerHorizontal::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                     float& depth) {
    if (get_IsDisposed())
        return false;
    const float at = depth;
    // The depth for all children is reserved now, 0.01 each, because the drawing itself runs later
    // from the queued function, which starts again from the saved value.
    depth += 0.01f * float(get_Children().size());
    // The queued function uses the raw this pointer; this reference keeps the strip alive until
    // the function has been released.
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    lists.AddGumpNoAtlas([this, hold, x, y, at](EldmoorBatcher2D& batcher) {
        // ClipEnd pairs with a successful ClipBegin, so a refused clip leaves without calling it.
        if (!batcher.ClipBegin(x, y, Width, Height))
            return false;
        // The children go into a list of their own that is drawn before ClipEnd. Queued in the
        // outer list, they would be drawn outside the clip.
        UIRenderLists content;
        float running = at;
        for (const auto& [child, left] : DrawnChildren()) {
            running += 0.01f;
            child->AddToRenderLists(content, Clamp32(std::int64_t(x) + left),
                                    Clamp32(std::int64_t(y) + child->Y), running);
        }
        content.Draw(batcher);
        batcher.ClipEnd();
        return true;
    });
    return true;
}

// ---- A picture ----

MenuGump::ItemView::ItemView(std::uint16_t graphic, std::uint16_t hue) : Graphic(graphic), Hue(hue) {
    AcceptsMouse = true;
    // The art's size becomes the control's size, which the strip then sums for its range and uses
    // to place the next picture.
    const InterfaceArt::Sprite art = InterfaceArt::Static(graphic);
    Width = art.Source.width;
    Height = art.Source.height;
    WantsUpdateSize = false;
    PartialHue = InterfaceArt::IsPartialHue(graphic);
}

bool MenuGump::ItemView::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                          float& depth) {
    if (get_IsDisposed())
        return false;
    // Graphic 0 queues no art, but the base class still takes its turn.
    if (Graphic != 0)
        ArtCommand::Queue(*this, lists, x, y, InterfaceArt::Static(Graphic),
                          ControlHue::Item(Hue, PartialHue, 1.0f), depth, ArtCommand::Fill::Stretch);
    return Control::AddToRenderLists(lists, x, y, depth);
}

// ---- The window ----

std::shared_ptr<MenuGump> MenuGump::Create(::World& world, std::uint32_t serial, std::uint16_t menuId,
                                           const std::u16string& question) {
    std::shared_ptr<MenuGump> menu(new MenuGump(world, serial, menuId));
    // Build has to wait until the shared pointer owns the window: the arrow areas take
    // weak_from_this, which is empty inside the constructor and would leave their handlers with
    // nothing to act on.
    menu->Build(question);
    return menu;
}

MenuGump::MenuGump(::World& world, std::uint32_t serial, std::uint16_t menuId)
    : Gump(world, serial, menuId) {}

void MenuGump::Build(const std::u16string& question) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
    Add(std::make_shared<GumpPic>(0, 0, 0x0910, 0));
    auto black = std::make_shared<ColorBox>(StripWidth, StripHeight, 1);
    black->X = StripX;
    black->Y = StripY;
    Add(black);
    auto label = std::make_shared<Label>(question, false, TextHue, 200, 1, FontStyle::CutAtWidth);
    label->X = 39;
    label->Y = 18;
    Add(label);
    strip_ = std::make_shared<ContainerHorizontal>(StripX, StripY, StripWidth, StripHeight);
    Add(strip_);
    // The range starts empty; AddItem raises the maximum as pictures join.
    slider_ = std::make_shared<HSliderBar>(StripX, StripY + StripHeight + 12, StripWidth, 0, 0, 0,
                                           HSliderBar::HSliderBarStyle::MetalWidgetRecessedBar);
    // Weak pointers, because the slider owns this handler: a strong pointer to the slider itself
    // would be a cycle that keeps it from being freed.
    slider_->add_ValueChanged([strip = std::weak_ptr<ContainerHorizontal>(strip_),
                               slider = std::weak_ptr<HSliderBar>(slider_)](Control*, std::monostate&) {
        const auto open = strip.lock();
        const auto bar = slider.lock();
        if (open && bar)
            open->set_Value(bar->get_Value());
    });
    Add(slider_);
    leftArrow_ = ArrowArea(25, true);
    rightArrow_ = ArrowArea(260, false);
}

// The handlers just record that an arrow is held and which way it points; Update does the moving.
// Both areas share the two flags, so the last one pressed sets the direction.
std::shared_ptr<Control> MenuGump::ArrowArea(std::int32_t x, bool left) {
    auto area = std::make_shared<HitBox>(x, 60, 10, 15, u"", 0.0f);
    const std::weak_ptr<Control> self = weak_from_this();
    area->add_MouseDown([self, left](Control*, MouseEventArgs& args) {
        const auto open = self.lock();
        if (!open || args.Button != MouseButtonType::Left)
            return;
        auto& menu = static_cast<MenuGump&>(*open);
        menu.scrolling_ = true;
        menu.left_ = left;
    });
    area->add_MouseUp([self](Control*, MouseEventArgs& args) {
        if (const auto open = self.lock(); open && args.Button == MouseButtonType::Left)
            static_cast<MenuGump&>(*open).scrolling_ = false;
    });
    Add(area);
    return area;
}

// The given x lasts until CalculateWidth lays the strip out again, while y is kept.
void MenuGump::AddItem(std::uint16_t graphic, std::uint16_t hue, const std::u16string& name, std::int32_t x,
                       std::int32_t y, std::int32_t index) {
    auto view = std::make_shared<ItemView>(graphic, hue);
    view->X = x;
    view->Y = y;
    if (!name.empty())
        view->SetTooltip(name);
    const std::weak_ptr<Control> self = weak_from_this();
    view->add_MouseDoubleClick([self, graphic, hue, index](Control*, MouseDoubleClickEventArgs& args) {
        const auto open = self.lock();
        // The disposed check keeps a second double click from sending another reply after the menu
        // has been answered.
        if (!open || open->get_IsDisposed() || args.Button != MouseButtonType::Left)
            return;
        auto& menu = static_cast<MenuGump&>(*open);
        NetClientExt::Send_MenuResponse(menu.World.Net(), menu.LocalSerial, std::uint16_t(menu.ServerSerial),
                                        std::uint16_t(index), graphic, hue);
        menu.Dispose();
        args.Result = true;
    });
    strip_->Add(view);
    // The order matters: the child must be in the strip before the width is measured, and the
    // slider takes its maximum from that measurement before its own value is limited to it.
    strip_->CalculateWidth();
    slider_->MaxValue = strip_->get_MaxValue();
    slider_->set_Value(std::min(slider_->get_Value(), slider_->MaxValue));
}

void MenuGump::Update() {
    if (scrolling_ && !get_IsDisposed()) {
        // The strip moves first because it clamps the step; the slider then copies the clamped
        // value, so both rest at the ends. The slider's change handler at most sets the strip to
        // the value it already has.
        strip_->set_Value(strip_->get_Value() + (left_ ? -1 : 1));
        slider_->set_Value(strip_->get_Value());
    }
    Gump::Update();
}

void MenuGump::CloseWithRightClick() {
    if (get_IsDisposed())
        return;
    // The reply goes out before the base class closes the window. A menu that a picture has
    // already answered is disposed and returns above, so it sends no cancel as well.
    NetClientExt::Send_MenuResponse(World.Net(), LocalSerial, std::uint16_t(ServerSerial), 0, 0, 0);
    Gump::CloseWithRightClick();
}

} // namespace Game::UI::Gumps
