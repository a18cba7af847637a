// The road of the health bars and the name plates: the production program logs into the local test
// shard, which shows a second mobile beside the character; the mouse pressed on that mobile in the
// world and dragged pulls out its health bar, which the shard's status answer fills; holding Ctrl
// and Shift shows the name plates over both mobiles with the filter panel, drawn into the
// interface target, and letting go hides them again.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "gumps/HealthBarGump.h"
#include "gumps/NameOverHeadHandlerGump.h"
#include "gumps/NameOverheadGump.h"
#include "platform/Event.h"
#include "platform/RenderTarget2D.h"
#include "render/Camera.h"
#include "scenes/GameScene.h"
#include "support/FakeMouseDevice.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

namespace {

using Game::UI::Gumps::HealthBarGump;
using Game::UI::Gumps::NameOverheadGump;
using Game::UI::Gumps::NameOverHeadHandlerGump;
using TestSupport::TestLoginShard;

constexpr std::int32_t LeftShift = 0x400000E1;
constexpr std::uint16_t CtrlAndShift = 0x0041;

TestLoginShard::Options WithNeighbour() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.mobiles = {TestLoginShard::SampleMobile()};
    return options;
}

class HealthBarRoadTest : public AppTest::ShardRoadTest {
protected:
    HealthBarRoadTest() : ShardRoadTest("healthbar-road", WithNeighbour()) {}
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ShardRoadTest::SetUp();
    }
    void TearDown() override {
        Mouse::Current().set_Device(nullptr);
        Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Shift = false;
        ShardRoadTest::TearDown();
    }

    static World* GameWorld(GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player ? &scene->get_World() : nullptr;
    }
    Mobile* Neighbour(GameController& game) const {
        World* world = GameWorld(game);
        return world ? world->FindMobile(neighbour.serial) : nullptr;
    }
    template <typename T>
    std::shared_ptr<T> Open(std::uint32_t serial) const {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<T>(serial) : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    std::vector<std::uint32_t> Pixels(GameController& game, const Platform::Rectangle& area) const {
        std::vector<std::uint32_t> pixels(std::size_t(area.width * area.height));
        game.get_RenderTargets().InterfaceTarget()->GetData(area, std::span(pixels));
        return pixels;
    }

    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
};

TEST_F(HealthBarRoadTest, DraggingTheMobileOutOfTheWorldOpensItsBarAndTheAllNamesKeysShowThePlates) {
    road.Then("the game scene with the neighbour",
              [this](GameController& game) { return Neighbour(game) != nullptr; });
    Platform::Point on;
    road.Then("the pointer rests over the world", [&](GameController& game) {
        // A second of game time: a press as soon as the game starts would pair with the start.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        Mouse::Current().set_Device(mouse);
        const Platform::Rectangle& view = game.Context().CurrentGameScene()->Camera.Bounds;
        on = {view.x + view.width / 2, view.y + view.height / 2};
        PointAt(game, on.x, on.y);
        return true;
    });
    road.Then("the left button goes down on the neighbour", [&](GameController& game) {
        // The sample folder's bodies give no pixel-exact hit, so the pick under the pointer is named
        // here; the press, the drag and everything after them are the program's own.
        if (!PickFollowsPointer(game))
            return false;
        Selected(game).MouseOverObject = Neighbour(game);
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    road.Then("dragging pulls out its health bar", [&](GameController& game) {
        Selected(game).MouseOverObject = Neighbour(game);
        PointAt(game, on.x + 30, on.y + 30);
        const auto bar = Open<HealthBarGump>(neighbour.serial);
        return bar && Windows()->get_IsDragging();
    });
    road.Then("the release leaves the bar where it was dropped", [&](GameController& game) {
        Button(game, Platform::EventType::MouseButtonUp);
        return !Windows()->get_IsDragging();
    });
    road.Then("the shard's status answer names it and fills its hits", [this](GameController&) {
        const auto bar = Open<HealthBarGump>(neighbour.serial);
        if (!bar || bar->Name != u"Brann" || !bar->get_HitsMeter())
            return false;
        const auto* tooltip = std::get_if<std::u16string>(&bar->get_HitsMeter()->Tooltip);
        return tooltip && *tooltip == u"Hits 80%";
    });

    std::vector<std::uint32_t> before;
    Platform::Rectangle plateArea;
    std::int32_t seenAt = 0;
    road.Then("the pointer moves away and Ctrl and Shift go down", [&](GameController& game) {
        PointAt(game, 5, 5);
        Key(game, Platform::EventType::KeyDown, LeftShift, CtrlAndShift);
        seenAt = 0;
        return true;
    });
    road.Then("the plates of both mobiles are drawn with the panel shown", [&](GameController& game) {
        World* world = GameWorld(game);
        const auto plate = Open<NameOverheadGump>(neighbour.serial);
        const auto own = Open<NameOverheadGump>(world->Player->Serial);
        const auto panel = Windows()->GetGump<NameOverHeadHandlerGump>();
        if (!plate || !own || !plate->get_Drawn() || !own->get_Drawn() || !panel || !panel->IsVisible ||
            ++seenAt < 3)
            return false;
        EXPECT_EQ(plate->Width, NameOverheadGump::PlateWidth);
        plateArea = {plate->X, plate->Y, plate->Width, plate->Height};
        seenAt = 0;
        return true;
    });
    std::vector<std::uint32_t> shown;
    road.Then("the plate's pixels are in the interface target", [&](GameController& game) {
        if (++seenAt < 3)
            return false;
        shown = Pixels(game, plateArea);
        Key(game, Platform::EventType::KeyUp, LeftShift);
        seenAt = 0;
        return true;
    });
    road.Then("letting go takes the plates away and hides the panel", [&](GameController& game) {
        const auto panel = Windows()->GetGump<NameOverHeadHandlerGump>();
        if (Open<NameOverheadGump>(neighbour.serial) || !panel || panel->IsVisible || ++seenAt < 3)
            return false;
        before = Pixels(game, plateArea);
        return true;
    });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    ASSERT_EQ(shown.size(), before.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        changed += shown[i] != before[i];
    EXPECT_GT(changed, std::size_t(plateArea.width * plateArea.height / 4))
        << "the plate is drawn where it stands";
    // The bar asked the shard for the status, and the plates for the names.
    EXPECT_FALSE(Received(0x34).empty());
    EXPECT_FALSE(Received(0x98).empty());
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
