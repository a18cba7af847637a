// ClientServices: the production wiring of the game controller's services.
#include "app/ClientServices.h"

#include <memory>

#include "VesmarBuildInfo.h"

#include "app/Client.h"
#include "app/ClientGameSceneHost.h"
#include "app/ClientObjectPacketServices.h"
#include "app/ClientProductPacketServices.h"
#include "app/GameController.h"
#include "app/GameMouseDevice.h"
#include "app/SessionPacketServices.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/clilocs/SpeechesLoader.h"
#include "base/files/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "features/VesmarFeatures.h"
#include "game/AudioManager.h"
#include "game/AudioManagerPlatformBackend.h"
#include "game/GameActions.h"
#include "game/GameActionsDriver.h"
#include "game/ItemHold.h"
#include "game/World.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "gumps/ListGump.h"
#include "gumps/SystemChatControl.h"
#include "gumps/WorldViewportGump.h"
#include "login/LoginScene.h"
#include "login/LoginScenes.h"
#include "login/LoginUpdateReceiver.h"
#include "login/Pinger.h"
#include "login/SavedPassword.h"
#include "login/VesmarSetup.h"
#include "network/NetClient.h"
#include "network/NetClientDriver.h"
#include "network/NetClientExtPlugins.h"
#include "packets/ExtendedPackets.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketHandlersDriver.h"
#include "packets/PacketLogger.h"
#include "packets/StagedWindowRegistry.h"
#include "platform/GameWindow.h"
#include "render/FrameRenderer.h"
#include "render/Sound.h"
#include "ui/GameCursorDriver.h"
#include "ui/GameWindowsLookup.h"
#include "ui/InputDriver.h"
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

std::shared_ptr<AudioManager> ClientServices::CreateAudio() {
    AudioManager::Host host;
    host.clientVersion = [] {
        GameController* game = Client::get_Game();
        return game ? game->Container().Version : 0u;
    };
    host.windowActive = [] {
        GameController* game = Client::get_Game();
        return !game || game->IsActive();
    };
    host.subscribe = [](std::function<void()> activated, std::function<void()> deactivated) {
        GameController* game = Client::get_Game();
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
    auto backend = std::make_unique<AudioManagerPlatformBackend>([]() -> Renderer::Sounds::Sound* {
        GameController* game = Client::get_Game();
        return game ? game->Container().Sounds.get() : nullptr;
    });
    return std::make_shared<AudioManager>(std::move(backend), std::move(host));
}

namespace {

std::optional<Platform::Rectangle> GameViewport() {
    GameController* game = Client::get_Game();
    Scene* scene = game ? game->CurrentScene() : nullptr;
    if (!scene || !scene->IsGameScene())
        return std::nullopt;
    return scene->Camera.Bounds;
}

} // namespace

std::shared_ptr<UIManager> ClientServices::CreateWindows() {
    UIManager::Host host;
    host.Viewport = GameViewport;
    // The game cursor's pointer flag: the last motion reached the client, no plug-in took it.
    host.PointerInClient = [] {
        GameController* game = Client::get_Game();
        return game && game->Services().cursor->get_SystemCursorOwned();
    };
    host.ClientBounds = [] {
        GameController* game = Client::get_Game();
        return game ? game->get_ClientBounds() : Platform::Rectangle{};
    };
    // The cursor's item is the one the actions hold.
    host.ItemHeld = [] { return GameActions::Windows().get_ItemHold().IsHeld; };
    host.ItemHeldNotDropped = [] {
        const ItemHold& hold = GameActions::Windows().get_ItemHold();
        return hold.IsHeld && !hold.DropSent;
    };
    host.ClearDelayedClick = [] {
        GameController* game = Client::get_Game();
        World* world = game ? game->Container().World.get() : nullptr;
        if (world && world->DelayedObjectClickManager)
            world->DelayedObjectClickManager->Clear();
    };
    auto manager = std::make_shared<UIManager>(std::move(host));
    // The controls reach the focus through it for as long as the services hold it.
    IUIManager::set_Current(manager);
    Game::UI::Controls::VesmarCombobox::OpenList = Game::UI::Gumps::ListGump::Open;
    return manager;
}

std::shared_ptr<GameCursorDriver> ClientServices::CreateCursor(const std::shared_ptr<UIManager>& windows) {
    GameCursorDriver::Source source;
    source.Windows = [weak = std::weak_ptr<UIManager>(windows)] { return weak.lock().get(); };
    source.Hold = [] { return &GameActions::Windows().get_ItemHold(); };
    source.Host.Viewport = GameViewport;
    return std::make_shared<GameCursorDriver>(std::move(source));
}

namespace {

// The keyword ids of a sentence in the running game's speech table; none without one.
std::vector<std::uint16_t> SpeechKeywords(std::u16string_view text) {
    std::vector<std::uint16_t> ids;
    GameController* game = Client::get_Game();
    const EOFileManager* files = game ? game->Container().FileManager.get() : nullptr;
    const SpeechesLoader* speeches = files ? files->get_Speeches() : nullptr;
    if (!speeches)
        return ids;
    for (const SpeechEntry& entry : speeches->GetKeywords(text))
        ids.push_back(static_cast<std::uint16_t>(entry.KeywordID));
    return ids;
}

} // namespace

namespace {

// What the login scene reaches of the running game: windows, cursor, music, the window itself.
LoginScene::Host LoginHost(std::shared_ptr<UIManager> windows, std::shared_ptr<GameCursorDriver> cursor,
                           std::shared_ptr<AudioManager> audio,
                           std::shared_ptr<ClientProductPacketServices> product,
                           std::function<World*()> world) {
    LoginScene::Host host;
    host.Windows = [weak = std::weak_ptr<UIManager>(windows)] { return weak.lock(); };
    host.Clilocs = []() -> const ClilocLoader* {
        GameController* game = Client::get_Game();
        const EOFileManager* files = game ? game->Container().FileManager.get() : nullptr;
        return files ? files->get_Clilocs() : nullptr;
    };
    host.ClientVersion = [] {
        GameController* game = Client::get_Game();
        return game ? game->Container().Version : 0u;
    };
    host.SetWaitingCursor = [weak = std::weak_ptr<GameCursorDriver>(cursor)](bool waiting) {
        if (const auto driver = weak.lock(); driver && driver->get_Cursor())
            driver->get_Cursor()->Waiting = waiting;
    };
    host.PlayLoginMusic = [audio] { audio->PlayMusic(audio->get_LoginMusicIndex(), false, true); };
    host.UpdateLoginMusicVolume = [audio] { audio->UpdateCurrentMusicVolume(true); };
    host.StopMusicAndSounds = [audio] {
        audio->StopMusic();
        audio->StopSounds();
    };
    host.SetWindowResizable = [](bool resizable) {
        if (GameController* game = Client::get_Game())
            game->Window().SetAllowUserResizing(resizable);
    };
    host.IsWindowMaximized = [] {
        GameController* game = Client::get_Game();
        return game && game->IsWindowMaximized();
    };
    host.RestoreWindow = [] {
        if (GameController* game = Client::get_Game())
            game->RestoreWindow();
    };
    host.SetWindowMinimumSize = [](std::int32_t width, std::int32_t height) {
        if (GameController* game = Client::get_Game())
            game->Window().SetMinimumSize(width, height);
    };
    host.SetWindowSize = [](std::int32_t width, std::int32_t height) {
        if (GameController* game = Client::get_Game())
            game->SetWindowSize(width, height);
    };
    host.DpiScale = [] {
        GameController* game = Client::get_Game();
        return game ? game->get_DpiScale() : 1.0f;
    };
    host.Exit = [] {
        if (GameController* game = Client::get_Game())
            game->Exit();
    };
    host.CityTextFile = [] {
        GameController* game = Client::get_Game();
        return game && game->Container().FileManager
                   ? game->Container().FileManager->GetEOFilePath("citytext.enu")
                   : std::filesystem::path();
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
    host.ApplyLanguage = [](const std::string& code) {
        std::string language = code;
        Vesmar::ApplyLanguage(language);
        GameController* game = Client::get_Game();
        if (!game || !game->Container().FileManager)
            return;
        EOFileManager& files = *game->Container().FileManager;
        if (ClilocLoader* clilocs = files.get_Clilocs()) {
            clilocs->Load(language);
            clilocs->Reload();
        }
        if (SkillsLoader* skills = files.get_Skills())
            Vesmar::TranslateSkills(*skills);
    };
    host.Managed = [] { return VesmarSetup::get_Managed(); };
    host.GameRoot = [] { return VesmarSetup::get_Root(); };
    host.ProtocolFlags = [] { return PacketHandlers::Handler().SessionServices().ProtocolFlags(); };
    // A resumed login greets the shard again, over the same services as the packets.
    host.ResetMailbox = [product] { product->ResetMailbox(); };
    host.SendHello = [product, world = std::move(world)] {
        if (World* current = world ? world() : nullptr)
            product->SendHello(*current);
    };
    host.MakePinger = [] {
        return std::make_unique<Pinger>([](std::uint32_t delayMs, std::function<void()> action) {
            if (GameController* game = Client::get_Game())
                game->EnqueueAction(delayMs, std::move(action));
        });
    };
    return host;
}

} // namespace

WindowFactories ClientServices::CreateWindowFactories() {
    WindowFactories factories;
    return factories;
}

namespace {

// The handlers' registry for as long as the services hold it; it leaves the handlers with them.
struct HandlerWindows {
    std::shared_ptr<WindowRegistry> Registry;
    explicit HandlerWindows(std::shared_ptr<WindowRegistry> registry) : Registry(std::move(registry)) {
        PacketHandlers::Handler().set_Windows(Registry.get());
    }
    ~HandlerWindows() {
        auto* staged = dynamic_cast<StagedWindowRegistry*>(&PacketHandlers::Handler().Windows());
        if (staged && &staged->get_Target() == Registry.get())
            PacketHandlers::Handler().set_Windows(nullptr);
    }
    HandlerWindows(const HandlerWindows&) = delete;
    HandlerWindows& operator=(const HandlerWindows&) = delete;
};

// The chat line's hooks and the windows that stay when every window closes.
void ChatLineHooks(GameWindowsLookup::Hooks& hooks) {
    hooks.KeptOnCloseAll = [](const Game::UI::Controls::Control& window) {
        return dynamic_cast<const WorldViewportGump*>(&window) != nullptr;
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

} // namespace

GameServices ClientServices::Create() {
    return Create(NetClient::Socket());
}

GameServices ClientServices::Create(NetClient& connection) {
    return Create(connection, []() -> World* {
        GameController* game = Client::get_Game();
        return game ? game->Container().World.get() : nullptr;
    });
}

GameServices ClientServices::Create(NetClient& connection, std::function<World*()> world) {
    // What every sent packet passes: the plug-ins' filter (the plug-in host fills its slot) and the
    // packet log, which masks the secrets itself.
    NetClient::SendHooks hooks;
    hooks.filter = [](std::vector<std::uint8_t>& packet) {
        const std::shared_ptr<const NetClientExt::PluginSendHook> filter = NetClientExt::GetPluginSendHook();
        return !*filter || (*filter)(packet);
    };
    hooks.log = [](std::span<const std::uint8_t> packet) { PacketLogger::Shared().Log(packet, true); };
    connection.SetSendHooks(std::move(hooks));

    GameServices services;
    std::function<World*()> actionsWorld = world;
    std::function<World*()> loginWorld = world;
    std::function<World*()> helloWorld = world;
    PacketHandlers& handlers = PacketHandlers::Handler();
    services.packets = std::make_shared<PacketHandlersDriver>(connection, std::move(world), handlers);
    // The shard's own features: their state for the run, reached by the packets and the game scene.
    auto features = std::make_shared<VesmarFeatures>([] { return ProfileManager::Current.get(); });
    auto product = std::make_shared<ClientProductPacketServices>(features);
    handlers.set_ProductServices(product.get());
    // The scenes, the title and the game data as the session and status packets reach them.
    static SessionPacketServices session;
    session.SceneHost().set_Features(features);
    handlers.set_SessionServices(&session);
    services.network = std::make_shared<NetClientDriver>(
        connection, [] { return FrameClock::Now; },
        [] {
            const Settings& settings = *Settings::Current;
            return NetClientDriver::LoadSettings{CipherTablesFile(settings), settings.ConnectTimeout(),
                                                 VESMAR_TALK_REPLY_HEX};
        });
    services.renderer = std::make_shared<FrameRenderer>();
    services.input = std::make_shared<InputDriver>(std::make_shared<GameMouseDevice>(&Client::get_Game));
    const std::shared_ptr<UIManager> windows = CreateWindows();
    services.windows = windows;
    const std::shared_ptr<GameCursorDriver> cursor = CreateCursor(windows);
    services.cursor = cursor;
    auto audio = CreateAudio();
    services.audio = audio;
    // The handler table serves the whole run, so its services do too.
    static std::unique_ptr<ClientObjectPacketServices> objectServices;
    objectServices = std::make_unique<ClientObjectPacketServices>(
        [] {
            GameController* game = Client::get_Game();
            const EOFileManager* files = game ? game->Container().FileManager.get() : nullptr;
            return files ? static_cast<const ClilocLoader*>(files->get_Clilocs()) : nullptr;
        },
        audio);
    PacketHandlers::Handler().set_ObjectServices(objectServices.get());
    // The packets open their windows over the window manager; the actions see the same windows,
    // the window manager and the game scene's camera.
    auto handlerWindows = std::make_shared<HandlerWindows>(std::make_shared<WindowRegistry>(
        [weak = std::weak_ptr<UIManager>(windows)] { return weak.lock().get(); }, CreateWindowFactories()));
    auto lookup = std::make_shared<GameWindowsLookup>(
        [handlerWindows]() -> IWindowRegistry* { return &PacketHandlers::Handler().Windows(); }, audio);
    ChatLineHooks(lookup->Later);
    lookup->set_Manager([weak = std::weak_ptr<UIManager>(windows)] { return weak.lock().get(); });
    lookup->set_Camera([]() -> Camera* {
        GameController* game = Client::get_Game();
        Scene* scene = game ? game->CurrentScene() : nullptr;
        return scene && scene->IsGameScene() ? &scene->Camera : nullptr;
    });
    services.actions =
        std::make_shared<GameActionsDriver>(std::move(actionsWorld), std::move(lookup), SpeechKeywords);
    services.scenes =
        std::make_shared<LoginScenes>([worldSource = std::move(loginWorld),
                                       host = LoginHost(windows, cursor, audio, product,
                                                        std::move(helloWorld))]() -> std::unique_ptr<Scene> {
            World* current = worldSource ? worldSource() : nullptr;
            return current ? std::make_unique<LoginScene>(*current, host) : nullptr;
        });
    // The update channel: a refused resume reaches the login scene.
    static LoginUpdateReceiver updates([] {
        GameController* game = Client::get_Game();
        return game ? game->CurrentScene() : nullptr;
    });
    // Every product sub-command with an owner; the receivers hold the product services.
    ClientProductPacketServices::RegisterReceivers(handlers.Extended(), std::move(product), updates);
    return services;
}
