// Doubles of the control tests: render lists that keep the commands, a window manager's focus slot,
// a context menu that counts its showings, and a control that records its handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/ControlRef.h"
#include "ui/IContextMenu.h"
#include "ui/IUIManager.h"
#include "ui/IUIRenderLists.h"

namespace ControlTest {

using Game::UI::Controls::Control;
using Game::UI::Controls::ControlRef;

// Commands are kept and not run, so a test can count or inspect them. The two gump lists stay
// apart to show which route a control took, and empty commands are dropped so that they do not add
// to a count.
struct RecordingRenderLists : IUIRenderLists {
    struct Text {
        // Borrowed, so the text must outlive any read through this entry.
        RenderedText* text;
        int32_t x, y;
        float depth, alpha;
        uint16_t hue;
    };
    std::vector<Command> commands;
    std::vector<Command> atlas;
    std::vector<Text> texts;
    void AddGumpNoAtlas(Command command) override {
        if (command)
            commands.push_back(std::move(command));
    }
    void AddGumpWithAtlas(Command command) override {
        if (command)
            atlas.push_back(std::move(command));
    }
    void AddText(RenderedText* text, int32_t x, int32_t y, float depth, float alpha, uint16_t hue) override {
        if (text)
            texts.push_back({text, x, y, depth, alpha, hue});
    }
};

// The focus rule of the window manager, over a weak slot.
struct FocusManager : IUIManager {
    ControlRef<Control> focus;
    ControlRef<Control> mouseOver;
    bool gameScene = false;
    std::shared_ptr<Control> get_MouseOverControl() override { return mouseOver.Get(); }
    bool get_IsGameScene() override { return gameScene; }
    std::shared_ptr<Control> get_KeyboardFocusControl() override { return focus.Get(); }
    void set_KeyboardFocusControl(std::shared_ptr<Control> control) override {
        // A disposed control reads as null through the weak slot, so it gets no OnFocusLost call
        // here.
        const std::shared_ptr<Control> old = focus.Get();
        if (old == control)
            return;
        // The old control is told before the slot changes and the new one after, so each handler
        // finds itself in the slot if it asks. A control that takes no keys is still stored but
        // gets no enter call.
        if (old)
            old->OnFocusLost();
        focus = control;
        if (control && control->get_AcceptKeyboardInput() && !control->IsFocused)
            control->OnFocusEnter();
    }
};

// Installs a focus manager as the run's window manager for the scope.
struct ScopedFocusManager {
    std::shared_ptr<FocusManager> manager = std::make_shared<FocusManager>();
    ScopedFocusManager() { IUIManager::set_Current(manager); }
    // The slot is emptied, not set back to an earlier manager, so after a nested scope ends the
    // outer one has no manager installed.
    ~ScopedFocusManager() { IUIManager::set_Current({}); }
};

struct CountingMenu : IContextMenu {
    int shown = 0;
    std::function<void()> onShow;
    void Show() override {
        // The count goes up before the hook, so it already includes this showing if the hook reads
        // it.
        ++shown;
        if (onShow)
            onShow();
    }
};

// Records "<name>.<handler> x,y" for the bubbling handlers and the depth it was queued at.
class RecordingControl : public Control {
public:
    RecordingControl(std::string name, std::vector<std::string>* log, int x = 0, int y = 0, int w = 0,
                     int h = 0)
        : name_(std::move(name)), log_(log) {
        X = x;
        Y = y;
        Width = w;
        Height = h;
        // The size pass would replace the given size with the extent of the children, so the
        // request is withdrawn. A test that wants the pass raises the flag again.
        WantsUpdateSize = false;
    }

    float queuedDepth = 0;
    int updates = 0;
    bool contains = true;
    bool doubleClickAnswer = false;
    // Runs inside the release handler, before the base.
    std::function<void()> onMouseUp;

    bool AddToRenderLists(IUIRenderLists& lists, int32_t x, int32_t y, float& depth) override {
        // Taken before the base call, which moves depth on for each queued child; read afterwards
        // it would be the depth of the last descendant.
        queuedDepth = depth;
        Log("Draw", x, y);
        return Control::AddToRenderLists(lists, x, y, depth);
    }
    void Update() override {
        ++updates;
        Control::Update();
    }
    // The switch can only narrow the area: true leaves the decision to the base.
    bool Contains(int32_t x, int32_t y) override { return contains && Control::Contains(x, y); }
    void OnMouseDown(int32_t x, int32_t y, MouseButtonType b) override {
        // Logged before the base call, because the base passes the event to the parent. The
        // child's entry therefore stands ahead of the parent's, as in "c.OnMouseDown 5,3" and then
        // "w.OnMouseDown 15,8".
        Log("OnMouseDown", x, y);
        Control::OnMouseDown(x, y, b);
    }
    void OnMouseUp(int32_t x, int32_t y, MouseButtonType b) override {
        Log("OnMouseUp", x, y);
        if (onMouseUp)
            onMouseUp();
        Control::OnMouseUp(x, y, b);
    }
    void OnMouseOver(int32_t x, int32_t y) override {
        Log("OnMouseOver", x, y);
        Control::OnMouseOver(x, y);
    }
    bool OnMouseDoubleClick(int32_t x, int32_t y, MouseButtonType b) override {
        Log("OnMouseDoubleClick", x, y);
        // An answer of true ends the climb here; otherwise the base goes on to ask the parent.
        return doubleClickAnswer || Control::OnMouseDoubleClick(x, y, b);
    }
    void OnMouseWheel(MouseEventType d) override {
        Log("OnMouseWheel", int(d), 0);
        Control::OnMouseWheel(d);
    }
    void OnKeyDown(int32_t key, uint16_t mod) override {
        Log("OnKeyDown", key, mod);
        Control::OnKeyDown(key, mod);
    }
    void OnButtonClick(int32_t id) override {
        Log("OnButtonClick", id, 0);
        Control::OnButtonClick(id);
    }

private:
    void Log(const char* what, int a, int b) {
        // A null log turns recording off. The log is borrowed and must outlive the control.
        if (log_)
            log_->push_back(name_ + "." + what + " " + std::to_string(a) + "," + std::to_string(b));
    }
    std::string name_;
    std::vector<std::string>* log_;
};

// Without a size the control is 0 x 0, which is enough for tests that call its handlers directly.
inline std::shared_ptr<RecordingControl> Make(std::string name, std::vector<std::string>* log, int x = 0,
                                              int y = 0, int w = 0, int h = 0) {
    return std::make_shared<RecordingControl>(std::move(name), log, x, y, w, h);
}

} // namespace ControlTest
