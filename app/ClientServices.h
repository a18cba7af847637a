// ClientServices: the production wiring of the game controller's services.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/GameServices.h"
#include "core/PlatformHelper.h"
#include "login/ToolRunner.h"

class AudioManager;
class GameContext;
class GameCursorDriver;
class WindowFactories;
class UIManager;
class VesmarVoice;
class NetClient;
class Settings;
class World;

// Assembles each subsystem's implementation; a subsystem that has not landed keeps its null one.
// Real today: the run's connection (NetClientDriver, with the packet log and the plug-ins' send
// filter on its send path), the packet handlers with their object services (held item, game
// actions, target cursor, texts, sounds, system lines), the renderer, the mouse and keyboard input,
// the audio manager and voice chat.
class ClientServices {
public:
    // Over a context of its own: its own connection, the run's packet log (PacketLogger::Startup) and
    // the settings record the start-up loaded (Settings::Current).
    static GameServices Create();
    // What the managed set-up's scene starts programs with; null: the system's.
    struct SetupTools {
        VesmarInstall::ToolRunner* Runner = nullptr;
        PlatformHelper::ProcessStarter* Starter = nullptr;
    };

    // Over the given context, which the table holds (GameServices::context) and the controller adopts.
    // Wired in stages over one WiringKit: the connection, the packets' services, the windows, the scenes.
    static GameServices Create(std::shared_ptr<GameContext> context);
    static GameServices Create(std::shared_ptr<GameContext> context, const SetupTools& tools);
    // Over a context on the caller's connection and the run's packet log; packets go into the world of
    // the controller that adopts it.
    static GameServices Create(NetClient& connection);
    // The same, packets going into the world the source gives (none: they wait).
    static GameServices Create(NetClient& connection, std::function<World*()> world);

    // The audio manager over the platform's sound output and the context's game's sound cache.
    static std::shared_ptr<AudioManager> CreateAudio(GameContext& context);
    // The window manager, made the run's focus keeper; the game scene's camera bounds are its world.
    static std::shared_ptr<UIManager> CreateWindows(GameContext& context);
    // The game cursor over the window manager and the held item; the container gives its world and art.
    static std::shared_ptr<GameCursorDriver> CreateCursor(GameContext& context,
                                                          const std::shared_ptr<UIManager>& windows);

    // Voice chat over the context's connection, the frame clock, the profile and the settings, its
    // library looked for beside the program at the first use; the keyboard layer's push-to-talk hook
    // reaches it while it lives.
    static std::shared_ptr<VesmarVoice> CreateVoice(GameContext& context,
                                                    std::function<bool()> focusAllowsTalk);

    // The packet handlers' windows by kind, in the context's world: every window that a handler's
    // record opens joins this table with its kind (one entry each); a kind not in it has no window
    // yet. The audio manager plays the windows' own sounds.
    static WindowFactories CreateWindowFactories(GameContext& context, std::shared_ptr<AudioManager> audio);

    // The cipher tables file the settings name; empty when they name none.
    static std::filesystem::path CipherTablesFile(const Settings& settings);
};
