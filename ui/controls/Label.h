// Label: a laid-out game text of a window, sized by its text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/fonts/FontStyle.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"
#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class Label : public Control {
public:
    // Font 0xFF is the client version's default font.
    Label(const std::u16string& text, bool isUnicode, std::uint16_t hue, std::int32_t maxWidth = 0,
          std::uint8_t font = 0xFF, FontStyle style = FontStyle::None,
          TEXT_ALIGN_TYPE align = TEXT_ALIGN_TYPE::Left, bool isHtml = false);
    // "text x y hue textIndex": the indexed line (none for an index that is no number or lies
    // outside the lines), hue + 1. LayoutParts::Error for a bad position or hue.
    Label(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines);
    ~Label() override;

    // The line the word indexes; empty for a word that is no number or an index outside.
    static std::u16string LineAt(const std::vector<std::u16string>& parts, std::size_t index,
                                 const std::vector<std::u16string>& lines);

    std::u16string get_Text() const;
    // Takes the new text's size.
    void set_Text(const std::u16string& text);
    std::uint16_t get_Hue() const;
    void set_Hue(std::uint16_t hue);
    std::uint8_t get_Cell() const;
    void set_Cell(std::uint8_t cell);
    RenderedText* get_RenderedText() const { return text_; }

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

private:
    RenderedText* text_ = nullptr;
};

} // namespace Game::UI::Controls
