// The road of the hotbars: the production program logs into the local test shard with a saved
// bar in the character's profile; the game scene brings the bar back, its bound key casts the
// slot's spell, the shard's target cursor after the cast is answered with the player, and a
// floating skill button dragged through the window manager onto a slot is assigned and saved, and so is
// a floating macro button's macro.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ShardRoad.h"
#include "config/ProfileManager.h"
#include "features/hotbar/VesmarHotbarGump.h"
#include "features/hotbar/VesmarHotbarSlotControl.h"
#include "game/PlayerMobile.h"
#include "game/Macro.h"
#include "game/managers/MacroManager.h"
#include "gumps/MacroButtonGump.h"
#include "gumps/SkillButtonGump.h"

namespace {

using TestSupport::TestLoginShard;

// The same number closes over the saved slot record in default.json below, so the key the test
// presses is the key slot 0 is bound to; the two must change together.
constexpr std::int32_t F1 = 1073741882;
// It comes back as the fourth field of the slot record the test looks for in the profile, where
// the saved spell slot has its 5.
constexpr std::int32_t SkillIndex = 2;

// Without targetAfterCast the shard would open no cursor after the cast, TargetAnswers would stay
// empty and the step that waits for an answer could not finish.
TestLoginShard::Options Shard() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.targetAfterCast = true;
    return options;
}

class HotbarRoadTest : public AppTest::ShardRoadTest {
protected:
    HotbarRoadTest() : ShardRoadTest("hotbar-road", Shard()) {}
    // The base class sets up first, and default.json is written before the test calls Client::Run,
    // so the file is in place when the character's profile is made.
    void SetUp() override {
        ShardRoadTest::SetUp();
        // Every new character starts from default.json: one shown bar, spell 5 on F1 answering its
        // cursor with the player.
        std::filesystem::create_directories(ProfileManager::RootPath());
        // The folder has to exist already, since a stream does not create one. The stream is a
        // temporary, so the file is closed at the end of this statement. In the raw string each \n
        // stays a backslash and an n, which JSON reads as a line break between records. The 6 in
        // the b record and the 5 in the s record are the Count and the Id checked in the first
        // step.
        std::ofstream(ProfileManager::RootPath() / "default.json")
            << R"({"vesmar_hotbar_bars": "hotbar1;1\nb;40;200;6;1;0;0\ns;0;1;5;0;0;;1073741882;0;1\n"})";
    }
    // Null stands for no window manager, no bar or a disposed bar alike, so a step can wait for
    // the bar by returning false.
    static std::shared_ptr<VesmarHotbarGump> Bar() {
        const std::shared_ptr<UIManager> windows = Windows();
        auto bar = windows ? windows->GetGump<VesmarHotbarGump>() : nullptr;
        return bar && !bar->get_IsDisposed() ? bar : nullptr;
    }
    // A control's X and Y are relative to its parent while the pointer needs a place in the
    // window, so the parent's offset is added: with ParentX 40, X 10 and Width 44 the centre is at
    // 40 + 10 + 22 = 72.
    static Platform::Point Centre(const Game::UI::Controls::Control& control) {
        return {control.get_ParentX() + control.X + control.Width / 2,
                control.get_ParentY() + control.Y + control.Height / 2};
    }
    // Sends the key down and up in one call, so the key is not left held for the steps that
    // follow.
    static void Press(GameController& game, std::int32_t key) {
        Platform::Event event;
        event.type = Platform::EventType::KeyDown;
        event.key = key;
        game.HandleSdlEvent(event);
        event.type = Platform::EventType::KeyUp;
        game.HandleSdlEvent(event);
    }
    // The cast requests (0xBF 0x1C) the shard has had, by spell.
    std::vector<int> Casts() const {
        // Bytes 3 and 4 tell the cast from other 0xBF packets, and bytes 7 and 8 hold the spell,
        // high byte first: 0x00 0x05 gives 5. The size check of 9 covers the read of byte 8.
        std::vector<int> spells;
        for (const Bytes& packet : Received(0xBF))
            if (packet.size() >= 9 && packet[3] == 0x00 && packet[4] == 0x1C)
                spells.push_back(packet[7] << 8 | packet[8]);
        return spells;
    }
    // The object answers (0x6C) to the cast's cursor, by serial.
    std::vector<std::uint32_t> TargetAnswers() const {
        // Bytes 2 to 5 are the cursor's id and bytes 7 to 10 the chosen serial, both high byte
        // first; answers to another cursor are left out. The top byte is widened to unsigned
        // before its shift by 24, because as an int it could reach the sign bit. The size check of
        // 11 covers byte 10.
        std::vector<std::uint32_t> serials;
        for (const Bytes& p : Received(0x6C))
            if (p.size() >= 11 &&
                (std::uint32_t(p[2]) << 24 | p[3] << 16 | p[4] << 8 | p[5]) == TestLoginShard::CastCursorId)
                serials.push_back(std::uint32_t(p[7]) << 24 | p[8] << 16 | p[9] << 8 | p[10]);
        return serials;
    }

    // Holding the two floating buttons here keeps the objects alive after the window manager drops
    // them, so the test can still ask whether they are disposed once the client has ended.
    std::shared_ptr<SkillButtonGump> button;
    std::shared_ptr<MacroButtonGump> macroButton;
    std::uint32_t player = 0;
    std::filesystem::path character;
};

// The steps are only queued here and run inside Client::Run at the end. A step that returns false
// is tried again later, so waiting is written as returning false, and what one step leaves for
// another lives in the fixture.
TEST_F(HotbarRoadTest, TheSavedBarComesBackCastsByKeyAnswersTheCursorAndTakesADroppedSkill) {
    road.Then("the game scene brings the saved bar back", [this](GameController& game) {
        World* world = GameWorld(game);
        const auto bar = Bar();
        if (!world || !bar)
            return false;
        player = world->Player->Serial;
        EXPECT_EQ(bar->Bar->Count, 6);
        EXPECT_EQ(bar->Bar->Slots[0].Id, 5);
        // This target setting is why the cursor is later answered without a click.
        EXPECT_EQ(bar->Bar->Slots[0].Target, HotbarTarget::Self);
        return true;
    });
    road.Then("its key casts the slot's spell", [](GameController& game) {
        Press(game, F1);
        return true;
    });
    road.Then("the shard has the cast and its cursor is answered with the player", [this](GameController&) {
        // The answer is the last link of the chain, so once it is there the cast must be too.
        // Comparing whole lists also catches a key press that casts or answers twice.
        if (TargetAnswers().empty())
            return false;
        EXPECT_EQ(Casts(), std::vector<int>{5});
        EXPECT_EQ(TargetAnswers(), std::vector<std::uint32_t>{player});
        return true;
    });
    road.Then("a floating skill button is on screen", [this](GameController& game) {
        // The skill's index and name are set before BuildGump, so they are there when the button's
        // contents are made.
        button = std::make_shared<SkillButtonGump>(*GameWorld(game));
        button->SkillIndex = SkillIndex;
        button->SkillName = u"Anatomy";
        button->BuildGump();
        button->X = 400;
        button->Y = 60;
        Windows()->Add(button, true);
        return true;
    });
    road.Then("the pointer is on the button", [this](GameController& game) {
        // A second of game time: a press right after the last one would pair with it.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        PointAt(game, button->X + 20, button->Y + 20);
        const auto over = Windows()->MouseOverControl.Get();
        // The pointer may rest on a child of the button, so its root parent counts as well.
        // Pressing before the manager has found the button would start no drag of it.
        return over && (over == button || over->get_RootParent() == button);
    });
    road.Then("the left button goes down", [](GameController& game) {
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    road.Then("dragging moves the button", [this](GameController& game) {
        // The press was at +20, so this moves the pointer 10 pixels on both axes, and the step
        // repeats until the manager reports a drag.
        PointAt(game, button->X + 30, button->Y + 30);
        return Windows()->get_IsDragging();
    });
    // The pointer moves before the button is released, so that the drop happens over the slot.
    // Slot 1 is empty in the saved bar, so a skill there can only come from this drop.
    road.Then("released over slot 1 it lands there", [this](GameController& game) {
        const auto bar = Bar();
        const Platform::Point at = Centre(*bar->SlotControls[1]);
        PointAt(game, at.x, at.y);
        Button(game, Platform::EventType::MouseButtonUp);
        character = ProfileManager::CharacterFolder;
        return bar->Bar->Slots[1].Kind == HotbarKind::Skill;
    });

    road.Then("the profile on disk has the new slot at once", [this](GameController&) {
        std::ifstream file(character / "profile.json");
        std::stringstream text;
        text << file.rdbuf();
        // Written through its temporary file, which the rename took away.
        EXPECT_FALSE(std::filesystem::exists(character / "profile.json.tmp"));
        // The record is searched for in the raw text, without parsing the JSON: slot 1, with the
        // skill's index 2 in the fourth field. A file that cannot be read gives empty text, and
        // the step tries again.
        return text.str().find("s;1;2;2;0;0;;0;0;0") != std::string::npos;
    });

    road.Then("a floating macro button is on screen", [this](GameController& game) {
        World& world = *GameWorld(game);
        // The manager takes ownership and hands back a plain pointer, which the button then uses,
        // so the macro must stay in the manager as long as the button needs it.
        Macro* macro = world.MacroManager->PushToBack(Macro::CreateEmptyMacro(u"Road macro"));
        macroButton = std::make_shared<MacroButtonGump>(world);
        macroButton->TheMacro = macro;
        macroButton->BuildGump();
        macroButton->X = 400;
        macroButton->Y = 160;
        Windows()->Add(macroButton, true);
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        PointAt(game, macroButton->X + 20, macroButton->Y + 20);
        return true;
    });
    road.Then("the left button goes down on it", [](GameController& game) {
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    road.Then("dragging moves the macro button", [this](GameController& game) {
        PointAt(game, macroButton->X + 30, macroButton->Y + 30);
        return Windows()->get_IsDragging();
    });
    road.Then("released over slot 2 its macro lands there", [this](GameController& game) {
        const auto bar = Bar();
        const Platform::Point at = Centre(*bar->SlotControls[2]);
        PointAt(game, at.x, at.y);
        Button(game, Platform::EventType::MouseButtonUp);
        // The slot keeps the macro by its name, so the name is compared as well as the kind.
        return bar->Bar->Slots[2].Kind == HotbarKind::Macro && bar->Bar->Slots[2].Macro == std::optional<std::u16string>(u"Road macro");
    });

    Client::Run(nullptr);
    // This must stop the test on failure: if the road ended early, the buttons may never have been
    // made and the lines below would go through null pointers.
    ASSERT_EQ(road.Failed, "");
    EXPECT_TRUE(button->get_IsDisposed()) << "the dropped button is used up";
    EXPECT_TRUE(macroButton->get_IsDisposed());
}

} // namespace
