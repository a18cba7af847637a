// The road of the settings window's Combat, Counters, Containers, Experimental, Macros and Info bar
// pages over the local test shard: after login with the backpack open, changed rows and a click on
// Apply reach profile.json, open the counter bar and the info bar, rescale the open backpack and
// send the shard a use of the backpack for the new style; Tab stops toggling war mode. The
// immediate buttons rewrite containers.txt, reload the product's assets and toggle the two tool
// windows; a macro made on the page is in macros.xml, and emptied info bar rows empty the bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/GameContext.h"
#include "app/OptionsRoad.h"
#include "app/ShardRoad.h"
#include "config/ConfigurationResolver.h"
#include "config/ProfileJsonContext.h"
#include "config/ProfileManager.h"
#include "game/ClientDataTable.h"
#include "game/GameActions.h"
#include "game/LinkedObject.h"
#include "game/Macro.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/ContainerManager.h"
#include "game/managers/InfoBarManager.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "game/managers/MacroManager.h"
#include "gumps/ContainerGump.h"
#include "gumps/CounterBarGump.h"
#include "gumps/DebugGump.h"
#include "gumps/EntryDialog.h"
#include "gumps/InfoBarBuilderControl.h"
#include "gumps/InfoBarGump.h"
#include "gumps/NetworkStatsGump.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "scenes/GameScene.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarSlider.h"

namespace {

using namespace Game::UI::Controls;
using namespace Game::UI::Gumps;
using TestSupport::TestLoginShard;

class OptionsMorePagesRoadTest : public AppTest::OptionsWindowRoadTest {
protected:
    OptionsMorePagesRoadTest()
        : OptionsWindowRoadTest("options-more-road", AccountWithBackpack(TestLoginShard::Dressed("Ardan", false))) {
        // The journal is static and outlives a single test. A line left by an earlier one in the
        // same process would let Printed succeed before this test caused anything.
        JournalManager::Entries().clear();
    }

    // Gives null when there is no window manager yet, no such window, or only a disposed one. A
    // hidden window is still returned, which the steps that check IsVisible after a toggle depend
    // on.
    template <typename T>
    static std::shared_ptr<T> Open() {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<T>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // Looks up by serial as well as type, since other containers would open the same type of
    // window. As in Open, a disposed window counts as none, so a step can wait for the backpack to
    // come back.
    std::shared_ptr<ContainerGump> Backpack() const {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<ContainerGump>(backpack.serial) : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // Matches a whole entry, not a part of one, anywhere in the journal.
    static bool Printed(const std::u16string& text) {
        for (const auto& entry : JournalManager::Entries())
            if (entry->Text == text)
                return true;
        return false;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
};

TEST_F(OptionsMorePagesRoadTest, ThePagesActOnTheProfileTheWindowsTheShardAndTheFiles) {
    World* world = nullptr;
    struct Row {
        const char* name;
        bool Profile::*property;
    };
    // One table drives three passes: the properties are cleared in the profile, the boxes of the
    // same names are ticked, and the saved profile is read back through the same member pointers.
    // A new row needs a box whose ticked state means true.
    const std::vector<Row> rows = {
        {"EnabledBeneficialCriminalActionQuery", &Profile::EnabledBeneficialCriminalActionQuery},
        {"EnabledSpellFormat", &Profile::EnabledSpellFormat},
        {"BuffBarTime", &Profile::BuffBarTime},
        {"CounterBarEnabled", &Profile::CounterBarEnabled},
        {"CounterBarHighlightOnAmount", &Profile::CounterBarHighlightOnAmount},
        {"DoubleClickToLootInsideContainers", &Profile::DoubleClickToLootInsideContainers},
        {"OverrideContainerLocation", &Profile::OverrideContainerLocation},
        {"DisableDefaultHotkeys", &Profile::DisableDefaultHotkeys},
        {"DisableTabBtn", &Profile::DisableTabBtn},
        {"ShowInfoBar", &Profile::ShowInfoBar},
    };
    // Baselines shared by the steps. They live in the test body because the lambdas hold them by
    // reference and run later, inside Client::Run.
    std::int32_t narrowWidth = 0;
    std::size_t uses = 0;
    std::size_t warRequests = 0;
    road.Then("the game scene with the backpack open", [&](GameController& game) {
        world = GameWorld(game);
        if (!world || !ProfileManager::Current || !world->Player)
            return false;
        if (!Backpack()) {
            // The step runs again until it returns true, so the double click is sent only while
            // the shard has received no 0x06. Without this test each try would send another use.
            if (Received(0x06).empty())
                GameActions::DoubleClick(*world, backpack.serial);
            return false;
        }
        // A width of zero means the window is not laid out yet. The width has to be taken before
        // the scale changes, as the later step compares against it.
        narrowWidth = Backpack()->Width;
        return narrowWidth > 0;
    });
    road.Then("Tab toggles war mode before the switch", [&](GameController& game) {
        // The key is pressed only until the first 0x72 arrives. This step also proves that the key
        // works at all; otherwise the later check that Tab does nothing could pass for the wrong
        // reason.
        if (Received(0x72).empty())
            PressKey(game, 9);
        return !Received(0x72).empty();
    });
    road.Then("the settings window on the Combat page", [&](GameController&) {
        Profile& profile = *ProfileManager::Current;
        // Cleared before the window opens, so that ticking each box is a real change and a true
        // value in the file can only come from Apply.
        for (const Row& row : rows)
            profile.*row.property = false;
        GameActions::OpenSettings(*world, OptionsGump::CombatSpells);
        const auto window = Options();
        if (!window)
            return false;
        EXPECT_EQ(window->ActivePage, OptionsGump::CombatSpells);
        for (const Row& row : rows)
            Check(row.name, true);
        // Text that is no number, to see what Apply makes of it: the read-back step expects 5 both
        // in the profile and in the field itself.
        window->Option<OptionsGump::InputField>("CounterBarHighlightAmount")->SetText(u"abc");
        window->Option<VesmarSlider>("ContainersScale")->set_Value(150);
        // The settings' client version has one backpack; the hidden drop-down is still applied.
        const auto style = window->Option<VesmarCombobox>("BackpackStyle");
        EXPECT_FALSE(style->IsVisible);
        style->Show(2);
        // Counted just before Apply, since the shard has already heard the use that opened the
        // backpack and the first Tab. With one earlier use, uses is 1 and the step after Apply
        // waits for a second.
        uses = Received(0x06).size();
        warRequests = Received(0x72).size();
        return true;
    });
    road.Then("a click on Apply", [&](GameController& game) { return ClickOn(game, *ApplyButton()); });
    road.Then("a fresh load of profile.json reads the pages back", [&](GameController&) {
        const std::optional<Profile> saved = Saved();
        // ShowInfoBar was cleared before Apply, so finding it true is the sign that the new values
        // have reached the file. Until then the step waits instead of failing on old contents.
        if (!saved || !saved->ShowInfoBar)
            return false;
        for (const Row& row : rows)
            EXPECT_TRUE(saved.value().*row.property) << row.name;
        EXPECT_EQ(saved->CounterBarHighlightAmount, 5);
        EXPECT_EQ(Options()->Option<OptionsGump::InputField>("CounterBarHighlightAmount")->get_Text(), u"5");
        EXPECT_EQ(saved->ContainersScale, 150);
        EXPECT_EQ(saved->BackpackStyle, 2);
        return true;
    });
    road.Then("the counter bar and the info bar opened at their places", [&](GameController&) {
        const auto counters = Open<CounterBarGump>();
        const auto info = Open<InfoBarGump>();
        if (!counters || !info)
            return false;
        EXPECT_EQ(std::pair(counters->X, counters->Y), std::pair(200, 200));
        EXPECT_EQ(std::pair(info->X, info->Y), std::pair(300, 300));
        return true;
    });
    road.Then("the shard hears the use of the backpack", [&](GameController&) {
        const auto sent = Received(0x06);
        if (sent.size() <= uses)
            return false;
        // Byte 0 is the packet's id and bytes 1 to 4 hold the serial, highest byte first: 40 00 00
        // 01 gives 0x40000001. The casts come before the shifts so that a high first byte is not
        // shifted into the sign of an int.
        const std::uint32_t serial = std::uint32_t(sent.back()[1]) << 24 | std::uint32_t(sent.back()[2]) << 16 |
                                     std::uint32_t(sent.back()[3]) << 8 | sent.back()[4];
        EXPECT_EQ(serial, backpack.serial);
        return true;
    });
    road.Then("the backpack lays out at the new scale", [&](GameController&) {
        // The slider's 150 is a percentage, so the window manager must hold 1.5. The width is only
        // required to grow, and a backpack window that is not open yet makes the step wait.
        EXPECT_FLOAT_EQ(Windows()->ContainerScale, 1.5f);
        return Backpack() && Backpack()->Width > narrowWidth;
    });
    // Something that must not happen cannot be waited for, so the step counts its own calls. The
    // first presses Tab, calls two to four return false, and the fifth compares the number of 0x72
    // packets with the earlier one.
    int frames = 0;
    road.Then("Tab no longer toggles war mode", [&](GameController& game) {
        if (frames++ == 0)
            PressKey(game, 9);
        if (frames < 5)
            return false;
        EXPECT_EQ(Received(0x72).size(), warRequests);
        return true;
    });
    road.Then("disabling the counters hides the bar and enabling shows the same one", [&](GameController&) {
        // The pointer is kept across both changes, so the last line compares identity: a bar that
        // was closed and built again would be a different object and fail.
        const auto bar = Open<CounterBarGump>();
        Check("CounterBarEnabled", false);
        Options()->OnButtonClick(2);
        EXPECT_FALSE(bar->IsVisible);
        Check("CounterBarEnabled", true);
        Options()->OnButtonClick(2);
        EXPECT_TRUE(bar->IsVisible);
        return Open<CounterBarGump>() == bar;
    });

    // The immediate buttons of the Containers and Experimental pages.
    const std::filesystem::path containers = ClientDataTable::Folder() / ContainerManager::FileName;
    road.Then("Rebuild containers.txt rewrites the file at once", [&](GameController&) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the button writes to it. The broken text makes sure that the match
        // below comes from the rebuild.
        std::ofstream(containers, std::ios::trunc) << "# broken\n";
        Options()->ChangePage(OptionsGump::Containers);
        Options()->Option<NiceButton>("RebuildContainers")->InvokeMouseUp({1, 1}, MouseButtonType::Right);
        EXPECT_EQ(Read(containers), ContainerManager::BuiltInText());
        // The rebuild must also leave a filled table in memory, not just a good file on disk.
        return !world->ContainerManager->get_Table().empty();
    });
    road.Then("the reload prints its text", [&](GameController&) {
        Options()->ChangePage(OptionsGump::Experimental);
        Options()->Option<NiceButton>("ReloadOurAssets")->InvokeMouseUp({1, 1}, MouseButtonType::Left);
        return Printed(u"Our assets reloaded.");
    });
    road.Then("Debug opens the debug window", [&](GameController& game) {
        // The backpack reopened in front of the settings window.
        Windows()->MakeTopMostGump(Options().get());
        // The "&& false" makes the step return false after a click whatever ClickOn says, so the
        // window is looked for on the next try. Once it is open, no further click is made that
        // would toggle it away.
        if (!Open<DebugGump>())
            return ClickOn(game, *Options()->Option<VesmarButton>("Debug")) && false;
        EXPECT_EQ(std::pair(Open<DebugGump>()->X, Open<DebugGump>()->Y), std::pair(100, 100));
        return true;
    });
    road.Then("Connection opens the network window and Debug again hides its window", [&](GameController&) {
        Options()->OnButtonClick(OptionsGump::ConnectionButton);
        // Debug toggles its window, which the step before left open, so this press hides it. Open
        // still finds it because hiding does not dispose it.
        Options()->OnButtonClick(OptionsGump::DebugButton);
        EXPECT_FALSE(Open<DebugGump>()->IsVisible);
        return Open<NetworkStatsGump>() != nullptr;
    });

    // The Macros page.
    road.Then("New macro asks for a name", [&](GameController&) {
        Options()->ChangePage(OptionsGump::Macros);
        // The button is pressed only while no dialog is open, so repeated tries do not ask for a
        // second name.
        if (!Open<EntryDialog>())
            Options()->Option<NiceButton>("NewMacro")->InvokeMouseUp({1, 1}, MouseButtonType::Left);
        return Open<EntryDialog>() != nullptr;
    });
    road.Then("the name makes the macro, which Apply writes to macros.xml", [&](GameController&) {
        const auto dialog = Open<EntryDialog>();
        dialog->TextBox->SetText(u"Road macro");
        dialog->OnButtonClick(EntryDialog::OkButton);
        EXPECT_TRUE(Options()->Option<Control>("MacroEditor"));
        Options()->OnButtonClick(2);
        // A separate manager loaded from disk finds the macro only if Apply wrote it; the world's
        // own manager could hold it without any file.
        MacroManager fresh(*world);
        fresh.Load();
        return fresh.FindMacro(std::u16string_view(u"Road macro")) != nullptr;
    });

    // The Info bar page.
    road.Then("deleting every row and applying empties infobar.xml and the bar", [&](GameController&) {
        Options()->ChangePage(OptionsGump::InfoBar);
        for (const auto& row : Options()->Option<DataBox>("InfoBarRows")->FindControls<InfoBarBuilderControl>())
            if (!row->get_IsDisposed())
                row->OnButtonClick(InfoBarBuilderControl::DeleteButton);
        Options()->OnButtonClick(2);
        // The empty list is checked in three places: the live manager, a second manager loaded
        // from the file, and the open window. The window itself has to stay open with no items.
        EXPECT_TRUE(world->InfoBarManager->Items.empty());
        InfoBarManager fresh(*world);
        fresh.Load();
        EXPECT_TRUE(fresh.Items.empty());
        return Open<InfoBarGump>() && Open<InfoBarGump>()->get_Items().empty();
    });
    road.Then("turning the bar off closes it", [&](GameController&) {
        Check("ShowInfoBar", false);
        Options()->OnButtonClick(2);
        // Open gives null for a missing or disposed window but not for a hidden one, so the info
        // bar must really close here, while the counter bar above is only hidden.
        return Open<InfoBarGump>() == nullptr;
    });

    // Until here the steps have only been queued. This call runs the program and with it the
    // steps, so the locals they captured must still be alive.
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
