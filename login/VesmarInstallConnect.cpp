// The installer's connect step: racing TCP connections to all of a host's addresses.
#include "login/VesmarInstallConnect.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Clock.h"
#include "login/CancelledError.h"
#include "network/SocketErrors.h"

namespace VesmarInstall {

namespace {

std::string Describe(const Resolver::Endpoint& address) {
    const std::string host = address.address().to_string();
    return (address.address().is_v6() ? "[" + host + "]" : host) + ":" + std::to_string(address.port());
}

// The exception's code and the text after the colon both come from the same mapped code, so they
// cannot disagree.
[[noreturn]] void ThrowSocketError(int errnoValue, const std::string& what) {
    const int code = SocketErrors::FromErrno(errnoValue);
    throw SocketException(code, what + ": " + SocketErrors::Describe(code));
}

// A pipe whose read end becomes readable when a cancellation comes, so that
// poll() wakes for it.
class WakePipe {
public:
    // A failed pipe() throws before the object exists, so the destructor never closes the -1
    // placeholders.
    WakePipe() {
        if (::pipe(fds_) != 0)
            ThrowSocketError(errno, "Could not make a pipe");
        // Both ends are closed on exec so that no child process inherits them, and neither blocks,
        // so Wake() cannot hang in the thread that cancels.
        for (const int fd : fds_) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }
    ~WakePipe() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    // A copy would close the same two descriptors a second time.
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    int ReadEnd() const { return fds_[0]; }
    // Nothing reads the byte back, so once woken the read end stays readable and a later poll()
    // returns at once. A write refused because the pipe is full loses nothing, as the pipe is then
    // readable already.
    void Wake() const {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(fds_[1], &byte, 1);
    }

private:
    int fds_[2] = {-1, -1};
};

// Gives poll() its timeout: -1 waits without end when the cancellation has no time limit. A longer
// limit is cut to a minute, which keeps the value within int; with 90,000 ms left the first wait
// is 60,000 ms, and ConnectOne's loop then asks again.
int PollTimeout(const Cancellation& cancellation) {
    const std::optional<std::chrono::milliseconds> left = cancellation.TimeLeft();
    if (!left)
        return -1;
    return static_cast<int>(std::min<std::int64_t>(left->count(), 60'000));
}

} // namespace

// With IPv4 addresses a, b, c and the one IPv6 address x, the result is a, x, b, c. ConnectRacing
// starts its attempts in this order, so a family that does not work delays the other by one place
// at most.
std::vector<Resolver::Endpoint> OrderAddresses(const std::vector<Resolver::Endpoint>& addresses) {
    std::vector<Resolver::Endpoint> v4;
    std::vector<Resolver::Endpoint> v6;
    for (const Resolver::Endpoint& address : addresses)
        (address.address().is_v6() ? v6 : v4).push_back(address);
    std::vector<Resolver::Endpoint> ordered;
    ordered.reserve(addresses.size());
    // Runs to the length of the longer list; the two checks inside skip the list that has ended.
    for (std::size_t i = 0; i < std::max(v4.size(), v6.size()); ++i) {
        if (i < v4.size())
            ordered.push_back(v4[i]);
        if (i < v6.size())
            ordered.push_back(v6[i]);
    }
    return ordered;
}

ConnectedSocket ConnectOne(const Resolver::Endpoint& address, const Cancellation& cancellation) {
    cancellation.ThrowIfCancelled();
    ConnectedSocket socket(::socket(address.protocol().family(), SOCK_STREAM, IPPROTO_TCP));
    if (!socket.IsOpen())
        ThrowSocketError(errno, "Could not open a socket for " + Describe(address));
    const int fd = socket.Get();
    const int one = 1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
#ifdef SO_NOSIGPIPE
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &one, sizeof one);
#endif
    // The socket is non-blocking only while it connects. These flags are put back at the end, so
    // the caller gets it in its first mode.
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);

    // Zero means that the connection was made at once, and the whole wait is skipped.
    if (::connect(fd, address.data(), static_cast<socklen_t>(address.size())) != 0) {
        // Neither error ends the attempt: EINPROGRESS is the usual answer of a non-blocking
        // socket, and after EINTR the kernel goes on connecting in the background.
        if (errno != EINPROGRESS && errno != EINTR)
            ThrowSocketError(errno, "Could not connect to " + Describe(address));
        // Must be declared before the registration, whose callback refers to it: locals are
        // destroyed in reverse, so the callback goes first.
        const WakePipe wake;
        const Cancellation::Registration registration = cancellation.OnCancel([&wake] { wake.Wake(); });
        while (true) {
            // Two things end the wait: the socket becoming writable or failing, and the pipe
            // becoming readable on a cancellation.
            pollfd fds[2] = {{fd, POLLOUT, 0}, {wake.ReadEnd(), POLLIN, 0}};
            const int ready = ::poll(fds, 2, PollTimeout(cancellation));
            if (ready < 0 && errno != EINTR)
                ThrowSocketError(errno, "Could not wait for " + Describe(address));
            // Asked after every wake-up, be it the pipe, a timeout or a signal, and before the
            // socket is looked at: a cancellation wins over a connection made at the same moment.
            cancellation.ThrowIfCancelled();
            if (ready > 0 && fds[0].revents != 0)
                break;
        }
        // A failed connection also makes the socket ready, so readiness alone proves nothing.
        // SO_ERROR holds the real result, with 0 for connected.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            error = errno;
        if (error != 0)
            ThrowSocketError(error, "Could not connect to " + Describe(address));
    }
    ::fcntl(fd, F_SETFL, flags);
    return socket;
}

ConnectedSocket ConnectRacing(const ConnectContext& context, const Cancellation& cancellation) {
    const std::vector<Resolver::Endpoint> addresses =
        OrderAddresses(context.resolver->Resolve(context.Host, context.Port, cancellation));
    if (addresses.empty())
        throw SocketException(SocketErrors::HostNotFound, "No such host is known: " + context.Host);

    // What one attempt leaves behind: an open socket or the exception that ended it.
    struct Outcome {
        ConnectedSocket socket;
        std::exception_ptr failure;
    };
    // Shared by the attempt threads and the loop below; `lock` guards `finished`, and `changed` is
    // signalled for a new outcome or a cancellation.
    struct Race {
        std::mutex lock;
        std::condition_variable changed;
        std::deque<Outcome> finished;
    } race;
    // Lets Finish stop the attempts without cancelling the caller's own object, while a
    // cancellation by the caller still reaches them.
    Cancellation linked = Cancellation::LinkedTo(cancellation);
    const Cancellation::Registration registration = linked.OnCancel([&race] {
        std::lock_guard guard(race.lock);
        race.changed.notify_all();
    });
    std::vector<std::thread> attempts;
    // Whatever way this ends: stop the other attempts, wait for them, and
    // close every socket that connected after the race was decided.
    struct Finish {
        Cancellation& linked;
        std::vector<std::thread>& attempts;
        Race& race;
        ~Finish() {
            // The order matters: without the cancellation first, join() would wait for slow
            // connections to run out, and threads can add outcomes until they are joined, so the
            // queue is cleared last.
            linked.Cancel();
            for (std::thread& attempt : attempts)
                attempt.join();
            race.finished.clear();
        }
    } finish{linked, attempts, race};

    std::size_t next = 0;
    std::size_t pending = 0;
    std::exception_ptr lastFailure;
    while (true) {
        if (next < addresses.size() && !linked.IsCancelled()) {
            // The address is copied into the thread. `race` and `linked` are only referred to,
            // which holds because Finish joins every thread before they are destroyed.
            attempts.emplace_back([&race, &linked, address = addresses[next]] {
                Outcome outcome;
                try {
                    outcome.socket = ConnectOne(address, linked);
                } catch (...) {
                    // An exception leaving a thread's function would end the program, so it is
                    // carried to the loop as data.
                    outcome.failure = std::current_exception();
                }
                std::lock_guard guard(race.lock);
                race.finished.push_back(std::move(outcome));
                race.changed.notify_all();
            });
            ++next;
            ++pending;
        } else if (pending == 0) {
            // No attempt is running and none may be started: a cancellation is reported ahead of
            // the last connection failure.
            cancellation.ThrowIfCancelled();
            if (lastFailure)
                std::rethrow_exception(lastFailure);
            throw SocketException(SocketErrors::HostUnreachable,
                                  "No address of " + context.Host + " answered");
        }

        // Until an attempt ends, the stagger has passed (while addresses
        // remain) or the cancellation comes.
        const bool moreToStart = next < addresses.size();
        // Set anew in each round, so the stagger counts from the latest start and not from the
        // beginning of the race.
        const std::int64_t staggerEnd = Clock::MonotonicMilliseconds() + context.Stagger.count();
        std::unique_lock guard(race.lock);
        while (race.finished.empty() && !linked.IsCancelled()) {
            // Stays empty when neither the stagger nor a time limit applies. Otherwise the nearer
            // one counts: with 250 ms of stagger and 100 ms of limit left, the wait is 100 ms.
            std::optional<std::int64_t> wait;
            if (moreToStart)
                wait = staggerEnd - Clock::MonotonicMilliseconds();
            if (const std::optional<std::chrono::milliseconds> left = linked.TimeLeft())
                wait = std::min(wait.value_or(left->count()), static_cast<std::int64_t>(left->count()));
            if (!wait) {
                race.changed.wait(guard);
                continue;
            }
            if (*wait <= 0)
                break;
            race.changed.wait_for(guard, std::chrono::milliseconds(*wait));
        }
        if (!race.finished.empty()) {
            // Finished attempts are taken before the cancellation is looked at, so a connection
            // that is already queued is still returned.
            Outcome outcome = std::move(race.finished.front());
            race.finished.pop_front();
            guard.unlock();
            --pending;
            if (outcome.socket.IsOpen())
                return std::move(outcome.socket);
            // Going round again starts the next address at once, without waiting for the rest of
            // the stagger.
            lastFailure = outcome.failure;
            continue;
        }
        guard.unlock();
        cancellation.ThrowIfCancelled();
    }
}

} // namespace VesmarInstall
