// Dry areas: when the pass is wanted, which floor is covered, runs, strips and patches, re-collection,
// fading, loaded chunks only, culling by the converted rectangle, and the light target under a covered floor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LightPassFixture.h"
#include "game/Multi.h"
#include "scenes/effects/VesmarDryAreas.h"

using namespace LightPassTest;

namespace {

constexpr std::uint16_t RoofTile = 0x300;
constexpr std::uint16_t FloorTile = 0x301;

class DryAreasTest : public LightPassFixture {
protected:
    void SetUp() override {
        LightPassFixture::SetUp();
        Tile(RoofTile, TileFlag::Roof);
        Tile(FloorTile, TileFlag::Surface);
        Mist(true);
    }

    // Roof pieces over the tiles x0..x1, y0..y1.
    void Roof(int x0, int x1, int y0, int y1, std::int8_t z) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                PutStatic(RoofTile, x, y, z);
    }

    // The frame values the pass reads: a window of 11..21 around the player, nothing culled.
    VesmarLightView View() const {
        VesmarLightView view;
        view.world = w.get();
        view.MaxZ = 127;
        view.MaxGroundZ = 127;
        view.NoDrawRoofs = true;
        view.TileMinX = view.TileMinY = 11;
        view.TileMaxX = view.TileMaxY = 21;
        view.CullMinX = view.CullMinY = -1000;
        view.CullMaxX = view.CullMaxY = 1000;
        view.Now = FrameClock::Now;
        return view;
    }

    VesmarDryAreas dry{Sky()};
};

} // namespace

TEST_F(DryAreasTest, ThePassIsWantedOnlyUnderCoverInTheMistAtTheFullLightLevel) {
    Sky().Update(*w);
    ASSERT_EQ(Sky().get_Quality(), 2);
    ASSERT_GT(Sky().get_Fog(), 0.004f);
    struct Case {
        const char* name;
        int maxZ;
        bool noDrawRoofs;
        bool noDry;
        int livingLight;
        bool mist;
        bool wanted;
    };
    for (const Case& c : {Case{"roofs hidden", 127, true, false, 2, true, true},
                          Case{"under cover", 40, false, false, 2, true, true},
                          Case{"in the open", 127, false, false, 2, true, false},
                          Case{"benchmark switch", 40, true, true, 2, true, false},
                          Case{"light level 1", 40, true, false, 1, true, false},
                          Case{"no mist", 40, true, false, 2, false, false}}) {
        VesmarSky::Bench.noDry = c.noDry;
        ProfileManager::Current->VesmarLivingLight = c.livingLight;
        Mist(c.mist);
        Sky().Update(*w);
        VesmarLightView view = View();
        view.MaxZ = c.maxZ;
        view.NoDrawRoofs = c.noDrawRoofs;
        EXPECT_EQ(dry.Wanted(view), c.wanted) << c.name;
    }
    VesmarLightView none = View();
    none.world = nullptr;
    EXPECT_FALSE(dry.Wanted(none));
}

TEST_F(DryAreasTest, ACeilingTwelveAboveTheFloorCoversItAndTheGapStopsAtEighty) {
    struct Case {
        std::int8_t roof;
        int patches;
        int lift;
    };
    // One lone covered cell: a patch lifted by its gap.
    for (const Case& c : {Case{11, 0, 0}, Case{12, 1, 48}, Case{20, 1, 80}, Case{60, 1, 80}}) {
        Static& roof = PutStatic(RoofTile, 16, 16, c.roof);
        dry.Collect(View());
        EXPECT_EQ(dry.DryPatchCount, c.patches) << int(c.roof);
        EXPECT_EQ(dry.DryRunCount + dry.DryStripCount, 0) << int(c.roof);
        if (dry.DryPatchCount == 1) {
            EXPECT_EQ(dry.DryPatches[0].X, 0);
            EXPECT_EQ(dry.DryPatches[0].Y, 32 * 22);
            EXPECT_EQ(dry.DryPatches[0].Lift, c.lift) << int(c.roof);
        }
        roof.RemoveFromTile();
    }
}

TEST_F(DryAreasTest, WhatCountsAsFloorAndAsCover) {
    struct Case {
        const char* name;
        std::uint16_t graphic;
        std::int8_t z;
        int maxZ;
        bool noDrawRoofs;
        bool covered;
    };
    Tile(0x302, TileFlag::Surface | TileFlag::Roof);
    for (const Case& c :
         {Case{"hidden roof", RoofTile, 20, 127, true, true},
          Case{"shown roof below the limit", RoofTile, 20, 127, false, false},
          Case{"surface at the limit", FloorTile, 20, 20, false, true},
          Case{"surface below the limit raises the floor", FloorTile, 20, 30, false, false}}) {
        Static& cover = PutStatic(c.graphic, 16, 16, c.z);
        VesmarLightView view = View();
        view.MaxZ = c.maxZ;
        view.NoDrawRoofs = c.noDrawRoofs;
        dry.Collect(view);
        EXPECT_EQ(dry.DryPatchCount == 1, c.covered) << c.name;
        cover.RemoveFromTile();
    }

    // A floor surface under a roof 11 above it: not covered; land above the ground limit is no floor.
    Static& floor = PutStatic(FloorTile, 16, 16, 9);
    Static& roof = PutStatic(RoofTile, 16, 16, 20);
    dry.Collect(View());
    EXPECT_EQ(dry.DryPatchCount, 0);
    floor.RemoveFromTile();
    VesmarLightView low = View();
    low.MaxGroundZ = -1;
    dry.Collect(low);
    EXPECT_EQ(dry.DryPatchCount, 0);
    roof.RemoveFromTile();

    // A house piece hidden by the designer or of the placement preview covers nothing.
    for (const bool preview : {false, true}) {
        auto piece = Multi::Create(*w, RoofTile);
        piece->X = piece->Y = 16;
        piece->Z = piece->PriorityZ = 20;
        if (preview)
            piece->IsHousePreview = true;
        else
            piece->State = CHMOF_IGNORE_IN_RENDER;
        piece->AddToTile(16, 16);
        dry.Collect(View());
        EXPECT_EQ(dry.DryPatchCount, 0) << preview;
        piece->State = 0;
        piece->IsHousePreview = false;
        dry.Collect(View());
        EXPECT_EQ(dry.DryPatchCount, 1) << preview;
        piece->RemoveFromTile();
    }
}

TEST_F(DryAreasTest, InnerCellsMergeIntoScreenRowRunsAndTheFrontEdgeGetsStrips) {
    // 5 x 5 roofs: 3 x 3 inner cells lie on five screen rows.
    Roof(14, 18, 14, 18, 20);
    dry.Collect(View());
    ASSERT_EQ(dry.DryRunCount, 5);
    std::int32_t cells = 0;
    for (int i = 0; i < dry.DryRunCount; ++i)
        cells += dry.DryRuns[std::size_t(i)].width / 44;
    EXPECT_EQ(cells, 9);
    // The middle row runs over (15, 17), (16, 16), (17, 15).
    bool middle = false;
    for (int i = 0; i < dry.DryRunCount; ++i)
        middle |= dry.DryRuns[std::size_t(i)].x == (15 - 17) * 22 - 22 &&
                  dry.DryRuns[std::size_t(i)].y == 32 * 22 - 22 &&
                  dry.DryRuns[std::size_t(i)].width == 3 * 44;
    EXPECT_TRUE(middle);
    // The lower edges (x = 18 or y = 18, not both at the far corner's neighbours) have strips.
    EXPECT_EQ(dry.DryStripCount, 7);
    EXPECT_EQ(dry.DryPatchCount, 16 - 7);
    const Platform::Rectangle corner{(18 - 18) * 22 - 22, 36 * 22 - 80, 44, 80 + 22};
    bool found = false;
    for (int i = 0; i < dry.DryStripCount; ++i)
        found |= dry.DryStrips[std::size_t(i)].x == corner.x && dry.DryStrips[std::size_t(i)].y == corner.y &&
                 dry.DryStrips[std::size_t(i)].height == corner.height;
    EXPECT_TRUE(found);

    // The front-strip benchmark switch turns strips into flat patches.
    VesmarSky::Bench.oldFront = true;
    dry.Collect(View());
    EXPECT_EQ(dry.DryStripCount, 0);
    EXPECT_EQ(dry.DryPatchCount, 16);

    // A step in the floor height splits the middle row.
    VesmarSky::Bench.oldFront = false;
    PutStatic(FloorTile, 17, 15, 4);
    dry.Collect(View());
    EXPECT_EQ(dry.DryRunCount, 6);
}

TEST_F(DryAreasTest, OnlyLoadedChunksAreReadAndNoneIsLoaded) {
    Roof(16, 16, 16, 16, 20);
    ASSERT_NE(w->Map->PeekChunk(16, 16), nullptr);
    ASSERT_EQ(w->Map->PeekChunk(0, 0), nullptr);
    VesmarLightView view = View();
    view.TileMinX = view.TileMinY = -5;
    view.TileMaxX = view.TileMaxY = 31;
    dry.Collect(view);
    EXPECT_EQ(dry.DryPatchCount, 1);
    EXPECT_EQ(w->Map->PeekChunk(0, 0), nullptr);
    EXPECT_EQ(w->Map->PeekChunk(31, 31), nullptr);

    // A destroyed chunk still in its slot is skipped and not loaded again.
    Chunk* chunk = w->Map->PeekChunk(16, 16);
    chunk->IsDestroyed = true;
    dry.Collect(View());
    EXPECT_EQ(dry.DryPatchCount, 0);
    EXPECT_TRUE(chunk->IsDestroyed);
    chunk->IsDestroyed = false;

    // Wider or taller than 512 cells, or empty: nothing.
    for (const auto& [minX, maxX] : {std::pair{0, 512}, std::pair{16, 15}}) {
        view = View();
        view.TileMinX = minX;
        view.TileMaxX = maxX;
        dry.Collect(view);
        EXPECT_EQ(dry.DryPatchCount, 0) << minX << ".." << maxX;
    }
    view = View();
    view.TileMinX = 0;
    view.TileMaxX = 511;
    dry.Collect(view);
    EXPECT_EQ(dry.DryPatchCount, 1);
}

TEST_F(DryAreasTest, ListsAreCollectedOnChangeAndEveryHalfSecond) {
    Roof(16, 16, 16, 16, 20);
    Sky().Update(*w);
    batcher_->Begin();
    VesmarLightView view = View();
    const auto frame = [&](std::uint32_t now) {
        view.Now = now;
        dry.Draw(*batcher_, view, {});
        return dry.Stats.collections;
    };
    EXPECT_EQ(frame(1000), 1u) << "the first frame collects";
    EXPECT_EQ(frame(1500), 1u);
    EXPECT_EQ(frame(1501), 2u);
    view.MaxZ = 60;
    EXPECT_EQ(frame(1502), 3u);
    view.NoDrawRoofs = false;
    EXPECT_EQ(frame(1503), 4u);
    view.TileMaxY = 22;
    EXPECT_EQ(frame(1504), 5u);
    EXPECT_EQ(frame(1505), 5u);
    batcher_->End();
}

TEST_F(DryAreasTest, TheStrengthFadesInAndOutOverThreeHundredMilliseconds) {
    Roof(16, 16, 16, 16, 20);
    Sky().Update(*w);
    batcher_->Begin();
    VesmarLightView view = View();
    const auto frame = [&](std::uint32_t now) {
        view.Now = now;
        dry.Draw(*batcher_, view, {});
        return dry.DryFade;
    };
    dry.DryFadeTime = 1000;
    EXPECT_NEAR(frame(1150), 0.5f, 1e-4f);
    EXPECT_NEAR(frame(1300), 1.0f, 1e-4f);
    EXPECT_NEAR(frame(2000), 1.0f, 1e-4f);
    // Out of cover: the last lists stay and fade out, then everything is emptied.
    view.NoDrawRoofs = false;
    EXPECT_NEAR(frame(2060), 0.8f, 1e-4f);
    EXPECT_EQ(dry.DryPatchCount, 1);
    EXPECT_NEAR(frame(3000), 0.0f, 1e-4f);
    frame(3016);
    EXPECT_EQ(dry.DryPatchCount, 0);
    EXPECT_EQ(dry.DryLastMaxZ, std::numeric_limits<std::int32_t>::min());

    // With the snapshot clock the fade jumps.
    VesmarSky::Bench.ticksOverride = 5000;
    view.NoDrawRoofs = true;
    EXPECT_EQ(frame(3020), 1.0f);
    batcher_->End();
}

TEST_F(DryAreasTest, TheCullRectangleIsConvertedSafely) {
    // One lone cell: a patch of three pieces at view (0, 704) with the offsets at 0.
    Roof(16, 16, 16, 16, 20);
    Sky().Update(*w);
    VesmarSky::Bench.ticksOverride = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float minX, minY, maxX, maxY;
        int sprites;
    };
    for (const Case& c :
         {Case{"around it", -100, 0, 100, 1000, 3}, Case{"huge", -1e30f, -1e30f, 1e30f, 1e30f, 3},
          // NaN is 0: the patch spans -33..33, so it still overlaps on the left.
          Case{"NaN right", -100, 0, nan, 1000, 3}, Case{"NaN below", -100, 0, 100, nan, 0},
          Case{"left of it", -200, 0, -33, 1000, 0}, Case{"just overlapping", 32, 0, 1000, 1000, 3}}) {
        VesmarDryAreas pass{Sky()};
        VesmarLightView view = View();
        view.CullMinX = c.minX;
        view.CullMinY = c.minY;
        view.CullMaxX = c.maxX;
        view.CullMaxY = c.maxY;
        batcher_->Begin();
        pass.Draw(*batcher_, view, [&]() -> const Platform::Texture2D* {
            scene->Lights().EnsureGlowTexture(*batcher_);
            return scene->Lights().GlowTexture.get();
        });
        batcher_->End();
        EXPECT_EQ(pass.Stats.sprites, c.sprites) << c.name;
    }
}

TEST_F(DryAreasTest, UnderTheRunsTheLightTargetKeepsItsColourAndLosesAlpha) {
    // A roof over the square around the player, which hides roofs. (5, 170) is open ground.
    Roof(14, 18, 14, 18, 20);
    Mist(false);
    ASSERT_TRUE(Frame(1000));
    ASSERT_TRUE(scene->NoDrawRoofs);
    EXPECT_EQ(LightPixel(88, 70).a, 255);

    // Half way in: (88, 70) lies under the runs of (16, 16) and (16, 15), each taking half.
    Mist(true);
    ASSERT_TRUE(Frame(1150));
    ASSERT_NE(scene->Lights().Dry, nullptr);
    EXPECT_NEAR(scene->Lights().Dry->DryFade, 0.5f, 1e-4f);
    EXPECT_GT(scene->Lights().Dry->Stats.sprites, 0);
    Platform::Color open = LightPixel(5, 170);
    Platform::Color covered = LightPixel(88, 70);
    EXPECT_EQ(open.a, 255);
    EXPECT_EQ(covered.PackedValue() & 0xFFFFFFu, open.PackedValue() & 0xFFFFFFu);
    EXPECT_NEAR(covered.a, 255 * 0.25, 2);

    ASSERT_TRUE(Frame(1300));
    open = LightPixel(5, 170);
    covered = LightPixel(88, 70);
    EXPECT_EQ(covered.a, 0);
    EXPECT_EQ(covered.PackedValue() & 0xFFFFFFu, open.PackedValue() & 0xFFFFFFu);
    // Runs also lie under (70, 100); the front strip of (17, 18) sets it back to full alpha.
    EXPECT_EQ(LightPixel(70, 100).a, 255);
}
