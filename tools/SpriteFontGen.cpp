// Build-time maker of the eight embedded sprite fonts: DejaVu glyphs in XNB files with DXT3 sheets, as C++.
//
//   vesmar_spritefontgen --fonts <folder of the DejaVu .ttf files> --out Fonts.cpp
//
// Every font holds the 95 characters 32 to 126, rasterised by FreeType,
// packed on shelves into a sheet of the font's fixed size, premultiplied
// white, compressed to DXT3 (alpha in nibbles, a grey ramp per block) and
// written as an XNB file of version 5 with no compression and no default
// character. The output defines Fonts::EmbeddedFile. The build fails, naming
// the font, when its glyphs do not fit the sheet.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the plan: the face's file name, joined to the --fonts folder, and the measures
// MakeFont works to, all in pixels. The sheet size is a limit, not a hint: a font that needs more
// rows is an error.
struct FontPlan {
    const char* file;
    int pixelSize;
    int sheetWidth;
    int sheetHeight;
    int lineSpacing;
};

// Sheet sizes and line spacings are fixed by the program; the typefaces and sizes are ours.
constexpr FontPlan Plans[8] = {
    {"DejaVuSans.ttf", 11, 64, 128, 14},  {"DejaVuSans.ttf", 12, 128, 128, 15},
    {"DejaVuSans.ttf", 10, 128, 64, 15},  {"DejaVuSans-Bold.ttf", 13, 128, 128, 16},
    {"DejaVuSerif.ttf", 10, 128, 64, 22}, {"DejaVuSans-Bold.ttf", 10, 128, 64, 17},
    {"DejaVuSans.ttf", 14, 128, 128, 17}, {"DejaVuSansMono.ttf", 11, 128, 128, 14},
};

// Both ends are included. Glyphs are stored in this order, so entry i of each list in the file
// belongs to character 32 + i.
constexpr int FirstChar = 32;
constexpr int LastChar = 126;

// A rasterised character: its corner in the sheet, and its FreeType placement, where top counts
// rows from the baseline up to the first bitmap row. The coverage is width * height bytes, row
// after row without padding.
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0, advance = 0;
    std::vector<std::uint8_t> coverage;
};

using Bytes = std::vector<std::uint8_t>;

void U8(Bytes& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
}
// Least significant byte first; the shifts work on the unsigned copy, so negative values keep
// their two's complement bytes.
void I32(Bytes& out, std::int32_t v) {
    const auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(u >> (8 * i)));
}
void F32(Bytes& out, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    I32(out, std::int32_t(u));
}
// Seven bits a byte, lowest group first, the high bit telling that more follow: 300 becomes AC 02.
void Var(Bytes& out, std::uint32_t v) {
    while (v >= 0x80) {
        out.push_back(std::uint8_t(v | 0x80));
        v >>= 7;
    }
    out.push_back(std::uint8_t(v));
}
// The length counts bytes and no terminator is written.
void Str(Bytes& out, const std::string& s) {
    Var(out, std::uint32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// Rounds v * 255 / 31 without a division: 16 gives t = 4096, then (4096 + 128) >> 5 = 132. Widen6
// does the same for 63 steps.
int Widen5(int v) {
    const int t = v * 255 + 16;
    return (t + (t >> 5)) >> 5;
}
int Widen6(int v) {
    const int t = v * 255 + 32;
    return (t + (t >> 6)) >> 6;
}

// One 4 x 4 block of coverage values as 16 DXT3 bytes of premultiplied white. Alphas are the
// rounded nibbles; the colours run from the block's brightest to its darkest grey (so a block with
// a transparent pixel keeps exact black), each pixel taking the nearest of the four.
void CompressBlock(const std::uint8_t (&coverage)[16], std::uint8_t* out) {
    int grey[16];
    int lo = 255, hi = 0;
    for (int p = 0; p < 16; ++p) {
        // The nibble is widened back at once (15 * 17 = 255), so the colours are fitted to the
        // alpha that will be decoded, not to the raw coverage. Coverage 128 becomes nibble 8 and
        // grey 136.
        grey[p] = (coverage[p] * 15 + 127) / 255 * 17;
        lo = std::min(lo, grey[p]);
        hi = std::max(hi, grey[p]);
    }
    // Two pixels share a byte, the left one in the low nibble.
    for (int p = 0; p < 16; p += 2)
        out[p / 2] = std::uint8_t(grey[p] / 17 | (grey[p + 1] / 17) << 4);
    // The grey ends are rounded to the 5 and 6 bits of a 5:6:5 colour; blue reuses the red value.
    // Grey 136 gives 17 and 34.
    const int r0 = (hi * 31 + 127) / 255, g0 = (hi * 63 + 127) / 255;
    const int r1 = (lo * 31 + 127) / 255, g1 = (lo * 63 + 127) / 255;
    const auto c0 = std::uint16_t(r0 << 11 | g0 << 5 | r0);
    const auto c1 = std::uint16_t(r1 << 11 | g1 << 5 | r1);
    // The four colours as a decoder rebuilds them: both ends, then the points one third and two
    // thirds of the way. In a block of one grey all four are equal and each index stays 0.
    const int red[4] = {Widen5(r0), Widen5(r1), (2 * Widen5(r0) + Widen5(r1)) / 3,
                        (Widen5(r0) + 2 * Widen5(r1)) / 3};
    const int green[4] = {Widen6(g0), Widen6(g1), (2 * Widen6(g0) + Widen6(g1)) / 3,
                          (Widen6(g0) + 2 * Widen6(g1)) / 3};
    std::uint32_t indices = 0;
    for (int p = 0; p < 16; ++p) {
        int best = 0;
        for (int k = 1; k < 4; ++k) {
            const auto error = [&](int i) {
                // Red counts twice because blue has the same error.
                return std::abs(red[i] - grey[p]) * 2 + std::abs(green[i] - grey[p]);
            };
            // Strictly less, so a tie keeps the lower index.
            if (error(k) < error(best))
                best = k;
        }
        // Two bits a pixel, the first pixel lowest; pixel 5 takes bits 10 and 11.
        indices |= std::uint32_t(best) << (2 * p);
    }
    out[8] = std::uint8_t(c0);
    out[9] = std::uint8_t(c0 >> 8);
    out[10] = std::uint8_t(c1);
    out[11] = std::uint8_t(c1 >> 8);
    for (int i = 0; i < 4; ++i)
        out[12 + i] = std::uint8_t(indices >> (8 * i));
}

// Walks the sheet in blocks, left to right and top to bottom, 16 bytes each. A 128 x 64 sheet
// makes 32 * 16 blocks, or 8192 bytes.
Bytes CompressDxt3(const std::vector<std::uint8_t>& sheet, int width, int height) {
    Bytes out;
    for (int by = 0; by < (height + 3) / 4; ++by) {
        for (int bx = 0; bx < (width + 3) / 4; ++bx) {
            std::uint8_t block[16] = {};
            for (int j = 0; j < 4; ++j) {
                for (int i = 0; i < 4; ++i) {
                    const int x = bx * 4 + i, y = by * 4 + j;
                    // Pixels beyond the sheet's edge stay zero, which is transparent, when a side
                    // is no multiple of four.
                    if (x < width && y < height)
                        block[j * 4 + i] = sheet[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                }
            }
            std::uint8_t bytes[16];
            CompressBlock(block, bytes);
            out.insert(out.end(), bytes, bytes + 16);
        }
    }
    return out;
}

// Rasterises and packs the glyphs first, and builds the sheet and file only once they are known to
// fit. On failure it prints the reason, returns false and leaves the file's bytes as they were.
bool MakeFont(FT_Library library, const std::string& folder, int index, Bytes& file) {
    const FontPlan& plan = Plans[index];
    const std::string path = folder + "/" + plan.file;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        std::cerr << path << ": error: cannot be opened as a font\n";
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(plan.pixelSize));
    // FreeType gives these in 64ths of a pixel. The ascent rounds up, and the shift rounds the
    // negative descent down, so neither cuts into a glyph: 650 becomes 11 and -150 becomes -3.
    const int ascent = int((face->size->metrics.ascender + 63) >> 6);
    const int descent = int(face->size->metrics.descender >> 6);
    // Half of the spare line height goes above the text: spacing 22 with ascent 11 and descent -3
    // gives 4. A font taller than its line gets 0.
    const int pad = std::max(0, (plan.lineSpacing - (ascent - descent)) / 2);

    std::vector<Glyph> glyphs;
    // The packing cursor. Starting at 1 and stepping one pixel past each glyph keeps an empty
    // border around it, so that filtering doesn't pick up a neighbour. The shelf value is the
    // tallest glyph of the current row.
    int x = 1, y = 1, shelf = 0;
    for (int c = FirstChar; c <= LastChar; ++c) {
        Glyph g;
        if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER) != 0) {
            std::cerr << path << ": error: no glyph for character " << c << "\n";
            FT_Done_Face(face);
            return false;
        }
        // The slot is overwritten by the next load, so whatever is needed later is copied into g.
        const FT_GlyphSlot slot = face->glyph;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = int((slot->advance.x + 32) >> 6);
        g.coverage.resize(std::size_t(g.width) * std::size_t(g.height));
        for (int r = 0; r < g.height; ++r) {
            // Rows lie pitch bytes apart, which can be more than the width; copying row by row
            // drops the padding.
            const std::uint8_t* row = slot->bitmap.buffer + std::ptrdiff_t(r) * slot->bitmap.pitch;
            std::copy_n(row, g.width, g.coverage.begin() + std::ptrdiff_t(r) * g.width);
        }
        // The glyph and its empty right column must fit, or a new shelf opens below the tallest
        // glyph. With a sheet 64 wide, a glyph of width 8 still fits at x = 55 but wraps at 56.
        if (x + g.width + 1 > plan.sheetWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
        shelf = std::max(shelf, g.height);
        glyphs.push_back(std::move(g));
    }
    FT_Done_Face(face);
    // Tested after the last glyph, so the message can name the full number of rows needed.
    if (y + shelf + 1 > plan.sheetHeight) {
        std::cerr << "sprite font " << index << ": error: " << plan.file << " at " << plan.pixelSize
                  << " px needs " << y + shelf + 1 << " rows, the sheet has " << plan.sheetHeight << "\n";
        return false;
    }

    // Starts zeroed, so the gaps between glyphs are transparent.
    std::vector<std::uint8_t> sheet(std::size_t(plan.sheetWidth) * std::size_t(plan.sheetHeight));
    for (const Glyph& g : glyphs) {
        for (int r = 0; r < g.height; ++r)
            std::copy_n(g.coverage.begin() + std::ptrdiff_t(r) * g.width, g.width,
                        sheet.begin() + std::ptrdiff_t(g.y + r) * plan.sheetWidth + g.x);
    }
    const Bytes dxt = CompressDxt3(sheet, plan.sheetWidth, plan.sheetHeight);

    // The order matters: the type numbers written below are positions in this list counted from 1,
    // so 2 is the texture, 3 the rectangles, 5 the characters and 7 the vectors.
    const char* readers[] = {"SpriteFontReader",      "Texture2DReader",    "ListReader`1[Rectangle]",
                             "RectangleReader",       "ListReader`1[Char]", "CharReader",
                             "ListReader`1[Vector3]", "Vector3Reader"};
    file = {'X', 'N', 'B', 'w', 5, 0};
    I32(file, 0); // the size, written last
    Var(file, std::uint32_t(std::size(readers)));
    for (const char* reader : readers) {
        Str(file, reader);
        I32(file, 0);
    }
    Var(file, 0); // shared resources
    Var(file, 1); // the sprite font
    Var(file, 2); // its texture
    I32(file, 5); // DXT3
    I32(file, plan.sheetWidth);
    I32(file, plan.sheetHeight);
    // One mip level.
    I32(file, 1);
    I32(file, std::int32_t(dxt.size()));
    file.insert(file.end(), dxt.begin(), dxt.end());
    const auto count = std::int32_t(glyphs.size());
    // Where each glyph lies in the sheet.
    Var(file, 3);
    I32(file, count);
    for (const Glyph& g : glyphs) {
        I32(file, g.x);
        I32(file, g.y);
        I32(file, g.width);
        I32(file, g.height);
    }
    // Where each glyph sits in its line cell. The y value is the distance from the line's top to
    // the first bitmap row: pad 4, ascent 11 and top 8 give 7.
    Var(file, 3);
    I32(file, count);
    for (const Glyph& g : glyphs) {
        I32(file, 0);
        I32(file, pad + ascent - g.top);
        I32(file, g.advance);
        I32(file, plan.lineSpacing);
    }
    Var(file, 5);
    I32(file, count);
    // One byte is enough for each character, since UTF-8 keeps codes below 128 as they are.
    for (int c = FirstChar; c <= LastChar; ++c)
        U8(file, std::uint32_t(c));
    I32(file, plan.lineSpacing);
    // No extra spacing between characters.
    F32(file, 0.0f);
    Var(file, 7);
    I32(file, count);
    // Left bearing, width and right bearing, which add up to the advance: left 1, width 6 and
    // advance 8 leave 1 on the right. A bearing can be negative where a glyph overhangs.
    for (const Glyph& g : glyphs) {
        F32(file, float(g.left));
        F32(file, float(g.width));
        F32(file, float(g.advance - g.left - g.width));
    }
    U8(file, 0); // no default character
    // The size counts the whole file, header included, so it is known only now; it replaces the
    // four zero bytes at offset 6.
    const auto size = std::uint32_t(file.size());
    for (int i = 0; i < 4; ++i)
        file[std::size_t(6 + i)] = std::uint8_t(size >> (8 * i));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string folder, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--fonts")
            folder = argv[i + 1];
        else if (key == "--out")
            out = argv[i + 1];
    }
    if (folder.empty() || out.empty()) {
        std::cerr << "usage: vesmar_spritefontgen --fonts <folder> --out <file.cpp>\n";
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::cerr << "error: FreeType does not start\n";
        return 1;
    }
    // The source is gathered in memory, so a font that fails leaves an existing output file
    // untouched.
    std::ostringstream code;
    code << "// Generated by tools/SpriteFontGen.cpp: the eight embedded sprite fonts as XNB files.\n"
         << "#include \"render/Fonts.h\"\n\n#include <array>\n\nnamespace {\n\n";
    bool ok = true;
    for (int index = 0; index < 8 && ok; ++index) {
        Bytes file;
        ok = MakeFont(library, folder, index, file);
        code << "constexpr std::uint8_t Font" << index << "[" << file.size() << "] = {";
        for (std::size_t i = 0; i < file.size(); ++i)
            code << (i % 24 == 0 ? "\n    " : " ") << unsigned(file[i]) << ",";
        code << "\n};\n\n";
    }
    FT_Done_FreeType(library);
    if (!ok)
        return 1;
    code << "} // namespace\n\n"
         << "std::span<const std::uint8_t> Fonts::EmbeddedFile(std::size_t index) {\n"
         << "    static constexpr std::array<std::span<const std::uint8_t>, Count> files = {\n"
         << "        Font0, Font1, Font2, Font3, Font4, Font5, Font6, Font7};\n"
         << "    return index < files.size() ? files[index] : std::span<const std::uint8_t>();\n}\n";
    std::ofstream file(out, std::ios::binary);
    file << code.str();
    if (!file) {
        std::cerr << out << ": error: cannot be written\n";
        return 1;
    }
    return 0;
}
