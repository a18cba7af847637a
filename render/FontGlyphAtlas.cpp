// FontGlyphAtlas: rendering glyphs with the fonts loader and packing them into the pages.
#include "render/FontGlyphAtlas.h"

#include "base/fonts/FontsLoader.h"

// Turns a font, character and style into a glyph entry, rendering it on first request and
// answering repeats from a map. Plain and coloured lookups each build a key and search their own
// map; a miss goes through CreateEntry, which renders the glyph and packs its pixels into the
// atlas. Entries point at atlas textures, so Dispose drops the maps along with the pages.
FontGlyphAtlas::FontGlyphAtlas(FontsLoader& fonts, Platform::GraphicsDevice& device)
    : atlas_(device, PageSize, PageSize), fonts_(fonts) {}

std::uint32_t FontGlyphAtlas::Key(std::uint8_t font, char16_t character, bool unicode, bool border, bool bold,
                                  bool italic) {
    // The character fills bits 4 to 19 exactly, so no field overlaps another: font 1, character
    // 0x41, Unicode and bold give 0x100000 + 0x410 + 8 + 2 = 0x10041A.
    return std::uint32_t(font) << 20 | std::uint32_t(character) << 4 | std::uint32_t(unicode) << 3 |
           std::uint32_t(border) << 2 | std::uint32_t(bold) << 1 | std::uint32_t(italic);
}

const FontGlyphAtlas::Entry& FontGlyphAtlas::GetEntry(std::uint8_t font, char16_t character, bool unicode,
                                                      bool border, bool bold, bool italic) {
    const std::uint32_t key = Key(font, character, unicode, border, bold, italic);
    if (const auto it = plain_.find(key); it != plain_.end())
        return it->second;
    // The returned reference survives later insertions, as an unordered_map never moves its
    // elements, but not Dispose.
    return plain_.emplace(key, CreateEntry(font, character, unicode, border, bold, italic, 0)).first->second;
}

FontGlyphAtlas::Entry FontGlyphAtlas::GetColoredEntry(std::uint8_t font, char16_t character, bool unicode,
                                                      bool border, bool bold, bool italic,
                                                      std::uint32_t color) {
    if (color == 0)
        return GetEntry(font, character, unicode, border, bold, italic);
    // The glyph key takes the upper 32 bits and the colour the lower, so one glyph in two colours
    // makes two entries.
    const std::uint64_t key =
        std::uint64_t(Key(font, character, unicode, border, bold, italic)) << 32 | color;
    if (const auto it = colored_.find(key); it != colored_.end())
        return it->second;
    return colored_.emplace(key, CreateEntry(font, character, unicode, border, bold, italic, color))
        .first->second;
}

FontGlyphAtlas::Entry FontGlyphAtlas::CreateEntry(std::uint8_t font, char16_t character, bool unicode,
                                                  bool border, bool bold, bool italic, std::uint32_t color) {
    const SingleGlyphInfo glyph =
        unicode ? fonts_.RenderSingleGlyphUnicode(font, character, border, bold, italic, color)
                : fonts_.RenderSingleGlyphASCII(font, character, static_cast<std::uint16_t>(color));
    Entry entry;
    entry.OffsetX = glyph.OffsetX;
    entry.OffsetY = glyph.OffsetY;
    entry.Advance = glyph.Advance;
    // A glyph without enough pixels for its size keeps its offsets and advance but a null texture,
    // so a blank can still move the pen. Widening before the multiplication keeps the product from
    // overflowing 32 bits.
    if (!glyph.Pixels.empty() && glyph.Width > 0 && glyph.Height > 0 &&
        glyph.Pixels.size() >= std::size_t(glyph.Width) * std::size_t(glyph.Height)) {
        entry.Texture = atlas_.AddSprite(glyph.Pixels, true, glyph.Width, glyph.Height, entry.Rect);
        if (entry.Texture != nullptr) {
            entry.Width = glyph.Width;
            entry.Height = glyph.Height;
        }
    }
    return entry;
}

void FontGlyphAtlas::Dispose() {
    atlas_.Dispose();
    plain_.clear();
    colored_.clear();
}
