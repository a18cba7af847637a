// FontGlyphAtlas: the glyphs of the game's bitmap fonts rendered once each into shared atlas pages.
//
// A glyph is keyed by font, character, font family and the three styles that
// change its image (black border, bold, italic); coloured glyphs are kept
// apart under their colour. Entries are made on first use and kept until
// Dispose.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/Rectangle.h"
#include "render/TextureAtlas.h"

class FontsLoader;

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

// Main thread only.
class FontGlyphAtlas {
public:
    static constexpr std::int32_t PageSize = 2048;

    struct Entry {
        // Null for a glyph without pixels.
        Platform::Texture2D* Texture = nullptr;
        std::int32_t OffsetX = 0;
        std::int32_t OffsetY = 0;
        std::int32_t Advance = 0;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        Platform::Rectangle Rect;
    };

    FontGlyphAtlas(FontsLoader& fonts, Platform::GraphicsDevice& device);

    // Bits 20-27 font, 4-19 character, 3 Unicode, 2 black border, 1 bold, 0 italic.
    static std::uint32_t Key(std::uint8_t font, char16_t character, bool unicode, bool border, bool bold,
                             bool italic);

    const Entry& GetEntry(std::uint8_t font, char16_t character, bool unicode, bool border, bool bold,
                          bool italic);
    // Colour 0 gives the plain entry. Unicode colours are packed colours (alpha high) drawn into the
    // glyph; ASCII colours are hue numbers.
    Entry GetColoredEntry(std::uint8_t font, char16_t character, bool unicode, bool border, bool bold,
                          bool italic, std::uint32_t color);
    // Renders the glyph through the fonts loader and packs it.
    Entry CreateEntry(std::uint8_t font, char16_t character, bool unicode, bool border, bool bold,
                      bool italic, std::uint32_t color);
    void Dispose();

    std::size_t get_Count() const { return plain_.size(); }
    std::size_t get_ColoredCount() const { return colored_.size(); }
    const TextureAtlas& get_Atlas() const { return atlas_; }

private:
    std::unordered_map<std::uint32_t, Entry> plain_;
    std::unordered_map<std::uint64_t, Entry> colored_;
    TextureAtlas atlas_;
    FontsLoader& fonts_;
};
