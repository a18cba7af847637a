// CroppedText: one line of a server window cut at a width.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class CroppedText : public Control {
public:
    // A width above 0 keeps the text to one line cut at it.
    CroppedText(const std::u16string& text, std::uint16_t hue, std::int32_t maxWidth);
    // "croppedtext x y width height hue textIndex": the indexed line as for "text", hue + 1.
    // LayoutParts::Error for another bad word.
    CroppedText(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines);
    ~CroppedText() override;

    std::u16string get_Text() const;
    std::uint16_t get_Hue() const;
    RenderedText* get_RenderedText() const { return text_; }

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

private:
    RenderedText* text_ = nullptr;
};

} // namespace Game::UI::Controls
