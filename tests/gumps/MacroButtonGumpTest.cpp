// The macro button: one click or a double click by the one-click profile switch, a drag or Alt that
// does not run the macro, the hover look, and gumps.xml by the macro's name with its place in the
// serial.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"
#include "game/Macro.h"
#include "game/managers/MacroManager.h"
#include "gumps/MacroButtonGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/Label.h"

namespace {

// Clicks a button bound to a skill macro and tells whether the macro ran by looking for packets on
// the captured connection. The fixture fills the macro list with two known macros, so that the
// bound one has a fixed place for the serial saved to gumps.xml. Click plays a release with a
// chosen drag distance, and Ran empties the capture, so the two are used in pairs.
class MacroButtonGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        // Starting from an empty list puts "Other" at place 0 and "Hide" at place 1, which the
        // saved serial depends on.
        world->MacroManager->Clear();
        other = world->MacroManager->PushToBack(Macro::CreateEmptyMacro(u"Other"));
        hide = world->MacroManager->PushToBack(
            Macro::CreateFastMacro(u"Hide", MacroType::UseSkill, MacroSubType(33)));
        button = std::make_shared<MacroButtonGump>(world.Get());
        // The macro is assigned before the build, so the face and label are made with it in place.
        button->TheMacro = hide;
        button->BuildGump();
        ui->Add(button);
        // Throws away what the set-up sent, or the first Ran would report a macro that no click
        // started.
        world.Sent().Take();
    }
    void TearDown() override {
        // The key state is static, so Alt left down by a failed test would stop clicks in the next
        // one.
        Input::Keyboard::Current().Alt = false;
        ControlsFixture::TearDown();
    }
    // Whether the macro ran since the last call: its skill use reached the connection.
    bool Ran() { return !world.Sent().Take().empty(); }
    void Click(int dragX = 0) {
        Mouse::Current().LClickPosition = {0, 0};
        Mouse::Current().Position = {dragX, 0};
        // The release is handled while the button still counts as held.
        Mouse::Current().LButtonPressed = true;
        button->OnMouseUp(5, 5, MouseButtonType::Left);
        Mouse::Current().LButtonPressed = false;
    }

    Macro* other = nullptr;
    Macro* hide = nullptr;
    std::shared_ptr<MacroButtonGump> button;
};

TEST_F(MacroButtonGumpTest, OneClickOrADoubleClickRunsTheMacroByTheProfileSwitch) {
    ProfileManager::Current->CastSpellsByOneClick = true;
    Click();
    EXPECT_TRUE(Ran());
    // The limit itself still counts as a click: a drag of 5 stops the macro, a drag of 4 does not.
    Click(5);
    EXPECT_FALSE(Ran()) << "dragged more than 4 pixels";
    Click(4);
    EXPECT_TRUE(Ran());
    Input::Keyboard::Current().Alt = true;
    Click();
    EXPECT_FALSE(Ran()) << "Alt held";
    Input::Keyboard::Current().Alt = false;
    // With one click switched on, the double click is refused; the single click has already run
    // the macro, and it must not run twice.
    EXPECT_FALSE(button->OnMouseDoubleClick(5, 5, MouseButtonType::Left));

    ProfileManager::Current->CastSpellsByOneClick = false;
    // With the switch off the roles are swapped: the release does nothing and the left double
    // click runs the macro.
    Click();
    EXPECT_FALSE(Ran());
    EXPECT_TRUE(button->OnMouseDoubleClick(5, 5, MouseButtonType::Left));
    EXPECT_TRUE(Ran());
    EXPECT_FALSE(button->OnMouseDoubleClick(5, 5, MouseButtonType::Right));
}

TEST_F(MacroButtonGumpTest, HoverLightensTheFaceAndTheLabel) {
    EXPECT_EQ(button->Width, 88);
    EXPECT_EQ(button->Height, 44);
    button->OnMouseEnter(1, 1);
    EXPECT_EQ(button->get_FaceColour(), MacroButtonGump::HoverFace);
    EXPECT_EQ(button->get_Label()->get_Hue(), MacroButtonGump::HoverHue);
    button->OnMouseExit(1, 1);
    EXPECT_EQ(button->get_FaceColour(), MacroButtonGump::Face);
    EXPECT_EQ(button->get_Label()->get_Hue(), MacroButtonGump::LabelHue);
}

TEST_F(MacroButtonGumpTest, GumpsXmlFindsTheMacroByNameNotBySerial) {
    pugi::xml_document document;
    pugi::xml_node saved = document.append_child("gump");
    button->Save(saved);
    EXPECT_EQ(saved.attribute("type").as_int(), 7);
    EXPECT_EQ(saved.attribute("serial").as_uint(), 1001u) << "1000 + its place in the list";
    EXPECT_STREQ(saved.attribute("name").value(), "Hide");

    // Removing the first macro moves "Hide" to place 0, so the saved serial 1001 no longer fits
    // its place and only the name can find it.
    world->MacroManager->Delete(other);
    auto restored = std::make_shared<MacroButtonGump>(world.Get());
    restored->Restore(saved);
    EXPECT_EQ(restored->TheMacro, hide);
    // BuildGump was not called on this button, so the label shows that Restore builds the gump as
    // well.
    EXPECT_EQ(restored->get_Label()->get_Text(), u"Hide");

    saved.attribute("name") = "Gone";
    auto empty = std::make_shared<MacroButtonGump>(world.Get());
    empty->Restore(saved);
    // A name that no macro has leaves the button without one, and its gump type then becomes None.
    EXPECT_EQ(empty->TheMacro, nullptr);
    EXPECT_EQ(empty->get_GumpType(), GumpType::None) << "an empty button is never written";
}

} // namespace
