// SpriteFont: reading the XNB file, decoding DXT3 sheets and measuring strings.
#include "render/SpriteFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/GraphicsDevice.h"
#include "platform/Texture2D.h"

namespace {

// Bounds-checked little-endian reads; running past the end throws EndOfDataError.
class XnbReader {
public:
    explicit XnbReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Remaining() const { return bytes_.size() - at_; }
    std::span<const std::uint8_t> Take(std::size_t n) {
        // Compared with what is left rather than added to the position, so a huge length can't
        // overflow. The position doesn't move when this throws.
        if (n > Remaining())
            throw SpriteFont::EndOfDataError();
        const auto span = bytes_.subspan(at_, n);
        at_ += n;
        return span;
    }
    std::uint8_t U8() { return Take(1)[0]; }
    std::uint32_t U32() {
        const auto b = Take(4);
        // Widened before shifting, since a byte of 0x80 or more shifted by 24 would run into the
        // sign of an int.
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
               std::uint32_t(b[3]) << 24;
    }
    std::int32_t I32() { return std::int32_t(U32()); }
    float F32() {
        const std::uint32_t u = U32();
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    // 7 bits a byte, lowest group first; at most five bytes.
    std::uint32_t Var() {
        std::uint32_t value = 0;
        // The bytes 0x80 0x01 give 0 | 1 << 7 = 128. A set top bit means that another byte
        // follows.
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t b = U8();
            value |= std::uint32_t(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return value;
        }
        throw SpriteFont::FormatError("XNB: a variable-length number is too long");
    }
    void SkipString() { Take(Var()); }
    // A list count whose elements of at least `size` bytes each must still fit in the data.
    std::size_t Count(std::size_t size) {
        const std::int32_t count = I32();
        if (count < 0)
            throw SpriteFont::FormatError("XNB: a negative list count");
        // Dividing avoids an overflowing product. With 40 bytes left and elements of 16, a count
        // of 2 passes and 3 throws. The callers size their vectors from this result, so a corrupt
        // count fails before it can demand a huge allocation.
        if (std::size_t(count) > Remaining() / size)
            throw SpriteFont::EndOfDataError();
        return std::size_t(count);
    }
    Platform::Rectangle Rect() {
        Platform::Rectangle r;
        r.x = I32();
        r.y = I32();
        r.width = I32();
        r.height = I32();
        return r;
    }
    // One UTF-8 character of the Basic Multilingual Plane.
    char16_t Utf8Char() {
        const std::uint8_t lead = U8();
        if (lead < 0x80)
            return lead;
        int extra = 0;
        std::uint32_t cp = 0;
        // The lead byte's top bits tell how many continuation bytes follow: 110 means one, 1110
        // two. Four-byte characters are refused, because they would not fit one char16_t.
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else {
            throw SpriteFont::FormatError("XNB: a character is not a 16-bit UTF-8 character");
        }
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = U8();
            if ((b & 0xC0) != 0x80)
                throw SpriteFont::FormatError("XNB: a character is not a 16-bit UTF-8 character");
            // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
            cp = cp << 6 | (b & 0x3F);
        }
        return char16_t(cp);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

std::size_t Dxt3Bytes(std::int32_t width, std::int32_t height) {
    // Blocks cover 4 x 4 pixels and take 16 bytes, with partial blocks rounded up: 10 x 5 pixels
    // need 3 * 2 * 16 = 96 bytes.
    return std::size_t((width + 3) / 4) * std::size_t((height + 3) / 4) * 16;
}

} // namespace

// characterMap is copied into characters_ and then moved into characterMap_. Members initialise in
// the order the class declares them, not the order listed here, so characters_ has to be declared
// first or it would copy an emptied vector.
SpriteFont::SpriteFont(std::unique_ptr<Platform::Texture2D> texture, std::vector<Platform::Rectangle> glyphs,
                       std::vector<Platform::Rectangle> cropping, std::vector<char16_t> characterMap,
                       std::int32_t lineSpacing, float spacing, std::vector<Platform::Vector3> kerning,
                       std::optional<char16_t> defaultCharacter)
    : characters_(characterMap), texture_(std::move(texture)), glyphs_(std::move(glyphs)),
      cropping_(std::move(cropping)), kerning_(std::move(kerning)), characterMap_(std::move(characterMap)),
      lineSpacing_(lineSpacing), spacing_(spacing), defaultCharacter_(defaultCharacter) {
    // A character past the end of any per-glyph list has no glyph.
    const std::size_t usable =
        std::min({characterMap_.size(), glyphs_.size(), cropping_.size(), kerning_.size()});
    // try_emplace keeps the first entry when a character occurs twice.
    for (std::size_t i = 0; i < usable; ++i)
        index_.try_emplace(characterMap_[i], i);
}

SpriteFont::~SpriteFont() = default;

// Reads strictly in file order: header, table of type readers, sheet, glyph rectangles, cropping,
// characters, line metrics, kerning and default character. Values that aren't needed are still
// read, because skipping one would shift everything after it. The texture is made last, so
// malformed data throws before anything is created on the device.
std::unique_ptr<SpriteFont> SpriteFont::Create(Platform::GraphicsDevice& device,
                                               std::span<const std::uint8_t> bytes) {
    XnbReader r(bytes);
    r.Take(3); // "XNB"
    r.U8();    // platform
    const std::uint8_t version = r.U8();
    if (version != 5 && version != 4)
        throw InvalidVersionError();
    r.U8();  // flags
    r.U32(); // file size
    const std::uint32_t readers = r.Var();
    // An entry is a name and a 32-bit number; both are passed over just to reach the data behind
    // the table.
    for (std::uint32_t i = 0; i < readers; ++i) {
        r.SkipString();
        r.I32();
    }
    r.Var(); // shared resources
    r.Var(); // the sprite font's reader
    r.Var(); // the texture's reader

    const std::int32_t format = r.I32();
    const std::int32_t width = r.I32();
    const std::int32_t height = r.I32();
    r.I32(); // mip levels
    const std::int32_t dataSize = r.I32();
    if (dataSize < 0)
        throw FormatError("XNB: a negative sheet size");
    const auto data = r.Take(std::size_t(dataSize));
    // Checked before the sizes are multiplied, which keeps the pixel count and the allocations
    // below bounded.
    if (width <= 0 || height <= 0 || width > Platform::GraphicsDevice::MaxTextureSize ||
        height > Platform::GraphicsDevice::MaxTextureSize)
        throw FormatError("XNB: the sheet's size is out of range");
    const std::size_t pixelCount = std::size_t(width) * std::size_t(height);
    std::vector<std::uint8_t> rgba;
    if (format == 0) {
        if (data.size() < pixelCount * 4)
            throw FormatError("XNB: the sheet holds fewer pixels than its size");
        // Bytes beyond the full-size image are left out.
        rgba.assign(data.begin(), data.begin() + std::ptrdiff_t(pixelCount * 4));
    } else {
        if (data.size() < Dxt3Bytes(width, height))
            throw FormatError("XNB: the sheet holds fewer DXT3 blocks than its size");
        rgba = DecompressDxt3(data, width, height);
    }

    // A reader number precedes each of the four lists and is skipped. The argument of Count is the
    // smallest size of one element: 16 for a rectangle of four integers, 12 for three floats.
    r.Var();
    std::vector<Platform::Rectangle> glyphs(r.Count(16));
    for (auto& g : glyphs)
        g = r.Rect();
    r.Var();
    std::vector<Platform::Rectangle> cropping(r.Count(16));
    for (auto& c : cropping)
        c = r.Rect();
    r.Var();
    // A UTF-8 character takes one to three bytes, so 1 is the only bound that suits any text.
    std::vector<char16_t> characters(r.Count(1));
    for (auto& c : characters)
        c = r.Utf8Char();
    const std::int32_t lineSpacing = r.I32();
    const float spacing = r.F32();
    r.Var();
    std::vector<Platform::Vector3> kerning(r.Count(12));
    for (auto& k : kerning) {
        k.x = r.F32();
        k.y = r.F32();
        k.z = r.F32();
    }
    std::optional<char16_t> defaultCharacter;
    if (r.U8() != 0)
        defaultCharacter = r.Utf8Char();
    // Stricter than the constructor, which accepts lists of different lengths and uses the part
    // they share.
    if (glyphs.size() != characters.size() || cropping.size() != characters.size() ||
        kerning.size() != characters.size())
        throw FormatError("XNB: the glyph lists of the sprite font differ in length");

    std::vector<std::uint32_t> pixels(pixelCount);
    for (std::size_t p = 0; p < pixelCount; ++p) {
        // Red goes into the lowest byte, built by shifts so that the result doesn't depend on the
        // machine's byte order.
        pixels[p] = std::uint32_t(rgba[p * 4]) | std::uint32_t(rgba[p * 4 + 1]) << 8 |
                    std::uint32_t(rgba[p * 4 + 2]) << 16 | std::uint32_t(rgba[p * 4 + 3]) << 24;
    }
    auto texture = std::make_unique<Platform::Texture2D>(device, width, height);
    texture->SetData(pixels);
    return std::make_unique<SpriteFont>(std::move(texture), std::move(glyphs), std::move(cropping),
                                        std::move(characters), lineSpacing, spacing, std::move(kerning),
                                        defaultCharacter);
}

std::optional<std::size_t> SpriteFont::Find(char16_t c) const {
    const auto it = index_.find(c);
    if (it == index_.end())
        return std::nullopt;
    return it->second;
}

// Falls back to the default character, or to a question mark if the font names none. The result is
// still empty when the font lacks that one too, and MeasureString then skips the character.
std::optional<std::size_t> SpriteFont::GlyphIndex(char16_t c) const {
    if (auto index = Find(c))
        return index;
    return Find(defaultCharacter_.value_or(u'?'));
}

// Adds up kerning per glyph: x before it, y for the glyph, z after it. With a line spacing of 20,
// a spacing of 1 and kerning (-1, 8, 1) for both letters, "ab" measures 1 + 8 + 1 = 10 plus -1 + 1
// + 8 + 1 = 9, so 19 wide and, with cropping no taller than 20, 20 high.
Platform::Vector2 SpriteFont::MeasureString(std::u16string_view text) const {
    if (text.empty())
        return {0, 0};
    float width = 0, lineWidth = 0, height = 0, lineHeight = float(lineSpacing_);
    bool firstGlyph = true;
    for (const char16_t c : text) {
        // Ignored, so that "\r\n" counts as one line break.
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            width = std::max(width, lineWidth);
            lineWidth = 0;
            // A finished line adds the plain line spacing, even if it held a taller glyph; only
            // the last line can grow with its cropping height. Text ending in a line break
            // therefore counts an empty line more.
            height += float(lineSpacing_);
            lineHeight = float(lineSpacing_);
            firstGlyph = true;
            continue;
        }
        const auto index = GlyphIndex(c);
        if (!index)
            continue;
        const Platform::Vector3& k = kerning_[*index];
        if (firstGlyph) {
            // The first glyph of a line takes no spacing, and a negative x widens the line instead
            // of narrowing it.
            lineWidth = std::abs(k.x) + lineWidth;
            firstGlyph = false;
        } else {
            lineWidth = k.x + spacing_ + lineWidth;
        }
        lineWidth = lineWidth + k.y + k.z;
        lineHeight = std::max(lineHeight, float(cropping_[*index].height));
    }
    // The last line has no break after it, so its width is compared here.
    return {std::max(width, lineWidth), height + lineHeight};
}

// Scales 5 and 6 bits to the full 0 to 255 with rounding, using shifts in place of a division by
// 31 or 63. For a five-bit 31, t is 7921 and (7921 + 247) >> 5 gives 255; for 16, t is 4096 and
// the result is 132.
void SpriteFont::ConvertRgb565ToRgb888(std::uint16_t color, std::uint8_t& red, std::uint8_t& green,
                                       std::uint8_t& blue) {
    auto five = [](std::uint32_t v) {
        const std::uint32_t t = v * 255 + 16;
        return std::uint8_t((t + (t >> 5)) >> 5);
    };
    const std::uint32_t g = (color >> 5) & 0x3F;
    const std::uint32_t t = g * 255 + 32;
    red = five((color >> 11) & 0x1F);
    green = std::uint8_t((t + (t >> 6)) >> 6);
    blue = five(color & 0x1F);
}

// Bytes 0 to 7 hold 4-bit alpha, 8 to 11 two RGB565 colours, and 12 to 15 a 2-bit colour index per
// pixel. x and y are the block's top left pixel in the sheet.
void SpriteFont::DecompressDxt3Block(std::span<const std::uint8_t> block, std::int32_t x, std::int32_t y,
                                     std::int32_t width, std::int32_t height,
                                     std::span<std::uint8_t> output) {
    if (block.size() < 16)
        throw EndOfDataError();
    const auto c0 = std::uint16_t(block[8] | block[9] << 8);
    const auto c1 = std::uint16_t(block[10] | block[11] << 8);
    std::uint8_t colors[4][3];
    ConvertRgb565ToRgb888(c0, colors[0][0], colors[0][1], colors[0][2]);
    ConvertRgb565ToRgb888(c1, colors[1][0], colors[1][1], colors[1][2]);
    for (int ch = 0; ch < 3; ++ch) {
        // The two middle colours lie a third of the way from either end: 255 and 0 give 170 and
        // 85. DXT3 has this four-colour form whichever end colour is larger.
        colors[2][ch] = std::uint8_t((2 * colors[0][ch] + colors[1][ch]) / 3);
        colors[3][ch] = std::uint8_t((colors[0][ch] + 2 * colors[1][ch]) / 3);
    }
    const std::uint32_t indices = std::uint32_t(block[12]) | std::uint32_t(block[13]) << 8 |
                                  std::uint32_t(block[14]) << 16 | std::uint32_t(block[15]) << 24;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const std::int32_t px = x + j, py = y + i;
            // Blocks on the right and bottom edges may reach past the sheet; without this test
            // their extra columns would land in the next pixel row.
            if (px >= width || py >= height)
                continue;
            const int p = i * 4 + j;
            // Two pixels share a byte, the even one in the low half: pixel 5 is the high half of
            // byte 2.
            const int nibble = (block[std::size_t(p / 2)] >> ((p & 1) * 4)) & 0x0F;
            // One byte per row, two bits per column from the lowest up: row 1, column 1 sits at
            // bit 10.
            const std::uint32_t index = (indices >> (8 * i + 2 * j)) & 3;
            const std::size_t at = (std::size_t(py) * std::size_t(width) + std::size_t(px)) * 4;
            if (at + 4 > output.size())
                continue;
            output[at] = colors[index][0];
            output[at + 1] = colors[index][1];
            output[at + 2] = colors[index][2];
            // Spreads 0 to 15 over 0 to 255, as 15 * 17 = 255.
            output[at + 3] = std::uint8_t(nibble * 17);
        }
    }
}

std::vector<std::uint8_t> SpriteFont::DecompressDxt3(std::span<const std::uint8_t> data, std::int32_t width,
                                                     std::int32_t height) {
    if (width <= 0 || height <= 0)
        return {};
    // Checked once for the whole sheet, so that each subspan below stays within the data.
    if (data.size() < Dxt3Bytes(width, height))
        throw EndOfDataError();
    std::vector<std::uint8_t> output(std::size_t(width) * std::size_t(height) * 4);
    const std::int32_t columns = (width + 3) / 4, rows = (height + 3) / 4;
    std::size_t at = 0;
    for (std::int32_t by = 0; by < rows; ++by) {
        // Blocks are stored row by row, so the offset advances with the column and carries on into
        // the next row.
        for (std::int32_t bx = 0; bx < columns; ++bx, at += 16)
            DecompressDxt3Block(data.subspan(at, 16), bx * 4, by * 4, width, height, output);
    }
    return output;
}
