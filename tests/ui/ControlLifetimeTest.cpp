// Controls disposed, removed and cleared in every state (focused, pressed, dragged, under the mouse,
// inside an open menu, from their own handlers) while events keep flowing: no reference dangles and
// every control is freed in the end.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "support/FakeMouseDevice.h"
#include "ui/ControlTestSupport.h"

using namespace ControlTest;

namespace {

class Harness;

// A control whose own handlers act hostile before the base handler goes on with the control.
class HostileControl : public Control {
public:
    explicit HostileControl(Harness& harness) : h_(harness) {}
    void OnMouseDown(int32_t x, int32_t y, MouseButtonType b) override;
    void OnMouseUp(int32_t x, int32_t y, MouseButtonType b) override;
    bool OnMouseDoubleClick(int32_t x, int32_t y, MouseButtonType b) override;
    void OnMouseWheel(MouseEventType d) override;
    void OnKeyDown(int32_t key, uint16_t mod) override;

private:
    Harness& h_;
};

// What a window manager does with controls, reduced to the references it keeps.
class Harness {
public:
    // All random choices come from this one generator, so a seed replays the same run as long as
    // no call to Next is added, dropped or reordered.
    explicit Harness(unsigned seed) : rng_(seed) {}

    ScopedFocusManager focus;
    // This list owns the windows: a disposed one stays here until Update erases it, so code that
    // walks the list can meet disposed windows.
    std::vector<std::shared_ptr<Control>> windows; // front first
    ControlRef<Control> mouseOver;
    // Indexed by button value; the steps use 1 to 3, where Drag reads 1 as left and Release reads
    // 3 as right.
    std::array<ControlRef<Control>, 6> pressed;
    ControlRef<Control> dragging;
    ControlRef<Control> menuWindow;
    // Weak, so that noting a control here does not keep it alive and the test can count what
    // survives.
    std::vector<std::weak_ptr<Control>> made;
    Platform::Point mouse;
    RecordingRenderLists lists;

    int Next(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Calls into the control, half the time without holding it (while the tree still owns it), so
    // that the control must keep itself alive when a handler drops its last owner.
    template <typename F>
    void Call(std::shared_ptr<Control> control, F&& f) {
        if (!control)
            return;
        Control& target = *control;
        // With a count above 1 another owner exists, so `target` stays valid when this pointer is
        // dropped. A handler can then remove that other owner in the middle of `f`. A caller that
        // keeps a pointer of its own across the call hides this case.
        if (Next(2) && control.use_count() > 1)
            control.reset();
        f(target);
    }

    // Tries at most eight random entries, so null can come back while controls still live. A
    // returned control may already be disposed but still owned, so the steps also dispose, clear
    // and focus such controls.
    std::shared_ptr<Control> AnyLive() {
        for (int tries = 0; tries < 8 && !made.empty(); ++tries) {
            if (std::shared_ptr<Control> c = made[size_t(Next(int(made.size())))].lock())
                return c;
        }
        return nullptr;
    }

    void OpenWindow() {
        auto window = NewControl();
        window->X = Next(300);
        window->Y = Next(300);
        window->Width = 100 + Next(200);
        window->Height = 100 + Next(200);
        Fill(window, 3);
        windows.insert(windows.begin(), window);
    }

    void Step() {
        // Values 11 to 15 fall to the default, so 5 steps in 16 update and draw; in between,
        // disposed windows linger in `windows` while more input arrives.
        switch (Next(16)) {
        case 0:
            OpenWindow();
            break;
        case 1:
        case 2:
            mouse = {Next(600), Next(600)};
            HandleMouse();
            Drag();
            break;
        case 3:
            Press(MouseButtonType(1 + Next(3)));
            break;
        case 4:
            Release(MouseButtonType(1 + Next(3)));
            break;
        case 5:
            Call(focus.manager->get_KeyboardFocusControl(), [](Control& t) { t.InvokeKeyDown(9, 0); });
            if (std::shared_ptr<Control> c = focus.manager->get_KeyboardFocusControl()) {
                c->OnTextInput(u"x");
                if (std::shared_ptr<Control> parent = c->get_Parent())
                    parent->KeyboardTabToNextFocus(c.get());
            }
            break;
        case 6: {
            Call(mouseOver.Get(), [this](Control& t) {
                t.InvokeMouseWheel(Next(2) ? MouseEventType::WheelScrollUp : MouseEventType::WheelScrollDown);
            });
            Call(mouseOver.Get(),
                 [this](Control& t) { t.InvokeMouseDoubleClick(mouse, MouseButtonType::Left); });
        } break;
        case 7:
            if (std::shared_ptr<Control> c = AnyLive())
                c->Dispose();
            break;
        case 8:
            if (std::shared_ptr<Control> c = AnyLive())
                if (std::shared_ptr<Control> parent = c->get_Parent())
                    parent->Remove(c);
            break;
        case 9:
            if (std::shared_ptr<Control> c = AnyLive())
                c->Clear();
            break;
        case 10:
            if (std::shared_ptr<Control> c = AnyLive())
                c->SetKeyboardFocus();
            break;
        default:
            Update();
            Draw();
            break;
        }
        Check();
    }

    void Update() {
        // The loop walks a copy, so a window added to `windows` by a handler cannot invalidate it,
        // and the copy keeps every window alive until the function returns.
        const std::vector<std::shared_ptr<Control>> current = windows;
        for (const std::shared_ptr<Control>& w : current)
            w->Update();
        std::erase_if(windows, [](const std::shared_ptr<Control>& w) { return w->get_IsDisposed(); });
        if (!focus.manager->get_KeyboardFocusControl())
            focus.manager->focus.Reset();
    }

    void Draw() {
        float depth = -10000;
        lists.commands.clear();
        const std::vector<std::shared_ptr<Control>> current = windows;
        for (auto it = current.rbegin(); it != current.rend(); ++it) {
            depth += 10;
            (*it)->AddToRenderLists(lists, (*it)->X, (*it)->Y, depth);
        }
    }

    // Every reference the manager keeps is none or a live control.
    void Check() {
        for (const ControlRef<Control>* ref : {&mouseOver, &dragging, &menuWindow, &focus.manager->focus}) {
            if (const std::shared_ptr<Control> c = ref->Get()) {
                // The ASSERT leaves only this function; the test's loop sees the fatal failure and
                // stops.
                ASSERT_FALSE(c->get_IsDisposed());
            }
        }
        for (const ControlRef<Control>& ref : pressed) {
            if (const std::shared_ptr<Control> c = ref.Get()) {
                ASSERT_FALSE(c->get_IsDisposed());
            }
        }
    }

    // Opens a menu window whose rows act on their release; the menu refers to its owner weakly.
    struct Menu : IContextMenu {
        Harness& h;
        // The owner holds this menu through ContextMenu, so a strong pointer here would be a cycle
        // and neither would be freed.
        std::weak_ptr<Control> owner;
        Menu(Harness& harness, std::weak_ptr<Control> o) : h(harness), owner(std::move(o)) {}
        void Show() override {
            // The previous menu is closed first; it remains in `windows`, disposed, until the next
            // Update.
            if (std::shared_ptr<Control> old = h.menuWindow.Get())
                old->Dispose();
            auto window = std::make_shared<Control>();
            window->X = h.mouse.x;
            window->Y = h.mouse.y;
            window->Width = 80;
            window->Height = 60;
            window->IsModal = true;
            for (int i = 0; i < 3; ++i) {
                auto row = std::make_shared<Control>();
                row->Y = i * 20;
                row->Width = 80;
                row->Height = 20;
                // The window owns the row and the row owns the callback, so a strong capture of
                // the window would be a cycle. `&harness = h` binds to the harness itself, not to
                // this menu, so the callback still works once the menu is gone.
                std::weak_ptr<Control> weakWindow = window;
                std::weak_ptr<Control> weakOwner = owner;
                row->add_MouseUp([weakWindow, weakOwner, &harness = h](Control*, MouseEventArgs&) {
                    if (harness.Next(2))
                        if (std::shared_ptr<Control> o = weakOwner.lock())
                            o->Dispose();
                    if (std::shared_ptr<Control> w = weakWindow.lock())
                        w->Dispose();
                });
                window->Add(row);
                h.made.push_back(row);
            }
            h.made.push_back(window);
            h.windows.insert(h.windows.begin(), window);
            h.menuWindow = window;
        }
    };

private:
    std::shared_ptr<Control> NewControl() {
        auto c = std::make_shared<HostileControl>(*this);
        made.push_back(c);
        c->AcceptsKeyboard = Next(3) == 0;
        c->CanMove = Next(2) == 0;
        c->CanCloseWithRightClick = Next(3) != 0;
        c->WantsUpdateSize = Next(4) == 0;
        c->Page = Next(4) == 0 ? 1 : 0;
        if (Next(3) == 0)
            c->ContextMenu = std::make_shared<Menu>(*this, c);
        // Needs the shared_ptr made above: Hostile takes weak_from_this, which is empty for a
        // control that no shared_ptr owns.
        Hostile(*c);
        return c;
    }

    // Adds up to 3 children per control on each of `depth` levels: a depth of 3 gives at most 3 +
    // 9 + 27 = 39 controls below the window.
    void Fill(const std::shared_ptr<Control>& parent, int depth) {
        if (depth == 0)
            return;
        for (int i = Next(4); i > 0; --i) {
            auto child = NewControl();
            child->X = Next(100);
            child->Y = Next(100);
            child->Width = 10 + Next(100);
            child->Height = 10 + Next(100);
            parent->Add(child, child->Page);
            Fill(child, depth - 1);
        }
    }

public:
    // Disposes, detaches or clears the control, its window or another control, or (half the time)
    // does nothing.
    void Act(const std::weak_ptr<Control>& self) {
        // Values 6 to 9 do nothing, so six values in ten act. Each branch locks `self` only for
        // its own action, so no strong pointer from here lives on when the caller continues with
        // the control.
        switch (Next(10)) {
        case 0:
            if (std::shared_ptr<Control> s = self.lock())
                s->Dispose();
            break;
        case 1:
            if (std::shared_ptr<Control> s = self.lock())
                if (std::shared_ptr<Control> parent = s->get_Parent())
                    parent->Remove(s);
            break;
        case 2:
            if (std::shared_ptr<Control> s = self.lock())
                if (std::shared_ptr<Control> root = s->get_RootParent())
                    root->Dispose();
            break;
        case 3:
            if (std::shared_ptr<Control> s = self.lock())
                if (std::shared_ptr<Control> parent = s->get_Parent())
                    parent->Clear();
            break;
        case 4:
            if (std::shared_ptr<Control> other = AnyLive())
                other->Dispose();
            break;
        case 5:
            // Cuts off the whole branch the control sits in, so the tree above its parent is
            // detached while its event is still running.
            if (std::shared_ptr<Control> s = self.lock())
                if (std::shared_ptr<Control> parent = s->get_Parent())
                    if (std::shared_ptr<Control> grandparent = parent->get_Parent())
                        grandparent->Remove(parent);
            break;
        default:
            break;
        }
    }

private:
    // Event callbacks that act while their event runs.
    void Hostile(Control& c) {
        // The control stores these callbacks, so a strong pointer in them would keep it alive for
        // good.
        std::weak_ptr<Control> self = c.weak_from_this();
        const auto act = [this, self](Control*, auto&) { Act(self); };
        if (Next(2))
            c.add_MouseDown(act);
        if (Next(2))
            c.add_MouseUp(act);
        if (Next(3) == 0)
            c.add_MouseOver(act);
        if (Next(3) == 0)
            c.add_MouseExit(act);
        if (Next(3) == 0)
            c.add_DragBegin(act);
        if (Next(3) == 0)
            c.add_FocusEnter(act);
        if (Next(3) == 0)
            c.add_FocusLost(act);
        if (Next(3) == 0)
            c.KeyDown.Add(act);
        if (Next(3) == 0)
            c.MouseWheel.Add(act);
        if (Next(3) == 0)
            c.add_MouseDoubleClick(act);
    }

    std::shared_ptr<Control> HitTest() {
        for (const std::shared_ptr<Control>& w : std::vector<std::shared_ptr<Control>>(windows)) {
            // Disposed windows are listed until Update, hence the check. The first hit wins, as
            // the list runs from front to back.
            if (w->get_IsDisposed() || !w->IsVisible || !w->IsEnabled)
                continue;
            std::shared_ptr<Control> result;
            w->HitTest(mouse.x, mouse.y, result);
            if (result)
                return result;
        }
        return nullptr;
    }

    void HandleMouse() {
        std::shared_ptr<Control> hit = HitTest();
        std::shared_ptr<Control> previous = mouseOver.Get();
        const bool changed = hit != previous;
        // The new state is stored before any handler runs, and `hit` is dropped so that this
        // function's own pointer does not keep the control alive through its handlers.
        mouseOver = hit;
        hit.reset();
        if (changed)
            Call(std::move(previous), [this](Control& t) { t.InvokeMouseExit(mouse); });
        // Already empty after the move if the control changed. If not, it points to the very
        // control about to get InvokeMouseOver and would keep it alive.
        previous.reset();
        // Read from `mouseOver` again because the exit handler may have disposed the new control.
        if (changed)
            Call(mouseOver.Get(), [this](Control& t) { t.InvokeMouseEnter(mouse); });
        Call(mouseOver.Get(), [this](Control& t) { t.InvokeMouseOver(mouse); });
    }

    void Press(MouseButtonType button) {
        HandleMouse();
        if (const std::shared_ptr<Control> over = mouseOver.Get())
            over->OnFocusEnter();
        // Stored before the handler runs, so a control disposed in its own mouse-down is already
        // in the slot, and Check then demands that the slot no longer gives it.
        pressed[size_t(button)] = mouseOver;
        Call(mouseOver.Get(), [&](Control& t) { t.InvokeMouseDown(mouse, button); });
        if (const std::shared_ptr<Control> over = mouseOver.Get(); over && over->get_AcceptKeyboardInput())
            focus.manager->set_KeyboardFocusControl(over);
    }

    void Drag() {
        const std::shared_ptr<Control> left = pressed[1].Get();
        if (!dragging.Get() && left && left->CanMove) {
            std::shared_ptr<Control> root = left->get_RootParent();
            if (!root)
                root = left;
            if (root->CanMove) {
                dragging = root;
                // A drag replaces the click: with the slots empty, a later Release finds no
                // control to send a mouse-up to unless a button is pressed again.
                for (ControlRef<Control>& slot : pressed)
                    slot.Reset();
                root.reset();
                Call(dragging.Get(), [](Control& t) { t.InvokeDragBegin({0, 0}); });
            }
        }
        // Fetched again, as the drag-begin handler may have disposed the window. Each call moves
        // it one pixel, however far the mouse went.
        if (std::shared_ptr<Control> window = dragging.Get()) {
            window->X += 1;
            window->InvokeMove(1, 0);
        }
    }

    void Release(MouseButtonType button) {
        if (std::shared_ptr<Control> window = dragging.Get())
            window->InvokeDragEnd(mouse);
        dragging.Reset();
        HandleMouse();
        // Mouse-up goes to the control that took the press, even if the mouse has left it since.
        Call(pressed[size_t(button)].Get(), [&](Control& t) { t.InvokeMouseUp(mouse, button); });
        if (button == MouseButtonType::Right) {
            // Closes only if the pressed control is still under the mouse and outlived its
            // mouse-up; the slot is read here, so it is cleared last.
            const std::shared_ptr<Control> right = pressed[3].Get();
            if (right && right == mouseOver.Get() && right->CanCloseWithRightClick)
                right->CloseWithRightClick();
        }
        pressed[size_t(button)].Reset();
    }

    std::mt19937 rng_;
};

// The base call still uses `this` after Act may have removed the control's last owner in the tree,
// so something further up the call must hold the control. All five overrides follow this order.
void HostileControl::OnMouseDown(int32_t x, int32_t y, MouseButtonType b) {
    h_.Act(weak_from_this());
    Control::OnMouseDown(x, y, b);
}
void HostileControl::OnMouseUp(int32_t x, int32_t y, MouseButtonType b) {
    h_.Act(weak_from_this());
    Control::OnMouseUp(x, y, b);
}
bool HostileControl::OnMouseDoubleClick(int32_t x, int32_t y, MouseButtonType b) {
    h_.Act(weak_from_this());
    return Control::OnMouseDoubleClick(x, y, b);
}
void HostileControl::OnMouseWheel(MouseEventType d) {
    h_.Act(weak_from_this());
    Control::OnMouseWheel(d);
}
void HostileControl::OnKeyDown(int32_t key, uint16_t mod) {
    h_.Act(weak_from_this());
    Control::OnKeyDown(key, mod);
}

} // namespace

TEST(ControlLifetime, ControlsDisposedInEveryStateNeverDangle) {
    TestSupport::ScopedInputState input;
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        {
            Harness h(seed);
            for (int i = 0; i < 6; ++i)
                h.OpenWindow();
            for (int step = 0; step < 4000 && !::testing::Test::HasFatalFailure(); ++step) {
                if (h.windows.size() < 3)
                    h.OpenWindow();
                h.Step();
            }
            // Closing everything frees every control: nothing holds a control but its owner.
            for (const std::shared_ptr<Control>& w : h.windows)
                w->Dispose();
            // Dispose leaves the windows in the list; Update erases them and so gives up the
            // harness's ownership.
            h.Update();
            EXPECT_TRUE(h.windows.empty());
            const std::vector<std::weak_ptr<Control>> made = h.made;
            h.made.clear();
            // An expired weak pointer means no owner is left, so a count above 0 points to a cycle
            // or a reference still held, menu windows and their rows included.
            size_t alive = 0;
            for (const std::weak_ptr<Control>& c : made)
                alive += c.expired() ? 0 : 1;
            EXPECT_EQ(alive, 0u) << seed;
        }
    }
}
