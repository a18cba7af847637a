/*
 * Checks how a flag word and a client version turn into a character slot count and three switches.
 * SetFlags recomputes the switches on each call, while the slot count changes only when a slot bit
 * is present, so it carries state from one call to the next. Cases that expect the default of five
 * slots therefore need a fresh object.
 */
#include "game/ClientFeatures.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Modern = 0x07000000;

CharacterListFlags Flags(std::uint32_t bits) {
    return static_cast<CharacterListFlags>(bits);
}

TEST(ClientFeaturesTest, StartsWithFiveSlotsAndTooltips) {
    const ClientFeatures features;
    EXPECT_EQ(features.get_Flags(), CharacterListFlags::None);
    EXPECT_EQ(features.get_CharacterSlots(), 5);
    EXPECT_TRUE(features.get_AllowsTooltips());
    EXPECT_FALSE(features.get_AllowsContextMenus());
    EXPECT_FALSE(features.get_AllowsPaperdollBooks());
}

TEST(ClientFeaturesTest, DerivesTheSwitchesFromTheFlagsAndTheClientVersion) {
    struct Case {
        std::uint32_t flags;
        std::uint32_t version;
        std::int32_t slots;
        bool tooltips;
        bool contextMenus;
        bool paperdollBooks;
    };
    // The slot bits rank 0x4, then 0x1000, then 0x40. Bit 0x20 drives two switches: paperdoll
    // books follow it at any version tried here, whereas tooltips also need a version of at least
    // TooltipsClientVersion. The pair at that constant and one below it pins the boundary as
    // inclusive.
    const Case cases[] = {
        {0x1044, Modern, 1, false, false, false}, // one slot wins over 7 and 6
        {0x1040, Modern, 7, false, false, false}, // 7 wins over 6
        {0x40, Modern, 6, false, false, false},
        {0x4, Modern, 1, false, false, false},
        {0x1000, Modern, 7, false, false, false},
        {0x8, Modern, 5, false, true, false},
        {0x20, Modern, 5, true, false, true},
        {0x20, ClientFeatures::TooltipsClientVersion, 5, true, false, true},
        {0x20, ClientFeatures::TooltipsClientVersion - 1, 5, false, false, true},
        {0x28, 0x03000000, 5, false, true, true},
        // Bits without an effect here change nothing but Flags.
        {0x1 | 0x2 | 0x10 | 0x80 | 0x100 | 0x200 | 0x400 | 0x800 | 0x2000 | 0x4000 | 0x8000, Modern, 5, false,
         false, false},
        {0xFFFF0000u, Modern, 5, false, false, false},
    };
    for (const Case& c : cases) {
        // The hex manipulator stays in force for the stream, so the version prints in hex as well.
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.version);
        ClientFeatures features;
        features.SetFlags(Flags(c.flags), c.version);
        EXPECT_EQ(features.get_Flags(), Flags(c.flags));
        EXPECT_EQ(features.get_CharacterSlots(), c.slots);
        EXPECT_EQ(features.get_AllowsTooltips(), c.tooltips);
        EXPECT_EQ(features.get_AllowsContextMenus(), c.contextMenus);
        EXPECT_EQ(features.get_AllowsPaperdollBooks(), c.paperdollBooks);
    }
}

// The step from 7 to 6 at the end shows that the latest slot bit replaces the earlier count, so
// the kept value is no running maximum. Clearing the flags also turns tooltips off, although a new
// object starts with them on.
TEST(ClientFeaturesTest, FlagsWithoutASlotBitKeepTheEarlierSlotCount) {
    ClientFeatures features;
    features.SetFlags(Flags(0x1000 | 0x8 | 0x20), Modern);
    ASSERT_EQ(features.get_CharacterSlots(), 7);
    features.SetFlags(CharacterListFlags::None, Modern);
    EXPECT_EQ(features.get_CharacterSlots(), 7);
    EXPECT_FALSE(features.get_AllowsTooltips());
    EXPECT_FALSE(features.get_AllowsContextMenus());
    EXPECT_FALSE(features.get_AllowsPaperdollBooks());
    features.SetFlags(CharacterListFlags::CLF_6_CHARACTER_SLOT, Modern);
    EXPECT_EQ(features.get_CharacterSlots(), 6);
}

} // namespace
