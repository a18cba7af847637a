// Art: loading land tiles and statics into the atlas, their masks and bounds, and cursor images.
#include "render/Art.h"

#include "base/art/ArtLoader.h"
#include "base/art/ExpandColor15.h"
#include "base/art/HuesLoader.h"
#include "base/files/EOFile.h"
#include "core/Log.h"
#include "core/SaturatingConvert.h"

#include <algorithm>
#include <exception>
#include <string>

namespace {

// Opaque green, which marks the hot spot in a cursor image.
constexpr std::uint32_t HotSpotMark = 0xFF00FF00u;
// Serves both as a colour to remove from cursor images and as the alpha bits to set on a
// recoloured pixel.
constexpr std::uint32_t OpaqueBlack = 0xFF000000u;

// An 8-bit channel as 5 bits; a channel that was lit stays lit.
std::uint16_t To5Bits(std::uint32_t channel) {
    // The division takes 255 to 31 but 1 to 8 down to 0; those are raised to 1, so a dim channel
    // does not vanish.
    const std::uint32_t c = channel * 31 / 255;
    return static_cast<std::uint16_t>(channel != 0 && c == 0 ? 1 : c);
}

// Turns a loader exception into an empty image, so callers handle unreadable and absent art in the
// same way.
ArtInfo ReadArt(ArtLoader& loader, std::uint32_t id) {
    try {
        return loader.GetArt(id);
    } catch (const std::exception& e) {
        Log::Error("art " + std::to_string(id) + " cannot be read: " + e.what());
        return {};
    }
}

// Smallest and largest column and row of a non-zero pixel, as (x, y, max x - x, max y - y).
Platform::Rectangle OpaqueBounds(const ArtInfo& art) {
    const std::int32_t w = art.Width;
    const std::int32_t h = art.Height;
    // The minima start past the image and the maxima at 0, so the first opaque pixel replaces both
    // minima.
    std::int32_t minX = w, minY = h, maxX = 0, maxY = 0;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint32_t* row =
            art.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (std::int32_t x = 0; x < w; ++x) {
            if (row[x] == 0)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // The differences are one less than the pixel counts: opaque columns 3 to 10 give x 3 and
    // width 7.
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace

// TableSize reads loader_, and bounds_ takes its size from entries_, so those members have to be
// initialised before the ones that use them.
Art::Art(ArtLoader& loader, HuesLoader& hues, Platform::GraphicsDevice& device)
    : loader_(loader), hues_(hues), atlas_(device, PageSize, PageSize), entries_(TableSize()),
      bounds_(entries_.size()) {}

std::size_t Art::TableSize() const {
    std::size_t size = loader_.get_File() != nullptr ? loader_.get_File()->get_Entries().size() : 0;
    // The product's own images may reach past the art file's table.
    if (!loader_.get_OwnLand().empty())
        size = std::max<std::size_t>(size, loader_.get_OwnLand().rbegin()->first + 1u);
    // Statics follow the land tiles from StaticBase on, so a highest own static of 100 needs
    // StaticBase + 101 entries.
    if (!loader_.get_OwnStatics().empty())
        size = std::max<std::size_t>(size, StaticBase + loader_.get_OwnStatics().rbegin()->first + 1u);
    return size;
}

// Returns the cached sprite or decodes it on first use. Art that is missing gives the sprite of id
// 0, and art the atlas has refused gives the empty sprite. The reference may point into entries_,
// so it must not be kept across Reload.
const SpriteInfo& Art::Get(std::uint32_t id) {
    if (id >= entries_.size())
        return SpriteInfo::Empty();
    SpriteInfo& entry = entries_[id];
    if (entry.texture != nullptr)
        return entry;
    // Without this check, art that found no place in the atlas would be decoded again on each
    // request.
    if (refused_.contains(id))
        return SpriteInfo::Empty();

    const ArtInfo art = ReadArt(loader_, id);
    if (art.IsEmpty()) {
        // Ends the fallback: missing art calls Get(0), which would call itself forever if id 0
        // were missing too.
        if (id == 0)
            return SpriteInfo::Empty();
        // insert reports true only for a new id, so the message appears once per id until Reload
        // clears the set.
        if (missing_.insert(id).second)
            Log::Error("Texture not found for sprite: idx: " + std::to_string(id) +
                       "; itemid: " + (id > StaticBase ? std::to_string(id - StaticBase) : std::string("-")));
        return Get(0);
    }

    entry.texture = atlas_.AddSprite(art.Pixels, true, art.Width, art.Height, entry.uv);
    if (entry.texture == nullptr) {
        refused_.insert(id);
        return SpriteInfo::Empty();
    }
    // Masks and bounds are kept under the static's own number, without StaticBase; land tiles get
    // neither.
    if (id > StaticBase) {
        const std::uint32_t staticId = id - StaticBase;
        picker_.Set(staticId, art.Width, art.Height, art.Pixels);
        if (staticId < bounds_.size()) {
            bounds_[staticId] = OpaqueBounds(art);
        }
    }
    return entry;
}

// Does not load anything: a static that Get has not yet loaded has an empty rectangle, as does a
// number past the table.
Platform::Rectangle Art::GetOpaqueBounds(std::uint32_t staticId) const {
    return staticId < bounds_.size() ? bounds_[staticId] : Platform::Rectangle{};
}

void Art::Reload() {
    // The own images must be loaded first, since TableSize reads their highest ids.
    loader_.LoadOurs();
    entries_.assign(TableSize(), SpriteInfo{});
    bounds_.assign(entries_.size(), Platform::Rectangle{});
    picker_.Clear();
    refused_.clear();
    missing_.clear();
}

// Builds a cursor image straight from the loader, without the atlas or the cache. Marker, border
// and black pixels are made transparent, the rest is recoloured if a hue is given, and image and
// hot spot are scaled together. Returns null when the art is empty or scales down to nothing.
std::unique_ptr<CursorSurface> Art::CreateCursorSurfacePtr(std::uint16_t graphic, std::uint16_t hue,
                                                           std::int32_t& hotX, std::int32_t& hotY,
                                                           float scale) {
    hotX = 0;
    hotY = 0;
    ArtInfo art = ReadArt(loader_, StaticBase + graphic);
    if (art.IsEmpty())
        return nullptr;
    const std::int32_t w = art.Width;
    const std::int32_t h = art.Height;
    std::vector<std::uint32_t> pixels = std::move(art.Pixels);
    for (std::int32_t r = 0; r < h; ++r) {
        for (std::int32_t c = 0; c < w; ++c) {
            std::uint32_t& p = pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(w) +
                                      static_cast<std::size_t>(c)];
            if (p == 0)
                continue;
            // A mark in the left column gives the hot spot's row and one in the top row its
            // column, so marks at (0, 4) and (6, 0) give (6, 4). This test has to come before the
            // border test, which would erase the marks unread.
            if (p == HotSpotMark) {
                if (c == 0)
                    hotY = r;
                if (r == 0)
                    hotX = c;
                p = 0;
            } else if (p == OpaqueBlack || c == 0 || r == 0 || c == w - 1 || r == h - 1) {
                p = 0;
            } else if (hue != 0) {
                // The low byte goes to bits 10 to 14, the next to bits 5 to 9 and the third to
                // bits 0 to 4: a pixel of 0xFF0000FF becomes 0x7C00.
                const std::uint16_t colour = static_cast<std::uint16_t>(
                    To5Bits(p & 0xFF) << 10 | To5Bits((p >> 8) & 0xFF) << 5 | To5Bits((p >> 16) & 0xFF));
                // The alpha bits are set again because the 15-bit colour carried none.
                p = ExpandColor15(hues_.GetColor16(colour, hue)) | OpaqueBlack;
            }
        }
    }
    // Scaled by the same factor as the image, so the hot spot stays on the same detail: column 4
    // at scale 1.5 becomes 6.
    hotX = SaturatingConvert::ToInt32(static_cast<double>(static_cast<float>(hotX) * scale));
    hotY = SaturatingConvert::ToInt32(static_cast<double>(static_cast<float>(hotY) * scale));

    auto surface = std::make_unique<CursorSurface>();
    if (scale == 1.0f) {
        *surface = {w, h, std::move(pixels)};
        return surface;
    }
    const std::int32_t sw = SaturatingConvert::ToInt32(static_cast<double>(static_cast<float>(w) * scale));
    const std::int32_t sh = SaturatingConvert::ToInt32(static_cast<double>(static_cast<float>(h) * scale));
    // A very small, zero or negative scale ends here; the hot spot has been written by then.
    if (sw <= 0 || sh <= 0)
        return nullptr;
    surface->width = sw;
    surface->height = sh;
    surface->pixels.resize(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh));
    for (std::int32_t y = 0; y < sh; ++y) {
        // Nearest-pixel sampling with a 64-bit product, so that y * h cannot overflow. With h 32
        // and sh 48, the last row 47 reads 47 * 32 / 48 = 31; as y stays below sh, the source row
        // stays below h.
        const std::int64_t sy = static_cast<std::int64_t>(y) * h / sh;
        for (std::int32_t x = 0; x < sw; ++x) {
            const std::int64_t sx = static_cast<std::int64_t>(x) * w / sw;
            surface->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) +
                            static_cast<std::size_t>(x)] = pixels[static_cast<std::size_t>(sy * w + sx)];
        }
    }
    return surface;
}
