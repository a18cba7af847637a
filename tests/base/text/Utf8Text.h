// The UTF-8 form of a text, for the messages and comparisons of the text tests.
#pragma once

#include "core/Utf.h"

#include <string>
#include <string_view>

inline std::string U8(std::u16string_view s) {
    return Utf::ToUtf8(s);
}
