// PluginDrawCommands: runs a plug-in's list of draw records on the graphics device, every record
// checked before it reaches GL; a bad record is skipped with one warning per plug-in and kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Platform {
class GraphicsDevice;
}
class Plugin;
class PluginResources;

class PluginDrawCommands {
public:
    // Size of one record of the list.
    static constexpr std::int32_t RecordSize = 232;

    // Nothing for a null list or a count below 1. Viewport, scissor, blend factor, the three states
    // and sampler slot 0 are as before afterwards.
    static void HandleCmdList(Platform::GraphicsDevice& device, const void* list, std::int32_t count,
                              Plugin& plugin);

    // The checks alone, without a device: creations make resources of their shape only. `bad` hears
    // each skipped record; the answer is the count of records that passed.
    static std::int32_t Check(const void* list, std::int32_t count, PluginResources& resources,
                              const std::function<void(std::int32_t kind, const std::string& why)>& bad);
};
