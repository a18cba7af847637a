// The transport under NetClient: connect, send and read raw bytes, close,
// and report what happened through three events.
//
// Codes of OnError are the socket error numbers of SocketErrors. Events may
// be raised on any thread (the WebSocket transport raises them on its own);
// NetClient carries them to the main thread. Handler lists are safe to add
// to from any thread; handlers run outside the list's lock.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SocketWrapper {
public:
    using EndPoint = boost::asio::ip::tcp::endpoint;
    using ConnectedHandler = std::function<void(SocketWrapper&)>;
    using DisconnectedHandler = std::function<void(SocketWrapper&)>;
    using ErrorHandler = std::function<void(SocketWrapper&, int code)>;

    // How long a connect may take before it fails with 10060.
    static constexpr std::chrono::milliseconds DefaultConnectTimeout{15000};

    // An absolute address "scheme://host[:port][/target]"; the scheme is
    // lower-cased, a bracketed IPv6 host loses its brackets.
    struct Uri {
        std::string text;
        std::string scheme;
        std::string host;
        std::uint16_t port = 0;
        std::string target = "/";
        // nullopt when the text is no absolute address with a host.
        static std::optional<Uri> Parse(std::string_view text);
    };

    virtual ~SocketWrapper() = default;
    SocketWrapper(const SocketWrapper&) = delete;
    SocketWrapper& operator=(const SocketWrapper&) = delete;

    [[nodiscard]] virtual bool get_IsConnected() const = 0;
    [[nodiscard]] virtual std::optional<EndPoint> get_LocalEndPoint() const = 0;
    // Reports its outcome through the events and never throws.
    virtual void Connect(const Uri& address) = 0;
    // Bytes taken (0 when the socket would block or hit a transient error);
    // throws SocketException for any other error.
    virtual int Send(const std::uint8_t* buffer, int offset, int count) = 0;
    // Bytes copied into the buffer, 0 when none; never waits.
    virtual int Read(std::span<std::uint8_t> buffer) = 0;
    virtual void Disconnect() = 0;
    virtual void Dispose() = 0;

    void add_OnConnected(ConnectedHandler handler);
    void add_OnDisconnected(DisconnectedHandler handler);
    void add_OnError(ErrorHandler handler);

    // 997, 10004, 10035, 10055 and 11002: a send or receive may simply retry.
    static bool IsTransient(int code);

    [[nodiscard]] std::chrono::milliseconds ConnectTimeout() const { return connectTimeout_; }

protected:
    explicit SocketWrapper(std::chrono::milliseconds connectTimeout) : connectTimeout_(connectTimeout) {}

    void InvokeOnConnected();
    void InvokeOnDisconnected();
    void InvokeOnError(int code);

private:
    template <typename Handler>
    static std::vector<Handler> Snapshot(std::mutex& lock, const std::vector<Handler>& handlers) {
        std::lock_guard guard(lock);
        return handlers;
    }

    std::chrono::milliseconds connectTimeout_;
    mutable std::mutex handlersLock_;
    std::vector<ConnectedHandler> onConnected_;
    std::vector<DisconnectedHandler> onDisconnected_;
    std::vector<ErrorHandler> onError_;
};
