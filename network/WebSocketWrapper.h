// The WebSocket transport (ws and wss) over Boost.Beast.
//
// The game stream rides in binary messages whose boundaries mean nothing:
// every Send is one message, and every received binary message is appended
// whole to a receive ring that Read empties. Connecting, sending and
// receiving run on the transport's own I/O thread; the calling thread only
// waits while connecting, at most the connect time-out (then 10060). Once
// open, a keep-alive goes out every interval and nothing ends a quiet
// connection but the peer or the network. Events of the receive loop are
// raised on that thread: 10054 when the peer closed, -1 when a receive
// failed. wss always verifies the certificate chain and the host name.
#pragma once

#include "network/SocketWrapper.h"

#include <memory>

class WebSocketWrapper final : public SocketWrapper {
public:
    static constexpr std::size_t MaxMessageBytes = 1048576;
    // Received bytes not yet Read; a server that runs this far ahead ends
    // the connection with 10055 instead of growing the ring without bound.
    static constexpr std::size_t MaxPendingBytes = 16 * MaxMessageBytes;
    static constexpr std::chrono::seconds KeepAliveInterval{5};

    // A keep-alive shorter than KeepAliveInterval is for tests of a quiet peer.
    explicit WebSocketWrapper(std::chrono::milliseconds connectTimeout = DefaultConnectTimeout,
                              std::chrono::milliseconds keepAliveInterval = KeepAliveInterval);
    ~WebSocketWrapper() override;

    // Open or closing (our close sent, the peer's not yet seen).
    [[nodiscard]] bool get_IsConnected() const override;
    [[nodiscard]] bool get_IsCanceled() const;
    [[nodiscard]] std::optional<EndPoint> get_LocalEndPoint() const override;
    void Connect(const Uri& address) override;
    // Copies the bytes and queues them as one binary message; answers count.
    int Send(const std::uint8_t* buffer, int offset, int count) override;
    int Read(std::span<std::uint8_t> buffer) override;
    // Starts the closing handshake (1000, "Disconnect"); cancels when done.
    void Disconnect() override;
    void Dispose() override {}

    // Extra trust anchors (PEM) for wss, beside the system's; for test
    // servers with a certificate of their own. Verification stays on.
    void AddTrustedCertificate(std::string pem);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
