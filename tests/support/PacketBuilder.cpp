// A big-endian builder of incoming packets for the handler tests.
#include "support/PacketBuilder.h"

#include <stdexcept>

namespace TestSupport {

// Packets grow in one byte vector: the id comes first, then two zero bytes if the packet is
// variable, then each field in call order with its high byte first. The field methods return the
// builder itself, so calls chain. The length is unknown until the last field is in, so Build works
// it out and BuildWithLength writes it into a copy. The builder stays unchanged and can be
// extended and built again.
PacketBuilder::PacketBuilder(std::uint8_t id, bool variable) : variable_(variable) {
    bytes_.push_back(id);
    if (variable)
        bytes_.insert(bytes_.end(), {0, 0});
}

PacketBuilder PacketBuilder::Fixed(std::uint8_t id) {
    return PacketBuilder(id, false);
}

PacketBuilder PacketBuilder::Variable(std::uint8_t id) {
    return PacketBuilder(id, true);
}

PacketBuilder& PacketBuilder::U8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

PacketBuilder& PacketBuilder::U16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes_.push_back(static_cast<std::uint8_t>(value));
    return *this;
}

PacketBuilder& PacketBuilder::U32(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
}

PacketBuilder& PacketBuilder::Raw(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

PacketBuilder& PacketBuilder::Raw(std::initializer_list<std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

PacketBuilder& PacketBuilder::Zero(std::size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

// With length 5, "Bob" gives 42 6F 62 00 00; with length 2 it is cut to 42 6F and no zero byte
// follows.
PacketBuilder& PacketBuilder::Ascii(std::string_view text, int length) {
    if (length < 0) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.push_back(0);
        return *this;
    }
    const std::size_t field = static_cast<std::size_t>(length);
    for (std::size_t i = 0; i < field; ++i)
        bytes_.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    return *this;
}

PacketBuilder& PacketBuilder::Utf16(std::u16string_view text, int length) {
    // The extra unit when length is negative lies past the end of the text, so the loop writes it
    // as the terminating zero.
    const std::size_t units = length < 0 ? text.size() + 1 : static_cast<std::size_t>(length);
    for (std::size_t i = 0; i < units; ++i)
        U16(i < text.size() ? static_cast<std::uint16_t>(text[i]) : 0);
    return *this;
}

// The total counts the id and any length field too; a packet already that long is left as it is,
// never cut.
PacketBuilder& PacketBuilder::PadTo(std::size_t total) {
    if (bytes_.size() < total)
        bytes_.resize(total, 0);
    return *this;
}

PacketBuilder::Bytes PacketBuilder::Build() const {
    if (!variable_)
        return bytes_;
    if (bytes_.size() > 0xFFFF)
        throw std::length_error("PacketBuilder: a packet longer than its length field");
    // The length covers the whole packet: Variable(id) with one U16 is 5 bytes, so its field reads
    // 00 05.
    return BuildWithLength(static_cast<std::uint16_t>(bytes_.size()));
}

PacketBuilder::Bytes PacketBuilder::BuildWithLength(std::uint16_t length) const {
    Bytes bytes = bytes_;
    // Bytes 1 and 2 are the placeholders put in by the constructor; a fixed packet has fields
    // there, so the length is ignored for it.
    if (variable_) {
        bytes[1] = static_cast<std::uint8_t>(length >> 8);
        bytes[2] = static_cast<std::uint8_t>(length);
    }
    return bytes;
}

PacketBuilder::Bytes PacketBuilder::Stream(std::initializer_list<Bytes> packets) {
    Bytes stream;
    for (const Bytes& packet : packets)
        stream.insert(stream.end(), packet.begin(), packet.end());
    return stream;
}

} // namespace TestSupport
