// The skills the server lets the skills window show (0xBF 0x5258) and the window's model: the
// fixed groups and their sections, and the gains since the player's first full list.
#include "features/skills/VesmarSkills.h"

#include <gtest/gtest.h>

#include "features/skills/VesmarSkillsPacket.h"
#include "support/LogCapture.h"
#include "support/ScopedCulture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Searched for in the captured log, so a change to the message's wording has to be made here too.
constexpr const char* Warning = "Vesmar: a skill list packet (0xBF 0x5258) the client can't read";

TEST(VesmarSkillsPacket, TheListIsReadAndBadBodiesAreRefusedWithTheWarning) {
    // A body is the kind 1, a count, then one byte for each skill. The count rules when it is
    // smaller than what follows: {1, 1, 7, 99} gives 7 and leaves 99 unread. A missing count or
    // another kind gives nullopt, which is not the same as the valid empty list of {1, 0}.
    const struct {
        Bytes body;
        std::optional<Bytes> list;
    } cases[] = {
        {{1, 2, 45, 60}, Bytes{45, 60}},
        {{1, 5, 45, 60}, Bytes{45, 60}}, // a count beyond the bytes is cut
        {{1, 0}, Bytes{}},
        {{1, 1, 7, 99}, Bytes{7}},
        {{1}, std::nullopt},
        {{}, std::nullopt},
        {{2, 1, 7}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarSkillsPacket::Parse(c.body), c.list) << c.body.size();
        // A new model for each case, so a list accepted earlier can't hide a refusal.
        VesmarSkills skills;
        TestSupport::LogCapture log;
        VesmarSkillsPacket::OnPacket(skills, c.body);
        EXPECT_EQ(log.Contains(Warning), !c.list) << c.body.size();
        // Skill 3 is in none of the lists. It shows only while the model has no list at all, so it
        // tells whether the packet was applied.
        EXPECT_EQ(skills.IsShown(3), !c.list) << "an unreadable body changes nothing; a read one filters";
    }
}

TEST(VesmarSkills, ShownSkillsBeforeAndAfterAListAndTheChangedEvent) {
    VesmarSkills skills;
    int changes = 0;
    const std::int32_t token = skills.add_Changed([&] { ++changes; });
    EXPECT_TRUE(skills.IsShown(0));
    EXPECT_TRUE(skills.IsShown(300)) << "every skill before any list";
    skills.SetShown(Bytes{45, 60});
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(skills.IsShown(45));
    EXPECT_FALSE(skills.IsShown(44));
    // Entries are single bytes, so -1 and 300 can never be listed. They are answered with false
    // and not wrapped into the range of a byte.
    EXPECT_FALSE(skills.IsShown(-1));
    EXPECT_FALSE(skills.IsShown(300));
    skills.SetShown(Bytes{});
    EXPECT_FALSE(skills.IsShown(45)) << "an empty list shows none";
    // Groups left without a skill make no section, so an empty list gives no sections rather than
    // nine empty ones.
    EXPECT_TRUE(skills.Arrange(58).empty());
    skills.remove_Changed(token);
    skills.SetShown(Bytes{1});
    // Three lists were set, but the last one came after the listener was removed.
    EXPECT_EQ(changes, 2);
}

TEST(VesmarSkills, ArrangeMakesTheSectionsInGroupOrderThenOther) {
    // Turns the sections into plain pairs that can be compared. It takes the group's English name,
    // so the interface language has no effect on the result.
    const auto arrange = [](const std::optional<Bytes>& shown, std::int32_t count) {
        VesmarSkills skills;
        if (shown)
            skills.SetShown(*shown);
        std::vector<std::pair<std::u16string, std::vector<std::int32_t>>> out;
        for (const auto& section : skills.Arrange(count))
            out.emplace_back(section.Group->English, section.Skills);
        return out;
    };
    using Sections = std::vector<std::pair<std::u16string, std::vector<std::int32_t>>>;
    // The second argument is how many skills the player has. With 58 the indexes end at 57 and 60
    // is dropped; with 61 it is valid, and since no fixed group holds it, it goes to Other.
    EXPECT_EQ(arrange(Bytes{45, 60}, 58), (Sections{{u"Gathering", {45}}}));
    EXPECT_EQ(arrange(Bytes{45, 60}, 61), (Sections{{u"Gathering", {45}}, {u"Other", {60}}}));
    // Inside a section the skills follow the group's own order, not the index: Lore has 4 before
    // 3.
    EXPECT_EQ(arrange(std::nullopt, 5), (Sections{{u"Combat", {1}}, {u"Crafting", {0}}, {u"Wilderness", {2}}, {u"Lore", {4, 3}}}));
    const auto all = arrange(std::nullopt, 60);
    // Eight fixed groups plus Other, which appears because 58 and 59 belong to no fixed group.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all.back(), (std::pair<std::u16string, std::vector<std::int32_t>>{u"Other", {58, 59}}));
    EXPECT_EQ(all[0].second, (std::vector<std::int32_t>{31, 42, 41, 40, 43, 27, 1, 17, 5, 50, 52, 53, 57}));
    EXPECT_TRUE(arrange(std::nullopt, 0).empty());
    {
        // Portuguese lasts until the end of this block, so the check after it reads the English
        // name again.
        TestSupport::ScopedCulture portuguese("pt-BR");
        EXPECT_EQ(VesmarSkills::Groups()[7].Name(), u"Conhecimento");
        EXPECT_EQ(VesmarSkills::Other().Name(), u"Outras");
    }
    EXPECT_EQ(VesmarSkills::Groups()[2].Name(), u"Crafting");
}

TEST(VesmarSkills, GainsPerPlayerFromTheFirstValueSeen) {
    VesmarSkills skills;
    EXPECT_EQ(skills.Gained(1, 0, 50), 0.0f) << "no table yet";
    skills.NoteStart(1, 0, 50.0f);
    skills.NoteStart(1, 0, 49.0f);
    EXPECT_FLOAT_EQ(skills.Gained(1, 0, 50.3f), 0.3f) << "the first value wins";
    EXPECT_FLOAT_EQ(skills.Gained(1, 0, 49.5f), -0.5f);
    // The difference is exactly 0.25. Rounded to one decimal with halves to even it becomes 0.2,
    // where rounding halves up would give 0.3.
    EXPECT_FLOAT_EQ(skills.Gained(1, 0, 50.25f), 0.2f) << "halves to even";
    EXPECT_EQ(skills.Gained(1, 1, 60), 0.0f) << "a skill not seen";
    EXPECT_EQ(skills.Gained(2, 0, 60), 0.0f) << "another player";
    EXPECT_EQ(skills.Gained(1, 300, 60), 0.0f);
    // Indexes outside the table are ignored: neither call may write anywhere or fail.
    skills.NoteStart(1, 300, 1);
    skills.NoteStart(1, -1, 1);
    skills.NoteStart(2, 0, 10.0f);
    EXPECT_FLOAT_EQ(skills.Gained(2, 0, 12.0f), 2.0f) << "another serial starts a new table";
    // One table is kept, for the latest serial. After player 2 is noted, player 1 has no start
    // value, so the gain is 0 and not 10.
    EXPECT_EQ(skills.Gained(1, 0, 60), 0.0f);
}

} // namespace
