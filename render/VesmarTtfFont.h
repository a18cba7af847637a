// VesmarTtfFont: a TrueType font rasterised once at one pixel height into a square glyph atlas, with kerning.
//
// The atlas holds the printable Latin-1 characters (32 to 126 and 160 to
// 255) that the font has, and always the space. Measuring and drawing look
// a character up, else '?', else skip it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Rectangle.h"
#include "platform/Vector2.h"

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class SpriteBatch;

class VesmarTtfFont {
public:
    // The bytes are no TrueType font, or its glyphs need a larger atlas than MaxAtlasSize.
    class InvalidOperationError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Glyph {
        // The glyph's pixels in the atlas; empty for a glyph without ink such as the space.
        Platform::Rectangle Source;
        // Left edge of the box from the pen.
        float OffsetX = 0;
        // Top of the box from the line top.
        float OffsetY = 0;
        float Advance = 0;

        bool operator==(const Glyph&) const = default;
        // "Glyph { Source = {X:1 Y:1 Width:5 Height:9}, OffsetX = 0, OffsetY = 3.5, Advance = 6 }".
        std::string ToString() const;
    };

    static constexpr std::int32_t MaxAtlasSize = 8192;

    ~VesmarTtfFont();
    VesmarTtfFont(const VesmarTtfFont&) = delete;
    VesmarTtfFont& operator=(const VesmarTtfFont&) = delete;

    // Throws InvalidOperationError "not a TrueType font" for bytes the rasteriser cannot open.
    static std::unique_ptr<VesmarTtfFont> Create(Platform::GraphicsDevice& device,
                                                 std::span<const std::uint8_t> fontBytes, float pixelHeight);

    // The width in pixels: advances plus the kerning between neighbours.
    float Measure(std::u16string_view characters) const;
    // Lines that fit the width, split at line feeds and then between words; a word wider than the
    // width stays whole on its own line.
    std::vector<std::u16string> Wrap(std::u16string_view text, float maximumWidth) const;
    // The pen starts at the position rounded to whole pixels (halves to even).
    void Draw(SpriteBatch& spriteBatch, std::u16string_view characters, std::uint32_t color,
              Platform::Vector2 position) const;
    void Dispose();

    // Whether the boxes fit a square atlas of the size with the gap between and around them.
    static bool Fits(std::span<const Platform::Rectangle> glyphs, std::int32_t size, std::int32_t gap);

    // Null once disposed.
    const Platform::Texture2D* get_Texture() const { return Texture.get(); }

    std::unique_ptr<Platform::Texture2D> Texture;
    std::unordered_map<char16_t, Glyph> Glyphs;
    // (next << 16) | previous -> pixels; only non-zero adjustments.
    std::unordered_map<std::uint32_t, float> Kerning;
    float LineHeight = 0;
    float Ascent = 0;

private:
    VesmarTtfFont() = default;
    // The character's glyph, else '?''s; null with neither.
    const Glyph* Find(char16_t c) const;
    float KerningOf(char16_t previous, char16_t next) const;
};
