// A macro button in the running client: gumps.xml's kind 7 brings it back for the character's
// macro by name, and a click on it runs the macro, whose skill use reaches the test shard.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>

#include "app/ShardRoad.h"
#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Macro.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/MacroButtonGump.h"
#include "ui/AnchorManager.h"
#include "ui/GumpKinds.h"
#include "ui/Mouse.h"

namespace {

// Both tests queue their steps on road and then start the client with Client::Run, so the code
// inside the lambdas runs after the lines that follow them in the test body. A step that returns
// false is asked again later, which is how it waits for the world, the mouse or the shard; true
// moves on to the next step.
class MacroButtonRoadTest : public AppTest::ShardRoadTest {
protected:
    MacroButtonRoadTest()
        : ShardRoadTest("macro-button-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}
};

TEST_F(MacroButtonRoadTest, TheSavedButtonComesBackAndAClickRunsItsMacro) {
    // Lives outside the steps because the first one sets it and the second compares against it;
    // both capture it by reference.
    std::size_t before = 0;
    road.Then("in the world, gumps.xml's kind 7 makes a button for a macro", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world)
            return false;
        // The macro has to be in the manager before Restore runs, and its name has to equal the
        // saved name attribute, since the button finds its macro by that name.
        world->MacroManager->PushToBack(Macro::CreateFastMacro(u"Hide now", MacroType::UseSkill, MacroSubType(33)));
        pugi::xml_document document;
        pugi::xml_node saved = document.append_child("gump");
        saved.append_attribute("type") = 7;
        saved.append_attribute("x") = 300;
        saved.append_attribute("y") = 200;
        saved.append_attribute("serial") = 1000;
        saved.append_attribute("name") = "Hide now";
        const GumpKinds::Kind* kind = GumpKinds::Shared().Find(7);
        EXPECT_TRUE(kind && kind->Create);
        // Returning true after a failed expectation ends the step. Returning false would repeat it
        // and push another macro of the same name.
        if (!kind || !kind->Create)
            return true;
        const auto button = std::dynamic_pointer_cast<MacroButtonGump>(kind->Create(*world));
        EXPECT_TRUE(button);
        if (!button)
            return true;
        button->Restore(saved);
        EXPECT_TRUE(button->TheMacro);
        Windows()->Add(button);
        // Counted just before the click, so packets that arrived earlier can't satisfy the next
        // step: with 1 here, the shard must reach 2.
        before = Received(0x12).size();
        // Set explicitly so that the double click below doesn't depend on what the profile holds.
        ProfileManager::Current->CastSpellsByOneClick = false;
        EXPECT_TRUE(button->OnMouseDoubleClick(5, 5, MouseButtonType::Left));
        return true;
    });
    road.Then("the shard has the skill use", [&](GameController&) { return Received(0x12).size() > before; });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

TEST_F(MacroButtonRoadTest, TwoButtonsSnappedIntoAGroupComeBackGroupedAtTheNextLogin) {
    const auto buttons = [] {
        std::vector<std::shared_ptr<MacroButtonGump>> open;
        for (const auto& window : Windows()->get_Gumps())
            if (auto button = std::dynamic_pointer_cast<MacroButtonGump>(window);
                button && !button->get_IsDisposed())
                open.push_back(button);
        return open;
    };
    // The anchor group is compared by identity, and an ungrouped button gives a null one. Callers
    // therefore check that the first group exists before comparing, or two loose buttons would
    // pass as grouped.
    const auto group = [](const MacroButtonGump& button) {
        return Windows()->get_AnchorManager().Get(&button);
    };
    std::shared_ptr<MacroButtonGump> first, second;
    std::vector<std::u16string> names;
    road.Then("in the world, two buttons of the default macros side by side", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world)
            return false;
        const std::vector<Macro*> macros = world->MacroManager->GetAllMacros();
        EXPECT_GE(macros.size(), 2u);
        if (macros.size() < 2)
            return true;
        Mouse::Current().set_Device(mouse);
        // A second of game time: the first press must not pair with the start.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        for (std::size_t i = 0; i < 2; ++i) {
            auto button = std::make_shared<MacroButtonGump>(*world);
            button->TheMacro = macros[i];
            button->BuildGump();
            // Puts the left edges at x 300 and 450 on the same y. The drag distance further down
            // relies on this spacing of 150.
            button->set_OwnPlace({300 + std::int32_t(i) * 150, 200});
            Windows()->Add(button);
            // Kept for the second run, where the restored buttons are new objects and can be
            // matched by macro name.
            names.push_back(macros[i]->Name);
            (i == 0 ? first : second) = button;
        }
        return true;
    });
    road.Then("the left button goes down on the second", [&](GameController& game) {
        const Platform::Point at{second->X + second->Width / 2, second->Y + second->Height / 2};
        const auto over = Windows()->MouseOverControl.Get();
        // The control under the mouse may be a child of the button, so its root parent counts too.
        // Until the hover has reached the button, the step moves the pointer and returns false, so
        // the press can't land elsewhere.
        if (!over || (over != second && over->get_RootParent() != second)) {
            PointAt(game, at.x, at.y);
            return false;
        }
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    road.Then("dragged to overlap the first", [&](GameController& game) {
        // The gap between the buttons is 150 minus the button width; moving left by that makes
        // them touch, and 10 more makes them overlap. With a width of 90, say, the move is 60 + 10
        // = 70, taking the left edge from 450 to 380, inside the first button's right edge at 390.
        PointAt(game, int(mouse->inWindow.x) - (150 - MacroButtonGump::ButtonWidth) - 10,
                int(mouse->inWindow.y));
        return true;
    });
    road.Then("released where the first takes it", [&](GameController& game) {
        // The release waits until the first button is the drop candidate; an expired or unset
        // candidate locks to null and keeps the step waiting.
        if (second->DropCandidate.lock() != first)
            return false;
        Button(game, Platform::EventType::MouseButtonUp);
        return true;
    });
    road.Then("the two are one group",
              [&](GameController&) { return group(*first) && group(*first) == group(*second); });
    LeaveWorld();
    Client::Run(nullptr);
    // An assertion, not an expectation: if the buttons were never grouped, the second run would
    // have nothing to bring back.
    ASSERT_EQ(road.Failed, "");

    NextRun();
    road.Then("the game scene again, with both buttons back in one group", [&](GameController& game) {
        if (!GameWorld(game))
            return false;
        const auto open = buttons();
        // Waits for both buttons to be open again before checking them, as the scene may be there
        // first.
        if (open.size() != 2)
            return false;
        EXPECT_TRUE(group(*open[0]) && group(*open[0]) == group(*open[1]));
        std::vector<std::u16string> restored;
        for (const auto& button : open)
            restored.push_back(button->TheMacro ? button->TheMacro->Name : u"");
        // Both lists are sorted because the order of the open windows need not match the order in
        // which the buttons were made.
        std::sort(restored.begin(), restored.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(restored, names);
        return true;
    });
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

} // namespace
