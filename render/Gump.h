// Renderer::Gumps::Gump: the cache of interface pictures in atlas pages, with a hit mask each.
#pragma once

#include "render/PixelPicker.h"
#include "render/SpriteInfo.h"
#include "render/TextureAtlas.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class GumpsLoader;

namespace Platform {
class GraphicsDevice;
}

namespace Renderer::Gumps {

class Gump {
public:
    static constexpr std::int32_t PageSize = 4096;

    Gump(GumpsLoader& loader, Platform::GraphicsDevice& device);

    // The empty entry for an id at or above the table, and for a picture the loader cannot
    // give (asked again next time).
    const SpriteInfo& GetGump(std::uint32_t id);
    // Rereads the product's own gump files and forgets every entry and mask; the pages stay.
    void Reload();

    // Masks keyed by gump id.
    PixelPicker& get_Picker() { return picker_; }
    const PixelPicker& get_Picker() const { return picker_; }
    TextureAtlas& get_Atlas() { return atlas_; }
    std::size_t get_Count() const { return entries_.size(); }

private:
    std::size_t TableSize() const;

    GumpsLoader& loader_;
    TextureAtlas atlas_;
    PixelPicker picker_;
    std::vector<SpriteInfo> entries_;
    std::unordered_set<std::uint32_t> refused_;
};

} // namespace Renderer::Gumps
