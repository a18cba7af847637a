// The font loader's files, the ASCII fonts and the line layout shared by every font kind.
#include "base/fonts/FontsLoader.h"

#include "base/art/ExpandColor15.h"
#include "base/art/HuesLoader.h"
#include "base/files/EOFileFolder.h"
#include "base/fonts/AsciiFontFallback.h"
#include "base/io/LittleEndian.h"
#include "core/Log.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

namespace {

// Vertical offsets of ASCII glyphs by font index 0 to 9.
constexpr std::int32_t LowerCaseOffsetY[10] = {2, 0, 2, 2, 0, 0, 2, 2, 0, 0};
// Serves the characters that GetFontOffsetY sorts neither under a fixed offset nor under "a" to
// "z". The -1 moves a glyph up, so drawing has to cope with rows above the picture.
constexpr std::int32_t OtherOffsetY[10] = {1, 0, 1, 1, -1, 0, 1, 1, 0, 0};

// One shared object, so that GetAsciiGlyph can return a reference even for a font that does not
// exist.
const FontCharacterData& EmptyAsciiGlyph() {
    static const FontCharacterData empty;
    return empty;
}

// Only the low byte counts: U+0141 becomes 0x41 and gets the slot of "A", 33. Control characters
// share slot 0 with the space, and the highest result is 223.
std::int32_t AsciiGlyphIndex(char16_t c) {
    const std::int32_t b = c & 0xFF;
    return b < 32 ? 0 : b - 32;
}

// A negative length becomes 0 and one past the end becomes the text size, so callers can index the
// text up to the result.
std::int32_t ClampLength(std::int32_t length, std::size_t size) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(length, 0, static_cast<std::int64_t>(size)));
}

} // namespace

FontsLoader::FontsLoader(const EOFileFolder& folder) : EOFileLoader(folder) {}

// Unicode files still open are disposed here through the same path as an explicit ClearResources.
FontsLoader::~FontsLoader() {
    ClearResources();
}

// Reads fonts.mul in two passes, first counting the fonts and then copying their glyphs, so that
// the glyph vector is sized once. It then opens whichever Unicode font files exist. The two passes
// walk the bytes by the same steps and must be changed together.
void FontsLoader::Load() {
    const std::filesystem::path path = RequiredPath("fonts.mul");
    EOFile file(path);
    const std::span<const std::uint8_t> data = file.View();
    const std::size_t size = data.size();

    // Counting pass: a font counts when its glyph loop ends on its own or on
    // too few bytes; a glyph whose pixels run past the end stops everything.
    std::int32_t count = 0;
    std::size_t pos = 0;
    bool stop = false;
    while (pos < size && !stop) {
        // Each font starts with one byte that is skipped. A glyph then has three bytes, width,
        // height and one unused here, followed by two bytes per pixel: a 10 x 12 glyph takes 3 +
        // 240 = 243 bytes.
        ++pos;
        for (std::int32_t g = 0; g < GlyphsPerAsciiFont; ++g) {
            if (pos + 3 >= size)
                break;
            const std::size_t pixels = static_cast<std::size_t>(data[pos]) * data[pos + 1] * 2;
            pos += 3;
            if (pos + pixels > size) {
                stop = true;
                break;
            }
            pos += pixels;
        }
        if (!stop)
            ++count;
    }

    fontCount_ = count;
    asciiGlyphs_.clear();
    if (fontCount_ < 1) {
        fontCount_ = 0;
        // The Unicode fonts are still opened: without ASCII fonts the Unicode
        // text stays usable instead of answering nothing at all.
        Log::Warn("fonts.mul holds no complete font: " + path.string());
    } else {
        // Slots start as default glyphs, so a last font that ends early keeps zero-sized glyphs in
        // the places that were not read.
        asciiGlyphs_.resize(static_cast<std::size_t>(fontCount_) * GlyphsPerAsciiFont);
        pos = 0;
        for (std::int32_t font = 0; font < fontCount_; ++font) {
            ++pos;
            for (std::int32_t g = 0; g < GlyphsPerAsciiFont; ++g) {
                // The first test keeps size - pos from wrapping round, as both are unsigned.
                if (pos >= size || size - pos <= 3)
                    break;
                FontCharacterData& glyph =
                    asciiGlyphs_[static_cast<std::size_t>(font * GlyphsPerAsciiFont + g)];
                const std::uint8_t w = data[pos];
                const std::uint8_t h = data[pos + 1];
                pos += 3;
                const std::size_t pixels = static_cast<std::size_t>(w) * h;
                if (pos + pixels * 2 > size) {
                    pos = size;
                    break;
                }
                glyph.Width = w;
                glyph.Height = h;
                glyph.Data.resize(pixels);
                for (std::size_t p = 0; p < pixels; ++p)
                    glyph.Data[p] = LittleEndian::UInt16(data, pos + p * 2);
                pos += pixels * 2;
            }
        }
        // Runs after all fonts are read, because it copies base-letter glyphs that must already be
        // there. 32 is the code point of slot 0, matching AsciiGlyphIndex.
        AsciiFontFallback::Apply(asciiGlyphs_, fontCount_, 32);
    }
    // The glyphs hold their own copies of the pixels, so the view into the file is no longer
    // needed.
    file.Dispose();

    for (std::int32_t n = 0; n < UnicodeFontCount; ++n) {
        // Font 0 has no number in its file name; font 3, for example, is unifont3.mul.
        const std::string name = n == 0 ? "unifont.mul" : "unifont" + std::to_string(n) + ".mul";
        const std::filesystem::path fontPath = get_Folder().GetEOFilePath(name);
        std::error_code ec;
        // A missing Unicode font is no error: nothing is assigned to its slot. The error code
        // overload keeps a failing lookup from throwing.
        if (std::filesystem::is_regular_file(fontPath, ec)) {
            unicodeFiles_[static_cast<std::size_t>(n)] = std::make_unique<EOFile>(fontPath);
            // unicodeFiles_ owns the file, while unicodeFileOf_ only points at it, which lets two
            // fonts share one file.
            unicodeFileOf_[static_cast<std::size_t>(n)] = unicodeFiles_[static_cast<std::size_t>(n)].get();
        }
    }
    // Font 1 borrows the file of font 0 when it has none of its own. This must follow the loop,
    // and ownership stays with slot 0, so the file is disposed once.
    if (unicodeFileOf_[1] == nullptr)
        unicodeFileOf_[1] = unicodeFileOf_[0];
    // Glyphs held from an earlier load would not belong to the files just opened.
    for (auto& glyphs : unicodeGlyphs_)
        glyphs.clear();
}

// Can be called repeatedly, since disposed slots become null. The ASCII glyphs stay, as they do
// not depend on an open file.
void FontsLoader::ClearResources() {
    for (auto& file : unicodeFiles_) {
        if (file)
            file->Dispose();
        file.reset();
    }
    // These pointers would dangle once their owners are reset above.
    unicodeFileOf_.fill(nullptr);
    for (auto& glyphs : unicodeGlyphs_)
        glyphs.clear();
}

// Never fails: an unknown font gives the empty glyph and any character maps to some slot. The
// reference points into the glyph vector, so it must not be kept across another Load.
const FontCharacterData& FontsLoader::GetAsciiGlyph(std::uint8_t font, char16_t c) const {
    if (font >= fontCount_)
        return EmptyAsciiGlyph();
    return asciiGlyphs_[static_cast<std::size_t>(font) * GlyphsPerAsciiFont +
                        static_cast<std::size_t>(AsciiGlyphIndex(c))];
}

// Adds up the glyph widths as if the text were one line. Line feeds and other control characters
// count with the width of the space glyph here.
std::int32_t FontsLoader::GetWidthASCII(std::uint8_t font, std::u16string_view text) const {
    if (font >= fontCount_ || text.empty())
        return 0;
    std::int32_t width = 0;
    for (const char16_t c : text)
        width += GetAsciiGlyph(font, c).Width;
    return width;
}

// Stricter than GetAsciiGlyph: a null or carriage return has no width, and a character past the
// last glyph gives 0 instead of the glyph of its low byte.
std::int32_t FontsLoader::GetCharWidthASCII(std::uint8_t font, char16_t c) const {
    if (font >= fontCount_ || c == 0 || c == 13)
        return 0;
    if (c < 32)
        return GetAsciiGlyph(font, u' ').Width;
    if (c - 32 >= GlyphsPerAsciiFont)
        return 0;
    return GetAsciiGlyph(font, c).Width;
}

std::int32_t FontsLoader::GetWidthExASCII(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                          TEXT_ALIGN_TYPE align, FontStyle flags) {
    if (font >= fontCount_ || text.empty())
        return 0;
    // The result is the widest line after wrapping, so it depends on the width and flags passed
    // in.
    return WidestLine(LayoutKind::Ascii, font, text, width, align, flags);
}

std::int32_t FontsLoader::GetHeightASCII(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                         TEXT_ALIGN_TYPE align, FontStyle flags) {
    if (text.empty())
        return 0;
    // A width of 0 stands for the natural width, so that only line feeds break the text.
    if (width == 0)
        width = GetWidthASCII(font, text);
    const auto lines = TextLines(LayoutKind::Ascii, font, text, width, align, flags);
    return GetHeightUnicode(lines.get());
}

// Lays the text out as a linked list of lines that the caller owns, or returns null for an unknown
// font. The length is clamped to the text, so a too large value is harmless.
std::unique_ptr<MultilinesFontInfo> FontsLoader::GetInfoASCII(std::uint8_t font, std::u16string_view text,
                                                              std::int32_t length, TEXT_ALIGN_TYPE align,
                                                              FontStyle flags, std::int32_t width,
                                                              bool countLineFeeds, bool countSpaces) {
    if (font >= fontCount_)
        return nullptr;
    return Layout(LayoutKind::Ascii, font, PlainLayoutChars(font, text, length), align, flags, width,
                  countLineFeeds, countSpaces);
}

// Sets only the character and font. Layout reads colour, alignment, flags and link of a single
// character for HTML alone; plain text takes them from the call.
std::vector<FontsLoader::LayoutChar>
FontsLoader::PlainLayoutChars(std::uint8_t font, std::u16string_view text, std::int32_t length) {
    const std::int32_t n = ClampLength(length, text.size());
    std::vector<LayoutChar> chars(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        chars[static_cast<std::size_t>(i)].Char = text[static_cast<std::size_t>(i)];
        chars[static_cast<std::size_t>(i)].Font = font;
    }
    return chars;
}

// Gives the numbers Layout works with: test is the width that must still fit, advance is what the
// line grows by, and skip drops the character altogether. A height of INT32_MIN means that the
// character says nothing about the line height.
FontsLoader::GlyphMeasure FontsLoader::Measure(LayoutKind kind, const LayoutChar& ch, FontStyle flags) {
    GlyphMeasure m;
    const char16_t c = ch.Char;
    const bool cut = HasFlag(flags, FontStyle::CutAtWidth) || HasFlag(flags, FontStyle::CutWithDots);
    switch (kind) {
    case LayoutKind::Ascii: {
        const FontCharacterData& g = GetAsciiGlyph(ch.Font, c);
        m.test = g.Width;
        // A carriage return is tested with its glyph width but adds nothing to the line.
        m.advance = c == u'\r' ? 0 : g.Width;
        m.height = g.Height;
        return m;
    }
    case LayoutKind::Unicode: {
        const FontCharacterDataUnicode& g = GetCharUni(ch.Font, c);
        const bool has = g.HasData();
        // Characters without a glyph are dropped, except the line feed, carriage return and space,
        // which Layout still has to see.
        if (!has && c != u'\n' && c != u'\r' && c != u' ') {
            m.skip = true;
            return m;
        }
        // One pixel of spacing follows each glyph: offset 1 and width 6 give 8.
        m.test = has ? g.OffsetX + g.Width + 1 : 1;
        // A space is tested with its glyph (or 1) but always advances by 8, so one that just fits
        // can leave the line wider than the limit.
        m.advance = c == u' ' ? 8 : c == u'\r' ? 0 : m.test;
        m.height = has ? g.OffsetY + g.Height : INT32_MIN;
        return m;
    }
    case LayoutKind::Html: {
        // When the text is cut to one line, a line feed has no meaning and vanishes like the
        // carriage return.
        if (c == u'\r' || (c == u'\n' && cut)) {
            m.skip = true;
            return m;
        }
        const FontCharacterDataUnicode& g = GetCharUni(ch.Font, c);
        const bool has = g.HasData();
        if (!has && c != u' ' && c != u'\n') {
            m.skip = true;
            return m;
        }
        const std::int32_t bold = HasFlag(ch.Flags, FontStyle::Bold) ? 1 : 0;
        // Bold text needs one more pixel per character; the fixed advance of a space does not
        // change.
        m.test = (has ? g.OffsetX + g.Width + 1 : 1) + bold;
        m.advance = c == u' ' ? 8 : m.test;
        // HTML lines have a fixed height of 18, set by Layout, so no glyph height is reported.
        m.height = INT32_MIN;
        return m;
    }
    }
    return m;
}

// Greedy line breaking for all three kinds. Characters are placed until one does not fit; the line
// is then cut back to the last space and the loop resumes behind it. With glyphs 10 wide and width
// 45, "ab cd" fails at "d" (50), so the first line keeps "ab" and the second starts at index 3
// with "cd". The returned first line owns the rest through Next.
std::unique_ptr<MultilinesFontInfo> FontsLoader::Layout(LayoutKind kind, std::uint8_t font,
                                                        const std::vector<LayoutChar>& text,
                                                        TEXT_ALIGN_TYPE align, FontStyle flags,
                                                        std::int32_t width, bool countLineFeeds,
                                                        bool countSpaces) {
    const bool cutAtWidth = HasFlag(flags, FontStyle::CutAtWidth);
    const bool cut = cutAtWidth || HasFlag(flags, FontStyle::CutWithDots);
    const bool html = kind == LayoutKind::Html;
    // Only Unicode text knows tall lines; its empty lines then become 18 high instead of 14.
    const std::int32_t tall = kind == LayoutKind::Unicode && HasFlag(flags, FontStyle::TallLines) ? 4 : 0;
    const std::int32_t emptyHeight = kind == LayoutKind::Ascii     ? 14
                                     : kind == LayoutKind::Unicode ? tall + 14
                                                                   : 18;
    const auto len = static_cast<std::int32_t>(text.size());
    const bool countLf = countLineFeeds && !html;
    const bool countSp = countSpaces && !html;

    auto first = std::make_unique<MultilinesFontInfo>(html && len > 0 ? text[0].Align : align);
    if (html)
        first->LineHeight = 18;
    MultilinesFontInfo* ptr = first.get();

    // Width and count of the characters since the last space. They join the line only through
    // commit, so an overflow can drop the unfinished word without subtracting anything.
    std::int32_t pendingWidth = 0;
    std::int32_t pendingCount = 0;
    // Index of the last possible break. After a break it is set just before the new line's first
    // character, which marks that the line has no space yet. The starting 0 cannot say this, and
    // the overflow code corrects for it.
    std::int32_t lastSpace = 0;

    auto commit = [&] {
        ptr->Width += pendingWidth;
        ptr->CharCount += pendingCount;
        pendingWidth = 0;
        pendingCount = 0;
    };
    // A finished line has at least width 1 and some height, so that empty lines still take up
    // room.
    auto closeLine = [&] {
        if (ptr->Width == 0)
            ptr->Width = 1;
        if (ptr->LineHeight == 0)
            ptr->LineHeight = emptyHeight;
    };
    // Moves ptr on, so the old line must be completed before this is called.
    auto newLine = [&](TEXT_ALIGN_TYPE lineAlign, std::int32_t firstChar) {
        ptr->Next = std::make_unique<MultilinesFontInfo>(lineAlign);
        ptr = ptr->Next.get();
        ptr->FirstChar = firstChar;
        if (html)
            ptr->LineHeight = 18;
    };
    // Only left-aligned lines after a wrap are indented. HTML decides by the flags of the line's
    // first character, plain text by those of the call.
    auto indentFor = [&](std::int32_t firstIndex) {
        if (ptr->Align != TEXT_ALIGN_TYPE::Left)
            return 0;
        const FontStyle own = html ? text[static_cast<std::size_t>(firstIndex)].Flags : flags;
        return HasFlag(own, FontStyle::Indentation) ? 14 : 0;
    };
    // Adds the character to the line at once but its width and count only to the pending values.
    // Until the next commit, Chars therefore holds more entries than CharCount says.
    auto place = [&](std::int32_t index, const GlyphMeasure& m) {
        const LayoutChar& ch = text[static_cast<std::size_t>(index)];
        MultilinesFontData data;
        data.Char = ch.Char;
        if (html) {
            data.Color = ch.Color;
            data.Flags = ch.Flags;
            data.Font = ch.Font;
            data.Link = ch.Link;
        } else {
            data.Flags = flags;
            data.Font = font;
        }
        ptr->Chars.push_back(data);
        pendingWidth += m.advance;
        if (kind == LayoutKind::Ascii) {
            ptr->LineHeight = std::max(ptr->LineHeight, m.height);
        } else if (kind == LayoutKind::Unicode) {
            if (m.height != INT32_MIN) {
                // The line already includes the extra tall pixels when compared: a glyph of 12
                // gives 16, one of 15 then changes nothing, and one of 17 gives 21.
                if (m.height > ptr->LineHeight)
                    ptr->LineHeight = m.height + tall;
            } else if (ch.Char == u' ' && ptr->LineHeight <= 0) {
                // A space without a glyph gives a height only to a line that has none so far.
                ptr->LineHeight = tall + 5;
            }
        }
        ++pendingCount;
    };

    for (std::int32_t i = 0; i < len; ++i) {
        const LayoutChar& ch = text[static_cast<std::size_t>(i)];
        const char16_t c = ch.Char;
        if (c == u'\n' && cut)
            continue;
        // Skipped characters leave no entry but keep their index in the text, so CharCount can be
        // smaller than the distance between two FirstChar values.
        const GlyphMeasure m = Measure(kind, ch, flags);
        if (m.skip)
            continue;
        // Committed before the space itself is placed: the line can now be cut back to the end of
        // the word, leaving the space out.
        if (c == u' ') {
            commit();
            lastSpace = i;
        }
        // A character that ends exactly at the width still fits. A line feed always goes on to the
        // break code below. The sum is taken in 64 bits so that it cannot overflow.
        if (c != u'\n' && static_cast<std::int64_t>(ptr->Width) + pendingWidth + m.test <= width) {
            place(i, m);
            continue;
        }

        // s is the start used to recognise a line without a space. On the first line, lastSpace
        // and FirstChar are both 0, so the start is raised to 1 to make lastSpace + 1 equal it.
        // HTML stores the raised start in the line itself, plain text only in s.
        std::int32_t s = ptr->FirstChar;
        if (html) {
            if (lastSpace == 0 && lastSpace == ptr->FirstChar && c != u'\n')
                ptr->FirstChar = 1;
            s = ptr->FirstChar;
        } else if (lastSpace == ptr->FirstChar && lastSpace == 0 && c != u'\n') {
            s += 1;
        }

        // A line feed ends the line with its pending word included. It gets no entry in Chars, but
        // is counted when countLineFeeds asks for it. One at the very end leaves an empty last
        // line.
        if (c == u'\n') {
            ptr->Width += pendingWidth;
            ptr->CharCount += pendingCount + (countLf ? 1 : 0);
            pendingWidth = 0;
            pendingCount = 0;
            closeLine();
            newLine(html ? ch.Align : align, i + 1);
            lastSpace = i;
            continue;
        }

        // With glyphs 10 wide and width 25, "abcdef" breaks at "c" (30) and again at "e", giving
        // "ab", "cd" and "ef".
        if (lastSpace + 1 == s && !cut) {
            // A word longer than the line: break inside it.
            commit();
            closeLine();
            newLine(html ? ch.Align : align, i);
            // Makes lastSpace + 1 the new line's start, so a word that overflows again is broken
            // again.
            lastSpace = i - 1;
            const std::int32_t indent = indentFor(i);
            ptr->Indent = indent;
            pendingWidth = indent;
            // Placed without testing the width, so a character wider than the line cannot stall
            // the loop.
            place(i, m);
            continue;
        }

        // The overflowing character is kept, so the line may end wider than the width. With
        // CutWithDots it is left out.
        if (cutAtWidth)
            place(i, m);
        // A single cut line keeps its unfinished word too, as there is no next line to take it.
        if (cut)
            commit();
        const char16_t after = lastSpace + 1 < len ? text[static_cast<std::size_t>(lastSpace + 1)].Char : 0;
        // Counts the space at the break for callers that asked for it, if no earlier character of
        // the line was skipped. In "ab cd", lastSpace 2 minus start 0 equals the count 2, which
        // becomes 3.
        if (ptr->Width == 0)
            ptr->Width = 1;
        else if (countSp && after != 0 && lastSpace - s == ptr->CharCount)
            ptr->CharCount += 1;
        if (ptr->LineHeight == 0)
            ptr->LineHeight = emptyHeight;
        // Drops the uncommitted characters of the word that moves to the next line.
        ptr->Chars.resize(static_cast<std::size_t>(std::max(0, ptr->CharCount)));
        if (cut) {
            pendingWidth = 0;
            pendingCount = 0;
            break;
        }
        // The characters after the last space go again onto a new line. A
        // space that overflows at the very end starts no line of its own.
        const std::int32_t next = lastSpace + 1;
        if (next >= len) {
            pendingWidth = 0;
            pendingCount = 0;
            break;
        }
        newLine(html ? text[static_cast<std::size_t>(next)].Align : align, next);
        // The loop increments i afterwards, so this character is placed below, again without a
        // width test. Each wrap thus consumes at least one character.
        i = next;
        const std::int32_t indent = indentFor(i);
        ptr->Indent = indent;
        // The indent is part of the line's width and so reduces the room for text.
        pendingWidth = indent;
        pendingCount = 0;
        lastSpace = i - 1;
        place(i, Measure(kind, text[static_cast<std::size_t>(i)], flags));
    }

    // Read before commit, which sets the pending width to 0.
    const bool nothingPending = pendingWidth == 0;
    commit();
    // Text ending in a line break gets a last line of fixed size, so that it still shows as a
    // line.
    if (!html && nothingPending && len > 0) {
        const char16_t last = text[static_cast<std::size_t>(len - 1)].Char;
        if (last == u'\n' || last == u'\r') {
            ptr->LineHeight = 14;
            ptr->Width = 1;
            if (kind == LayoutKind::Unicode && last == u'\n' && countLf)
                ptr->CharCount += 1;
        }
    }
    // Font 4 gets extra spacing once all lines are known: 2 pixels, or 6 for a line no wider than
    // 1, so an empty line of 14 becomes 20.
    if (kind == LayoutKind::Ascii && font == 4) {
        for (MultilinesFontInfo* line = first.get(); line != nullptr; line = line->Next.get())
            line->LineHeight += line->Width > 1 ? 2 : 6;
    }
    return first;
}

std::u16string FontsLoader::GetTextByWidthASCII(std::uint8_t font, std::u16string_view text,
                                                std::int32_t width, bool addDots, TEXT_ALIGN_TYPE align,
                                                FontStyle flags) {
    return TextByWidth(LayoutKind::Ascii, font, text, width, addDots, align, flags);
}

FontInfo FontsLoader::GenerateASCII(std::uint8_t font, std::u16string_view text, std::uint16_t hue,
                                    std::int32_t width, TEXT_ALIGN_TYPE align, FontStyle flags,
                                    std::int32_t maxHeight) {
    // The 0 is the cell argument, which the ASCII path does not use.
    return GenerateText(LayoutKind::Ascii, font, text, hue, 0, width, align, flags, maxHeight);
}

bool FontsLoader::FontExists(LayoutKind kind, std::uint8_t font) const {
    return kind == LayoutKind::Ascii ? font < fontCount_ : UnicodeFontExists(font);
}

std::int32_t FontsLoader::TextWidth(LayoutKind kind, std::uint8_t font, std::u16string_view text) {
    return kind == LayoutKind::Ascii ? GetWidthASCII(font, text) : GetWidthUnicode(font, text);
}

// Neither line feeds nor the spaces at breaks are counted, so CharCount covers just the placed
// characters. The result can be null for a font that does not exist.
std::unique_ptr<MultilinesFontInfo> FontsLoader::TextLines(LayoutKind kind, std::uint8_t font,
                                                           std::u16string_view text, std::int32_t width,
                                                           TEXT_ALIGN_TYPE align, FontStyle flags) {
    const auto length = static_cast<std::int32_t>(text.size());
    return kind == LayoutKind::Ascii ? GetInfoASCII(font, text, length, align, flags, width, false, false)
                                     : GetInfoUnicode(font, text, length, align, flags, width, false, false);
}

// A null layout gives 0, whereas an empty line that was laid out counts as 1.
std::int32_t FontsLoader::WidestLine(LayoutKind kind, std::uint8_t font, std::u16string_view text,
                                     std::int32_t width, TEXT_ALIGN_TYPE align, FontStyle flags) {
    const auto lines = TextLines(kind, font, text, width, align, flags);
    std::int32_t widest = 0;
    for (const MultilinesFontInfo* line = lines.get(); line != nullptr; line = line->Next.get())
        widest = std::max(widest, line->Width);
    return widest;
}

// Returns as much of the start of the text as fits into the width on one line, with room kept for
// dots if asked.
std::u16string FontsLoader::TextByWidth(LayoutKind kind, std::uint8_t font, std::u16string_view text,
                                        std::int32_t width, bool addDots, TEXT_ALIGN_TYPE align,
                                        FontStyle flags) {
    if (!FontExists(kind, font) || text.empty())
        return {};
    const bool ascii = kind == LayoutKind::Ascii;
    std::u16string result;
    std::u16string_view work = text;
    // In HTML mode the last "visible" characters are measured and everything before them is copied
    // uncut: of 20 characters with 12 visible, the first 8 are kept whole. If the visible part is
    // narrower than the width, no dots are added.
    if (htmlMode_) {
        const auto visible = static_cast<std::size_t>(HtmlVisibleLength(font, text, align, flags));
        if (text.size() > visible) {
            result.assign(text.substr(0, text.size() - visible));
            work = text.substr(text.size() - visible);
            if (TextWidth(kind, font, work) < width)
                addDots = false;
        }
    }
    // The room for three dots is taken off first. With width 40, glyphs of 10 and a dot of 4, 28
    // pixels remain, enough for two characters and the dots.
    if (addDots) {
        if (ascii) {
            width -= 3 * GetAsciiGlyph(font, u'.').Width;
        } else {
            const FontCharacterDataUnicode& dot = GetCharUni(font, u'.');
            if (dot.HasData())
                width -= 3 * dot.Width + 3;
        }
    }
    std::int32_t sum = 0;
    for (const char16_t c : work) {
        const std::int32_t add = ascii ? GetAsciiGlyph(font, c).Width : GetCharWidthUnicode(font, c);
        // A Unicode character without a glyph is left out rather than ending the text.
        if (!ascii && add == 0)
            continue;
        if (sum + add > width)
            break;
        sum += add;
        result.push_back(c);
    }
    // Outside HTML mode the dots are added even if nothing was cut, which is why GenerateText
    // first checks that the text is too wide.
    if (addDots)
        result += u"...";
    return result;
}

// Chooses the text to show, then draws it. Without a cutting flag the whole text goes to the pixel
// code, which wraps it; with one, text that is too wide is shortened by TextByWidth first.
FontInfo FontsLoader::GenerateText(LayoutKind kind, std::uint8_t font, std::u16string_view text,
                                   std::uint16_t hue, std::uint8_t cell, std::int32_t width,
                                   TEXT_ALIGN_TYPE align, FontStyle flags, std::int32_t maxHeight) {
    if (text.empty())
        return {};
    const bool ascii = kind == LayoutKind::Ascii;
    auto pixels = [&](std::u16string_view shown) {
        return ascii ? GeneratePixelsASCII(font, shown, hue, width, align, flags)
                     : GeneratePixelsUnicode(font, shown, hue, cell, width, align, flags);
    };
    const bool fill = HasFlag(flags, FontStyle::FillHeight);
    const bool dots = HasFlag(flags, FontStyle::CutWithDots);
    if (!HasFlag(flags, FontStyle::CutAtWidth) && !dots && !fill)
        return pixels(text);
    // Cutting needs a real width, so 0 gives an empty picture here; without a cutting flag the
    // ASCII pixel code would take the natural width instead.
    if (width == 0)
        return {};
    if (TextWidth(kind, font, text) <= width)
        return pixels(text);
    std::u16string cut = TextByWidth(kind, font, text, width, dots, align, flags);
    if (fill && !cut.empty() && maxHeight > 0) {
        std::int32_t total = 0;
        do {
            const std::int32_t height = ascii ? GetHeightASCII(font, cut, width, align, flags)
                                              : GetHeightUnicode(font, cut, width, align, flags);
            total += height;
            if (cut.size() >= text.size())
                break;
            const std::u16string piece =
                TextByWidth(kind, font, text.substr(cut.size()), width, dots, align, flags);
            // A piece that adds nothing would repeat for ever.
            if (piece.empty() || height <= 0)
                break;
            cut += piece;
        } while (total < maxHeight);
    }
    return pixels(cut);
}

std::pair<std::int32_t, std::int32_t> FontsLoader::CaretPos(LayoutKind kind, std::uint8_t font,
                                                            std::u16string_view text, std::int32_t index,
                                                            std::int32_t width, TEXT_ALIGN_TYPE align,
                                                            FontStyle flags) {
    // Where the caret stands when there is no line to measure: at the left edge, the middle or the
    // right edge.
    const std::int32_t fallbackX = align == TEXT_ALIGN_TYPE::Center  ? width / 2
                                   : align == TEXT_ALIGN_TYPE::Right ? width
                                                                     : 0;
    if (!FontExists(kind, font) || text.empty())
        return {fallbackX, 0};
    if (width == 0)
        width = TextWidth(kind, font, text);
    const auto lines = TextLines(kind, font, text, width, align, flags);
    if (!lines)
        return {fallbackX, 0};
    const bool ascii = kind == LayoutKind::Ascii;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t lineTop = 0;
    // Walks the lines until one contains the index. If line one holds characters 0 and 1 and line
    // two starts at 3, index 4 lies one glyph into line two, with y equal to the height of line
    // one.
    for (const MultilinesFontInfo* line = lines.get(); line != nullptr; line = line->Next.get()) {
        y = lineTop;
        lineTop += line->LineHeight;
        x = line->Align == TEXT_ALIGN_TYPE::Center  ? std::max(0, (width - line->Width) / 2)
            : line->Align == TEXT_ALIGN_TYPE::Right ? width
                                                    : 0;
        if (index == line->FirstChar)
            return {x, y};
        // The index lies beyond this line. If no line follows, the caret stays at the right edge
        // of the last one.
        if (line->FirstChar + line->CharCount < index ||
            line->Chars.size() < static_cast<std::size_t>(std::max(0, line->CharCount))) {
            x = width;
            continue;
        }
        std::int32_t added = 0;
        for (const MultilinesFontData& ch : line->Chars) {
            x += ascii ? GetAsciiGlyph(font, ch.Char).Width : UnicodeTextAdvance(font, ch.Char);
            ++added;
            // The caret stands behind the character just added, so its width is already in x.
            if (index == line->FirstChar + added)
                return {x, y};
        }
    }
    return {x, y};
}

std::uint32_t FontsLoader::AsciiPixelColor(std::uint8_t font, std::uint16_t pixel, std::uint16_t hue) const {
    const HuesLoader* hues = get_Folder().get_Hues();
    std::uint32_t color;
    // Without hue tables the pixel keeps its own colour and the hue is ignored.
    if (hues == nullptr)
        color = ExpandColor15(pixel);
    else if (font == 5 || font == 8)
        color = hues->GetColor(pixel, hue);
    else
        color = hues->GetPartialHueColor(pixel, hue);
    // Alpha is forced to opaque, so callers must leave out pixels of value 0 beforehand or the
    // transparent parts would turn solid.
    return color | 0xFF000000u;
}

// Lays out the text, sizes the buffer from the line heights and copies the glyphs line by line,
// clipped to the buffer. An unknown font, empty text or zero size gives an empty result.
FontInfo FontsLoader::GeneratePixelsASCII(std::uint8_t font, std::u16string_view text, std::uint16_t hue,
                                          std::int32_t width, TEXT_ALIGN_TYPE align, FontStyle flags) {
    if (font >= fontCount_ || text.empty())
        return {};
    // A width below 1 means the natural width of the text on one line.
    if (width < 1) {
        width = GetWidthASCII(font, text);
        if (width == 0)
            return {};
    }
    const auto lines =
        GetInfoASCII(font, text, static_cast<std::int32_t>(text.size()), align, flags, width, false, false);
    if (!lines)
        return {};
    std::int64_t height = 0;
    for (const MultilinesFontInfo* line = lines.get(); line != nullptr; line = line->Next.get())
        height += line->LineHeight;
    if (height <= 0)
        return {};
    // The picture is 4 pixels wider than the layout, and both sides are limited to MaxTextureSize;
    // what lies beyond is clipped while drawing.
    const auto w = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(width) + 4, MaxTextureSize));
    const auto h = static_cast<std::int32_t>(std::min<std::int64_t>(height, MaxTextureSize));

    FontInfo info;
    info.Width = w;
    info.Height = h;
    info.Pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    std::int32_t y0 = 0;
    for (const MultilinesFontInfo* line = lines.get(); line != nullptr; line = line->Next.get()) {
        ++info.LineCount;
        std::int32_t x = 0;
        switch (line->Align) {
        case TEXT_ALIGN_TYPE::Center:
            x = std::max(0, (w - line->Width) / 2);
            break;
        case TEXT_ALIGN_TYPE::Right:
            // Right-aligned lines keep 10 pixels free: for width 100 the picture is 104 wide, and
            // a line of 60 starts at 34.
            x = std::max(0, w - 10 - line->Width);
            break;
        case TEXT_ALIGN_TYPE::Left:
            x = HasFlag(flags, FontStyle::Indentation) ? line->Indent : 0;
            break;
        }
        for (const MultilinesFontData& ch : line->Chars) {
            const std::int32_t dy = GetFontOffsetY(font, ch.Char);
            const FontCharacterData& g = GetAsciiGlyph(font, ch.Char);
            if (g.Data.size() >= static_cast<std::size_t>(g.Width) * g.Height) {
                for (std::int32_t r = 0; r < g.Height; ++r) {
                    // The vertical offset can push a row above the first line or past the bottom.
                    // Rows above are skipped one by one, while the first one past the bottom ends
                    // the glyph.
                    const std::int32_t row = y0 + r + dy;
                    if (row >= h)
                        break;
                    if (row < 0)
                        continue;
                    for (std::int32_t k = 0; k < g.Width && x + k < w; ++k) {
                        const std::uint16_t p = g.Data[static_cast<std::size_t>(r * g.Width + k)];
                        if (p != 0)
                            info.Pixels[static_cast<std::size_t>(row) * w + static_cast<std::size_t>(x + k)] =
                                AsciiPixelColor(font, p, hue);
                    }
                }
            }
            // Advances even if the glyph had no pixels to draw.
            x += g.Width;
        }
        // Lines of font 6 are moved 7 pixels closer together: a line of 20 is followed after 13.
        // The buffer height was summed without this.
        y0 += line->LineHeight - (font == 6 ? 7 : 0);
    }
    return info;
}

// Works on the low byte, as the glyph lookup does. Capitals and 192 to 223 sit at 0. In font 0,
// "g" moves down by 2 and a comma by 1.
std::int32_t FontsLoader::GetFontOffsetY(std::uint8_t font, char16_t c) {
    const std::int32_t b = c & 0xFF;
    if (b == 184)
        return 1;
    if ((b >= 'A' && b <= 'Z') || (b >= 192 && b <= 223) || b == 168)
        return 0;
    // Must come before the table lookups, which have entries for fonts 0 to 9 only.
    if (font >= 10)
        return 2;
    if (b >= 'a' && b <= 'z')
        return LowerCaseOffsetY[font];
    return OtherOffsetY[font];
}

// Renders one glyph without layout. The vertical offset is returned for the caller to apply and is
// not drawn into the pixels.
SingleGlyphInfo FontsLoader::RenderSingleGlyphASCII(std::uint8_t font, char16_t c, std::uint16_t hue) const {
    SingleGlyphInfo info;
    if (font >= fontCount_)
        return info;
    const FontCharacterData& g = GetAsciiGlyph(font, c);
    const std::size_t count = static_cast<std::size_t>(g.Width) * g.Height;
    if (count > 0 && g.Data.size() >= count) {
        info.Pixels.resize(count);
        for (std::size_t p = 0; p < count; ++p)
            info.Pixels[p] = g.Data[p] == 0 ? 0 : AsciiPixelColor(font, g.Data[p], hue);
        info.Width = g.Width;
        info.Height = g.Height;
    }
    info.OffsetY = GetFontOffsetY(font, c);
    // Set even when there are no pixels, so a blank glyph still moves the pen.
    info.Advance = g.Width;
    return info;
}

std::pair<std::int32_t, std::int32_t> FontsLoader::GetCaretPosASCII(std::uint8_t font,
                                                                    std::u16string_view text,
                                                                    std::int32_t index, std::int32_t width,
                                                                    TEXT_ALIGN_TYPE align, FontStyle flags) {
    return CaretPos(LayoutKind::Ascii, font, text, index, width, align, flags);
}
