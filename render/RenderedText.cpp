// RenderedText: the pool, layout through the fonts loader, hue rules, hit masks and glyph drawing.
#include "render/RenderedText.h"

#include <algorithm>
#include <functional>

#include "base/art/HuesLoader.h"
#include "core/Unicode.h"
#include "base/fonts/FontsLoader.h"
#include "platform/Rectangle.h"
#include "render/EldmoorBatcher2D.h"
#include "render/FontGlyphAtlas.h"
#include "render/PixelPicker.h"
#include "render/SolidColorTextureCache.h"

// Turns strings into line records and draws them glyph by glyph, with instances recycled through
// one pool that also holds the services and the hit-mask picker. Create and set_Text lead to
// Layout, which first calls CreateTexture for size, links and mask and then asks the fonts loader
// for the lines that drawing and row queries walk. A new hue or cell reruns CreateTexture alone.
// Services must be set before texts are created, since without a fonts loader a text gets size 0
// and no lines. The loader's modes are shared state, switched on for a layout and put back after
// it.
struct RenderedText::Pool {
    // Every instance ever made; the free ones also wait on the stack.
    std::vector<std::unique_ptr<RenderedText>> all;
    // Plain pointers into the instances owned by all; they stay valid when that vector grows,
    // because each instance has its own allocation.
    std::vector<RenderedText*> free;
    std::unique_ptr<PixelPicker> picker;
    Services services;
};

namespace {

// Packed like Services::ClientVersion: the bytes 3, 0, 5 and 0x63 (99) make 3.0.5.99.
constexpr std::uint32_t DefaultFontVersion = 0x03000563u;

bool Has(FontStyle style, FontStyle bit) {
    return (static_cast<std::uint16_t>(style) & static_cast<std::uint16_t>(bit)) != 0;
}

// Truncation toward zero of a scaled text pixel.
std::int32_t Scaled(std::int32_t v, float scale) {
    return static_cast<std::int32_t>(static_cast<float>(v) * scale);
}

} // namespace

RenderedText::Pool& RenderedText::GetPool() {
    static Pool pool;
    return pool;
}

void RenderedText::StaticInit() {
    Pool& pool = GetPool();
    // Checked apart from the instances, because get_Picker may already have made the picker.
    if (!pool.picker)
        pool.picker = std::make_unique<PixelPicker>();
    // A second call, or one after Create has already made an instance, adds nothing.
    if (!pool.all.empty())
        return;
    pool.all.reserve(InitialPoolSize);
    pool.free.reserve(InitialPoolSize);
    for (std::int32_t i = 0; i < InitialPoolSize; ++i) {
        pool.all.push_back(std::make_unique<RenderedText>());
        // A waiting instance must count as destroyed, or a stray Destroy would push it onto the
        // free stack a second time.
        pool.all.back()->IsDestroyed = true;
        pool.free.push_back(pool.all.back().get());
    }
}

void RenderedText::SetServices(const Services& services) {
    // Texts already laid out keep their size and lines until something regenerates them, and their
    // font number was fixed in set_Font.
    GetPool().services = services;
}

const RenderedText::Services& RenderedText::GetServices() {
    return GetPool().services;
}

std::int32_t RenderedText::UnicodeWidth(std::uint8_t font, std::u16string_view text) {
    FontsLoader* fonts = GetServices().Fonts;
    if (text.empty() || !fonts || !fonts->UnicodeFontExists(font))
        return 0;
    return fonts->GetWidthUnicode(font, text);
}

PixelPicker& RenderedText::get_Picker() {
    Pool& pool = GetPool();
    if (!pool.picker)
        pool.picker = std::make_unique<PixelPicker>();
    return *pool.picker;
}

std::size_t RenderedText::get_PoolCount() {
    return GetPool().free.size();
}

RenderedText* RenderedText::Create(std::u16string_view text, std::uint16_t hue, std::uint8_t font,
                                   bool isUnicode, FontStyle style, TEXT_ALIGN_TYPE align,
                                   std::int32_t maxWidth, std::uint8_t cell, bool isHtml, bool widthFromLines,
                                   bool keepHitMask) {
    Pool& pool = GetPool();
    RenderedText* r = nullptr;
    // An empty pool grows by one. The new instance goes into all only and reaches the free stack
    // when it is destroyed.
    if (pool.free.empty()) {
        pool.all.push_back(std::make_unique<RenderedText>());
        r = pool.all.back().get();
    } else {
        r = pool.free.back();
        pool.free.pop_back();
    }
    r->IsDestroyed = false;
    r->Links.clear();

    // Hue and cell are written directly: their setters would run CreateTexture on a half-filled
    // instance that still holds its former text. set_Font is fine to call, as it only resolves the
    // default font.
    r->hue_ = hue;
    r->set_Font(font);
    r->IsUnicode = isUnicode;
    r->Style = style;
    r->cell_ = cell;
    r->Align = align;
    r->MaxWidth = maxWidth;
    r->IsHtml = isHtml;
    r->WidthFromLines = widthFromLines;
    r->Width = 0;
    r->Height = 0;
    r->KeepHitMask = keepHitMask;
    // The layout below always uses these defaults. A caller that sets other HTML values afterwards
    // sees them only at the next layout.
    r->HtmlColor = 0xFFFFFFFFu;
    r->HtmlBackground = false;
    // Laid out afresh even when the pooled instance held this very string.
    r->text_.assign(text);
    // A reused instance may still hold lines and a size from its last text, so an empty string has
    // to clear them.
    if (r->text_.empty())
        r->Clear();
    else
        r->Layout();
    return r;
}

void RenderedText::Destroy() {
    // A second push would hand the same instance to two owners.
    if (IsDestroyed)
        return;
    // The other fields keep their values until reuse, but get_HasContent is false from here on, so
    // a late draw shows nothing.
    IsDestroyed = true;
    GetPool().free.push_back(this);
}

void RenderedText::set_Text(std::u16string_view text) {
    // Because of this, changing Style or MaxWidth and then setting the same string does not lay
    // the text out again.
    if (text == text_)
        return;
    text_.assign(text);
    if (text_.empty())
        Clear();
    else
        Layout();
}

void RenderedText::set_Font(std::uint8_t font) {
    if (font == DefaultFont)
        font = GetPool().services.ClientVersion > DefaultFontVersion ? 1 : 0;
    font_ = font;
}

void RenderedText::set_Hue(std::uint16_t hue) {
    if (hue == hue_)
        return;
    hue_ = hue;
    // The lines can stay, since GlyphColor reads the hue at each draw. The hit mask cannot, as the
    // hue is part of its key.
    CreateTexture();
}

void RenderedText::set_Cell(std::uint8_t cell) {
    if (cell == cell_)
        return;
    cell_ = cell;
    CreateTexture();
}

bool RenderedText::get_HasContent() const {
    return !text_.empty() && !IsDestroyed && Width > 0 && Height > 0;
}

// Must be paired with HtmlModeOff, with IsHtml unchanged in between: the modes live in the shared
// loader and would otherwise carry over into the next text.
void RenderedText::HtmlModeOn() const {
    FontsLoader* fonts = GetPool().services.Fonts;
    if (fonts == nullptr || !IsHtml)
        return;
    fonts->set_HtmlMode(true);
    fonts->set_StartColor(HtmlColor);
    fonts->set_BackgroundAllowed(HtmlBackground);
}

void RenderedText::HtmlModeOff() const {
    FontsLoader* fonts = GetPool().services.Fonts;
    if (fonts == nullptr || !IsHtml)
        return;
    fonts->set_HtmlMode(false);
    fonts->set_StartColor(0xFFFFFFFFu);
    fonts->set_BackgroundAllowed(false);
}

void RenderedText::Clear() {
    Width = 0;
    Height = 0;
    HtmlModeOff();
    Links.clear();
    lines_.reset();
    BackgroundColor = 0;
}

void RenderedText::Layout() {
    // Has to come first: with no MaxWidth, the lines are laid out to the Width it finds. It also
    // switches the HTML mode off at its end, so the mode is switched on again below.
    CreateTexture();
    FontsLoader* fonts = GetPool().services.Fonts;
    if (fonts == nullptr) {
        lines_.reset();
        return;
    }
    HtmlModeOn();
    std::int32_t width = Width;
    // Declared out here because laidOut may view it until the lines are made.
    std::u16string cut;
    std::u16string_view laidOut = text_;
    if (MaxWidth > 0) {
        width = MaxWidth;
        if (Has(Style, FontStyle::CutWithDots)) {
            const std::int32_t full =
                IsUnicode ? fonts->GetWidthUnicode(font_, text_) : fonts->GetWidthASCII(font_, text_);
            // Only the lines get the shortened string; text_ keeps the full one. With a MaxWidth
            // of 100, a text 140 wide is cut and one 90 wide is not.
            if (full > MaxWidth) {
                cut = IsUnicode ? fonts->GetTextByWidthUnicode(font_, text_, MaxWidth, true, Align, Style)
                                : fonts->GetTextByWidthASCII(font_, text_, MaxWidth, true, Align, Style);
                laidOut = cut;
            }
        }
    }
    const auto length = static_cast<std::int32_t>(laidOut.size());
    lines_ = IsUnicode ? fonts->GetInfoUnicode(font_, laidOut, length, Align, Style, width, true, true)
                       : fonts->GetInfoASCII(font_, laidOut, length, Align, Style, width, true, true);
    HtmlModeOff();
}

// Instances that agree in text, hue part, alignment, style, font and encoding get the same key and
// so share one mask in the picker.
std::uint64_t RenderedText::HitMaskKey(std::uint16_t huePart) const {
    return std::hash<std::u16string_view>{}(text_) ^ huePart ^ static_cast<std::uint64_t>(Align) ^
           static_cast<std::uint16_t>(Style) ^ font_ ^ (IsUnicode ? 1u : 0u);
}

void RenderedText::CreateTexture() {
    FontsLoader* fonts = GetPool().services.Fonts;
    if (fonts == nullptr) {
        // With all results emptied, get_HasContent turns false and the text neither draws nor
        // takes up room.
        Links.clear();
        LinesCount = 0;
        Width = 0;
        Height = 0;
        BackgroundColor = 0;
        return;
    }
    HtmlModeOn();
    // Another mode of the shared loader, set back to false at the end so that it does not affect
    // the next text.
    fonts->set_RecalcWidth(WidthFromLines);
    FontInfo info = IsUnicode
                        ? fonts->GenerateUnicode(font_, text_, hue_, cell_, MaxWidth, Align, Style, MaxHeight)
                        : fonts->GenerateASCII(font_, text_, hue_, MaxWidth, Align, Style, MaxHeight);
    // The pixels are stored only for the mask. In all other cases they are dropped with info,
    // because drawing takes its glyphs from the atlas.
    if (KeepHitMask && !info.Pixels.empty())
        get_Picker().Set(HitMaskKey(hue_), info.Width, info.Height, info.Pixels);
    Links = std::move(info.Links);
    LinesCount = info.LineCount;
    Width = info.Width;
    Height = info.Height;
    BackgroundColor = info.BackgroundColor;
    HtmlModeOff();
    fonts->set_RecalcWidth(false);
}

// The loader works the position out anew from the full text and the current MaxWidth; the stored
// lines are not used.
Platform::Point RenderedText::GetCaretPosition(std::int32_t index) const {
    FontsLoader* fonts = GetPool().services.Fonts;
    if (fonts == nullptr)
        return {};
    const auto [x, y] = IsUnicode ? fonts->GetCaretPosUnicode(font_, text_, index, MaxWidth, Align, Style)
                                  : fonts->GetCaretPosASCII(font_, text_, index, MaxWidth, Align, Style);
    return {x, y};
}

std::int32_t RenderedText::GetCharWidth(char16_t character) const {
    FontsLoader* fonts = GetPool().services.Fonts;
    if (fonts == nullptr)
        return 0;
    return IsUnicode ? fonts->GetCharWidthUnicode(font_, character)
                     : fonts->GetCharWidthASCII(font_, character);
}

std::int32_t RenderedText::GetCharWidthAtIndex(std::int32_t index) const {
    if (text_.empty())
        return 0;
    std::int32_t before = 0;
    for (const MultilinesFontInfo* line = lines_.get(); line != nullptr; line = line->Next.get()) {
        // With lines of 5 and 4 characters, index 6 falls in the second line at position 1.
        if (index < before + line->CharCount) {
            const std::int32_t at = index - before;
            // CharCount can exceed the stored characters; such a position, like a negative one, is
            // measured as a line break.
            const char16_t c =
                at >= 0 && std::size_t(at) < line->Chars.size() ? line->Chars[std::size_t(at)].Char : u'\n';
            return GetCharWidth(c);
        }
        before += line->CharCount;
    }
    return 0;
}

TextEditRow RenderedText::GetLayoutRow(std::int32_t index) const {
    TextEditRow row;
    if (text_.empty() || !lines_)
        return row;
    switch (Align) {
    case TEXT_ALIGN_TYPE::Left:
        row.X1 = float(Width);
        break;
    case TEXT_ALIGN_TYPE::Center: {
        // Both edges meet at half the room left beside the first line: width 100 with a line of 60
        // gives 20. A line wider than the text gives 0.
        const std::int32_t spare = Width - lines_->Width;
        row.X0 = row.X1 = spare < 0 ? 0.0f : float(spare >> 1);
        break;
    }
    case TEXT_ALIGN_TYPE::Right:
        row.X0 = float(Width);
        break;
    }
    std::int32_t before = 0;
    for (const MultilinesFontInfo* line = lines_.get(); line != nullptr; line = line->Next.get()) {
        // An index past the last line leaves the height and character count at their defaults.
        if (index < before + line->CharCount) {
            row.BaselineYDelta = float(line->LineHeight);
            row.YMax = float(line->LineHeight);
            row.NumChars = line->CharCount;
            break;
        }
        before += line->CharCount;
    }
    return row;
}

Platform::Vector3 RenderedText::GetHueVector(std::int32_t hue, float alpha) const {
    // An ASCII text that keeps a hit mask falls back to its own hue when the caller passes none.
    if (!IsUnicode && KeepHitMask && hue == 0)
        hue = hue_;
    // Hues count from 1 and the vector's index from 0: hue 34 in ASCII font 3 gives index 33 and
    // mode 2. Hues 0 and 1 both end at index 0 with mode 0.
    if (hue > 0)
        --hue;
    float mode = 0;
    if (hue != 0)
        mode = IsUnicode ? 3.0f : (font_ == 5 || font_ == 8) ? 1.0f : 2.0f;
    return {float(hue), mode, alpha};
}

bool RenderedText::PixelCheck(std::int32_t x, std::int32_t y) const {
    // An empty text returns here too, as all_of is true for an empty range.
    if (std::all_of(text_.begin(), text_.end(), [](char16_t c) { return Unicode::IsWhiteSpace(c); }))
        return false;
    if (!KeepHitMask)
        return x >= 0 && x < Width && y >= 0 && y < Height;
    return get_Picker().Get(HitMaskKey(IsUnicode ? hue_ : 0x7FFF), x, y);
}

std::uint32_t RenderedText::GlyphColor() const {
    if (IsUnicode) {
        if (hue_ == NoHue)
            return 0;
        const HuesLoader* hues = GetPool().services.Hues;
        const std::uint32_t color = hues != nullptr ? hues->GetPolygoneColor(cell_, hue_) : 0xFF010101u;
        // The top byte is forced to 0xFF, so a real colour can never equal the 0 that stands for
        // no hue.
        return 0xFF000000u | (color & 0x00FFFFFFu);
    }
    // For ASCII fonts the value is the hue number itself, not a colour.
    return IsHtml ? 0 : hue_;
}

bool RenderedText::DrawGlyphs(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth,
                              float alpha, std::int32_t hue, float scale, std::int32_t sourceX,
                              std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight) {
    FontGlyphAtlas* atlas = GetPool().services.GlyphAtlas;
    if (!get_HasContent() || !lines_ || atlas == nullptr)
        return false;
    // Where text pixel (0, 0) lands, so that the source corner falls on (x, y). With x 100,
    // sourceX 20 and scale 2 the origin is 60, and text pixel 20 lands at 60 + 40 = 100.
    const std::int32_t originX = x - Scaled(sourceX, scale), originY = y - Scaled(sourceY, scale);
    const Platform::Rectangle source{sourceX, sourceY, sourceWidth, sourceHeight};

    if (BackgroundColor != 0) {
        if (const Platform::Texture2D* fill = SolidColorTextureCache::GetTexture(BackgroundColor)) {
            batcher.Draw(*fill,
                         Platform::Rectangle{originX, originY, Scaled(Width, scale), Scaled(Height, scale)},
                         Platform::Vector3{0, 0, alpha}, depth);
        }
    }

    // Without a hue the glyphs keep the colour they have in the atlas; a hue above 0 is applied
    // while drawing.
    const Platform::Vector3 hueVector = hue > 0 ? GetHueVector(hue, alpha) : Platform::Vector3{0, 0, alpha};
    const std::uint32_t textColor = GlyphColor();
    const bool textBold = Has(Style, FontStyle::Bold), textItalic = Has(Style, FontStyle::Italic),
               textBorder = Has(Style, FontStyle::Outline);
    std::int32_t lineY = 0;
    for (const MultilinesFontInfo* line = lines_.get(); line != nullptr; line = line->Next.get()) {
        std::int32_t lineX = 0;
        switch (line->Align) {
        case TEXT_ALIGN_TYPE::Left:
            lineX = Has(Style, FontStyle::Indentation) ? line->Indent : 0;
            break;
        case TEXT_ALIGN_TYPE::Center:
            // For a width of 200 and a line of 100, Unicode starts at 96 - 50 = 46 and ASCII at
            // 50. Right alignment below gives 90.
            lineX = IsUnicode ? (Width - 8) / 2 - line->Width / 2 : (Width - line->Width) >> 1;
            break;
        case TEXT_ALIGN_TYPE::Right:
            lineX = Width - line->Width - 10;
            break;
        }
        // A line wider than the text would start at a negative place; it starts at the left edge
        // instead.
        lineX = std::max(lineX, 0);

        for (const MultilinesFontData& c : line->Chars) {
            if (c.Char == u'\n' || c.Char == u'\r')
                continue;
            std::uint8_t font = font_;
            bool bold = textBold, italic = textItalic, border = textBorder;
            std::uint32_t color = textColor;
            if (IsHtml) {
                font = c.Font;
                bold = Has(c.Flags, FontStyle::Bold);
                italic = Has(c.Flags, FontStyle::Italic);
                border = Has(c.Flags, FontStyle::Outline);
                // 0xFFFFFFFF means the character has no colour of its own. Otherwise the lowest
                // byte moves to the top: 0x112233FF becomes 0xFF112233.
                if (c.Color != 0xFFFFFFFFu)
                    color = c.Color >> 8 | c.Color << 24;
            }
            // Near-black Unicode glyphs lose their outline: 0xFF010101 does, while 0xFF000010
            // keeps it, as 0x10 is above 8. Colour 0 means no hue, not black, and is left alone.
            if (IsUnicode && color != 0 && (color & 0xFF) <= 8 && (color >> 8 & 0xFF) <= 8 &&
                (color >> 16 & 0xFF) <= 8)
                border = false;
            const FontGlyphAtlas::Entry entry =
                atlas->GetColoredEntry(font, c.Char, IsUnicode, border, bold, italic, color);
            const Platform::Rectangle box{lineX + entry.OffsetX, lineY + entry.OffsetY, entry.Width,
                                          entry.Height};
            // The test runs in unscaled text pixels. A glyph that only partly overlaps the source
            // is still drawn whole; nothing here cuts it at the edge.
            if (c.Char != u' ' && entry.Texture != nullptr &&
                !Platform::Rectangle::Intersect(box, source).IsEmpty()) {
                batcher.Draw(*entry.Texture,
                             Platform::Rectangle{originX + Scaled(box.x, scale),
                                                 originY + Scaled(box.y, scale), Scaled(box.width, scale),
                                                 Scaled(box.height, scale)},
                             hueVector, depth, entry.Rect);
            }
            // Skipped glyphs and spaces advance as well, so what follows keeps its place.
            lineX += entry.Advance;
        }

        if (Has(Style, FontStyle::Underline) && !line->Chars.empty()) {
            const FontGlyphAtlas::Entry& a = atlas->GetEntry(font_, u'a', IsUnicode, false, false, false);
            // The line runs just under the letter a: with lineY 20, offset 4 and height 8 it lies
            // at 32. It stays one pixel thick at any scale.
            const std::int32_t underlineY = lineY + a.OffsetY + a.Height;
            if (underlineY >= sourceY && underlineY < sourceY + sourceHeight) {
                if (const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(0xFFFFFFFFu)) {
                    batcher.Draw(*white,
                                 Platform::Rectangle{originX, originY + Scaled(underlineY, scale),
                                                     Scaled(line->Width, scale), 1},
                                 hueVector, depth);
                }
            }
        }
        lineY += line->LineHeight - (!IsUnicode && font_ == 6 ? 7 : 0);
    }
    // Also reached when no glyph overlapped the source.
    return true;
}

bool RenderedText::Draw(EldmoorBatcher2D& batcher, std::int32_t clipWidth, std::int32_t clipHeight,
                        std::int32_t x, std::int32_t y, float depth, std::int32_t width, std::int32_t height,
                        std::int32_t offsetX, std::int32_t offsetY, std::int32_t hue) {
    if (!get_HasContent() || offsetX < -clipWidth || offsetX > clipWidth || offsetY < -clipHeight ||
        offsetY > clipHeight)
        return false;
    // The source is limited to what the clip leaves beyond the offset: clip width 100, offset 30
    // and width 200 give 70.
    return DrawGlyphs(batcher, x, y, depth, 1, hue, 1, offsetX, offsetY, std::min(width, clipWidth - offsetX),
                      std::min(height, clipHeight - offsetY));
}

bool RenderedText::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t sourceX,
                        std::int32_t sourceY, float depth, std::int32_t sourceWidth,
                        std::int32_t sourceHeight, std::int32_t hue) {
    if (!get_HasContent())
        return false;
    // A negative hue counts as none.
    return DrawGlyphs(batcher, x, y, depth, 1, std::max(hue, 0), 1, sourceX, sourceY, sourceWidth,
                      sourceHeight);
}
