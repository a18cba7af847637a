// A big-endian builder of incoming packets for the handler tests: fields in order, the length field
// of a variable-length packet filled in at the end.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class PacketBuilder {
public:
    using Bytes = std::vector<std::uint8_t>;

    // A packet of fixed length: the id only.
    static PacketBuilder Fixed(std::uint8_t id);
    // A packet whose 16-bit length follows the id.
    static PacketBuilder Variable(std::uint8_t id);

    PacketBuilder& U8(std::uint8_t value);
    PacketBuilder& U16(std::uint16_t value);
    PacketBuilder& U32(std::uint32_t value);
    PacketBuilder& I8(std::int8_t value) { return U8(static_cast<std::uint8_t>(value)); }
    PacketBuilder& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    PacketBuilder& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    PacketBuilder& Raw(std::span<const std::uint8_t> bytes);
    PacketBuilder& Raw(std::initializer_list<std::uint8_t> bytes);
    PacketBuilder& Zero(std::size_t count);
    // One byte per character (the text must be ASCII); a field of `length` bytes, zero-filled, or
    // with -1 the text and a zero byte.
    PacketBuilder& Ascii(std::string_view text, int length = -1);
    // UTF-16 big-endian; a field of `length` units, or with -1 the text and a zero unit.
    PacketBuilder& Utf16(std::u16string_view text, int length = -1);
    // Fills up to `total` bytes with zeros (for fixed packets of the table's length).
    PacketBuilder& PadTo(std::size_t total);

    // The packet; a variable one with its length field set (any overflow is the test's bug).
    Bytes Build() const;
    // A variable packet whose length field says `length`, whatever it holds.
    Bytes BuildWithLength(std::uint16_t length) const;

    // Packets one after the other, as a stream.
    static Bytes Stream(std::initializer_list<Bytes> packets);

private:
    PacketBuilder(std::uint8_t id, bool variable);
    Bytes bytes_;
    bool variable_;
};

} // namespace TestSupport
