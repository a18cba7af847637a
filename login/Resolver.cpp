// Name resolution to all of a host's addresses, for the installer's racing connect.
#include "login/Resolver.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <netdb.h>
#include <sys/socket.h>

#include "login/CancelledError.h"
#include "network/SocketErrors.h"

namespace VesmarInstall {

namespace {

// Shared with the resolving thread, which may outlive a cancelled caller.
struct Lookup {
    // A copy, since the caller's string may be gone while a detached thread still reads it. It is
    // set before the thread starts and not changed later, so it is read without the lock.
    std::string host;
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    int result = 0;
    // errno belongs to one thread, so the worker's value has to be carried over to the caller.
    int savedErrno = 0;
    std::vector<Resolver::Endpoint> endpoints;
};

// Makes the slow call without the lock and takes it only to publish, so a cancelled caller is not
// held up by a name server.
void RunLookup(const std::shared_ptr<Lookup>& lookup, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* list = nullptr;
    const int result = ::getaddrinfo(lookup->host.c_str(), nullptr, &hints, &list);
    const int savedErrno = errno;
    std::vector<Resolver::Endpoint> endpoints;
    if (result == 0) {
        for (const addrinfo* info = list; info != nullptr; info = info->ai_next) {
            Resolver::Endpoint endpoint;
            if (info->ai_family != AF_INET && info->ai_family != AF_INET6)
                continue;
            if (info->ai_addrlen > endpoint.capacity())
                continue;
            std::memcpy(endpoint.data(), info->ai_addr, info->ai_addrlen);
            endpoint.resize(info->ai_addrlen);
            // The port is set last because the copied address overwrites the whole endpoint, and
            // it goes into the field of the copied family.
            endpoint.port(port);
            endpoints.push_back(endpoint);
        }
        ::freeaddrinfo(list);
    }
    std::lock_guard guard(lookup->lock);
    lookup->result = result;
    lookup->savedErrno = savedErrno;
    lookup->endpoints = std::move(endpoints);
    lookup->finished = true;
    lookup->done.notify_all();
}

// Waits for whichever comes first, the worker's result or the cancellation; both wake the same
// condition variable.
class SystemResolver final : public Resolver {
public:
    std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port,
                                  const Cancellation& cancellation) override {
        cancellation.ThrowIfCancelled();
        auto lookup = std::make_shared<Lookup>();
        lookup->host = host;
        std::thread thread([lookup, port] { RunLookup(lookup, port); });
        // Taking the lock before notifying closes the gap between the waiter's test and its sleep,
        // where the wake-up would be lost. The registration is made before this thread holds the
        // lock, which the callback needs too.
        const Cancellation::Registration registration = cancellation.OnCancel([lookup] {
            std::lock_guard guard(lookup->lock);
            lookup->done.notify_all();
        });
        std::unique_lock guard(lookup->lock);
        // The loop tests again after each wake-up, as waits can end for no reason or by running
        // out of time.
        while (!lookup->finished && !cancellation.IsCancelled()) {
            if (const std::optional<std::chrono::milliseconds> left = cancellation.TimeLeft())
                lookup->done.wait_for(guard, *left);
            else
                lookup->done.wait(guard);
        }
        // A finished lookup wins over a cancellation that arrives at the same moment.
        if (!lookup->finished) {
            // getaddrinfo cannot be stopped; its thread ends on its own.
            guard.unlock();
            thread.detach();
            cancellation.ThrowIfCancelled();
        }
        guard.unlock();
        // The worker has already published, so the join is short; after it the fields are read
        // without the lock.
        thread.join();
        if (lookup->result == EAI_NONAME
#ifdef EAI_NODATA
            || lookup->result == EAI_NODATA
#endif
        )
            return {};
        if (lookup->result != 0) {
            if (lookup->result == EAI_SYSTEM)
                errno = lookup->savedErrno;
            const int code = SocketErrors::FromAddrInfo(lookup->result);
            throw SocketException(code, "Could not resolve " + host + ": " + ::gai_strerror(lookup->result));
        }
        // The explicit move is needed because a member, unlike a local variable, is not moved on
        // return by itself.
        return std::move(lookup->endpoints);
    }
};

} // namespace

Resolver& Resolver::System() {
    static SystemResolver resolver;
    return resolver;
}

} // namespace VesmarInstall
