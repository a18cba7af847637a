// The plain TCP transport.
#include "network/TcpSocketWrapper.h"

#include "core/Log.h"
#include "network/SocketErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

#ifdef MSG_NOSIGNAL
// Carries raw bytes over a non-blocking POSIX socket. Connect resolves the host and tries its
// addresses through ConnectOne until one succeeds or the shared deadline passes, then stores the
// descriptor and reports through the events. Send and Read use that descriptor and translate errno
// through SocketErrors: a transient error ends the call quietly, and another one is thrown as
// SocketException. Read also notices when the peer closes and then releases the socket. The
// descriptor is a plain int for the driving thread, while the connected flag is atomic.
constexpr int SendFlags = MSG_NOSIGNAL;
#else
constexpr int SendFlags = 0; // SO_NOSIGPIPE is set on the socket instead
#endif

struct AddrInfoDeleter {
    void operator()(addrinfo* info) const { freeaddrinfo(info); }
};

} // namespace

TcpSocketWrapper::TcpSocketWrapper(std::chrono::milliseconds connectTimeout)
    : SocketWrapper(connectTimeout) {}

TcpSocketWrapper::~TcpSocketWrapper() {
    Close();
}

// May be called repeatedly: resetting fd_ keeps a second call from closing a descriptor number the
// system has since given to something else. It raises no event.
void TcpSocketWrapper::Close() {
    connected_.store(false, std::memory_order_release);
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::optional<SocketWrapper::EndPoint> TcpSocketWrapper::get_LocalEndPoint() const {
    if (fd_ < 0)
        return std::nullopt;
    EndPoint endPoint;
    // Passes the capacity in and gets the real address size back, which differs between IPv4 and
    // IPv6.
    socklen_t length = static_cast<socklen_t>(endPoint.capacity());
    if (::getsockname(fd_, endPoint.data(), &length) != 0)
        return std::nullopt;
    endPoint.resize(length);
    return endPoint;
}

// The caller owns the returned descriptor. Each failure path after socket() closes it, and `code`
// is left alone on success.
int TcpSocketWrapper::ConnectOne(const void* address, unsigned addressLength, int family,
                                 std::chrono::steady_clock::time_point deadline, int& code) {
    const int fd = ::socket(family, SOCK_STREAM, IPPROTO_TCP);
    if (fd < 0) {
        code = SocketErrors::FromErrno(errno);
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
#ifdef SO_NOSIGPIPE
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &one, sizeof one);
#endif
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    int result = ::connect(fd, static_cast<const sockaddr*>(address), static_cast<socklen_t>(addressLength));
    // With EINPROGRESS or EINTR the attempt goes on in the background, so it is awaited with poll
    // below rather than started again.
    if (result != 0 && errno != EINPROGRESS && errno != EINTR) {
        code = SocketErrors::FromErrno(errno);
        ::close(fd);
        return -1;
    }
    while (result != 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so less than one millisecond left counts as timed out. The
        // check also keeps a negative value from poll, which would wait without limit.
        if (left.count() <= 0) {
            code = SocketErrors::TimedOut;
            ::close(fd);
            return -1;
        }
        pollfd waiting{fd, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        // Going round again recomputes the time left, so signals cannot stretch the deadline.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            code = SocketErrors::FromErrno(errno);
            ::close(fd);
            return -1;
        }
        if (ready == 0)
            continue; // the deadline check above ends the wait
        // A ready socket only means that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
            code = SocketErrors::FromErrno(error);
            ::close(fd);
            return -1;
        }
        result = 0;
    }
    return fd;
}

void TcpSocketWrapper::Connect(const Uri& address) {
    if (get_IsConnected())
        return;
    Close();

    // Taken before the name lookup and shared by all addresses: time used by the lookup or one
    // address is gone for the next.
    const auto deadline = std::chrono::steady_clock::now() + ConnectTimeout();
    int code = SocketErrors::NotConnected;
    std::string failure;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    const int resolved = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found);
    std::unique_ptr<addrinfo, AddrInfoDeleter> addresses(found);
    if (resolved != 0) {
        code = SocketErrors::FromAddrInfo(resolved);
        failure = std::string(gai_strerror(resolved));
    } else {
        for (const addrinfo* entry = addresses.get(); entry != nullptr; entry = entry->ai_next) {
            // Each failure overwrites `code`, so the error reported is that of the last address
            // tried.
            const int fd = ConnectOne(entry->ai_addr, entry->ai_addrlen, entry->ai_family, deadline, code);
            if (fd >= 0) {
                fd_ = fd;
                break;
            }
            if (code == SocketErrors::TimedOut)
                break; // the time-out covers the whole connect
        }
        if (fd_ < 0)
            failure = SocketErrors::Describe(code);
    }

    if (fd_ < 0) {
        Log::Error("error while connecting " + failure);
        InvokeOnError(code);
        return;
    }

    // Set after fd_ and before the event, so a handler already sees a connected transport and can
    // send at once.
    connected_.store(true, std::memory_order_release);
    // An exception from a handler becomes an error event instead of leaving Connect. The socket is
    // not closed on this path.
    try {
        InvokeOnConnected();
    } catch (const SocketException& e) {
        Log::Error(std::string("error while connecting ") + e.what());
        InvokeOnError(e.Code());
    } catch (const std::exception& e) {
        Log::Error(std::string("error while connecting ") + e.what());
        InvokeOnError(SocketErrors::NotASocketError);
    }
}

// May take fewer bytes than asked: if 60 of 100 are taken, it returns 60 and the caller has to
// offer the other 40 again.
int TcpSocketWrapper::Send(const std::uint8_t* buffer, int offset, int count) {
    if (fd_ < 0)
        throw SocketException(SocketErrors::NotConnected);
    if (count <= 0)
        return 0;
    for (;;) {
        const ssize_t sent = ::send(fd_, buffer + offset, static_cast<std::size_t>(count), SendFlags);
        if (sent >= 0)
            return static_cast<int>(sent);
        const int code = SocketErrors::FromErrno(errno);
        if (code == SocketErrors::Interrupted)
            continue;
        // A full send buffer ends up here, so 0 means try later, not that the connection is lost.
        if (IsTransient(code))
            return 0;
        throw SocketException(code);
    }
}

// Keeps receiving until the buffer is full or nothing more is waiting. With an empty buffer the
// loop never runs, so a close by the peer is not noticed.
int TcpSocketWrapper::Read(std::span<std::uint8_t> buffer) {
    if (fd_ < 0 || !get_IsConnected())
        return 0;
    std::size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t received = ::recv(fd_, buffer.data() + got, buffer.size() - got, 0);
        if (received > 0) {
            got += static_cast<std::size_t>(received);
            continue;
        }
        if (received == 0) {
            if (got > 0)
                break; // hand out what came first; the close shows on the next read
            // Raised before Close, so handlers still find the descriptor open. A handler that
            // disconnects by itself does no harm, since Close then finds nothing to release.
            InvokeOnDisconnected();
            Close();
            return 0;
        }
        const int code = SocketErrors::FromErrno(errno);
        if (code == SocketErrors::Interrupted)
            continue;
        if (IsTransient(code))
            break;
        throw SocketException(code);
    }
    return static_cast<int>(got);
}
