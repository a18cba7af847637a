// Socket error codes in the Windows Sockets numbering, and the one table
// that maps the platform's errno values (and resolver failures) to them.
//
// Connection failures travel as these numbers on every platform; -1 stands
// for a failure that is no socket error. SocketException carries one code.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace boost::system {
class error_code;
}

namespace SocketErrors {

constexpr int NotASocketError = -1;
constexpr int IoPending = 997;
constexpr int Interrupted = 10004;
constexpr int WouldBlock = 10035;
constexpr int InProgress = 10036;
constexpr int MessageTooLong = 10040;
constexpr int ConnectionAborted = 10053;
constexpr int ConnectionReset = 10054;
constexpr int NoBufferSpace = 10055;
constexpr int NotConnected = 10057;
constexpr int Shutdown = 10058;
constexpr int TimedOut = 10060;
constexpr int ConnectionRefused = 10061;
constexpr int HostUnreachable = 10065;
constexpr int HostNotFound = 11001;
constexpr int TryAgain = 11002;
constexpr int NoRecovery = 11003;
constexpr int NoData = 11004;

// The code of an errno value; -1 for one the table does not know.
int FromErrno(int errnoValue);
// The code of a getaddrinfo() result (EAI_*); EAI_SYSTEM reads errno.
int FromAddrInfo(int eaiValue);
// The code of a system or resolver error_code (Boost.Asio's categories
// included); -1 for any other category.
int FromErrorCode(const boost::system::error_code& error);
// A short English description of a code, for log lines.
std::string Describe(int code);

} // namespace SocketErrors

// A socket failure with its code; thrown by transports, caught by NetClient.
class SocketException : public std::runtime_error {
public:
    SocketException(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    explicit SocketException(int code) : SocketException(code, SocketErrors::Describe(code)) {}
    [[nodiscard]] int Code() const { return code_; }

private:
    int code_;
};
