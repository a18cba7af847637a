/*
 * Builds popup menu packets by hand, parses them and compares the serial, the entries and the
 * logged warnings. Menu writes the header up to the entry count, the test appends the entries in
 * the layout under test, and Parse sets a reader behind the sub-command before handing it over.
 * Layouts 2 and 3 store an entry as a 32-bit text number, index and flags; layouts 0 and 1 store
 * index, a 16-bit number counted from 3000000 and flags, followed by optional fields.
 */
#include "game/PopupMenuData.h"

#include <gtest/gtest.h>

#include "base/io/StackDataReader.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = PacketBuilder::Bytes;

// Extended command 0x14 with the given body; the reader stops after `keep` bytes of the packet.
PopupMenuData Parse(const Bytes& packet, std::size_t keep = SIZE_MAX) {
    // The minimum lets the default of SIZE_MAX mean the whole packet; a smaller value ends the
    // reader early while the bytes stay as built.
    StackDataReader reader(packet.data(), std::min(keep, packet.size()));
    reader.Seek(5); // id, length, sub-command
    return PopupMenuData::Parse(reader);
}

// Layout, serial and count take 2 + 4 + 1 bytes after the 5 of the header, so the entries begin at
// byte 12.
PacketBuilder Menu(std::uint16_t layout, std::uint32_t serial, std::uint8_t count) {
    PacketBuilder packet = PacketBuilder::Variable(0xBF);
    packet.U16(0x14).U16(layout).U32(serial).U8(count);
    return packet;
}

void ExpectItem(const PopupMenuItem& item, std::int32_t cliloc, std::uint16_t index, std::uint16_t hue,
                std::uint16_t colour, std::uint16_t flags) {
    EXPECT_EQ(item.Cliloc, cliloc);
    EXPECT_EQ(item.Index, index);
    EXPECT_EQ(item.Hue, hue);
    EXPECT_EQ(item.ReplacedHue, colour);
    EXPECT_EQ(item.Flags, flags);
}

TEST(PopupMenuDataTest, TheNewLayoutCarriesFullTextNumbers) {
    for (const std::uint16_t layout : {2, 3}) {
        const auto data = Parse(Menu(layout, 0x40000007, 2)
                                    .U32(1062001)
                                    .U16(3)
                                    .U16(0x0001)
                                    .U32(3006123)
                                    .U16(4)
                                    .U16(0x0020)
                                    .Build());
        EXPECT_EQ(data.Serial, 0x40000007u);
        ASSERT_EQ(data.Items.size(), 2u);
        // Flag 0x01 gives hue 902; without it the hue is 0xFFFF.
        ExpectItem(data.Items[0], 1062001, 3, 902, 0, 1);
        ExpectItem(data.Items[1], 3006123, 4, 0xFFFF, 0, 0x20); // 0x20 adds no field here
    }
}

TEST(PopupMenuDataTest, TheOldLayoutSkipsOptionalFieldsByItsFlags) {
    for (const std::uint16_t layout : {0, 1}) {
        // Bits 0x80 and 0x04 share one skipped word, 0x40 adds another, and 0x20 adds the colour,
        // which comes last. So 0x84 has one extra word, 0xC5 two and 0x64 three; a wrong count
        // would shift the entries that follow.
        const auto data = Parse(Menu(layout, 0x00000100, 4)
                                    .U16(5)
                                    .U16(123)
                                    .U16(0x0020)
                                    .U16(0x7C00) // colour
                                    .U16(6)
                                    .U16(1)
                                    .U16(0x0084)
                                    .U16(0xAAAA) // one skipped
                                    .U16(7)
                                    .U16(2)
                                    .U16(0x00C5)
                                    .U16(0xAAAA)
                                    .U16(0xBBBB) // two skipped
                                    .U16(8)
                                    .U16(3)
                                    .U16(0x0064)
                                    .U16(1)
                                    .U16(2)
                                    .U16(0x001F) // all three
                                    .Build());
        ASSERT_EQ(data.Items.size(), 4u);
        ExpectItem(data.Items[0], 3000123, 5, 0xFFFF, 0x7C00, 0x20);
        ExpectItem(data.Items[1], 3000001, 6, 0xFFFF, 0, 0x84);
        ExpectItem(data.Items[2], 3000002, 7, 902, 0, 0xC5);
        ExpectItem(data.Items[3], 3000003, 8, 0xFFFF, 0x001F, 0x64);
    }
}

TEST(PopupMenuDataTest, ATruncatedPacketKeepsItsEntriesWithZeroFieldsAndWarns) {
    // Both packets announce three entries and hold two, so the third is made of zeros at whichever
    // byte the cut falls.
    const Bytes newLayout =
        Menu(2, 0x40000001, 3).U32(1000001).U16(1).U16(1).U32(1000002).U16(2).U16(0).Build();
    const Bytes oldLayout =
        Menu(1, 0x40000001, 3).U16(1).U16(10).U16(0x20).U16(0x1234).U16(2).U16(20).U16(4).Build();
    // Every cut, from an empty body to one byte short of the end, in both layouts.
    for (const Bytes* packet : {&newLayout, &oldLayout}) {
        const bool old = packet == &oldLayout;
        for (std::size_t keep = 5; keep < packet->size(); ++keep) {
            SCOPED_TRACE(keep);
            TestSupport::LogCapture log;
            const auto data = Parse(*packet, keep);
            EXPECT_NE(log.Text().find("the packet ends early"), std::string::npos);
            if (keep < 12) { // the count is missing
                EXPECT_TRUE(data.Items.empty());
                continue;
            }
            ASSERT_EQ(data.Items.size(), 3u);
            // The old layout adds its base to the missing number, 3000000 + 0, where the new one
            // gives plain 0.
            ExpectItem(data.Items[2], old ? 3000000 : 0, 0, 0xFFFF, 0, 0);
        }
    }
    // A cut inside the first old-layout entry's colour leaves it 0, and the flags are kept.
    const auto cut = Parse(oldLayout, 12 + 7);
    ExpectItem(cut.Items[0], 3000010, 1, 0xFFFF, 0, 0x20);

    // Opened after the cut packet above has given its warning, so the log must stay silent for
    // complete packets, including one with no entries.
    TestSupport::LogCapture log;
    EXPECT_EQ(Parse(Menu(2, 9, 1).U32(1000001).U16(1).U16(0).Build()).Items.size(), 1u);
    EXPECT_EQ(Parse(Menu(2, 9, 0).Build()).Items.size(), 0u);
    EXPECT_EQ(log.Text().find("ends early"), std::string::npos);
}

} // namespace
