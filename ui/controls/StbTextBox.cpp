// StbTextBox: a text box the player types into; for now a server window's entry that keeps its
// text, limit and id for the reply, without editing or drawing.
#include "ui/controls/StbTextBox.h"

#include <algorithm>

#include "base/text/StringHelper.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

StbTextBox::StbTextBox(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines) {
    const bool limited = !parts.empty() && StringHelper::EqualsIgnoreAsciiCase(parts[0], u"textentrylimited");
    LayoutParts::Require(parts, limited ? 9 : 8);
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    Width = LayoutParts::Int(parts, 3);
    Height = LayoutParts::Int(parts, 4);
    Hue = static_cast<std::uint16_t>(LayoutParts::UInt16(parts, 5) + 1);
    LocalSerial = LayoutParts::Serial(parts, 6);
    const std::int32_t index = LayoutParts::Int(parts, 7);
    if (limited)
        MaxLength = LayoutParts::Int(parts, 8);
    IsSingleLine = Height < 36;
    AcceptsKeyboard = true;
    IsEditable = true;
    FromLayout = true;
    FromServerLayout = true;
    if (index >= 0 && static_cast<std::size_t>(index) < lines.size())
        SetText(lines[static_cast<std::size_t>(index)]);
}

void StbTextBox::SetText(const std::u16string& text) {
    text_ = text.substr(0, static_cast<std::size_t>(std::max(0, MaxLength)));
}

} // namespace Game::UI::Controls
