// The product skills window in the window manager: its groups and rows under the server's list,
// values, sums and gains in both languages, the search, the saved attributes, the lock chip and
// use arrow, and a name dragged out of the window.
#include "features/skills/VesmarSkillsGump.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "base/text/Vesmar.h"
#include "features/FeatureWindowsFixture.h"
#include "features/skills/VesmarSkillParts.h"
#include "features/skills/VesmarSkills.h"
#include "features/widgets/VesmarShopField.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "gumps/SkillButtonGump.h"
#include "ui/Mouse.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Row = VesmarSkillRow;

// Stands in for the running client: the player gets 58 skills, and the services handed to the
// window write what it asks for into the vectors at the end of the class, so a test reads the
// window's requests from there.
class SkillsGump : public FeatureTest::FeatureWindowsFixture {
protected:
    void SetUp() override {
        FeatureWindowsFixture::SetUp();
        // 58 skills; 45 (Mining) and 44 (Lumberjacking) usable, every value 50.0.
        for (std::int32_t i = 0; i < 58; ++i) {
            // Indexes 0 to 25 become SkillA to SkillZ and 26 to 51 SkillAx to SkillZx; 52 to 57
            // repeat SkillAx to SkillFx. Names are therefore not unique, and the tests find rows
            // by index.
            auto skill = std::make_unique<Skill>(u"Skill" + std::u16string(1, char16_t(u'A' + i % 26)) +
                                                     (i >= 26 ? u"x" : u""),
                                                 i, i == 45 || i == 44);
            // Values are held in tenths: 500 shows as 50.0, and 58 such skills add up to the
            // 2900.0 of the first test. The cap of 1000 shows as 100.0.
            skill->Value = skill->Base = 500;
            skill->Cap = 1000;
            world->Player->Skills.push_back(std::move(skill));
        }
        // The search test needs a name that no other skill contains.
        world->Player->Skills[45]->Name = u"Mining";
    }
    // Builds the window on the fixture's own model and window manager. The services capture the
    // fixture, so a test can change takeDrop after the window is open and the next drop sees it.
    std::shared_ptr<VesmarSkillsGump> Open() {
        VesmarSkillsGump::Services services;
        services.Skills = &skills;
        services.Manager = windows;
        services.ClientWidth = [] { return 1024; };
        // Records the skill with the x of the drop point alone, then answers whether a hotbar took
        // it. On false the window is expected to make a floating button instead.
        services.DropSkill = [this](std::int32_t index, Platform::Point at) {
            dropped.push_back({index, at.x});
            return takeDrop;
        };
        services.HoldWorldDrag = [this](bool on) { held.push_back(on); };
        auto gump = VesmarSkillsGump::Create(world.Get(), services);
        windows->Add(gump, true);
        return gump;
    }
    // Keeps the order of the window's rows, so a comparison checks their sequence as well as which
    // skills are there.
    static std::vector<std::int32_t> RowSkills(const VesmarSkillsGump& gump) {
        std::vector<std::int32_t> shown;
        for (const auto& row : gump.Rows())
            shown.push_back(row->SkillIndex());
        return shown;
    }
    // Gives null when the skill has no row at the moment, for example because its group is folded.
    // The shared pointer keeps the row object alive even if the window drops it from its list.
    static std::shared_ptr<Row> RowOf(const VesmarSkillsGump& gump, std::int32_t index) {
        for (const auto& row : gump.Rows())
            if (row->SkillIndex() == index)
                return row;
        return nullptr;
    }

    // Skips disposed buttons, so one that was replaced but still stands in the manager's list is
    // not counted.
    std::vector<std::shared_ptr<SkillButtonGump>> Buttons() const {
        std::vector<std::shared_ptr<SkillButtonGump>> buttons;
        for (const auto& window : windows->get_Gumps())
            if (auto button = std::dynamic_pointer_cast<SkillButtonGump>(window); button && !button->get_IsDisposed())
                buttons.push_back(button);
        return buttons;
    }

    VesmarSkills skills;
    std::vector<std::pair<std::int32_t, std::int32_t>> dropped;
    // One entry for each call of HoldWorldDrag: true when the window takes hold, false when it
    // lets go.
    std::vector<bool> held;
    bool takeDrop = false;
};

TEST_F(SkillsGump, ShowsTheServersListInTheFixedGroups) {
    auto gump = Open();
    EXPECT_EQ(gump->X, (1024 - 380) / 2);
    EXPECT_EQ(gump->Y, 80);
    ASSERT_EQ(gump->Headers().size(), 8u) << "every fixed group before any list; the 58 skills leave Other empty";
    EXPECT_EQ(gump->Rows().size(), 58u);
    EXPECT_EQ(gump->TotalLabel().get_Text(), u"Total: 2900.0");

    const Bytes list{45, 60};
    // The window is already open here, so the new rows and total show that it follows the model's
    // change without being reopened.
    skills.SetShown(list);
    ASSERT_EQ(gump->Headers().size(), 1u) << "60 is beyond the player's skills";
    EXPECT_EQ(RowSkills(*gump), std::vector<std::int32_t>{45});
    EXPECT_EQ(gump->TotalLabel().get_Text(), u"Total: 50.0");

    // An empty list is not the same as no list: before any list all skills show, after an empty
    // one none do.
    skills.SetShown({});
    EXPECT_TRUE(gump->Headers().empty());
    EXPECT_EQ(gump->TotalLabel().get_Text(), u"Total: 0.0");
    // The order matters: this list would bring the header of skill 45 back if the disposed window
    // still reacted to the model.
    gump->Dispose();
    skills.SetShown(list);
    EXPECT_TRUE(gump->Headers().empty()) << "a closed window no longer listens";
}

TEST_F(SkillsGump, ValuesSumsAndGainsInBothLanguages) {
    struct Case {
        const char* culture;
        std::u16string value, gain, sum;
    };
    const Case cases[] = {{"", u"123.4", u"+0.3", u"123.4"}, {"pt-BR", u"123,4", u"+0,3", u"123,4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        Vesmar::SetInterfaceCulture(c.culture);
        // The start of 123.1 against a value of 1234 tenths, which is 123.4, gives the gain of
        // 0.3. The second pass notes the same start again, which changes nothing because the first
        // value seen is kept.
        skills.NoteStart(world->Player->Serial, 45, 123.1f);
        world->Player->Skills[45]->Value = 1234;
        // With a single skill shown, the sum in its group's header must equal the row's own value.
        skills.SetShown(Bytes{45});
        auto gump = Open();
        const auto row = RowOf(*gump, 45);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->ValueLabel().get_Text(), c.value);
        // The gain label can be null, so it is tested before its text and hue are read.
        ASSERT_TRUE(row->GainLabel() && row->GainLabel()->IsVisible);
        EXPECT_EQ(row->GainLabel()->get_Text(), c.gain);
        EXPECT_EQ(row->GainLabel()->get_Hue(), 68);
        EXPECT_EQ(gump->Headers()[0]->SumLabel().get_Text(), c.sum);

        // Mode 2 shows caps. The row was fetched before the switch, so its labels must be
        // rewritten in place for the next checks to pass.
        gump->SetMode(2);
        EXPECT_EQ(row->ValueLabel().get_Text(), c.culture[0] ? u"100,0" : u"100.0");
        EXPECT_FALSE(row->GainLabel()->IsVisible) << "no gain in cap mode";
        gump->Dispose();
    }
    // The language outlives this test, so it is set back for the tests that expect English texts.
    Vesmar::SetInterfaceCulture("");
}

TEST_F(SkillsGump, SearchExpandsMatchesAndClearingRestoresTheFoldedGroups) {
    auto gump = Open();
    // Folding takes the group's rows out of the window's list instead of hiding them, which is why
    // the lookup finds nothing. The header stays and can be clicked to unfold.
    gump->SetCollapsed(3, true);
    EXPECT_EQ(RowOf(*gump, 45), nullptr) << "Gathering folded";
    ASSERT_TRUE(gump->Headers()[3]->Clickable());

    // The upper-case text finds \"Mining\", so the match ignores case. It also reaches into the
    // folded group, and groups without a match lose their headers.
    gump->SearchField().Box().SetText(u"MINI");
    ASSERT_EQ(gump->Headers().size(), 1u);
    EXPECT_TRUE(gump->Headers()[0]->Expanded());
    EXPECT_FALSE(gump->Headers()[0]->Clickable()) << "headers do not fold during a search";
    EXPECT_EQ(RowSkills(*gump), std::vector<std::int32_t>{45});

    gump->SearchField().Box().SetText(u"");
    EXPECT_EQ(gump->Headers().size(), 8u);
    EXPECT_FALSE(gump->Headers()[3]->Expanded());
    // The search opened the group for display without touching the folded set, so clearing the
    // field brings the player's own choice back.
    EXPECT_EQ(gump->get_Collapsed(), (std::set<std::int32_t>{3}));
}

TEST_F(SkillsGump, SavedModeAndFoldedGroupsFollowTheRestoreRules) {
    struct Case {
        const char* collapsed;
        const char* mode;
        std::set<std::int32_t> folded;
        std::int32_t restoredMode;
    };
    // Groups run from 0 to 8, with Other as 8. In the first case the blank before 2 is skipped, x
    // is no number, and 9 and -1 are out of range, so {2} is left; mode 3 is past the last mode
    // and falls back to 0. An empty item between commas is passed over, and a mode that is no
    // number also gives 0.
    const Case cases[] = {{" 2,x,9,-1", "3", {2}, 0}, {"0,,8", "1", {0, 8}, 1}, {"", "two", {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collapsed);
        auto gump = Open();
        // Folded beforehand to show that Restore replaces the set: 5 must be gone in all three
        // cases, also when the saved list names no group.
        gump->SetCollapsed(5, true);
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("gump");
        node.append_attribute("collapsed") = c.collapsed;
        node.append_attribute("mode") = c.mode;
        gump->Restore(node);
        EXPECT_EQ(gump->get_Collapsed(), c.folded);
        EXPECT_EQ(gump->get_Mode(), c.restoredMode);
        EXPECT_EQ(gump->Segments().get_Selected(), c.restoredMode);
        gump->Dispose();
    }
    auto gump = Open();
    gump->SetMode(1);
    // Folded in the order 8, 2 but saved as \"2,8\": the groups are written in ascending order,
    // not in the order of the clicks.
    gump->SetCollapsed(8, true);
    gump->SetCollapsed(2, true);
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("gump");
    gump->Save(node);
    EXPECT_EQ(node.attribute("type").as_int(), 10);
    EXPECT_STREQ(node.attribute("mode").as_string(), "1");
    EXPECT_STREQ(node.attribute("collapsed").as_string(), "2,8");
}

TEST_F(SkillsGump, TheLockChipCyclesAndTellsTheServer) {
    auto gump = Open();
    const auto row = RowOf(*gump, 10);
    ASSERT_TRUE(row);
    // Mouse positions are relative to the row. The chip takes up the last LockWidth pixels, so
    // four pixels past its left edge is inside it.
    const std::int32_t chip = row->Width - Row::LockWidth + 4;
    Bytes locks;
    for (int i = 0; i < 4; ++i) {
        row->OnMouseDown(chip, 5, MouseButtonType::Left);
        row->OnMouseUp(chip, 5, MouseButtonType::Left);
        locks.push_back(world->Player->Skills[10]->Lock);
    }
    // The lock starts at 0 and goes 1, 2, 0, 1. The fourth click proves that the cycle goes on
    // after the wrap.
    EXPECT_EQ(locks, (Bytes{1, 2, 0, 1}));
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 4u);
    // The frame is the id 0x3A, a two-byte length of 6, the skill index in two bytes (0x000A is
    // 10) and the new lock state. The third frame carries the wrap to 0.
    EXPECT_EQ(sent[0], (Bytes{0x3A, 0x00, 0x06, 0x00, 0x0A, 0x01}));
    EXPECT_EQ(sent[2], (Bytes{0x3A, 0x00, 0x06, 0x00, 0x0A, 0x00}));
    EXPECT_TRUE(held.empty()) << "only a usable name holds the world drag";
}

TEST_F(SkillsGump, AUsableNameDraggedOutLandsOnAHotbarOrBecomesOneFloatingButton) {
    auto gump = Open();
    const auto row = RowOf(*gump, 45);
    ASSERT_TRUE(row);
    // The same x of 4 means the use arrow on a usable skill and the name on any other, because the
    // name then starts where the arrow would be.
    EXPECT_EQ(row->PartAt(4), Row::Part::Use);
    EXPECT_EQ(row->PartAt(40), Row::Part::Name);
    EXPECT_EQ(RowOf(*gump, 10)->PartAt(4), Row::Part::Name) << "no arrow on a skill that cannot be used";

    // Presses on the name, moves the shared mouse position to the target and releases there. The
    // position must be set before the release, so that code reading it in OnMouseUp sees the drop
    // point. The targets at x 10, 100 and 200 lie left of the window, which opens at x 322.
    const auto drag = [&](Platform::Point to) {
        row->OnMouseDown(40, 5, MouseButtonType::Left);
        Mouse::Current().Position = to;
        row->OnMouseUp(to.x - gump->X, to.y - gump->Y, MouseButtonType::Left);
    };
    takeDrop = true;
    drag({10, 700});
    EXPECT_EQ(dropped, (std::vector<std::pair<std::int32_t, std::int32_t>>{{45, 10}}));
    EXPECT_TRUE(Buttons().empty()) << "the hotbar took it";
    // The hold on the world drag begins with the press and ends with the release, also when a
    // hotbar takes the skill.
    EXPECT_EQ(held, (std::vector<bool>{true, false}));

    takeDrop = false;
    drag({100, 700});
    drag({200, 700});
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 1u) << "the newer button replaces the older one";
    EXPECT_EQ(buttons[0]->SkillIndex, 45);
    // The button's corner is set 44 left of and 22 above the release point: 156 and 678 for the
    // second drag.
    EXPECT_EQ(buttons[0]->X, 200 - 44);
    EXPECT_EQ(buttons[0]->Y, 700 - 22);

    // The earlier drags are still recorded, so the list is emptied before the check that a release
    // over the window adds nothing.
    dropped.clear();
    drag({gump->X + 50, gump->Y + 50});
    EXPECT_TRUE(dropped.empty()) << "a release over the window drops nothing";
    // The mouse state is shared by the whole program, so the position is not left behind for other
    // tests.
    Mouse::Current().Position = {};
}

// A point past the right edge is clamped: 50 pixels beyond the width still gives the last index,
// 2, never one that has no segment.
TEST(SkillSegments, PickTheSegmentUnderThePointer) {
    const auto segments = VesmarSegments::Create({u"Value", u"Base", u"Cap"});
    ASSERT_EQ(segments->Count(), 3);
    EXPECT_EQ(segments->SegmentAt(0), 0);
    EXPECT_EQ(segments->SegmentAt(segments->Width + 50), 2);
    EXPECT_EQ(segments->Height, 24);
}

} // namespace
