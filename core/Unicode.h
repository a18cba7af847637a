// Unicode character classes and simple case mapping, from ICU.
//
// Never from the C locale: results do not depend on the process's locale.
#pragma once

#include <string>
#include <string_view>

namespace Unicode {

bool IsUpper(char32_t c);
bool IsLower(char32_t c);
bool IsLetter(char32_t c);
bool IsDigit(char32_t c);
// The Unicode white-space set: U+0009-U+000D, U+0020, U+0085, U+00A0 and the
// space, line and paragraph separators.
bool IsWhiteSpace(char32_t c);

// Simple (one character to one character) mappings, independent of language.
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
std::u16string ToUpper(std::u16string_view text);
std::u16string ToLower(std::u16string_view text);

} // namespace Unicode
