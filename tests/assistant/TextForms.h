// The UTF-16 form of a test's text and the UTF-8 form of what the assistant answers, for the
// tests' literals and messages.
#pragma once

#include <string>
#include <string_view>

#include "core/Utf.h"

namespace ScriptTest {

inline std::u16string U(std::string_view text) {
    return Utf::ToUtf16(text);
}
inline std::string S(std::u16string_view text) {
    return Utf::ToUtf8(text);
}

} // namespace ScriptTest
