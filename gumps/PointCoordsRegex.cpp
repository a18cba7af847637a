// PointCoordsRegex: a single left-to-right pass; no backtracking is ever needed, since digits,
// separators and white space never overlap.
#include "gumps/PointCoordsRegex.h"

#include "core/Unicode.h"

namespace {

bool IsDigit(char16_t c) {
    if (c < 256)
        return c >= u'0' && c <= u'9';
    return Unicode::IsDigit(c);
}

bool IsSpace(char16_t c) {
    return Unicode::IsWhiteSpace(c);
}

std::size_t Digits(std::u16string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end;
}

} // namespace

PointCoordsRegex::Result PointCoordsRegex::Match(std::u16string_view text) {
    Result result;
    if (text.size() < 3)
        return result;
    const std::size_t xEnd = Digits(text, 0);
    if (xEnd == 0)
        return result;
    // White space, at most one "," or ":", white space; a separator with neither needs one blank.
    std::size_t at = xEnd;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    if (at < text.size() && (text[at] == u',' || text[at] == u':'))
        ++at;
    else if (at == xEnd)
        return result;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    const std::size_t yEnd = Digits(text, at);
    if (yEnd == at)
        return result;
    if (yEnd != text.size() && !(yEnd + 1 == text.size() && text[yEnd] == u'\n'))
        return result;
    result.Success = true;
    result.X = std::u16string(text.substr(0, xEnd));
    result.Y = std::u16string(text.substr(at, yEnd - at));
    return result;
}
