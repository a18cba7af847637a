// A loopback TCP socket for connect tests: one that accepts, one that stays silent, one that refuses.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include <boost/asio/ip/tcp.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

// Listening, silent or refusing.
class LoopbackListener {
public:
    using Endpoint = boost::asio::ip::tcp::endpoint;

    enum class Mode {
        Listening, // accepts
        Silent,    // a full queue: connects neither succeed nor fail
        Refusing,  // bound, not listening: connects are refused at once
    };

    explicit LoopbackListener(Mode mode, const char* address = "127.0.0.1") {
        const Endpoint any = Endpoint(boost::asio::ip::make_address(address), 0);
        fd_ = ::socket(any.protocol().family(), SOCK_STREAM, 0);
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::bind(fd_, any.data(), static_cast<socklen_t>(any.size())), 0);
        Endpoint bound = any;
        socklen_t length = static_cast<socklen_t>(bound.capacity());
        ::getsockname(fd_, bound.data(), &length);
        endpoint_ = bound;
        if (mode == Mode::Refusing)
            return;
        EXPECT_EQ(::listen(fd_, 0), 0);
        if (mode == Mode::Silent) {
            // With a backlog of 0 the first connection fills the queue; the
            // kernel then drops every further handshake.
            filler_ = ::socket(any.protocol().family(), SOCK_STREAM, 0);
            EXPECT_EQ(::connect(filler_, bound.data(), static_cast<socklen_t>(bound.size())), 0);
        }
    }
    ~LoopbackListener() {
        if (filler_ >= 0)
            ::close(filler_);
        ::close(fd_);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    const Endpoint& Address() const { return endpoint_; }

    // A connection waiting to be accepted, or -1.
    int Accept(std::chrono::milliseconds wait) const {
        pollfd poll{fd_, POLLIN, 0};
        if (::poll(&poll, 1, static_cast<int>(wait.count())) != 1)
            return -1;
        return ::accept(fd_, nullptr, nullptr);
    }

private:
    int fd_ = -1;
    int filler_ = -1;
    Endpoint endpoint_;
};

} // namespace TestSupport
