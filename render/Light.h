// Light: the cache of light shapes in atlas pages (no hit masks).
#pragma once

#include "render/SpriteInfo.h"
#include "render/TextureAtlas.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class LightsLoader;

namespace Platform {
class GraphicsDevice;
}

class Light {
public:
    static constexpr std::int32_t PageSize = 2048;

    Light(LightsLoader& loader, Platform::GraphicsDevice& device);

    // The empty entry for an id at or above the table, and for a shape the loader cannot give
    // (asked again next time).
    const SpriteInfo& GetLight(std::uint32_t id);

    TextureAtlas& get_Atlas() { return atlas_; }
    std::size_t get_Count() const { return entries_.size(); }

private:
    LightsLoader& loader_;
    TextureAtlas atlas_;
    std::vector<SpriteInfo> entries_;
    std::unordered_set<std::uint32_t> refused_;
};
