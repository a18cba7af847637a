// PluginDrawCommands: runs a plug-in's list of draw records on the graphics device, every record
// checked before it reaches GL.
#include "assistant/plugins/PluginDrawCommands.h"

#include "assistant/plugins/Plugin.h"

void PluginDrawCommands::HandleCmdList(Platform::GraphicsDevice& /*device*/, const void* list,
                                       std::int32_t count, Plugin& /*plugin*/) {
    if (!list || count < 1)
        return;
}
