// An element paired with its position, made when a sequence is enumerated with positions.
#pragma once

#include "core/Utf.h"

#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <type_traits>

template <typename T>
struct IndexedValue {
    std::int32_t idx = 0;
    T value{};

    bool operator==(const IndexedValue&) const = default;

    // "{ idx = 3, value = <the element's text> }"; an absent element's text is empty.
    std::string ToString() const {
        return "{ idx = " + std::to_string(idx) + ", value = " + TextOf(value) + " }";
    }

private:
    template <typename V>
    static std::string TextOf(const V& v) {
        if constexpr (std::is_same_v<V, std::string>)
            return v;
        else if constexpr (std::is_same_v<V, std::u16string>)
            return Utf::ToUtf8(v);
        else if constexpr (std::is_same_v<V, bool>)
            return v ? "True" : "False";
        else if constexpr (std::is_arithmetic_v<V>)
            return fmt::format("{}", v);
        else if constexpr (requires { v.ToString(); })
            return v.ToString();
        else if constexpr (requires {
                               static_cast<bool>(v);
                               *v;
                           })
            return v ? TextOf(*v) : std::string();
        else
            static_assert(sizeof(V) == 0, "IndexedValue needs a text form of its element");
    }
};
