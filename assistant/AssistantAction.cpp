// AssistantAction: the classifier of outgoing packets by their first byte.
#include "assistant/AssistantAction.h"

namespace {

// Joins two bytes, high byte first: 0x00 0x1C gives 28. The caller must check that at + 1 is
// inside the packet.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

} // namespace

// The flag is cleared first, so it is defined on every return, even for an empty packet.
std::uint8_t AssistantAction::Of(std::span<const std::uint8_t> packet, bool& fromPile) {
    fromPile = false;
    if (packet.empty())
        return All;
    switch (packet[0]) {
    case 0x03:
    case 0xAD:
        return Speech;
    case 0x05:
        return Attack;
    case 0x06:
        return Use;
    // With 7 or 8 bytes the amount is at 5 and 6, with 9 or more at 7 and 8. An amount of 5 sets
    // the flag, 1 doesn't; a shorter packet still counts as a pick-up.
    case 0x07:
        // The amount follows the serial; a longer form carries it two bytes later.
        if (packet.size() >= 9)
            fromPile = ReadU16(packet, 7) > 1;
        else if (packet.size() >= 7)
            fromPile = ReadU16(packet, 5) > 1;
        return PickUp;
    case 0x08:
    case 0x13:
        return Drop;
    case 0x12:
        if (packet.size() < 4)
            return All;
        if (packet[3] == 0x24)
            return Skill;
        if (packet[3] == 0x27 || packet[3] == 0x56)
            return Spell;
        return All;
    case 0x3B:
    case 0x9F:
        return Vendor;
    case 0x6C:
        return Target;
    case 0x7D:
    case 0xB1:
        return AnswerWindow;
    case 0x09:
    case 0xD6:
        return Look;
    case 0xBF:
        if (packet.size() < 5)
            return All;
        // This 0x13 is a sub-command, separate from the packet id 0x13 that counts as Drop.
        switch (ReadU16(packet, 3)) {
        case 0x13:
            return Look;
        case 0x1C:
            return Spell;
        default:
            return All;
        }
    default:
        return All;
    }
}
