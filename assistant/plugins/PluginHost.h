// PluginHost: the loaded plug-ins in load order, the packet chains and the fan-outs of every client
// event to their hooks, and the client functions their table hands them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "assistant/IPlugins.h"
#include "assistant/plugins/Plugin.h"

class ClilocLoader;
class World;

class PluginHost final : public IPlugins {
public:
    // What the host reaches of the running client. Unset entries answer "nothing there".
    struct Client {
        std::function<std::uint32_t()> clientVersion;
        // The SDL2 window of the game (slot 224).
        std::function<void*()> sdlWindow;
        // Any thread: appends whole packets to the plug-in receive ring.
        std::function<void(std::span<const std::uint8_t>)> inject;
        // Any thread: the connection is up, and a send past the plug-ins' filters.
        std::function<bool()> connected;
        std::function<void(std::span<const std::uint8_t>)> send;
        // The packet table's length of an id; -1 for a variable length or without a table.
        std::function<std::int16_t(std::uint8_t id)> packetLength;
        std::function<std::string()> gameFolder;
        std::function<void(const std::string&)> setTitle;
        std::function<World*()> world;
        std::function<const ClilocLoader*()> clilocs;
        // False while a key must go to the client unasked (the chat line's focus rules).
        std::function<bool()> keysForPlugins;
        // The SDL2 form of an event for the window-message hooks; false when it has none.
        std::function<bool(const Platform::Event&, void* native)> nativeEvent;
    };

    // The longest packet a plug-in hands over, by a call or from a hook's buffer of its own.
    static constexpr std::int32_t MaxPacket = 65535;

    // The client functions of the table reach the host made last; one host lives per run.
    explicit PluginHost(Client client);
    ~PluginHost() override;
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // IPlugins.
    void InitializeHost(UnmanagedAssistantHost& host) override;
    void Create(const std::string& name) override;
    void Tick() override;
    void OnClosing() override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnConnected() override;
    void OnDisconnected() override;
    void UpdatePlayerPosition(std::int32_t x, std::int32_t y, std::int32_t z) override;
    void ProcessDrawCmdList(Platform::GraphicsDevice& device) override;
    bool ProcessWndProc(const Platform::Event& event) override;
    bool ProcessHotkeys(int32_t key, uint16_t mod, bool pressed) override;
    void ProcessMouse(int button, int wheel) override;

    // The receive chain over a packet of the server's stream: `length` may only shrink; false drops.
    bool ProcessRecvPacket(std::span<std::uint8_t> packet, std::int32_t& length);
    // The send chain: the packet may shrink (or, from a hook's own buffer, change); false drops.
    bool ProcessSendPacket(std::vector<std::uint8_t>& packet);

    const std::vector<std::unique_ptr<Plugin>>& Plugins() const { return plugins_; }
    // A record with hooks and no library, for tests.
    Plugin& AddForTests(const Plugin::Hooks& hooks, std::string name = "test");

    const Client& get_Client() const { return client_; }
    // The host the table's functions reach; null when none lives.
    static PluginHost* Current();
    // The table with every in slot filled.
    PluginTable FillTable() const;
    // True on the thread that made the host; elsewhere false, with one warning per function.
    bool OnMainThread(const char* function);

private:
    // One hook step of a chain over `packet` at `length`: kept, refused (the others are still
    // asked) or broken (a length or buffer the hook had no right to leave: dropped at once).
    template <typename Bytes>
    int Step(Plugin& plugin, OnPacketSendRecv_new fresh, OnPacketSendRecv old, Bytes& packet,
             std::int32_t& length, bool canGrow, const char* chain);

    // Every plug-in's hook of that slot, in load order.
    void CallEach(OnVoid Plugin::Hooks::*hook);

    Client client_;
    std::thread::id mainThread_;
    std::mutex warnedLock_;
    std::set<std::string> warned_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
    // The hooks' private copies, kept between packets.
    std::vector<std::uint8_t> copy_;
    std::vector<std::uint8_t> replaced_;
};
