// Pinger: the ICMP echo of a shard entry over an unprivileged ICMP datagram socket, or a raw
// socket where the process may open one; the answer reaches the main thread's action queue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <thread>

#include "login/IPinger.h"

class Pinger : public IPinger {
public:
    // Queues an action on the main thread after a delay; called on the main thread only.
    using Post = std::function<void(std::uint32_t delayMs, std::function<void()> action)>;
    // An open ICMP socket and whether it is a raw one (its replies carry the IP header).
    struct Socket {
        int Fd = -1;
        bool Raw = false;
        int Error = 0;
    };
    using Opener = std::function<Socket()>;

    static constexpr std::uint32_t PollEveryMs = 20;

    explicit Pinger(Post post, Opener open = OpenIcmpSocket);
    ~Pinger() override;

    void Send(const std::array<std::uint8_t, 4>& address, std::uint32_t timeoutMs, std::int32_t tag,
              Completed done) override;
    void Cancel() override;

    // The datagram socket first, then the raw one.
    static Socket OpenIcmpSocket();
    // The status of an ICMP answer to our echo (type and code); none for what is no answer.
    static std::optional<std::int32_t> StatusOf(std::uint8_t type, std::uint8_t code);
    // The status of a received packet, when it answers the echo with this id and sequence; a raw
    // socket's packet starts with the IP header. A datagram socket's kernel sets the id itself.
    static std::optional<std::int32_t> ParseAnswer(std::span<const std::uint8_t> packet, bool raw,
                                                   std::uint16_t id, std::uint16_t sequence);
    // The echo request with the checksum filled in.
    static std::array<std::uint8_t, 40> EchoRequest(std::uint16_t id, std::uint16_t sequence);

    // The missing socket is logged once per run; tests start over.
    static void ResetForTests();

    // What the worker and the main thread's poll share.
    struct State;

private:
    void Stop();

    Post post_;
    Opener open_;
    std::optional<Socket> socket_;
    std::uint16_t id_ = 0;
    std::uint16_t sequence_ = 0;
    std::shared_ptr<State> state_;
    std::thread worker_;
};
