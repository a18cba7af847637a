// MapGump: a treasure or course map with its course pins.
#include "gumps/MapGump.h"

#include <cstdlib>

#include "config/FrameClock.h"
#include "core/Clock.h"
#include "core/Utf.h"
#include "game/World.h"
#include "network/NetClientExtMenus.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIRenderLists.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/ResizePic.h"

namespace {

using namespace Game::UI::Controls;

// Ids passed to OnButtonClick. Plot and Stop share one branch there, because either press simply
// flips the plotting state.
constexpr std::int32_t PlotButton = 0;
constexpr std::int32_t StopButton = 1;
constexpr std::int32_t ClearButton = 2;
// Added to the frame clock at each press to give the deadline a release must beat. A press at 1000
// sets the deadline to 1300, so a release at 1200 can still add a pin and one at 1400 cannot.
constexpr std::uint32_t ClickTime = 300;
// The x and y the server expects with the editing and clearing messages.
constexpr std::uint16_t NoX = 0xFFE8;
constexpr std::uint16_t NoY = 0xFFE1;

// One art number serves all the button's states, so its look does not change on hover or press.
// Activate makes a click arrive in OnButtonClick with the id.
std::shared_ptr<Button> ArtButton(std::int32_t id, std::uint16_t art, std::int32_t x, std::int32_t y) {
    auto button = std::make_shared<Button>(id, art, art, art);
    button->ButtonAction = Button::Activate;
    button->X = x;
    button->Y = y;
    return button;
}

} // namespace

// ---- Pins ----

MapGump::PinControl::PinControl(std::int32_t x, std::int32_t y) {
    X = x;
    Y = y;
    AcceptsMouse = true;
    CanMove = false;
    // Keeps the size that Build takes from the picture; AddPin offsets the pin by that size.
    WantsUpdateSize = false;
}

void MapGump::PinControl::Build() {
    Picture = std::make_shared<GumpPic>(0, 0, Art, 0);
    Picture->AcceptsMouse = true;
    Add(Picture);
    Width = Picture->Width;
    Height = Picture->Height;
}

void MapGump::PinControl::SetNumber(std::int32_t number) {
    // Number is a raw pointer that the pin must release itself, so an earlier text is destroyed
    // before the new one replaces it.
    if (Number)
        Number->Destroy();
    Number = RenderedText::Create(Utf::ToUtf16(std::to_string(number)), 0xFFFF, 0, false, FontStyle::None,
                                  TEXT_ALIGN_TYPE::Left, 0, 30, false);
}

bool MapGump::PinControl::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    const std::shared_ptr<UIManager> manager = Game::UI::Gumps::Gump::Manager();
    const std::shared_ptr<Control> over = manager ? manager->get_MouseOverControl() : nullptr;
    // The picture also accepts the mouse and covers the pin, so the control under the pointer may
    // be either of the two.
    const bool hovered = over && (over.get() == this || over == Picture);
    // The hue is settled before the base call below, which lists the picture for drawing.
    if (Picture) {
        if (hovered)
            Picture->Hue = HoverHue;
        else if (Picture->Hue != 0)
            Picture->Hue = 0;
    }
    Control::AddToRenderLists(lists, x, y, depth);
    RenderedText* number = Number;
    // The depth is copied because the parameter is a reference and the command runs after this
    // method has returned.
    const float d = depth;
    // The number ends one pixel left of the pin. With the pin at x 200 and a text 12 wide it
    // starts at 187 and stops before 199.
    lists.AddGumpNoAtlas([number, x, y, d](EldmoorBatcher2D& batcher) {
        if (number && number->get_HasContent())
            number->Draw(batcher, x - number->Width - 1, y, 0, 0, d, number->Width, number->Height, 0);
        return true;
    });
    return true;
}

// The number is not a child control, so the base disposal would not release it. Clearing the
// pointer makes a second call harmless here.
void MapGump::PinControl::Dispose() {
    if (Number) {
        Number->Destroy();
        Number = nullptr;
    }
    Control::Dispose();
}

// ---- The window ----

MapGump::MapGump(::World& world, std::uint32_t serial, std::int32_t width, std::int32_t height)
    : Gump(world, serial, 0) {
    Width = width;
    Height = height;
    WantsUpdateSize = false;
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = false;
}

MapGump::~MapGump() = default;

// The constructor is private, hence the plain new. Build runs only once a shared_ptr owns the
// window, since it adds child controls.
std::shared_ptr<MapGump> MapGump::Create(::World& world, std::uint32_t serial, std::uint16_t graphic,
                                         std::int32_t width, std::int32_t height) {
    std::shared_ptr<MapGump> window(new MapGump(world, serial, width, height));
    window->Build(graphic);
    return window;
}

void MapGump::Build(std::uint16_t) {
    const std::int32_t width = Width;
    const std::int32_t height = Height;
    // The frame leaves a border around the map area. A 400 wide map gets a 444 wide frame: 24 to
    // the left of the area and 20 to the right. The extra 61 in height splits into 31 above and 30
    // below.
    auto frame = std::make_shared<ResizePic>(0x1432);
    frame->Width = width + 44;
    frame->Height = height + 61;
    Add(frame);
    // Plot and Stop are both centred on the top edge by their own widths, so they take the same
    // place and SetPlotState shows one at a time. For a 400 wide map they start at 150 and 165.
    plot_ = ArtButton(PlotButton, 0x1398, (width - 100) / 2, 5);
    stop_ = ArtButton(StopButton, 0x1399, (width - 70) / 2, 5);
    clear_ = ArtButton(ClearButton, 0x139A, (width - 66) / 2, height + 37);
    Add(plot_);
    Add(stop_);
    Add(clear_);
    area_ = std::make_shared<HitBox>(AreaX, AreaY, width, height, u"", 0.0f);
    // The handler captures this, so its token is kept and Dispose detaches it.
    areaToken_ = area_->add_MouseUp([this](Control*, MouseEventArgs& args) { OnMapUp(args.X, args.Y); });
    Add(area_);
    Add(std::make_shared<GumpPic>(width - 20, height - 20, 0x139D, 0));
    // Needs all three buttons to exist, as it sets their visibility without checking for null.
    SetPlotState(0);
}

// A null picture clears the map but leaves Width and Height alone. The map area keeps its size
// from Build, and drawing stretches the picture over it.
void MapGump::SetMapTexture(std::unique_ptr<Platform::Texture2D> picture) {
    picture_ = std::move(picture);
    if (picture_) {
        Width = picture_->Width();
        Height = picture_->Height();
    }
    WantsUpdateSize = true;
}

void MapGump::AddPin(std::int32_t x, std::int32_t y) {
    auto pin = std::make_shared<PinControl>(x, y);
    pin->Build();
    // Uses the pin's size, so Build has to come first. A pin 10 by 12 asked for at (100, 60) ends
    // up at (115, 72).
    pin->X += pin->Width + 5;
    pin->Y += pin->Height;
    pins_.push_back(pin);
    // Numbering counts from 1, because the pin is already in the list when its size is read.
    pin->SetNumber(static_cast<std::int32_t>(pins_.size()));
    Add(pin);
}

// Once the list is empty the next AddPin starts again at number 1.
void MapGump::ClearContainer() {
    for (const std::shared_ptr<PinControl>& pin : pins_)
        pin->Dispose();
    pins_.clear();
}

// State 0 is viewing and 1 is plotting. Any other value hides all three buttons, though mouse
// handling treats every value but 0 as plotting.
void MapGump::SetPlotState(std::int32_t state) {
    plotState_ = state;
    plot_->IsVisible = state == 0;
    stop_->IsVisible = state == 1;
    clear_->IsVisible = state == 1;
}

void MapGump::Send(std::uint8_t action, std::uint8_t pin, std::uint16_t x, std::uint16_t y) {
    NetClientExt::Send_MapMessage(World.Net(), LocalSerial, action, pin, x, y);
}

void MapGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == PlotButton || buttonId == StopButton) {
        // The state sent is the one before the flip: pressing Plot sends 0 and then moves to 1.
        // The window changes at once without waiting for an answer.
        Send(6, static_cast<std::uint8_t>(plotState_), NoX, NoY);
        SetPlotState(plotState_ == 0 ? 1 : 0);
    } else if (buttonId == ClearButton) {
        Send(5, 0, NoX, NoY);
        ClearContainer();
    }
}

void MapGump::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    clickDeadline_ = FrameClock::Now + ClickTime;
    if (plotState_ != 0) {
        const std::shared_ptr<UIManager> manager = Manager();
        std::shared_ptr<Control> over = manager ? manager->get_MouseOverControl() : nullptr;
        // The pointer is often over the pin's picture rather than the pin, so one step up to the
        // parent finds the pin.
        if (over && !std::dynamic_pointer_cast<PinControl>(over))
            over = over->get_Parent();
        if (auto pin = std::dynamic_pointer_cast<PinControl>(over))
            dragged_ = pin;
    }
    Gump::OnMouseDown(x, y, button);
}

// A release adds a pin only when the pointer moved less than 5 on both axes, plotting is on, no
// pin was grabbed and the deadline has not passed. The drag is reset after that test, since
// clearing it earlier would make the end of a drag look like a click.
void MapGump::OnMapUp(std::int32_t x, std::int32_t y) {
    const Platform::Point offset = Mouse::Current().get_LDragOffset();
    if (std::abs(offset.x) < 5 && std::abs(offset.y) < 5 && plotState_ != 0 && !dragged_ &&
        Clock::Distance(FrameClock::Now, clickDeadline_) > 0) {
        // The message carries x + 5 while the local pin gets the bare x, since AddPin applies its
        // own offset. A click at (100, 60) sends (105, 60).
        Send(1, 0, static_cast<std::uint16_t>(x + 5), static_cast<std::uint16_t>(y));
        AddPin(x, y);
    }
    dragged_.reset();
    lastOffset_ = {0, 0};
}

void MapGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    dragged_.reset();
    lastOffset_ = {0, 0};
    Gump::OnMouseUp(x, y, button);
}

void MapGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    // Runs before the drag step, so pins or plotting state changed from outside are in place when
    // a pin is moved.
    if (Follow)
        Follow(*this);
    if (!dragged_)
        return;
    const Platform::Point offset = Mouse::Current().get_LDragOffset();
    if ((offset.x == 0 && offset.y == 0) || (offset.x == lastOffset_.x && offset.y == lastOffset_.y))
        return;
    // The offset is the total since the press, so only its growth is applied. Going from (10, 0)
    // to (14, 3) moves the pin by (4, 3).
    dragged_->X += offset.x - lastOffset_.x;
    dragged_->Y += offset.y - lastOffset_.y;
    if (dragged_->X < area_->X)
        dragged_->X = area_->X;
    else if (dragged_->X >= area_->Width)
        dragged_->X = area_->Width;
    if (dragged_->Y < area_->Y)
        dragged_->Y = area_->Y;
    else if (dragged_->Y >= area_->Height)
        dragged_->Y = area_->Height;
    lastOffset_ = offset;
}

bool MapGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!IsVisible || get_IsDisposed())
        return false;
    // The pins are drawn by the map's own command, over the lines.
    for (const std::shared_ptr<PinControl>& pin : pins_)
        pin->IsVisible = false;
    // With the pins hidden, the base call lists the frame, buttons and other children only.
    // Visibility is restored straight afterwards.
    Gump::AddToRenderLists(lists, x, y, depth);
    for (const std::shared_ptr<PinControl>& pin : pins_)
        pin->IsVisible = true;
    const float d = depth;
    // Runs later, at drawing time, in a fixed order: the picture, then the course lines, then the
    // collected pins on top.
    lists.AddGumpNoAtlas([this, x, y, d](EldmoorBatcher2D& batcher) {
        if (picture_ && !picture_->IsDisposed())
            batcher.Draw(*picture_, Platform::Rectangle{x + area_->X, y + area_->Y, area_->Width, area_->Height},
                         {0, 0, 1}, d);
        UIRenderLists pinLists;
        Platform::Texture2D* white = SolidColorTextureCache::GetTexture(0xFFFFFFFF);
        for (std::size_t i = 0; i < pins_.size(); ++i) {
            PinControl& pin = *pins_[i];
            // Each pin gets a fresh copy, so one pin cannot shift the depth of the next.
            float depth = d;
            pin.AddToRenderLists(pinLists, x + pin.X, y + pin.Y, depth);
            // Lines join neighbours in list order, so three pins give two lines and the last pin
            // starts none.
            if (i + 1 < pins_.size() && white) {
                const PinControl& next = *pins_[i + 1];
                batcher.DrawLine(*white, {float(pin.get_ParentX() + pin.X), float(pin.get_ParentY() + pin.Y)},
                                 {float(next.get_ParentX() + next.X), float(next.get_ParentY() + next.Y)}, {0, 0, 1},
                                 1, d);
            }
        }
        pinLists.Draw(batcher);
        return true;
    });
    return true;
}

void MapGump::Dispose() {
    if (get_IsDisposed())
        return;
    // area_ is still null if disposal comes before Build has made it.
    if (area_)
        area_->remove_MouseUp(areaToken_);
    picture_.reset();
    ClearContainer();
    Gump::Dispose();
}
