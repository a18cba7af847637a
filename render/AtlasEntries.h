// AtlasEntries: the caches' one path from an id to its atlas sprite, read on first use.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "core/Log.h"
#include "render/SpriteInfo.h"
#include "render/TextureAtlas.h"

namespace AtlasEntries {

// The entry of `id`, read with `read` and packed into the atlas the first time it is asked for.
// A read that throws is logged and gives the empty entry (asked again next time); an image the
// atlas refuses is remembered, so it is refused once. `added` sees each image that was packed.
template <typename Read, typename Added>
const SpriteInfo& Get(std::vector<SpriteInfo>& entries, std::unordered_set<std::uint32_t>& refused,
                      TextureAtlas& atlas, std::uint32_t id, std::string_view what, Read&& read,
                      Added&& added) {
    if (id >= entries.size())
        return SpriteInfo::Empty();
    SpriteInfo& entry = entries[id];
    if (entry.texture != nullptr)
        return entry;
    if (refused.contains(id))
        return SpriteInfo::Empty();

    std::decay_t<std::invoke_result_t<Read>> image;
    try {
        image = read();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " " + std::to_string(id) + " cannot be read: " + e.what());
    }
    if (image.Pixels.empty())
        return entry;
    entry.texture = atlas.AddSprite(image.Pixels, true, image.Width, image.Height, entry.uv);
    if (entry.texture == nullptr) {
        refused.insert(id);
        return SpriteInfo::Empty();
    }
    added(image);
    return entry;
}

} // namespace AtlasEntries
