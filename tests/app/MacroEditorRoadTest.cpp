// The macro editor in the running client: the actions open its window for a macro, one window at a
// time; the player gives the macro a speech step and a hotkey there; the macros written to macros.xml
// read back the same, and the hotkey pressed in the game scene says the text to the test shard.
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/Macro.h"
#include "game/MacroObjectString.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/MacroControl.h"
#include "gumps/MacroGump.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/HotkeyBox.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Game::UI::Gumps::MacroControl;
using Game::UI::Gumps::MacroGump;
using Bytes = std::vector<std::uint8_t>;

// F5: a key the chat line leaves to the macros.
constexpr std::int32_t HotKey = 0x4000003E;

// The test drives the editor through its own handlers, then follows the result through the saved
// file and the network. Its steps share state through the running client: the macro edited in the
// second step is the one saved in the third and run by the hotkey in the fourth. Editors finds the
// open windows, and Said turns the packets the shard received back into text.
class MacroEditorRoadTest : public AppTest::ShardRoadTest {
protected:
    MacroEditorRoadTest()
        : ShardRoadTest("macro-editor-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}
    // Disposed editors can still be in the window list, so they are skipped; otherwise a closed
    // one would count as open.
    static std::vector<std::shared_ptr<MacroGump>> Editors() {
        std::vector<std::shared_ptr<MacroGump>> open;
        if (const auto windows = Windows())
            for (const auto& window : windows->get_Gumps())
                if (auto editor = std::dynamic_pointer_cast<MacroGump>(window); editor && !editor->get_IsDisposed())
                    open.push_back(editor);
        return open;
    }
    // The texts of the shard's speech requests.
    std::vector<std::string> Said() const {
        std::vector<std::string> texts;
        for (const Bytes& packet : Received(0xAD)) {
            std::string text;
            // The text starts at byte 12 as two-byte characters, high byte first, and ends at a
            // zero pair or the packet's end. The bytes 00 77 00 65 00 00 give "we". Keeping the
            // low byte is enough for the plain ASCII text used here, and the i + 1 bound keeps
            // half a pair from being read.
            for (std::size_t i = 12; i + 1 < packet.size() && (packet[i] || packet[i + 1]); i += 2)
                text.push_back(char(packet[i + 1]));
            texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(MacroEditorRoadTest, AMacroEditedInItsWindowIsSavedReadBackAndRunsOnItsHotkey) {
    road.Then("in the world, the actions open the editor for two macros in turn", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world || !world->MacroManager)
            return false;
        world->MacroManager->PushToBack(std::make_unique<Macro>(u"Greet"));
        world->MacroManager->PushToBack(std::make_unique<Macro>(u"Hail"));
        GameActions::OpenMacroGump(*world, u"Greet");
        GameActions::OpenMacroGump(*world, u"Hail");
        return true;
    });
    road.Then("one editor, for the second; a speech step and a hotkey are set in it", [&](GameController& game) {
        const auto editors = Editors();
        // Two macros were opened, so a count of one shows that the second request didn't leave two
        // windows side by side.
        if (editors.size() != 1)
            return false;
        const std::shared_ptr<MacroControl> editor = editors.front()->get_Editor();
        // Compares pointers: the editor must work on the manager's own macro, since Save below
        // writes what the manager holds.
        EXPECT_EQ(editor->get_Macro(), GameWorld(game)->MacroManager->FindMacro(u"Hail"));
        EXPECT_TRUE(GameActions::Windows().IsOpen(IGameWindows::Kind::Macro));
        const auto rows = editor->get_Rows()->FindControls<MacroControl::MacroEntry>();
        const auto& list = MacroControl::ActionList();
        // The handler takes a position in the action list, not the enum value. If Say were fourth
        // in the list, this would be 3.
        const auto say = std::int32_t(std::find(list.begin(), list.end(), MacroType::Say) - list.begin());
        // Selecting the action comes before the search for the text box, because the box belongs
        // to the speech step this choice creates.
        rows.at(0)->BoxOnOnOptionSelected(*rows.at(0)->get_Actions(), say);
        const auto text = rows.at(0)->FindControls<Game::UI::Controls::StbTextBox>();
        EXPECT_EQ(text.size(), 1u);
        text.at(0)->SetText(u"well met");
        editor->get_HotkeyBox()->SetKey(HotKey, 0);
        // The handler is called by hand after SetKey so that the key in the box reaches the macro.
        editor->BoxOnHotkeyChanged();
        return true;
    });
    road.Then("macros.xml keeps the hotkey and the step", [&](GameController& game) {
        World& world = *GameWorld(game);
        world.MacroManager->Save();
        // A second manager loads the file, so the checks see what was written and not the live
        // macros, which would match even if saving lost something.
        MacroManager reread(world);
        reread.Load();
        const Macro* hail = reread.FindMacro(u"Hail");
        EXPECT_TRUE(hail);
        if (!hail)
            return true;
        EXPECT_EQ(hail->Key, HotKey);
        // The cast gives null when there is no step or when it carries no text, and the
        // expectation below then fails without reading through it.
        const auto* step = dynamic_cast<const MacroObjectString*>(hail->FirstStep());
        EXPECT_TRUE(step && step->Code == MacroType::Say && step->Text == u"well met");
        // The editor is closed before the next step presses the key, so that its hotkey box can't
        // be the one to receive it.
        Editors().front()->Dispose();
        return true;
    });
    road.Then("the hotkey pressed in the game scene", [&](GameController& game) {
        PressKey(game, HotKey);
        return true;
    });
    road.Then("the shard hears the text", [&](GameController&) {
        const auto said = Said();
        // Looks through the whole list, since other speech may have come first, and returns false
        // until the text arrives.
        return std::find(said.begin(), said.end(), "well met") != said.end();
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

} // namespace
