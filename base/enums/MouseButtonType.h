// The mouse buttons as the input code numbers them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class MouseButtonType : std::int32_t {
    None = 0,
    Left = 1,
    Middle = 2,
    Right = 3,
    XButton1 = 4,
    XButton2 = 5,
    Size = 6,
};

// Member names by value; the English names of the buttons.
inline constexpr std::array<std::u16string_view, 7> MouseButtonTypeNames = {
    u"None", u"Left", u"Middle", u"Right", u"XButton1", u"XButton2", u"Size",
};

// The member's name, or empty for a value that is no member.
constexpr std::u16string_view MouseButtonTypeName(MouseButtonType value) {
    const auto index = static_cast<std::size_t>(value);
    return index < MouseButtonTypeNames.size() ? MouseButtonTypeNames[index] : std::u16string_view{};
}
