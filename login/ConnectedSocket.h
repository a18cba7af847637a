// A connected TCP socket that closes itself unless handed on.
#pragma once

namespace VesmarInstall {

class ConnectedSocket {
public:
    ConnectedSocket() = default;
    explicit ConnectedSocket(int fd) : fd_(fd) {}
    ~ConnectedSocket() { Close(); }
    ConnectedSocket(ConnectedSocket&& other) noexcept : fd_(other.Release()) {}
    ConnectedSocket& operator=(ConnectedSocket&& other) noexcept;
    ConnectedSocket(const ConnectedSocket&) = delete;
    ConnectedSocket& operator=(const ConnectedSocket&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // The descriptor, now the caller's to close.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Close();

private:
    int fd_ = -1;
};

} // namespace VesmarInstall
