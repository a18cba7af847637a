// What the installer's connect step needs to open one new connection: the host, its port and how to race.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "login/Resolver.h"

namespace VesmarInstall {

struct ConnectContext {
    // A name or an address literal, without brackets.
    std::string Host;
    std::uint16_t Port = 0;
    Resolver* resolver = &Resolver::System();
    // How long an attempt runs alone before the next address is tried too.
    std::chrono::milliseconds Stagger{250};
};

} // namespace VesmarInstall
