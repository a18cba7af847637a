// Short forms of script values for the host tests' argument lists.
#pragma once

#include <string>

#include "assistant/script/ScriptValue.h"

namespace ScriptTest {

inline ScriptValue N(double value) {
    return ScriptValue::Of(value);
}
inline ScriptValue T(const std::u16string& text) {
    return ScriptValue::Of(text);
}

} // namespace ScriptTest
