// Label: a game text of a window; for now it keeps its text, hue and place and draws nothing.
#include "ui/controls/Label.h"

#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

Label::Label(const std::u16string& text, bool isUnicode, std::uint16_t hue)
    : Text(text), Hue(hue), IsUnicode(isUnicode) {
    AcceptsMouse = false;
}

std::u16string Label::LineAt(const std::vector<std::u16string>& parts, std::size_t index,
                             const std::vector<std::u16string>& lines) {
    try {
        const std::int32_t at = LayoutParts::Int(parts, index);
        if (at >= 0 && static_cast<std::size_t>(at) < lines.size())
            return lines[static_cast<std::size_t>(at)];
    } catch (const LayoutParts::Error&) {
    }
    return {};
}

Label::Label(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines)
    : Label(LineAt(parts, 4, lines), true, static_cast<std::uint16_t>(LayoutParts::UInt16(parts, 3) + 1)) {
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    FromServerLayout = true;
}

} // namespace Game::UI::Controls
