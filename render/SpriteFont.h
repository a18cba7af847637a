// SpriteFont: a bitmap font of one glyph sheet read from an XNB file, with its measuring rules.
//
// The file is XNB version 4 or 5, uncompressed, little-endian; its sheet is
// 32-bit colour or DXT3 blocks. Every per-glyph list shares the glyph index,
// the position of the character in the character map.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Rectangle.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class SpriteFont {
public:
    // A file that ends before what it announces.
    class EndOfDataError : public std::runtime_error {
    public:
        EndOfDataError() : std::runtime_error("Unexpected end of the XNB data") {}
    };
    class InvalidVersionError : public std::runtime_error {
    public:
        InvalidVersionError() : std::runtime_error("Invalid XNB version") {}
    };
    // Anything else a file gets wrong: its lists disagree, its sheet is too large, a character is
    // not UTF-8.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    SpriteFont(std::unique_ptr<Platform::Texture2D> texture, std::vector<Platform::Rectangle> glyphs,
               std::vector<Platform::Rectangle> cropping, std::vector<char16_t> characterMap,
               std::int32_t lineSpacing, float spacing, std::vector<Platform::Vector3> kerning,
               std::optional<char16_t> defaultCharacter);
    ~SpriteFont();
    SpriteFont(const SpriteFont&) = delete;
    SpriteFont& operator=(const SpriteFont&) = delete;

    // Reads one font file. Throws EndOfDataError, InvalidVersionError or FormatError.
    static std::unique_ptr<SpriteFont> Create(Platform::GraphicsDevice& device,
                                              std::span<const std::uint8_t> bytes);

    // (width, height) of the text: every finished line counts one line spacing, the last one the
    // tallest of its glyph cells (at least the line spacing).
    Platform::Vector2 MeasureString(std::u16string_view text) const;

    // The glyph index that draws the character: its own, else the default character's, else
    // '?''s; none when the font has neither.
    std::optional<std::size_t> GlyphIndex(char16_t c) const;

    // RGBA bytes (width x height x 4) of DXT3 blocks; the data must hold every block.
    static std::vector<std::uint8_t> DecompressDxt3(std::span<const std::uint8_t> data, std::int32_t width,
                                                    std::int32_t height);
    // One 16-byte block into the pixels of the output that lie inside width x height.
    static void DecompressDxt3Block(std::span<const std::uint8_t> block, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height, std::span<std::uint8_t> output);
    // A 5-6-5 colour as red, green, blue bytes.
    static void ConvertRgb565ToRgb888(std::uint16_t color, std::uint8_t& red, std::uint8_t& green,
                                      std::uint8_t& blue);

    const Platform::Texture2D& get_Texture() const { return *texture_; }
    std::span<const char16_t> get_Characters() const { return characters_; }
    const std::vector<Platform::Rectangle>& get_GlyphData() const { return glyphs_; }
    const std::vector<Platform::Rectangle>& get_CroppingData() const { return cropping_; }
    // Per glyph: left bearing, width, right bearing.
    const std::vector<Platform::Vector3>& get_Kerning() const { return kerning_; }
    const std::vector<char16_t>& get_CharacterMap() const { return characterMap_; }
    std::int32_t get_LineSpacing() const { return lineSpacing_; }
    float get_Spacing() const { return spacing_; }
    std::optional<char16_t> get_DefaultCharacter() const { return defaultCharacter_; }

private:
    std::optional<std::size_t> Find(char16_t c) const;

    std::vector<char16_t> characters_;
    std::unique_ptr<Platform::Texture2D> texture_;
    std::vector<Platform::Rectangle> glyphs_;
    std::vector<Platform::Rectangle> cropping_;
    std::vector<Platform::Vector3> kerning_;
    std::vector<char16_t> characterMap_;
    std::int32_t lineSpacing_;
    float spacing_;
    std::optional<char16_t> defaultCharacter_;
    std::unordered_map<char16_t, std::size_t> index_;
};
