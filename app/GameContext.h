// GameContext: what one game controller's wiring reaches: its connection, packet handler table and
// packet log, the packet services over them, the game's settings, the sky, and the controller with
// its world, data files and scene.
#pragma once

#include <functional>
#include <memory>

class AssistantJournal;
class ClientAssistant;
class EOFileManager;
class GameController;
class GameScene;
class HealthBarWindows;
class IInput;
class IGameWindows;
class ItemHold;
class IObjectPacketServices;
class ISessionPacketServices;
class LoginUpdateReceiver;
class Mouse;
class VesmarUpdates;
class NetClient;
class PacketHandlers;
class PacketLogger;
class Scene;
class Settings;
struct VesmarFeatures;
class VesmarSky;
class World;
namespace Input {
class Keyboard;
}

// Made by the wiring before its controller and adopted by it (GameServices::context); the services'
// callbacks hold the context, never a global. While it lives, the last context made is the current
// one: PacketHandlers::Handler(), NetClient::Socket(), PacketLogger::Shared() and Client::get_Game()
// are views of it, kept for callers outside the wiring. Main thread only.
class GameContext {
public:
    // Over the caller's connection and packet log (the run's start-up log, a test's capture), which
    // outlive the context; a null one: the context's own. Over the game's settings record; none: the
    // run's record as the start-up left it (Settings::Current).
    explicit GameContext(NetClient* connection = nullptr, PacketLogger* logger = nullptr,
                         std::shared_ptr<Settings> settings = nullptr);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    NetClient& Connection() { return connection_; }
    PacketHandlers& Handlers() { return *handlers_; }
    PacketLogger& Logger() { return logger_; }
    // The game's settings: what its controller reads and changes, and what it saves to settings.json.
    Settings& GameSettings() const { return *settings_; }
    const std::shared_ptr<Settings>& SharedSettings() const { return settings_; }
    // The game's sky: the packets set its clock, glows and strikes before and while a game scene
    // draws it; it outlives every game scene of the game.
    VesmarSky& Sky() { return *sky_; }
    // The built-in assistant's journal memory of the run: the world's journal lines and the localized
    // message numbers the packets bring; it outlives every world of the game.
    AssistantJournal& JournalMemory() { return *journalMemory_; }

    // The built-in assistant of this game; none until the wiring sets it.
    ClientAssistant* Assistant() const { return assistant_.get(); }
    const std::shared_ptr<ClientAssistant>& SharedAssistant() const { return assistant_; }
    void set_Assistant(std::shared_ptr<ClientAssistant> assistant) { assistant_ = std::move(assistant); }

    // The controller that owns the context; none before it adopts it and after it is gone.
    GameController* Game() const { return controller_; }
    void Attach(GameController* controller) { controller_ = controller; }

    // The world the packets go into: the source's when one is set, else the controller's container's.
    World* CurrentWorld() const;
    void set_WorldSource(std::function<World*()> source) { worldSource_ = std::move(source); }
    EOFileManager* Files() const;
    Scene* CurrentScene() const;
    // The current scene when it is the game scene.
    GameScene* CurrentGameScene() const;
    // This game's mouse and keyboard state, its input side's; the process's before the wiring sets
    // the input side and after it is gone.
    Mouse& MouseInput() const;
    Input::Keyboard& KeyboardInput() const;
    void set_Input(std::weak_ptr<IInput> input) { input_ = std::move(input); }

    // The wiring's packet services, kept for the handler table's life and set into it.
    void set_SessionServices(std::unique_ptr<ISessionPacketServices> services);
    void set_ObjectServices(std::unique_ptr<IObjectPacketServices> services);
    // The game actions' windows of this game (their lookup, which holds the cursor's item); the
    // installed ones (GameActions::Windows) until the wiring sets them.
    IGameWindows& GameWindows() const;
    void set_GameWindows(std::shared_ptr<IGameWindows> windows) { gameWindows_ = std::move(windows); }
    ItemHold& Hold() const;

    // The update channel's receiver of this game; none until the wiring sets it.
    LoginUpdateReceiver* Updates() const { return updates_.get(); }
    void set_Updates(std::unique_ptr<LoginUpdateReceiver> updates);
    // The in-game update watcher of this game; none until the wiring sets it.
    const std::shared_ptr<VesmarUpdates>& Watcher() const { return watcher_; }
    void set_Watcher(std::shared_ptr<VesmarUpdates> watcher) { watcher_ = std::move(watcher); }

    // The shard's features of this game, which its services own; none before the wiring sets them and
    // after the services are gone.
    std::shared_ptr<VesmarFeatures> Features() const { return features_.lock(); }
    void set_Features(const std::shared_ptr<VesmarFeatures>& features) { features_ = features; }

    // The health bars, name plates and inspector of this game; none until the wiring sets them.
    HealthBarWindows* HealthBars() const { return healthBars_.get(); }
    void set_HealthBars(std::shared_ptr<HealthBarWindows> bars) { healthBars_ = std::move(bars); }

    // The context the global views show; null when none lives.
    static GameContext* Current();

private:
    void Install();

    std::unique_ptr<NetClient> ownConnection_;
    std::unique_ptr<PacketLogger> ownLogger_;
    NetClient& connection_;
    PacketLogger& logger_;
    std::shared_ptr<Settings> settings_;
    GameController* controller_ = nullptr;
    std::function<World*()> worldSource_;
    std::shared_ptr<IGameWindows> gameWindows_;
    std::unique_ptr<ISessionPacketServices> session_;
    std::unique_ptr<IObjectPacketServices> objects_;
    std::unique_ptr<LoginUpdateReceiver> updates_;
    std::shared_ptr<VesmarUpdates> watcher_;
    std::unique_ptr<VesmarSky> sky_;
    std::unique_ptr<AssistantJournal> journalMemory_;
    std::shared_ptr<HealthBarWindows> healthBars_;
    std::weak_ptr<VesmarFeatures> features_;
    std::weak_ptr<IInput> input_;
    std::shared_ptr<ClientAssistant> assistant_;
    // Last: the handlers reach the services above (and the wiring's, which live in the services).
    std::unique_ptr<PacketHandlers> handlers_;
};
