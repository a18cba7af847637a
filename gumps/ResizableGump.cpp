// ResizableGump: a window with a border frame and a resize handle.
#include "gumps/ResizableGump.h"

#include <algorithm>

#include "gumps/controls/BorderControl.h"
#include "ui/Mouse.h"
#include "ui/controls/Button.h"

using Game::UI::Controls::BorderControl;
using Game::UI::Controls::Button;

// Keeps a window's settled size in last_ and the size on show in current_. Create constructs the
// window first and then builds the frame. A press on the handle marks the start of a drag, Update
// works out current_ from last_ and the mouse offset, and the release commits current_ to last_
// and tells the subscribers. OnResize places the border and the handle, and runs whenever Update
// finds that the size has changed.
std::shared_ptr<ResizableGump> ResizableGump::Create(::World& world, std::int32_t width, std::int32_t height,
                                                     std::int32_t minimumWidth, std::int32_t minimumHeight,
                                                     std::uint32_t localSerial, std::uint32_t serverSerial,
                                                     std::uint16_t borderHue) {
    std::shared_ptr<ResizableGump> self(new ResizableGump(world, width, height, minimumWidth, minimumHeight,
                                                          localSerial, serverSerial, borderHue));
    self->BuildFrame();
    return self;
}

ResizableGump::ResizableGump(::World& world, std::int32_t width, std::int32_t height,
                             std::int32_t minimumWidth, std::int32_t minimumHeight, std::uint32_t localSerial,
                             std::uint32_t serverSerial, std::uint16_t borderHue)
    : Gump(world, localSerial, serverSerial), MinimumWidth(minimumWidth), MinimumHeight(minimumHeight),
      borderHue_(borderHue), current_{width, height}, last_{width, height} {
    // The children take the input.
    AcceptsKeyboard = false;
    AcceptsMouse = false;
    WantsUpdateSize = false;
    Width = width;
    Height = height;
}

void ResizableGump::BuildFrame() {
    border_ = std::make_shared<BorderControl>(0, 0, Width, Height, BorderSize);
    border_->Hue = borderHue_;
    Add(border_);
    handle_ = std::make_shared<Button>(0, HandleNormal, HandlePressed, HandlePressed);
    handle_->add_MouseDown([this](Control*, MouseEventArgs&) {
        resizing_ = true;
        atDragStart_ = last_;
    });
    handle_->add_MouseUp([this](Control*, MouseEventArgs&) { HandleReleased(); });
    Add(handle_);
    OnResize();
}

void ResizableGump::OnResize() {
    if (border_) {
        border_->Width = Width;
        border_->Height = Height;
    }
    // The handle's bottom-right corner lies 2 pixels outside the window's.
    if (handle_) {
        // A window 200 wide with a handle 16 wide puts X at 186, so the handle's right edge falls
        // at 202.
        handle_->X = Width - handle_->Width + 2;
        handle_->Y = Height - handle_->Height + 2;
    }
}

ResizableGump::Size ResizableGump::ResizeWindow(Size size) {
    last_ = {std::max(size.x, MinimumWidth), std::max(size.y, MinimumHeight)};
    return last_;
}

void ResizableGump::set_ShowBorder(bool show) {
    if (border_)
        border_->IsVisible = show;
    if (handle_)
        handle_->IsVisible = show;
}

void ResizableGump::Update() {
    if (get_IsDisposed())
        return;
    // Starts again from last_ in each update because the offset covers the whole drag. With last_
    // 200 wide and an offset of 30 the width stays 230 however many updates pass; adding to
    // current_ would count the offset repeatedly.
    current_ = last_;
    if (resizing_) {
        const Platform::Point offset = Mouse::Current().get_LDragOffset();
        if (offset.x != 0 || offset.y != 0)
            current_ = {std::max(last_.x + offset.x, MinimumWidth),
                        std::max(last_.y + offset.y, MinimumHeight)};
    }
    if (Width != current_.x || Height != current_.y) {
        Width = current_.x;
        Height = current_.y;
        OnResize();
    }
    Gump::Update();
}

void ResizableGump::HandleReleased() {
    // The size is committed and the drag ended before the handlers run, so they read the new last_
    // and get_IsResizing() as false. They are called even when the size is the same as before.
    ResizeWindow(current_);
    resizing_ = false;
    // A copy: a handler may subscribe another.
    const std::vector<ResizeHandler> handlers = resizeCompleted_;
    for (const ResizeHandler& handler : handlers)
        handler(*this, atDragStart_);
}
