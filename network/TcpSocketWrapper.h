// The plain TCP transport: a non-blocking stream socket with no-delay.
//
// Connect waits at most the transport's connect time-out (then 10060); sends
// never raise SIGPIPE; Read takes only what has arrived. Driven from the
// main thread; get_IsConnected may be read from any thread.
#pragma once

#include "network/SocketWrapper.h"

#include <atomic>

class TcpSocketWrapper final : public SocketWrapper {
public:
    explicit TcpSocketWrapper(std::chrono::milliseconds connectTimeout = DefaultConnectTimeout);
    ~TcpSocketWrapper() override;

    [[nodiscard]] bool get_IsConnected() const override { return connected_.load(std::memory_order_acquire); }
    [[nodiscard]] std::optional<EndPoint> get_LocalEndPoint() const override;
    void Connect(const Uri& address) override;
    int Send(const std::uint8_t* buffer, int offset, int count) override;
    int Read(std::span<std::uint8_t> buffer) override;
    void Disconnect() override { Close(); }
    void Dispose() override { Close(); }

private:
    void Close();
    // A connected socket for one resolved address, or -1 with `code` set.
    int ConnectOne(const void* address, unsigned addressLength, int family,
                   std::chrono::steady_clock::time_point deadline, int& code);

    int fd_ = -1;
    std::atomic<bool> connected_{false};
};
