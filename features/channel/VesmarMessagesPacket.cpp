// VesmarMessagesPacket: the reader of product bodies and the channel's hello.
#include "features/channel/VesmarMessagesPacket.h"

#include <algorithm>
#include <limits>

#include "features/channel/VesmarRecordText.h"
#include "network/NetClient.h"

std::string VesmarMessagesPacket::Message::ToString() const {
    return VesmarRecordText("Message")
        .Field("Id", std::uint64_t(Id))
        .Field("FromSerial", std::uint64_t(FromSerial))
        .Field("Time", std::uint64_t(Time))
        .Field("Read", Read)
        .Field("From", From)
        .Field("Text", Text)
        .str();
}

VesmarMessagesPacket::Reader::Reader(std::span<const std::uint8_t> body)
    : data_(body.data()),
      length_(std::int32_t(std::min<std::size_t>(body.size(), std::numeric_limits<std::int32_t>::max()))) {}

bool VesmarMessagesPacket::Reader::ReadByte(std::uint8_t& value) {
    if (Remaining() < 1)
        return false;
    value = data_[position_++];
    return true;
}

bool VesmarMessagesPacket::Reader::ReadUInt16(std::uint16_t& value) {
    if (Remaining() < 2)
        return false;
    value = std::uint16_t(data_[position_] << 8 | data_[position_ + 1]);
    position_ += 2;
    return true;
}

bool VesmarMessagesPacket::Reader::ReadUInt32(std::uint32_t& value) {
    if (Remaining() < 4)
        return false;
    const std::uint8_t* p = data_ + position_;
    value = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    position_ += 4;
    return true;
}

bool VesmarMessagesPacket::Reader::Bytes(std::int32_t n, std::span<const std::uint8_t>& bytes) {
    if (n < 0 || Remaining() < n)
        return false;
    bytes = {data_ + position_, std::size_t(n)};
    position_ += n;
    return true;
}

bool VesmarMessagesPacket::Reader::String(std::u16string& text) {
    std::uint16_t count = 0;
    if (!ReadUInt16(count) || count > MaxStringUnits)
        return false;
    std::span<const std::uint8_t> units;
    if (!Bytes(std::int32_t(count) * 2, units))
        return false;
    text.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        text[i] = char16_t(units[2 * i] << 8 | units[2 * i + 1]);
    return true;
}

bool VesmarMessagesPacket::Reader::Record(Message& message) {
    Message read;
    std::uint8_t flag = 0;
    if (!ReadUInt32(read.Id) || !ReadUInt32(read.FromSerial) || !ReadUInt32(read.Time) || !ReadByte(flag) ||
        !String(read.From) || !String(read.Text))
        return false;
    read.Read = flag != 0;
    message = std::move(read);
    return true;
}

bool VesmarMessagesPacket::Reader::CanHold(std::size_t count, std::size_t elementBytes) const {
    // Zero-byte elements still cost a place each: count them as one byte.
    const std::size_t each = elementBytes == 0 ? 1 : elementBytes;
    return count <= std::size_t(Remaining()) / each;
}

std::array<std::uint8_t, 7> VesmarMessagesPacket::Hello() {
    return {
        0xBF, 0x00,           0x07, std::uint8_t(HelloSubCommand >> 8), std::uint8_t(HelloSubCommand & 0xFF),
        0x01, ProtocolVersion};
}

void VesmarMessagesPacket::SendHello(NetClient& client) {
    const std::array<std::uint8_t, 7> hello = Hello();
    client.Send(hello);
    helloConnection_ = client.ConnectionNumber();
}

void VesmarMessagesPacket::EnsureHello(NetClient& client, const std::function<void()>& resetMailbox) {
    if (helloConnection_ == client.ConnectionNumber())
        return;
    if (resetMailbox)
        resetMailbox();
    SendHello(client);
}
