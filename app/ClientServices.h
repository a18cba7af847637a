// ClientServices: the production wiring of the game controller's services.
#pragma once

#include <filesystem>
#include <functional>

#include "app/GameServices.h"

class AudioManager;
class GameCursorDriver;
class WindowFactories;
class UIManager;
class NetClient;
class Settings;
class World;

// Assembles each subsystem's implementation; a subsystem that has not landed keeps its null one.
// Real today: the run's connection (NetClientDriver, with the packet log and the plug-ins' send
// filter on its send path), the packet handlers with their object services (held item, game
// actions, target cursor, texts, sounds, system lines), the renderer, the mouse and keyboard input
// and the audio manager.
class ClientServices {
public:
    // Over the run's connection (NetClient::Socket).
    static GameServices Create();
    // Packets go into the world of the running game's container.
    static GameServices Create(NetClient& connection);
    // Packets go into the world the source gives (none: they wait).
    static GameServices Create(NetClient& connection, std::function<World*()> world);

    // The audio manager over the platform's sound output and the running game's sound cache.
    static std::shared_ptr<AudioManager> CreateAudio();
    // The window manager, made the run's focus keeper; the game scene's camera bounds are its world.
    static std::shared_ptr<UIManager> CreateWindows();
    // The game cursor over the window manager and the held item; the container gives its world and art.
    static std::shared_ptr<GameCursorDriver> CreateCursor(const std::shared_ptr<UIManager>& windows);

    // The packet handlers' windows by kind: every window that a handler's record opens joins this
    // table with its kind; a kind not in it has no window yet.
    static WindowFactories CreateWindowFactories();

    // The cipher tables file the settings name; empty when they name none.
    static std::filesystem::path CipherTablesFile(const Settings& settings);
};
