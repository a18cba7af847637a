// UIManager: the window manager: the open windows ordered by layer, their update and drawing, the
// routing of mouse buttons, double clicks, wheel and drags, the keyboard focus, the popups and the
// anchored groups.
#include "ui/UIManager.h"

#include <algorithm>
#include <climits>

#include "config/ProfileManager.h"
#include "core/Profiler.h"
#include "platform/DepthStencilState.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/Keyboard.h"

// ---- Window list ----

void UIManager::Add(const std::shared_ptr<Control>& window, bool front) {
    if (!window || window->get_IsDisposed())
        return;
    // The front of the list is the topmost window: hit tests walk from the front, drawing from the
    // back.
    if (front)
        gumps_.push_front(window);
    else
        gumps_.push_back(window);
    NeedSort = gumps_.size() > 1;
    // Placing waits for Update, after the window's own first update, because it needs the window's
    // size.
    unplaced_.push_back(window);
}

// A window listed here is not treated as opening when PlaceWindows first handles it, so the top
// strip does not change its own place. Expired entries are dropped on each call to keep the list
// short.
void UIManager::KeepSavedPlace(const std::shared_ptr<Control>& window) {
    std::erase_if(restored_, [](const std::weak_ptr<Control>& r) { return r.expired(); });
    if (window && !window->get_IsDisposed())
        restored_.push_back(window);
}

// Gives the frontmost viewport that is not disposed, or null. The pointer does not own the window,
// so it should not be kept beyond the window's life.
IWorldViewport* UIManager::get_WorldViewport() const {
    for (const std::shared_ptr<Control>& window : gumps_)
        if (!window->get_IsDisposed())
            if (auto* viewport = dynamic_cast<IWorldViewport*>(window.get()))
                return viewport;
    return nullptr;
}

void UIManager::ResizeWorldViewport(std::int32_t width, std::int32_t height) {
    if (IWorldViewport* viewport = get_WorldViewport()) {
        viewport->ResizeGameWindow({width, height});
        viewport->SetGameWindowPosition({-5, -5});
    }
}

// Disposes the windows but leaves them in the list; the next Update erases them.
void UIManager::Clear() {
    // A copy: disposing may open or close other windows.
    const std::list<std::shared_ptr<Control>> windows = gumps_;
    for (const std::shared_ptr<Control>& window : windows)
        window->Dispose();
}

UIManager::Iterator UIManager::Find(const Control* window) {
    for (auto it = gumps_.begin(); it != gumps_.end(); ++it) {
        if (it->get() == window)
            return it;
    }
    return gumps_.end();
}

// Moves a window to just before the last one. Splicing keeps iterators valid, which
// SortControlsByInfo relies on; the list must not be empty.
void UIManager::MoveBeforeTail(Iterator at) {
    const auto tail = std::prev(gumps_.end());
    if (at != tail)
        gumps_.splice(tail, gumps_, at);
}

// Asks over practically every x: from -1073741824 up to 1073741823. Starting at half the minimum
// centres the range on zero.
std::int32_t UIManager::get_TopStripBottom() const {
    return TopStripBottomOver(INT32_MIN / 2, INT32_MAX);
}

// The lowest bottom edge among visible windows that hold the top edge and overlap [x, x + width),
// or 0 without one. A strip at Y = -2 with height 30 gives 28. The sums are 64-bit so that large
// coordinates cannot overflow.
std::int32_t UIManager::TopStripBottomOver(std::int32_t x, std::int32_t width) const {
    std::int32_t bottom = 0;
    for (const std::shared_ptr<Control>& window : gumps_)
        if (window->HoldsTopEdge && !window->get_IsDisposed() && window->IsVisible && window->Y <= 0 &&
            std::int64_t(window->X) < std::int64_t(x) + width && x < std::int64_t(window->X) + window->Width)
            bottom = std::max(bottom, window->Y + window->Height);
    return bottom;
}

// Returns the nearest top-left that leaves the asked part of the rectangle visible; it never
// changes the size. With belowStrip the usable area starts under the top strip.
Platform::Point UIManager::KeepInView(const Platform::Rectangle& place, Platform::Point keep,
                                      bool belowStrip) const {
    const Platform::Rectangle client = get_ClientBounds();
    // On one axis: at least `keep` of the size (no more than the size or the area) lies in [start, end).
    // A window larger than the area may then stand anywhere that still covers the whole area.
    const auto axis = [](std::int32_t at, std::int32_t size, std::int32_t start, std::int32_t end,
                         std::int32_t keep) {
        const std::int64_t length = std::max(size, 0);
        const std::int64_t area = std::max<std::int64_t>(std::int64_t(end) - start, 0);
        const std::int64_t kept = std::clamp<std::int64_t>(keep, 0, std::min(length, area));
        // Area 0 to 800, size 200: keeping 200 allows 0 to 600, so 700 becomes 600; keeping 50
        // allows -150 to 750. Size 1000 keeps at most 800, which allows -200 to 0.
        return std::int32_t(std::clamp<std::int64_t>(at, start - (length - kept), end - kept));
    };
    // Capped at the client height, so a strip taller than the client leaves an empty area rather
    // than a negative one.
    const std::int32_t top = belowStrip ? std::clamp(get_TopStripBottom(), 0, std::max(client.height, 0)) : 0;
    const std::int32_t x = axis(place.x, place.width, 0, client.width, keep.x);
    // A window lying whole from the top edge down keeps its height, even over the strip.
    if (keep.y >= place.height && place.y >= 0 && std::int64_t(place.y) + place.height <= client.height)
        return {x, place.y};
    return {x, axis(place.y, place.height, top, client.height, keep.y)};
}

// Only the view inside the frame has to stay visible; the frame may hang over the edge. With inset
// 5, a frame at (-5, -5) of 810 x 610 has its view at (0, 0) of 800 x 600, which fits such a
// client exactly, so the frame stays put.
Platform::Point UIManager::KeepFramedInView(const Platform::Rectangle& frame, std::int32_t inset) const {
    const Platform::Rectangle view{frame.x + inset, frame.y + inset, frame.width - 2 * inset,
                                   frame.height - 2 * inset};
    const Platform::Point at = KeepInView(view, {view.width, view.height}, false);
    return {at.x - inset, at.y - inset};
}

// Decides for AttemptDragControl whether an otherwise fixed window may be dragged. Windows that
// hold the top edge have the full height, the others only what lies below the strip.
bool UIManager::FitsClient(const Control& window) const {
    const Platform::Rectangle client = get_ClientBounds();
    const std::int32_t top =
        window.HoldsTopEdge ? 0 : std::clamp(get_TopStripBottom(), 0, std::max(client.height, 0));
    return window.Width <= client.width && window.Height <= client.height - top;
}

// Keeps two positions apart: the own place is where the window belongs, the shown place is where
// the current area lets it stand. A shift into view changes only the shown place, so a larger area
// can bring the window back. An anchored group is placed as one box, and `placed` stops its other
// members from moving it again.
void UIManager::Place(Control& window, bool opening, std::vector<const AnchorManager::AnchorGroup*>& placed) {
    const Platform::Rectangle client = get_ClientBounds();
    if (client.width <= 0 || client.height <= 0 || window.get_IsDisposed())
        return;
    // FitClientArea comes first because the frame's width and height are read right after it. The
    // old position is kept so that InvokeMove reports the real change in X and Y.
    if (auto* viewport = dynamic_cast<IWorldViewport*>(&window)) {
        // Its size shrinks with the area; the view inside its frame is kept in view like any window.
        viewport->FitClientArea({client.width, client.height});
        const Platform::Point own = window.get_OwnPlace();
        const Platform::Point shown =
            KeepFramedInView({own.x, own.y, window.Width, window.Height}, viewport->get_FrameInset());
        const Platform::Point from{window.X, window.Y};
        window.set_OwnPlace(own);
        window.set_ShownPlace(shown);
        window.InvokeMove(window.X - from.x, window.Y - from.y);
        return;
    }
    std::vector<std::shared_ptr<Control>> members;
    if (const std::shared_ptr<AnchorManager::AnchorGroup> group = anchorManager_.Get(&window)) {
        if (std::find(placed.begin(), placed.end(), group.get()) != placed.end())
            return;
        placed.push_back(group.get());
        members = group->Members();
        std::erase_if(members, [](const std::shared_ptr<Control>& m) { return !m || m->get_IsDisposed(); });
    }
    // No group, or no live member in it: the window is placed alone. The list is never empty
    // below, so the extreme start values of the box are always replaced.
    if (members.empty())
        members.push_back(window.shared_from_this());
    // The group's own places and the rectangle around them.
    std::vector<Platform::Point> own;
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const std::shared_ptr<Control>& member : members) {
        own.push_back(member->get_OwnPlace());
        left = std::min<std::int64_t>(left, own.back().x);
        top = std::min<std::int64_t>(top, own.back().y);
        right = std::max<std::int64_t>(right, std::int64_t(own.back().x) + member->Width);
        bottom = std::max<std::int64_t>(bottom, std::int64_t(own.back().y) + member->Height);
    }
    const auto clamp32 = [](std::int64_t v) {
        return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    Platform::Rectangle box{clamp32(left), clamp32(top), clamp32(right - left), clamp32(bottom - top)};
    const bool belowStrip = !window.HoldsTopEdge;
    const Platform::Point whole{box.width, box.height};
    Platform::Point shown = KeepInView(box, whole, belowStrip);
    if (opening && belowStrip) {
        // Opening over the top strip: its place is below it from now on.
        const std::int32_t strip = std::min(TopStripBottomOver(shown.x, box.width), client.height);
        // With the strip ending at 28 and the box at y = 10, each own place moves down by 18. This
        // shift is lasting, unlike the one below, and keeps the group's arrangement.
        if (box.y < strip) {
            for (Platform::Point& place : own)
                place.y = clamp32(std::int64_t(place.y) + strip - box.y);
            box.y = strip;
            shown = KeepInView(box, whole, belowStrip);
        }
    }
    // One offset serves all members, so they stay attached. A box at x = 700, 200 wide, in a
    // client 800 wide gives dx = -100: each member is shown 100 further left and its own place is
    // kept.
    const std::int64_t dx = std::int64_t(shown.x) - box.x;
    const std::int64_t dy = std::int64_t(shown.y) - box.y;
    for (std::size_t i = 0; i < members.size(); ++i) {
        members[i]->set_OwnPlace(own[i]);
        members[i]->set_ShownPlace({clamp32(own[i].x + dx), clamp32(own[i].y + dy)});
    }
}

void UIManager::ShowInView(Control& window) {
    if (!keepsInClient_)
        return;
    std::vector<const AnchorManager::AnchorGroup*> placed;
    Place(window, false, placed);
}

// After a change of client size the open windows are placed again; otherwise only the newly added
// ones are. The dragged window and its group are left out of the resize pass, since the pointer
// decides where they are.
void UIManager::PlaceWindows(const std::vector<std::weak_ptr<Control>>& added) {
    const Platform::Rectangle client = get_ClientBounds();
    std::vector<std::shared_ptr<Control>> windows;
    const bool resized = client.width != placedFor_.width || client.height != placedFor_.height;
    if (resized) {
        placedFor_ = client;
        const std::shared_ptr<Control> dragged = DraggingControl.Get();
        const auto draggedGroup = dragged ? anchorManager_.Get(dragged.get()) : nullptr;
        for (const std::shared_ptr<Control>& window : gumps_)
            if (window != dragged && (!draggedGroup || anchorManager_.Get(window.get()) != draggedGroup))
                windows.push_back(window);
    }
    std::vector<const Control*> opening;
    for (const std::weak_ptr<Control>& weak : added)
        if (std::shared_ptr<Control> window = weak.lock()) {
            const auto restored =
                std::find_if(restored_.begin(), restored_.end(),
                             [&](const std::weak_ptr<Control>& r) { return r.lock() == window; });
            // The saved place counts for the first placing only, so the entry is used up here.
            if (restored != restored_.end())
                restored_.erase(restored);
            else
                opening.push_back(window.get());
            // On a resize the walk over the list above has already collected the open windows;
            // adding them again would place them twice.
            if (!resized)
                windows.push_back(std::move(window));
        }
    // The top strip first: the others keep clear of where it is shown.
    std::stable_partition(windows.begin(), windows.end(),
                          [](const std::shared_ptr<Control>& window) { return window->HoldsTopEdge; });
    // Shared by the whole pass, so a group is placed once, through whichever member comes first.
    std::vector<const AnchorManager::AnchorGroup*> placed;
    for (const std::shared_ptr<Control>& window : windows)
        Place(*window, std::find(opening.begin(), opening.end(), window.get()) != opening.end(), placed);
}

// Accepts any control and raises its root window, or the control itself when it has no root. Layer
// 2 windows are not raised to the front but put just before the last window. A control whose
// window is not in the list is ignored.
void UIManager::MakeTopMostGump(const Control* control) {
    if (!control)
        return;
    std::shared_ptr<Control> root = control->get_RootParent();
    const Control* window = root ? root.get() : control;
    const auto at = Find(window);
    if (at == gumps_.end())
        return;
    if (window->Layer != 2)
        gumps_.splice(gumps_.begin(), gumps_, at);
    else
        MoveBeforeTail(at);
    NeedSort = gumps_.size() > 1;
}

bool UIManager::IsModalControlOpen() const {
    for (const std::shared_ptr<Control>& window : gumps_) {
        if (window->IsModal)
            return true;
    }
    return false;
}

// At most one popup is open through this slot: the old one is disposed before the new one is
// stored. Null just closes the current popup.
void UIManager::ShowGamePopup(const std::shared_ptr<Control>& popup) {
    if (const std::shared_ptr<Control> old = popupMenu_.Get())
        old->Dispose();
    popupMenu_ = popup;
    if (popup && !popup->get_IsDisposed())
        Add(popup);
}

// Uses a slot of its own, so showing a context menu leaves the game popup open, and a press
// outside closes only the latter.
void UIManager::ShowContextMenu(const std::shared_ptr<Control>& menu) {
    if (const std::shared_ptr<Control> old = contextMenu_.Get())
        old->Dispose();
    contextMenu_ = menu;
    if (menu && !menu->get_IsDisposed())
        Add(menu);
}

// A limited reordering, not a full sort: one pass moves at most one layer 2 window and one layer 0
// window. Windows A, B, C, D with layers 1, 2, 1, 0 become A, C, B, D when B moves, then D, A, C,
// B when D goes to the front and ends the walk.
void UIManager::SortControlsByInfo() {
    if (!NeedSort)
        return;
    for (auto it = gumps_.begin(); it != gumps_.end();) {
        const auto next = std::next(it);
        const std::int32_t layer = (*it)->Layer;
        if (layer == 0) {
            gumps_.splice(gumps_.begin(), gumps_, it);
            break;
        }
        if (layer == 2 && next != gumps_.end()) {
            MoveBeforeTail(it);
            // The walk goes on with the tail window.
            it = std::prev(gumps_.end());
            continue;
        }
        it = next;
    }
    NeedSort = false;
}

// ---- Focus ----

void UIManager::set_KeyboardFocusControl(std::shared_ptr<Control> control) {
    const std::shared_ptr<Control> old = keyboardFocus_.Get();
    if (old == control)
        return;
    // The old control is told first, while keyboardFocus_ still names it. The new one is told only
    // if it accepts keys and does not already count as focused.
    if (old)
        old->OnFocusLost();
    keyboardFocus_ = control;
    if (control && control->get_AcceptKeyboardInput() && !control->IsFocused)
        control->OnFocusEnter();
}

// Finds a new receiver for keys once the old one is gone: the chat line's box first, then the
// first box in the frontmost usable window. While a focus exists it does nothing, so it can run
// every frame.
void UIManager::HandleKeyboardInput() {
    if (keyboardFocus_.Get())
        return;
    keyboardFocus_.Reset();
    if (const std::shared_ptr<Control> chat = ChatLine.Get()) {
        if (std::shared_ptr<Control> box = chat->GetFirstControlAcceptKeyboardInput()) {
            keyboardFocus_ = box;
            box->OnFocusEnter();
            return;
        }
    }
    for (const std::shared_ptr<Control>& window : gumps_) {
        if (window->get_IsDisposed() || !window->IsVisible || !window->IsEnabled)
            continue;
        if (std::shared_ptr<Control> found = window->GetFirstControlAcceptKeyboardInput()) {
            keyboardFocus_ = found;
            found->OnFocusEnter();
            return;
        }
    }
}

// Without a focus the key is dropped. The local shared pointer keeps the control alive if its
// handler closes it; the two methods below work the same way.
void UIManager::FocusKeyDown(std::int32_t key, std::uint16_t mod) {
    if (const std::shared_ptr<Control> focus = keyboardFocus_.Get())
        focus->InvokeKeyDown(key, mod);
}

void UIManager::FocusKeyUp(std::int32_t key, std::uint16_t mod) {
    if (const std::shared_ptr<Control> focus = keyboardFocus_.Get())
        focus->InvokeKeyUp(key, mod);
}

void UIManager::FocusTextInput(const std::u16string& text) {
    if (const std::shared_ptr<Control> focus = keyboardFocus_.Get())
        focus->OnTextInput(text);
}

// ---- Hit testing ----

bool UIManager::TakesPart(const Control& window) const {
    // While a modal window is open, only modal windows can be hit. This reads the flag that
    // GetMouseOverControl refreshes, so that has to happen first.
    return (!IsModalOpen || window.IsModal) && window.IsVisible && window.IsEnabled;
}

// The first hit from the front wins. During a drag the dragged window is the answer wherever the
// pointer is, so fast movement cannot lose it, and the modal flag is not refreshed.
std::shared_ptr<UIManager::Control> UIManager::GetMouseOverControl(Platform::Point position) {
    if (IsDraggingControl)
        return DraggingControl.Get();
    IsModalOpen = IsModalControlOpen();
    for (const std::shared_ptr<Control>& window : gumps_) {
        if (!TakesPart(*window))
            continue;
        std::shared_ptr<Control> hit;
        window->HitTest(position.x, position.y, hit);
        if (hit)
            return hit;
    }
    return nullptr;
}

// Uses the hover control and modal flag of the last hit test instead of making a new one. The
// edges are half-open: a viewport at x = 0, 800 wide, contains 799 but not 800.
bool UIManager::get_IsMouseOverWorld() {
    if (!ProfileManager::Current || !Ask(host_.PointerInClient) || get_IsDragging() ||
        MouseOverControl.Get() || IsModalOpen || !host_.Viewport)
        return false;
    const std::optional<Platform::Rectangle> bounds = host_.Viewport();
    if (!bounds)
        return false;
    const std::int64_t x = Mouse::Current().Position.x;
    const std::int64_t y = Mouse::Current().Position.y;
    return x >= bounds->x && x < std::int64_t(bounds->x) + bounds->width && y >= bounds->y &&
           y < std::int64_t(bounds->y) + bounds->height;
}

void UIManager::HandleMouseInput() {
    const Platform::Point position = Mouse::Current().Position;
    const std::shared_ptr<Control> hit = GetMouseOverControl(position);
    const std::shared_ptr<Control> previous = MouseOverControl.Get();
    const std::shared_ptr<Control> hitRoot = hit ? hit->get_RootParent() : nullptr;
    const std::shared_ptr<Control> previousRoot = previous ? previous->get_RootParent() : nullptr;
    if (previous && previous != hit) {
        previous->InvokeMouseExit(position);
        // The root windows hear of the pointer only when it crosses from one window to another;
        // moving between two buttons of one window sends exit and enter to the buttons alone.
        if (previousRoot && (!hit || hitRoot != previousRoot))
            previousRoot->InvokeMouseExit(position);
    }
    if (hit) {
        if (hit != previous) {
            hit->InvokeMouseEnter(position);
            if (hitRoot && (!previous || previousRoot != hitRoot))
                hitRoot->InvokeMouseEnter(position);
        }
        hit->InvokeMouseOver(position);
    }
    // Stored last, so the handlers called above still see the previous control here.
    MouseOverControl = hit;
}

// ---- Per frame ----

void UIManager::Update() {
    SortControlsByInfo();
    // Windows added from here on (by another window's update) are placed after their own update.
    std::vector<std::weak_ptr<Control>> unplaced = std::move(unplaced_);
    unplaced_.clear();
    for (auto it = gumps_.begin(); it != gumps_.end();) {
        // Taken before the call because the node may be erased. List iterators survive windows
        // being added or moved during the update, and a closed window elsewhere is only marked
        // disposed until this loop reaches it.
        const auto next = std::next(it);
        // Held for the call: the update may close other windows.
        const std::shared_ptr<Control> window = *it;
        window->Update();
        if (window->get_IsDisposed())
            gumps_.erase(it);
        it = next;
    }
    const bool settled = !host_.ClientSettled || host_.ClientSettled();
    // Counts the frames in which the client size is still unsettled. The cap one above the limit
    // stops the counter from growing while still showing that the wait is over, so placing resumes
    // even if the size never settles.
    unsettledFrames_ = settled ? 0 : std::min(unsettledFrames_ + 1, SettleFrames + 1);
    if (!keepsInClient_) {
        // Nothing will be placed, so the list is emptied to keep it from growing.
        unplaced_.clear();
    } else if (!settled && unsettledFrames_ <= SettleFrames) {
        // A resize is on its way: the windows are placed for the size it brings.
        unplaced.insert(unplaced.end(), unplaced_.begin(), unplaced_.end());
        unplaced_ = std::move(unplaced);
    } else {
        PlaceWindows(unplaced);
    }
    // Focus and hover are worked out after closing and placing, so they see the windows where they
    // now stand.
    HandleKeyboardInput();
    HandleMouseInput();
}

// Queues the windows from the back of the list to the front. Depth rises by 10 before each window,
// starting at -9990 for the rearmost, so nearer windows get greater depths. Returns the final
// depth.
float UIManager::QueueWindows() {
    renderLists_.Clear();
    SortControlsByInfo();
    float depth = -10000.0f;
    // A copy: a window's drawing never changes the list, but a disposal must not cut the walk. The
    // copy's storage is kept from frame to frame.
    drawOrder_.assign(gumps_.begin(), gumps_.end());
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        depth += 10.0f;
        (*it)->AddToRenderLists(renderLists_, (*it)->X, (*it)->Y, depth);
    }
    // Drops the extra references, so a closed window is not kept alive until the next frame.
    drawOrder_.clear();
    return depth;
}

void UIManager::Draw(EldmoorBatcher2D& batcher) {
    batcher.Begin(Platform::Matrix::Identity());
    batcher.SetStencil(&Platform::DepthStencilState::Default());
    QueueWindows();
    Profiler::EnterContext(ProfilerContext::RENDER_FRAME_UI);
    renderLists_.Draw(batcher);
    Profiler::ExitContext(ProfilerContext::RENDER_FRAME_UI);
    // Flushed before the stencil state is taken away, so the queued window drawing still uses it.
    batcher.Flush();
    batcher.SetStencil(nullptr);
    batcher.Flush();
    batcher.End();
}

// ---- Mouse ----

void UIManager::OnMouseButtonDown(int button) {
    if (!InRange(button))
        return;
    // The pointer may have moved since the last frame, so the hover control is refreshed before it
    // receives the press.
    HandleMouseInput();
    const Platform::Point position = Mouse::Current().Position;
    if (const std::shared_ptr<Control> control = MouseOverControl.Get()) {
        const std::shared_ptr<Control> focus = MouseFocusControl.Get();
        if (control->IsEnabled && control->IsVisible && control != focus) {
            if (focus)
                focus->OnFocusLost();
            control->OnFocusEnter();
            MouseFocusControl = control;
        }
        // The window is raised before its handler runs, so a window the handler opens at the front
        // is not covered by this one.
        MakeTopMostGump(control.get());
        control->InvokeMouseDown(position, MouseButtonType(button));
        // Set directly, since set_KeyboardFocusControl could repeat the focus calls made above.
        if (control->get_AcceptKeyboardInput())
            keyboardFocus_ = control;
        // Remembered for the release and for dragging; the slot is empty if the press hit no
        // control.
        pressed_[std::size_t(button)] = control;
    } else {
        // The press hit no control: each modal window that allows it closes. The walk uses a copy
        // because disposing may change the list, and the double click is cancelled so that the
        // next press does not count as its second half.
        const std::list<std::shared_ptr<Control>> windows = gumps_;
        for (const std::shared_ptr<Control>& window : windows) {
            if (window->IsModal && window->ClosesOnOutsideClick) {
                window->Dispose();
                Mouse::Current().CancelDoubleClick = true;
            }
        }
    }
    // Checked after the press was handled, so a popup opened by this very press is tested too. A
    // popup at X = 100, 50 wide, contains 149 but not 150.
    if (const std::shared_ptr<Control> popup = popupMenu_.Get()) {
        const std::int64_t x = position.x;
        const std::int64_t y = position.y;
        if (!(popup->X <= x && x < std::int64_t(popup->X) + popup->Width && popup->Y <= y &&
              y < std::int64_t(popup->Y) + popup->Height))
            ShowGamePopup(nullptr);
    }
}

void UIManager::OnMouseButtonUp(int button) {
    if (!InRange(button))
        return;
    const Platform::Point position = Mouse::Current().Position;
    // The drag ends first; otherwise the hit test would return the dragged window instead of what
    // lies under the pointer.
    EndDragControl(position);
    HandleMouseInput();
    const std::size_t slot = std::size_t(button);
    const std::shared_ptr<Control> pressed = pressed_[slot].Get();
    const std::shared_ptr<Control> over = MouseOverControl.Get();
    std::shared_ptr<Control> receiver;
    // The pressed control gets the release even if the pointer has left it, so it can end its
    // pressed state. With an item held, the control under the pointer gets it instead. After a
    // window drag the slots are empty, so without a held item nobody receives a release.
    if (pressed && pressed == over)
        receiver = over;
    else if (over && Ask(host_.ItemHeld))
        receiver = over;
    else
        receiver = pressed;
    if (receiver)
        receiver->InvokeMouseUp(position, MouseButtonType(button));
    // The slot is read again because the release handler may have closed the control. Closing
    // needs press and release on the same control, so moving off it cancels.
    if (button == int(MouseButtonType::Right)) {
        const std::shared_ptr<Control> right = pressed_[slot].Get();
        if (right && right == MouseOverControl.Get() && right->CanCloseWithRightClick)
            right->CloseWithRightClick();
    }
    pressed_[slot].Reset();
}

bool UIManager::OnMouseDoubleClick(int button) {
    if (!InRange(button))
        return false;
    HandleMouseInput();
    const std::shared_ptr<Control> over = MouseOverControl.Get();
    if (!over || !over->InvokeMouseDoubleClick(Mouse::Current().Position, MouseButtonType(button)))
        return false;
    // A handled left double click drops the pending single click, so the same clicks do not act
    // twice.
    if (button == int(MouseButtonType::Left) && host_.ClearDelayedClick)
        host_.ClearDelayedClick();
    return true;
}

// Relies on the hover control of the last hit test. True means a control that accepts the mouse
// was there, whether or not it used the wheel.
bool UIManager::OnMouseWheel(bool up) {
    const std::shared_ptr<Control> over = MouseOverControl.Get();
    if (!over || !over->get_AcceptMouseInput())
        return false;
    over->InvokeMouseWheel(up ? MouseEventType::WheelScrollUp : MouseEventType::WheelScrollDown);
    return true;
}

// The first call of a drag turns the pressed control into a dragged window, which empties the
// press slots; later calls only move it. If the profile asks for Alt, it is needed only to start.
bool UIManager::OnMouseDragging() {
    HandleMouseInput();
    if (const std::shared_ptr<Control> left = pressed_[std::size_t(MouseButtonType::Left)].Get()) {
        if (!ProfileManager::Current || !ProfileManager::Current->HoldAltToMoveGumps ||
            Input::Keyboard::Current().Alt)
            AttemptDragControl(left, true);
    }
    if (IsDraggingControl)
        DoDragControl();
    return get_IsDragging();
}

bool UIManager::HasPressedControl(int button) {
    return InRange(button) && pressed_[std::size_t(button)].Get() != nullptr;
}

void UIManager::AttemptDragControl(const std::shared_ptr<Control>& control, bool force) {
    if (!control || (IsDraggingControl && !force) || Ask(host_.ItemHeldNotDropped) || !control->CanMove)
        return;
    std::shared_ptr<Control> window = control->get_RootParent();
    if (!window)
        window = control;
    // A window that may not move but is larger than the area moves while it does not fit, so that
    // every part of it can be reached.
    if (!window->CanMove && FitsClient(*window))
        return;
    if (force || !IsDraggingControl) {
        DraggingControl = window;
        // The origin is the press position, so the first move covers the whole distance: pressed
        // at (100, 100) with the pointer now at (108, 103), the window moves by (8, 3) at once.
        DragOrigin = Mouse::Current().LClickPosition;
        // All slots are emptied so that letting go after the drag does not act as a click or a
        // right-click close.
        for (std::size_t i = 0; i <= std::size_t(MouseButtonType::XButton2); ++i)
            pressed_[i].Reset();
    }
    const Platform::Point position = Mouse::Current().Position;
    // Without force, a drag does not begin until the pointer has left the press position.
    if (!force && position == DragOrigin)
        return;
    IsDraggingControl = true;
    window->InvokeDragBegin({position.x - DragOrigin.x, position.y - DragOrigin.y});
}

void UIManager::DoDragControl() {
    const std::shared_ptr<Control> window = DraggingControl.Get();
    if (!window)
        return;
    const Platform::Point position = Mouse::Current().Position;
    const std::int32_t dx = position.x - DragOrigin.x;
    const std::int32_t dy = position.y - DragOrigin.y;
    window->X += dx;
    window->Y += dy;
    window->InvokeMove(dx, dy);
    // Moving the origin along makes the next step count only the new distance. The own place is
    // not touched until EndDragControl.
    DragOrigin = position;
}

void UIManager::EndDragControl(Platform::Point position) {
    const std::shared_ptr<Control> window = DraggingControl.Get();
    // Worked out before the state is cleared below; it separates a real drag from a window that
    // was only picked.
    const bool dragged = IsDraggingControl && window;
    if (IsDraggingControl)
        DoDragControl();
    // The last movement is applied before the host and then the window hear of the end, so both
    // see the final position.
    if (window && host_.DragEnd)
        host_.DragEnd(*window, position);
    if (window)
        window->InvokeDragEnd(position);
    DraggingControl.Reset();
    IsDraggingControl = false;
    if (!dragged || window->get_IsDisposed())
        return;
    // Where the player let go is the window's own place, and its group's. A window that may not move
    // only shows elsewhere until the area lets it back to its place.
    if (!window->CanMove)
        return;
    // The whole group takes its current positions as own places; if only the dragged window did,
    // the next placing would pull the group apart.
    std::vector<std::shared_ptr<Control>> moved{window};
    if (const auto group = anchorManager_.Get(window.get()))
        moved = group->Members();
    for (const std::shared_ptr<Control>& member : moved)
        if (member)
            member->set_OwnPlace({member->X, member->Y});
}
