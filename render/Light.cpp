// Light: loading light shapes into the atlas.
#include "render/Light.h"

#include "base/art/LightsLoader.h"
#include "base/core/Log.h"
#include "base/files/EOFile.h"

#include <exception>
#include <string>

// Decodes a light shape on its first request and packs it into an atlas page, then answers from
// the entry table, whose size is fixed here from the light file, or 0 without one. A non-null
// texture marks an entry as loaded.
Light::Light(LightsLoader& loader, Platform::GraphicsDevice& device)
    : loader_(loader), atlas_(device, PageSize, PageSize),
      entries_(loader.get_LightFile() != nullptr ? loader.get_LightFile()->get_Entries().size() : 0) {}

const SpriteInfo& Light::GetLight(std::uint32_t id) {
    if (id >= entries_.size())
        return SpriteInfo::Empty();
    SpriteInfo& entry = entries_[id];
    if (entry.texture != nullptr)
        return entry;
    if (refused_.contains(id))
        return SpriteInfo::Empty();

    LightInfo light;
    try {
        light = loader_.GetLight(id);
    } catch (const std::exception& e) {
        Log::Error("light " + std::to_string(id) + " cannot be read: " + e.what());
    }
    if (light.Pixels.empty())
        return entry;
    entry.texture = atlas_.AddSprite(light.Pixels, true, light.Width, light.Height, entry.uv);
    if (entry.texture == nullptr) {
        // An atlas refusal is remembered for good, while an empty or unreadable shape is not and
        // reaches the loader again.
        refused_.insert(id);
        return SpriteInfo::Empty();
    }
    return entry;
}
