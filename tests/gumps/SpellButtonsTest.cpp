// The floating spell and skill buttons: the spell tooltips, casting and using by the profile's click
// option, the drag threshold, Alt, the edit mark and its macro, the anchoring cells and gumps.xml.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "game/Skill.h"
#include "game/SpellsMagery.h"
#include "game/managers/MacroManager.h"
#include "gumps/GumpTestSupport.h"
#include "gumps/SkillButtonGump.h"
#include "gumps/UseSpellButtonGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"

namespace {

using ControlsTest::ControlsFixture;

// Places buttons at fixed points, clicks them through the ui as the mouse would, and reads the
// result from the packets sent. The modifier keys and the mouse are shared, so each test lets go
// of what it presses.
class SpellButtonsTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        world.Services().textures = &art_;
        Gump(2244, 44, 44);
        Gump(UseSpellButtonGump::EditMarkArt, 12, 12);
        // The frame is drawn from nine pictures with consecutive ids. The cast is needed because
        // the sum is an int.
        for (std::uint16_t piece = 0; piece < 9; ++piece)
            Gump(std::uint16_t(SkillButtonGump::FrameArt + piece), 10, 10);
        world.Sent().Take();
    }
    std::shared_ptr<UseSpellButtonGump> SpellButton(std::int32_t number) {
        auto button = std::make_shared<UseSpellButtonGump>(world.Get());
        // The spell is set before BuildGump, which makes the icon from it. The button then covers
        // 100 to 144 both ways, so the clicks at 110, 110 land on it.
        button->Spell = SpellDefinition::FullIndexGetSpell(number);
        button->BuildGump();
        button->X = 100;
        button->Y = 100;
        ui->Add(button);
        ui->Update();
        return button;
    }
    std::shared_ptr<SkillButtonGump> SkillButton(std::int32_t index) {
        auto button = std::make_shared<SkillButtonGump>(world.Get());
        // The index and the name must also be in place before BuildGump, which lays the name out.
        // At 300, 100 the button is 88 x 44, so 310, 110 is inside it.
        button->SkillIndex = index;
        button->SkillName = u"Magery";
        button->BuildGump();
        button->X = 300;
        button->Y = 100;
        ui->Add(button);
        ui->Update();
        return button;
    }
    // A press at (x, y) and the release (dx, dy) away, no drag step between; then a second press and
    // release when double.
    void Click(int x, int y, bool twice = false, int dx = 0, int dy = 0) {
        Mouse::Current().Position = Mouse::Current().LClickPosition = {x, y};
        // The Update runs between moving the pointer and pressing, so the ui knows which control
        // is under the pointer when the press arrives.
        ui->Update();
        ui->OnMouseButtonDown(int(MouseButtonType::Left));
        Mouse::Current().LButtonPressed = true;
        // Moves the pointer without reporting a drag, so only the distance between press and
        // release decides whether this was a click.
        Mouse::Current().Position = {x + dx, y + dy};
        ui->OnMouseButtonUp(int(MouseButtonType::Left));
        Mouse::Current().LButtonPressed = false;
        if (twice)
            ui->OnMouseDoubleClick(int(MouseButtonType::Left));
        // Brings the click position up to the pointer, so the distance moved is not left over for
        // a later Update to take as a drag.
        Mouse::Current().LClickPosition = Mouse::Current().Position;
    }
    // The casts (0xBF 0x1C) and skill uses (0x12 0x24) sent, as "cast N" and "skill N".
    std::vector<std::string> Sent() {
        // Lists the requests in the order they were sent and leaves out other packets, so a test
        // may compare the whole list. Taking them empties the queue, and each call reports only
        // what is new.
        std::vector<std::string> lines;
        for (const auto& packet : world.Sent().Take()) {
            if (packet.size() >= 9 && packet[0] == 0xBF && packet[4] == 0x1C)
                lines.push_back("cast " + std::to_string(packet[7] << 8 | packet[8]));
            if (packet.size() > 4 && packet[0] == 0x12 && packet[3] == 0x24)
                lines.push_back("skill " + std::string(packet.begin() + 4, packet.end() - 1));
        }
        return lines;
    }
    // A null id leaves the attribute out, so a test can try an element that lacks it. The node
    // refers into the document, which has to outlive it.
    pugi::xml_node Element(pugi::xml_document& document, const char* id) {
        pugi::xml_node element = document.append_child("gump");
        if (id)
            element.append_attribute("id") = id;
        return element;
    }
};

TEST_F(SpellButtonsTest, TheTooltipTableCoversEachSchoolAndNothingElse) {
    // The numbers run on within a group and jump between groups, so the rows test near the
    // borders. 4 and 64 both lie 3002010 below their entry, 706 and 707 are neighbours with
    // unrelated entries, and 65, 700 and 746 fall outside and give 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {4, 3002014},     {64, 3002074},    {65, 0},          {101, 1060509},   {117, 1060525},
        {201, 1060585},   {401, 1060595},   {508, 1060617},   {616, 1071041},   {678, 1031678},
        {693, 1031693},   {700, 0},         {701, 1115612},   {706, 1115617},   {707, 1155896},
        {745, 1155934},   {746, 0},
    };
    for (const auto& [number, cliloc] : cases)
        EXPECT_EQ(UseSpellButtonGump::GetSpellTooltip(number), cliloc) << number;
}

TEST_F(SpellButtonsTest, TheSpellButtonCastsByTheProfilesClickOptionAndNotAfterADrag) {
    const auto button = SpellButton(5);
    EXPECT_EQ((Platform::Point{button->Width, button->Height}), (Platform::Point{44, 44}));
    EXPECT_EQ(button->get_GroupMatrixWidth(), 44);
    EXPECT_EQ(button->get_AnchorType(), 1);
    Click(110, 110);
    EXPECT_TRUE(Sent().empty()) << "a single click does not cast by default";
    Click(110, 110, true);
    EXPECT_EQ(Sent(), std::vector<std::string>{"cast 5"});

    // Now the first release casts, so the double click that follows it must not cast again: one
    // entry is expected, not two.
    ProfileManager::Current->CastSpellsByOneClick = true;
    Click(110, 110, true);
    EXPECT_EQ(Sent(), std::vector<std::string>{"cast 5"}) << "the double click casts nothing more";
    // The threshold is taken on each axis separately. 4 and 4 is still a click, though the
    // straight distance is more than 5, while 5 on one axis alone is a drag.
    Click(110, 110, false, 4, 4);
    EXPECT_EQ(Sent(), std::vector<std::string>{"cast 5"});
    Click(110, 110, false, 0, 5);
    EXPECT_TRUE(Sent().empty()) << "5 pixels away the press was a drag";
    Mouse::Current().Position = Mouse::Current().LClickPosition = {110, 110};
    ui->Update();
    ui->OnMouseButtonDown(int(MouseButtonType::Left));
    Mouse::Current().Position = {130, 110};
    // A reported drag, unlike the moves made by Click, takes the button along: 20 pixels to the
    // right brings it from 100 to 120.
    ui->OnMouseDragging();
    ui->OnMouseButtonUp(int(MouseButtonType::Left));
    EXPECT_EQ(button->X, 120) << "a drag moves the button";
    EXPECT_TRUE(Sent().empty()) << "and casts nothing";
}

TEST_F(SpellButtonsTest, TheHighlightTintsTheIconWhileTheSpellIsActive) {
    const auto button = SpellButton(5);
    world->ActiveSpells.insert(5);
    // The set alone changes nothing on screen. The icon's hue is brought in line with it in
    // Update, in both directions.
    ui->Update();
    EXPECT_EQ(button->get_Icon()->Hue, UseSpellButtonGump::ActiveHue);
    world->ActiveSpells.erase(5);
    ui->Update();
    EXPECT_EQ(button->get_Icon()->Hue, 0);
}

TEST_F(SpellButtonsTest, CtrlAltWithFastAssignShowsTheMarkAndMakesTheMacroOnce) {
    const auto button = SpellButton(5);
    ProfileManager::Current->FastSpellsAssign = true;
    // Both keys and the profile's option are set here. The keys stay down through the drawing and
    // the clicks, since those depend on them too.
    Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Alt = true;
    EXPECT_TRUE(button->get_ShowEdit());
    GumpFixtures::CountingLists lists;
    float depth = 0;
    button->AddToRenderLists(lists, button->X, button->Y, depth);
    EXPECT_EQ(lists.added, 2) << "the icon and the edit mark";
    const std::size_t before = world->MacroManager->GetAllMacros().size();
    // Forgets earlier calls, so the count at the end covers these two clicks only.
    windows.calls.clear();
    Click(110, 110);
    Click(110, 110);
    Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Alt = false;
    // The second click finds the macro named after the spell and adds no other, but it still opens
    // the macro window, hence one macro and two calls.
    EXPECT_EQ(world->MacroManager->GetAllMacros().size(), before + 1);
    EXPECT_NE(world->MacroManager->FindMacro(std::u16string_view(button->Spell.Name)), nullptr);
    EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "OpenMacro"), 2);
}

TEST_F(SpellButtonsTest, TheSpellButtonKeepsItsSpellInGumpsXml) {
    const auto button = SpellButton(26);
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("gump");
    button->Save(element);
    EXPECT_STREQ(element.attribute("type").value(), "15");
    EXPECT_STREQ(element.attribute("id").value(), "26");
    // Each Restore gets a button of its own, so a failed one leaves nothing behind for the next.
    const auto made = [&] { return std::make_shared<UseSpellButtonGump>(world.Get()); };
    const auto restored = made();
    restored->Restore(element);
    // Only the id is needed from the element. The name and the icon are looked up again from the
    // spell table.
    EXPECT_EQ(restored->Spell.Id, 26);
    EXPECT_EQ(restored->Spell.Name, SpellsMagery::GetSpell(26).Name);
    EXPECT_EQ(restored->get_Icon()->Graphic, SpellsMagery::GetSpell(26).SmallIconGraphic);

    pugi::xml_document bad;
    // A missing id and one that is not a number both throw, so whoever restores saved windows has
    // to catch it. A number without a spell does not throw: the button disposes itself.
    EXPECT_ANY_THROW(made()->Restore(Element(bad, nullptr)));
    EXPECT_ANY_THROW(made()->Restore(Element(bad, "fire")));
    const auto unknown = made();
    unknown->Restore(Element(bad, "300"));
    EXPECT_TRUE(unknown->get_IsDisposed()) << "no spell to show or cast";
}

TEST_F(SpellButtonsTest, TheSkillButtonFillsTwoCellsWithItsNameCentred) {
    const auto button = SkillButton(25);
    EXPECT_EQ((Platform::Point{button->Width, button->Height}), (Platform::Point{88, 44}));
    // Two cells of 44 give the width of 88. The label keeps 4 pixels free on each side, 88 - 2 * 4
    // = 80, and is centred on 22, half the height.
    EXPECT_EQ(button->get_WidthMultiplier(), 2);
    EXPECT_EQ(button->get_HeightMultiplier(), 1);
    EXPECT_EQ(button->get_GroupMatrixWidth(), 44);
    const auto labels = button->FindControls<Game::UI::Controls::Label>();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->X, 4);
    EXPECT_EQ(labels[0]->Width, 80);
    EXPECT_EQ(labels[0]->Y, 22 - labels[0]->Height / 2);
}

TEST_F(SpellButtonsTest, TheSkillButtonUsesByTheClickOptionButNeverWithAlt) {
    SkillButton(25);
    Click(310, 110);
    EXPECT_TRUE(Sent().empty());
    Click(310, 110, true);
    // The text sent is the skill's index followed by a zero.
    EXPECT_EQ(Sent(), std::vector<std::string>{"skill 25 0"});
    // Alt has to stop both ways of using the skill: the double click here, and the single click
    // further down once that option is on.
    Input::Keyboard::Current().Alt = true;
    Click(310, 110, true);
    EXPECT_TRUE(Sent().empty());
    Input::Keyboard::Current().Alt = false;
    ProfileManager::Current->CastSpellsByOneClick = true;
    Click(310, 110, true);
    EXPECT_EQ(Sent(), std::vector<std::string>{"skill 25 0"});
    Input::Keyboard::Current().Alt = true;
    Click(310, 110);
    Input::Keyboard::Current().Alt = false;
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SpellButtonsTest, TheSkillButtonRestoresOnlyAnIndexOfThePlayersSkills) {
    PlayerMobile& player = *world->Player;
    // With exactly three skills, 0 to 2 are valid. That makes 3 the first index past the end and
    // -1 the one before the start.
    player.Skills.clear();
    for (std::int32_t i = 0; i < 3; ++i)
        player.Skills.push_back(std::make_unique<Skill>(u"Skill " + std::u16string(1, char16_t(u'A' + i)), i, true));
    const auto button = SkillButton(2);
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("gump");
    button->Save(element);
    EXPECT_STREQ(element.attribute("type").value(), "16");
    EXPECT_STREQ(element.attribute("id").value(), "2");
    const auto made = [&] { return std::make_shared<SkillButtonGump>(world.Get()); };
    const auto restored = made();
    restored->Restore(element);
    EXPECT_FALSE(restored->get_IsDisposed());
    // The helper named the saved button "Magery", so this name can only have come from the
    // player's skill with the stored index.
    EXPECT_EQ(restored->SkillName, u"Skill C");

    pugi::xml_document other;
    for (const char* id : {"3", "-1"}) {
        const auto outside = made();
        outside->Restore(Element(other, id));
        // An index out of range closes the button without an exception, while text that is not a
        // number throws.
        EXPECT_TRUE(outside->get_IsDisposed()) << id;
    }
    EXPECT_ANY_THROW(made()->Restore(Element(other, "x")));
}

} // namespace
