// The client's one connection to the shard: login server, then game server.
//
// The frame loop drives it on the main thread: CollectAvailableData takes
// what the transport received (deciphered for TWOFISH_MD5 and Huffman-
// decoded in game mode), and Flush writes the send queue to the transport
// in chunks of at most 4096 bytes. Any thread may Send, also from inside a
// send hook: enciphering and queueing happen as one step under the send
// lock, so the cipher stream advances in queue order; the hooks run outside
// it. The hooks, the cipher and the packet table are swapped under the same
// lock. The Connected and Disconnected events are raised
// only on the main thread, outside every lock: those a transport reports
// (from whatever thread) wait until the next CollectAvailableData, and those
// of a transport that has been replaced are dropped.
#pragma once

#include "network/CipherTables.h"
#include "network/CircularBuffer.h"
#include "network/EncryptionHelper.h"
#include "network/Huffman.h"
#include "network/NetStatistics.h"
#include "network/PacketsTable.h"
#include "network/SocketWrapper.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class NetClient {
public:
    static constexpr std::size_t ReceiveBufferSize = 4096;
    static constexpr std::size_t DecompressionBufferSize = 65536;
    static constexpr std::size_t SendChunkSize = 4096;
    // A chunk the transport takes nothing of for longer than this ends the
    // connection with 10055.
    static constexpr std::int64_t SendStallTimeoutMs = 10000;
    static constexpr std::uint32_t LoopbackAddress = 0x0100007F; // 127.0.0.1, first octet low

    enum class TransportKind { Tcp = 0, WebSocket = 1 };

    using ConnectedHandler = std::function<void(NetClient&)>;
    using DisconnectedHandler = std::function<void(NetClient&, int code)>;
    // Milliseconds of a monotonic clock (the send stall time-out).
    using MonotonicClock = std::function<std::int64_t()>;
    using TransportFactory =
        std::function<std::unique_ptr<SocketWrapper>(int kind, std::chrono::milliseconds connectTimeout)>;

    // What other subsystems do to a packet on its way out. Each may be empty.
    struct SendHooks {
        // The plug-ins' send filter: may rewrite the packet and shorten it,
        // never lengthen it; false drops it.
        std::function<bool(std::vector<std::uint8_t>& packet)> filter;
        // The packet log, when it is on.
        std::function<void(std::span<const std::uint8_t> packet)> log;
        // The assistant's sent-packet hook, with the connection number.
        std::function<void(std::int32_t connection, std::span<const std::uint8_t> packet)> sent;
    };

    // An address that forms no URI.
    class UriFormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The connection of the current game (its context sets it); std::logic_error without one.
    static NetClient& Socket();
    static void set_Current(NetClient* connection);

    NetClient();
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Builds the length table for the version and, unless `encryption` is
    // 0, the cipher; answers the cipher kind to keep in the settings.
    std::uint8_t Load(std::int32_t clientVersion, std::uint8_t encryption,
                      const CipherTables& tables = CipherTables{});

    // Returns when the attempt is over (at most the connect time-out); the
    // outcome arrives as an event at the next CollectAvailableData.
    void Connect(std::string_view address, std::uint16_t port);
    void Disconnect();
    // Ends the connection as if the transport had lost it: closes the
    // transport now and raises Disconnected with `code` at the next
    // CollectAvailableData. For a peer whose stream can no longer be read.
    // Main thread only.
    void Drop(int code);
    void EnableCompression();
    // The bytes received this frame, valid until the next call.
    std::span<const std::uint8_t> CollectAvailableData();
    void Send(std::span<const std::uint8_t> packet, bool ignorePluginFilter = false,
              bool skipEncryption = false);
    void Flush();
    std::uint32_t get_LocalIP();

    // Thread-safe; the answer removes the handler again.
    int add_Connected(ConnectedHandler handler);
    void remove_Connected(int token);
    int add_Disconnected(DisconnectedHandler handler);
    void remove_Disconnected(int token);

    [[nodiscard]] bool IsConnected() const;
    [[nodiscard]] bool IsGameMode() const { return gameMode_.load(); }
    [[nodiscard]] std::int32_t ConnectionNumber() const { return connectionNumber_.load(); }
    [[nodiscard]] std::optional<TransportKind> ChosenTransportKind() const { return transportKind_; }
    NetStatistics& Statistics() { return statistics_; }
    // Null before Load. Any thread may keep the table it got while Load
    // puts a new one in place.
    [[nodiscard]] std::shared_ptr<const ::PacketsTable> PacketsTable() const;
    // Null unless Load made a cipher (main thread only: Load replaces it).
    EncryptionHelper* Encryption() { return encryption_.get(); }
    // The current transport (main thread only); null before the first connect.
    SocketWrapper* Transport() { return transport_.get(); }

    // Settings and seams. Set before connecting / sending.
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void SetMonotonicClock(MonotonicClock clock);
    void SetTransportFactory(TransportFactory factory);
    void SetSendHooks(SendHooks hooks);

    // The plug-in host's receive path and send filter over this connection (NetClientExtPlugins.h);
    // empty without a host. Safe from any thread: a caller keeps the copy while it calls.
    using PluginReceive = std::function<bool(std::span<std::uint8_t> buffer, std::int32_t& length)>;
    using PluginSend = std::function<bool(std::vector<std::uint8_t>& packet)>;
    void set_PluginReceive(PluginReceive hook);
    std::shared_ptr<const PluginReceive> get_PluginReceive() const;
    void set_PluginSend(PluginSend hook);
    std::shared_ptr<const PluginSend> get_PluginSend() const;

private:
    struct PendingEvent {
        std::uint64_t transport; // which transport raised it
        bool connected;
        int code;
    };
    // Shared with the transports' handlers, which may outlive a frame.
    struct EventQueue {
        std::mutex lock;
        std::vector<PendingEvent> events;
    };

    void SetupSocket(int kind);
    void CloseTransport();
    // Drops what is queued and the chunk in flight.
    void ClearSendQueue();
    void ClearSendQueueLocked();
    void DeliverTransportEvents();
    void RaiseConnected();
    void RaiseDisconnected(int code);
    void ProcessEncryption(std::uint8_t* bytes, std::size_t count);
    std::span<const std::uint8_t> DecompressBuffer(std::size_t count);
    void ProcessSend();
    // After a failure on the receive or send path: logs, disconnects and
    // raises Disconnected; an error that is no socket error is passed on.
    void HandleFailure(const std::exception& error, const char* direction, std::exception_ptr current);

    std::array<std::uint8_t, ReceiveBufferSize> receiveBuffer_{};
    std::array<std::uint8_t, DecompressionBufferSize> decompressionBuffer_{};
    std::array<std::uint8_t, SendChunkSize> sendChunk_{};
    Network::Huffman huffman_;

    // Guards the send queue, the chunk state, the cipher and its send
    // stream, the packet table, the hooks, the switch to game mode and the
    // transport pointer against plug-in threads.
    mutable std::mutex sendLock_;
    CircularBuffer sendQueue_;
    std::int64_t stallStart_ = 0;
    std::int32_t chunkOffset_ = 0;
    std::int32_t chunkRemaining_ = 0;

    std::unique_ptr<SocketWrapper> transport_;
    std::uint64_t transportSerial_ = 0;
    NetStatistics statistics_;
    std::unique_ptr<EncryptionHelper> encryption_;
    std::shared_ptr<const ::PacketsTable> packetsTable_;

    std::atomic<std::int32_t> connectionNumber_{0};
    std::atomic<bool> gameMode_{false};
    std::optional<std::uint32_t> localAddress_;
    std::optional<TransportKind> transportKind_;

    std::chrono::milliseconds connectTimeout_ = SocketWrapper::DefaultConnectTimeout;
    MonotonicClock clock_;
    TransportFactory transportFactory_;
    // Copied out under the send lock, called outside it.
    std::shared_ptr<const SendHooks> hooks_ = std::make_shared<const SendHooks>();
    mutable std::mutex pluginLock_;
    std::shared_ptr<const PluginReceive> pluginReceive_ = std::make_shared<const PluginReceive>();
    std::shared_ptr<const PluginSend> pluginSend_ = std::make_shared<const PluginSend>();
    std::shared_ptr<EventQueue> events_ = std::make_shared<EventQueue>();

    std::mutex handlersLock_;
    int nextToken_ = 1;
    std::vector<std::pair<int, ConnectedHandler>> connectedHandlers_;
    std::vector<std::pair<int, DisconnectedHandler>> disconnectedHandlers_;
};
