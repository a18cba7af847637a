// StbTextBox: a text box the player types into; for now a server window's entry that keeps its
// text, limit and id for the reply, without editing or drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/ITextEntry.h"

namespace Game::UI::Controls {

// Holds what the layout command gives; typing, the caret and drawing come with the text box.
class StbTextBox : public Control, public ITextEntry {
public:
    static constexpr std::int32_t DefaultMaxLength = 255;

    // "textentry x y width height hue entryId textIndex" or "textentrylimited ... limit": hue + 1,
    // the entry id as the local serial, the indexed line when there is one. LayoutParts::Error for
    // a bad or missing word.
    StbTextBox(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines);

    std::u16string get_Text() const override { return text_; }
    // Cut at the maximum length.
    void SetText(const std::u16string& text);

    std::int32_t MaxLength = DefaultMaxLength;
    std::uint16_t Hue = 0;
    bool IsSingleLine = false;
    bool FromLayout = false;

private:
    std::u16string text_;
};

} // namespace Game::UI::Controls
