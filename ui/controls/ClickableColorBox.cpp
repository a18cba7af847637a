// ClickableColorBox: a framed colour swatch whose left click opens the hue picker window.
#include "ui/controls/ClickableColorBox.h"

#include "ui/UIManager.h"
#include "ui/controls/GumpPic.h"

namespace Game::UI::Controls {

// Built in two steps: the constructor makes the frame picture and takes its size in place of the
// given width and height, then Create attaches the frame as first child. A click asks the window
// manager for a hue picker, whose callback writes the chosen hue back into the box that the next
// draw reads.
ClickableColorBox::ClickableColorBox(World* world, std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height, std::uint16_t hue)
    : ColorBox(width, height, hue), WorldObject(world) {
    X = x;
    Y = y;
    WantsUpdateSize = false;
    frame_ = std::make_shared<GumpPic>(0, 0, FrameArt, 0);
    Width = frame_->Width;
    Height = frame_->Height;
}

std::shared_ptr<ClickableColorBox> ClickableColorBox::Create(World* world, std::int32_t x, std::int32_t y,
                                                             std::int32_t width, std::int32_t height,
                                                             std::uint16_t hue) {
    auto box = std::make_shared<ClickableColorBox>(world, x, y, width, height, hue);
    // Must wait until make_shared has returned: inside the constructor no shared pointer owns the
    // box yet, so weak_from_this would be empty.
    box->AttachFrame();
    return box;
}

void ClickableColorBox::AttachFrame() {
    if (frame_)
        Insert(0, frame_);
    // From here on the child list holds the frame, and a second call inserts nothing.
    frame_.reset();
}

bool ClickableColorBox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                         float& depth) {
    if (get_IsDisposed())
        return false;
    if (!get_Children().empty()) {
        depth += 0.1f;
        // Held: drawing may change the list.
        const std::shared_ptr<Control> frame = get_Children().front();
        frame->AddToRenderLists(lists, x, y, depth);
    }
    // Three pixels of frame stay visible on each side, hence 6 off each dimension: a 30 by 20
    // frame leaves a 24 by 14 fill.
    QueueFill(lists, {x + 3, y + 3, Width - 6, Height - 6}, Hue, depth);
    return true;
}

void ClickableColorBox::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    // The window manager opens the pickers (none of its own: clicks open nothing).
    const std::shared_ptr<UIManager> manager =
        std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    if (!manager || !manager->CanOpenHuePicker())
        return;
    // openPicker_ is static, so a click on one box also closes a picker that another box opened.
    if (const std::shared_ptr<Control> open = openPicker_.Get())
        open->Dispose();
    openPicker_.Reset();
    // The picker may outlive the box; a hue chosen after that is dropped.
    const std::weak_ptr<Control> self = weak_from_this();
    const std::shared_ptr<Control> picker = manager->OpenHuePicker(WorldObject, [self](std::uint16_t hue) {
        if (const std::shared_ptr<Control> box = self.lock())
            static_cast<ClickableColorBox&>(*box).Hue = hue;
    });
    if (!picker)
        return;
    picker->X = 100;
    picker->Y = 100;
    manager->Add(picker, true);
    openPicker_ = picker;
}

} // namespace Game::UI::Controls
