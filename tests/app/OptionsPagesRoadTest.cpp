// The road of the settings window's General and Video pages over the local test shard: after
// login the actions open the window on the General page; changed rows and a click on Apply reach
// profile.json, which a fresh load reads back, and the hidden house contents box still reaches
// the shard. The save-as-default button writes default.json, which a new character starts from.
// The Video page moves, resizes and locks the real world view and follows it when it moves; a
// custom light level shows in the next frame and turning it off brings back the shard's levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameContext.h"
#include "app/OptionsRoad.h"
#include "app/ShardRoad.h"
#include "base/text/InvariantNumber.h"
#include "config/ConfigurationResolver.h"
#include "config/ProfileJsonContext.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/WorldViewportGump.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarSlider.h"

namespace {

using namespace Game::UI::Controls;
using Game::UI::Gumps::OptionsGump;
using TestSupport::TestLoginShard;

class OptionsPagesRoadTest : public AppTest::OptionsWindowRoadTest {
protected:
    OptionsPagesRoadTest()
        : OptionsWindowRoadTest("options-pages-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    // Null until the window manager and the world view exist, which the first step uses as part of
    // its waiting condition.
    static std::shared_ptr<WorldViewportGump> Viewport() {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? windows->GetGump<WorldViewportGump>() : nullptr;
    }
};

TEST_F(OptionsPagesRoadTest, TheGeneralAndVideoPagesActOnTheProfileTheWorldViewAndTheLight) {
    World* world = nullptr;
    struct Row {
        const char* name;
        bool Profile::*property;
    };
    // Only boxes whose ticked state means true belong here, as the loops clear, tick and read back
    // all rows alike. DrawRoofs is handled apart because its box has the opposite sense.
    const std::vector<Row> rows = {
        {"AlwaysRun", &Profile::AlwaysRun},
        {"SkipEmptyCorpse", &Profile::SkipEmptyCorpse},
        {"ShowNewCorpseNameIncoming", &Profile::ShowNewCorpseNameIncoming},
        {"HoldShiftForContext", &Profile::HoldShiftForContext},
        {"TextFading", &Profile::TextFading},
        {"EnableCaveBorder", &Profile::EnableCaveBorder},
        {"VesmarGround", &Profile::VesmarGround},
        {"ShadowsStatics", &Profile::ShadowsStatics},
    };
    road.Then("the game scene", [&](GameController& game) {
        world = GameWorld(game);
        return world && ProfileManager::Current && Viewport();
    });
    road.Then("the actions open the settings window on the General page", [&](GameController&) {
        Profile& profile = *ProfileManager::Current;
        for (const Row& row : rows)
            profile.*row.property = false;
        profile.DrawRoofs = false;
        // Set to a value the drop-down has no entry for: it shows index 0 instead, and Apply then
        // saves 0, as the read-back step checks.
        profile.MobileHPType = 5;
        profile.AutoOpenCorpseRange = 6;
        profile.ShowHouseContent = false;
        GameActions::OpenSettings(*world, OptionsGump::General);
        const auto window = Options();
        if (!window)
            return false;
        EXPECT_EQ(window->ActivePage, OptionsGump::General);
        // The box means "hide the roofs", so DrawRoofs false shows as ticked. Unticking it below
        // must therefore save true.
        EXPECT_TRUE(window->Option<VesmarCheckbox>("DrawRoofs")->get_IsChecked()) << "roofs hidden";
        EXPECT_EQ(window->Option<VesmarCombobox>("MobileHPType")->SelectedIndex, 0);
        EXPECT_FALSE(window->Option<VesmarCheckbox>("ShowHouseContent")->IsVisible) << "an older client";
        for (const Row& row : rows)
            Check(row.name, true);
        Check("DrawRoofs", false);
        // The box is not visible, yet it is ticked all the same: Apply must take its value to the
        // profile and to the shard.
        Check("ShowHouseContent", true);
        Type("AutoOpenCorpseRange", u"12");
        return true;
    });
    road.Then("a click on Apply", [&](GameController& game) { return ClickOn(game, *ApplyButton()); });
    road.Then("a fresh load of profile.json reads the rows back", [&](GameController&) {
        const std::optional<Profile> saved = Saved();
        // DrawRoofs was cleared before the window opened, so reading it as true shows that the
        // applied profile is on disk. Until then the step waits.
        if (!saved || !saved->DrawRoofs)
            return false;
        for (const Row& row : rows)
            EXPECT_TRUE(saved.value().*row.property) << row.name;
        EXPECT_EQ(saved->MobileHPType, 0);
        EXPECT_EQ(saved->AutoOpenCorpseRange, 12);
        EXPECT_TRUE(saved->ShowHouseContent);
        return true;
    });
    road.Then("the hidden house contents box reached the shard", [this](GameController&) {
        const auto sent = Received(0xFB);
        // Exactly one 0xFB packet may have been sent, and its last byte carries the new state, 1
        // for shown. A second packet would keep the step from ever succeeding.
        return sent.size() == 1 && sent[0].back() == 1;
    });
    road.Then("an emptied corpse range keeps the range", [](GameController&) {
        // An empty field is not read as zero: the 12 applied earlier has to survive this Apply.
        Type("AutoOpenCorpseRange", u"");
        Options()->OnButtonClick(2);
        return ProfileManager::Current->AutoOpenCorpseRange == 12;
    });
    road.Then("save as default writes default.json at once", [](GameController&) {
        // Ticked but not applied on purpose. The button saves the profile as it stands, not the
        // boxes, so the next step expects this value to be false in a new profile while the
        // applied AlwaysRun and 12 are there.
        Check("HoldShiftToSplitStack", true);
        Options()->Option<NiceButton>("SetAsNewDefault")->InvokeMouseUp({0, 0}, MouseButtonType::Left);
        return std::filesystem::exists(ProfileManager::RootPath() / "default.json");
    });
    road.Then("a new character starts from it", [](GameController&) {
        const std::shared_ptr<Profile> fresh = ProfileManager::NewFromDefault();
        EXPECT_TRUE(fresh->AlwaysRun);
        EXPECT_EQ(fresh->AutoOpenCorpseRange, 12);
        EXPECT_FALSE(fresh->HoldShiftToSplitStack) << "the unapplied box";
        return true;
    });

    // The Video page over the real world view.
    road.Then("the Video page shows the camera", [&](GameController& game) {
        Options()->ChangePage(OptionsGump::Video);
        const Platform::Rectangle camera = game.Context().CurrentGameScene()->Camera.Bounds;
        // The fields show the camera's bounds, the picture inside the frame, and not the place of
        // the window around it.
        EXPECT_EQ(Field("GameWindowX"), InvariantNumber::ToString(camera.x));
        EXPECT_EQ(Field("GameWindowWidth"), InvariantNumber::ToString(camera.width));
        Type("GameWindowX", u"30");
        Type("GameWindowY", u"40");
        Type("GameWindowWidth", u"700");
        // An empty height falls back to the minimum instead of being kept, so the next step
        // expects 480 both in the camera and in the field.
        Type("GameWindowHeight", u"");
        Options()->OnButtonClick(2);
        return true;
    });
    road.Then("Apply resized and moved the view", [&](GameController& game) {
        const Platform::Rectangle camera = game.Context().CurrentGameScene()->Camera.Bounds;
        EXPECT_EQ(camera.width, 700);
        EXPECT_EQ(camera.height, WorldViewportGump::MinimumHeight);
        EXPECT_EQ(Field("GameWindowHeight"), u"480");
        EXPECT_EQ(Viewport()->X, 30);
        // The camera starts 5 to the right of the window's edge, so a window at 30 has its camera
        // at 35. The profile keeps the window's place, 30 and 40, and not the camera's.
        EXPECT_EQ(camera.x, 35);
        EXPECT_EQ(ProfileManager::Current->GameWindowPosition, (Point2{30, 40}));
        return Saved() && Saved()->GameWindowPosition == (Point2{30, 40});
    });
    road.Then("a move of the view refreshes the fields", [](GameController& game) {
        // The end of the drag keeps the view on the program window.
        const auto view = Viewport();
        // At -5 the frame is just outside the program window and the camera starts at 0, so the
        // field must read 0 and not -5. OnDragEnd is called directly, as setting the place alone
        // does not end a drag.
        view->set_OwnPlace({-5, 0});
        view->OnDragEnd(0, 0);
        const Platform::Rectangle camera = game.Context().CurrentGameScene()->Camera.Bounds;
        EXPECT_EQ(camera.x, 0);
        EXPECT_EQ(Field("GameWindowX"), u"0");
        EXPECT_EQ(Field("GameWindowY"), InvariantNumber::ToString(camera.y));
        return true;
    });
    road.Then("lock stops the view from moving", [](GameController&) {
        Check("GameWindowLock", true);
        Options()->OnButtonClick(2);
        EXPECT_FALSE(Viewport()->CanMove);
        Check("GameWindowLock", false);
        Options()->OnButtonClick(2);
        return Viewport()->CanMove;
    });
    road.Then("full size fills the program window", [](GameController& game) {
        Check("GameWindowFullSize", true);
        Options()->OnButtonClick(2);
        // The second Apply runs with the box still ticked and must change nothing: the checks
        // below hold for the state after both.
        Options()->OnButtonClick(2);
        const Platform::Rectangle client = game.get_ClientBounds();
        const Platform::Rectangle camera = game.Context().CurrentGameScene()->Camera.Bounds;
        EXPECT_EQ(Viewport()->X, -5);
        EXPECT_EQ(camera.x, 0);
        // A program window narrower than the minimum does not shrink the view below it, so the
        // larger of the two widths is expected.
        EXPECT_EQ(camera.width, std::max(client.width, WorldViewportGump::MinimumWidth));
        EXPECT_EQ(Field("GameWindowX"), u"0");
        Check("GameWindowFullSize", false);
        Options()->OnButtonClick(2);
        // Leaving full size puts the view at 20, not back at the 30 typed earlier.
        return Viewport()->X == 20;
    });

    // The light: the shard's levels, then a custom level over them.
    std::uint32_t player = 0;
    road.Then("the shard sets the overall and personal light", [&](GameController&) {
        player = world->Player->Serial;
        shard.SendToGame(0, {0x4F, 20});
        // The player's serial goes out highest byte first, each cast keeping the low eight bits:
        // 0x00000102 becomes 00 00 01 02. The personal level, 3, follows it, while the overall
        // level in 0x4F needs no serial.
        shard.SendToGame(0, {0x4E, std::uint8_t(player >> 24), std::uint8_t(player >> 16), std::uint8_t(player >> 8),
                             std::uint8_t(player), 3});
        return true;
    });
    road.Then("the world has the shard's levels", [&](GameController&) {
        // The Real values hold what the shard sent, apart from the level that is shown. Waiting
        // for them makes sure that the custom level is laid over 20 and 3.
        return world->IsometricLight.RealOverall == 20 && world->IsometricLight.RealPersonal == 3;
    });
    road.Then("a custom level of 10 of the Minimum type is applied", [](GameController&) {
        Check("UseCustomLightLevel", true);
        // A slider at 20 stands for a light level of 10, as the next step checks. Entry 1 is the
        // Minimum type, which shows the smaller of the custom and the shard's level: 10 against 20
        // gives 10.
        Options()->Option<VesmarSlider>("LightLevel")->set_Value(20);
        Options()->Option<VesmarCombobox>("LightLevelType")->Show(1);
        Options()->OnButtonClick(2);
        return true;
    });
    road.Then("the next frame shows it", [&](GameController&) {
        const IsometricLight& light = world->IsometricLight;
        EXPECT_EQ(light.Overall, 10);
        // The eased value must already be at 10, so the custom level appears at once and not by a
        // slow change. The personal light reads 0 although the shard's 3 is still kept.
        EXPECT_FLOAT_EQ(light.OverallEase.Value(world->Now()), 10.0f);
        EXPECT_EQ(light.Personal, 0);
        return true;
    });
    road.Then("the shard's level goes below it", [this](GameController&) {
        shard.SendToGame(0, {0x4F, 5});
        return true;
    });
    // With the shard at 5 and the custom level at 10, the Minimum type gives 5. The step waits
    // until the packet has been handled.
    road.Then("the smaller level shows", [&](GameController&) { return world->IsometricLight.Overall == 5; });
    road.Then("turning it off", [](GameController&) {
        Check("UseCustomLightLevel", false);
        Options()->Option<VesmarCombobox>("LightLevelType")->Show(0);
        Options()->OnButtonClick(2);
        return true;
    });
    road.Then("brings back the shard's levels", [&](GameController&) {
        const IsometricLight& light = world->IsometricLight;
        EXPECT_EQ(light.Overall, 5);
        EXPECT_FLOAT_EQ(light.OverallEase.Value(world->Now()), 5.0f);
        // The overall level was 5 before the switch as well, so it is the personal light going
        // from 0 back to 3 that shows the custom level is gone.
        EXPECT_EQ(light.Personal, 3);
        return true;
    });

    // The steps queued above run inside this call, one after another, each starting from the state
    // the one before it left.
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
