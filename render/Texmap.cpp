// Texmap: loading ground textures into the atlas with their masks.
#include "render/Texmap.h"

#include "render/AtlasEntries.h"

#include "base/art/TexmapsLoader.h"
#include "base/files/EOFile.h"

#include <exception>
#include <string>

Texmap::Texmap(TexmapsLoader& loader, Platform::GraphicsDevice& device)
    : loader_(loader), atlas_(device, PageSize, PageSize),
      entries_(loader.get_TexmapFile() != nullptr ? loader.get_TexmapFile()->get_Entries().size() : 0) {}

const SpriteInfo& Texmap::GetTexmap(std::uint32_t id) {
    return AtlasEntries::Get(
        entries_, refused_, atlas_, id, "texture map", [&] { return loader_.GetTexmap(id); },
        [&](const TexmapInfo& texmap) { picker_.Set(id, texmap.Width, texmap.Height, texmap.Pixels); });
}
