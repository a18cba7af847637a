// The road: the production program at its login screen with the snapshot harness on opens the
// settings window's scenes and the status window over the fake world, through the game's windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Client.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/ShardRoad.h"
#include "app/SnapshotRoad.h"
#include "game/Macro.h"
#include "game/MacroObject.h"
#include "game/MacroObjectString.h"
#include "game/PlayerMobile.h"
#include "game/managers/MacroManager.h"
#include "gumps/ListGump.h"
#include "gumps/MacroControl.h"
#include "gumps/OptionsGump.h"
#include "gumps/StatusGumpModern.h"
#include "support/LogCapture.h"
#include "support/TestLoginShard.h"
#include "ui/UIManager.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/ScrollBarBase.h"
#include "ui/controls/VesmarCombobox.h"

namespace {

using TestSupport::TestLoginShard;
using Game::UI::Controls::Control;
using Game::UI::Controls::ScrollArea;
using Game::UI::Gumps::ListGump;
using Game::UI::Gumps::MacroControl;
using Game::UI::Gumps::OptionsGump;

// Takes the settings window through five staged scenes and the status window through one, all in a
// single client run. Steps are queued in the order of the scene list and then played by
// Client::Run; one that returns false is tried again, so the helpers answer null until the awaited
// page, editor or list is there. Some scenes share a page, and an open choice list is what tells
// them apart. The scroll position read in the first step is carried to the end, where it must
// agree with the captured log.
class SnapshotOptionsScenesRoadTest : public AppTest::SnapshotRoadTest {
protected:
    SnapshotOptionsScenesRoadTest()
        : SnapshotRoadTest("snapshot-options-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    template <typename T>
    static std::shared_ptr<T> Open() {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? windows->GetGump<T>() : nullptr;
    }
    // The settings window on the page, with its macro editor when it has one.
    static std::shared_ptr<OptionsGump> OptionsOn(std::int32_t page) {
        const auto options = Open<OptionsGump>();
        return options && options->ActivePage == page ? options : nullptr;
    }
    // The first macro editor found inside the window, or null when the page has none, which the
    // steps take as "not ready yet".
    static std::shared_ptr<MacroControl> Editor(const OptionsGump& options) {
        const auto editors = options.FindControls<MacroControl>();
        return editors.empty() ? nullptr : editors.front();
    }
    // The scroll area inside an opened choice list, or null if it has none.
    static std::shared_ptr<ScrollArea> ListArea(const ListGump& list) {
        const auto areas = list.FindControls<ScrollArea>();
        return areas.empty() ? nullptr : areas.front();
    }

    // Built with the fixture and so in place before the client runs; its text is searched after
    // the run.
    TestSupport::LogCapture log;
};

TEST_F(SnapshotOptionsScenesRoadTest, TheSettingsScenesOpenTheirPagesAndTheStatusSceneClicksTheLocks) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS",
             "opcoes-lista-rolada,opcoes-macro-passos,opcoes-macro-acoes,opcoes-depuracao,opcoes-zoom,status", 1);
    // If the first step never sets it, the log search at the end looks for "(offset --1)" and
    // cannot pass by accident.
    std::int32_t scrolled = -1;
    road.Then("the video list scrolled to the light detail field, whose choices opened", [&](GameController&) {
        const auto options = OptionsOn(OptionsGump::Video);
        const auto list = Open<ListGump>();
        if (!options || !list)
            return false;
        const auto field = options->Option<Game::UI::Controls::VesmarCombobox>("VesmarLivingLight");
        // An open list alone is not enough: it must be the one belonging to the light detail
        // field.
        EXPECT_TRUE(field && list->Box == field);
        // Climbs from the field through its parents to the nearest scroll area. A missing field or
        // area leaves this null, and the step then waits.
        std::shared_ptr<ScrollArea> area;
        for (auto at = field ? field->get_Parent() : nullptr; at && !area; at = at->get_Parent())
            area = std::dynamic_pointer_cast<ScrollArea>(at);
        const auto bar = area ? area->get_ScrollBar() : nullptr;
        if (!bar)
            return false;
        // 120 down, or the whole way on a shorter page.
        scrolled = bar->get_Value();
        // With a maximum of 300 the bar stands at 120; with a maximum of 80 it stands at 80. The
        // check for more than 0 rules out a page that did not scroll at all.
        EXPECT_EQ(scrolled, std::min(120, bar->get_MaxValue()));
        EXPECT_GT(scrolled, 0);
        // Scrolling moves the content up, so the field's offset is the bar's value with its sign
        // turned.
        EXPECT_EQ(field->Offset.y, -scrolled);
        return true;
    });
    road.Then("the macro page with the sample macro's seven steps in the editor", [](GameController&) {
        const auto options = OptionsOn(OptionsGump::Macros);
        const auto editor = options ? Editor(*options) : nullptr;
        if (!editor)
            return false;
        EXPECT_EQ(Open<ListGump>(), nullptr) << "the list of the scene before closed with its window";
        EXPECT_EQ(editor->X, 400);
        EXPECT_EQ(editor->Y, 20);
        EXPECT_EQ(editor->Page, OptionsGump::Macros);
        // Codes are collected from the rows on show, so this checks both the order of the steps
        // and that the editor drew all seven, the closing None included.
        std::vector<MacroType> codes;
        for (const auto& row : editor->get_Rows()->FindControls<MacroControl::MacroEntry>())
            codes.push_back(row->get_Step()->Code);
        EXPECT_EQ(codes, (std::vector<MacroType>{MacroType::Open, MacroType::UseSkill, MacroType::AssistantRunScript,
                                                 MacroType::AssistantRunRoutine, MacroType::AssistantToggle,
                                                 MacroType::ToggleGargoyleFly, MacroType::None}));
        const Macro* macro = editor->get_Macro();
        EXPECT_FALSE(editor->get_OwnsMacro()) << "the macro is in the character's list";
        // The third step is the script one and carries a text; the cast gives null if the step is
        // of a kind without one.
        const auto* script = macro ? dynamic_cast<const MacroObjectString*>(macro->FirstStep()->Next->Next) : nullptr;
        EXPECT_TRUE(script && script->Text == u"Treinar magia");
        return true;
    });
    road.Then("then the last step's actions open and scrolled to their end", [](GameController&) {
        const auto options = OptionsOn(OptionsGump::Macros);
        const auto editor = options ? Editor(*options) : nullptr;
        const auto list = Open<ListGump>();
        if (!editor || !list)
            return false;
        const auto rows = editor->get_Rows()->FindControls<MacroControl::MacroEntry>();
        // The list must hang on the last row's action field, as any other row's list could be
        // scrolled to its end as well.
        EXPECT_TRUE(!rows.empty() && list->Box == rows.back()->get_Actions());
        const auto area = ListArea(*list);
        const auto bar = area ? area->get_ScrollBar() : nullptr;
        // Without the test for a maximum above 0, a list too short to scroll would pass with 0
        // equal to 0.
        EXPECT_TRUE(bar && bar->get_MaxValue() > 0 && bar->get_Value() == bar->get_MaxValue());
        // The one sample macro, whichever scene made it.
        EXPECT_EQ(editor->get_Macro(), options->World.MacroManager->FindMacro(std::u16string_view(u"Caçar e curar")));
        return true;
    });
    road.Then("the debug page", [](GameController&) {
        const auto options = OptionsOn(OptionsGump::Experimental);
        if (!options)
            return false;
        const auto debug = options->Option<Control>("Debug");
        // Finding the option by name does not show where it sits; its topmost parent must be this
        // very window.
        EXPECT_TRUE(debug && debug->get_RootParent() == options);
        EXPECT_EQ(Open<ListGump>(), nullptr);
        return true;
    });
    road.Then("the page of the fine zoom", [](GameController&) {
        const auto options = OptionsOn(OptionsGump::Video);
        // The video page was also the first scene's, but that one had a choice list open and this
        // one must not.
        return options && options->Option<Control>("VesmarFineZoom") && !Open<ListGump>();
    });
    road.Then("the status window with Strength falling and Dexterity locked", [](GameController& game) {
        const auto status = Open<Game::UI::Gumps::StatusGumpModern>();
        World* world = game.Context().CurrentWorld();
        if (!status || !world || !world->Player)
            return false;
        EXPECT_EQ(status->X, 660);
        EXPECT_EQ(status->Y, 20);
        const PlayerMobile& player = *world->Player;
        EXPECT_EQ(player.Name, u"Snapshot");
        // In the order Strength, Dexterity, Intelligence: 1 is falling, 2 is locked and 0 is
        // rising, the same states the log line names after the run.
        EXPECT_EQ((std::vector<int>{player.StrLock, player.DexLock, player.IntLock}), (std::vector<int>{1, 2, 0}));
        std::vector<int> shown;
        for (const auto& lock : status->get_LockPictures())
            shown.push_back(lock ? lock->get_Graphic() : -1);
        EXPECT_EQ(shown, (std::vector<int>{2438, 2092, 2436}));
        return true;
    });
    // Waits for the file itself, since the status window is open before its picture is written.
    road.Then("the last picture saved",
              [path = folder / "out" / "status.png"](GameController&) { return std::filesystem::exists(path); });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    for (const char* image : {"opcoes-lista-rolada.png", "opcoes-macro-passos.png", "opcoes-macro-acoes.png",
                              "opcoes-depuracao.png", "opcoes-zoom.png", "status.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
    EXPECT_TRUE(log.Contains("Snapshot: light detail field at ")) << log.Text();
    // Ties the log to the window: the offset written there must be the value the first step read
    // from the scroll bar, for example "(offset -120)".
    EXPECT_TRUE(log.Contains("(offset -" + std::to_string(scrolled) + ")"));
    EXPECT_TRUE(log.Contains("Snapshot: stat lock 3 locks; Strength Down, Dexterity Locked, Intelligence Up"));
    // A scene can report trouble in the log while its windows still look right to the steps, so
    // the log is searched for failures too.
    EXPECT_FALSE(log.Contains("FAILED")) << log.Text();
    EXPECT_FALSE(log.Contains("failed to open"));
}

} // namespace
