// ClientPlugins: the plug-in host of the run over its game context: the host's view of the client,
// and the packet spine's receive and send chains through it.
#pragma once

#include <memory>

#include "assistant/plugins/PluginHost.h"

struct WiringKit;

namespace ClientPlugins {

// The host for the plugins slot, with the receive and send chains installed over it.
std::shared_ptr<PluginHost> Create(const WiringKit& kit);

} // namespace ClientPlugins
