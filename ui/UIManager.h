// UIManager: the window manager: the open windows ordered by layer, their update and drawing, the
// routing of mouse buttons, double clicks, wheel and drags, the keyboard focus, the popups and the
// anchored groups.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/RenderLists.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "ui/AnchorManager.h"
#include "ui/Control.h"
#include "ui/ControlRef.h"
#include "ui/IUIManager.h"
#include "ui/IWindows.h"
#include "ui/IWorldViewport.h"
#include "ui/Mouse.h"
#include "ui/UIRenderLists.h"

class World;
namespace Game::UI::Controls {
class VesmarCombobox;
}

class UIManager : public IUIManager, public IWindows {
public:
    using Control = Game::UI::Controls::Control;
    template <typename T>
    using ControlRef = Game::UI::Controls::ControlRef<T>;

    // What the manager asks of the rest of the client; an empty hook answers no and does nothing.
    struct Host {
        // An item is on the cursor.
        std::function<bool()> ItemHeld;
        // An item is on the cursor and its drop was not sent yet.
        std::function<bool()> ItemHeldNotDropped;
        // Cancels the world's pending single click.
        std::function<void()> ClearDelayedClick;
        // Offers a dropped window to the hotbar.
        std::function<void(Control& window, Platform::Point position)> DragEnd;
        // The last mouse movement reached the client and no plug-in took it.
        std::function<bool()> PointerInClient;
        // The game camera's viewport bounds; none without a game scene.
        std::function<std::optional<Platform::Rectangle>()> Viewport;
        // The client area of the game window, in interface pixels.
        std::function<Platform::Rectangle()> ClientBounds;
        // The game window has the size last asked of it; until then windows wait to be placed.
        std::function<bool()> ClientSettled;
        // The list window of a product drop-down.
        std::function<void(Game::UI::Controls::VesmarCombobox& box)> OpenList;
        // A new hue picker window for the world; it calls the handler with the hue picked in it.
        std::function<std::shared_ptr<Control>(World* world, std::function<void(std::uint16_t)> onHueChosen)>
            OpenHuePicker;
        // The open amount window of an item.
        std::function<std::shared_ptr<Control>(std::uint32_t serial)> FindSplitMenu;
    };

    static constexpr std::size_t PressedSlots = 255;

    UIManager() = default;
    explicit UIManager(Host host) : host_(std::move(host)) {}
    // The drop hook is filled once the feature that takes drops exists.
    void set_DragEnd(std::function<void(Control& window, Platform::Point position)> hook) {
        host_.DragEnd = std::move(hook);
    }
    // The amount windows' registry is made after the manager.
    void set_FindSplitMenu(std::function<std::shared_ptr<Control>(std::uint32_t serial)> hook) {
        host_.FindSplitMenu = std::move(hook);
    }

    // ---- The windows the controls open ----
    // Opens the drop-down's list; nothing without the hook.
    void OpenList(Game::UI::Controls::VesmarCombobox& box) {
        if (host_.OpenList)
            host_.OpenList(box);
    }
    bool CanOpenHuePicker() const { return bool(host_.OpenHuePicker); }
    // A new hue picker; none without the hook.
    std::shared_ptr<Control> OpenHuePicker(World* world, std::function<void(std::uint16_t)> onHueChosen) {
        return host_.OpenHuePicker ? host_.OpenHuePicker(world, std::move(onHueChosen)) : nullptr;
    }
    // The open amount window of an item; none without one.
    std::shared_ptr<Control> FindSplitMenu(std::uint32_t serial) const {
        return host_.FindSplitMenu ? host_.FindSplitMenu(serial) : nullptr;
    }

    // ---- State read elsewhere ----
    std::map<std::uint32_t, Platform::Point> SavedPositions;
    ControlRef<Control> MouseOverControl;
    ControlRef<Control> MouseFocusControl;
    ControlRef<Control> DraggingControl;
    // The chat line; its first control taking keys is where the focus falls back to.
    ControlRef<Control> ChatLine;
    float ContainerScale = 1.0f;
    bool IsModalOpen = false;
    Platform::Point DragOrigin;
    bool IsDraggingControl = false;
    bool NeedSort = false;

    AnchorManager& get_AnchorManager() { return anchorManager_; }
    // Empty without the hook.
    Platform::Rectangle get_ClientBounds() const {
        return host_.ClientBounds ? host_.ClientBounds() : Platform::Rectangle{};
    }
    // Front-most first.
    const std::list<std::shared_ptr<Control>>& get_Gumps() const { return gumps_; }
    std::shared_ptr<Control> get_PressedControl(std::size_t button) const {
        return button < PressedSlots ? pressed_[button].Get() : nullptr;
    }
    std::shared_ptr<Control> get_PopupMenu() const { return popupMenu_.Get(); }
    std::shared_ptr<Control> get_ContextMenu() const { return contextMenu_.Get(); }

    // ---- Window list ----
    void Add(const std::shared_ptr<Control>& window, bool front = true);
    // The window, about to be added, comes back at the place saved for it: it is kept in the client
    // area like any window, but not lowered below the top bar as a newly opened one is.
    void KeepSavedPlace(const std::shared_ptr<Control>& window);
    // Disposes every window; they leave at the next Update.
    void Clear();
    void MakeTopMostGump(const Control* control);
    // The one keep-inside rule, for opening, a resize and a drag end: where a window at the place is
    // shown so that at least `keep` of its width (height) lies in the client area, below the top strip
    // when belowStrip. An axis larger than the area covers the whole area; a window lying whole from the
    // top edge down with its whole height kept keeps its height, even over the strip.
    Platform::Point KeepInView(const Platform::Rectangle& place, Platform::Point keep, bool belowStrip) const;
    // The same for a framed window (the world view): where the frame stands so that the view inside it,
    // inset on each side, lies whole in the area; the frame may reach past it.
    Platform::Point KeepFramedInView(const Platform::Rectangle& frame, std::int32_t inset) const;
    // Shows an open window in view again by the rule, as a resize would.
    void ShowInView(Control& window);
    // The window fits in the client area (below the top strip unless it holds the top edge itself).
    bool FitsClient(const Control& window) const;
    // The bottom of the top strip while it lies at the top edge; 0 without one.
    std::int32_t get_TopStripBottom() const;
    // The same for the strip windows over the columns [x, x + width) only.
    std::int32_t TopStripBottomOver(std::int32_t x, std::int32_t width) const;
    // The picture harness lays out its scenes itself: with this off, windows stay where they are put.
    void set_KeepsWindowsInClient(bool keep) { keepsInClient_ = keep; }
    // Without a serial the front-most T, with one the back-most T of that local serial.
    template <typename T>
    std::shared_ptr<T> GetGump(std::optional<std::uint32_t> serial = std::nullopt) const;
    bool IsModalControlOpen() const;
    void ShowGamePopup(const std::shared_ptr<Control>& popup);
    void ShowContextMenu(const std::shared_ptr<Control>& menu);

    // ---- Focus ----
    std::shared_ptr<Control> get_KeyboardFocusControl() override { return keyboardFocus_.Get(); }
    void set_KeyboardFocusControl(std::shared_ptr<Control> control) override;
    std::shared_ptr<Control> get_MouseOverControl() override { return MouseOverControl.Get(); }
    // The host gives a world viewport only while the game scene runs.
    bool get_IsGameScene() override { return host_.Viewport && host_.Viewport().has_value(); }

    bool get_IsDragging() const { return IsDraggingControl && DraggingControl.Get() != nullptr; }
    bool get_IsMouseOverWorld();
    std::shared_ptr<Control> GetMouseOverControl(Platform::Point position);
    template <typename T>
    std::vector<std::shared_ptr<Control>> GetAllMouseOverControlsOfType();

    // ---- Per frame ----
    void Update() override;
    void Draw(EldmoorBatcher2D& batcher) override;
    // Queues every window back to front from -10000, 10 deeper each; the depth after the front-most.
    float QueueWindows();

    // ---- Mouse ----
    void OnMouseButtonDown(int button) override;
    void OnMouseButtonUp(int button) override;
    bool OnMouseDoubleClick(int button) override;
    // Whether the control under the mouse took the turn.
    bool OnMouseWheel(bool up) override;
    // Whether a window is being dragged.
    bool OnMouseDragging() override;
    bool HasPressedControl(int button) override;
    void RefreshMouseOver() override { HandleMouseInput(); }

    void AttemptDragControl(const std::shared_ptr<Control>& control, bool force = false);
    void DoDragControl();
    void EndDragControl(Platform::Point position);

    // ---- Keys, to the focus control ----
    void FocusKeyDown(std::int32_t key, std::uint16_t mod) override;
    void FocusKeyUp(std::int32_t key, std::uint16_t mod) override;
    void FocusTextInput(const std::u16string& text) override;

    // The open world viewport window; none outside the game scene.
    IWorldViewport* get_WorldViewport() const;
    bool HasWorldViewport() override { return get_WorldViewport() != nullptr; }
    // The full-size view: the window's size, its frame just outside the client area.
    void ResizeWorldViewport(std::int32_t width, std::int32_t height) override;

private:
    using Iterator = std::list<std::shared_ptr<Control>>::iterator;

    void SortControlsByInfo();
    // The windows added since the last placement, or all of them when the client area changed size.
    void PlaceWindows(const std::vector<std::weak_ptr<Control>>& added);
    // Shows the window (with its anchored group, as one) at the place its own place gets in the client
    // area; a window opening over the top strip opens below it. A group is placed once per pass.
    void Place(Control& window, bool opening, std::vector<const AnchorManager::AnchorGroup*>& placed);
    void HandleMouseInput();
    void HandleKeyboardInput();
    Iterator Find(const Control* window);
    // Moves the window in front of the back-most one.
    void MoveBeforeTail(Iterator at);
    bool TakesPart(const Control& window) const;
    static bool InRange(int button) { return button >= 0 && std::size_t(button) < PressedSlots; }
    static bool Ask(const std::function<bool()>& hook) { return hook && hook(); }

    Host host_;
    std::list<std::shared_ptr<Control>> gumps_;
    std::array<ControlRef<Control>, PressedSlots> pressed_{};
    ControlRef<Control> keyboardFocus_;
    ControlRef<Control> popupMenu_;
    ControlRef<Control> contextMenu_;
    AnchorManager anchorManager_{*this};
    UIRenderLists renderLists_;
    std::vector<std::shared_ptr<Control>> drawOrder_;
    // Added windows not placed yet: each is kept in the client area after its first update, once
    // its size is known.
    std::vector<std::weak_ptr<Control>> unplaced_;
    // The unplaced windows that came back from the saved layout.
    std::vector<std::weak_ptr<Control>> restored_;
    Platform::Rectangle placedFor_{};
    bool keepsInClient_ = true;
    // A resize the window manager never grants stops holding the placement after this many frames.
    static constexpr std::int32_t SettleFrames = 60;
    std::int32_t unsettledFrames_ = 0;
};

template <typename T>
std::shared_ptr<T> UIManager::GetGump(std::optional<std::uint32_t> serial) const {
    if (!serial) {
        for (const std::shared_ptr<Control>& window : gumps_) {
            if (window->get_IsDisposed())
                continue;
            if (std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(window))
                return typed;
        }
        return nullptr;
    }
    for (auto it = gumps_.rbegin(); it != gumps_.rend(); ++it) {
        if ((*it)->get_IsDisposed() || (*it)->LocalSerial != *serial)
            continue;
        if (std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(*it))
            return typed;
    }
    return nullptr;
}

template <typename T>
std::vector<std::shared_ptr<UIManager::Control>> UIManager::GetAllMouseOverControlsOfType() {
    IsModalOpen = IsModalControlOpen();
    std::vector<std::shared_ptr<Control>> found;
    for (const std::shared_ptr<Control>& window : gumps_) {
        if (!TakesPart(*window) || !dynamic_cast<T*>(window.get()))
            continue;
        std::shared_ptr<Control> hit;
        window->HitTest(Mouse::Current().Position.x, Mouse::Current().Position.y, hit);
        if (hit)
            found.push_back(std::move(hit));
    }
    return found;
}
