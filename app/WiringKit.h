// WiringKit: what the production wiring's installers share. ClientServices::Create fills it stage by
// stage (connection, packets, windows, scenes); an installer reads only the parts made before it.
#pragma once

#include <functional>
#include <memory>

#include "login/ToolRunner.h"
#include "network/NetClient.h"
#include "ui/GameWindowsLookup.h"

class AudioManager;
class ClientGameSceneHost;
class GameCursorDriver;
class ClientObjectPacketServices;
class ClientProductPacketServices;
class ClilocLoader;
class GameContext;
class UIManager;
class WindowFactories;
class WindowRegistry;
class WorldMapLayers;
struct VesmarFeatures;

struct WiringKit {
    explicit WiringKit(GameContext& game) : context(game) {}

    GameContext& context;
    // Connection stage: the send hooks, until the connection takes them.
    NetClient::SendHooks* sendHooks = nullptr;
    // Packets stage.
    std::shared_ptr<VesmarFeatures> features;
    std::shared_ptr<UIManager> windows;
    // Until the sub-command receivers take them, at the end of the scenes stage.
    std::shared_ptr<ClientProductPacketServices> product;
    std::shared_ptr<AudioManager> audio;
    std::shared_ptr<GameCursorDriver> cursor;
    // The game's localized texts; none before its files are loaded.
    std::function<const ClilocLoader*()> clilocs;
    // The session services' scene host: it stays where it is when they move into the context.
    ClientGameSceneHost* sceneHost = nullptr;
    // The scene host's world drag held back while a window is dragged.
    std::function<void(bool)> holdWorldDrag;
    // The object services, until they move into the context.
    ClientObjectPacketServices* objects = nullptr;
    // Windows stage: the factories until the registry takes them, then the registry and the
    // lookup's hooks, until the actions take the lookup.
    WindowFactories* factories = nullptr;
    std::shared_ptr<WindowRegistry> registry;
    GameWindowsLookup::Hooks* hooks = nullptr;
    std::shared_ptr<WorldMapLayers> mapLayers;
    // Scenes stage: what the update watcher starts programs with; null: the system's.
    VesmarInstall::ToolRunner* runner = nullptr;
};
