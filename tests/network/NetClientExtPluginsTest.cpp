// Tests of the skill and spell lists handed to the plug-in host.
#include "network/NetClientExtPlugins.h"

#include "NetClientExtGroupTest.h"

using namespace NetClientExtTest;
using NetClientExt::PluginSkill;
using NetClientExt::PluginSpell;
using NetClientExt::PluginSpellSchool;
using NetClientExt::PluginSpellSchools;

namespace {

// Writes a text the way the lists carry it: a two-byte count of UTF-16 units, not of bytes, then
// each unit high byte first, with no terminator. An empty text is thus two zero bytes.
Bytes Text(std::u16string_view text) {
    Bytes bytes = U16(static_cast<std::uint16_t>(text.size()));
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        bytes.push_back(static_cast<std::uint8_t>(unit));
    }
    return bytes;
}

// What the plug-in host's receive path was given, call by call.
class NetClientExtPluginsTest : public GroupTest {
protected:
    // One call of the hook. The bytes are copied, so the record stays as it was even when the hook
    // then overwrites the buffer; the length is kept apart to check it against the buffer's size.
    struct Received {
        Bytes bytes;
        std::int32_t length = 0;
    };

    void SetUp() override {
        // One connection for the whole test: each hook belongs to its connection.
        client = &Client();
        NetClientExt::SetPluginReceiveHook(
            *client, [this](std::span<std::uint8_t> buffer, std::int32_t& length) {
                received.push_back({Bytes(buffer.begin(), buffer.end()), length});
                return true;
            });
    }
    // The hook's lambda holds a pointer to this fixture, so it is removed before the fixture goes
    // away.
    void TearDown() override { NetClientExt::SetPluginReceiveHook(*client, {}); }

    // Not owned. The tests send through this pointer instead of calling Client() again, so the
    // sends use the connection that has the hook.
    NetClient* client = nullptr;
    std::vector<Received> received;
};

// A skill record is a two-byte index, a flag byte and the counted name, so index 52 without the
// flag starts 00 34 00. Names outside ASCII are counted in units: the three letters of the second
// one give a count of 3 and six bytes.
TEST_F(NetClientExtPluginsTest, SkillListReachesTheHookWithItsLengthAndNeverTheConnection) {
    const std::vector<PluginSkill> skills = {{0, true, u"Alchemy"}, {52, false, u"Ção"}, {7, false, u""}};
    NetClientExt::Send_ToPlugins_AllSkills(*client, skills);

    const Bytes body = Cat({B({0xBE, 0xEF, 0x01, 0x00, 0x03}),       //
                            B({0x00, 0x00, 0x01}), Text(u"Alchemy"), //
                            B({0x00, 0x34, 0x00}), Text(u"Ção"), B({0x00, 0x07, 0x00}), Text(u"")});
    const Bytes expected = Cat({B({0xBF}), U16(static_cast<std::uint16_t>(3 + body.size())), body});
    // The list goes to the plug-in host alone; neither the sent packets nor the queue count may
    // show it.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(PacketsQueued(), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bytes, expected);
    EXPECT_EQ(received[0].length, static_cast<std::int32_t>(expected.size()));
    // The seven-letter name as the record's fixed part and 14 bytes.
    EXPECT_EQ(Bytes(expected.begin() + 8, expected.begin() + 13), B({0x00, 0x00, 0x01, 0x00, 0x07}));
}

// Three header bytes, the BE EF marker, the list kind 01 and a two-byte count of zero make the
// eight. The hook is still called for an empty list.
TEST_F(NetClientExtPluginsTest, EmptySkillListIsEightBytes) {
    NetClientExt::Send_ToPlugins_AllSkills(*client, {});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bytes, B({0xBF, 0x00, 0x08, 0xBE, 0xEF, 0x01, 0x00, 0x00}));
    EXPECT_EQ(received[0].length, 8);
}

// Each school is a two-byte spell count followed by its spells, so an empty school still takes two
// bytes. A spell is its id, two two-byte numbers and a byte, then the name, the power words and a
// counted list of one-byte reagents. The numbers are cut to their fields: 0x10005 goes out as 00
// 05, 0x10014 as 00 14 and 0x102 as 02.
TEST_F(NetClientExtPluginsTest, SpellListWritesTheSevenSchoolsInOrderWithoutSeparators) {
    const std::vector<PluginSpell> magery = {
        {1, u"Clumsy", u"Uus Jux", {3, 4}, 4, 0, 1},
        // No power words, no reagents; values wider than the fields keep their low bits.
        {2, u"Light", u"", {}, 0x10005, 0x10014, 0x102},
    };
    const std::vector<PluginSpell> chivalry = {{201, u"Cleanse", u"", {}, 10, 5, 2}};
    // The braces leave every school empty, so just the two filled below have spells. With no
    // separators, a reader finds a school by its place in the order alone, which is why the gaps
    // must be written.
    PluginSpellSchools schools{};
    schools[static_cast<std::size_t>(PluginSpellSchool::Magery)] = magery;
    schools[static_cast<std::size_t>(PluginSpellSchool::Chivalry)] = chivalry;
    NetClientExt::Send_ToPlugins_AllSpells(*client, schools);

    const Bytes body = Cat({
        B({0xBE, 0xEF, 0x00}), B({0x00, 0x02}), // Magery
        B({0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x01}), Text(u"Clumsy"), Text(u"Uus Jux"),
        B({0x00, 0x02, 3, 4}), B({0x00, 0x02, 0x00, 0x05, 0x00, 0x14, 0x02}), Text(u"Light"),
        B({0x00, 0x00, 0x00, 0x00}), B({0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), // Necromancy, Bushido, Ninjitsu
        B({0x00, 0x01}),                                                      // Chivalry
        B({0x00, 0xC9, 0x00, 0x0A, 0x00, 0x05, 0x02}), Text(u"Cleanse"), B({0x00, 0x00, 0x00, 0x00}),
        B({0x00, 0x00, 0x00, 0x00}), // Spellweaving, Mastery
    });
    const Bytes expected = Cat({B({0xBF}), U16(static_cast<std::uint16_t>(3 + body.size())), body});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(PacketsQueued(), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bytes, expected);
    EXPECT_EQ(received[0].length, static_cast<std::int32_t>(expected.size()));
}

// A hook gets a buffer and a length it may change. Neither the changes nor a false result may
// carry over, so the second list must arrive with fresh bytes and its length of 8 again.
TEST_F(NetClientExtPluginsTest, AHookThatRewritesOrRefusesChangesNothingForTheNextList) {
    NetClientExt::SetPluginReceiveHook(*client,
                                       [this](std::span<std::uint8_t> buffer, std::int32_t& length) {
                                           // Recorded before the overwrite below; the other way
                                           // round, the record would hold nothing but EE bytes.
                                           received.push_back({Bytes(buffer.begin(), buffer.end()), length});
                                           std::fill(buffer.begin(), buffer.end(), 0xEE);
                                           length = 1;
                                           return false;
                                       });
    NetClientExt::Send_ToPlugins_AllSkills(*client, {});
    NetClientExt::Send_ToPlugins_AllSkills(*client, {});
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].bytes, B({0xBF, 0x00, 0x08, 0xBE, 0xEF, 0x01, 0x00, 0x00}));
    EXPECT_EQ(received[1].length, 8);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(PacketsQueued(), 0);
}

// With an empty hook both lists are dropped quietly: no call, no packet sent and none queued,
// although the skill list has an entry.
TEST_F(NetClientExtPluginsTest, WithoutAPluginHostNothingHappens) {
    NetClientExt::SetPluginReceiveHook(*client, {});
    const std::vector<PluginSkill> skills = {{0, true, u"Alchemy"}};
    NetClientExt::Send_ToPlugins_AllSkills(*client, skills);
    NetClientExt::Send_ToPlugins_AllSpells(*client, PluginSpellSchools{});
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(PacketsQueued(), 0);
}

// Hooks are kept per connection. Installing or clearing one on a second client must neither catch
// this client's lists nor stop them.
TEST_F(NetClientExtPluginsTest, EachConnectionHasItsOwnHostsReceivePath) {
    NetClient other;
    int otherHeard = 0;
    NetClientExt::SetPluginReceiveHook(other, [&](std::span<std::uint8_t>, std::int32_t&) {
        ++otherHeard;
        return true;
    });
    NetClientExt::Send_ToPlugins_AllSkills(*client, {});
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(otherHeard, 0) << "another game's host hears nothing of this connection";
    // Also ends the use of otherHeard, which the lambda holds by reference, while both are still
    // alive.
    NetClientExt::SetPluginReceiveHook(other, {});
    NetClientExt::Send_ToPlugins_AllSkills(*client, {});
    EXPECT_EQ(received.size(), 2u) << "clearing another's path leaves this one's";
}

} // namespace
