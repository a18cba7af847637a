// The road of another player's death in view: the production program logs into the local test shard,
// where a dressed man stands beside the character; the shard plays, in one write each, a death with
// its neighbours (the same serial dying twice, equipment onto the dead serial, a corpse gone before
// its contents, the ghost deleted with what it wears) for a second man, then the death tick of the
// first. The world's pixels show the fallen corpse, the ghost and the item it wears again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "app/WorldViewRoad.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "game/managers/CorpseManager.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "support/DeathTick.h"
#include "support/SampleGameFolder.h"

namespace {

using TestSupport::DeathTick;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;
using S = SampleGameFolder;

// The man who dies in full view: his body and corpse east of the character, his ghost to the west.
DeathTick Dying() {
    DeathTick tick;
    tick.x = S::StartX + 2;
    tick.y = S::StartY;
    tick.ghostX = S::StartX - 2;
    tick.ghostY = S::StartY + 2;
    return tick;
}

// The man of the neighbouring packets, north of the character, with serials of his own.
DeathTick Neighbour() {
    DeathTick tick{.mobile = 0x00000A11,
                   .corpse = 0x40002F00,
                   .shirt = 0x40002F01,
                   .robe = 0x40002F02,
                   .worn = 0x40002FBA,
                   .loot = 0x40002F03};
    tick.x = S::StartX - 2;
    tick.y = S::StartY - 3;
    tick.ghostX = S::StartX;
    tick.ghostY = S::StartY - 4;
    return tick;
}

TestLoginShard::Options WithTwoMen() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.worldPackets = {Neighbour().Alive(), Dying().Alive()};
    return options;
}

int Channel(std::uint32_t pixel, int shift) {
    return int((pixel >> shift) & 0xFF);
}
bool Near(std::uint32_t pixel, int r, int g, int b) {
    return std::abs(Channel(pixel, 0) - r) < 24 && std::abs(Channel(pixel, 8) - g) < 24 &&
           std::abs(Channel(pixel, 16) - b) < 24;
}
// The sample people's face, and the grey of the sample armoury's pieces.
bool Skin(std::uint32_t pixel) {
    return Near(pixel, 30 * 255 / 31, 22 * 255 / 31, 16 * 255 / 31);
}
bool Grey(std::uint32_t pixel) {
    return Near(pixel, 24 * 255 / 31, 24 * 255 / 31, 24 * 255 / 31);
}

class DeathRoadTest : public AppTest::WorldViewRoadTest {
protected:
    DeathRoadTest() : WorldViewRoadTest("death-road", WithTwoMen()) {}

    // The pixels of the world target in a square around a point of the world view.
    static std::vector<std::uint32_t> Around(GameController& game, int x, int y, int half) {
        const Platform::RenderTarget2D* target = game.get_RenderTargets().WorldTarget();
        if (!target)
            return {};
        const int left = std::clamp(x - half, 0, target->Width() - 1);
        const int top = std::clamp(y - half, 0, target->Height() - 1);
        return TargetPixels(target, {left, top, std::min(2 * half, target->Width() - left),
                                     std::min(2 * half, target->Height() - top)});
    }
    static long Count(const std::vector<std::uint32_t>& pixels, bool (*match)(std::uint32_t)) {
        return std::count_if(pixels.begin(), pixels.end(), match);
    }
    // Where the matching pixels of the square around a point lie, relative to that point: their
    // count, the mean column and the lowest row.
    struct Spot {
        long count = 0;
        double meanX = 0;
        int bottom = 0;
    };
    static Spot SpotAround(GameController& game, int x, int y, int half, bool (*match)(std::uint32_t)) {
        const Platform::RenderTarget2D* target = game.get_RenderTargets().WorldTarget();
        Spot spot;
        if (!target)
            return spot;
        const int left = std::clamp(x - half, 0, target->Width() - 1);
        const int top = std::clamp(y - half, 0, target->Height() - 1);
        const int width = std::min(2 * half, target->Width() - left);
        const std::vector<std::uint32_t> pixels =
            TargetPixels(target, {left, top, width, std::min(2 * half, target->Height() - top)});
        double sumX = 0;
        spot.bottom = -2 * half;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (!match(pixels[i]))
                continue;
            ++spot.count;
            sumX += double(left + int(i) % width - x);
            spot.bottom = std::max(spot.bottom, top + int(i) / width - y);
        }
        if (spot.count > 0)
            spot.meanX = sumX / double(spot.count);
        return spot;
    }
    // The middle of a mobile's figure in the world view, and of a corpse lying on its tile.
    static Platform::Point FigureOf(const Mobile& mobile) {
        return {mobile.ScreenPosition.X + int(mobile.Offset.x) + 22,
                mobile.ScreenPosition.Y + int(mobile.Offset.y - mobile.Offset.z) + 19 - 10};
    }
    // A corpse's foot point: where a living body on its tile stands.
    static Platform::Point CorpseOf(const Item& corpse) {
        return {corpse.ScreenPosition.X + 22, corpse.ScreenPosition.Y + 19};
    }
    void SendTick(const std::vector<Bytes>& packets) { shard.SendToGame(Connection(), packets); }
};

TEST_F(DeathRoadTest, AnotherPlayersDeathInViewDrawsTheCorpseTheGhostAndWhatItWearsAgain) {
    const DeathTick dying = Dying();
    const DeathTick neighbour = Neighbour();
    int frames = 0;
    road.Then("both men drawn beside the character", [&](GameController& game) {
        World* world = GameWorld(game);
        const Mobile* a = world ? world->FindMobile(dying.mobile) : nullptr;
        const Mobile* b = world ? world->FindMobile(neighbour.mobile) : nullptr;
        return a && b && a->FrameBounds.height > 0 && b->FrameBounds.height > 0 && ++frames > 10;
    });
    road.Then("the neighbouring packets in one tick", [&](GameController&) {
        SendTick(neighbour.TickAndNeighbours());
        return true;
    });
    road.Then("the second man's ghost gone with what it wore", [&](GameController& game) {
        World* world = GameWorld(game);
        return world && world->CorpseManager && !world->FindMobile(neighbour.mobile) &&
               !world->FindItem(neighbour.worn) && !world->FindItem(neighbour.corpse);
    });
    frames = 0;
    road.Then("frames over what is left of him", [&](GameController&) { return ++frames > 30; });
    road.Then("the death tick of the first man", [&](GameController&) {
        SendTick(dying.Tick());
        return true;
    });
    Spot corpseSkin;
    long ghostSkin = 0, ghostGrey = 0;
    std::size_t bodyEntries = 1;
    // Counted in the step itself: the world target read is the last drawing, which must show the corpse.
    int corpseFrames = 0;
    road.Then("the body has fallen, the corpse and the dressed ghost are drawn", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world)
            return false;
        const Mobile* ghost = world->FindMobile(dying.mobile);
        const Item* corpse = world->FindItem(dying.corpse);
        // The falling body's own animation is over once the corpse manager lets the corpse draw.
        if (!ghost || !corpse || ghost->Graphic != dying.ghostBody ||
            !ghost->FindItemByLayer(dying.wornLayer) || !world->CorpseManager ||
            world->CorpseManager->Exists(dying.corpse, 0) || ghost->FrameBounds.height <= 0)
            return false;
        if (++corpseFrames < 10)
            return false;
        bodyEntries = world->Mobiles.count(dying.mobile | 0x80000000);
        const Platform::Point c = CorpseOf(*corpse);
        const Platform::Point g = FigureOf(*ghost);
        corpseSkin = SpotAround(game, c.x, c.y, 40, Skin);
        const std::vector<std::uint32_t> around = Around(game, g.x, g.y, 24);
        ghostSkin = Count(around, Skin);
        ghostGrey = Count(around, Grey);
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // The falling body's entry is gone from the world once its corpse is drawn.
    EXPECT_EQ(bodyEntries, 0U);
    // The sample body's face: over the corpse's foot point, on its tile's centre line.
    EXPECT_GT(corpseSkin.count, 4) << "the corpse drawn where the body fell";
    EXPECT_NEAR(corpseSkin.meanX, 0.0, 4.0) << "the corpse drawn on its tile's centre line";
    EXPECT_LT(corpseSkin.bottom, 0) << "the corpse drawn above its foot point";
    EXPECT_GT(ghostSkin, 4) << "the ghost drawn";
    EXPECT_GT(ghostGrey, 10) << "the item worn again drawn on the ghost";
}

} // namespace
