// The road of the player's figure: the production program logs into the local test shard with the
// sample game folder and draws the character at the centre of the world view while it stands, walks
// and runs; each pose is read from the world's pixels there.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "app/ShardRoad.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "platform/RenderTarget2D.h"
#include "scenes/GameScene.h"

namespace {

using TestSupport::TestLoginShard;

class FigureRoadTest : public AppTest::ShardRoadTest {
protected:
    FigureRoadTest() : ShardRoadTest("figure-road", WithStatus()) {}
    // The status gives the character the stamina that running needs.
    static TestLoginShard::Options WithStatus() {
        TestLoginShard::Options options = Account(Plain());
        options.playerStatus = true;
        return options;
    }
    // Unhued and undressed, so the body's own colours show.
    static TestLoginShard::Character Plain() {
        TestLoginShard::Character character;
        character.name = "Ardan";
        character.hue = 0;
        return character;
    }
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ShardRoadTest::SetUp();
    }

    static World* GameWorld(GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player ? &scene->get_World() : nullptr;
    }
    // The pixels of the figure's trousers (blue over the green grass and the brown road) in the
    // middle of the world view, where the camera keeps the player.
    static int FigurePixels(GameController& game) {
        Platform::RenderTarget2D* target = game.get_RenderTargets().WorldTarget();
        if (target == nullptr)
            return 0;
        const Platform::Rectangle area{target->Width() / 2 - 40, target->Height() / 2 - 70, 80, 100};
        std::vector<std::uint32_t> pixels(std::size_t(area.width * area.height));
        target->GetData(area, std::span(pixels));
        int found = 0;
        for (const std::uint32_t p : pixels) {
            const int r = int(p & 0xFF), g = int(p >> 8 & 0xFF), b = int(p >> 16 & 0xFF);
            found += b > g + 24 && b > r + 24 ? 1 : 0;
        }
        return found;
    }
};

TEST_F(FigureRoadTest, TheCharacterIsDrawnAtTheCentreWhileItStandsWalksAndRuns) {
    struct Seen {
        int pixels = 0;
        int group = -1;
    };
    Seen standing, walking, running;
    int frames = 0;
    road.Then("the character stands in the world", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world || ++frames < 30)
            return false;
        standing = {FigurePixels(game), world->Player->GetGroupForAnimation(0, true)};
        frames = 0;
        return true;
    });
    // A step every frame keeps the walk going; the pixels are read in the middle of it, once the
    // steps still queued from the pose before have been taken.
    const std::vector<int> walkGroups = {0, 1}, runGroups = {2, 3};
    const auto moving = [&](bool run, Seen& seen, const std::vector<int>& groups) {
        return [&, run, groups](GameController& game) {
            World* world = GameWorld(game);
            world->Player->Walk(frames / 40 % 2 == 0 ? 2 : 6, run);
            if (++frames < 20)
                return false;
            seen = {FigurePixels(game), world->Player->GetGroupForAnimation(0, true)};
            if (std::find(groups.begin(), groups.end(), seen.group) == groups.end())
                return false;
            frames = 0;
            return true;
        };
    };
    road.Then("the character walks", moving(false, walking, walkGroups));
    road.Then("the character runs", moving(true, running, runGroups));
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    const struct {
        const char* pose;
        Seen seen;
        std::vector<int> groups;
    } cases[] = {
        // At rest the figure may be in one of its idle fidgets.
        {"standing", standing, {4, 5, 6, 34}},
        {"walking", walking, walkGroups},
        {"running", running, runGroups},
    };
    for (const auto& c : cases) {
        EXPECT_GT(c.seen.pixels, 6) << c.pose << ": the figure at the centre";
        EXPECT_NE(std::find(c.groups.begin(), c.groups.end(), c.seen.group), c.groups.end())
            << c.pose << " plays group " << c.seen.group;
    }
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
