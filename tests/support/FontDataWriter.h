// Writers of the game's font files: fonts.mul (ASCII) and unifont*.mul (Unicode), by hand or from a TrueType
// font.
//
// Hand-made fonts give tests pixel-exact glyphs; the TrueType path renders
// a readable Latin set from a packaged free font (DejaVu Sans) through
// FreeType, deterministically, for the sample game folder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

class FontDataWriter {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct AsciiGlyph {
        std::uint8_t width = 0;
        std::uint8_t height = 0;
        std::vector<std::uint16_t> pixels; // width x height, row by row
    };
    // Characters 32 to 255.
    using AsciiFont = std::array<AsciiGlyph, 224>;

    // A glyph of a Unicode font; each row is a string where '#' is ink.
    struct UnicodeGlyph {
        std::int8_t offsetX = 0;
        std::int8_t offsetY = 0;
        std::vector<std::string> rows;
    };
    using UnicodeFont = std::map<char16_t, UnicodeGlyph>;

    // fonts.mul: the fonts one after the other.
    static Bytes AsciiFonts(const std::vector<AsciiFont>& fonts);
    // A font whose every glyph is a width x height block of one colour.
    static AsciiFont BlockFont(std::uint8_t width, std::uint8_t height, std::uint16_t color = 0x7FFF);
    // A glyph of one colour from rows where '#' is ink.
    static AsciiGlyph AsciiFromRows(const std::vector<std::string>& rows, std::uint16_t color = 0x7FFF);

    // unifont*.mul: the 65,536-entry offset table, then the glyphs.
    static Bytes UnicodeFontFile(const UnicodeFont& glyphs);

    // The packaged DejaVu Sans (regular or bold).
    static std::filesystem::path DejaVuSans(bool bold = false);
    // Characters 32 to 255 in cells of the font's advance and line height, ink `color`.
    static AsciiFont RasterizeAscii(const std::filesystem::path& ttf, int pixelSize, std::uint16_t color);
    // Latin-1, Latin Extended-A and the common punctuation, arrows and signs as 1-bit glyphs.
    static UnicodeFont RasterizeUnicode(const std::filesystem::path& ttf, int pixelSize);
};

} // namespace TestSupport
