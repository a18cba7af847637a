// The installer's connect step: racing TCP connections to all of a host's addresses.
#pragma once

#include <vector>

#include "login/Cancellation.h"
#include "login/ConnectContext.h"
#include "login/ConnectedSocket.h"
#include "login/Resolver.h"

namespace VesmarInstall {

// One IPv4 address, then one IPv6 address, and so on, each family in the
// resolver's order; the longer family's rest comes last.
std::vector<Resolver::Endpoint> OrderAddresses(const std::vector<Resolver::Endpoint>& addresses);

// A TCP socket of the address's family, without Nagle's delay, connected.
// Throws SocketException, or CancelledError when cancelled first.
ConnectedSocket ConnectOne(const Resolver::Endpoint& address, const Cancellation& cancellation);

// Resolves the context's host and connects to its addresses in the order
// above, starting the next one whenever an attempt fails or has run for the
// stagger alone. The first to connect wins; the others are stopped, and any
// that connected anyway are closed before this returns. Throws
// SocketException 11001 for a host without addresses, the last attempt's
// failure when all failed, and CancelledError when cancelled (a time limit
// of `cancellation` included).
ConnectedSocket ConnectRacing(const ConnectContext& context, const Cancellation& cancellation);

} // namespace VesmarInstall
