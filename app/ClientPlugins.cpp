// ClientPlugins: the plug-in host of the run over its game context: the host's view of the client,
// and the packet spine's receive and send chains through it.
#include "app/ClientPlugins.h"

#include "app/ClientGameSceneHost.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/WiringKit.h"
#include "assistant/plugins/PluginHost.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "network/NetClient.h"
#include "network/NetClientExtPlugins.h"
#include "network/PacketsTable.h"
#include "packets/PacketHandlers.h"
#include "platform/GameWindow.h"
#include "platform/NativeEvent.h"

namespace ClientPlugins {

namespace {

PluginHost::Client ClientOf(GameContext& context, ClientGameSceneHost& sceneHost) {
    PluginHost::Client client;
    client.clientVersion = [&context] {
        GameController* game = context.Game();
        return game ? game->Container().Version : 0u;
    };
    client.sdlWindow = [&context]() -> void* {
        GameController* game = context.Game();
        return game ? static_cast<void*>(game->Window().Native()) : nullptr;
    };
    client.inject = [&context](std::span<const std::uint8_t> packet) {
        context.Handlers().Append(packet, true);
    };
    client.connected = [&context] { return context.Connection().IsConnected(); };
    client.send = [&context](std::span<const std::uint8_t> packet) {
        context.Connection().Send(packet, true);
    };
    client.packetLength = [&context](std::uint8_t id) -> std::int16_t {
        const std::shared_ptr<const PacketsTable> table = context.Connection().PacketsTable();
        return table ? static_cast<std::int16_t>(table->GetPacketLength(id)) : PacketsTable::Variable;
    };
    client.gameFolder = [&context] { return context.GameSettings().EldmoorOnlineDirectory; };
    client.setTitle = [&context](const std::string& title) {
        if (GameController* game = context.Game())
            game->SetWindowTitle(title);
    };
    client.world = [&context] { return context.CurrentWorld(); };
    client.clilocs = [&context]() -> const ClilocLoader* {
        const EOFileManager* files = context.Files();
        return files ? files->get_Clilocs() : nullptr;
    };
    // The chat line keeps the keys while it is active under "Active chat when pressing ENTER", and
    // any other text box keeps them while it has the focus.
    client.keysForPlugins = [&sceneHost] {
        const IGameSceneHost::ChatLineState chat = sceneHost.ChatLine();
        if (!chat.Exists)
            return true;
        const bool enterActivates =
            ProfileManager::Current && ProfileManager::Current->ActivateChatAfterEnter;
        return !(enterActivates && chat.Active) && chat.Focused;
    };
    client.nativeEvent = [](const Platform::Event& event, void* native) {
        return Platform::ToNativeEvent(event, native);
    };
    return client;
}

} // namespace

std::shared_ptr<PluginHost> Create(const WiringKit& kit) {
    GameContext& context = kit.context;
    ClientGameSceneHost& sceneHost = *kit.sceneHost;
    auto host = std::make_shared<PluginHost>(ClientOf(context, sceneHost));
    // A chain over a host that is gone passes everything.
    std::weak_ptr<PluginHost> weak = host;
    NetClientExt::SetPluginReceiveHook(context.Connection(),
                                       [weak](std::span<std::uint8_t> buffer, std::int32_t& length) {
                                           const std::shared_ptr<PluginHost> current = weak.lock();
                                           return !current || current->ProcessRecvPacket(buffer, length);
                                       });
    NetClientExt::SetPluginSendHook(context.Connection(), [weak](std::vector<std::uint8_t>& packet) {
        const std::shared_ptr<PluginHost> current = weak.lock();
        return !current || current->ProcessSendPacket(packet);
    });
    return host;
}

} // namespace ClientPlugins
