// The Unicode fonts of the font loader: glyphs on demand, measuring, layout, cutting and rendering.
#include "base/art/HuesLoader.h"
#include "core/Log.h"
#include "base/files/EOFileFolder.h"
#include "base/fonts/FontsLoader.h"
#include "base/io/LittleEndian.h"

#include <algorithm>
#include <bit>

namespace {

// Zero stands for an empty pixel in the drawing passes, so even black ink needs a nonzero value.
// The outline passes also compare against this exact value to tell outline pixels from ink.
constexpr std::uint32_t Black = 0xFF010101u;
constexpr std::uint32_t White = 0xFEFFFFFFu;

// One shared empty glyph lets GetCharUni return a reference in every case, so callers test
// HasData() rather than a pointer.
const FontCharacterDataUnicode& EmptyUnicodeGlyph() {
    static const FontCharacterDataUnicode empty;
    return empty;
}

// The advance the measuring operations use: kept in 8 bits, as stored.
std::int32_t Advance8(const FontCharacterDataUnicode& g) {
    // Sums above 127 wrap into negative numbers: 1 + 10 + 1 stays 12, while 100 + 40 + 1 = 141
    // becomes -115.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(g.OffsetX + g.Width + 1));
}

std::int32_t ItalicShift(bool italic, std::int32_t height, std::int32_t row) {
    // Upper rows move further right than lower ones. For a height of 14, row 0 shifts by 4 (14 /
    // 3.3), row 7 by 2 and row 13 by 0.
    return italic ? static_cast<std::int32_t>(static_cast<float>(height - row) / 3.3f) : 0;
}

bool IsNearBlack(std::uint32_t color) {
    // Alpha is ignored. The layout renderer skips the outline for such colours, since a Black
    // outline would not stand out from the text.
    return (color & 0xFF) <= 8 && ((color >> 8) & 0xFF) <= 8 && ((color >> 16) & 0xFF) <= 8;
}

// BBGGRRAA into the pixel format (red lowest, alpha highest).
std::uint32_t ToPixel(std::uint32_t color) {
    // The rotation moves the lowest byte to the top: 0x112233FF becomes 0xFF112233, so alpha 0xFF
    // is highest and red 0x33 lowest.
    return std::rotr(color, 8);
}

// A pixel buffer with checked access for the drawing passes.
struct Canvas {
    // Held by reference, so the vector must outlive the canvas and hold w * h pixels.
    std::vector<std::uint32_t>& pixels;
    std::int32_t w;
    std::int32_t h;
    bool Inside(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    // Indexes directly without a bounds test, so callers clip x and y first.
    std::uint32_t& At(std::int32_t x, std::int32_t y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(x)];
    }
    // A position outside reads as 0, the same as an empty pixel, which spares neighbour tests a
    // special case at the edges.
    std::uint32_t Get(std::int32_t x, std::int32_t y) const {
        return Inside(x, y) ? pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                     static_cast<std::size_t>(x)]
                            : 0;
    }
};

} // namespace

bool FontsLoader::UnicodeFontExists(std::uint8_t font) const {
    // The range test comes first, so the file table is not indexed past its end.
    return font < UnicodeFontCount && unicodeFileOf_[font] != nullptr;
}

// Returns the cached glyph and loads it on first use. An unknown font or a character without a
// bitmap gives the shared empty glyph.
const FontCharacterDataUnicode& FontsLoader::GetCharUni(std::uint8_t font, char16_t c) {
    if (!UnicodeFontExists(font))
        return EmptyUnicodeGlyph();
    std::vector<FontCharacterDataUnicode>& cache = unicodeGlyphs_[font];
    // The cache gets a slot for every char16_t value at once. Later loads therefore don't move the
    // entries, and references handed out earlier stay valid.
    if (cache.empty())
        cache.resize(65536);
    FontCharacterDataUnicode& entry = cache[c];
    // A miss is not recorded, so a character without a bitmap goes through LoadChar again on each
    // request.
    if (!entry.HasData()) {
        LoadChar(font, c);
        if (!entry.HasData())
            return EmptyUnicodeGlyph();
    }
    return entry;
}

// The file begins with a table of 4-byte offsets indexed by character code, so 'A' (65) has its
// entry at byte 260. The offset leads to four metric bytes, followed by the bitmap rows. The
// method reports nothing back; callers look at HasData() on the cache entry.
void FontsLoader::LoadChar(std::uint8_t font, char16_t c) {
    if (!UnicodeFontExists(font))
        return;
    std::vector<FontCharacterDataUnicode>& cache = unicodeGlyphs_[font];
    if (cache.empty())
        cache.resize(65536);
    const std::span<const std::uint8_t> data = unicodeFileOf_[font]->View();
    const std::size_t table = static_cast<std::size_t>(c) * 4;
    // A table too short for this character counts as a missing glyph and is not logged.
    if (table + 4 > data.size())
        return;
    const std::uint32_t offset = LittleEndian::UInt32(data, table);
    // Offset 0 marks a character the font does not have.
    if (offset == 0)
        return;
    // The flag is kept per font, so a damaged file is logged once and not for every bad glyph.
    auto broken = [&] {
        if (!brokenFontLogged_[font]) {
            brokenFontLogged_[font] = true;
            Log::Error("Unicode font " + std::to_string(font) + ": a glyph lies past the end of " +
                       unicodeFileOf_[font]->get_FilePath().string());
        }
    };
    if (static_cast<std::size_t>(offset) + 4 > data.size()) {
        broken();
        return;
    }
    FontCharacterDataUnicode& entry = cache[c];
    // The metrics are signed bytes: 0xFE gives an offset of -2. A width or height byte above 127
    // turns negative and is caught by the check for values below 1.
    entry.OffsetX = static_cast<std::int8_t>(data[offset]);
    entry.OffsetY = static_cast<std::int8_t>(data[offset + 1]);
    entry.Width = static_cast<std::int8_t>(data[offset + 2]);
    entry.Height = static_cast<std::int8_t>(data[offset + 3]);
    // Cleared before the remaining checks, so a glyph that fails them keeps its metrics but has no
    // bitmap.
    entry.Data.clear();
    if (entry.Width < 1 || entry.Height < 1)
        return;
    // Stride() is the byte length of one bitmap row, so the product is the size of the whole
    // bitmap after the four metric bytes.
    const std::size_t rows =
        static_cast<std::size_t>(entry.Height) * static_cast<std::size_t>(entry.Stride());
    if (static_cast<std::size_t>(offset) + 4 + rows > data.size()) {
        broken();
        return;
    }
    entry.Data.assign(data.begin() + offset + 4,
                      data.begin() + offset + 4 + static_cast<std::ptrdiff_t>(rows));
}

// Measures the text without wrapping and returns its widest line. With advances of 8, "ab\ncde"
// gives runs of 16 and 24, so the result is 24.
std::int32_t FontsLoader::GetWidthUnicode(std::uint8_t font, std::u16string_view text) {
    if (!UnicodeFontExists(font) || text.empty())
        return 0;
    std::int32_t widest = 0;
    std::int32_t run = 0;
    for (const char16_t c : text) {
        if (c == u'\n') {
            widest = std::max(widest, run);
            run = 0;
            continue;
        }
        run += UnicodeTextAdvance(font, c);
    }
    // The last line has no line feed to close it, so its run is compared here.
    return std::max(widest, run);
}

// A carriage return takes no room even if the font has a glyph for it. A space without a bitmap
// still advances by 8, and other missing characters by 0.
std::int32_t FontsLoader::UnicodeTextAdvance(std::uint8_t font, char16_t c) {
    const FontCharacterDataUnicode& g = GetCharUni(font, c);
    if (g.HasData() && c != u'\r')
        return Advance8(g);
    return c == u' ' ? 8 : 0;
}

std::int32_t FontsLoader::GetCharWidthUnicode(std::uint8_t font, char16_t c) {
    // Unlike UnicodeTextAdvance, this also gives 0 for the null character, whatever the font holds
    // for it.
    if (!UnicodeFontExists(font) || c == 0 || c == u'\r')
        return 0;
    const FontCharacterDataUnicode& g = GetCharUni(font, c);
    if (g.HasData())
        return Advance8(g);
    return c == u' ' ? 8 : 0;
}

std::int32_t FontsLoader::GetWidthExUnicode(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                            TEXT_ALIGN_TYPE align, FontStyle flags) {
    if (!UnicodeFontExists(font) || text.empty())
        return 0;
    // The 4 matches the border that GeneratePixelsUnicode adds to the image width.
    return WidestLine(LayoutKind::Unicode, font, text, width, align, flags) + 4;
}

std::int32_t FontsLoader::GetHeightUnicode(const MultilinesFontInfo* lines) const {
    std::int32_t height = 0;
    for (const MultilinesFontInfo* line = lines; line != nullptr; line = line->Next.get())
        height += htmlMode_ ? 18 : line->LineHeight;
    return height;
}

std::int32_t FontsLoader::GetHeightUnicode(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                           TEXT_ALIGN_TYPE align, FontStyle flags) {
    if (!UnicodeFontExists(font) || text.empty())
        return 0;
    // Without a usable width, the widest unwrapped line sets the layout width.
    if (width <= 0)
        width = GetWidthUnicode(font, text);
    const auto lines = TextLines(LayoutKind::Unicode, font, text, width, align, flags);
    return GetHeightUnicode(lines.get());
}

// These values are members shared between calls. GetInfoUnicode restores them before every layout,
// so a text does not inherit the margins or background of the page laid out before it.
void FontsLoader::ResetHtmlPage() {
    linkColor_ = DefaultLinkColor;
    visitedLinkColor_ = DefaultVisitedLinkColor;
    backgroundColor_ = 0;
    leftMargin_ = 0;
    topMargin_ = 0;
    rightMargin_ = 0;
    bottomMargin_ = 0;
}

std::unique_ptr<MultilinesFontInfo> FontsLoader::GetInfoUnicode(std::uint8_t font, std::u16string_view text,
                                                                std::int32_t length, TEXT_ALIGN_TYPE align,
                                                                FontStyle flags, std::int32_t width,
                                                                bool countLineFeeds, bool countSpaces) {
    ResetHtmlPage();
    if (!UnicodeFontExists(font))
        return nullptr;
    // The HTML layout takes the raw text and has no use for the two counting switches; they apply
    // to plain text alone.
    if (htmlMode_)
        return GetInfoHTML(font, text, length, align, flags, width);
    return Layout(LayoutKind::Unicode, font, PlainLayoutChars(font, text, length), align, flags, width,
                  countLineFeeds, countSpaces);
}

std::u16string FontsLoader::GetTextByWidthUnicode(std::uint8_t font, std::u16string_view text,
                                                  std::int32_t width, bool addDots, TEXT_ALIGN_TYPE align,
                                                  FontStyle flags) {
    return TextByWidth(LayoutKind::Unicode, font, text, width, addDots, align, flags);
}

FontInfo FontsLoader::GenerateUnicode(std::uint8_t font, std::u16string_view text, std::uint16_t hue,
                                      std::uint8_t cell, std::int32_t width, TEXT_ALIGN_TYPE align,
                                      FontStyle flags, std::int32_t maxHeight) {
    return GenerateText(LayoutKind::Unicode, font, text, hue, cell, width, align, flags, maxHeight);
}

// Lays the text out, sizes the image, then paints character by character: ink, bold, outline and
// underline, with the page background last. An empty FontInfo comes back when there is nothing to
// lay out or the size is not positive.
FontInfo FontsLoader::GeneratePixelsUnicode(std::uint8_t font, std::u16string_view text, std::uint16_t hue,
                                            std::uint8_t cell, std::int32_t width, TEXT_ALIGN_TYPE align,
                                            FontStyle flags) {
    if (!UnicodeFontExists(font) || text.empty())
        return {};
    // Kept because width is overwritten below, while the shrinking step must know whether the
    // caller left it at 0.
    const std::int32_t givenWidth = width;
    if (width == 0) {
        width = GetWidthUnicode(font, text);
        if (width == 0)
            return {};
    }
    const auto length = static_cast<std::int32_t>(text.size());
    auto lines = GetInfoUnicode(font, text, length, align, flags, width, false, false);
    if (!lines)
        return {};
    // A server's page margins never reach past the width (nor below 0).
    auto clampMargins = [&] {
        // The left margin is settled first, as the right one may use only what remains: with width
        // 100, margins of 80 and 50 become 80 and 20. The inner max keeps the upper bound from
        // falling below 0, which std::clamp requires.
        leftMargin_ = std::clamp(leftMargin_, 0, std::max(0, width));
        rightMargin_ = std::clamp(rightMargin_, 0, std::max(0, width - leftMargin_));
        topMargin_ = std::clamp(topMargin_, 0, MaxTextureSize);
        bottomMargin_ = std::clamp(bottomMargin_, 0, MaxTextureSize);
    };
    clampMargins();
    // The margins are read after a first layout, so the text is laid out again in the narrower
    // space: width 200 with margins 20 and 30 leaves 150, and at least 10 is kept. The second call
    // resets the margins too, hence the repeated clamp.
    if (htmlMode_ && (leftMargin_ != 0 || rightMargin_ != 0)) {
        lines = GetInfoUnicode(font, text, length, align, flags,
                               std::max(10, width - leftMargin_ - rightMargin_), false, false);
        if (!lines)
            return {};
        clampMargins();
    }
    const std::int32_t left = htmlMode_ ? leftMargin_ : 0;
    const std::int32_t top = htmlMode_ ? topMargin_ : 0;
    const std::int32_t bottom = htmlMode_ ? bottomMargin_ : 0;
    // Shrinks the image to the widest laid-out line, but leaves a width chosen by the caller
    // alone.
    if (givenWidth == 0 && recalcWidth_) {
        width = 0;
        for (const MultilinesFontInfo* line = lines.get(); line != nullptr; line = line->Next.get())
            width = std::max(width, line->Width);
    }
    // Computed in 64 bits so that adding the border cannot overflow before the cap to
    // MaxTextureSize is applied.
    const std::int64_t fullWidth = static_cast<std::int64_t>(width) + 4;
    const std::int32_t textHeight = GetHeightUnicode(lines.get());
    if (textHeight <= 0 || fullWidth <= 0)
        return {};
    const std::int64_t fullHeight = static_cast<std::int64_t>(textHeight) + top + bottom + 4;
    const auto W = static_cast<std::int32_t>(std::min<std::int64_t>(fullWidth, MaxTextureSize));
    const auto H = static_cast<std::int32_t>(std::min<std::int64_t>(fullHeight, MaxTextureSize));

    FontInfo info;
    info.Width = W;
    info.Height = H;
    // Every later pass relies on 0 meaning an unpainted pixel.
    info.Pixels.assign(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), 0);
    Canvas canvas{info.Pixels, W, H};

    std::uint32_t baseColor = White;
    // Hue 0xFFFF keeps White. Otherwise the colour comes from the hue table with cell capped at
    // 31, or is Black when no hues are loaded, and alpha is forced to full.
    if (hue != 0xFFFF) {
        const HuesLoader* hues = get_Folder().get_Hues();
        baseColor =
            (hues ? hues->GetPolygoneColor(std::min<std::uint8_t>(cell, 31), hue) : Black) | 0xFF000000u;
    }
    // Not const, because in HTML mode each character brings its own style and overwrites these.
    bool italic = HasFlag(flags, FontStyle::Italic);
    bool bold = HasFlag(flags, FontStyle::Bold);
    bool outline = HasFlag(flags, FontStyle::Outline);
    bool underline = HasFlag(flags, FontStyle::Underline);
    // The letter 'a' of the base font sets the underline height, so the underline stays level
    // across a line whatever glyphs stand on it.
    const FontCharacterDataUnicode underlineRef = GetCharUni(font, u'a');
    // The link addresses hang on the first line and are borrowed here, so lines must stay alive
    // until painting ends.
    const std::vector<std::u16string>& urls = lines->Links;

    // Kept outside the line loop because a link that starts on the last character of a line stays
    // open into the next one.
    bool linkOpen = false;
    std::int32_t linkX = 0;
    std::int32_t linkY = 0;
    std::uint16_t linkNumber = 0;

    std::int32_t y0 = top;
    for (const MultilinesFontInfo* line = lines.get(); line != nullptr; line = line->Next.get()) {
        ++info.LineCount;
        std::int32_t pen = left;
        // Centred and right-aligned lines start no further left than 0, even when wider than the
        // image. With W = 204, no margin and a line width of 100, the pen starts at 48 when
        // centred and at 94 when right-aligned.
        switch (line->Align) {
        case TEXT_ALIGN_TYPE::Left:
            if (HasFlag(flags, FontStyle::Indentation))
                pen += line->Indent;
            break;
        case TEXT_ALIGN_TYPE::Center:
            pen = std::max(0, pen + (W - 8) / 2 - line->Width / 2);
            break;
        case TEXT_ALIGN_TYPE::Right:
            pen = std::max(0, pen + W - 10 - line->Width);
            break;
        }
        const std::size_t count = line->Chars.size();
        for (std::size_t ci = 0; ci < count; ++ci) {
            const MultilinesFontData& ch = line->Chars[ci];
            const char16_t c = ch.Char;
            const FontCharacterDataUnicode& g = GetCharUni(ch.Font, c);
            const bool has = g.HasData();

            if (htmlMode_) {
                if (linkOpen) {
                    // A link closes at the first character without one or at the end of the line,
                    // so a link that runs on opens a new rectangle there.
                    if (ch.Link == 0 || ci + 1 == count) {
                        const std::int32_t offset = has ? g.OffsetX : c == u' ' ? 8 : 0;
                        WebLinkRect rect;
                        // Link numbers start at 1, with 0 meaning no link, so number 1 reads
                        // urls[0]. A number beyond the list leaves the address empty.
                        if (linkNumber >= 1 && linkNumber <= urls.size())
                            rect.Url = urls[linkNumber - 1u];
                        rect.X = linkX;
                        rect.Y = linkY;
                        rect.Width = pen - offset - linkX;
                        // On the line where the link opened, y0 - linkY is -3, so the minimum of
                        // 14 applies.
                        rect.Height = std::max(14, y0 - linkY);
                        info.Links.push_back(std::move(rect));
                        linkOpen = false;
                    }
                } else if (ch.Link != 0) {
                    linkOpen = true;
                    linkX = pen;
                    linkY = y0 + 3;
                    linkNumber = ch.Link;
                }
            }

            std::uint32_t color = baseColor;
            if (htmlMode_) {
                underline = HasFlag(ch.Flags, FontStyle::Underline);
                // A space keeps the bold, italic and outline state of the character before it;
                // underline is taken from the space itself because it is drawn beneath spaces too.
                if (c != u' ') {
                    italic = HasFlag(ch.Flags, FontStyle::Italic);
                    bold = HasFlag(ch.Flags, FontStyle::Bold);
                    outline = HasFlag(ch.Flags, FontStyle::Outline);
                }
                // 0xFFFFFFFF means the character has no colour of its own and uses the base
                // colour.
                if (ch.Color != 0xFFFFFFFFu)
                    color = ToPixel(ch.Color);
            }
            // A character without a bitmap draws nothing and leaves the pen where it is.
            if (!has && c != u' ')
                continue;

            const std::int32_t b = bold ? 1 : 0;
            std::int32_t p = pen;
            std::int32_t inkWidth = 8;
            if (c == u' ') {
                pen += 8;
            } else {
                // One blank column is left before the ink: pen 10 with OffsetX 1 puts the first
                // ink column at 12.
                p = pen + g.OffsetX + 1;
                inkWidth = g.Width;
                const std::int32_t top0 = y0 + g.OffsetY;
                for (std::int32_t r = 0; r < g.Height; ++r) {
                    const std::int32_t t = std::max(0, top0 + r);
                    if (t >= H)
                        break;
                    const std::int32_t s = ItalicShift(italic, g.Height, r);
                    for (std::int32_t k = 0; k < g.Width; ++k) {
                        // Bold moves the ink one pixel right, which leaves a column for the bold
                        // pass to fill on the left.
                        const std::int32_t x = p + s + b + k;
                        if (x >= W)
                            break;
                        if (x >= 0 && g.Ink(k, r))
                            canvas.At(x, t) = color;
                    }
                }
                if (bold) {
                    // The first pass marks empty pixels whose right neighbour holds ink, and the
                    // second gives the marks the text colour, so each stroke grows one pixel to
                    // the left. The marker has to differ from the ink, hence the second value for
                    // Black text.
                    const std::uint32_t marker = color == Black ? 0xFF010102u : Black;
                    for (int pass = 0; pass < 2; ++pass) {
                        for (std::int32_t r = 0; r < g.Height; ++r) {
                            const std::int32_t t = std::max(0, top0 + r);
                            if (t >= H)
                                break;
                            const std::int32_t s = ItalicShift(italic, g.Height, r);
                            const std::int32_t from = std::max(0, p >= 1 ? p + s - 1 : p + s);
                            const std::int32_t to = std::min(p + s + g.Width - 1, W - 1);
                            for (std::int32_t x = from; x <= to; ++x) {
                                std::uint32_t& px = canvas.At(x, t);
                                if (pass == 0) {
                                    const std::uint32_t right = x + 1 < W ? canvas.At(x + 1, t) : 0;
                                    if (px == 0 && right != 0 && right != marker)
                                        px = marker;
                                } else if (px == marker) {
                                    px = color;
                                }
                            }
                        }
                    }
                }
                if (outline && !IsNearBlack(color)) {
                    // The outline reaches one pixel beyond the glyph box on each side where the
                    // image has room for it.
                    const std::int32_t rFrom = top0 >= 1 ? -1 : 0;
                    const std::int32_t rTo = top0 + g.Height < H ? g.Height : g.Height - 1;
                    const std::int32_t kFrom = p >= 1 ? -1 : 0;
                    const std::int32_t kTo = p + g.Width < W ? g.Width : g.Width - 1;
                    for (std::int32_t r = rFrom; r <= rTo; ++r) {
                        const std::int32_t t = std::max(0, top0 + r);
                        if (t >= H)
                            break;
                        // The extra rows above and below the glyph have no slant of their own, so
                        // they are not shifted.
                        const std::int32_t s = r >= 0 && r < g.Height ? ItalicShift(italic, g.Height, r) : 0;
                        for (std::int32_t k = kFrom; k <= kTo; ++k) {
                            const std::int32_t x = p + s + k;
                            if (x >= W)
                                break;
                            if (x < 0 || canvas.At(x, t) != 0)
                                continue;
                            bool inkNear = false;
                            // A value of -1 stands for a neighbour outside the glyph box, which
                            // the loop below skips.
                            const std::int32_t columns[3] = {x, k < g.Width - 1 ? x + 1 : -1,
                                                             k >= 1 ? x - 1 : -1};
                            const std::int32_t rows[3] = {t, r < g.Height - 1 ? t + 1 : -1,
                                                          r >= 1 ? t - 1 : -1};
                            for (const std::int32_t ny : rows) {
                                for (const std::int32_t nx : columns) {
                                    if (nx < 0 || ny < 0 || !canvas.Inside(nx, ny))
                                        continue;
                                    const std::uint32_t v = canvas.At(nx, ny);
                                    // Black pixels do not count as ink, so the outline does not
                                    // spread from pixels it has just painted.
                                    if (v != 0 && v != Black)
                                        inkNear = true;
                                }
                            }
                            if (inkNear)
                                canvas.At(x, t) = Black;
                        }
                    }
                }
                // From pen 10 with OffsetX 1 and Width 6, the pen moves to 18, or 19 in bold. That
                // is the measured advance, plus one for bold.
                pen = p + g.Width + b;
            }

            if (underline) {
                const std::int32_t row = std::max(0, y0 + underlineRef.OffsetY + underlineRef.Height);
                if (row >= H)
                    break;
                // The underline extends a pixel to either side of the ink, so the pieces under
                // neighbouring characters join up.
                const std::int32_t from = std::max(0, p >= 1 ? p + b - 1 : p + b);
                const std::int32_t to = std::min(W - 1, p + b + inkWidth - 1 + (p + inkWidth < W ? 1 : 0));
                for (std::int32_t x = from; x <= to; ++x)
                    canvas.At(x, row) = color;
            }
        }
        y0 += line->LineHeight;
    }

    // Filled last, because the passes above would take a background pixel for ink. The low byte is
    // alpha in this colour order, so OR-ing 0xFF makes the fill opaque.
    if (htmlMode_ && backgroundAllowed_ && backgroundColor_ != 0) {
        const std::uint32_t background = ToPixel(backgroundColor_ | 0xFFu);
        for (std::uint32_t& px : info.Pixels) {
            if (px == 0)
                px = background;
        }
        info.BackgroundColor = background;
    }
    return info;
}

// Renders one glyph into a bitmap just large enough for its styles, and returns the offsets and
// advance needed to place it.
SingleGlyphInfo FontsLoader::RenderSingleGlyphUnicode(std::uint8_t font, char16_t c, bool outline, bool bold,
                                                      bool italic, std::uint32_t color) {
    SingleGlyphInfo info;
    if (!UnicodeFontExists(font))
        return info;
    // A space has an advance but no pixels, so the caller must accept an empty bitmap.
    if (c == u' ') {
        info.Advance = 8;
        return info;
    }
    const FontCharacterDataUnicode& g = GetCharUni(font, c);
    if (!g.HasData() || g.Width < 1 || g.Height < 1)
        return info;
    const std::int32_t o = outline ? 1 : 0;
    const std::int32_t b = bold ? 1 : 0;
    // Row 0 has the largest slant, so its shift is the number of extra columns needed.
    const std::int32_t i = italic ? static_cast<std::int32_t>(static_cast<float>(g.Height) / 3.3f) : 0;
    // A glyph 8 wide and 14 high with all three styles needs 8 + 4 + 1 + 2 = 15 columns and 16
    // rows.
    const std::int32_t w = g.Width + i + b + 2 * o;
    const std::int32_t h = g.Height + 2 * o;
    // Colour 0 selects White, since ink of value 0 would look like an empty pixel to the passes
    // below.
    const std::uint32_t ink = color != 0 ? color : White;
    info.Pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    Canvas canvas{info.Pixels, w, h};
    for (std::int32_t r = 0; r < g.Height; ++r) {
        const std::int32_t s = ItalicShift(italic, g.Height, r);
        for (std::int32_t k = 0; k < g.Width; ++k) {
            if (g.Ink(k, r))
                canvas.At(k + s + b + o, r + o) = ink;
        }
    }
    if (bold) {
        const std::uint32_t marker = ink == Black ? 0xFF010102u : Black;
        for (int pass = 0; pass < 2; ++pass) {
            for (std::int32_t r = 0; r < g.Height; ++r) {
                const std::int32_t c0 = ItalicShift(italic, g.Height, r) + b + o;
                // The widening starts in the column that the bold shift left free, directly before
                // the first ink column of the row.
                const std::int32_t from = std::max(0, c0 - 1);
                const std::int32_t to = std::min(w - 1, c0 + g.Width - 2);
                for (std::int32_t x = from; x <= to; ++x) {
                    std::uint32_t& px = canvas.At(x, r + o);
                    if (pass == 0) {
                        const std::uint32_t right = canvas.Get(x + 1, r + o);
                        if (px == 0 && right != 0 && right != marker)
                            px = marker;
                    } else if (px == marker) {
                        px = ink;
                    }
                }
            }
        }
    }
    if (outline) {
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                if (canvas.At(x, y) != 0)
                    continue;
                // Looks at the eight surrounding pixels. Black ones are passed over, so the
                // outline stays one pixel thick, and Black ink gets none.
                bool inkNear = false;
                for (std::int32_t dy = -1; dy <= 1 && !inkNear; ++dy) {
                    for (std::int32_t dx = -1; dx <= 1; ++dx) {
                        const std::uint32_t v = canvas.Get(x + dx, y + dy);
                        if ((dx != 0 || dy != 0) && v != 0 && v != Black) {
                            inkNear = true;
                            break;
                        }
                    }
                }
                if (inkNear)
                    canvas.At(x, y) = Black;
            }
        }
    }
    info.Width = w;
    info.Height = h;
    // The bitmap begins b + o columns before the unslanted ink, so its left edge moves back by as
    // much: OffsetX 1 with bold and outline gives 0, and the ink still starts 2 pixels after the
    // pen.
    info.OffsetX = g.OffsetX + 1 - b - o;
    info.OffsetY = g.OffsetY - o;
    // Not wrapped to 8 bits as in Advance8, and bold adds one pixel, as it does to the pen in
    // GeneratePixelsUnicode.
    info.Advance = g.OffsetX + g.Width + 1 + b;
    return info;
}

std::pair<std::int32_t, std::int32_t>
FontsLoader::GetCaretPosUnicode(std::uint8_t font, std::u16string_view text, std::int32_t index,
                                std::int32_t width, TEXT_ALIGN_TYPE align, FontStyle flags) {
    return CaretPos(LayoutKind::Unicode, font, text, index, width, align, flags);
}
