// VesmarNotifyPacket: sub-command 0x524E of the extension channel: a toast for the player, or a
// badge count.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

class IVesmarToasts;
class VesmarBadges;
class World;

class VesmarNotifyPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x524E;
    static constexpr std::size_t MaxToastText = 255;
    static constexpr std::size_t MaxBadgeName = 64;

    struct Toast {
        std::uint8_t Style = 0;
        std::u16string Text; // at most 255 units
        friend bool operator==(const Toast&, const Toast&) = default;
        std::string ToString() const;
    };
    struct Badge {
        std::u16string Name; // at most 64 units
        std::uint16_t Count = 0;
        friend bool operator==(const Badge&, const Badge&) = default;
        std::string ToString() const;
    };
    using Record = std::variant<Toast, Badge>;

    // Kind 1: a style byte and a text; kind 2: a name and a u16 count. Anything else is nothing.
    static std::optional<Record> Parse(std::span<const std::uint8_t> body);
    // A toast goes to the toasts in the style of its kind, a badge to the badges; an unreadable
    // body changes nothing and is logged once.
    static void OnPacket(World& world, IVesmarToasts& toasts, VesmarBadges& badges,
                         std::span<const std::uint8_t> body);
    // The toast style of a notify kind: 1 mail, 2 done, 3 warning, 4 error, 5 quest, else notice.
    static std::int32_t StyleOf(std::uint8_t kind);
};
