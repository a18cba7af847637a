// Short forms of script values for the host tests' argument lists, and the check of a script error.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assistant/script/ScriptError.h"
#include "assistant/script/ScriptValue.h"
#include "core/Utf.h"

namespace ScriptTest {

inline ScriptValue N(double value) {
    return ScriptValue::Of(value);
}
inline ScriptValue T(const std::u16string& text) {
    return ScriptValue::Of(text);
}

// The run raises the script error with both texts.
inline void ExpectError(const std::function<void()>& run, const std::u16string& english,
                        const std::u16string& portuguese) {
    try {
        run();
        ADD_FAILURE() << "no error: " << Utf::ToUtf8(english);
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.Text(false), english);
        EXPECT_EQ(error.Text(true), portuguese);
    }
}

} // namespace ScriptTest
