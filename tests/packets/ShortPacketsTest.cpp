// Every registered handler given a packet cut short: it says so in exactly one log line.
#include "packets/PacketHandlers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <set>
#include <string>
#include <vector>

#include "network/NetClient.h"
#include "network/PacketsTable.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::PacketHandlerKit;
using Bytes = std::vector<std::uint8_t>;

// Handlers that read no field here, so nothing of theirs can be missing: the ignored packets, the
// answers without fields (0x28 and 0x29 carry fields the client does not use, 0x55 and 0xBD none),
// the login-phase packets the login scene reads (none runs here: 0x53, 0x82, 0x85, 0x86, 0x8C,
// 0xA8, 0xA9, 0xFD) and the logout answer, read only while the game scene waits for it (0xD1).
const std::set<int> NoFields = {0x28, 0x29, 0x32, 0x53, 0x55, 0x82, 0x85, 0x86, 0x8C, 0xA8, 0xA9, 0xB7, 0xBB,
                                0xBD, 0xBE, 0xC4, 0xC6, 0xCA, 0xCB, 0xD0, 0xD1, 0xD7, 0xDB, 0xE3, 0xF1, 0xFD};

TEST(ShortPackets, EveryHandlerGivenOnlyItsHeaderLogsExactlyOneLine) {
    PacketHandlerKit kit;
    kit.world.EnterWorld();
    const std::shared_ptr<const PacketsTable> table = kit.world.Net().PacketsTable();
    ASSERT_NE(table, nullptr);
    int handlers = 0;
    for (int id = 0; id < 256; ++id) {
        if (!kit.handlers.HasHandler(std::uint8_t(id)))
            continue;
        ++handlers;
        // Only the header: the id, and the length when the packet carries one.
        const bool variable = table->GetPacketLength(std::uint8_t(id)) == PacketsTable::Variable;
        const Bytes packet = variable ? Bytes{std::uint8_t(id), 0, 3} : Bytes{std::uint8_t(id)};
        kit.log.Clear();
        kit.handlers.AnalyzePacket(kit.world.Get(), packet, variable ? 3 : 1);
        const auto lines = kit.log.Lines();
        std::string text;
        for (const auto& line : lines)
            text += line.level + ": " + line.text + "\n";
        const std::string shortLine =
            fmt::format("Packet 0x{:02X}: {} bytes, shorter than its fields", id, packet.size());
        if (NoFields.contains(id)) {
            EXPECT_EQ(text.find(shortLine), std::string::npos) << fmt::format("0x{:02X}\n", id) << text;
            continue;
        }
        EXPECT_EQ(lines.size(), 1u) << fmt::format("0x{:02X}\n", id) << text;
        if (lines.size() == 1) {
            EXPECT_EQ(lines[0].text,
                      fmt::format("Packet 0x{:02X}: {} bytes, shorter than its fields", id, packet.size()));
        }
    }
    EXPECT_GT(handlers, 100);
}

} // namespace
