// ScriptValue: truth, text form and the language's case-ignoring comparison.
#include "assistant/script/ScriptValue.h"

#include "base/text/InvariantNumber.h"
#include "core/Unicode.h"

std::u16string ScriptValue::ToString() const {
    return Text ? *Text : ScriptText::Format(Number);
}

bool ScriptValue::IsTrue() const {
    return Text ? !Text->empty() : Number != 0;
}

namespace ScriptText {

std::u16string Format(double value) {
    std::u16string text = InvariantNumber::FormatDouble(value, u"0.###");
    // A small negative value rounds to "-0"; scripts compare and show it as 0.
    if (text == u"-0")
        text = u"0";
    return text;
}

std::u16string Key(std::u16string_view text) {
    return Unicode::ToUpper(text);
}

std::u16string Lower(std::u16string_view text) {
    return Unicode::ToLower(text);
}

bool Same(std::u16string_view a, std::u16string_view b) {
    return Compare(a, b) == 0;
}

int Compare(std::u16string_view a, std::u16string_view b) {
    const std::u16string ka = Key(a);
    const std::u16string kb = Key(b);
    return ka.compare(kb);
}

bool IsWhiteSpace(char16_t c) {
    return Unicode::IsWhiteSpace(char32_t(c));
}

std::u16string Trim(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    return std::u16string(text.substr(begin, end - begin));
}

} // namespace ScriptText
