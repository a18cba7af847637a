// The one gate for little-endian numbers read straight out of data-file bytes.
//
// A number that does not lie wholly inside the bytes (a negative offset, an
// offset past the end, or too few bytes left) reads as 0; nothing outside the
// bytes is ever touched. Loaders that have checked a record's size first get
// the same value as an unchecked read.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

class LittleEndian {
public:
    // The first `width` bytes (1 to 8) at `offset` as an unsigned number.
    template <std::integral Offset>
    static std::uint64_t Read(std::span<const std::uint8_t> bytes, Offset offset, std::size_t width) {
        if constexpr (std::is_signed_v<Offset>) {
            if (offset < 0)
                return 0;
        }
        const auto at = static_cast<std::uint64_t>(offset);
        if (width == 0 || width > 8 || at > bytes.size() || width > bytes.size() - at)
            return 0;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= static_cast<std::uint64_t>(bytes[static_cast<std::size_t>(at) + i]) << (8 * i);
        return value;
    }

    template <std::integral Offset>
    static std::uint16_t UInt16(std::span<const std::uint8_t> bytes, Offset offset) {
        return static_cast<std::uint16_t>(Read(bytes, offset, 2));
    }
    template <std::integral Offset>
    static std::int16_t Int16(std::span<const std::uint8_t> bytes, Offset offset) {
        return static_cast<std::int16_t>(Read(bytes, offset, 2));
    }
    template <std::integral Offset>
    static std::uint32_t UInt32(std::span<const std::uint8_t> bytes, Offset offset) {
        return static_cast<std::uint32_t>(Read(bytes, offset, 4));
    }
    template <std::integral Offset>
    static std::int32_t Int32(std::span<const std::uint8_t> bytes, Offset offset) {
        return static_cast<std::int32_t>(Read(bytes, offset, 4));
    }
};
