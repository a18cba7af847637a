// VesmarHouse: the house the player stands in, as the shard reports it, and the throttle of the
// house button's press.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Main thread.
class VesmarHouse {
public:
    // A press within this long of the last accepted one is not sent.
    static constexpr std::uint32_t PressGapMs = 1000;

    // Inside a house: the same house with the same role and name changes nothing; another house
    // forgets the last press.
    void Enter(std::uint32_t serial, std::uint8_t role, std::u16string_view name);
    // Outside: forgets the press in every case.
    void Clear();
    // Whether a press at `now` (frame clock) may go to the server; an accepted one is remembered.
    bool Press(std::uint32_t now);

    // The house's name (trimmed; "House" when blank) and the player's role in brackets.
    std::u16string get_Tooltip() const;
    // 1 owner, 2 co-owner, 3 friend; empty for any other value.
    static std::u16string RoleText(std::uint8_t role);

    bool get_Inside() const { return inside_; }
    std::uint32_t get_Serial() const { return serial_; }
    std::uint8_t get_Role() const { return role_; }
    const std::u16string& get_Name() const { return name_; }
    bool get_Pressed() const { return pressed_; }
    std::uint32_t get_PressedAt() const { return pressedAt_; }
    // Moves on every change of what is reported: windows rebuild when it differs from their copy.
    std::int32_t get_Version() const { return version_; }

private:
    bool inside_ = false;
    std::uint32_t serial_ = 0;
    std::uint8_t role_ = 0;
    std::u16string name_;
    bool pressed_ = false;
    std::uint32_t pressedAt_ = 0;
    std::int32_t version_ = 0;
};
