// VesmarHtmlScroll: how an HTML text decides between scrolling and cutting, and the text
// functions that cut it to a small area with "...".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Game::UI::Controls {

class VesmarHtmlScroll {
public:
    // The text without trailing white space and closing or line-break tags at its end.
    static std::u16string Visible(const std::u16string& text);
    // Larger areas that overflow get a scroll bar.
    static bool Needs(bool scrollable, std::int32_t textHeight, std::int32_t areaHeight, bool framed);
    // Areas under 40 pixels that overflow are cut.
    static bool Cuts(bool scrollable, std::int32_t textHeight, std::int32_t areaHeight, bool framed);
    // The characters outside tags.
    static std::int32_t ShownLength(const std::u16string& text);
    // Every tag and the first count characters outside tags, then "...".
    static std::u16string Cut(const std::u16string& text, std::int32_t count);
    // The longest cut of the text that fits.
    static std::u16string Fit(const std::u16string& text,
                              const std::function<bool(const std::u16string&)>& fits);
    // The text without tags, a line break as one space, trimmed.
    static std::u16string Plain(const std::u16string& text);
};

} // namespace Game::UI::Controls
