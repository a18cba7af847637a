// RenderedText: a text in the game's bitmap fonts, laid out into lines once and drawn glyph by glyph.
//
// Instances come from a process-wide last-in-first-out pool (Create) and go
// back to it (Destroy); the pool owns every instance it ever made, so an
// owner keeps a plain pointer and never touches it after Destroy. The text
// draws from the shared glyph atlas; its generated pixels serve only the
// optional hit mask, kept in one shared picker for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/fonts/FontStyle.h"
#include "base/fonts/MultilinesFontInfo.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"
#include "base/fonts/WebLinkRect.h"
#include "platform/Point.h"
#include "platform/Vector3.h"
#include "render/TextEditRow.h"

class EldmoorBatcher2D;
class FontGlyphAtlas;
class FontsLoader;
class HuesLoader;
class PixelPicker;

// Main thread only; layouts must not interleave (they switch the fonts loader's modes).
class RenderedText {
public:
    static constexpr std::int32_t InitialPoolSize = 3000;
    static constexpr std::uint8_t DefaultFont = 0xFF;
    static constexpr std::uint16_t NoHue = 0xFFFF;

    // What every rendered text reads of the loaded game; absent parts leave texts without content
    // (no fonts loader) or without drawing (no glyph atlas).
    struct Services {
        FontsLoader* Fonts = nullptr;
        const HuesLoader* Hues = nullptr;
        FontGlyphAtlas* GlyphAtlas = nullptr;
        // a << 24 | b << 16 | c << 8 | d.
        std::uint32_t ClientVersion = 0;
    };

    RenderedText() = default;
    RenderedText(const RenderedText&) = delete;
    RenderedText& operator=(const RenderedText&) = delete;

    // Fills the pool with its first instances and makes the shared hit-mask picker.
    static void StaticInit();
    static void SetServices(const Services& services);
    static const Services& GetServices();
    // The width of the text in the Unicode font of the run; 0 for an empty text or a font not loaded.
    static std::int32_t UnicodeWidth(std::uint8_t font, std::u16string_view text);
    static PixelPicker& get_Picker();
    // Free instances waiting in the pool.
    static std::size_t get_PoolCount();

    // Takes an instance, sets every field from the arguments and lays the text out.
    static RenderedText* Create(std::u16string_view text, std::uint16_t hue, std::uint8_t font,
                                bool isUnicode, FontStyle style, TEXT_ALIGN_TYPE align, std::int32_t maxWidth,
                                std::uint8_t cell, bool isHtml, bool widthFromLines = true,
                                bool keepHitMask = false);
    // Once only: marks the instance destroyed and returns it to the pool.
    void Destroy();

    const std::u16string& get_Text() const { return text_; }
    // Nothing for an equal string; an empty one clears the layout, another is laid out.
    void set_Text(std::u16string_view text);
    std::uint8_t get_Font() const { return font_; }
    // 0xFF is font 1 above client version 3.0.5.99, else 0. The layout stays as it is.
    void set_Font(std::uint8_t font);
    std::uint16_t get_Hue() const { return hue_; }
    // A different value regenerates the size, links and mask (CreateTexture).
    void set_Hue(std::uint16_t hue);
    std::uint8_t get_Cell() const { return cell_; }
    void set_Cell(std::uint8_t cell);
    const MultilinesFontInfo* get_Lines() const { return lines_.get(); }
    bool get_HasContent() const;

    // Regenerates size, line count, background colour, links and hit mask; keeps the lines.
    void CreateTexture();

    Platform::Point GetCaretPosition(std::int32_t index) const;
    std::int32_t GetCharWidth(char16_t character) const;
    std::int32_t GetCharWidthAtIndex(std::int32_t index) const;
    TextEditRow GetLayoutRow(std::int32_t index) const;
    // (hue index, hue mode, alpha) for drawing the text with the hue.
    Platform::Vector3 GetHueVector(std::int32_t hue, float alpha) const;
    // Whether the point (text pixels) hits the text: its rectangle, or its kept mask.
    bool PixelCheck(std::int32_t x, std::int32_t y) const;

    // Draws what overlaps the source rectangle (text pixels), its corner at (x, y), every pixel
    // scaled. False when nothing could be drawn.
    bool DrawGlyphs(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth, float alpha,
                    std::int32_t hue, float scale, std::int32_t sourceX, std::int32_t sourceY,
                    std::int32_t sourceWidth, std::int32_t sourceHeight);
    // The text inside a clip of the size, scrolled by the offset.
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t clipWidth, std::int32_t clipHeight, std::int32_t x,
              std::int32_t y, float depth, std::int32_t width, std::int32_t height, std::int32_t offsetX,
              std::int32_t offsetY, std::int32_t hue);
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t sourceX,
              std::int32_t sourceY, float depth, std::int32_t sourceWidth, std::int32_t sourceHeight,
              std::int32_t hue);

    std::vector<WebLinkRect> Links;
    TEXT_ALIGN_TYPE Align = TEXT_ALIGN_TYPE::Left;
    // 0 or less: none.
    std::int32_t MaxWidth = 0;
    std::int32_t MaxHeight = 0;
    // 0xFFFFFFFF: none.
    std::uint32_t HtmlColor = 0xFFFFFFFFu;
    std::uint32_t BackgroundColor = 0;
    std::int32_t LinesCount = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    FontStyle Style = FontStyle::None;
    bool IsUnicode = false;
    bool IsHtml = false;
    bool WidthFromLines = false;
    bool HtmlBackground = false;
    bool KeepHitMask = false;
    bool IsDestroyed = false;

private:
    struct Pool;
    static Pool& GetPool();

    void Layout();
    void Clear();
    void HtmlModeOn() const;
    void HtmlModeOff() const;
    std::uint64_t HitMaskKey(std::uint16_t huePart) const;
    std::uint32_t GlyphColor() const;

    std::unique_ptr<MultilinesFontInfo> lines_;
    std::u16string text_;
    std::uint16_t hue_ = 0;
    std::uint8_t font_ = 0;
    std::uint8_t cell_ = 0;
};
