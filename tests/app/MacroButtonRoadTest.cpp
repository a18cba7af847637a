// A macro button in the running client: gumps.xml's kind 7 brings it back for the character's
// macro by name, and a click on it runs the macro, whose skill use reaches the test shard.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "app/ShardRoad.h"
#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Macro.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/MacroButtonGump.h"
#include "ui/GumpKinds.h"

namespace {

class MacroButtonRoadTest : public AppTest::ShardRoadTest {
protected:
    MacroButtonRoadTest()
        : ShardRoadTest("macro-button-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}
};

TEST_F(MacroButtonRoadTest, TheSavedButtonComesBackAndAClickRunsItsMacro) {
    std::size_t before = 0;
    road.Then("in the world, gumps.xml's kind 7 makes a button for a macro", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world)
            return false;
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
        if (!kind || !kind->Create)
            return true;
        const auto button = std::dynamic_pointer_cast<MacroButtonGump>(kind->Create(*world));
        EXPECT_TRUE(button);
        if (!button)
            return true;
        button->Restore(saved);
        EXPECT_TRUE(button->TheMacro);
        Windows()->Add(button);
        before = Received(0x12).size();
        ProfileManager::Current->CastSpellsByOneClick = false;
        EXPECT_TRUE(button->OnMouseDoubleClick(5, 5, MouseButtonType::Left));
        return true;
    });
    road.Then("the shard has the skill use", [&](GameController&) { return Received(0x12).size() > before; });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

} // namespace
