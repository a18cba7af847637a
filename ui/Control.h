// Control: the base of every element of the interface: a node of the control tree with position,
// size, page, input flags, events, hit testing, focus and the dispose life cycle.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/enums/MouseButtonType.h"
#include "core/InlineFunction.h"
#include "platform/Point.h"
#include "ui/ControlEvent.h"
#include "ui/IContextMenu.h"
#include "ui/IUIRenderLists.h"
#include "ui/KeyboardEventArgs.h"
#include "ui/MouseDoubleClickEventArgs.h"
#include "ui/MouseEventArgs.h"
#include "ui/MouseEventType.h"
#include "ui/MouseWheelEventArgs.h"

namespace Game::UI::Controls {

// Controls live in shared ownership (std::make_shared): a parent owns its children, the window
// manager owns the windows; every other holder keeps a weak reference (ControlRef). A disposed
// control stays in its parent's list until the parent's next Update, and is freed once nobody
// owns it.
class Control : public std::enable_shared_from_this<Control> {
public:
    // What the cursor tooltip shows: nothing, a text, or the property list of a world object.
    using TooltipValue = std::variant<std::monostate, std::u16string, std::uint32_t>;

    // Visible, enabled, takes the mouse, closes with a right click, measures itself at its first
    // update; attach it with Add or set_Parent.
    Control() = default;
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // ---- Tree ----
    // The parent; none for a window (or once the parent is gone).
    std::shared_ptr<Control> get_Parent() const { return parent_.lock(); }
    // Leaves the current parent's children and joins the end of the new parent's (none: detached).
    // The same parent again moves the control to the end.
    void set_Parent(const std::shared_ptr<Control>& parent);
    // List order is drawing order and hit-test order.
    const std::vector<std::shared_ptr<Control>>& get_Children() const { return children_; }
    // The child takes the page and joins the end of the children.
    void Add(const std::shared_ptr<Control>& child, std::int32_t page = 0);
    // The child, on page 0, at the index; std::out_of_range past the end of the list.
    void Insert(std::size_t index, const std::shared_ptr<Control>& child);
    void Remove(const std::shared_ptr<Control>& child);
    // Disposes every child; they leave the list at the next Update.
    virtual void Clear();
    // The direct children of the type that are not disposed, in list order.
    template <typename T>
    std::vector<std::shared_ptr<T>> FindControls() const;

    // ---- Place ----
    // A window has two places: its own, where the player's drag, the server, the window itself or the
    // saved layout put it (what is saved and what it reopens at), and the shown one, (X, Y), which the
    // window manager derives from the own place for the client area. A child's place is its own.
    // Moves the own place, and the shown one with it until the next layout pass.
    void set_OwnPlace(Platform::Point place) {
        own_ = place;
        hasOwnPlace_ = true;
        X = place.x;
        Y = place.y;
    }
    // Moves only where the window is shown (the layout pass, a drag on its way); its own place stays.
    void set_ShownPlace(Platform::Point shown) {
        X = shown.x;
        Y = shown.y;
    }
    // A window moved by its own layout (icons growing left or up): both places move by as much.
    void ShiftPlaces(Platform::Point by);
    // Until it is first placed, the window's own place is where it stands (X, Y).
    Platform::Point get_OwnPlace() const { return hasOwnPlace_ ? own_ : Platform::Point{X, Y}; }
    // The top-most ancestor; none for a control without parent.
    std::shared_ptr<Control> get_RootParent() const;
    // The sum of the ancestors' X (Y).
    std::int32_t get_ParentX() const;
    std::int32_t get_ParentY() const;
    virtual bool get_AcceptKeyboardInput() const;
    bool get_AcceptMouseInput() const;
    // The smaller value wins a hit test.
    virtual std::int32_t get_Priority() const { return priority_; }
    virtual void set_Priority(std::int32_t priority) { priority_ = priority; }
    // Gives the whole subtree the scroll offset.
    void UpdateOffset(std::int32_t x, std::int32_t y);
    void SetTooltip(const std::u16string& text, std::int32_t maxWidth = 0);
    void SetTooltip(std::uint32_t serial);

    // ---- Drawing and update ----
    // Queues the control at the absolute position with the running depth; the base queues the
    // children shown on the active page, 0.01 deeper each. False only when disposed.
    virtual bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth);
    // Drops disposed children, updates the others and, once, takes the extent of the visible ones.
    virtual void Update();
    virtual void OnPageChanged();
    virtual void ChangePage(std::int32_t page);
    virtual void OnButtonClick(std::int32_t buttonId);
    virtual void OnKeyboardReturn(std::int32_t textId, const std::u16string& text);

    // ---- Hit testing (screen point) ----
    // The control under the point by priority: children over parents, later siblings over earlier
    // ones at equal priority. A control answers only inside its rectangle, its children also past it
    // unless it clips them.
    void HitTest(std::int32_t x, std::int32_t y, std::shared_ptr<Control>& result);
    virtual void OnHitTestSuccess(std::int32_t x, std::int32_t y, std::shared_ptr<Control>& result);
    // A point relative to the control.
    virtual bool Contains(std::int32_t x, std::int32_t y);

    // ---- Input entry points (absolute mouse position): handler first, then the event ----
    void InvokeMouseDown(Platform::Point position, MouseButtonType button);
    void InvokeMouseUp(Platform::Point position, MouseButtonType button);
    void InvokeMouseOver(Platform::Point position);
    void InvokeMouseEnter(Platform::Point position);
    void InvokeMouseExit(Platform::Point position);
    // Whether the handler or an event callback took the double click.
    bool InvokeMouseDoubleClick(Platform::Point position, MouseButtonType button);
    void InvokeMouseWheel(MouseEventType direction);
    void InvokeKeyDown(std::int32_t key, std::uint16_t mod);
    void InvokeKeyUp(std::int32_t key, std::uint16_t mod);
    void InvokeDragBegin(Platform::Point position);
    void InvokeDragEnd(Platform::Point position);
    void InvokeMove(std::int32_t x, std::int32_t y);
    virtual void OnTextInput(const std::u16string& text);

    // ---- Focus ----
    virtual void OnFocusEnter();
    virtual void OnFocusLost();
    // Makes this control the window manager's keyboard focus when it takes keys.
    void SetKeyboardFocus();
    // This control when it may take the focus at all, else the first such descendant, depth first.
    std::shared_ptr<Control> GetFirstControlAcceptKeyboardInput();
    // Focuses the next child after current that takes keys, wrapping round.
    void KeyboardTabToNextFocus(const Control* current);

    // ---- Closing ----
    // Climbs to the window, which closes, unless some ancestor keeps its right click.
    virtual void CloseWithRightClick();
    // Disposes the children and marks the control; it stays in its parent's list until the
    // parent's next Update.
    virtual void Dispose();
    bool get_IsDisposed() const { return isDisposed_; }

    // ---- Events ----
    ControlEvent<MouseEventArgs> MouseDown;
    ControlEvent<MouseEventArgs> MouseUp;
    ControlEvent<MouseEventArgs> MouseOver;
    ControlEvent<MouseEventArgs> MouseEnter;
    ControlEvent<MouseEventArgs> MouseExit;
    ControlEvent<MouseEventArgs> DragBegin;
    ControlEvent<MouseEventArgs> DragEnd;
    ControlEvent<MouseWheelEventArgs> MouseWheel;
    ControlEvent<MouseDoubleClickEventArgs> MouseDoubleClick;
    ControlEvent<std::monostate> FocusEnter;
    ControlEvent<std::monostate> FocusLost;
    ControlEvent<KeyboardEventArgs> KeyDown;
    ControlEvent<KeyboardEventArgs> KeyUp;

    using MouseHandler = ControlEvent<MouseEventArgs>::Handler;
    using Token = ControlEvent<MouseEventArgs>::Token;
    Token add_MouseDown(MouseHandler handler) { return MouseDown.Add(std::move(handler)); }
    void remove_MouseDown(Token token) { MouseDown.Remove(token); }
    Token add_MouseUp(MouseHandler handler) { return MouseUp.Add(std::move(handler)); }
    void remove_MouseUp(Token token) { MouseUp.Remove(token); }
    Token add_MouseOver(MouseHandler handler) { return MouseOver.Add(std::move(handler)); }
    void remove_MouseOver(Token token) { MouseOver.Remove(token); }
    Token add_MouseEnter(MouseHandler handler) { return MouseEnter.Add(std::move(handler)); }
    void remove_MouseEnter(Token token) { MouseEnter.Remove(token); }
    Token add_MouseExit(MouseHandler handler) { return MouseExit.Add(std::move(handler)); }
    void remove_MouseExit(Token token) { MouseExit.Remove(token); }
    Token add_DragBegin(MouseHandler handler) { return DragBegin.Add(std::move(handler)); }
    void remove_DragBegin(Token token) { DragBegin.Remove(token); }
    Token add_DragEnd(MouseHandler handler) { return DragEnd.Add(std::move(handler)); }
    void remove_DragEnd(Token token) { DragEnd.Remove(token); }
    Token add_MouseDoubleClick(ControlEvent<MouseDoubleClickEventArgs>::Handler handler) {
        return MouseDoubleClick.Add(std::move(handler));
    }
    void remove_MouseDoubleClick(Token token) { MouseDoubleClick.Remove(token); }
    Token add_FocusEnter(ControlEvent<std::monostate>::Handler handler) {
        return FocusEnter.Add(std::move(handler));
    }
    void remove_FocusEnter(Token token) { FocusEnter.Remove(token); }
    Token add_FocusLost(ControlEvent<std::monostate>::Handler handler) {
        return FocusLost.Add(std::move(handler));
    }
    void remove_FocusLost(Token token) { FocusLost.Remove(token); }

    // ---- Fields windows read and write directly ----
    std::any Tag;
    TooltipValue Tooltip;
    std::shared_ptr<IContextMenu> ContextMenu;
    // Children on neither page 0 nor this page are not drawn, hit or measured.
    std::int32_t ActivePage = 0;
    std::uint32_t ServerSerial = 0;
    std::uint32_t LocalSerial = 0;
    // 0 = shown on every page.
    std::int32_t Page = 0;
    float Alpha = 1.0f;
    // 0 in front of all windows, 1 normal, 2 at the back.
    std::int32_t Layer = 1;
    std::int32_t TooltipMaxWidth = 0;
    bool AcceptsKeyboard = false;
    bool AcceptsMouse = true;
    // Its children are drawn, and so hit, only inside its rectangle; others answer where drawn.
    bool ClipsChildren = false;
    bool FromServerLayout = false;
    bool IsVisible = true;
    bool IsEnabled = true;
    bool CanMove = false;
    bool CanCloseWithRightClick = true;
    bool IsEditable = false;
    bool IsFocused = false;
    bool IsModal = false;
    bool ClosesOnOutsideClick = false;
    bool WantsUpdateSize = true;
    // A strip along the top edge (the top bar): windows the manager places keep clear of it.
    bool HoldsTopEdge = false;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    Platform::Point Offset;

    // ---- Virtual handlers: the mouse, wheel and key ones pass the call to the parent ----
    virtual void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button);
    // Also opens the context menu on a plain right release of a control that keeps its right click.
    virtual void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button);
    virtual void OnMouseWheel(MouseEventType direction);
    virtual void OnMouseOver(std::int32_t x, std::int32_t y);
    virtual void OnMouseEnter(std::int32_t x, std::int32_t y);
    virtual void OnMouseExit(std::int32_t x, std::int32_t y);
    virtual bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button);
    virtual void OnDragBegin(std::int32_t x, std::int32_t y);
    virtual void OnDragEnd(std::int32_t x, std::int32_t y);
    virtual void OnKeyDown(std::int32_t key, std::uint16_t mod);
    virtual void OnKeyUp(std::int32_t key, std::uint16_t mod);
    virtual void OnMove(std::int32_t x, std::int32_t y);

protected:
    // The one-pixel green outline of every visible control in a debug run.
    void DrawDebug(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth);
    // One command clipped to the control's rectangle at (x, y): under draws below the children,
    // over above them; a control disposed by drawing time draws nothing.
    // A part drawn under or over the children; small enough to stay inside the command.
    using ClippedPart = InlineFunction<void(EldmoorBatcher2D&), 24>;
    void QueueClipped(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth, ClippedPart under,
                      ClippedPart over);

private:
    static void Attach(const std::shared_ptr<Control>& child, const std::shared_ptr<Control>& parent);
    // The position relative to this control.
    Platform::Point ToLocal(Platform::Point position) const;

    std::weak_ptr<Control> parent_;
    std::vector<std::shared_ptr<Control>> children_;
    std::int32_t priority_ = 1;
    bool isDisposed_ = false;
    Platform::Point own_;
    bool hasOwnPlace_ = false;
};

template <typename T>
std::vector<std::shared_ptr<T>> Control::FindControls() const {
    std::vector<std::shared_ptr<T>> found;
    for (const std::shared_ptr<Control>& child : children_) {
        if (child->isDisposed_)
            continue;
        if (std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(child))
            found.push_back(std::move(typed));
    }
    return found;
}

} // namespace Game::UI::Controls
