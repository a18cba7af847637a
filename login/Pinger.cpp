// Pinger: the ICMP echo of a shard entry over an unprivileged ICMP datagram socket, or a raw
// socket where the process may open one; the answer reaches the main thread's action queue.
#include "login/Pinger.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

#include "core/Log.h"

namespace {

// Sends one ICMP echo at a time and reports the outcome on the main thread. Send starts a worker
// running Exchange, which leaves its result in a shared State; Deliver looks at that State from
// posted actions and calls the callback. The socket is opened at the first Send and reused, so a
// late answer to an earlier ping can still arrive, and the sequence number tells them apart. Stop
// has to run before a new ping and before the socket is closed, because it ends and joins the
// worker.
constexpr std::uint8_t EchoReply = 0;
constexpr std::uint8_t Unreachable = 3;
constexpr std::uint8_t Echo = 8;

// Reads network byte order: 0x12 0x34 gives 0x1234. The caller must have checked that both bytes
// exist.
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint16_t(bytes[at] << 8 | bytes[at + 1]);
}

// Shared by all Pingers of the process, so a list of many shards logs the missing socket once.
std::atomic<bool> loggedNoSocket{false};

bool IsErrorType(std::uint8_t type) {
    return type == Unreachable || type == 4 || type == 5 || type == 11 || type == 12;
}

} // namespace

// The state of one ping, owned jointly by the Pinger, the worker and the posted action; the last
// to let go closes the wake descriptor. The mutex guards finished and reply. Each ping gets a new
// State, so cancelling an old one cannot touch its successor.
struct Pinger::State {
    std::mutex lock;
    bool finished = false;
    PingReply reply;
    std::atomic<bool> cancelled{false};
    // Signalled by Stop to end the worker's poll.
    int wake = -1;

    State() : wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~State() {
        if (wake >= 0)
            ::close(wake);
    }
    void Finish(const PingReply& answer) {
        std::lock_guard guard(lock);
        reply = answer;
        finished = true;
    }
};

namespace {

// Runs on the main thread every PollEveryMs until the worker has an answer.
void Deliver(const Pinger::Post& post, std::shared_ptr<Pinger::State> state, IPinger::Completed done,
             std::int32_t tag);

} // namespace

Pinger::Pinger(Post post, Opener open) : post_(std::move(post)), open_(std::move(open)) {
    static std::atomic<std::uint16_t> next{0};
    // With process id 5000 the first Pinger gets 5000 and the second 5000 ^ 1024 = 6024. After 64
    // Pingers the shifted part has left the 16 bits and the ids repeat.
    id_ = std::uint16_t(::getpid() ^ (next.fetch_add(1) << 10));
}

Pinger::~Pinger() {
    // The worker holds a copy of the descriptor number, so it must be joined before the close;
    // otherwise the number could be reused under it.
    Stop();
    if (socket_ && socket_->Fd >= 0)
        ::close(socket_->Fd);
}

Pinger::Socket Pinger::OpenIcmpSocket() {
    Socket socket;
    socket.Fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket.Fd >= 0) {
        // Unreachable answers come through the error queue.
        const int on = 1;
        ::setsockopt(socket.Fd, IPPROTO_IP, IP_RECVERR, &on, sizeof(on));
        return socket;
    }
    // Saved before the second call can overwrite errno; when both attempts fail, this is the error
    // reported.
    const int datagramError = errno;
    socket.Fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    socket.Raw = socket.Fd >= 0;
    socket.Error = socket.Raw ? 0 : datagramError;
    return socket;
}

// The code matters only for Unreachable: code 1 gives DestinationHostUnreachable, an unlisted one
// such as 13 DestinationUnreachable. A type that is neither reply nor error, such as an echo
// request, gives none.
std::optional<std::int32_t> Pinger::StatusOf(std::uint8_t type, std::uint8_t code) {
    if (type == EchoReply)
        return PingReply::Success;
    if (type == Unreachable) {
        switch (code) {
        case 0:
            return PingReply::DestinationNetUnreachable;
        case 1:
            return PingReply::DestinationHostUnreachable;
        case 2:
            return PingReply::DestinationProtocolUnreachable;
        case 3:
            return PingReply::DestinationPortUnreachable;
        default:
            return PingReply::DestinationUnreachable;
        }
    }
    if (IsErrorType(type))
        return PingReply::GeneralFailure;
    return std::nullopt;
}

// Only raw packets start with an IP header. If its first byte is 0x45, it is 5 * 4 = 20 bytes long
// and the ICMP header lies at 20; in an error the inner IP header then lies at 28 and, at the same
// length, the quoted echo at 48, so 56 bytes are needed. None means the packet is not this ping's
// answer, and Exchange keeps waiting.
std::optional<std::int32_t> Pinger::ParseAnswer(std::span<const std::uint8_t> packet, bool raw,
                                                std::uint16_t id, std::uint16_t sequence) {
    auto ipHeader = [&](std::size_t at) -> std::optional<std::size_t> {
        if (packet.size() < at + 20)
            return std::nullopt;
        return std::size_t(packet[at] & 0x0F) * 4;
    };
    // An echo header at `at` that is ours; the datagram socket's kernel owns the id.
    auto ours = [&](std::size_t at) {
        return packet.size() >= at + 8 && Read16(packet, at + 6) == sequence &&
               (!raw || Read16(packet, at + 4) == id);
    };
    std::size_t at = 0;
    if (raw) {
        const std::optional<std::size_t> length = ipHeader(0);
        if (!length)
            return std::nullopt;
        at = *length;
    }
    if (packet.size() < at + 8)
        return std::nullopt;
    const std::uint8_t type = packet[at];
    const std::uint8_t code = packet[at + 1];
    if (type == EchoReply)
        return ours(at) ? std::optional<std::int32_t>(PingReply::Success) : std::nullopt;
    if (!IsErrorType(type))
        return std::nullopt;
    // An error carries the IP header and the first bytes of the echo it answers.
    const std::optional<std::size_t> inner = ipHeader(at + 8);
    if (!inner)
        return std::nullopt;
    const std::size_t echo = at + 8 + *inner;
    // The length check inside ours must come before packet[echo] is read.
    if (!ours(echo) || packet[echo] != Echo)
        return std::nullopt;
    return StatusOf(type, code);
}

std::array<std::uint8_t, 40> Pinger::EchoRequest(std::uint16_t id, std::uint16_t sequence) {
    std::array<std::uint8_t, 40> packet{};
    packet[0] = Echo;
    packet[4] = std::uint8_t(id >> 8);
    packet[5] = std::uint8_t(id);
    packet[6] = std::uint8_t(sequence >> 8);
    packet[7] = std::uint8_t(sequence);
    for (std::size_t i = 8; i < packet.size(); ++i)
        packet[i] = std::uint8_t('a' + (i - 8) % 26);
    // The checksum field is still zero while the sum is taken. Carries are folded back in: 0x2F00F
    // becomes 0xF00F + 2 = 0xF011, and the complement 0x0FEE is stored.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < packet.size(); i += 2)
        sum += std::uint32_t(packet[i] << 8 | packet[i + 1]);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    const std::uint16_t checksum = std::uint16_t(~sum);
    packet[2] = std::uint8_t(checksum >> 8);
    packet[3] = std::uint8_t(checksum);
    return packet;
}

namespace {

PingReply Answer(std::int32_t status, std::int64_t roundTrip = 0) {
    return PingReply{true, roundTrip, status};
}

// Serves the datagram socket, where IP_RECVERR is set. An empty queue makes recvmsg return -1,
// which the length test turns into none.
std::optional<std::int32_t> ReadErrorQueue(int fd, std::uint16_t sequence) {
    std::uint8_t data[64];
    char control[256];
    iovec io{data, sizeof(data)};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    const ssize_t got = ::recvmsg(fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT);
    // The queued error keeps the echo we sent: its sequence says whether it is this ping's.
    if (got < 8 || Read16(std::span<const std::uint8_t>(data, std::size_t(got)), 6) != sequence)
        return std::nullopt;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
            continue;
        sock_extended_err error;
        std::memcpy(&error, CMSG_DATA(c), sizeof(error));
        if (error.ee_origin == SO_EE_ORIGIN_ICMP)
            return Pinger::StatusOf(error.ee_type, error.ee_code);
    }
    return std::nullopt;
}

void Exchange(const std::shared_ptr<Pinger::State>& state, Pinger::Socket socket,
              std::array<std::uint8_t, 4> address, std::uint16_t id, std::uint16_t sequence,
              std::uint32_t timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::array<std::uint8_t, 40> request = Pinger::EchoRequest(id, sequence);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    std::memcpy(&to.sin_addr, address.data(), 4);
    if (::sendto(socket.Fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof(to)) < 0) {
        const int error = errno;
        state->Finish(Answer(error == ENETUNREACH    ? PingReply::DestinationNetUnreachable
                             : error == EHOSTUNREACH ? PingReply::DestinationHostUnreachable
                                                     : PingReply::GeneralFailure));
        return;
    }
    for (;;) {
        // Measured anew on each pass, so stray packets do not extend the wait: with a timeout of
        // 1000 and a stray packet after 300 ms, the next poll waits at most 700.
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (elapsed >= std::int64_t(timeoutMs)) {
            state->Finish(Answer(PingReply::TimedOut));
            return;
        }
        pollfd fds[2] = {{socket.Fd, POLLIN, 0}, {state->wake, POLLIN, 0}};
        if (::poll(fds, 2, int(std::int64_t(timeoutMs) - elapsed)) < 0 && errno != EINTR) {
            state->Finish(Answer(PingReply::GeneralFailure));
            return;
        }
        // A cancelled ping ends without Finish; Deliver drops it by the same flag.
        if (state->cancelled || (fds[1].revents & POLLIN))
            return;
        std::optional<std::int32_t> status;
        // poll reports POLLERR without being asked. If the queued error belongs to an earlier
        // ping, a waiting packet is still tried in this pass.
        if (fds[0].revents & POLLERR)
            status = ReadErrorQueue(socket.Fd, sequence);
        if (!status && (fds[0].revents & POLLIN)) {
            std::uint8_t buffer[1500];
            const ssize_t got = ::recv(socket.Fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (got > 0)
                status = Pinger::ParseAnswer(std::span<const std::uint8_t>(buffer, std::size_t(got)),
                                             socket.Raw, id, sequence);
        }
        if (status) {
            const auto roundTrip =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            state->Finish(Answer(*status, roundTrip));
            return;
        }
    }
}

// Posts one look at the State and posts itself again while there is no answer. The action owns its
// copies of post, state and done, so it uses nothing of the Pinger itself.
void Deliver(const Pinger::Post& post, std::shared_ptr<Pinger::State> state, IPinger::Completed done,
             std::int32_t tag) {
    post(Pinger::PollEveryMs, [post, state, done = std::move(done), tag]() mutable {
        if (state->cancelled)
            return;
        PingReply reply;
        {
            std::lock_guard guard(state->lock);
            if (!state->finished) {
                Deliver(post, std::move(state), std::move(done), tag);
                return;
            }
            reply = state->reply;
        }
        done(reply, tag);
    });
}

} // namespace

void Pinger::Send(const std::array<std::uint8_t, 4>& address, std::uint32_t timeoutMs, std::int32_t tag,
                  Completed done) {
    Stop();
    if (!socket_) {
        socket_ = open_();
        if (socket_->Fd < 0) {
            if (!loggedNoSocket.exchange(true))
                Log::Warn(std::string("Shard list: no ICMP socket can be opened (") +
                          std::strerror(socket_->Error) + "); the shards' pings report a general failure");
        }
    }
    state_ = std::make_shared<State>();
    if (socket_->Fd < 0) {
        // Without a socket no worker starts, yet the failure reaches the caller through Deliver
        // like any other answer.
        state_->Finish(Answer(PingReply::GeneralFailure));
    } else {
        // Without this descriptor Stop could not cut the poll short, and its join could last until
        // the timeout.
        if (state_->wake < 0)
            throw std::runtime_error(std::string("Pinger: no wake-up descriptor: ") + std::strerror(errno));
        worker_ = std::thread(Exchange, state_, *socket_, address, id_, ++sequence_, timeoutMs);
    }
    Deliver(post_, state_, std::move(done), tag);
}

void Pinger::ResetForTests() {
    loggedNoSocket = false;
}

void Pinger::Cancel() {
    Stop();
}

void Pinger::Stop() {
    if (state_) {
        // The flag silences Deliver, and the write below wakes the worker so that the join returns
        // early.
        state_->cancelled = true;
        const std::uint64_t one = 1;
        if (state_->wake >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(state_->wake, &one, sizeof(one));
        }
    }
    // A worker that has already finished is still joinable, and assigning a new thread over it in
    // Send would terminate the program.
    if (worker_.joinable())
        worker_.join();
    state_.reset();
}
