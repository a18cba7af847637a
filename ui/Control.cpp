// Control: the base of every element of the interface: a node of the control tree with position,
// size, page, input flags, events, hit testing, focus and the dispose life cycle.
#include "ui/Control.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "config/CRVEnviroment.h"
#include "core/SaturatingConvert.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIManager.h"
#include "ui/Keyboard.h"
#include "ui/UIRenderLists.h"

namespace Game::UI::Controls {

namespace {

// Positions and sizes may come from a server layout: sums are taken wide and clamped.
constexpr auto Clamp32 = SaturatingConvert::ClampToInt32;

// With activePage 2, children on pages 0 and 2 pass and one on page 1 does not; with activePage 0
// only page 0 passes.
bool OnPage(const Control& child, std::int32_t activePage) {
    return child.Page == 0 || child.Page == activePage;
}

} // namespace

// ---- Tree ----

void Control::Attach(const std::shared_ptr<Control>& child, const std::shared_ptr<Control>& parent) {
    // The child leaves its old list before it joins a new one, so it is never listed under two
    // parents. With the same parent again, this erase followed by the push is what moves it to the
    // end. A parent that is already gone locks to null and there is nothing to erase.
    if (const std::shared_ptr<Control> old = child->parent_.lock())
        std::erase(old->children_, child);
    if (parent)
        parent->children_.push_back(child);
    // A null parent leaves the weak link empty, which is how the rest of the class recognises a
    // detached control.
    child->parent_ = parent;
}

void Control::set_Parent(const std::shared_ptr<Control>& parent) {
    // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns this control, so
    // set_Parent, like Add and Insert, cannot be called from a constructor.
    Attach(shared_from_this(), parent);
}

void Control::Add(const std::shared_ptr<Control>& child, std::int32_t page) {
    if (!child)
        return;
    child->Page = page;
    Attach(child, shared_from_this());
}

void Control::Insert(std::size_t index, const std::shared_ptr<Control>& child) {
    if (!child)
        return;
    const std::shared_ptr<Control> self = shared_from_this();
    // A child that is already here lowers the limit by one, because it is taken out before the
    // insertion. With children A, B, C, moving A to index 2 gives B, C, A and index 3 throws; a
    // newcomer may use index 3, which appends it.
    const bool mine = child->parent_.lock() == self;
    // Checked before anything changes: the index counts the list without the child.
    if (index > children_.size() - (mine ? 1 : 0))
        throw std::out_of_range("Control::Insert: index " + std::to_string(index) + " past the end");
    child->Page = 0;
    // Detaching first makes the index count the list without the child. The parent link is then
    // set by hand, since Attach can only append.
    Attach(child, nullptr);
    child->parent_ = self;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
}

void Control::Remove(const std::shared_ptr<Control>& child) {
    if (!child)
        return;
    Attach(child, nullptr);
    // Attach has normally removed the entry already; this catches one in this list whose parent
    // link does not name this control.
    std::erase(children_, child);
}

void Control::Clear() {
    // Iterates over a copy, since Dispose is virtual and an override may change children_ during
    // the loop. The copy also keeps each child alive until the loop ends.
    const std::vector<std::shared_ptr<Control>> children = children_;
    for (const std::shared_ptr<Control>& child : children)
        child->Dispose();
}

std::shared_ptr<Control> Control::get_RootParent() const {
    std::shared_ptr<Control> root = parent_.lock();
    // A control without a parent yields null, not itself, so callers must handle a window
    // separately.
    if (!root)
        return nullptr;
    while (std::shared_ptr<Control> up = root->parent_.lock())
        root = std::move(up);
    return root;
}

void Control::ShiftPlaces(Platform::Point by) {
    // Read before X and Y change, because an unplaced control takes its own place from them.
    // Unplaced at (10, 20) and shifted by (5, -3), both places become (15, 17). With own place
    // (100, 100) and shown place (80, 90), they become (105, 97) and (85, 87), keeping their
    // distance.
    const Platform::Point own = get_OwnPlace();
    own_ = {Clamp32(std::int64_t(own.x) + by.x), Clamp32(std::int64_t(own.y) + by.y)};
    hasOwnPlace_ = true;
    X = Clamp32(std::int64_t(X) + by.x);
    Y = Clamp32(std::int64_t(Y) + by.y);
}

std::int32_t Control::get_ParentX() const {
    // Starts at the parent, so this control's own X is not included. The sum stays 64 bits wide
    // and is clamped once at the end, so a large value on one level can still be cancelled by a
    // negative one on another.
    std::int64_t sum = 0;
    for (std::shared_ptr<Control> p = parent_.lock(); p; p = p->parent_.lock())
        sum += p->X;
    return Clamp32(sum);
}

std::int32_t Control::get_ParentY() const {
    std::int64_t sum = 0;
    for (std::shared_ptr<Control> p = parent_.lock(); p; p = p->parent_.lock())
        sum += p->Y;
    return Clamp32(sum);
}

bool Control::get_AcceptKeyboardInput() const {
    return IsEnabled && !isDisposed_ && IsVisible && AcceptsKeyboard;
}

bool Control::get_AcceptMouseInput() const {
    return IsEnabled && !isDisposed_ && AcceptsMouse && IsVisible;
}

void Control::UpdateOffset(std::int32_t x, std::int32_t y) {
    // An unchanged offset ends the walk here, so descendants are reached only through controls
    // whose own offset changes.
    if (Offset.x == x && Offset.y == y)
        return;
    Offset = {x, y};
    for (const std::shared_ptr<Control>& child : children_)
        child->UpdateOffset(x, y);
}

void Control::SetTooltip(const std::u16string& text, std::int32_t maxWidth) {
    // Reset first, so an empty text clears the tooltip, including a serial set by the other
    // overload.
    Tooltip = std::monostate{};
    if (!text.empty()) {
        Tooltip = text;
        TooltipMaxWidth = maxWidth;
    }
}

void Control::SetTooltip(std::uint32_t serial) {
    Tooltip = serial;
}

// ---- Drawing and update ----

bool Control::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (isDisposed_)
        return false;
    // By index with the child held: a child's drawing may change the list.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const std::shared_ptr<Control> child = children_[i];
        if (!OnPage(*child, ActivePage) || !child->IsVisible)
            continue;
        // The depth is passed by reference and keeps running through the subtree. From 1.00, the
        // first child gets 1.01, a child inside it 1.02 and the next sibling 1.03, so a later
        // sibling lies beyond everything in the earlier one.
        depth += 0.01f;
        child->AddToRenderLists(lists, Clamp32(std::int64_t(x) + child->X),
                                Clamp32(std::int64_t(y) + child->Y), depth);
    }
    DrawDebug(lists, x, y, depth);
    return true;
}

void Control::QueueClipped(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth,
                           ClippedPart under, ClippedPart over) {
    // The command runs later, so it carries a shared reference that keeps this control alive until
    // the command is dropped. Position and depth are fixed now, while Width, Height and the
    // children are read when it draws.
    lists.AddGumpNoAtlas([this, hold = weak_from_this().lock(), x, y, depth, under = std::move(under),
                          over = std::move(over)](EldmoorBatcher2D& batcher) {
        // Leaves before ClipEnd when no clip was opened; ClipEnd must pair only with a ClipBegin
        // that succeeded.
        if (get_IsDisposed() || !batcher.ClipBegin(x, y, Width, Height))
            return false;
        if (under)
            under(batcher);
        // The children go into a local list that is drawn at once, between ClipBegin and ClipEnd.
        // Added to the outer list, they would be drawn outside this clip.
        UIRenderLists children;
        // A captured value is const inside this lambda, and the call below needs a depth it can
        // advance.
        float running = depth;
        // The qualified name bypasses virtual dispatch. An override that itself calls QueueClipped
        // would otherwise queue another clipped command here instead of its children.
        Control::AddToRenderLists(children, x, y, running);
        children.Draw(batcher);
        if (over)
            over(batcher);
        batcher.ClipEnd();
        return true;
    });
}

void Control::DrawDebug(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth) {
    if (!CRVEnviroment::DebugMode || !IsVisible)
        return;
    // Copied into locals so that the command captures plain values and not this, which may be gone
    // when it is drawn.
    const std::int32_t width = Width;
    const std::int32_t height = Height;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        const Platform::Texture2D* texture = SolidColorTextureCache::GetTexture(0xFF008000);
        return texture && batcher.DrawRectangle(*texture, x, y, width, height, {0, 0, 1}, depth);
    });
}

void Control::Update() {
    // With no children it returns before the measuring, so a leaf keeps the size it was given and
    // WantsUpdateSize stays set until there are children to measure.
    if (isDisposed_ || children_.empty())
        return;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The index advances only past a child that stays: after an erase the next child already sits
    // at i. The size is read again on each pass because a child's Update may change the list.
    for (std::size_t i = 0; i < children_.size();) {
        const std::shared_ptr<Control> child = children_[i];
        if (child->isDisposed_) {
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        child->Update();
        if (WantsUpdateSize && child->IsVisible && OnPage(*child, ActivePage)) {
            // The extent is the furthest right edge, not a sum: children at X 10 with width 50 and
            // X 40 with width 30 give max(60, 70) = 70. Starting from 0, it never becomes
            // negative.
            width = std::max(width, std::int64_t(child->X) + child->Width);
            height = std::max(height, std::int64_t(child->Y) + child->Height);
        }
        ++i;
    }
    // A hidden control keeps the flag and is measured at the first Update after it becomes
    // visible.
    if (WantsUpdateSize && IsVisible) {
        Width = Clamp32(width);
        Height = Clamp32(height);
        WantsUpdateSize = false;
    }
}

void Control::OnPageChanged() {
    // Another page can have another extent, so a control with a server serial is measured again at
    // its next Update.
    if (ServerSerial != 0)
        WantsUpdateSize = true;
}

void Control::ChangePage(std::int32_t page) {
    // The base does not touch ActivePage; it hands the request up until an override acts on it. At
    // a root without an override the request ends with no effect.
    if (const std::shared_ptr<Control> parent = parent_.lock())
        parent->ChangePage(page);
}

void Control::OnButtonClick(std::int32_t buttonId) {
    // The id climbs unchanged, so a container's override has to tell its buttons apart by it.
    if (const std::shared_ptr<Control> parent = parent_.lock())
        parent->OnButtonClick(buttonId);
}

void Control::OnKeyboardReturn(std::int32_t textId, const std::u16string& text) {
    if (const std::shared_ptr<Control> parent = parent_.lock())
        parent->OnKeyboardReturn(textId, text);
}

// ---- Hit testing ----

void Control::HitTest(std::int32_t x, std::int32_t y, std::shared_ptr<Control>& result) {
    // Ends the search for the whole subtree: children of a hidden, disabled or disposed control
    // cannot be hit either.
    if (!IsVisible || !IsEnabled || isDisposed_)
        return;
    const std::int64_t parentX = get_ParentX();
    const std::int64_t parentY = get_ParentY();
    // The point in the parent's coordinates, which is why it is compared with X and not with 0.
    // With ancestors summing to 100, X 20, Width 50 and no offset, screen x 130 gives 30, which is
    // inside 20 to 69; x 170 gives 70, just outside.
    const std::int64_t lx = x - parentX - Offset.x;
    const std::int64_t ly = y - parentY - Offset.y;
    if (lx >= X && lx < std::int64_t(X) + Width && ly >= Y && ly < std::int64_t(Y) + Height) {
        // A point the control leaves out (the world view's hole) is left out for its children too.
        if (!Contains(Clamp32(x - X - parentX), Clamp32(y - Y - parentY)))
            return;
        // Equality lets the control visited later replace the earlier one, which puts children
        // over parents and later siblings over earlier ones. A result of priority 1 stays against
        // a control of priority 2. Failing this test does not stop the children from being tried.
        if (get_AcceptMouseInput() && (!result || result->get_Priority() >= get_Priority())) {
            // A control outside shared ownership cannot be referenced, so it is never the result.
            if (std::shared_ptr<Control> self = weak_from_this().lock()) {
                result = std::move(self);
                // The result goes by reference, so an override may replace the control that was
                // hit.
                OnHitTestSuccess(x, y, result);
            }
        }
    } else if (ClipsChildren) {
        return;
    }
    // Outside the rectangle a child drawn past the edge (the world view's grip) still answers.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const std::shared_ptr<Control> child = children_[i];
        if (OnPage(*child, ActivePage))
            child->HitTest(x, y, result);
    }
}

void Control::OnHitTestSuccess(std::int32_t, std::int32_t, std::shared_ptr<Control>&) {}

bool Control::Contains(std::int32_t, std::int32_t) {
    // The base accepts its whole rectangle, which HitTest has already checked; an override can cut
    // out parts of it.
    return !isDisposed_;
}

// ---- Input entry points ----
// Each holds the control for the call: a handler may dispose it or take it out of the tree.

Platform::Point Control::ToLocal(Platform::Point position) const {
    // Ancestors summing to 100 and X 20 turn an absolute x of 130 into 10.
    return {Clamp32(std::int64_t(position.x) - X - get_ParentX()),
            Clamp32(std::int64_t(position.y) - Y - get_ParentY())};
}

void Control::InvokeMouseDown(Platform::Point position, MouseButtonType button) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    // Converted once before the handler runs, so the event reports the same point even if the
    // handler moves the control.
    const Platform::Point p = ToLocal(position);
    OnMouseDown(p.x, p.y, button);
    MouseEventArgs args{p.x, p.y, button, ButtonState::Pressed};
    // Raised even when the handler disposed this control; hold keeps the event object alive until
    // the callbacks return.
    MouseDown.Raise(this, args);
}

void Control::InvokeMouseUp(Platform::Point position, MouseButtonType button) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    const Platform::Point p = ToLocal(position);
    OnMouseUp(p.x, p.y, button);
    MouseEventArgs args{p.x, p.y, button, ButtonState::Released};
    MouseUp.Raise(this, args);
}

void Control::InvokeMouseOver(Platform::Point position) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    const Platform::Point p = ToLocal(position);
    OnMouseOver(p.x, p.y);
    // Hovering involves no button, so None and Released fill those fields; the enter and exit
    // events do the same.
    MouseEventArgs args{p.x, p.y, MouseButtonType::None, ButtonState::Released};
    MouseOver.Raise(this, args);
}

void Control::InvokeMouseEnter(Platform::Point position) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    const Platform::Point p = ToLocal(position);
    OnMouseEnter(p.x, p.y);
    MouseEventArgs args{p.x, p.y, MouseButtonType::None, ButtonState::Released};
    MouseEnter.Raise(this, args);
}

void Control::InvokeMouseExit(Platform::Point position) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    const Platform::Point p = ToLocal(position);
    OnMouseExit(p.x, p.y);
    MouseEventArgs args{p.x, p.y, MouseButtonType::None, ButtonState::Released};
    MouseExit.Raise(this, args);
}

bool Control::InvokeMouseDoubleClick(Platform::Point position, MouseButtonType button) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    const Platform::Point p = ToLocal(position);
    const bool handled = OnMouseDoubleClick(p.x, p.y, button);
    MouseDoubleClickEventArgs args{p.x, p.y, button, false};
    // The callbacks run even when the handler already took the click, and either one alone makes
    // the result true.
    MouseDoubleClick.Raise(this, args);
    return handled || args.Result;
}

void Control::InvokeMouseWheel(MouseEventType direction) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    // A wrong direction fails before any handler runs.
    MouseWheelEventArgs args(direction);
    OnMouseWheel(direction);
    MouseWheel.Raise(this, args);
}

void Control::InvokeKeyDown(std::int32_t key, std::uint16_t mod) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    OnKeyDown(key, mod);
    KeyboardEventArgs args{key, mod, KeyboardEventArgs::Down};
    // Key events pass a null sender, unlike the mouse events, so a callback must not rely on it to
    // find the control.
    KeyDown.Raise(nullptr, args);
}

void Control::InvokeKeyUp(std::int32_t key, std::uint16_t mod) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    OnKeyUp(key, mod);
    KeyboardEventArgs args{key, mod, KeyboardEventArgs::Up};
    KeyUp.Raise(nullptr, args);
}

void Control::InvokeDragBegin(Platform::Point position) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    const Platform::Point p = ToLocal(position);
    OnDragBegin(p.x, p.y);
    // The caller passes only a position, so a drag is reported as a left button press here and a
    // left release at its end.
    MouseEventArgs args{p.x, p.y, MouseButtonType::Left, ButtonState::Pressed};
    DragBegin.Raise(this, args);
}

void Control::InvokeDragEnd(Platform::Point position) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    const Platform::Point p = ToLocal(position);
    OnDragEnd(p.x, p.y);
    MouseEventArgs args{p.x, p.y, MouseButtonType::Left, ButtonState::Released};
    DragEnd.Raise(this, args);
}

void Control::InvokeMove(std::int32_t x, std::int32_t y) {
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    const Platform::Point p = ToLocal({x, y});
    // Only the virtual handler runs; a move has no event to raise.
    OnMove(p.x, p.y);
}

void Control::OnTextInput(const std::u16string&) {}

// ---- Virtual handlers: bubbling to the parent ----

void Control::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    // Adding X and Y turns the local point into the parent's: local x 10 in a control at X 20
    // becomes 30. The parent's virtual handler is called directly, not its Invoke method, so the
    // base bubbling does not raise the parent's MouseDown event.
    if (const std::shared_ptr<Control> parent = parent_.lock())
        parent->OnMouseDown(Clamp32(std::int64_t(x) + X), Clamp32(std::int64_t(y) + Y), button);
}

void Control::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (const std::shared_ptr<Control> parent = parent_.lock())
        parent->OnMouseUp(Clamp32(std::int64_t(x) + X), Clamp32(std::int64_t(y) + Y), button);
    // Tested after the parent's handler, which may have disposed this control. Each ancestor
    // running this base handler makes the same test for itself, so a release over a child can also
    // open an ancestor's menu, before the child's own.
    if (button == MouseButtonType::Right && !isDisposed_ && !CanCloseWithRightClick &&
        !Input::Keyboard::Current().Alt && !Input::Keyboard::Current().Shift &&
        !Input::Keyboard::Current().Ctrl && ContextMenu) {
        // Held for the call: showing the menu may replace this control's menu.
        const std::shared_ptr<IContextMenu> menu = ContextMenu;
        menu->Show();
    }
}

void Control::OnMouseWheel(MouseEventType direction) {
    if (const std::shared_ptr<Control> parent = parent_.lock())
        parent->OnMouseWheel(direction);
}

void Control::OnMouseOver(std::int32_t x, std::int32_t y) {
    if (const std::shared_ptr<Control> parent = parent_.lock())
        parent->OnMouseOver(Clamp32(std::int64_t(x) + X), Clamp32(std::int64_t(y) + Y));
}

// Entering and leaving concern this control alone and, unlike OnMouseOver, do not climb to the
// parent.
void Control::OnMouseEnter(std::int32_t, std::int32_t) {}

void Control::OnMouseExit(std::int32_t, std::int32_t) {}

bool Control::OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) {
    const std::shared_ptr<Control> parent = parent_.lock();
    // False once the root is reached without an override that took the click.
    return parent &&
           parent->OnMouseDoubleClick(Clamp32(std::int64_t(x) + X), Clamp32(std::int64_t(y) + Y), button);
}

void Control::OnDragBegin(std::int32_t, std::int32_t) {}

void Control::OnDragEnd(std::int32_t, std::int32_t) {}

void Control::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (const std::shared_ptr<Control> parent = parent_.lock())
        parent->OnKeyDown(key, mod);
}

void Control::OnKeyUp(std::int32_t key, std::uint16_t mod) {
    if (const std::shared_ptr<Control> parent = parent_.lock())
        parent->OnKeyUp(key, mod);
}

void Control::OnMove(std::int32_t, std::int32_t) {}

// ---- Focus ----

void Control::OnFocusEnter() {
    // The event fires only on a real change. The flag is set before the raise, so a callback that
    // leads back here returns at once.
    if (IsFocused)
        return;
    IsFocused = true;
    std::monostate none;
    FocusEnter.Raise(this, none);
}

void Control::OnFocusLost() {
    if (!IsFocused)
        return;
    IsFocused = false;
    std::monostate none;
    FocusLost.Raise(this, none);
}

void Control::SetKeyboardFocus() {
    if (!get_AcceptKeyboardInput())
        return;
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    const std::shared_ptr<Control> self = weak_from_this().lock();
    // Nothing to do without a manager or shared ownership, and a control that already has the
    // focus is not set again.
    if (!manager || !self || manager->get_KeyboardFocusControl() == self)
        return;
    manager->set_KeyboardFocusControl(self);
}

std::shared_ptr<Control> Control::GetFirstControlAcceptKeyboardInput() {
    // Tests only the flag, so a hidden or disabled control can be returned; SetKeyboardFocus makes
    // the full check later.
    if (AcceptsKeyboard)
        return weak_from_this().lock();
    for (const std::shared_ptr<Control>& child : children_) {
        if (std::shared_ptr<Control> found = child->GetFirstControlAcceptKeyboardInput())
            return found;
    }
    return nullptr;
}

void Control::KeyboardTabToNextFocus(const Control* current) {
    const std::size_t count = children_.size();
    // The value count stands for "not found"; no index in the loop below can equal it, so in that
    // case no child is skipped.
    std::size_t at = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (children_[i].get() == current) {
            at = i;
            break;
        }
    }
    // After the current child, then from the first up to it; from the first when it is no child.
    const std::size_t start = at == count ? 0 : at + 1;
    // With four children and current at 1, the order is 2, 3, 0, and 1 is skipped. With current at
    // 3, start is 4 and wraps to 0. Without children the loop never runs, so the modulo never
    // divides by zero.
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = (start + n) % count;
        if (i == at)
            continue;
        const std::shared_ptr<Control> child = children_[i];
        if (child->get_AcceptKeyboardInput()) {
            child->SetKeyboardFocus();
            return;
        }
    }
}

// ---- Closing ----

void Control::CloseWithRightClick() {
    if (!CanCloseWithRightClick)
        return;
    const std::shared_ptr<Control> parent = parent_.lock();
    if (!parent) {
        Dispose();
        return;
    }
    // The whole chain is checked before anything closes, so one ancestor that keeps its right
    // click leaves the entire window open.
    for (std::shared_ptr<Control> up = parent; up; up = up->parent_.lock()) {
        if (!up->CanCloseWithRightClick)
            return;
    }
    // Each ancestor repeats the check and passes the call on until the one without a parent
    // disposes itself. The call is virtual, so an override on the way can handle the close
    // differently.
    parent->CloseWithRightClick();
}

void Control::Dispose() {
    if (isDisposed_)
        return;
    // Marked first, so that a child reaching back cannot dispose this control twice.
    isDisposed_ = true;
    // Moved out so that a child's Dispose cannot alter the list being walked. Unlike after Clear,
    // the children leave this control's list at once, and those with no other owner are freed when
    // this local vector goes.
    const std::vector<std::shared_ptr<Control>> children = std::move(children_);
    children_.clear();
    for (const std::shared_ptr<Control>& child : children)
        child->Dispose();
}

} // namespace Game::UI::Controls
