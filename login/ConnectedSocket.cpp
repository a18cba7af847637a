// A connected TCP socket that closes itself unless handed on.
#include "login/ConnectedSocket.h"

#include <unistd.h>

namespace VesmarInstall {

ConnectedSocket& ConnectedSocket::operator=(ConnectedSocket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

void ConnectedSocket::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace VesmarInstall
