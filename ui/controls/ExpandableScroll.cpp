// ExpandableScroll: a paper scroll of four arts (top, two middles, bottom) whose height the player
// drags with the expander button.
#include "ui/controls/ExpandableScroll.h"

#include <algorithm>

#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicTiled.h"

namespace Game::UI::Controls {

// Builds a scroll from a top, two tiled middles stretched over the same area and a bottom, plus an
// optional expander button. Pressing the button starts a drag; Update turns the pointer's movement
// into ScrollHeight, clamps it and lays the pieces out again from it. The layout helpers derive
// each position from ScrollHeight and the piece heights, so they need the pieces to exist. A null
// top_ marks a scroll whose art was missing, and Create, Update and Contains check for it.
ExpandableScroll::ExpandableScroll(std::int32_t x, std::int32_t y, std::int32_t height, std::uint16_t graphic,
                                   bool resizable)
    : ScrollHeight(height), Resizable(resizable) {
    X = x;
    Y = y;
    CanMove = true;
    AcceptsMouse = true;
    std::int32_t widths[4] = {};
    for (std::uint16_t i = 0; i < 4; ++i) {
        const InterfaceArt::Sprite art = InterfaceArt::Gump(std::uint32_t(graphic) + i);
        if (!art.Texture) {
            InterfaceArt::ReportDropped("ExpandableScroll", std::uint32_t(graphic) + i);
            // Returning here leaves all piece pointers null; Dispose copes with that because it
            // tests the expander first.
            Dispose();
            return;
        }
        widths[i] = art.Source.width;
    }
    const std::int32_t c = widths[0];
    const std::int32_t b = widths[1];
    const std::int32_t e = widths[3];
    // The middles are centred within the widest of the four arts. With a widest art of 300 and a
    // first middle of 280 they start at X 10.
    const std::int32_t d = *std::max_element(std::begin(widths), std::end(widths));
    top_ = std::make_shared<GumpPic>(0, 0, graphic, 0);
    middle_ = std::make_shared<GumpPicTiled>(std::uint16_t(graphic + 1));
    middle2_ = std::make_shared<GumpPicTiled>(std::uint16_t(graphic + 2));
    bottom_ = std::make_shared<GumpPic>(0, 0, std::uint16_t(graphic + 3), 0);
    if (Resizable) {
        // The button is created before any layout below, because its height is taken off the
        // middle and bottom positions.
        expander_ = std::make_shared<Button>(ExpanderId, 0x082E, 0x082F);
        expander_->ButtonAction = Button::Activate;
        // The handlers capture a raw this, so their tokens are kept for Unhook to remove them.
        downToken_ = expander_->add_MouseDown(
            [this](Control*, MouseEventArgs& args) { expander_OnMouseDown(args.Button); });
        upToken_ = expander_->add_MouseUp([this](Control*, MouseEventArgs&) { expander_OnMouseUp(); });
    }
    Width = middle2_->Width;
    for (const std::shared_ptr<GumpPicTiled>& middle : {middle_, middle2_}) {
        middle->X = (d - b) / 2;
        middle->Y = top_->Height;
        middle->Height = get_gumplingMidHeight();
    }
    // This shifts the bottom by three quarters of its width difference from the top: widths 300
    // and 260 give 20 + 10 = 30.
    bottom_->X = (c - e) / 2 + (c - e) / 4;
    bottom_->Y = get_gumplingBottomY();
    if (expander_) {
        expander_->X = get_gumplingExpanderX();
        expander_->Y = get_gumplingExpanderY();
    }
}

std::shared_ptr<ExpandableScroll> ExpandableScroll::Create(std::int32_t x, std::int32_t y,
                                                           std::int32_t height, std::uint16_t graphic,
                                                           bool resizable) {
    std::shared_ptr<ExpandableScroll> scroll(new ExpandableScroll(x, y, height, graphic, resizable));
    // With missing art no piece is added, and the caller receives a scroll that is already
    // disposed, not a null pointer.
    if (scroll->top_) {
        scroll->Add(scroll->top_);
        scroll->Add(scroll->middle_);
        scroll->Add(scroll->middle2_);
        scroll->Add(scroll->bottom_);
        if (scroll->expander_)
            scroll->Add(scroll->expander_);
    }
    return scroll;
}

std::int32_t ExpandableScroll::ExpanderHeight() const {
    // Without an expander this is 0, so the same layout formulas serve fixed scrolls.
    return expander_ ? expander_->Height : 0;
}

std::int32_t ExpandableScroll::get_gumplingMidHeight() const {
    // What the top, bottom and expander leave over. With ScrollHeight 400 and heights 60, 70 and
    // 20 the middles get 250.
    return ScrollHeight - top_->Height - bottom_->Height - ExpanderHeight();
}

std::int32_t ExpandableScroll::get_gumplingBottomY() const {
    // Equals the end of the middles: in the same example 400 - 70 - 20 = 310, which is 60 + 250.
    return ScrollHeight - bottom_->Height - ExpanderHeight();
}

std::int32_t ExpandableScroll::get_gumplingExpanderX() const {
    return (Width - (expander_ ? expander_->Width : 0)) >> 1;
}

std::int32_t ExpandableScroll::get_gumplingExpanderY() const {
    // The button sits 2 pixels higher than its reserved strip, overlapping the foot of the bottom
    // art: 400 - 20 - 2 = 378, while the bottom ends at 380.
    return ScrollHeight - ExpanderHeight() - 2;
}

void ExpandableScroll::set_TitleArt(std::uint16_t art) {
    TitleArt = art;
    titleChanged_ = true;
}

void ExpandableScroll::expander_OnMouseDown(MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    isExpanding_ = true;
    // The drag is measured from this point, so the first step after a press does not include
    // earlier pointer movement.
    lastX_ = Mouse::Current().Position.x;
    lastY_ = Mouse::Current().Position.y;
}

void ExpandableScroll::expander_OnMouseUp() {
    isExpanding_ = false;
}

void ExpandableScroll::Update() {
    if (get_IsDisposed())
        return;
    // The layout below dereferences the pieces, so a scroll without them gets just the base
    // update.
    if (!top_)
        return Control::Update();
    // Both conditions are needed: the flag ties the drag to a press on the expander, and the
    // button state stops the resizing once the left button is up, even if the flag is still set.
    if (isExpanding_ && Mouse::Current().LButtonPressed) {
        // Adds the movement since the last step; the remembered point then advances, or the same
        // distance would be added again at the next update.
        ScrollHeight += Mouse::Current().Position.y - lastY_;
        lastX_ = Mouse::Current().Position.x;
        lastY_ = Mouse::Current().Position.y;
    }
    // The remembered point moves with the clamp, so that the drag does not jump back.
    if (ScrollHeight < MinHeight) {
        // From height 280 at pointer 500, moving to 480 gives 260, clamped to 274, and the
        // remembered point becomes 494. Growth resumes as the pointer passes 494 on its way back.
        lastY_ += MinHeight - ScrollHeight;
        ScrollHeight = MinHeight;
    } else if (ScrollHeight > MaxHeight) {
        // From height 790 at pointer 500, moving to 530 gives 820, clamped to 800, and the
        // remembered point becomes 510.
        lastY_ -= ScrollHeight - MaxHeight;
        ScrollHeight = MaxHeight;
    }
    if (titleChanged_) {
        // The old picture is disposed before its pointer is replaced, so two titles do not stay
        // active.
        if (title_)
            title_->Dispose();
        title_ = std::make_shared<GumpPic>(0, 0, TitleArt, 0);
        Add(title_);
        titleChanged_ = false;
    }
    top_->X = 0;
    top_->Y = 0;
    for (const std::shared_ptr<GumpPicTiled>& middle : {middle_, middle2_}) {
        middle->Y = top_->Height;
        middle->Height = get_gumplingMidHeight();
    }
    bottom_->Y = get_gumplingBottomY();
    if (expander_) {
        expander_->X = get_gumplingExpanderX();
        expander_->Y = get_gumplingExpanderY();
    }
    if (title_) {
        // Centres the title on the top art, not on the whole scroll, so it stays put while the
        // height changes.
        title_->X = (top_->Width - title_->Width) >> 1;
        title_->Y = (top_->Height - title_->Height) >> 1;
    }
    for (const std::shared_ptr<Control>& piece :
         {std::shared_ptr<Control>(top_), std::shared_ptr<Control>(middle_),
          std::shared_ptr<Control>(middle2_), std::shared_ptr<Control>(bottom_),
          std::shared_ptr<Control>(expander_)}) {
        // The expander entry is null for a fixed scroll.
        if (piece)
            piece->WantsUpdateSize = true;
    }
    WantsUpdateSize = true;
    // The parent is told at each update that gets this far, whether or not the height changed.
    if (const std::shared_ptr<Control> parent = get_Parent())
        parent->OnPageChanged();
    Control::Update();
}

bool ExpandableScroll::Contains(std::int32_t x, std::int32_t y) {
    if (!top_)
        return false;
    const std::int32_t sx = x + get_ParentX() + X;
    const std::int32_t sy = y + get_ParentY() + Y;
    for (const std::shared_ptr<Control>& piece :
         {std::shared_ptr<Control>(top_), std::shared_ptr<Control>(middle2_),
          std::shared_ptr<Control>(middle_), std::shared_ptr<Control>(bottom_),
          std::shared_ptr<Control>(expander_)}) {
        if (!piece)
            continue;
        // A fresh result for each piece. The point counts if some piece is hit, so gaps beside
        // narrower pieces do not.
        std::shared_ptr<Control> hit;
        piece->HitTest(sx, sy, hit);
        if (hit)
            return true;
    }
    return false;
}

void ExpandableScroll::Unhook() {
    if (!expander_)
        return;
    expander_->remove_MouseDown(downToken_);
    expander_->remove_MouseUp(upToken_);
}

void ExpandableScroll::Dispose() {
    // The handlers go before the button is disposed, so it can no longer call back into this
    // scroll.
    Unhook();
    if (expander_)
        expander_->Dispose();
    Control::Dispose();
}

} // namespace Game::UI::Controls
