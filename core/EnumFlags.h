// Bit-set operators for the flag enumerations that opt in through EnableFlags.
#pragma once

#include <type_traits>

template <typename E>
struct EnableFlags : std::false_type {};

template <typename E>
concept FlagEnum = std::is_enum_v<E> && EnableFlags<E>::value;

template <FlagEnum E>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <FlagEnum E>
constexpr E operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}

template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

// True when any bit of `flag` is in `set`.
template <FlagEnum E>
constexpr bool HasFlag(E set, E flag) {
    return static_cast<std::underlying_type_t<E>>(set & flag) != 0;
}
