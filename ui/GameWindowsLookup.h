// GameWindowsLookup: the actions' window calls over the open windows of the window registry, the
// window manager, the game camera, the keyboard and mouse state and the audio manager. Finding,
// closing, folding and raising reach the real windows; the calls of windows not built yet go to the
// hooks of Later.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/IGameWindows.h"
#include "game/ItemHold.h"
#include "ui/WindowKind.h"

class AudioManager;
class Camera;
class IWindowRegistry;
class UIManager;
namespace Game::UI::Controls {
class Control;
}

class GameWindowsLookup : public IGameWindows {
public:
    using RegistrySource = std::function<IWindowRegistry*()>;
    using ManagerSource = std::function<UIManager*()>;
    using CameraSource = std::function<Camera*()>;
    // The real window the registry opened for the kind and serial; none when it has none.
    using WindowSource =
        std::function<std::shared_ptr<Game::UI::Controls::Control>(WindowKind kind, std::uint32_t serial)>;

    // The windows and scene calls that have no home in the registry or the window manager yet;
    // each is filled by the window that owns it, and an empty one does nothing.
    struct Hooks {
        // The top bar, the buff bar and the world viewport stay open when every window closes.
        std::function<bool(const Game::UI::Controls::Control& window)> KeptOnCloseAll;
        std::function<void(std::uint32_t player, bool inactiveOnly)> CloseHealthBars;
        std::function<void()> OpenMiniMap;
        std::function<void(const std::u16string& text, std::function<void(bool)> answer)> OpenQuestion;
        std::function<void(std::int32_t x, std::int32_t y)> OpenJournal;
        std::function<void()> ToggleMiniMapSize;
        std::function<void(bool large)> SetMiniMapSize;
        std::function<void(std::uint32_t serial, std::int32_t x, std::int32_t y)> OpenHealthBar;
        std::function<void(std::int32_t x, std::int32_t y)> OpenBuffs;
        std::function<void(World&)> OpenComms;
        std::function<void(World&)> OpenParty;
        std::function<void(World&)> TogglePetBar;
        std::function<void(const std::u16string& text)> UseCounterBarSlot;
        std::function<void(const std::u16string& text)> PasteIntoChat;
        std::function<void()> ToggleChatVisibility;
        // Opens the world map, or brings the open one to the front.
        std::function<void()> OpenWorldMap;
        // Whether a window that the registry does not hold (the world map) is open. A wiring that
        // adds its kinds keeps the earlier hook for the others.
        std::function<bool(Kind kind, std::uint32_t serial)> IsOpenOutsideRegistry;
        // The game scene's quit request; it asks only while the game scene runs.
        std::function<void()> RequestQuitGame;
        // The player's status window at (x, y), and the amount window of a stack being lifted.
        std::function<void(std::int32_t x, std::int32_t y)> AddStatus;
        std::function<void(std::uint32_t serial, Point offset, std::int32_t x, std::int32_t y)> OpenSplitMenu;
        // A new settings window at (x, y), and the page of the open one.
        std::function<void(std::int32_t x, std::int32_t y)> OpenOptions;
        std::function<void(std::int32_t page)> SetOptionsPage;
        std::function<void(std::uint32_t serial)> RebuildPaperDoll;
        std::function<void(const std::u16string& name)> OpenMacro;
        // The top bar made (when none is open) or closed, as the options turn it on and off.
        std::function<void(bool open)> SetTopBarOpen;
    };

    GameWindowsLookup(RegistrySource registry, std::shared_ptr<AudioManager> audio);

    // The window manager of the run (closing every window, saving the layout) and the game scene's
    // camera; none until set.
    void set_Manager(ManagerSource manager) { manager_ = std::move(manager); }
    void set_Camera(CameraSource camera) { camera_ = std::move(camera); }
    void set_Windows(WindowSource windows) { windows_ = std::move(windows); }
    Hooks Later;

    // The registry's kind of an action's window kind.
    static WindowKind RegistryKind(Kind kind);

    bool IsOpen(Kind kind, std::uint32_t serial) const override;
    bool IsMinimized(Kind kind, std::uint32_t serial) const override;
    void SetMinimized(Kind kind, std::uint32_t serial, bool minimized) override;
    void SetInScreen(Kind kind, std::uint32_t serial) override;
    void BringOnTop(Kind kind, std::uint32_t serial) override;
    void Dispose(Kind kind, std::uint32_t serial) override;
    std::optional<std::uint32_t> FirstOpen(Kind kind) const override;
    void DisposeAll(Kind kind) override;
    Point ScreenPosition(Kind kind, std::uint32_t serial) const override;
    void CloseAllGumps() override;
    void CloseAllHealthBars(std::uint32_t player) override;
    void CloseInactiveHealthBars(std::uint32_t player) override;
    void RebuildPaperDoll(std::uint32_t serial) override;
    void ToggleMiniMapSize() override;
    void SetMiniMapSize(bool large) override;
    void SetOptionsPage(std::int32_t page) override;
    void OpenMacro(const std::u16string& name) override;
    void OpenOptions(std::int32_t x, std::int32_t y) override;
    void AddStatus(std::int32_t x, std::int32_t y) override;
    void OpenJournal(std::int32_t x, std::int32_t y) override;
    void OpenMiniMap() override;
    void OpenWorldMap() override;
    void OpenHealthBar(std::uint32_t serial, std::int32_t x, std::int32_t y) override;
    void OpenBuffs(std::int32_t x, std::int32_t y) override;
    void OpenComms(World& world) override;
    void OpenParty(World& world) override;
    void TogglePetBar(World& world) override;
    void UseCounterBarSlot(const std::u16string& text) override;
    void OpenSplitMenu(std::uint32_t serial, Point offset, std::int32_t x, std::int32_t y) override;
    void OpenQuestion(const std::u16string& text, std::function<void(bool)> answer) override;
    // The window manager's client area; none before it is set.
    Point ClientSize() const override;
    ItemHold& get_ItemHold() override { return hold_; }
    bool ShiftHeld() const override;
    void CancelPendingDoubleClick() override;
    std::int32_t RegularMusic() const override;
    void PlayMusic(std::int32_t index, bool warMode) override;
    void PasteIntoChat(const std::u16string& text) override;
    void ToggleChatVisibility() override;
    void SaveGumps(World& world) override;
    void RequestQuitGame() override;
    void SetZoom(float zoom) override;
    void ZoomIn() override;
    void ZoomOut() override;

private:
    IWindowRegistry* Registry() const { return registry_ ? registry_() : nullptr; }
    UIManager* Manager() const { return manager_ ? manager_() : nullptr; }
    Camera* GameCamera() const { return camera_ ? camera_() : nullptr; }
    std::shared_ptr<Game::UI::Controls::Control> WindowOf(Kind kind, std::uint32_t serial) const;

    RegistrySource registry_;
    ManagerSource manager_;
    CameraSource camera_;
    WindowSource windows_;
    std::shared_ptr<AudioManager> audio_;
    // Until the game cursor holds it.
    ItemHold hold_;
};
