// VesmarHtmlScroll: how an HTML text decides between scrolling and cutting, and the text
// functions that cut it to a small area with "...".
#include "ui/controls/VesmarHtmlScroll.h"

#include <array>
#include <string_view>

#include "core/Unicode.h"
#include "base/text/StringHelper.h"

namespace Game::UI::Controls {

namespace {

// Decides whether a text too tall for its area scrolls or is shortened, and does the shortening on
// HTML source. Needs and Cuts share one overflow test and divide the cases at an area height of
// 40. Fit searches for the longest cut that its callback accepts, using ShownLength for the range
// and Cut for each trial. Visible and Plain strip markup: the first only at the end of the text,
// the second throughout.
constexpr std::array<std::u16string_view, 15> TailTags = {
    u"</center>",   u"</div>",  u"</p>", u"</left>", u"</right>", u"<br>",   u"<br/>",   u"<br />",
    u"</basefont>", u"</font>", u"</b>", u"</i>",    u"</u>",     u"</big>", u"</small>"};

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view tail) {
    if (text.size() < tail.size())
        return false;
    const std::u16string_view end = text.substr(text.size() - tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (Lower(end[i]) != Lower(tail[i]))
            return false;
    return true;
}

void TrimEnd(std::u16string& text) {
    while (!text.empty() && Unicode::IsWhiteSpace(text.back()))
        text.pop_back();
}

// Allows 6 pixels of excess and takes 8 off for a frame. A framed area of 40 holds text up to 38
// high, an unframed one up to 46.
bool Overflows(std::int32_t textHeight, std::int32_t areaHeight, bool framed) {
    return std::int64_t(areaHeight) - (framed ? 8 : 0) + 6 < textHeight;
}

} // namespace

std::u16string VesmarHtmlScroll::Visible(const std::u16string& text) {
    if (text.empty())
        return text;
    std::u16string visible = text;
    TrimEnd(visible);
    // Passes repeat until one removes nothing, since a removed tag may uncover one listed earlier.
    // For "Hi<br></b>" the first pass takes "</b>" and the second takes "<br>".
    for (bool removed = true; removed;) {
        removed = false;
        for (std::u16string_view tag : TailTags) {
            if (EndsWithIgnoringCase(visible, tag)) {
                visible.resize(visible.size() - tag.size());
                TrimEnd(visible);
                removed = true;
            }
        }
    }
    return visible;
}

bool VesmarHtmlScroll::Needs(bool scrollable, std::int32_t textHeight, std::int32_t areaHeight, bool framed) {
    return !scrollable && areaHeight >= 40 && Overflows(textHeight, areaHeight, framed);
}

bool VesmarHtmlScroll::Cuts(bool scrollable, std::int32_t textHeight, std::int32_t areaHeight, bool framed) {
    return !scrollable && areaHeight < 40 && Overflows(textHeight, areaHeight, framed);
}

// Counts UTF-16 units outside tags. An unclosed "<" hides everything after it.
std::int32_t VesmarHtmlScroll::ShownLength(const std::u16string& text) {
    std::int32_t shown = 0;
    bool inTag = false;
    for (char16_t c : text) {
        if (inTag)
            inTag = c != u'>';
        else if (c == u'<')
            inTag = true;
        else
            ++shown;
    }
    return shown;
}

std::u16string VesmarHtmlScroll::Cut(const std::u16string& text, std::int32_t count) {
    if (text.empty() || count >= ShownLength(text))
        return text;
    std::u16string out;
    std::int32_t kept = 0;
    bool inTag = false;
    bool cut = false;
    for (char16_t c : text) {
        // Tags are copied even after the cut, so closing tags survive: "<b>Hello world</b>" cut to
        // 6 becomes "<b>Hello...</b>", the space before the dots being dropped.
        if (inTag || c == u'<') {
            out += c;
            inTag = inTag ? c != u'>' : true;
        } else if (kept < count) {
            out += c;
            ++kept;
        } else if (!cut) {
            while (!out.empty() && out.back() == u' ')
                out.pop_back();
            out += u"...";
            cut = true;
        }
    }
    return out;
}

std::u16string VesmarHtmlScroll::Fit(const std::u16string& text,
                                     const std::function<bool(const std::u16string&)>& fits) {
    if (text.empty() || fits(text))
        return text;
    std::int32_t low = 0;
    // The full text has already failed, so the search starts one unit shorter. It relies on
    // shorter cuts fitting whenever longer ones do.
    std::int32_t high = ShownLength(text) - 1;
    while (low < high) {
        // Rounding up makes low = middle always advance; rounding down would loop forever once
        // high is low + 1.
        const std::int32_t middle = (low + high + 1) / 2;
        if (fits(Cut(text, middle)))
            low = middle;
        else
            high = middle - 1;
    }
    // A count of 0 is never tested, so the result can be just tags and dots even if those do not
    // fit.
    return Cut(text, low);
}

std::u16string VesmarHtmlScroll::Plain(const std::u16string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'<') {
            out += text[i];
            continue;
        }
        const std::size_t close = text.find(u'>', i);
        // An unclosed tag ends the output, dropping the rest of the text.
        if (close == std::u16string::npos)
            break;
        // Line breaks become a single space, so words do not run together: "One<br><br>two" gives
        // "One two".
        if (EndsWithIgnoringCase(std::u16string_view(text).substr(i, 3), u"<br") && !out.empty() &&
            out.back() != u' ')
            out += u' ';
        i = close;
    }
    return std::u16string(StringHelper::TrimWhiteSpace(out));
}

} // namespace Game::UI::Controls
