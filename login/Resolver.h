// Name resolution to all of a host's addresses, for the installer's racing connect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>

#include "login/Cancellation.h"

namespace VesmarInstall {

class Resolver {
public:
    using Endpoint = boost::asio::ip::tcp::endpoint;

    virtual ~Resolver() = default;

    // Every address of `host` (any family), in the resolver's order, each
    // with `port`; empty when the host is not known. Throws SocketException
    // for another resolver failure and CancelledError when cancelled first.
    virtual std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port,
                                          const Cancellation& cancellation) = 0;

    // The system's resolver (getaddrinfo). It runs on a thread of its own so
    // that a cancellation need not wait for a slow name server.
    static Resolver& System();
};

} // namespace VesmarInstall
