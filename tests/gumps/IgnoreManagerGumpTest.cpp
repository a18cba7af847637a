// The ignore list window: one row per ignored name, removing, adding by the ignore target, and the
// list file written on closing only after a change.
#include <gtest/gtest.h>

#include <filesystem>

#include "GumpTestSupport.h"
#include "game/Mobile.h"
#include "game/TargetingKind.h"
#include "game/managers/IgnoreManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/IgnoreManagerGump.h"
#include "support/TestFonts.h"
#include "support/TestPaths.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"

namespace {

using Game::UI::Gumps::IgnoreManagerGump;

class IgnoreManagerGumpTest : public GumpFixtures::WindowsFixture {
protected:
    // The folder is a static of the profile manager, so it is pointed at a scratch directory
    // before any window can save. The names are given out of order on purpose: the set sorts them,
    // and the rows follow the set.
    IgnoreManagerGumpTest() {
        ProfileManager::CharacterFolder = TestSupport::ScratchDir("ignore-gump");
        world.IgnoreManager->IgnoredNames = {u"Brann", u"Aldo"};
    }
    // Clears the static folder so that a later test does not write into this one's directory.
    ~IgnoreManagerGumpTest() override { ProfileManager::CharacterFolder.clear(); }

    std::shared_ptr<IgnoreManagerGump> Open() {
        auto window = IgnoreManagerGump::Create(world, 800);
        ui->Add(window);
        return window;
    }
    // Returns the names in the order of the row controls, so comparisons check the order as well
    // as the content.
    static std::vector<std::u16string> Rows(const IgnoreManagerGump& window) {
        std::vector<std::u16string> names;
        for (const auto& row : window.get_Area()->FindControls<IgnoreManagerGump::IgnoreListControl>())
            names.push_back(row->Name);
        return names;
    }
    std::filesystem::path File() const { return ProfileManager::CharacterFolder / "ignore_list.xml"; }

    TestSupport::TestFonts fonts{"ignore-gump"};
};

TEST_F(IgnoreManagerGumpTest, ListsTheNamesAndRemovesOneByItsButton) {
    const auto window = Open();
    // The list is placed from the window width given to Create: 800 / 2 - 125 + 10 = 285.
    EXPECT_EQ(window->get_Area()->X, 800 / 2 - 125 + 10);
    EXPECT_EQ(window->get_Area()->Y, 140);
    EXPECT_EQ(Rows(*window), (std::vector<std::u16string>{u"Aldo", u"Brann"}));
    const auto rows = window->get_Area()->FindControls<IgnoreManagerGump::IgnoreListControl>();
    EXPECT_EQ(rows[1]->Y, 25);
    // The local vector shares ownership of the rows, so the clicked one stays alive while it takes
    // itself off the list. The name leaves the manager with the click; the rows are compared after
    // an Update.
    rows[0]->OnButtonClick(IgnoreManagerGump::IgnoreListControl::RemoveButton);
    window->Update();
    EXPECT_TRUE(window->Changed);
    EXPECT_EQ(world.IgnoreManager->IgnoredNames, (std::set<std::u16string>{u"Brann"}));
    EXPECT_EQ(Rows(*window), (std::vector<std::u16string>{u"Brann"}));
    // Dispose does the saving, and only because Changed was set.
    window->Dispose();
    ASSERT_TRUE(std::filesystem::exists(File()));
}

TEST_F(IgnoreManagerGumpTest, ClosingWithoutAChangeWritesNoFile) {
    Open()->Dispose();
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(IgnoreManagerGumpTest, TheAddButtonTargetsAndThePickedCharacterJoinsTheOpenList) {
    const auto window = Open();
    window->OnButtonClick(IgnoreManagerGump::AddButton);
    TargetManager& target = *world.TargetManager;
    EXPECT_TRUE(target.IsTargeting);
    EXPECT_EQ(target.TargetingState, TargetingKind::IgnorePlayer);
    EXPECT_EQ(target.CursorId, IgnoreManagerGump::TargetCursor);
    Mobile& mobile = world.GetOrCreateMobile(0x1234);
    mobile.Name = u"Corin";
    // Stands in for the player's click on a character. The window hears of it through the
    // manager's callback, which sets Changed at once; the rows are read after the next Update.
    world.IgnoreManager->AddIgnoredTarget(&mobile);
    EXPECT_TRUE(window->Changed);
    window->Update();
    EXPECT_EQ(Rows(*window), (std::vector<std::u16string>{u"Aldo", u"Brann", u"Corin"}));
}

TEST_F(IgnoreManagerGumpTest, ClosingWhileTheIgnoreCursorIsUpCancelsIt) {
    const auto window = Open();
    window->OnButtonClick(IgnoreManagerGump::AddButton);
    window->Dispose();
    // Both ends must be undone on closing: the cursor, which would otherwise wait for a pick
    // nobody wants, and the callback, which would otherwise outlive its window.
    EXPECT_FALSE(world.TargetManager->IsTargeting);
    EXPECT_FALSE(world.IgnoreManager->ListChanged) << "a closed window hears no more picks";
}

} // namespace
