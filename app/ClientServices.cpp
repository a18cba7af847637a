// ClientServices: the production wiring of the game controller's services.
#include "app/ClientServices.h"

#include <memory>

#include "VesmarBuildInfo.h"

#include "app/ClientAssistant.h"
#include "app/ClientContainerPlacement.h"
#include "app/ClientGameSceneHost.h"
#include "app/ClientHotbars.h"
#include "app/ClientObjectPacketServices.h"
#include "app/ClientPlugins.h"
#include "app/ClientProductPacketServices.h"
#include "app/ClientServerKit.h"
#include "app/ClientShopAgents.h"
#include "app/ClientStatusWindows.h"
#include "app/ClientTopBar.h"
#include "app/ClientTutorialCommand.h"
#include "app/ClientUpdates.h"
#include "app/CompanionWindows.h"
#include "app/CraftWindows.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/GameMouseDevice.h"
#include "app/HealthBarWindows.h"
#include "app/MiniMapWindows.h"
#include "app/PaperDollWindows.h"
#include "app/QuestWindows.h"
#include "app/RegistryCommsWindows.h"
#include "app/RegistryDialogWindows.h"
#include "app/RegistryLayoutWindows.h"
#include "app/RegistryMenuWindows.h"
#include "app/RegistryOptionsWindows.h"
#include "app/RegistryShopWindows.h"
#include "app/RegistrySkillsWindows.h"
#include "app/RegistryStatusWindows.h"
#include "app/RegistryStoreWindows.h"
#include "app/RegistryTradeWindows.h"
#include "app/RegistryTutorialWindows.h"
#include "app/SessionPacketServices.h"
#include "app/SnapshotHost.h"
#include "app/SpellWindows.h"
#include "app/TextWindows.h"
#include "app/WiringKit.h"
#include "assistant/AssistantJournal.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "base/text/Vesmar.h"
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "features/VesmarFeatures.h"
#include "features/maps/VesmarWorldMapLayers.h"
#include "features/notify/VesmarToasts.h"
#include "features/voice/VesmarNativeVoiceEngine.h"
#include "features/voice/VesmarVoice.h"
#include "features/widgets/VesmarHealthBarParts.h"
#include "game/AudioManager.h"
#include "game/AudioManagerPlatformBackend.h"
#include "game/GameActions.h"
#include "game/GameActionsDriver.h"
#include "game/ItemHold.h"
#include "game/World.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "gumps/ColorPickerGump.h"
#include "gumps/ContainerGump.h"
#include "gumps/GridLootGump.h"
#include "gumps/HealthBarGump.h"
#include "gumps/ListGump.h"
#include "gumps/LocationGoGump.h"
#include "gumps/MapGump.h"
#include "gumps/MarkersManagerGump.h"
#include "gumps/SpellbookGump.h"
#include "gumps/SystemChatControl.h"
#include "gumps/TopBarGump.h"
#include "gumps/WorldMapGump.h"
#include "gumps/WorldMapImage.h"
#include "gumps/WorldViewportGump.h"
#include "login/LoginScene.h"
#include "login/LoginScenes.h"
#include "login/LoginUpdateReceiver.h"
#include "login/Pinger.h"
#include "login/SavedPassword.h"
#include "login/VesmarSetup.h"
#include "login/VesmarSetupScene.h"
#include "login/VesmarUpdates.h"
#include "network/NetClient.h"
#include "network/NetClientDriver.h"
#include "network/NetClientExtPlugins.h"
#include "packets/ExtendedPackets.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketHandlersDriver.h"
#include "packets/PacketLogger.h"
#include "packets/PacketWindow.h"
#include "packets/StagedWindowRegistry.h"
#include "packets/WindowRecords.h"
#include "platform/GameWindow.h"
#include "platform/GraphicsDeviceManager.h"
#include "render/FrameRenderer.h"
#include "render/MultiMap.h"
#include "render/Sound.h"
#include "scenes/GameScene.h"
#include "ui/GameCursorDriver.h"
#include "ui/GameWindowsLookup.h"
#include "ui/GumpKinds.h"
#include "ui/InputDriver.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/WindowFactories.h"
#include "ui/WindowRegistry.h"
#include "ui/controls/StbTextBox.h"

std::filesystem::path ClientServices::CipherTablesFile(const Settings& settings) {
    if (settings.CipherTablesPath.empty())
        return {};
    // A relative name is taken from the program folder, like the settings file itself.
    const std::filesystem::path path(settings.CipherTablesPath);
    return path.is_absolute() ? path : CRVEnviroment::ProgramFolder() / path;
}

std::shared_ptr<AudioManager> ClientServices::CreateAudio(GameContext& context) {
    AudioManager::Host host;
    host.clientVersion = [&context] {
        GameController* game = context.Game();
        return game ? game->Container().Version : 0u;
    };
    host.windowActive = [&context] {
        GameController* game = context.Game();
        return !game || game->IsActive();
    };
    host.subscribe = [&context](std::function<void()> activated, std::function<void()> deactivated) {
        GameController* game = context.Game();
        if (!game)
            return;
        // Whoever listened before keeps hearing the events.
        game->Activated = [before = std::move(game->Activated), activated = std::move(activated)] {
            if (before)
                before();
            activated();
        };
        game->Deactivated = [before = std::move(game->Deactivated), deactivated = std::move(deactivated)] {
            if (before)
                before();
            deactivated();
        };
    };
    auto backend = std::make_unique<AudioManagerPlatformBackend>([&context]() -> Renderer::Sounds::Sound* {
        GameController* game = context.Game();
        return game ? game->Container().Sounds.get() : nullptr;
    });
    return std::make_shared<AudioManager>(std::move(backend), std::move(host));
}

namespace {

// The game scene's camera bounds; none outside the game scene.
std::function<std::optional<Platform::Rectangle>()> GameViewport(GameContext& context) {
    return [&context]() -> std::optional<Platform::Rectangle> {
        Scene* scene = context.CurrentGameScene();
        if (!scene)
            return std::nullopt;
        return scene->Camera.Bounds;
    };
}

} // namespace

std::shared_ptr<UIManager> ClientServices::CreateWindows(GameContext& context) {
    UIManager::Host host;
    host.Viewport = GameViewport(context);
    // The game cursor's pointer flag: the last motion reached the client, no plug-in took it.
    host.PointerInClient = [&context] {
        GameController* game = context.Game();
        return game && game->Services().cursor->get_SystemCursorOwned();
    };
    host.ClientBounds = [&context] {
        GameController* game = context.Game();
        return game ? game->get_ClientBounds() : Platform::Rectangle{};
    };
    host.ClientSettled = [&context] {
        GameController* game = context.Game();
        if (!game)
            return false;
        const Platform::Rectangle window = game->Window().ClientBounds();
        return window.width == game->Graphics().preferredBackBufferWidth &&
               window.height == game->Graphics().preferredBackBufferHeight;
    };
    // The cursor's item is the one the actions hold.
    host.ItemHeld = [&context] { return context.Hold().IsHeld; };
    host.ItemHeldNotDropped = [&context] {
        const ItemHold& hold = context.Hold();
        return hold.IsHeld && !hold.DropSent;
    };
    host.ClearDelayedClick = [&context] {
        World* world = context.CurrentWorld();
        if (world && world->DelayedObjectClickManager)
            world->DelayedObjectClickManager->Clear();
    };
    host.OpenList = Game::UI::Gumps::ListGump::Open;
    host.OpenHuePicker = Game::UI::Gumps::ColorPickerGump::OpenForColorBox;
    auto manager = std::make_shared<UIManager>(std::move(host));
    // The controls reach the focus through it for as long as the services hold it.
    IUIManager::set_Current(manager);
    return manager;
}

std::shared_ptr<GameCursorDriver> ClientServices::CreateCursor(GameContext& context,
                                                               const std::shared_ptr<UIManager>& windows) {
    GameCursorDriver::Source source;
    source.Windows = [weak = std::weak_ptr<UIManager>(windows)] { return weak.lock().get(); };
    source.Hold = [&context] { return &context.Hold(); };
    source.Host.Viewport = GameViewport(context);
    return std::make_shared<GameCursorDriver>(std::move(source));
}

namespace {

// The game's localized texts; none before its files are loaded.
std::function<const ClilocLoader*()> Clilocs(GameContext& context) {
    return [&context]() -> const ClilocLoader* {
        const EOFileManager* files = context.Files();
        return files ? files->get_Clilocs() : nullptr;
    };
}

} // namespace

namespace {

// The window's size hooks and the loop's end, which the login and set-up scenes share.
template <typename SceneHost>
void WindowHooks(GameContext& context, SceneHost& host) {
    host.SetWindowMinimumSize = [&context](std::int32_t width, std::int32_t height) {
        if (GameController* game = context.Game())
            game->Window().SetMinimumSize(width, height);
    };
    host.SetWindowSize = [&context](std::int32_t width, std::int32_t height) {
        if (GameController* game = context.Game())
            game->SetWindowSize(width, height);
    };
    host.DpiScale = [&context] {
        GameController* game = context.Game();
        return game ? game->get_DpiScale() : 1.0f;
    };
    host.Exit = [&context] {
        if (GameController* game = context.Game())
            game->Exit();
    };
}

// What the login scene reaches of the running game: windows, cursor, music, the window itself.
LoginScene::Host LoginHost(GameContext& context, std::shared_ptr<UIManager> windows,
                           std::shared_ptr<GameCursorDriver> cursor, std::shared_ptr<AudioManager> audio,
                           std::shared_ptr<ClientProductPacketServices> product) {
    LoginScene::Host host;
    host.Windows = [weak = std::weak_ptr<UIManager>(windows)] { return weak.lock(); };
    host.Clilocs = Clilocs(context);
    host.ClientVersion = [&context] {
        GameController* game = context.Game();
        return game ? game->Container().Version : 0u;
    };
    host.SetWaitingCursor = [weak = std::weak_ptr<GameCursorDriver>(cursor)](bool waiting) {
        if (const auto driver = weak.lock(); driver && driver->get_Cursor())
            driver->get_Cursor()->Waiting = waiting;
    };
    host.PlayLoginMusic = [audio] { audio->PlayMusic(audio->get_LoginMusicIndex(), false, true); };
    host.PlayMusic = [audio](std::int32_t track) { audio->PlayMusic(track, false, true); };
    host.UpdateLoginMusicVolume = [audio] { audio->UpdateCurrentMusicVolume(true); };
    host.StopMusicAndSounds = [audio] {
        audio->StopMusic();
        audio->StopSounds();
    };
    host.SetWindowResizable = [&context](bool resizable) {
        if (GameController* game = context.Game())
            game->Window().SetAllowUserResizing(resizable);
    };
    host.IsWindowMaximized = [&context] {
        GameController* game = context.Game();
        return game && game->IsWindowMaximized();
    };
    host.RestoreWindow = [&context] {
        if (GameController* game = context.Game())
            game->RestoreWindow();
    };
    WindowHooks(context, host);
    host.CityTextFile = [&context] {
        const EOFileManager* files = context.Files();
        return files ? files->GetEOFilePath("citytext.enu") : std::filesystem::path();
    };
    host.ReadPassword = [](const std::string& account) {
        return SavedPassword::Read(SavedPassword::DefaultStore(), account);
    };
    host.StorePassword = [](bool save, const std::string& account, const std::string& password,
                            const std::string& previous) {
        SavedPassword::AfterLogin(SavedPassword::DefaultStore(), save, account, password, previous);
    };
    host.SaveSettings = [] { Settings::Current->Save(); };
    // A language chosen on the login window: the interface, the cliloc table and the skill names.
    host.ApplyLanguage = [&context](const std::string& code) {
        std::string language = code;
        Vesmar::ApplyLanguage(language);
        if (!context.Files())
            return;
        EOFileManager& files = *context.Files();
        if (ClilocLoader* clilocs = files.get_Clilocs()) {
            clilocs->Load(language);
            clilocs->Reload();
        }
        if (SkillsLoader* skills = files.get_Skills())
            Vesmar::TranslateSkills(*skills);
    };
    host.Managed = [] { return VesmarSetup::get_Managed(); };
    host.GameRoot = [] { return VesmarSetup::get_Root(); };
    host.ProtocolFlags = [&context] { return context.Handlers().SessionServices().ProtocolFlags(); };
    // A resumed login greets the shard again, over the same services as the packets.
    host.ResetMailbox = [product] { product->ResetMailbox(); };
    host.SendHello = [product, &context] {
        if (World* current = context.CurrentWorld())
            product->SendHello(*current);
    };
    host.MakePinger = [&context] {
        return std::make_unique<Pinger>([&context](std::uint32_t delayMs, std::function<void()> action) {
            if (GameController* game = context.Game())
                game->EnqueueAction(delayMs, std::move(action));
        });
    };
    return host;
}

} // namespace

namespace {

// What the managed set-up's scene reaches of the running game; it hands over to the loading.
VesmarSetupScene::Host SetupHost(GameContext& context, const ClientServices::SetupTools& tools) {
    VesmarSetupScene::Host host;
    host.Device = [&context]() -> Platform::GraphicsDevice* {
        GameController* game = context.Game();
        return game ? &game->Device() : nullptr;
    };
    WindowHooks(context, host);
    host.SetWindowTitle = [&context](const std::string& title) {
        if (GameController* game = context.Game())
            game->SetWindowTitle(title);
    };
    host.MousePosition = [&context] { return context.MouseInput().Position; };
    host.Now = [] { return FrameClock::Now; };
    host.FinishLoading = [&context] {
        if (GameController* game = context.Game())
            game->FinishLoading();
    };
    host.SaveSettings = [] { Settings::Current->Save(); };
    host.Root = [] { return VesmarSetup::get_Root(); };
    host.App = [] { return VesmarSetup::App; };
    host.WebAddress = VESMAR_WEB_URL;
    if (tools.Runner)
        host.Runner = tools.Runner;
    if (tools.Starter)
        host.Starter = tools.Starter;
    return host;
}

// The map item's window with the picture of its area; the server's pins and plotting state, which
// later packets put into the record, follow into it. A size beyond reason opens nothing.
std::shared_ptr<Game::UI::Controls::Control> OpenTreasureMap(GameContext& context, World& world,
                                                             MapWindow& record) {
    if (record.Width == 0 || record.Height == 0 || record.Width > MapGump::MaxSide ||
        record.Height > MapGump::MaxSide) {
        Log::Warn("Map: a picture of " + std::to_string(record.Width) + " x " +
                  std::to_string(record.Height) + " is refused");
        return nullptr;
    }
    auto window = MapGump::Create(world, record.get_LocalSerial(), record.Art, record.Width, record.Height);
    window->set_OwnPlace({record.X, record.Y});
    MapLoader* maps = world.Services().Maps();
    const auto& sizes = maps ? maps->get_MapsDefaultSize() : std::vector<MapLoader::Size>{};
    const std::size_t facet = static_cast<std::size_t>(std::max(0, record.Facet));
    const bool inside = record.StartX < record.EndX && record.StartY < record.EndY && facet < sizes.size() &&
                        record.EndX <= sizes[facet][0] && record.EndY <= sizes[facet][1];
    GameController* game = context.Game();
    if (!inside) {
        Log::Warn("Map: the area of map " + std::to_string(record.get_LocalSerial()) +
                  " lies outside its facet");
    } else if (game && game->Container().FacetMap) {
        MultiMap::Result picture = game->Container().FacetMap->GetMap(
            record.ByFacet ? std::optional<std::int32_t>(record.Facet) : std::nullopt, record.Width,
            record.Height, record.StartX, record.StartY, record.EndX, record.EndY);
        if (picture.texture)
            window->SetMapTexture(std::move(picture.texture));
    }
    window->Follow = [&record, seen = std::size_t(0), plot = -1](MapGump& map) mutable {
        if (record.Pins.size() < seen) {
            map.ClearContainer();
            seen = 0;
        }
        for (; seen < record.Pins.size(); ++seen)
            map.AddPin(record.Pins[seen].first, record.Pins[seen].second);
        if (record.PlotState != plot) {
            plot = record.PlotState;
            map.SetPlotState(plot);
        }
    };
    return window;
}

// A record's real window: built at its first update, rebuilt whenever the record is refreshed.
template <typename Window>
std::shared_ptr<Game::UI::Controls::Control> Opened(PacketWindow& record, std::shared_ptr<Window> window) {
    window->ContentsStale = true;
    record.Refreshed = [weak = std::weak_ptr<Window>(window)] {
        if (const std::shared_ptr<Window> open = weak.lock())
            open->ContentsStale = true;
    };
    return window;
}

} // namespace

WindowFactories ClientServices::CreateWindowFactories(GameContext& context,
                                                      std::shared_ptr<AudioManager> audio) {
    using Game::UI::Gumps::ContainerGump;
    using Game::UI::Gumps::GridLootGump;
    using Built = std::shared_ptr<Game::UI::Controls::Control>;
    const ContainerGump::SoundPlayer sounds = [audio](std::int32_t sound) {
        if (audio)
            audio->PlaySound(sound);
    };
    WindowFactories factories;
    factories.Set(WindowKind::Container, [&context, sounds](IWindowRegistry::Window& record) -> Built {
        auto* packet = dynamic_cast<PacketWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!packet || !world)
            return nullptr;
        auto window = ContainerGump::Create(*world, packet->get_LocalSerial(), packet->Graphic,
                                            packet->PlayOpenSound, sounds);
        window->set_OwnPlace({packet->X, packet->Y});
        return Opened(*packet, window);
    });
    // The spellbook the container packet opens, at the record's place; gumps.xml's book asks again.
    factories.Set(WindowKind::Spellbook, [&context, sounds](IWindowRegistry::Window& record) -> Built {
        auto* packet = dynamic_cast<PacketWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!packet || !world)
            return nullptr;
        return Opened(*packet, SpellWindows::OpenBook(*world, packet->get_LocalSerial(),
                                                      {packet->X, packet->Y}, sounds));
    });
    SpellWindows::RegisterKinds(GumpKinds::Shared(),
                                [weak = std::weak_ptr<AudioManager>(audio)](std::int32_t sound) {
                                    if (const std::shared_ptr<AudioManager> open = weak.lock())
                                        open->PlaySound(sound);
                                });
    // Every loot grid of the run opens where the last one closed.
    factories.Set(WindowKind::GridLoot,
                  [&context, place = std::make_shared<GridLootGump::RememberedPosition>()](
                      IWindowRegistry::Window& record) -> Built {
                      auto* packet = dynamic_cast<PacketWindow*>(&record);
                      World* world = context.CurrentWorld();
                      if (!packet || !world)
                          return nullptr;
                      return Opened(*packet, GridLootGump::Create(*world, packet->get_LocalSerial(), place));
                  });
    factories.Set(WindowKind::Map, [&context](IWindowRegistry::Window& record) -> Built {
        auto* map = dynamic_cast<MapWindow*>(&record);
        World* world = context.CurrentWorld();
        return map && world ? OpenTreasureMap(context, *world, *map) : nullptr;
    });
    RegistryMenuWindows::Add(factories, context);
    RegistryLayoutWindows::SetFactories(factories, context);
    RegistryTradeWindows::AddFactories(factories, context);
    ClientStatusWindows::AddFactories(factories, context);
    TextWindows::AddFactories(factories, context, sounds);
    RegistryDialogWindows::AddFactories(factories, context);
    RegistryStatusWindows::AddFactories(factories, context);
    PaperDollWindows::AddFactory(factories, context);
    CompanionWindows::AddFactories(factories, context);
    return factories;
}

namespace {

// The chat line's hooks and the windows that stay when every window closes.
void ChatLineHooks(GameWindowsLookup::Hooks& hooks) {
    hooks.KeptOnCloseAll = [](const Game::UI::Controls::Control& window) {
        return dynamic_cast<const WorldViewportGump*>(&window) != nullptr ||
               dynamic_cast<const Game::UI::Gumps::TopBarGump*>(&window) != nullptr;
    };
    hooks.PasteIntoChat = [](const std::u16string& text) {
        if (const std::shared_ptr<SystemChatControl> chat = ClientGameSceneHost::CurrentChatLine())
            chat->get_TextBox()->SetText(text);
    };
    hooks.ToggleChatVisibility = [] {
        if (const std::shared_ptr<SystemChatControl> chat = ClientGameSceneHost::CurrentChatLine())
            chat->set_IsActive(!chat->get_IsActive());
    };
}

// The world map: its tables and pictures for the run of this game, made at the first opening (the
// pictures need the controller's graphics device; the window puts them in place between frames).
// Opened by the game actions and restored from gumps.xml (kind 18).
void WorldMapHooks(const WiringKit& kit) {
    GameContext& context = kit.context;
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    std::weak_ptr<UIManager> windows = kit.windows;
    std::shared_ptr<WorldMapLayers> layers = kit.mapLayers;
    std::function<void(bool)> forceDrag = kit.holdWorldDrag;
    struct WorldMaps {
        std::unique_ptr<WorldMapGump::MarkerTables> Markers;
        std::unique_ptr<WorldMapImageCache> Images;
    };
    auto maps = std::make_shared<WorldMaps>();
    const auto make = [&context, layers, forceDrag = std::move(forceDrag), windows](WorldMaps& tables,
                                                                                    World& world) {
        GameController* game = context.Game();
        Platform::GraphicsDevice* device = game ? &game->Device() : nullptr;
        if (!tables.Markers) {
            tables.Markers = std::make_unique<WorldMapGump::MarkerTables>(CRVEnviroment::ProgramFolder());
            tables.Markers->Layers = layers;
            tables.Markers->ForceDrag = forceDrag;
            tables.Markers->OpenLocationGo = [windows](WorldMapGump& map) {
                const std::shared_ptr<UIManager> manager = windows.lock();
                if (!manager)
                    return;
                const Platform::Rectangle client = manager->get_ClientBounds();
                std::weak_ptr<Game::UI::Controls::Control> target = map.weak_from_this();
                manager->Add(LocationGoGump::Create(
                                 map.World,
                                 [target](std::int32_t x, std::int32_t y) {
                                     if (auto open = std::dynamic_pointer_cast<WorldMapGump>(target.lock());
                                         open && !open->get_IsDisposed())
                                         open->GoToMarker(x, y, true);
                                 },
                                 client.width, client.height),
                             true);
            };
            tables.Markers->OpenMarkersManager = [windows, tables = tables.Markers.get()](WorldMapGump& map) {
                if (const std::shared_ptr<UIManager> manager = windows.lock())
                    manager->Add(MarkersManagerGump::Create(map.World, *tables), true);
            };
        }
        if (!tables.Images)
            tables.Images = std::make_unique<WorldMapImageCache>(CRVEnviroment::ProgramFolder(), device);
        return WorldMapGump::Create(world, *tables.Markers, tables.Images.get(), device);
    };
    hooks.OpenWorldMap = [&context, windows, maps, make] {
        const std::shared_ptr<UIManager> manager = windows.lock();
        World* world = context.CurrentWorld();
        if (!manager || !world)
            return;
        if (const std::shared_ptr<WorldMapGump> open = manager->GetGump<WorldMapGump>()) {
            manager->MakeTopMostGump(open.get());
            return;
        }
        manager->Add(make(*maps, *world));
    };
    hooks.IsOpenOutsideRegistry = [earlier = std::move(hooks.IsOpenOutsideRegistry),
                                   windows](IGameWindows::Kind kind, std::uint32_t serial) {
        if (kind != IGameWindows::Kind::WorldMap)
            return earlier && earlier(kind, serial);
        const std::shared_ptr<UIManager> manager = windows.lock();
        return manager && manager->GetGump<WorldMapGump>() != nullptr;
    };
    GumpKinds::Kind kind;
    kind.Create = [weak = std::weak_ptr<WorldMaps>(maps),
                   make](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        const std::shared_ptr<WorldMaps> tables = weak.lock();
        return tables ? make(*tables, world) : nullptr;
    };
    GumpKinds::Shared().Register(static_cast<std::int32_t>(GumpType::WorldMap), std::move(kind));
}

// The health bars, name plates and inspector of the game: reached by the game scene and the world
// through the context, by the macros through the lookup's hooks, and restored from gumps.xml (kinds
// 4 and 21).
void HealthBarHooks(const WiringKit& kit) {
    GameContext& context = kit.context;
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    std::weak_ptr<UIManager> windows = kit.windows;
    std::weak_ptr<WindowRegistry> registry = kit.registry;
    std::shared_ptr<AudioManager> audio = kit.audio;
    std::weak_ptr<VesmarFeatures> features = kit.features;
    auto parts = std::make_shared<VesmarHealthBarParts>([features]() -> const VesmarPets* {
        const std::shared_ptr<VesmarFeatures> live = features.lock();
        return live ? &live->Pets : nullptr;
    });
    const auto view = [&context] {
        World* world = context.CurrentWorld();
        return world ? world->Services().GetWorldView() : IWorldView::WorldView{};
    };
    auto bars = std::make_shared<HealthBarWindows>(std::move(windows), std::move(registry), parts,
                                                   std::move(audio), view);
    context.set_HealthBars(bars);
    const std::weak_ptr<HealthBarWindows> weak = bars;
    hooks.OpenHealthBar = [weak, &context](std::uint32_t serial, std::int32_t x, std::int32_t y) {
        const std::shared_ptr<HealthBarWindows> live = weak.lock();
        if (World* world = context.CurrentWorld(); live && world)
            live->Open(*world, serial, x, y);
    };
    hooks.CloseHealthBars = [weak](std::uint32_t player, bool inactiveOnly) {
        if (const std::shared_ptr<HealthBarWindows> live = weak.lock())
            live->CloseAll(player, inactiveOnly);
    };
    GumpKinds::Kind bar;
    bar.Groupable = true;
    bar.Create = [weak](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        const std::shared_ptr<HealthBarWindows> live = weak.lock();
        if (!live)
            return nullptr;
        return live->MakeRestored(world);
    };
    GumpKinds::Shared().Register(static_cast<std::int32_t>(GumpType::HealthBar), std::move(bar));
    GumpKinds::Kind panel;
    panel.RememberPosition = [position = bars->get_PanelPosition()](Platform::Point at) {
        position->Position = at;
    };
    GumpKinds::Shared().Register(static_cast<std::int32_t>(GumpType::NameOverHeadHandler), std::move(panel));
}

} // namespace

std::shared_ptr<VesmarVoice> ClientServices::CreateVoice(GameContext& context,
                                                         std::function<bool()> focusAllowsTalk) {
    VesmarVoice::Host host;
    host.Now = [] { return FrameClock::Now; };
    host.CurrentProfile = [] { return ProfileManager::Current.get(); };
    host.CurrentSettings = [&context] { return &context.GameSettings(); };
    host.SaveSettings = [&context] { context.GameSettings().Save(); };
    host.Connection = [&context] { return &context.Connection(); };
    host.FocusAllowsTalk = std::move(focusAllowsTalk);
    // Beside the program; the engine is made when voice is first used, not at start-up.
    host.MakeEngine = [] { return VesmarNativeVoiceEngine::TryCreate(std::nullopt); };
    return std::make_shared<VesmarVoice>(std::move(host));
}

GameServices ClientServices::Create() {
    return Create(std::make_shared<GameContext>(nullptr, &PacketLogger::Startup(), Settings::Current));
}

GameServices ClientServices::Create(NetClient& connection) {
    return Create(std::make_shared<GameContext>(&connection, &PacketLogger::Startup()));
}

GameServices ClientServices::Create(NetClient& connection, std::function<World*()> world) {
    auto context = std::make_shared<GameContext>(&connection, &PacketLogger::Startup());
    context->set_WorldSource(std::move(world));
    return Create(std::move(context));
}

GameServices ClientServices::Create(std::shared_ptr<GameContext> context) {
    return Create(std::move(context), SetupTools{});
}

namespace {

// The send path and the packet driver. The assistant fills its slot in the send hooks before the
// connection takes them.
void WireConnection(WiringKit& kit, GameServices& services) {
    GameContext& context = kit.context;
    NetClient& connection = context.Connection();
    // What every sent packet passes: the plug-ins' filter (the plug-in host fills its slot) and the
    // packet log, which masks the secrets itself.
    NetClient::SendHooks hooks;
    hooks.filter = [&connection](std::vector<std::uint8_t>& packet) {
        const std::shared_ptr<const NetClientExt::PluginSendHook> filter =
            NetClientExt::GetPluginSendHook(connection);
        return !*filter || (*filter)(packet);
    };
    hooks.log = [&logger = context.Logger()](std::span<const std::uint8_t> packet) {
        logger.Log(packet, true);
    };
    // The built-in assistant sees every packet that passed them.
    kit.sendHooks = &hooks;
    ClientAssistant::Install(kit);
    kit.sendHooks = nullptr;
    connection.SetSendHooks(std::move(hooks));
    services.packets = std::make_shared<PacketHandlersDriver>(
        connection, [&context] { return context.CurrentWorld(); }, context.Handlers());
}

// The packets' services: product, session and objects, with what they open. The window manager
// comes first: the product's toasts, the snapshot harness and the cursor are made over it.
void WirePackets(WiringKit& kit, GameServices& services) {
    GameContext& context = kit.context;
    PacketHandlers& handlers = context.Handlers();
    // The shard's own features: their state for the run, reached by the packets and the game scene.
    kit.features = std::make_shared<VesmarFeatures>([] { return ProfileManager::Current.get(); });
    VesmarFeatures& features = *kit.features;
    context.set_Features(kit.features);
    // The vendor window's agents are the built-in assistant's.
    features.Shop->Agents = std::make_shared<ClientShopAgents>(context);
    features.News =
        std::make_shared<VesmarNews>(VesmarNews::Options{VesmarNews::FeedAddress(VESMAR_WEB_URL), {}, {}});
    kit.windows = ClientServices::CreateWindows(context);
    kit.clilocs = Clilocs(context);
    // The snapshot harness, only when a run asks for it.
    services.snapshot = SnapshotHost::CreateHarness(context, kit.features, kit.windows);
    // Every feature's toast reaches the toast window of this window manager.
    kit.product = std::make_shared<ClientProductPacketServices>(
        kit.features, std::make_shared<VesmarToasts>(kit.windows, [] { return FrameClock::Now; }));
    handlers.set_ProductServices(kit.product.get());
    context.Assistant()->Attach(kit.product);
    QuestWindows::Install(kit);
    RegistryTutorialWindows::Install(kit);
    CraftWindows::Install(kit);
    // The shard's restyled server windows, its ask window, the view range and the restart notice.
    ClientServerKit::Install(kit);
    // The scenes, the title and the game data as the session and status packets reach them. The
    // scene host stays on the heap when the session services move into the context, so the voice,
    // the plug-ins and the windows keep reaching it.
    auto session = std::make_unique<SessionPacketServices>(context);
    ClientGameSceneHost& sceneHost = session->SceneHost();
    kit.sceneHost = &sceneHost;
    kit.holdWorldDrag = [&sceneHost](bool on) { sceneHost.ForcedDrag = on; };
    sceneHost.set_Features(kit.features);
    // Talking is allowed while the world has the keys: no focus, or the chat line's.
    features.Voice =
        ClientServices::CreateVoice(context, [&sceneHost] { return sceneHost.ChatLine().Focused; });
    services.voice = features.Voice;
    // The native plug-ins named in the settings, with the packet chains through them.
    services.plugins = ClientPlugins::Create(kit);
    context.set_SessionServices(std::move(session));
    services.network = std::make_shared<NetClientDriver>(
        context.Connection(), [] { return FrameClock::Now; },
        [&context] {
            const Settings& settings = context.GameSettings();
            return NetClientDriver::LoadSettings{ClientServices::CipherTablesFile(settings),
                                                 settings.ConnectTimeout(), VESMAR_TALK_REPLY_HEX};
        });
    services.renderer = std::make_shared<FrameRenderer>();
    // This game's voice hears every key for push-to-talk.
    services.input = std::make_shared<InputDriver>(
        std::make_shared<GameMouseDevice>([&context] { return context.Game(); }),
        [weak = std::weak_ptr<VesmarVoice>(features.Voice)](std::int32_t key, bool down) {
            if (const std::shared_ptr<VesmarVoice> live = weak.lock())
                live->OnKey(key, down);
        });
    context.set_Input(services.input);
    services.windows = kit.windows;
    kit.cursor = ClientServices::CreateCursor(context, kit.windows);
    services.cursor = kit.cursor;
    kit.audio = ClientServices::CreateAudio(context);
    services.audio = kit.audio;
    auto objects = std::make_unique<ClientObjectPacketServices>(
        kit.clilocs, kit.audio, [&context]() -> ItemHold& { return context.Hold(); }, &context.Sky());
    objects->set_Placement(std::make_unique<ClientContainerPlacement>(context, kit.windows));
    objects->set_Windows([weak = std::weak_ptr<UIManager>(kit.windows)] { return weak.lock().get(); });
    objects->set_GameScene([&context] { return context.CurrentGameScene(); });
    // The hotbars: their model, the window manager's drops and the target cursor's automatic answer;
    // they reach the object services before those move into the context.
    kit.objects = objects.get();
    ClientHotbars::Install(kit);
    kit.objects = nullptr;
    context.set_ObjectServices(std::move(objects));
}

// The packets' windows and the game actions' lookup. The factories take the vendor and skill lists
// before the registry takes them; the lookup's hooks are filled by the installers below before the
// actions driver takes the lookup, last.
void WireWindows(WiringKit& kit, GameServices& services) {
    GameContext& context = kit.context;
    PacketHandlers& handlers = context.Handlers();
    // The packets open their windows over the window manager; the actions see the same windows,
    // the window manager and the game scene's camera. The registry lives as long as the lookup,
    // which the context keeps beyond its handler table.
    WindowFactories factories = ClientServices::CreateWindowFactories(context, kit.audio);
    kit.factories = &factories;
    // The vendor lists open the product vendor window.
    RegistryShopWindows::Install(kit);
    // The skill list opens the product skills window; its drags hold back the scene's world drag.
    RegistrySkillsWindows::Install(kit);
    kit.factories = nullptr;
    kit.registry = std::make_shared<WindowRegistry>(
        [weak = std::weak_ptr<UIManager>(kit.windows)] { return weak.lock().get(); }, std::move(factories));
    handlers.set_Windows(kit.registry.get());
    auto lookup = std::make_shared<GameWindowsLookup>(
        [&handlers, registry = kit.registry]() -> IWindowRegistry* { return &handlers.Windows(); },
        kit.audio);
    lookup->set_Windows(
        [weak = std::weak_ptr<WindowRegistry>(kit.registry)](WindowKind kind, std::uint32_t serial) {
            const std::shared_ptr<WindowRegistry> open = weak.lock();
            const auto record = open ? open->Find(kind, serial) : nullptr;
            return record ? open->WindowOf(*record) : nullptr;
        });
    context.set_GameWindows(lookup);
    kit.hooks = &lookup->Later;
    ChatLineHooks(lookup->Later);
    // The paperdoll's log-out button and the quit macro ask the game scene of this game.
    lookup->Later.RequestQuitGame = [&context] {
        if (GameScene* scene = context.CurrentGameScene())
            scene->RequestQuitGame();
    };
    // The shard's markers, members and marks, shared by the world map and the mini map.
    kit.mapLayers = std::make_shared<VesmarWorldMapLayers>(
        kit.features,
        [&context]() -> Platform::GraphicsDevice* {
            GameController* game = context.Game();
            return game ? &game->Device() : nullptr;
        },
        [] { return FrameClock::Now; });
    WorldMapHooks(kit);
    MiniMapWindows::Install(kit);
    TextWindows::Install(kit);
    RegistryDialogWindows::SetHooks(kit);
    PaperDollWindows::Install(kit);
    ClientTopBar::Install(kit);
    // gumps.xml's containers and counter bar; the actions' slot use reaches the bar.
    RegistryLayoutWindows::RegisterKinds(GumpKinds::Shared());
    RegistryLayoutWindows::SetHooks(kit);
    ClientStatusWindows::Install(kit);
    HealthBarHooks(kit);
    RegistryStatusWindows::Install(kit);
    CompanionWindows::Install(kit);
    RegistryOptionsWindows::Install(kit);
    RegistryCommsWindows::Install(kit);
    RegistryStoreWindows::Install(kit);
    kit.hooks = nullptr;
    lookup->set_Manager([weak = std::weak_ptr<UIManager>(kit.windows)] { return weak.lock().get(); });
    lookup->set_Camera([&context]() -> Camera* {
        Scene* scene = context.CurrentGameScene();
        return scene ? &scene->Camera : nullptr;
    });
    services.actions =
        std::make_shared<GameActionsDriver>([&context] { return context.CurrentWorld(); }, std::move(lookup));
}

// The login and set-up scenes, and the update watcher. The product services go last into the
// sub-command receivers, which own them from then on: the login host and the watcher take theirs
// first, and the receivers need the watcher's updates.
void WireScenes(WiringKit& kit, GameServices& services, const ClientServices::SetupTools& tools) {
    GameContext& context = kit.context;
    PacketHandlers& handlers = context.Handlers();
    services.scenes = std::make_shared<LoginScenes>(
        [&context, host = LoginHost(context, kit.windows, kit.cursor, kit.audio, kit.product),
         tutorial = ClientTutorialCommand::Install(kit)]() -> std::unique_ptr<Scene> {
            World* current = context.CurrentWorld();
            if (current)
                tutorial(*current);
            return current ? std::make_unique<LoginScene>(*current, host) : nullptr;
        },
        [host = SetupHost(context, tools)]() -> std::unique_ptr<Scene> {
            return std::make_unique<VesmarSetupScene>(host);
        });
    // Every localized message's number reaches the assistant's journal memory before it shows.
    handlers.Speech().AssistantCliloc = [&context](std::uint32_t number) {
        context.JournalMemory().AddCliloc(number);
    };
    // The update watcher, fed by the update channel, whose refused resume reaches the login scene.
    kit.runner = tools.Runner;
    services.updates = ClientUpdates::Install(kit);
    kit.product->set_NoteDamage(
        [watcher = std::weak_ptr<VesmarUpdates>(context.Watcher())](World& world, Entity& mobile) {
            if (const std::shared_ptr<VesmarUpdates> updates = watcher.lock())
                updates->NoteDamage(world, mobile);
        });
    // Every product sub-command with an owner; the receivers hold the product services.
    ClientProductPacketServices::RegisterReceivers(handlers.Extended(), std::move(kit.product),
                                                   *context.Updates(), context.Sky());
}

} // namespace

GameServices ClientServices::Create(std::shared_ptr<GameContext> shared, const SetupTools& tools) {
    GameServices services;
    services.context = shared;
    WiringKit kit(*shared);
    WireConnection(kit, services);
    WirePackets(kit, services);
    WireWindows(kit, services);
    WireScenes(kit, services, tools);
    return services;
}
