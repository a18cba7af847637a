// Socket error codes and the errno table.
#include "network/SocketErrors.h"

#include <boost/asio/error.hpp>
#include <boost/system/error_code.hpp>
#include <cerrno>
#include <fmt/format.h>
#include <netdb.h>

namespace SocketErrors {
namespace {

// Translates errno values, resolver results and Boost error codes into one numbering, and turns
// those numbers into text for logs. FromErrno does the central lookup; the other two translators
// pass it the values that are really errno values and handle resolver codes themselves. Describe
// searches the same table by code instead of by errno, then the extra rows. The tables are
// constant, so the only outside state read is errno.
struct Row {
    int errnoValue;
    int code;
    const char* description;
};

// The one table: errno value, code, description. EWOULDBLOCK and EAGAIN are
// the same number on Linux and macOS, ENOTSUP and EOPNOTSUPP on Linux.
constexpr Row Table[] = {
    {EINTR, Interrupted, "interrupted call"},
    {EBADF, 10009, "bad file descriptor"},
    {EACCES, 10013, "permission denied"},
    {EFAULT, 10014, "bad address"},
    {EINVAL, 10022, "invalid argument"},
    {EMFILE, 10024, "too many open sockets"},
    {EAGAIN, WouldBlock, "operation would block"},
    {EINPROGRESS, InProgress, "operation in progress"},
    {EALREADY, 10037, "operation already in progress"},
    {ENOTSOCK, 10038, "not a socket"},
    {EDESTADDRREQ, 10039, "destination address required"},
    {EMSGSIZE, MessageTooLong, "message too long"},
    {EPROTOTYPE, 10041, "wrong protocol type"},
    {ENOPROTOOPT, 10042, "protocol option not available"},
    {EPROTONOSUPPORT, 10043, "protocol not supported"},
    {ESOCKTNOSUPPORT, 10044, "socket type not supported"},
    {EOPNOTSUPP, 10045, "operation not supported"},
    {EPFNOSUPPORT, 10046, "protocol family not supported"},
    {EAFNOSUPPORT, 10047, "address family not supported"},
    {EADDRINUSE, 10048, "address already in use"},
    {EADDRNOTAVAIL, 10049, "address not available"},
    {ENETDOWN, 10050, "network is down"},
    {ENETUNREACH, 10051, "network unreachable"},
    {ENETRESET, 10052, "connection reset by the network"},
    {ECONNABORTED, ConnectionAborted, "connection aborted"},
    {ECONNRESET, ConnectionReset, "connection reset by the peer"},
    {ENOBUFS, NoBufferSpace, "no buffer space available"},
    {ENOMEM, NoBufferSpace, "no buffer space available"},
    {EISCONN, 10056, "socket already connected"},
    {ENOTCONN, NotConnected, "socket not connected"},
    {EPIPE, Shutdown, "connection shut down"},
    {ESHUTDOWN, Shutdown, "connection shut down"},
    {ETIMEDOUT, TimedOut, "connection timed out"},
    {ECONNREFUSED, ConnectionRefused, "connection refused"},
    {EHOSTDOWN, 10064, "host is down"},
    {EHOSTUNREACH, HostUnreachable, "host unreachable"},
};

// Codes that have no errno of their own.
constexpr Row Extra[] = {
    {0, IoPending, "I/O pending"},
    {0, HostNotFound, "host not found"},
    {0, TryAgain, "temporary failure of name resolution"},
    {0, NoRecovery, "name resolution failed"},
    {0, NoData, "no address for the host name"},
};

} // namespace

// A linear search in which the first matching row wins. Zero has no row in this table, so it gives
// -1 here, while FromErrorCode answers 0 for success before it gets this far.
int FromErrno(int errnoValue) {
    // The table lists only EAGAIN. Where EWOULDBLOCK is a different number, it would otherwise
    // come out as -1.
    if (errnoValue == EWOULDBLOCK)
        return WouldBlock;
    for (const Row& row : Table)
        if (row.errnoValue == errnoValue)
            return row.code;
    return NotASocketError;
}

// EAI_* results are numbered separately from errno, so they must not be passed to FromErrno
// directly.
int FromAddrInfo(int eaiValue) {
    switch (eaiValue) {
    case EAI_AGAIN:
        return TryAgain;
    case EAI_NONAME:
        return HostNotFound;
    case EAI_FAIL:
        return NoRecovery;
#ifdef EAI_NODATA
    // Not every platform's netdb.h defines this name, hence the guard.
    case EAI_NODATA:
        return NoData;
#endif
    case EAI_MEMORY:
        return NoBufferSpace;
    case EAI_SYSTEM:
        // Correct only while errno still holds the value getaddrinfo() left, so call this before
        // anything that may change it.
        return FromErrno(errno);
    default:
        return NotASocketError;
    }
}

int FromErrorCode(const boost::system::error_code& error) {
    if (!error)
        return 0;
    // On POSIX systems both categories carry errno values, so one lookup serves both.
    if (error.category() == boost::system::system_category() ||
        error.category() == boost::system::generic_category())
        return FromErrno(error.value());
    // Values of this category are small numbers that overlap errno values, so the category has to
    // be checked before the value means anything.
    if (error.category() == boost::asio::error::get_netdb_category()) {
        switch (error.value()) {
        case HOST_NOT_FOUND:
            return HostNotFound;
        case TRY_AGAIN:
            return TryAgain;
        case NO_RECOVERY:
            return NoRecovery;
        case NO_DATA:
            return NoData;
        default:
            return NotASocketError;
        }
    }
    return NotASocketError;
}

// Describe(10060) gives "connection timed out (10060)"; a code in neither table, such as -1, gives
// "socket error -1". Rows that share a code share their text, so taking the first match loses
// nothing.
std::string Describe(int code) {
    for (const Row& row : Table)
        if (row.code == code)
            return fmt::format("{} ({})", row.description, code);
    for (const Row& row : Extra)
        if (row.code == code)
            return fmt::format("{} ({})", row.description, code);
    return fmt::format("socket error {}", code);
}

} // namespace SocketErrors
