// VesmarTtfFont: rasterising with stb_truetype, shelf packing, kerning pairs, measuring, wrapping and
// drawing.
#include "render/VesmarTtfFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Color.h"
#include "platform/Texture2D.h"
#include "render/SpriteBatch.h"
#include "render/TextWrap.h"

namespace {

// Turns TrueType bytes into a glyph atlas and lays out text with it. Create checks the table
// directory, collects each character's box and advance, finds an atlas size that holds the boxes,
// then rasterises them into one coverage buffer and uploads it. Fits and the drawing loop in
// Create follow the same shelf rules, so a change to one must be made in the other. Measure and
// Draw add the same advances and kerning, which keeps measured widths in step with drawn text.
std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           std::uint32_t(b[at + 3]);
}

// The rasteriser trusts the table directory; it is checked first so that a broken file fails
// here instead of reading outside the bytes: every table within them, the ones opening the font
// long enough for the fields read from them.
bool DirectoryIsSound(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12)
        return false;
    const std::size_t tables = std::size_t(bytes[4]) << 8 | bytes[5];
    // The directory is a 12-byte header and 16 bytes per table, so ten tables need 172 bytes.
    if (12 + tables * 16 > bytes.size())
        return false;
    struct Need {
        std::uint32_t tag;
        std::uint32_t length;
        bool found;
    } needs[] = {{0x636D6170u, 4, false},  // cmap
                 {0x68656164u, 54, false}, // head
                 {0x68686561u, 36, false}, // hhea
                 {0x686D7478u, 4, false},  // hmtx
                 {0x6D617870u, 6, false}}; // maxp
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t entry = 12 + t * 16;
        // Both values are held in 64 bits, so their sum below cannot wrap around.
        const std::uint64_t offset = Be32(bytes, entry + 8), length = Be32(bytes, entry + 12);
        if (offset + length > bytes.size())
            return false;
        for (Need& need : needs) {
            // A required table that is too short does not count as found, so the font is rejected
            // just as if the table were absent.
            if (need.tag == Be32(bytes, entry) && length >= need.length)
                need.found = true;
        }
    }
    return std::all_of(std::begin(needs), std::end(needs), [](const Need& n) { return n.found; });
}

// Gives the shortest text that reads back as the same float, whatever the locale.
std::string Number(float v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// What Create keeps of a character between choosing the atlas size and drawing. The box is in
// pixels relative to the pen on the baseline with y growing downwards, so y0 is negative for ink
// above the baseline.
struct Taken {
    char16_t character;
    int glyph;
    float advance;
    int x0, y0, x1, y1;
};

} // namespace

std::string VesmarTtfFont::Glyph::ToString() const {
    return "Glyph { Source = {X:" + std::to_string(Source.x) + " Y:" + std::to_string(Source.y) +
           " Width:" + std::to_string(Source.width) + " Height:" + std::to_string(Source.height) +
           "}, OffsetX = " + Number(OffsetX) + ", OffsetY = " + Number(OffsetY) +
           ", Advance = " + Number(Advance) + " }";
}

// Defined here because the header only declares Texture2D, and the unique_ptr needs the complete
// type to delete it.
VesmarTtfFont::~VesmarTtfFont() = default;

// Walks the boxes in order, left to right on shelves as high as their tallest box. With size 16
// and gap 1, two 5x9 boxes fit side by side; a third would reach 19, so it starts a shelf at y =
// 11, which ends at 21 and makes the answer false.
bool VesmarTtfFont::Fits(std::span<const Platform::Rectangle> glyphs, std::int32_t size, std::int32_t gap) {
    std::int64_t x = gap, y = gap, shelf = 0;
    for (const Platform::Rectangle& g : glyphs) {
        if (size < x + g.width + gap) {
            y += shelf + gap;
            shelf = 0;
            x = gap;
        }
        // A glyph wider than the atlas would spill into the next row.
        if (size < x + g.width + gap)
            return false;
        x += g.width + gap;
        shelf = std::max<std::int64_t>(shelf, g.height);
    }
    return y + shelf + gap <= size;
}

std::unique_ptr<VesmarTtfFont> VesmarTtfFont::Create(Platform::GraphicsDevice& device,
                                                     std::span<const std::uint8_t> fontBytes,
                                                     float pixelHeight) {
    stbtt_fontinfo info;
    if (!DirectoryIsSound(fontBytes) || stbtt_InitFont(&info, fontBytes.data(), 0) == 0)
        throw InvalidOperationError("not a TrueType font");
    // The scale makes ascent to descent span pixelHeight; the line gap comes on top of that in
    // LineHeight.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    std::vector<Taken> taken;
    for (int c = 32; c <= 255; ++c) {
        if (c >= 127 && c <= 159)
            continue;
        const int glyph = stbtt_FindGlyphIndex(&info, c);
        // Glyph 0 is the font's missing-glyph box. Leaving the character out lets Find fall back
        // to '?' instead.
        if (glyph == 0 && c != 32)
            continue;
        Taken t{char16_t(c), glyph, 0, 0, 0, 0, 0};
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        t.advance = float(advance) * scale;
        // A space the font lacks still advances, but never shows the missing-glyph box.
        if (glyph != 0)
            stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &t.x0, &t.y0, &t.x1, &t.y1);
        taken.push_back(t);
    }
    std::vector<Platform::Rectangle> boxes;
    for (const Taken& t : taken)
        boxes.push_back({0, 0, t.x1 - t.x0, t.y1 - t.y0});
    std::int32_t size = 256;
    // Tries 256, 512 and so on, and gives up only once MaxAtlasSize itself has failed.
    while (!Fits(boxes, size, 1)) {
        if (size >= MaxAtlasSize)
            throw InvalidOperationError("the glyphs of the font do not fit an atlas of 8192 pixels a side");
        size *= 2;
    }

    // The constructor is private, so make_unique cannot be used.
    auto font = std::unique_ptr<VesmarTtfFont>(new VesmarTtfFont());
    std::vector<std::uint8_t> coverage(std::size_t(size) * std::size_t(size));
    std::int32_t x = 1, y = 1, shelf = 0;
    // Must visit the glyphs in the order of boxes and with the gap of 1 given to Fits, or its
    // answer would not hold for these positions.
    for (const Taken& t : taken) {
        const std::int32_t width = t.x1 - t.x0, height = t.y1 - t.y0;
        if (size < x + width + 1) {
            y += shelf + 1;
            shelf = 0;
            x = 1;
        }
        // A glyph without ink draws nothing, but it still gets an entry, because its advance is
        // needed.
        if (width > 0 && height > 0) {
            stbtt_MakeGlyphBitmap(&info,
                                  coverage.data() + std::size_t(y) * std::size_t(size) + std::size_t(x),
                                  width, height, size, scale, scale, t.glyph);
        }
        // The box top is relative to the baseline, so adding the scaled ascent measures it from
        // the line top: 12.5 and -9 give 3.5.
        font->Glyphs[t.character] =
            Glyph{{x, y, width, height}, float(t.x0), float(ascent) * scale + float(t.y0), t.advance};
        x += width + 1;
        shelf = std::max(shelf, height);
    }

    // All pairs are looked up once here, at most 191 x 191, so that measuring and drawing need no
    // font data. A font without either table skips the work.
    if (info.gpos != 0 || info.kern != 0) {
        for (const Taken& previous : taken) {
            for (const Taken& next : taken) {
                const int advance = stbtt_GetGlyphKernAdvance(&info, previous.glyph, next.glyph);
                if (advance != 0)
                    font->Kerning[std::uint32_t(next.character) << 16 | previous.character] =
                        float(advance) * scale;
            }
        }
    }

    std::vector<std::uint32_t> pixels(coverage.size());
    // Repeats the coverage in all four channels, 0x80 becoming 0x80808080: white already
    // multiplied by its alpha.
    for (std::size_t p = 0; p < coverage.size(); ++p)
        pixels[p] = std::uint32_t(coverage[p]) * 0x01010101u;
    font->Texture = std::make_unique<Platform::Texture2D>(device, size, size);
    font->Texture->SetData(pixels);
    // The descent is negative below the baseline, so subtracting it adds to the height.
    font->LineHeight = float(ascent - descent + lineGap) * scale;
    font->Ascent = float(ascent) * scale;
    return font;
}

const VesmarTtfFont::Glyph* VesmarTtfFont::Find(char16_t c) const {
    auto it = Glyphs.find(c);
    if (it == Glyphs.end())
        it = Glyphs.find(u'?');
    return it == Glyphs.end() ? nullptr : &it->second;
}

float VesmarTtfFont::KerningOf(char16_t previous, char16_t next) const {
    // The key must be built as in Create: 'A' (0x41) followed by 'V' (0x56) is 0x00560041.
    const auto it = Kerning.find(std::uint32_t(next) << 16 | previous);
    return it == Kerning.end() ? 0.0f : it->second;
}

float VesmarTtfFont::Measure(std::u16string_view characters) const {
    float width = 0;
    char16_t previous = 0;
    for (const char16_t c : characters) {
        const Glyph* glyph = Find(c);
        // A skipped character leaves previous alone, so its neighbours are kerned as if they were
        // adjacent.
        if (glyph == nullptr)
            continue;
        if (previous != 0)
            width += KerningOf(previous, c);
        previous = c;
        width += glyph->Advance;
    }
    return width;
}

std::vector<std::u16string> VesmarTtfFont::Wrap(std::u16string_view text, float maximumWidth) const {
    return TextWrap::Words(text, maximumWidth, [this](std::u16string_view line) { return Measure(line); });
}

void VesmarTtfFont::Draw(SpriteBatch& spriteBatch, std::u16string_view characters, std::uint32_t color,
                         Platform::Vector2 position) const {
    if (!Texture)
        return;
    float penX = std::nearbyint(position.x);
    const float penY = std::nearbyint(position.y);
    const Platform::Color tint = Platform::Color::FromPacked(color);
    char16_t previous = 0;
    for (const char16_t c : characters) {
        const Glyph* glyph = Find(c);
        if (glyph == nullptr)
            continue;
        if (previous != 0)
            penX += KerningOf(previous, c);
        if (glyph->Source.width > 0) {
            // Only the drawn x is rounded; penX keeps its fraction, so rounding errors do not add
            // up along the line.
            spriteBatch.Draw(*Texture,
                             Platform::Vector2{std::nearbyint(penX + glyph->OffsetX), penY + glyph->OffsetY},
                             glyph->Source, tint);
        }
        previous = c;
        penX += glyph->Advance;
    }
}

void VesmarTtfFont::Dispose() {
    // Only the texture goes. Glyphs and Kerning stay, so Measure and Wrap still work, while Draw
    // returns at once.
    Texture.reset();
}
