// Texmap: loading ground textures into the atlas with their masks.
#include "render/Texmap.h"

#include "base/art/TexmapsLoader.h"
#include "base/core/Log.h"
#include "base/files/EOFile.h"

#include <exception>
#include <string>

// Fills one entry per id on first request: the loader gives the pixels, the atlas stores them and
// the picker gets their mask. entries_ is sized once here, so references handed out stay valid
// while the object lives.
Texmap::Texmap(TexmapsLoader& loader, Platform::GraphicsDevice& device)
    : loader_(loader), atlas_(device, PageSize, PageSize),
      entries_(loader.get_TexmapFile() != nullptr ? loader.get_TexmapFile()->get_Entries().size() : 0) {}

const SpriteInfo& Texmap::GetTexmap(std::uint32_t id) {
    if (id >= entries_.size())
        return SpriteInfo::Empty();
    SpriteInfo& entry = entries_[id];
    if (entry.texture != nullptr)
        return entry;
    if (refused_.contains(id))
        return SpriteInfo::Empty();

    TexmapInfo texmap;
    try {
        texmap = loader_.GetTexmap(id);
    } catch (const std::exception& e) {
        Log::Error("texture map " + std::to_string(id) + " cannot be read: " + e.what());
    }
    // Nothing is remembered for an image without pixels, so the next call asks the loader again.
    if (texmap.Pixels.empty())
        return entry;
    entry.texture = atlas_.AddSprite(texmap.Pixels, true, texmap.Width, texmap.Height, entry.uv);
    if (entry.texture == nullptr) {
        // Remembering the id keeps later calls from loading the image and logging the atlas error
        // again.
        refused_.insert(id);
        return SpriteInfo::Empty();
    }
    picker_.Set(id, texmap.Width, texmap.Height, texmap.Pixels);
    return entry;
}
