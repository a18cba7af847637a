// The loader of the game's bitmap fonts (fonts.mul, unifont*.mul), their layout, rendering and HTML subset.
//
// ASCII fonts: fonts.mul, a run of fonts of 224 glyphs (characters 32 to
// 255) with 15-bit pixels, all read at load. Unicode fonts: twenty 1-bit
// fonts, each a table of 65,536 offsets, read glyph by glyph on demand.
// Layout turns a text into a linked list of lines; rendering turns those
// into 32-bit pixels. HTML text (bold, colours, links, page settings) is
// parsed on the Unicode path. The loader is a single-caller object on the
// main thread: the mode flags are set around one call and cleared after.
//
// Rendered buffers never exceed MaxTextureSize on either side, and the page
// margins of a server's HTML are clamped, so no text can force a huge or
// negative allocation.
#pragma once

#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"
#include "base/fonts/FontCharacterData.h"
#include "base/fonts/FontCharacterDataUnicode.h"
#include "base/fonts/FontInfo.h"
#include "base/fonts/FontStyle.h"
#include "base/fonts/HTMLChar.h"
#include "base/fonts/HTMLDataInfo.h"
#include "base/fonts/MultilinesFontInfo.h"
#include "base/fonts/SingleGlyphInfo.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"
#include "base/fonts/VisitedUrlCache.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class HuesLoader;

class FontsLoader : public EOFileLoader {
public:
    static constexpr std::int32_t GlyphsPerAsciiFont = 224;
    static constexpr std::int32_t UnicodeFontCount = 20;
    // The largest side of a rendered text, in pixels.
    static constexpr std::int32_t MaxTextureSize = 4096;
    // Open HTML tags kept at once; every tag looks at all of them, so more
    // (a server text of thousands of never-closed tags) are dropped.
    static constexpr std::size_t MaxHtmlDepth = 64;
    static constexpr std::uint32_t DefaultLinkColor = 0xFF0000FFu;
    static constexpr std::uint32_t DefaultVisitedLinkColor = 0x0000FFFFu;

    explicit FontsLoader(const EOFileFolder& folder);
    ~FontsLoader() override;

    // Reads fonts.mul (which must exist), then opens the Unicode fonts.
    void Load() override;
    void ClearResources() override;

    std::int32_t get_FontCount() const { return fontCount_; }
    const std::vector<FontCharacterData>& get_AsciiGlyphs() const { return asciiGlyphs_; }
    const FontCharacterData& GetAsciiGlyph(std::uint8_t font, char16_t c) const;

    // ---- mode flags, set by the text renderer around one call ----
    bool get_HtmlMode() const { return htmlMode_; }
    void set_HtmlMode(bool value) { htmlMode_ = value; }
    bool get_RecalcWidth() const { return recalcWidth_; }
    void set_RecalcWidth(bool value) { recalcWidth_ = value; }
    std::uint32_t get_StartColor() const { return startColor_; }
    void set_StartColor(std::uint32_t value) { startColor_ = value; }
    bool get_BackgroundAllowed() const { return backgroundAllowed_; }
    void set_BackgroundAllowed(bool value) { backgroundAllowed_ = value; }

    // ---- HTML page state, reset by every Unicode layout ----
    std::uint32_t get_LinkColor() const { return linkColor_; }
    std::uint32_t get_VisitedLinkColor() const { return visitedLinkColor_; }
    std::uint32_t get_BackgroundColor() const { return backgroundColor_; }
    std::int32_t get_LeftMargin() const { return leftMargin_; }
    std::int32_t get_TopMargin() const { return topMargin_; }
    std::int32_t get_RightMargin() const { return rightMargin_; }
    std::int32_t get_BottomMargin() const { return bottomMargin_; }
    VisitedUrlCache& get_VisitedLinks() { return visitedLinks_; }

    // ---- ASCII fonts ----
    std::int32_t GetWidthASCII(std::uint8_t font, std::u16string_view text) const;
    std::int32_t GetCharWidthASCII(std::uint8_t font, char16_t c) const;
    std::int32_t GetWidthExASCII(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                 TEXT_ALIGN_TYPE align, FontStyle flags);
    std::int32_t GetHeightASCII(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                TEXT_ALIGN_TYPE align, FontStyle flags);
    std::unique_ptr<MultilinesFontInfo> GetInfoASCII(std::uint8_t font, std::u16string_view text,
                                                     std::int32_t length, TEXT_ALIGN_TYPE align,
                                                     FontStyle flags, std::int32_t width, bool countLineFeeds,
                                                     bool countSpaces);
    std::u16string GetTextByWidthASCII(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                       bool addDots, TEXT_ALIGN_TYPE align, FontStyle flags);
    FontInfo GenerateASCII(std::uint8_t font, std::u16string_view text, std::uint16_t hue, std::int32_t width,
                           TEXT_ALIGN_TYPE align, FontStyle flags, std::int32_t maxHeight);
    FontInfo GeneratePixelsASCII(std::uint8_t font, std::u16string_view text, std::uint16_t hue,
                                 std::int32_t width, TEXT_ALIGN_TYPE align, FontStyle flags);
    static std::int32_t GetFontOffsetY(std::uint8_t font, char16_t c);
    SingleGlyphInfo RenderSingleGlyphASCII(std::uint8_t font, char16_t c, std::uint16_t hue) const;
    std::pair<std::int32_t, std::int32_t> GetCaretPosASCII(std::uint8_t font, std::u16string_view text,
                                                           std::int32_t index, std::int32_t width,
                                                           TEXT_ALIGN_TYPE align, FontStyle flags);

    // ---- Unicode fonts ----
    bool UnicodeFontExists(std::uint8_t font) const;
    const FontCharacterDataUnicode& GetCharUni(std::uint8_t font, char16_t c);
    void LoadChar(std::uint8_t font, char16_t c);
    std::int32_t GetWidthUnicode(std::uint8_t font, std::u16string_view text);
    std::int32_t GetCharWidthUnicode(std::uint8_t font, char16_t c);
    std::int32_t GetWidthExUnicode(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                   TEXT_ALIGN_TYPE align, FontStyle flags);
    std::int32_t GetHeightUnicode(const MultilinesFontInfo* lines) const;
    std::int32_t GetHeightUnicode(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                  TEXT_ALIGN_TYPE align, FontStyle flags);
    std::unique_ptr<MultilinesFontInfo> GetInfoUnicode(std::uint8_t font, std::u16string_view text,
                                                       std::int32_t length, TEXT_ALIGN_TYPE align,
                                                       FontStyle flags, std::int32_t width,
                                                       bool countLineFeeds, bool countSpaces);
    std::u16string GetTextByWidthUnicode(std::uint8_t font, std::u16string_view text, std::int32_t width,
                                         bool addDots, TEXT_ALIGN_TYPE align, FontStyle flags);
    FontInfo GenerateUnicode(std::uint8_t font, std::u16string_view text, std::uint16_t hue,
                             std::uint8_t cell, std::int32_t width, TEXT_ALIGN_TYPE align, FontStyle flags,
                             std::int32_t maxHeight);
    FontInfo GeneratePixelsUnicode(std::uint8_t font, std::u16string_view text, std::uint16_t hue,
                                   std::uint8_t cell, std::int32_t width, TEXT_ALIGN_TYPE align,
                                   FontStyle flags);
    SingleGlyphInfo RenderSingleGlyphUnicode(std::uint8_t font, char16_t c, bool outline, bool bold,
                                             bool italic, std::uint32_t color);
    std::pair<std::int32_t, std::int32_t> GetCaretPosUnicode(std::uint8_t font, std::u16string_view text,
                                                             std::int32_t index, std::int32_t width,
                                                             TEXT_ALIGN_TYPE align, FontStyle flags);

    // ---- HTML ----
    // Parses up to `count` characters of the text into `out` (at least that
    // long) and sets `count` to the number of visible characters written.
    void GetHTMLData(std::vector<HTMLChar>& out, std::uint8_t font, std::u16string_view text,
                     std::int32_t& count, TEXT_ALIGN_TYPE align, FontStyle flags,
                     std::vector<std::u16string>* links);
    HTML_TAG_TYPE ParseHTMLTag(std::u16string_view text, std::int32_t limit, std::int32_t& index,
                               bool& endTag, HTMLDataInfo& info, std::vector<std::u16string>* links);
    static void GetHTMLInfoFromTag(HTML_TAG_TYPE tag, HTMLDataInfo& info);
    void GetHTMLInfoFromContent(HTMLDataInfo& info, std::u16string_view content,
                                std::vector<std::u16string>* links);
    void GetCurrentHTMLInfo(const std::vector<HTMLDataInfo>& stack, HTMLDataInfo& info) const;
    std::uint16_t RegisterParseUrl(std::vector<std::u16string>* links, const std::u16string& url,
                                   std::uint32_t& color);
    static void ReadColorFromTextBuffer(std::u16string_view value, std::uint32_t& color);
    std::unique_ptr<MultilinesFontInfo> GetInfoHTML(std::uint8_t font, std::u16string_view text,
                                                    std::int32_t length, TEXT_ALIGN_TYPE align,
                                                    FontStyle flags, std::int32_t width);

private:
    // One character handed to the shared line layout.
    struct LayoutChar {
        char16_t Char = 0;
        std::uint8_t Font = 0;
        TEXT_ALIGN_TYPE Align = TEXT_ALIGN_TYPE::Left;
        FontStyle Flags = FontStyle::None;
        std::uint32_t Color = 0xFFFFFFFFu;
        std::uint16_t Link = 0;
    };
    enum class LayoutKind { Ascii, Unicode, Html };
    std::unique_ptr<MultilinesFontInfo> Layout(LayoutKind kind, std::uint8_t font,
                                               const std::vector<LayoutChar>& text, TEXT_ALIGN_TYPE align,
                                               FontStyle flags, std::int32_t width, bool countLineFeeds,
                                               bool countSpaces);
    // What the shared layout knows of one character's glyph.
    struct GlyphMeasure {
        bool skip = false;        // neither placed nor counted
        std::int32_t test = 0;    // counted by the wrap test
        std::int32_t advance = 0; // added to the pending width when placed
        // Height the glyph asks of its line; INT32_MIN when it has no ink.
        std::int32_t height = 0;
    };
    GlyphMeasure Measure(LayoutKind kind, const LayoutChar& c, FontStyle flags);
    // The characters of a plain (not HTML) text, all in one font.
    static std::vector<LayoutChar> PlainLayoutChars(std::uint8_t font, std::u16string_view text,
                                                    std::int32_t length);

    // The ASCII and Unicode operations that differ only in their glyphs
    // (kind is Ascii or Unicode).
    bool FontExists(LayoutKind kind, std::uint8_t font) const;
    std::int32_t TextWidth(LayoutKind kind, std::uint8_t font, std::u16string_view text);
    std::unique_ptr<MultilinesFontInfo> TextLines(LayoutKind kind, std::uint8_t font,
                                                  std::u16string_view text, std::int32_t width,
                                                  TEXT_ALIGN_TYPE align, FontStyle flags);
    std::int32_t WidestLine(LayoutKind kind, std::uint8_t font, std::u16string_view text, std::int32_t width,
                            TEXT_ALIGN_TYPE align, FontStyle flags);
    std::u16string TextByWidth(LayoutKind kind, std::uint8_t font, std::u16string_view text,
                               std::int32_t width, bool addDots, TEXT_ALIGN_TYPE align, FontStyle flags);
    FontInfo GenerateText(LayoutKind kind, std::uint8_t font, std::u16string_view text, std::uint16_t hue,
                          std::uint8_t cell, std::int32_t width, TEXT_ALIGN_TYPE align, FontStyle flags,
                          std::int32_t maxHeight);
    std::pair<std::int32_t, std::int32_t> CaretPos(LayoutKind kind, std::uint8_t font,
                                                   std::u16string_view text, std::int32_t index,
                                                   std::int32_t width, TEXT_ALIGN_TYPE align,
                                                   FontStyle flags);
    // What one character adds to the width of a measured Unicode text.
    std::int32_t UnicodeTextAdvance(std::uint8_t font, char16_t c);
    void ResetHtmlPage();
    // The visible length of an HTML text, parsed without a link list.
    std::int32_t HtmlVisibleLength(std::uint8_t font, std::u16string_view text, TEXT_ALIGN_TYPE align,
                                   FontStyle flags);
    std::uint32_t AsciiPixelColor(std::uint8_t font, std::uint16_t pixel, std::uint16_t hue) const;

    std::int32_t fontCount_ = 0;
    std::vector<FontCharacterData> asciiGlyphs_;
    std::array<std::unique_ptr<EOFile>, UnicodeFontCount> unicodeFiles_{};
    // Which files entry n really is (entry 1 may share entry 0's file).
    std::array<EOFile*, UnicodeFontCount> unicodeFileOf_{};
    std::array<std::vector<FontCharacterDataUnicode>, UnicodeFontCount> unicodeGlyphs_{};
    std::array<bool, UnicodeFontCount> brokenFontLogged_{};

    bool htmlMode_ = false;
    bool recalcWidth_ = false;
    std::uint32_t startColor_ = 0xFFFFFFFFu;
    bool backgroundAllowed_ = false;
    std::uint32_t linkColor_ = DefaultLinkColor;
    std::uint32_t visitedLinkColor_ = DefaultVisitedLinkColor;
    std::uint32_t backgroundColor_ = 0;
    std::int32_t leftMargin_ = 0;
    std::int32_t topMargin_ = 0;
    std::int32_t rightMargin_ = 0;
    std::int32_t bottomMargin_ = 0;
    VisitedUrlCache visitedLinks_;
};
