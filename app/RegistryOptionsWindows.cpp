// RegistryOptionsWindows: the settings and ignore list windows in the running program.
#include "app/RegistryOptionsWindows.h"

#include "app/ClientGameSceneHost.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/HealthBarWindows.h"
#include "app/RegistryLayoutWindows.h"
#include "app/TrackedWindows.h"
#include "app/WiringKit.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "features/VesmarFeatures.h"
#include "features/tools/VesmarToolWindows.h"
#include "game/AudioManager.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/CounterBarGump.h"
#include "gumps/IgnoreManagerGump.h"
#include "gumps/SystemChatControl.h"
#include "gumps/WorldViewportGump.h"
#include "network/NetClientExtStore.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketWindow.h"
#include "scenes/GameScene.h"
#include "ui/UIManager.h"
#include "ui/WindowRegistry.h"
#include "ui/controls/StbTextBox.h"

using Game::UI::Gumps::CounterBarGump;
using Game::UI::Gumps::IgnoreManagerGump;
using Game::UI::Gumps::OptionsGump;

namespace {

// Goes from registry to record to window and gives null as soon as one step fails. The key,
// Options with serial 0, must match the one Install tracks the window under, or the open window is
// never found.
std::shared_ptr<OptionsGump> OpenWindow(const std::weak_ptr<WindowRegistry>& registry) {
    const std::shared_ptr<WindowRegistry> open = registry.lock();
    const auto record = open ? open->Find(WindowKind::Options, 0) : nullptr;
    return record ? std::dynamic_pointer_cast<OptionsGump>(open->WindowOf(*record)) : nullptr;
}

// The world view: the game scene's camera and the viewport window that frames it.
void AddGameView(OptionsGump::Services& services, GameContext& context,
                 const std::weak_ptr<UIManager>& windows) {
    // The scene is looked up at each call and not kept, so the services follow a change of scene
    // and cope with there being none.
    const auto scene = [&context]() -> GameScene* { return context.CurrentGameScene(); };
    // The raw pointer outlives the shared one it came from, so it is good only while the manager
    // still holds the window. Use it at once and do not store it; the callers below ask again each
    // time.
    const auto viewport = [windows]() -> WorldViewportGump* {
        const std::shared_ptr<UIManager> manager = windows.lock();
        const auto found = manager ? manager->GetGump<WorldViewportGump>() : nullptr;
        return found && !found->get_IsDisposed() ? found.get() : nullptr;
    };
    // Without a scene the zoom reads as 1, the neutral factor, while the maximum reads as 0 and
    // the bounds as an empty rectangle.
    services.Zoom = [scene] { return scene() ? scene()->Camera.get_Zoom() : 1.0f; };
    services.ZoomMax = [scene] { return scene() ? scene()->Camera.get_ZoomMax() : 0.0f; };
    services.CameraBounds = [scene] { return scene() ? scene()->Camera.Bounds : Platform::Rectangle{}; };
    services.HasViewport = [viewport] { return viewport() != nullptr; };
    // The asked size is scaled for the display on both axes before the viewport gets it, and the
    // viewport's answer is returned. With no controller or viewport, the asked size comes back
    // unchanged.
    services.ResizeViewport = [&context, viewport](Platform::Point size) {
        GameController* game = context.Game();
        WorldViewportGump* view = viewport();
        if (!game || !view)
            return size;
        return view->ResizeGameWindow({game->ScaleWithDpi(size.x), game->ScaleWithDpi(size.y)});
    };
    services.MoveViewport = [viewport](Platform::Point at) {
        WorldViewportGump* view = viewport();
        if (!view)
            return at;
        view->SetGameWindowPosition(at);
        // The place is read back from the window and not echoed, so the caller learns where the
        // viewport really stands after the move.
        return view->get_OwnPlace();
    };
    services.SetViewportMovable = [viewport](bool movable) {
        if (WorldViewportGump* view = viewport())
            view->CanMove = movable;
    };
    // Without a controller the size is 0 by 0, so a caller must not divide by it unchecked.
    services.ClientSize = [&context] {
        GameController* game = context.Game();
        const Platform::Rectangle client = game ? game->get_ClientBounds() : Platform::Rectangle{};
        return Platform::Point{client.width, client.height};
    };
    services.SetWindowBorderless = [&context](bool borderless) {
        if (GameController* game = context.Game())
            game->SetWindowBorderless(borderless);
    };
}

} // namespace

void RegistryOptionsWindows::OpenIgnoreList(GameContext& context, World& world, UIManager& windows) {
    // The old window is disposed before the new one is added, so the list is built afresh and two
    // never stand side by side.
    if (const auto open = windows.GetGump<IgnoreManagerGump>())
        open->Dispose();
    GameScene* scene = context.CurrentGameScene();
    // The width comes from the game view when there is a scene, and otherwise from the whole
    // client area.
    const std::int32_t width = scene ? scene->Camera.Bounds.width : windows.get_ClientBounds().width;
    windows.Add(IgnoreManagerGump::Create(world, width), true);
}

// The settings are handed over as a shared object, while actions on the controller, the scene or a
// window look for it when they run and do nothing, or give a neutral value, if it is gone. Context
// and world are captured by reference, so both must outlive the services returned here.
OptionsGump::Services RegistryOptionsWindows::Services(GameContext& context, World& world,
                                                       std::weak_ptr<UIManager> windows,
                                                       std::weak_ptr<AudioManager> audio,
                                                       std::weak_ptr<VesmarToolWindows> tools) {
    OptionsGump::Services services;
    services.Settings = context.SharedSettings();
    services.SetRefreshRate = [&context](std::int32_t fps) {
        if (GameController* game = context.Game())
            game->SetRefreshRate(fps);
    };
    // This is a static flag of PlayerMobile, so it needs neither a player nor a world to be set.
    services.SetFastRotation = [](bool fast) { PlayerMobile::FastRotation = fast; };
    services.UpdateMaxDrawZ = [&context] {
        if (GameScene* scene = context.CurrentGameScene())
            scene->WorldList().UpdateMaxDrawZ(true);
    };
    services.SendShowHouseContent = [&context](bool show) {
        NetClientExt::Send_ShowPublicHouseContent(context.Connection(), show);
    };
    // Turns a plain function on the audio manager into an action that runs only while the manager
    // lives. The parameter is a function pointer, so the lambdas passed below must capture
    // nothing; one with a capture would not convert.
    const auto withAudio = [audio](void (*call)(AudioManager&)) {
        return [audio, call] {
            if (const std::shared_ptr<AudioManager> live = audio.lock())
                call(*live);
        };
    };
    services.UpdateMusicVolume = withAudio([](AudioManager& a) { a.UpdateCurrentMusicVolume(); });
    services.UpdateSoundsVolume = withAudio([](AudioManager& a) { a.UpdateCurrentSoundsVolume(); });
    services.StopMusic = withAudio([](AudioManager& a) { a.StopMusic(); });
    services.StopSounds = withAudio([](AudioManager& a) { a.StopSounds(); });
    // The chat line is fetched at each call, as is done for the font below, so the change reaches
    // the current one, and is dropped when there is none.
    services.SetChatActive = [](bool active) {
        if (const std::shared_ptr<SystemChatControl> chat = ClientGameSceneHost::CurrentChatLine())
            chat->set_IsActive(active);
    };
    services.SetChatFont = [](std::uint8_t font) {
        if (const std::shared_ptr<SystemChatControl> chat = ClientGameSceneHost::CurrentChatLine())
            chat->get_TextBox()->set_Font(font);
    };
    // Without a controller the scale is 1, so sizes multiplied by it stay as they are.
    services.ScreenScale = [&context] {
        GameController* game = context.Game();
        return game ? game->ScreenScale : 1.0f;
    };
    services.SetScreenScale = [&context](float scale) {
        if (GameController* game = context.Game())
            game->set_ScreenScale(scale);
    };
    // The step and, below, the minimum read as 0 when there is no scene, the same fallback
    // AddGameView uses for the maximum. A caller stepping through the zoom range has to allow for
    // a step of 0.
    services.ZoomStep = [&context] {
        GameScene* scene = context.CurrentGameScene();
        return scene ? scene->Camera.get_ZoomStep() : 0.0f;
    };
    services.ZoomMin = [&context] {
        GameScene* scene = context.CurrentGameScene();
        return scene ? scene->Camera.get_ZoomMin() : 0.0f;
    };
    services.SetZoom = [&context](float zoom) {
        if (GameScene* scene = context.CurrentGameScene())
            scene->Camera.set_Zoom(zoom);
    };
    // Fills in the rest of the zoom services, the current value and the maximum, along with the
    // viewport and window ones.
    AddGameView(services, context, windows);
    services.ClosePlayerHealthBar = [&context, &world] {
        // Both the health bar windows and the player may be missing. The bar is found by the
        // player's serial, so without a player there is nothing to close.
        if (HealthBarWindows* bars = context.HealthBars(); bars && world.Player)
            bars->Close(world.Player->Serial);
    };
    services.SystemCursorVisible = [&context] {
        GameController* game = context.Game();
        return game && game->IsMouseVisible();
    };
    services.SetSystemCursorVisible = [&context](bool visible) {
        if (GameController* game = context.Game())
            game->SetIsMouseVisible(visible);
    };
    // The result tells whether a bar exists, not whether it is now visible: false means there was
    // none to change, even when the call was meant to hide it.
    services.ShowCounterBar = [windows](bool shown) {
        const std::shared_ptr<UIManager> manager = windows.lock();
        const auto bar = manager ? manager->GetGump<CounterBarGump>() : nullptr;
        if (!bar)
            return false;
        // The bar is hidden, not disposed, so it can be shown again later. Visibility and the
        // enabled flag move together, so that a hidden bar is not left enabled.
        bar->IsVisible = bar->IsEnabled = shown;
        return true;
    };
    // The registry's counter bar record builds the bar as the settings want it.
    services.OpenCounterBar = [&context] {
        context.Handlers().Windows().Add(std::make_shared<PacketWindow>(WindowKind::CounterBar, 0));
    };
    // Changes only a bar that is already there; the size is not remembered here for one opened
    // later.
    services.SetCounterBarCellSize = [windows](std::int32_t size) {
        const std::shared_ptr<UIManager> manager = windows.lock();
        if (const auto bar = manager ? manager->GetGump<CounterBarGump>() : nullptr)
            bar->SetCellSize(size);
    };
    services.SaveMacros = [&world] {
        if (world.MacroManager)
            world.MacroManager->Save();
    };
    services.SaveProfile = [&world, windows](const Profile& profile) {
        // The profile is written first and does not depend on the interface. The window layout
        // follows only while the manager lives, because it is read from the open windows. The
        // character folder is read at the moment of saving, not when the services were made.
        ProfileManager::Save(profile, ProfileManager::CharacterFolder, "profile.json");
        if (const std::shared_ptr<UIManager> manager = windows.lock())
            RegistryLayoutWindows::Save(world, *manager);
    };
    services.OpenIgnoreList = [&context, &world, windows] {
        // The weak manager becomes a shared one for the length of the call, which keeps it alive
        // while one window is closed and the next is opened.
        if (const std::shared_ptr<UIManager> manager = windows.lock())
            OpenIgnoreList(context, world, *manager);
    };
    AddPageServices(services, context, world, windows);
    // The tool windows are held weakly, so both toggles fall silent once they are gone.
    services.ToggleDebug = [tools, &world] {
        if (const std::shared_ptr<VesmarToolWindows> live = tools.lock())
            live->ToggleDebug(world);
    };
    services.ToggleNetStats = [tools, &world] {
        if (const std::shared_ptr<VesmarToolWindows> live = tools.lock())
            live->ToggleNetStats(world);
    };
    return services;
}

// Sets two hooks: one opens the settings window and tracks it in the registry, the other turns the
// page of the window tracked there. The first captures the hook table it is stored in by
// reference, so that table must stay at its address for as long as the hook can be called.
void RegistryOptionsWindows::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    const std::shared_ptr<WindowRegistry>& registry = kit.registry;
    std::weak_ptr<UIManager> windows = kit.windows;
    std::shared_ptr<AudioManager> audio = kit.audio;
    std::weak_ptr<VesmarToolWindows> tools = kit.features->ToolWindows;
    // The hooks get only weak references to the registry, the manager, the audio and the tools, so
    // that a stored hook does not keep parts of a finished run alive.
    const std::weak_ptr<WindowRegistry> weakRegistry = registry;
    hooks.OpenOptions = [&context, &hooks, weakRegistry, windows,
                         weakAudio = std::weak_ptr<AudioManager>(audio),
                         tools](std::int32_t x, std::int32_t y) {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        const std::shared_ptr<UIManager> manager = windows.lock();
        // The world is the one current when the window opens, and the window's services stay bound
        // to it. They do not switch to a later world.
        World* world = context.CurrentWorld();
        if (!open || !manager || !world)
            return;
        OptionsGump::Services services = Services(context, *world, windows, weakAudio, tools);
        // The player's status window, where it stands; a change of style puts the other one there.
        services.StatusWindow = [weakRegistry]() -> std::optional<Platform::Point> {
            const auto status =
                TrackedWindows::Find<Game::UI::Controls::Control>(weakRegistry, WindowKind::Status);
            return status ? std::optional<Platform::Point>(status->get_OwnPlace()) : std::nullopt;
        };
        // The old window must be closed before the new one is asked for. The AddStatus hook raises
        // a status window it still finds in the registry, so in the other order no window of the
        // new style would be built.
        services.ReplaceStatusWindow = [&context, weakRegistry](Platform::Point at) {
            if (const std::shared_ptr<WindowRegistry> open = weakRegistry.lock())
                open->Close(WindowKind::Status, 0);
            context.GameWindows().AddStatus(at.x, at.y);
        };
        // Read when the window opens and not during Install, so it does not matter whether this
        // hook was set before or after the ones here.
        services.SetTopBarOpen = hooks.SetTopBarOpen;
        auto window = OptionsGump::Create(*world, std::move(services));
        window->X = x;
        window->Y = y;
        // The window is built here directly and not by a factory, so it goes to the manager by
        // hand. Track then joins it to a record, which is what lets OpenWindow find it and
        // SetOptionsPage turn its page.
        manager->Add(window, true);
        open->Track(std::make_shared<PacketWindow>(WindowKind::Options, 0), window);
    };
    // Works only on a settings window that is already open and does not open one. A page above
    // PageCount is ignored just like page 0, so PageCount itself is the last page that can be
    // reached.
    hooks.SetOptionsPage = [weakRegistry](std::int32_t page) {
        // Page 0 (the macro's plain opening) keeps the first page.
        if (const std::shared_ptr<OptionsGump> open = OpenWindow(weakRegistry);
            open && page >= 1 && page <= OptionsGump::PageCount)
            open->ChangePage(page);
    };
}
