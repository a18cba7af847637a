// PluginDrawCommands: runs a plug-in's list of draw records on the graphics device, every record
// checked before it reaches GL.
#pragma once

#include <cstdint>

namespace Platform {
class GraphicsDevice;
}
class Plugin;

class PluginDrawCommands {
public:
    // Size of one record of the list.
    static constexpr std::int32_t RecordSize = 232;

    // Nothing for a null list or a count below 1.
    static void HandleCmdList(Platform::GraphicsDevice& device, const void* list, std::int32_t count,
                              Plugin& plugin);
};
