// VesmarBossPacket: the boss sub-command: a boss's health bar shown or gone, a creature's channelled
// cast started, updated or ended.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

class VesmarBossState;
class World;

class VesmarBossPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x5242;
    static constexpr std::size_t MaxMarks = 16;
    static constexpr std::uint16_t MaxStringUnits = 256;

    struct Bar {
        std::uint32_t Serial = 0;
        std::uint8_t Percent = 0;
        std::uint8_t Phase = 0;
        std::vector<std::uint8_t> Marks;
        std::u16string Name;
        friend bool operator==(const Bar&, const Bar&) = default;
        std::string ToString() const;
    };
    struct BarGone {
        std::uint32_t Serial = 0;
        friend bool operator==(const BarGone&, const BarGone&) = default;
        std::string ToString() const;
    };
    struct Channel {
        std::uint32_t Caster = 0;
        // Tenths of a second.
        std::uint16_t Total = 0;
        std::uint16_t Elapsed = 0;
        std::u16string Name;
        friend bool operator==(const Channel&, const Channel&) = default;
        std::string ToString() const;
    };
    struct ChannelEnd {
        std::uint32_t Caster = 0;
        std::uint8_t Outcome = 0;
        friend bool operator==(const ChannelEnd&, const ChannelEnd&) = default;
        std::string ToString() const;
    };
    using Record = std::variant<Bar, BarGone, Channel, ChannelEnd>;

    // The packet's cursor: big-endian numbers, strings of at most 256 units. A failed read consumes
    // nothing.
    class Reader {
    public:
        explicit Reader(std::span<const std::uint8_t> body) : body_(body) {}
        bool Bytes(std::int32_t n, std::span<const std::uint8_t>& out);
        bool Byte(std::uint8_t& value);
        bool UInt16(std::uint16_t& value);
        bool UInt32(std::uint32_t& value);
        bool String(std::u16string& text);

    private:
        std::span<const std::uint8_t> body_;
        std::size_t position_ = 0;
    };

    // One record, or none when the body cannot be read; bytes after the last field are ignored.
    static std::optional<Record> Parse(std::span<const std::uint8_t> body);
    // Applies a record at the frame clock's `now` and then asks for the overlay; an unreadable body
    // only warns.
    static void OnPacket(World& world, VesmarBossState& state, std::span<const std::uint8_t> body,
                         std::uint32_t now, const std::function<void(World&)>& ensureWindow);
};
