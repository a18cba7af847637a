// Writing fonts.mul and unifont files, by hand and through FreeType from DejaVu.
#include "support/FontDataWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace TestSupport {

namespace {

void U8(FontDataWriter::Bytes& out, std::uint8_t v) {
    out.push_back(v);
}
// Low byte first: 0x1234 is written as 34 12.
void U16(FontDataWriter::Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// One FreeType face at a pixel size, released on scope exit.
class Face {
public:
    // A constructor that throws never reaches the destructor, so a failure to open the font has to
    // release the library here. The face index 0 picks the first face in the file.
    Face(const std::filesystem::path& ttf, int pixelSize) {
        if (FT_Init_FreeType(&library_) != 0)
            throw std::runtime_error("FreeType did not start");
        if (FT_New_Face(library_, ttf.string().c_str(), 0, &face_) != 0) {
            FT_Done_FreeType(library_);
            throw std::runtime_error("cannot open font " + ttf.string());
        }
        // A width of 0 tells FreeType to use the same size as the height.
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    }
    // The face goes first because it belongs to the library.
    ~Face() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    // A copy would release the same two handles a second time.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // FreeType gives these metrics in 1/64 pixel, so 832 becomes 13 pixels.
    int Ascender() const { return static_cast<int>(face_->size->metrics.ascender >> 6); }
    // FreeType's descender is negative below the baseline; the sign is turned so that it can be
    // added to the ascender. -192 becomes 3.
    int Descender() const { return static_cast<int>(-(face_->size->metrics.descender >> 6)); }

    // Renders a character as 1-bit ink; false when the font lacks it.
    bool Load(char32_t c) {
        // Index 0 is the font's missing-glyph picture, which would otherwise be drawn as if it
        // were the character.
        if (FT_Get_Char_Index(face_, c) == 0)
            return false;
        // The mono target and render flags give a bitmap of one bit per pixel, which Ink depends
        // on.
        return FT_Load_Char(face_, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0;
    }
    // FreeType reuses one slot per face, so what is read from it holds only until the next Load.
    const FT_GlyphSlot& Slot() const { return face_->glyph; }
    // Bits run from the highest down, and pitch is the byte distance between rows. For x = 10 this
    // tests bit 0x20 of byte 1. The caller keeps x and y within the bitmap.
    bool Ink(int x, int y) const {
        const FT_Bitmap& bitmap = face_->glyph->bitmap;
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        return (row[x / 8] & (0x80 >> (x % 8))) != 0;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

} // namespace

FontDataWriter::Bytes FontDataWriter::AsciiFonts(const std::vector<AsciiFont>& fonts) {
    Bytes out;
    for (const AsciiFont& font : fonts) {
        // One header byte opens each font, and the glyphs follow with no index, so a reader finds
        // a glyph by walking over those before it.
        U8(out, 0);
        for (const AsciiGlyph& glyph : font) {
            U8(out, glyph.width);
            U8(out, glyph.height);
            U8(out, 0);
            // The size in the glyph's head decides how many pixels are written. Missing ones
            // become 0 and extra ones are dropped, so a 2 by 2 glyph with three pixels still takes
            // four and the next glyph stays aligned.
            for (std::size_t p = 0; p < static_cast<std::size_t>(glyph.width) * glyph.height; ++p)
                U16(out, p < glyph.pixels.size() ? glyph.pixels[p] : 0);
        }
    }
    return out;
}

// Every glyph becomes the same solid block, the space included, so text sizes are easy to work out
// by hand.
FontDataWriter::AsciiFont FontDataWriter::BlockFont(std::uint8_t width, std::uint8_t height,
                                                    std::uint16_t color) {
    AsciiFont font;
    for (AsciiGlyph& glyph : font) {
        glyph.width = width;
        glyph.height = height;
        glyph.pixels.assign(static_cast<std::size_t>(width) * height, color);
    }
    return font;
}

FontDataWriter::AsciiGlyph FontDataWriter::AsciiFromRows(const std::vector<std::string>& rows,
                                                         std::uint16_t color) {
    // The widest row sets the width and shorter ones are filled with 0. The rows "#" and "##" give
    // a 2 by 2 glyph with the pixels color, 0, color, color. Width and height must each fit in a
    // byte.
    AsciiGlyph glyph;
    std::size_t width = 0;
    for (const std::string& row : rows)
        width = std::max(width, row.size());
    glyph.width = static_cast<std::uint8_t>(width);
    glyph.height = static_cast<std::uint8_t>(rows.size());
    for (const std::string& row : rows) {
        for (std::size_t x = 0; x < width; ++x)
            glyph.pixels.push_back(x < row.size() && row[x] == '#' ? color : 0);
    }
    return glyph;
}

FontDataWriter::Bytes FontDataWriter::UnicodeFontFile(const UnicodeFont& glyphs) {
    // The file starts with 65536 offsets of four bytes, one per UTF-16 unit. An entry left at 0
    // means no glyph.
    Bytes out(65536 * 4, 0);
    for (const auto& [c, glyph] : glyphs) {
        // Taken before the glyph's head is appended, so it points at that head. The first glyph
        // lands at 262144, stored low byte first as 00 00 04 00.
        const auto offset = static_cast<std::uint32_t>(out.size());
        for (int b = 0; b < 4; ++b)
            out[static_cast<std::size_t>(c) * 4 + static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(offset >> (8 * b));
        std::size_t width = 0;
        for (const std::string& row : glyph.rows)
            width = std::max(width, row.size());
        U8(out, static_cast<std::uint8_t>(glyph.offsetX));
        U8(out, static_cast<std::uint8_t>(glyph.offsetY));
        U8(out, static_cast<std::uint8_t>(width));
        U8(out, static_cast<std::uint8_t>(glyph.rows.size()));
        // A glyph without ink columns is just its four-byte head. Leaving here also keeps the
        // unsigned width - 1 below from wrapping around.
        if (width == 0)
            continue;
        // Rows are padded to whole bytes: a width of 8 takes one byte, a width of 9 takes two.
        const std::size_t stride = (width - 1) / 8 + 1;
        for (const std::string& row : glyph.rows) {
            std::vector<std::uint8_t> bytes(stride, 0);
            for (std::size_t x = 0; x < row.size(); ++x) {
                if (row[x] == '#')
                    bytes[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    return out;
}

// The path is not checked here; Face throws if the font is not installed there.
std::filesystem::path FontDataWriter::DejaVuSans(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FontDataWriter::AsciiFont FontDataWriter::RasterizeAscii(const std::filesystem::path& ttf, int pixelSize,
                                                         std::uint16_t color) {
    Face face(ttf, pixelSize);
    const int ascender = face.Ascender();
    // One height for the whole font, from the top of the line to its bottom, capped because the
    // glyph stores it in a byte.
    const int height = std::min(255, ascender + face.Descender());
    AsciiFont font;
    for (int i = 0; i < 224; ++i) {
        const auto c = static_cast<char32_t>(32 + i);
        // A character the font lacks keeps its default glyph.
        if (!face.Load(c))
            continue;
        const FT_GlyphSlot& slot = face.Slot();
        // The cell is as wide as the pen's advance, not the ink, so the spacing between letters is
        // part of the glyph and a space becomes a blank cell.
        const int advance = std::clamp(static_cast<int>(slot->advance.x >> 6), 1, 255);
        AsciiGlyph& glyph = font[static_cast<std::size_t>(i)];
        glyph.width = static_cast<std::uint8_t>(advance);
        glyph.height = static_cast<std::uint8_t>(height);
        glyph.pixels.assign(static_cast<std::size_t>(advance) * static_cast<std::size_t>(height), 0);
        const int left = slot->bitmap_left;
        // bitmap_top counts up from the baseline, while rows count down from the top of the cell.
        // With an ascender of 12 and a bitmap_top of 9 the ink starts on row 3.
        const int top = ascender - slot->bitmap_top;
        for (int y = 0; y < static_cast<int>(slot->bitmap.rows); ++y) {
            for (int x = 0; x < static_cast<int>(slot->bitmap.width); ++x) {
                const int tx = left + x;
                const int ty = top + y;
                // Ink can reach outside the cell, for example with a negative left bearing; those
                // pixels are dropped so they can't land in a neighbouring row.
                if (tx >= 0 && ty >= 0 && tx < advance && ty < height && face.Ink(x, y))
                    glyph.pixels[static_cast<std::size_t>(ty * advance + tx)] = color;
            }
        }
    }
    return font;
}

// Unlike RasterizeAscii, each glyph holds just the box of its ink, and the offsets carry its place
// in the line.
FontDataWriter::UnicodeFont FontDataWriter::RasterizeUnicode(const std::filesystem::path& ttf,
                                                             int pixelSize) {
    Face face(ttf, pixelSize);
    const int ascender = face.Ascender();
    UnicodeFont font;
    auto add = [&](char32_t from, char32_t to) {
        for (char32_t c = from; c <= to; ++c) {
            // Characters skipped here get no map entry, so UnicodeFontFile leaves their offset at
            // 0.
            if (c == U' ' || !face.Load(c))
                continue;
            const FT_GlyphSlot& slot = face.Slot();
            const int width = std::min(127, static_cast<int>(slot->bitmap.width));
            const int rows = std::min(127, static_cast<int>(slot->bitmap.rows));
            if (width < 1 || rows < 1)
                continue;
            UnicodeGlyph glyph;
            // A negative left bearing is moved to 0, so ink never starts left of the pen.
            glyph.offsetX = static_cast<std::int8_t>(std::clamp(slot->bitmap_left, 0, 20));
            glyph.offsetY = static_cast<std::int8_t>(std::clamp(ascender - slot->bitmap_top, -20, 100));
            for (int y = 0; y < rows; ++y) {
                std::string row(static_cast<std::size_t>(width), '.');
                for (int x = 0; x < width; ++x) {
                    if (face.Ink(x, y))
                        row[static_cast<std::size_t>(x)] = '#';
                }
                glyph.rows.push_back(std::move(row));
            }
            // Each range added below lies under 0x10000, so the narrowing to char16_t loses
            // nothing.
            font[static_cast<char16_t>(c)] = std::move(glyph);
        }
    };
    // The gap up to 0xA1 leaves out the control characters and the no-break space.
    add(0x21, 0x7E);
    add(0xA1, 0xFF);
    add(0x100, 0x17F);
    // The punctuation and signs that interface texts use: dashes, quotes, bullet, ellipsis, arrows, euro.
    add(0x2010, 0x2027);
    add(0x2030, 0x203A);
    add(0x20AC, 0x20AC);
    add(0x2122, 0x2122);
    add(0x2190, 0x2195);
    add(0x2212, 0x2212);
    add(0x221E, 0x221E);
    return font;
}

} // namespace TestSupport
