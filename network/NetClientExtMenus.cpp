// Outgoing packets: treasure-map pins, menu requests, virtues, property lists and locks.
#include "network/NetClientExtMenus.h"

#include "core/Log.h"
#include "network/NetClientExt.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace NetClientExt {

namespace {

// Each request here writes its body in wire order inside a callback and hands that callback to
// SendPacket, or to SendExtended when it is a sub-command. The three player menus share
// SendMenuRequest, which sends nothing without a player serial. The callbacks capture the
// arguments by reference, so they are valid only while the call runs. The batched property request
// also changes its caller's list, removing the serials it has written.
constexpr std::uint16_t SubEquipLastWeapon = 0x001E;
constexpr std::uint16_t SubGuildMenu = 0x0028;
constexpr std::uint16_t SubQuestMenu = 0x0032;

// The three 0xD7 menu requests differ in their sub-command and last byte.
void SendMenuRequest(NetClient& client, std::optional<std::uint32_t> playerSerial, std::uint16_t subCommand,
                     std::uint8_t last) {
    // Tested before the callback dereferences the optional, since reading an empty one is
    // undefined behaviour.
    if (!playerSerial) {
        Log::Warn(fmt::format("Menu request 0x{:04X} without a player: not sent", subCommand));
        return;
    }
    SendPacket(client, 0xD7, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(*playerSerial);
        writer.WriteUInt16BE(subCommand);
        writer.WriteUInt8(last);
    });
}

} // namespace

void Send_MapMessage(NetClient& client, std::uint32_t mapSerial, std::uint8_t action, std::uint8_t pin,
                     std::uint16_t x, std::uint16_t y) {
    SendPacket(client, 0x56, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(mapSerial);
        writer.WriteUInt8(action);
        writer.WriteUInt8(pin);
        writer.WriteUInt16BE(x);
        writer.WriteUInt16BE(y);
    });
}

void Send_GuildMenuRequest(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendMenuRequest(client, playerSerial, SubGuildMenu, 0x0A);
}

void Send_QuestMenuRequest(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendMenuRequest(client, playerSerial, SubQuestMenu, 0x00);
}

void Send_EquipLastWeapon(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendMenuRequest(client, playerSerial, SubEquipLastWeapon, 0x0A);
}

void Send_InvokeVirtueRequest(NetClient& client, std::uint8_t virtue) {
    SendPacket(client, 0x12, [&](StackDataWriter& writer) {
        writer.WriteUInt8(0xF4);
        // The virtue travels as text, not as a byte: 12 goes out as 0x31 0x32 and then the zero
        // below, so the body's length depends on the number of digits.
        for (char digit : std::to_string(virtue))
            writer.WriteUInt8(static_cast<std::uint8_t>(digit));
        writer.WriteUInt8(0x00);
    });
}

void Send_ReraVedodaRequest_Old(NetClient& client, std::uint32_t serial) {
    SendExtended(client, 0x0010, [&](StackDataWriter& writer) { writer.WriteUInt32BE(serial); });
}

void Send_ReraVedodaRequest(NetClient& client, std::vector<std::uint32_t>& serials) {
    // With 20 serials waiting, this call takes 15 and leaves 5. An empty list gives a count of 0,
    // and SendPacket is still called, with no serials to write.
    const std::size_t count = std::min(serials.size(), MaxReraVedodaBatch);
    SendPacket(client, 0xD6, [&](StackDataWriter& writer) {
        // No count field: the server takes it from the length.
        for (std::size_t i = 0; i < count; ++i)
            writer.WriteUInt32BE(serials[i]);
        // Must follow the loop: erasing first would move later serials to the front, and those
        // would be written instead. The removal is part of the callback, so the list stays whole
        // if the callback is not run.
        serials.erase(serials.begin(), serials.begin() + static_cast<std::ptrdiff_t>(count));
    });
}

void Send_StatLockStateRequest(NetClient& client, std::uint8_t stat, std::uint8_t lockState) {
    SendExtended(client, 0x001A, [&](StackDataWriter& writer) {
        writer.WriteUInt8(stat);
        writer.WriteUInt8(lockState);
    });
}

// The skill index takes 16 bits, where the stat lock request above sends its stat number in 8.
void Send_SkillStatusChangeRequest(NetClient& client, std::uint16_t skillIndex, std::uint8_t lockState) {
    SendPacket(client, 0x3A, [&](StackDataWriter& writer) {
        writer.WriteUInt16BE(skillIndex);
        writer.WriteUInt8(lockState);
    });
}

} // namespace NetClientExt
