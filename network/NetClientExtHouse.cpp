// Outgoing packets of the house designer: whole-design commands and single pieces (0xD7).
#include "network/NetClientExtHouse.h"

#include "core/Log.h"
#include "network/NetClientExt.h"

#include <fmt/format.h>

namespace NetClientExt {

namespace {

// Builds the house designer's requests in layers. SendDesignerRequest checks for a player and
// writes the frame, and its callback fills the middle. SendWholeDesign leaves that middle empty,
// SendPiece puts a graphic and a position there, and the floor change writes its own five bytes.
// The public functions only choose the sub-command and which of these helpers to use.
constexpr std::uint8_t EndByte = 0x0A;

// These values go onto the wire as they are. The enum is unscoped so that its names convert to the
// helpers' std::uint16_t parameter without a cast.
enum SubCommand : std::uint16_t {
    Backup = 0x0002,
    Restore = 0x0003,
    Commit = 0x0004,
    DeleteItem = 0x0005,
    AddItem = 0x0006,
    BuildingExit = 0x000C,
    AddStair = 0x000D,
    Sync = 0x000E,
    Clear = 0x0010,
    GoToFloor = 0x0012,
    AddRoof = 0x0013,
    DeleteRoof = 0x0014,
    Revert = 0x001A,
};

// The shared frame: serial and sub-command first, the end byte last.
template <typename WriteMiddle>
void SendDesignerRequest(NetClient& client, std::optional<std::uint32_t> playerSerial,
                         std::uint16_t subCommand, WriteMiddle&& writeMiddle) {
    // Tested before SendPacket so that no packet is begun and the callback can dereference the
    // serial. Only an absent serial stops the request; a serial of 0 is present and is sent.
    if (!playerSerial) {
        Log::Warn(fmt::format("House designer request 0x{:04X} without a player: not sent", subCommand));
        return;
    }
    SendPacket(client, 0xD7, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(*playerSerial);
        writer.WriteUInt16BE(subCommand);
        // Runs between the sub-command and the end byte, so a callback must write neither of them.
        writeMiddle(writer);
        writer.WriteUInt8(EndByte);
    });
}

// With nothing in the middle, the body is the frame alone: 4 bytes of serial, 2 of sub-command and
// the end byte.
void SendWholeDesign(NetClient& client, std::optional<std::uint32_t> playerSerial, std::uint16_t subCommand) {
    SendDesignerRequest(client, playerSerial, subCommand, [](StackDataWriter&) {});
}

// Each 32-bit field of a piece request follows one zero byte.
void WritePrefixed(StackDataWriter& writer, std::uint32_t value) {
    // Makes each field five bytes, which gives the piece requests their sizes: three fields add 15
    // bytes to the 10 of a whole-design command, four add 20.
    writer.WriteUInt8(0x00);
    writer.WriteUInt32BE(value);
}

// A null z leaves the field out altogether. A z of 0 is still written, as five zero bytes, so the
// pointer and not the value decides the packet's length.
void SendPiece(NetClient& client, std::optional<std::uint32_t> playerSerial, std::uint16_t subCommand,
               std::uint16_t graphic, std::int32_t x, std::int32_t y, const std::int32_t* z) {
    SendDesignerRequest(client, playerSerial, subCommand, [&](StackDataWriter& writer) {
        WritePrefixed(writer, graphic);
        // The cast keeps the bit pattern of a negative offset: -3 goes out as 00 FF FF FF FD.
        WritePrefixed(writer, static_cast<std::uint32_t>(x));
        WritePrefixed(writer, static_cast<std::uint32_t>(y));
        if (z)
            WritePrefixed(writer, static_cast<std::uint32_t>(*z));
    });
}

} // namespace

void Send_CustomHouseBackup(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendWholeDesign(client, playerSerial, Backup);
}

void Send_CustomHouseRestore(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendWholeDesign(client, playerSerial, Restore);
}

void Send_CustomHouseCommit(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendWholeDesign(client, playerSerial, Commit);
}

void Send_CustomHouseBuildingExit(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendWholeDesign(client, playerSerial, BuildingExit);
}

void Send_CustomHouseSync(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendWholeDesign(client, playerSerial, Sync);
}

void Send_CustomHouseClear(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendWholeDesign(client, playerSerial, Clear);
}

void Send_CustomHouseRevert(NetClient& client, std::optional<std::uint32_t> playerSerial) {
    SendWholeDesign(client, playerSerial, Revert);
}

void Send_CustomHouseGoToFloor(NetClient& client, std::optional<std::uint32_t> playerSerial,
                               std::uint8_t floor) {
    SendDesignerRequest(client, playerSerial, GoToFloor, [&](StackDataWriter& writer) {
        // Together with the floor this gives the same five bytes as WritePrefixed would: floor 2
        // is 00 00 00 00 02.
        writer.WriteUInt32BE(0);
        writer.WriteUInt8(floor);
    });
}

void Send_CustomHouseAddItem(NetClient& client, std::optional<std::uint32_t> playerSerial,
                             std::uint16_t graphic, std::int32_t x, std::int32_t y) {
    // Items and stairs are added without a height, though deleting an item does send one.
    SendPiece(client, playerSerial, AddItem, graphic, x, y, nullptr);
}

void Send_CustomHouseAddStair(NetClient& client, std::optional<std::uint32_t> playerSerial,
                              std::uint16_t graphic, std::int32_t x, std::int32_t y) {
    SendPiece(client, playerSerial, AddStair, graphic, x, y, nullptr);
}

void Send_CustomHouseAddRoof(NetClient& client, std::optional<std::uint32_t> playerSerial,
                             std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z) {
    // The address is that of this function's own parameter, so it stays valid until SendPiece
    // returns.
    SendPiece(client, playerSerial, AddRoof, graphic, x, y, &z);
}

void Send_CustomHouseDeleteItem(NetClient& client, std::optional<std::uint32_t> playerSerial,
                                std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z) {
    SendPiece(client, playerSerial, DeleteItem, graphic, x, y, &z);
}

void Send_CustomHouseDeleteRoof(NetClient& client, std::optional<std::uint32_t> playerSerial,
                                std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z) {
    SendPiece(client, playerSerial, DeleteRoof, graphic, x, y, &z);
}

} // namespace NetClientExt
