// Art: the cache of land tiles and statics in atlas pages, with hit masks and opaque bounds of statics.
//
// Ids below 0x4000 are land tiles, 0x4000 + n is static n. An image is decoded
// and packed the first time it is asked for and kept for the run.
#pragma once

#include "platform/Rectangle.h"
#include "render/CursorSurface.h"
#include "render/PixelPicker.h"
#include "render/SpriteInfo.h"
#include "render/TextureAtlas.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class ArtLoader;
class HuesLoader;

namespace Platform {
class GraphicsDevice;
}

class Art {
public:
    static constexpr std::int32_t PageSize = 4096;
    static constexpr std::uint32_t StaticBase = 0x4000;

    Art(ArtLoader& loader, HuesLoader& hues, Platform::GraphicsDevice& device);

    // The empty entry for an id at or above the table; a missing image logs an error and
    // gives art 0 in its place.
    const SpriteInfo& Get(std::uint32_t id);
    const SpriteInfo& GetLand(std::uint32_t id) { return Get(id & ~StaticBase); }
    // Rereads the product's own art files and forgets every entry, bound and mask; the pages stay.
    void Reload();

    // The opaque rectangle of a loaded static (x, y, width, height of its non-zero pixels); an
    // image without one gives (width, height, -width, -height). Zero for unknown ids.
    Platform::Rectangle GetOpaqueBounds(std::uint32_t staticId) const;

    // The static art of `graphic` as a colour cursor: green marks the hot spot, black and the
    // outer ring of pixels become transparent, the rest takes the hue. Null without art.
    std::unique_ptr<CursorSurface> CreateCursorSurfacePtr(std::uint16_t graphic, std::uint16_t hue,
                                                          std::int32_t& hotX, std::int32_t& hotY,
                                                          float scale);

    // Masks of statics, keyed by static id.
    PixelPicker& get_Picker() { return picker_; }
    const PixelPicker& get_Picker() const { return picker_; }
    TextureAtlas& get_Atlas() { return atlas_; }
    std::size_t get_Count() const { return entries_.size(); }

private:
    std::size_t TableSize() const;

    ArtLoader& loader_;
    HuesLoader& hues_;
    TextureAtlas atlas_;
    PixelPicker picker_;
    std::vector<SpriteInfo> entries_;
    std::vector<Platform::Rectangle> bounds_;
    // Images the atlas refused: asked again they give the empty entry without a new error.
    std::unordered_set<std::uint32_t> refused_;
    // Images found missing: the pointer and the world ask for theirs every frame, the log hears once.
    std::unordered_set<std::uint32_t> missing_;
};
