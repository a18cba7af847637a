// The one place where UTF-8 and UTF-16 meet.
//
// Game texts are std::u16string (lengths and cuts count UTF-16 code units);
// logs, JSON and XML are UTF-8 std::string. Invalid input never throws:
// ill-formed UTF-8 sequences and unpaired surrogates become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace Utf {

std::u16string ToUtf16(std::string_view utf8);
// The same into `out`, which has room for utf8.size() units (never more are
// written); returns the number written.
std::size_t ToUtf16(std::string_view utf8, char16_t* out);
std::string ToUtf8(std::u16string_view utf16);

// Number of bytes of the longest prefix of `utf8` that holds only whole
// characters and is at most `maxBytes` long (a field cut never splits one).
std::size_t FitBytes(std::string_view utf8, std::size_t maxBytes);

} // namespace Utf
