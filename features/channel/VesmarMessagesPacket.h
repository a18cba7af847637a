// VesmarMessagesPacket: the shard's extension channel (0xBF with the product sub-commands): the
// reader of every product body, the mail record it reads, and the hello that announces the channel
// once per connection.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class NetClient;

class VesmarMessagesPacket {
public:
    static constexpr std::uint16_t HelloSubCommand = 0x5248;
    static constexpr std::uint8_t ProtocolVersion = 3;
    // The longest string a body may carry, in UTF-16 units.
    static constexpr std::uint16_t MaxStringUnits = 1024;

    // One piece of mail or a message (the fields in the order the body carries them).
    struct Message {
        std::uint32_t Id = 0;
        std::uint32_t FromSerial = 0;
        std::uint32_t Time = 0;
        bool Read = false;
        std::u16string From;
        std::u16string Text;
        friend bool operator==(const Message&, const Message&) = default;
        std::string ToString() const;
    };

    // A cursor over a body (from the kind byte on). Numbers are big-endian. Every read gives false,
    // and produces nothing, when the body is too short; a caller drops the whole body at the first
    // false. The bytes stay the caller's and must outlive the reader; strings are copied out.
    class Reader {
    public:
        explicit Reader(std::span<const std::uint8_t> body);

        bool ReadByte(std::uint8_t& value);
        bool ReadUInt16(std::uint16_t& value);
        bool ReadUInt32(std::uint32_t& value);
        // The next n bytes; on failure (n < 0, fewer left) the position stays.
        bool Bytes(std::int32_t n, std::span<const std::uint8_t>& bytes);
        // A u16 count of UTF-16 units (at most MaxStringUnits), then the units big-endian.
        bool String(std::u16string& text);
        bool Record(Message& message);
        // Whether `count` elements of at least `elementBytes` each can still follow: a list checks
        // this before it sizes anything from a count the server sent.
        bool CanHold(std::size_t count, std::size_t elementBytes) const;

        std::int32_t Position() const { return position_; }
        std::int32_t Remaining() const { return length_ - position_; }

    private:
        const std::uint8_t* data_;
        std::int32_t length_;
        std::int32_t position_ = 0;
    };

    // BF 00 07 52 48 01 03: the hello of protocol version 3.
    static std::array<std::uint8_t, 7> Hello();

    // Sends the hello on the connection and remembers the connection it greeted.
    void SendHello(NetClient& client);
    // Greets a connection not greeted yet: resets the mailbox first, then sends the hello.
    void EnsureHello(NetClient& client, const std::function<void()>& resetMailbox);
    // The connection number the hello went to last; 0 before the first.
    std::int32_t get_HelloConnection() const { return helloConnection_; }

private:
    std::int32_t helloConnection_ = 0;
};
