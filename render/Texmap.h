// Texmap: the cache of ground textures of stretched land in atlas pages, with a hit mask each.
#pragma once

#include "render/PixelPicker.h"
#include "render/SpriteInfo.h"
#include "render/TextureAtlas.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class TexmapsLoader;

namespace Platform {
class GraphicsDevice;
}

class Texmap {
public:
    static constexpr std::int32_t PageSize = 2048;

    Texmap(TexmapsLoader& loader, Platform::GraphicsDevice& device);

    // The empty entry for an id at or above the table, and for a texture the loader cannot
    // give (asked again next time).
    const SpriteInfo& GetTexmap(std::uint32_t id);

    // Masks keyed by texture id.
    PixelPicker& get_Picker() { return picker_; }
    const PixelPicker& get_Picker() const { return picker_; }
    TextureAtlas& get_Atlas() { return atlas_; }
    std::size_t get_Count() const { return entries_.size(); }

private:
    TexmapsLoader& loader_;
    TextureAtlas atlas_;
    PixelPicker picker_;
    std::vector<SpriteInfo> entries_;
    std::unordered_set<std::uint32_t> refused_;
};
