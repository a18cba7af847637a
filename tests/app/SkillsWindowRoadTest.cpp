// The product skills window's road over the local test shard: the shard's full skill list opens
// the window in the running client, its list of skills to show (0xBF 0x5258) filters it, a single
// skill update refreshes the row, a click on a lock chip reaches the shard as 0x3A, and the next
// login brings the window back from gumps.xml with its mode and folded groups. On first open, in
// either language, each row draws its lock chip whole to the right of its value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "app/ShardRoad.h"
#include "base/text/Vesmar.h"
#include "config/ProfileManager.h"
#include "features/skills/VesmarSkillParts.h"
#include "features/skills/VesmarSkillsGump.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/World.h"
#include "game/managers/SkillsGroupManager.h"
#include "platform/Event.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "support/PacketBuilder.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPalette.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::TestLoginShard;

// Plays whole client logins against a local shard and judges the skills window by its rows, its
// drawn pixels, the packets that reach the shard and the files left on disk. A test queues its
// steps with road.Then, and Client::Run plays them afterwards; a step that returns false is tried
// again, so a step first tests what it waits for and states its expectations after that. Steps
// look the window and its rows up anew, because filtering and folding take rows away. Where saved
// state matters, NextRun leads into a second login that reads what the first one left.
constexpr std::int32_t Skills = 58;

// A full list with caps (kind 1), every skill at 40.0 of 100.0.
std::vector<std::uint8_t> FullList() {
    // Skill ids are written from 0 here, and values and caps are in tenths: 400 is shown as 40.0,
    // and 1000 is the cap of 100.0. The zero byte between them is the lock, so skills start at
    // lock 0.
    PacketBuilder list = PacketBuilder::Variable(0x3A);
    list.U8(0x01);
    for (std::int32_t i = 0; i < Skills; ++i)
        list.U16(std::uint16_t(i)).U16(400).U16(400).U8(0).U16(1000);
    return list.Build();
}

TestLoginShard::Options WithSkills() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    // The 3 counts the ids behind it, and the rows must later come out as just these: 31, 40 and
    // 45. The filter is queued ahead of the full list that opens the window.
    options.worldPackets.push_back(
        PacketBuilder::Variable(0xBF).U16(0x5258).U8(1).U8(3).U8(31).U8(40).U8(45).Build());
    options.worldPackets.push_back(FullList());
    return options;
}

class SkillsWindowRoadTest : public AppTest::ShardRoadTest {
protected:
    SkillsWindowRoadTest() : ShardRoadTest("skills-window-road", WithSkills()) {}

    // Gathers the open windows rather than the first one found, so that a test can tell a single
    // window from a duplicate. Disposed windows still in the manager's list are left out, and the
    // result is empty while there is no window manager.
    static std::vector<std::shared_ptr<VesmarSkillsGump>> Open() {
        std::vector<std::shared_ptr<VesmarSkillsGump>> open;
        if (const auto windows = Windows())
            for (const auto& window : windows->get_Gumps())
                if (auto skills = std::dynamic_pointer_cast<VesmarSkillsGump>(window);
                    skills && !skills->get_IsDisposed())
                    open.push_back(skills);
        return open;
    }
    // Null has several causes: no window, more than one window, or a skill whose row is filtered
    // out or folded away. A step that reads null as "folded" must therefore know by other means
    // that one window is open.
    static std::shared_ptr<VesmarSkillRow> RowOf(std::int32_t index) {
        const auto open = Open();
        if (open.size() != 1)
            return nullptr;
        for (const auto& row : open[0]->Rows())
            if (row->SkillIndex() == index)
                return row;
        return nullptr;
    }
};

TEST_F(SkillsWindowRoadTest, TheShardsListOpensTheFilteredWindowWhichRefreshesLocksAndComesBack) {
    road.Then("the shard's full list opens the skills window",
              [](GameController& game) { return GameWorld(game) && Open().size() == 1 && RowOf(31); });
    road.Then("the shard's list of skills to show filters it", [](GameController&) {
        std::vector<std::int32_t> shown;
        for (const auto& row : Open()[0]->Rows())
            shown.push_back(row->SkillIndex());
        EXPECT_EQ(shown, (std::vector<std::int32_t>{31, 40, 45}));
        // The total covers the filtered rows alone: 3 x 40.0 = 120.0, where all 58 skills would
        // give 2320.0.
        EXPECT_EQ(Open()[0]->TotalLabel().get_Text(), u"Total: 120.0");
        return RowOf(31)->ValueLabel().get_Text() == u"40.0";
    });
    // Sends and passes at once; the next step does the waiting until the row has taken the update.
    road.Then("a single skill update from the shard", [this](GameController&) {
        shard.SendToGame(
            0, PacketBuilder::Variable(0x3A).U8(0xDF).U16(31).U16(425).U16(425).U8(0).U16(1000).Build());
        return true;
    });
    // 425 tenths read as 42.5, and the gain is the difference from the first list: 425 - 400 = 25,
    // shown as +2.5. The gain label may be null, so it is tested before its text is read.
    road.Then("refreshes the row's value and gain", [](GameController&) {
        const auto row = RowOf(31);
        return row && row->ValueLabel().get_Text() == u"42.5" && row->GainLabel() &&
               row->GainLabel()->get_Text() == u"+2.5";
    });
    // Kept outside the step because the step is entered several times for one click: to move the
    // pointer, to press, and to release.
    bool pressed = false;
    road.Then("a click on the lock chip", [&](GameController& game) {
        const auto row = RowOf(31);
        // Nine pixels in from the row's right edge is the middle of the 18-pixel lock chip.
        const Platform::Point at{row->get_ParentX() + row->X + row->Width - 9,
                                 row->get_ParentY() + row->Y + 10};
        // The press has to wait until the client itself reports the row under the pointer; until
        // then the step just points again.
        if (Windows()->MouseOverControl.Get() != row) {
            PointAt(game, at.x, at.y);
            return false;
        }
        // Press and release go out on separate visits, so the client gets to run between them.
        if (!pressed) {
            Button(game, Platform::EventType::MouseButtonDown);
            pressed = true;
            return false;
        }
        Button(game, Platform::EventType::MouseButtonUp);
        return true;
    });
    road.Then("reaches the shard as the lock change", [this](GameController& game) {
        const std::vector<Bytes> locks = Received(0x3A);
        if (locks.empty())
            return false;
        // Packet id, two-byte length 6, two-byte skill id 31, then the new lock: one click takes
        // it from 0 to 1. The model is checked as well, since the client must change its own lock
        // along with telling the shard.
        EXPECT_EQ(locks.back(), (Bytes{0x3A, 0x00, 0x06, 0x00, 31, 0x01}));
        EXPECT_EQ(GameWorld(game)->Player->Skills[31]->Lock, 1);
        return true;
    });
    // Skill 31 belongs to group 0, so its row must go as soon as that group folds. Both setters
    // are given fixed values, so a repeated visit changes nothing further.
    road.Then("base mode and the Combat group folded", [](GameController&) {
        Open()[0]->SetMode(1);
        Open()[0]->SetCollapsed(0, true);
        return RowOf(31) == nullptr;
    });
    LeaveWorld();
    Client::Run(nullptr);
    // Stops here on failure, because the second login is meaningless unless the first one reached
    // its end and left the window in the expected state.
    ASSERT_EQ(road.Failed, "");

    NextRun();
    // Waits for rows too, as a restored window may be there before its skills are. Skill 31 stays
    // hidden by the fold while 45, in another group, must show; that tells a folded group from an
    // empty window.
    road.Then("the next login brings back the skills window as it was", [](GameController& game) {
        if (!GameWorld(game) || Open().size() != 1 || Open()[0]->Rows().empty())
            return false;
        EXPECT_EQ(Open()[0]->get_Mode(), 1);
        EXPECT_EQ(Open()[0]->get_Collapsed(), (std::set<std::int32_t>{0}));
        EXPECT_EQ(RowOf(31), nullptr);
        return RowOf(45) != nullptr;
    });
    // Absence cannot be waited for, so the count is checked on 31 visits in a row; a second window
    // opened late would still be caught.
    int frames = 0;
    road.Then("the shard's list at this login opened no second one", [&](GameController&) {
        EXPECT_EQ(Open().size(), 1u);
        return ++frames > 30;
    });
    LeaveWorld();
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(SkillsWindowRoadTest, OnFirstOpenEveryRowDrawsItsLockChipWholeRightOfItsValue) {
    // The open lock's arrow, a triangle of light gold 5 rows high in the 18-pixel chip.
    const auto arrowMissing = [](GameController& game, const VesmarSkillRow& row) {
        // Reads the interface as it was drawn, so anything painted over the arrow shows up, which
        // positions alone would not reveal.
        const Platform::RenderTarget2D* target = game.get_RenderTargets().InterfaceTarget();
        const std::int32_t chipX = row.get_ParentX() + row.X + row.Width - VesmarSkillRow::LockWidth;
        const std::int32_t chipY = row.get_ParentY() + row.Y + 2;
        std::int32_t missing = 0;
        // Row i spans 2i + 1 pixels around column 9 of the chip: 1, 3, 5, 7 and 9, so 25 in all.
        for (std::int32_t i = 0; i < 5; ++i)
            for (std::int32_t x = chipX + 9 - i; x <= chipX + 9 + i; ++x) {
                // Stays 0 when there is no target or the point lies outside it, and is then
                // compared like any other colour.
                std::uint32_t pixel = 0;
                if (target && x >= 0 && chipY + 7 + i >= 0 && x < target->Width() &&
                    chipY + 7 + i < target->Height())
                    target->GetData({x, chipY + 7 + i, 1, 1}, std::span(&pixel, 1));
                const std::uint32_t gold = Game::UI::Controls::VesmarPalette::LightGold;
                // Compares the three low bytes, each with a tolerance of 8, and leaves the top
                // byte out. The break keeps a pixel from being counted once per differing channel.
                for (int shift : {0, 8, 16})
                    if (std::abs(int(pixel >> shift & 0xFF) - int(gold >> shift & 0xFF)) > 8) {
                        ++missing;
                        break;
                    }
            }
        return missing;
    };
    // Each language gets its own login. The steps capture this loop's locals by reference, which
    // holds because Client::Run plays them before the iteration ends.
    for (const char* language : {"ENU", "PTB"}) {
        Settings::Current->Language = language;
        Vesmar::ApplyLanguage(Settings::Current->Language);
        int frames = 0;
        // The counter stands last in the condition, so it counts just the visits on which row 31
        // exists; the sixth one passes.
        road.Then(std::string(language) + ": the shard's list opens the window, drawn a few frames",
                  [&](GameController& game) { return GameWorld(game) && RowOf(31) && ++frames > 5; });
        road.Then(std::string(language) + ": every row's chip is whole and clear of its value",
                  [&](GameController& game) {
                      for (const auto& row : Open()[0]->Rows()) {
                          const Game::UI::Controls::Label& value = row->ValueLabel();
                          const std::int32_t valueEnd = value.get_ParentX() + value.X + value.Width;
                          const std::int32_t chip =
                              row->get_ParentX() + row->X + row->Width - VesmarSkillRow::LockWidth;
                          // The value may end exactly where the chip begins, but not one pixel
                          // further.
                          EXPECT_LE(valueEnd, chip)
                              << language << ": the value of skill " << row->SkillIndex();
                          EXPECT_EQ(arrowMissing(game, *row), 0)
                              << language << ": pixels of the lock's arrow covered in the row of skill "
                              << row->SkillIndex();
                      }
                      return true;
                  });
        LeaveWorld();
        Client::Run(nullptr);
        ASSERT_EQ(road.Failed, "") << language;
        NextRun();
    }
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(SkillsWindowRoadTest, LeavingTheWorldKeepsASkillGroupsFileReadOnlyInPart) {
    // The second group's skill id is no number: the load keeps the first group and stops there.
    const std::string halfRead = "<?xml version=\"1.0\"?>\n<skillsgroups>\n"
                                 "\t<group name=\"Kept\"><skillids><skill id=\"31\" /></skillids></group>\n"
                                 "\t<group name=\"Unread\"><skillids><skill id=\"x\" /></skillids></group>\n"
                                 "\t<group name=\"Behind\"><skillids><skill id=\"40\" /></skillids></group>\n"
                                 "</skillsgroups>\n";
    // Filled in by a step, since the character's folder is not known before the login.
    std::filesystem::path file;
    road.Then("a first login makes the character's folder", [&](GameController& game) {
        if (!GameWorld(game))
            return false;
        file = ProfileManager::CharacterFolder / "skillsgroups.xml";
        return true;
    });
    LeaveWorld();
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    ASSERT_TRUE(std::filesystem::exists(file)) << "the first login writes its default groups";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next run. Binary mode keeps its bytes exact for the comparison at the end.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << halfRead;

    NextRun();
    road.Then("the next login reads the groups before the bad one", [](GameController& game) {
        World* world = GameWorld(game);
        if (!world || !world->SkillsGroupManager)
            return false;
        const auto& groups = world->SkillsGroupManager->Groups;
        // "Behind" is well formed but follows the bad group, so it is not loaded either.
        EXPECT_EQ(groups.size(), 1u);
        EXPECT_TRUE(!groups.empty() && groups[0]->Name == u"Kept");
        return !world->SkillsGroupManager->get_ReadInFull();
    });
    LeaveWorld();
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    std::ifstream in(file, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Saving the one loaded group on leaving would wipe out the other two, so the file must come
    // back byte for byte.
    EXPECT_EQ(after, halfRead);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
