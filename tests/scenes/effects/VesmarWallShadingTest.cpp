// Wall shading: shade levels and what shades, the list cache with its keys, refresh spread and sweep, the
// near smear, level-by-level drawing and the group cache, wall edges, and a light cut behind a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "LightPassFixture.h"
#include "game/Multi.h"
#include "scenes/effects/VesmarWallShading.h"

using namespace LightPassTest;

namespace {

constexpr std::uint16_t Beam = 0x400;
constexpr std::uint16_t RoofBeam = 0x401;
constexpr std::uint16_t Ledge = 0x402;
constexpr std::uint16_t NoArt = 0x403;
// A west-facing wall: its foot runs out to the left.
constexpr std::uint16_t WallWest = 0x404;
constexpr std::uint16_t WallHalf = 20;

// Feeds lights to the shading as the light pass does and looks at what it keeps. Light registers a
// light, which finds or collects a shade list and queues a job if that list has sprites.
// DrawLights then draws the queued jobs and reports in which order the lights came. Lists and
// groups stay in the shading between frames, so a test that needs a fresh start resets the shared
// pointer.
class WallShadingTest : public LightPassFixture {
protected:
    void SetUp() override {
        LightPassFixture::SetUp();
        // Tile data decides whether a piece is a wall, roof or floor, the art whether it has
        // anything to draw. NoArt gets only the former, to test a known tile without a picture.
        Tile(Beam, TileFlag::None);
        Tile(RoofBeam, TileFlag::Roof);
        Tile(Ledge, TileFlag::Surface);
        Tile(NoArt, TileFlag::None);
        Tile(WallWest, TileFlag::Wall, WallHalf);
        const auto solid = [](int, int) { return true; };
        Art(Beam, 44, 44, solid);
        Art(RoofBeam, 44, 44, solid);
        Art(Ledge, 44, 44, solid);
        // Only the columns left of the middle are opaque, so the edge detection finds the left
        // foot and no right one.
        Art(WallWest, 44, 60, [](int x, int) { return x < 22; });
        Sky().Update(*w);
        // Checked once here, so a sky without any quality stops the test at setup and not in a
        // later expectation.
        ASSERT_NE(Sky().get_Quality(), 0);
    }

    // Made on demand and stored in the scene's lights, so AddShade works on the same object. After
    // a reset the next call starts without lists, jobs or counters.
    VesmarWallShading& Shading() {
        if (!scene->Lights().Shading)
            scene->Lights().Shading = std::make_shared<VesmarWallShading>(Sky());
        return *scene->Lights().Shading;
    }

    // A light of the test's lamp size registered as the light pass registers it.
    bool Light(std::int32_t index, std::int32_t x, std::int32_t y, std::int8_t z) {
        // The last two numbers are the light's half size. They are part of the list's key, so
        // another size gets its own list.
        return scene->Lights().AddShade(index, std::uint16_t(x), std::uint16_t(y), z, 88, 88, {}, 16, 16);
    }

    ShadeList& OnlyList() {
        // EXPECT, because ASSERT can only be used in a function that returns void. The reference
        // stays valid while the list is in the map.
        EXPECT_EQ(Shading().ShadeLists.size(), 1u);
        return *Shading().ShadeLists.begin()->second;
    }

    // Draws this frame's jobs with the light drawer recording the light indices.
    std::vector<std::int32_t> DrawLights() {
        std::vector<std::int32_t> drawn;
        batcher_->Begin();
        // The drawer is called once per light, after the shading has prepared the stencilled area
        // or group that the light belongs to. The order of the calls is what the level test
        // checks.
        Shading().DrawShades(*batcher_, View(), false, [&](std::int32_t i, bool squared) {
            EXPECT_TRUE(squared);
            drawn.push_back(i);
        });
        batcher_->End();
        return drawn;
    }

    VesmarLightView View() const {
        VesmarLightView view;
        view.world = w.get();
        view.MaxZ = scene->MaxZ;
        // Tile (16, 16) at height 0 is drawn at (88, 88).
        view.ViewOffsetX = -88;
        // Tile (16, 16) projects to (0, 704). The offsets are subtracted, which gives 0 + 88 and
        // 704 - 616 = 88.
        view.ViewOffsetY = 616;
        // Bounds this wide keep the view's culling from dropping a piece, so the counts depend on
        // the shading alone.
        view.CullMinX = view.CullMinY = -100000;
        view.CullMaxX = view.CullMaxY = 100000;
        view.Now = FrameClock::Now;
        return view;
    }
};

} // namespace

// The expected levels fit one rule: the greater of floor + 15 and light height + 1. For a light at
// 20 over land at 0 that is 21; with a ledge at 12 it is 27. A surface above the light is ignored.
// Without a known floor, and for glows, the level is the light's height + 15.
TEST_F(WallShadingTest, TheShadeLevelFollowsTheFloorUnderTheLight) {
    struct Case {
        const char* name;
        int x, y;
        std::int8_t z;
        // -1 means no ledge at all; the land is then the only floor.
        std::int8_t ledge;
        bool glow;
        int level;
        // The ledge is a house piece: 0 none, CHMOF_IGNORE_IN_RENDER hidden, -1 of the placement preview.
        int house = 0;
    };
    // The land is at 0; tile (1, 1) lies in a chunk that is not loaded.
    for (const Case& c :
         {Case{"land 5 below", 16, 16, 5, -1, false, 15}, Case{"land 14 below", 16, 16, 14, -1, false, 15},
          Case{"land 20 below", 16, 16, 20, -1, false, 21},
          Case{"a surface below", 16, 16, 20, 12, false, 27},
          Case{"a surface above is no floor", 16, 16, 10, 30, false, 15},
          Case{"a hidden house floor below", 16, 16, 20, 12, false, 27, CHMOF_IGNORE_IN_RENDER},
          Case{"a previewed house floor below", 16, 16, 20, 12, false, 27, -1},
          Case{"no floor known", 1, 1, 5, -1, false, 20}, Case{"a glow", 16, 16, 5, -1, true, 20}}) {
        // The lists are cached by key, so without the reset a case could get the floor of the one
        // before, and OnlyList would find more than one list.
        scene->Lights().Shading.reset();
        GameObject* ledge = c.ledge >= 0 && c.house == 0 ? &Put(Ledge, c.x, c.y, c.ledge) : nullptr;
        std::unique_ptr<Multi> piece;
        if (c.house != 0) {
            // House pieces are Multi objects, so the fixture's Put for statics does not serve.
            // Hidden and previewed floors still count as floors for the light.
            piece = Multi::Create(*w, Ledge);
            piece->X = std::uint16_t(c.x);
            piece->Y = std::uint16_t(c.y);
            piece->Z = piece->PriorityZ = c.ledge;
            if (c.house < 0)
                piece->IsHousePreview = true;
            else
                piece->State = std::uint32_t(c.house);
            piece->AddToTile(c.x, c.y);
            ledge = piece.get();
        }
        // A negative index marks a glow, and ~0 is the first one; lamps count up from 0.
        scene->Lights().AddShade(c.glow ? ~0 : 0, std::uint16_t(c.x), std::uint16_t(c.y), c.z, 88, 88, {}, 16,
                                 16);
        EXPECT_EQ(OnlyList().ShadeLevel, c.level) << c.name;
        // The piece leaves the tile before its unique_ptr frees it at the end of the iteration,
        // and the next case starts with a bare tile.
        if (ledge)
            ledge->RemoveFromTile();
    }
    EXPECT_EQ(w->Map->PeekChunk(1, 1), nullptr) << "collecting loaded a chunk";
}

// A piece shades from the level 15 up to 15 + 60 = 75, so 14 and 76 fall just outside. It must
// also lie below the scene's MaxZ, be allowed to draw, have art and not be fully faded. Roofs
// count unless the scene hides them.
TEST_F(WallShadingTest, OnlyVisibleStaticsWellAboveTheGroundShade) {
    struct Case {
        const char* name;
        std::uint16_t graphic;
        std::int8_t z;
        int maxZ;
        bool noDrawRoofs;
        std::uint8_t alpha;
        bool drawable;
        bool shades;
    };
    // The light at (16, 16, 0) has the shade level 15; the pieces stand on (16, 17).
    for (const Case& c : {Case{"a beam at 20", Beam, 20, 127, false, 255, true, true},
                          Case{"14 above the ground", Beam, 14, 127, false, 255, true, false},
                          Case{"above level + 60", Beam, 76, 127, false, 255, true, false},
                          Case{"at the height limit", Beam, 20, 20, false, 255, true, false},
                          Case{"invisible", Beam, 20, 127, false, 0, true, false},
                          Case{"not drawable", Beam, 20, 127, false, 255, false, false},
                          Case{"no art", NoArt, 20, 127, false, 255, true, false},
                          Case{"a roof", RoofBeam, 20, 127, false, 255, true, true},
                          Case{"a hidden roof", RoofBeam, 20, 127, true, 255, true, false}}) {
        // All cases use the same light and so the same key. A kept list would hide the changes to
        // the piece and the scene.
        scene->Lights().Shading.reset();
        scene->MaxZ = std::int8_t(c.maxZ);
        scene->NoDrawRoofs = c.noDrawRoofs;
        Static& piece = Put(c.graphic, 16, 17, c.z);
        piece.AlphaHue = c.alpha;
        piece.AllowedToDraw = c.drawable;
        // A list is made even when nothing shades, so that the empty result is cached too. Only a
        // list with sprites makes AddShade return true and queue a job.
        EXPECT_EQ(Light(0, 16, 16, 0), c.shades) << c.name;
        EXPECT_EQ(OnlyList().SpriteCount, c.shades ? 1 : 0) << c.name;
        EXPECT_EQ(Shading().ShadeJobCount, c.shades ? 1 : 0) << c.name;
        piece.RemoveFromTile();
    }
}

TEST_F(WallShadingTest, ListsAreSharedByKeyAndRefreshedWithASpreadAndOnAHeightChange) {
    Put(Beam, 16, 17, 20);
    Light(0, 16, 16, 0);
    Light(1, 16, 16, 0);
    EXPECT_EQ(Shading().ShadeLists.size(), 1u);
    // Another height, and below another half size, each give a new key although the tile is the
    // same.
    Light(2, 16, 16, 1);
    scene->Lights().AddShade(3, 16, 16, 0, 88, 88, {}, 17, 16);
    EXPECT_EQ(Shading().ShadeLists.size(), 3u);
    // Glows of one 4 x 4 block at one height share a list.
    scene->Lights().AddShade(~0, 16, 16, 0, 88, 88, {}, 560, 340);
    scene->Lights().AddShade(~1, 19, 18, 0, 88, 88, {}, 560, 340);
    EXPECT_EQ(Shading().ShadeLists.size(), 4u);
    // Blocks are tile / 4: x 16 and 19 are both in block 4, while 20 starts block 5.
    scene->Lights().AddShade(~2, 20, 16, 0, 88, 88, {}, 560, 340);
    EXPECT_EQ(Shading().ShadeLists.size(), 5u);
    // Seven lights were registered, but the two that shared a list caused no collection.
    EXPECT_EQ(Shading().Stats.collections, 5u);

    const std::uint64_t key = 16u | 16u << 16 | std::uint64_t(16) << 40 | std::uint64_t(16) << 51;
    // The spread keeps lists made in the same frame from being refreshed together. Only the low
    // byte of the key matters here: 16 * 37 = 592, and 592 & 0xFF = 80.
    const std::uint32_t spread = std::uint32_t(key * 37 & 0xFF);
    ShadeList& list = *Shading().ShadeLists.at(key);
    const std::uint32_t start = FrameClock::Now;
    // Registers the light at the given time and tells when its list was last collected. An
    // unchanged time means that the cached list was used.
    const auto at = [&](std::uint32_t now) {
        FrameClock::Now = now;
        Light(0, 16, 16, 0);
        return list.CollectedAt;
    };
    // With the spread of 80 a list is kept up to an age of 580 ms, inclusive, and is collected
    // again at 581.
    EXPECT_EQ(at(start + 500 + spread), start);
    EXPECT_EQ(at(start + 501 + spread), start + 501 + spread);
    // Entering a building collects again at once.
    scene->MaxZ = 40;
    // Only 99 ms after the last collection, so the age alone would not cause this one.
    EXPECT_EQ(at(start + 600 + spread), start + 600 + spread);
    EXPECT_EQ(list.MaxZ, 40);
    // Hiding the roofs changes what may shade, so it also forces a collection, here 1 ms after the
    // last.
    scene->NoDrawRoofs = true;
    EXPECT_EQ(at(start + 601 + spread), start + 601 + spread);
}

TEST_F(WallShadingTest, TheSweepDropsListsUnusedForTwoSecondsAtMostEveryFourSeconds) {
    Put(Beam, 16, 17, 20);
    // Three heights make three lists, last used at 1000, 3500 and 4001 ms. The sweep runs inside
    // the registration of a light, so time alone removes nothing.
    FrameClock::Now = 1000;
    Light(0, 16, 16, 0);
    FrameClock::Now = 3500;
    Light(0, 16, 16, 1);
    EXPECT_EQ(Shading().ShadeLists.size(), 2u);
    FrameClock::Now = 4000;
    Light(0, 16, 16, 2);
    EXPECT_EQ(Shading().ShadeLists.size(), 3u) << "no sweep before 4000 ms";
    // More than 4000 ms since time 0, so the sweep runs. The first list has been idle for 3001 ms
    // and goes; the second has been idle for only 501 ms and stays.
    FrameClock::Now = 4001;
    Light(0, 16, 16, 2);
    EXPECT_EQ(Shading().ShadeLists.size(), 2u);
    EXPECT_EQ(Shading().ShadeSweepTime, 4001u);
    // The second list has now been idle for 3100 ms, but it can only go with the next sweep, more
    // than 4000 ms after 4001.
    FrameClock::Now = 6600;
    Light(0, 16, 16, 2);
    EXPECT_EQ(Shading().ShadeLists.size(), 2u) << "the next sweep waits";
    FrameClock::Now = 8002;
    Light(0, 16, 16, 2);
    EXPECT_EQ(Shading().ShadeLists.size(), 1u);
}

TEST_F(WallShadingTest, OnlyTheLowerEdgeOfANearAreaKeepsItsSmear) {
    // Four beams in a square. Only (16, 17) has neighbours on both its x + 1 and y + 1 side, so
    // its lower edge is covered and needs no smear.
    for (int y = 17; y <= 18; ++y)
        for (int x = 16; x <= 17; ++x)
            Put(Beam, x, y, 20);
    Light(0, 16, 16, 0);
    ShadeList& list = OnlyList();
    ASSERT_EQ(list.SpriteCount, 4);
    for (int i = 0; i < list.SpriteCount; ++i) {
        const ShadeSprite& s = list.Sprites[std::size_t(i)];
        EXPECT_EQ(s.Near, !(s.TileX == 16 && s.TileY == 17)) << s.TileX << "," << s.TileY;
    }
    // The bounds reach 30 below the near sprites.
    const ShadeSprite* lowest = &list.Sprites[0];
    // The greatest Y is the lowest on screen. The bounds have to reach past its 44 pixels of art,
    // or the smear would be cut off.
    for (int i = 0; i < list.SpriteCount; ++i)
        if (list.Sprites[std::size_t(i)].Y > lowest->Y)
            lowest = &list.Sprites[std::size_t(i)];
    EXPECT_EQ(list.Bounds.Bottom(), lowest->Y + 44 + 30);

    // The smear has five steps at the full light level, three below it.
    for (const auto& [living, draws] : {std::pair{2, 4 + 3 * 5}, std::pair{1, 4 + 3 * 3}}) {
        ProfileManager::Current->VesmarLivingLight = living;
        // The sky takes over the changed setting only in its Update. The sprite counter adds up
        // across draws and has to be cleared by hand.
        Sky().Update(*w);
        Shading().Stats.sprites = 0;
        // A lamp whose rectangle holds every sprite and its smear.
        ASSERT_TRUE(scene->Lights().AddShade(0, 16, 16, 0, 88, 88, {}, 128, 128));
        DrawLights();
        EXPECT_EQ(Shading().Stats.sprites, draws) << living;
    }
}

TEST_F(WallShadingTest, LevelsAreDrawnInOrderWallJobsOneByOneThenTheRestTogether) {
    // Walls around (8, 8), beams over (24, 24) and (26, 24).
    for (int x = 6; x <= 10; ++x)
        Put(WallWest, x, 9, 0);
    Put(Beam, 24, 25, 40);
    Put(Beam, 26, 25, 40);
    Put(Beam, 25, 26, 40);
    // Lights at height 20 get level 21 and those at 0 get level 15. Registration is mixed on
    // purpose: the drawing has to sort by level, then put wall jobs first, and keep the order of
    // registration among equals.
    EXPECT_TRUE(Light(0, 24, 24, 20));
    EXPECT_TRUE(Light(1, 8, 8, 20));
    EXPECT_TRUE(Light(2, 8, 8, 0));
    EXPECT_TRUE(Light(3, 26, 24, 20));
    EXPECT_TRUE(Light(4, 8, 7, 0));
    ASSERT_EQ(Shading().ShadeJobCount, 5);
    // Level 15: the two wall jobs; level 21: its wall job, then both others together.
    EXPECT_EQ(DrawLights(), (std::vector<std::int32_t>{2, 4, 1, 0, 3}));
    // Drawing uses up the jobs, so lights have to be registered again for every frame.
    EXPECT_EQ(Shading().ShadeJobCount, 0);
    // Additive blending has to be in force afterwards, because the lights drawn next are added to
    // the target.
    EXPECT_EQ(batcher_->CurrentBlendState(), Platform::BlendState::Additive());

    // The lists without walls at level 21 share one group; the beam under both is merged once.
    ASSERT_EQ(Shading().ShadeGroups.size(), 1u);
    // Groups are kept under twice their level, here 42. Wall jobs make no group, since each of
    // them is drawn by itself.
    ShadeGroup& group = *Shading().ShadeGroups.at(21 * 2);
    EXPECT_EQ(group.SpriteCount, 3);
    // A copy, because the group object is reused and its Hash is overwritten when it is rebuilt.
    const std::uint64_t hash = group.Hash;

    // Unchanged lists keep the group as it is; a list collected again rebuilds it.
    group.Bounds.x = 12345;
    // The odd value in Bounds is a marker: a rebuild would compute the bounds anew and wipe it
    // out.
    Light(0, 24, 24, 20);
    Light(3, 26, 24, 20);
    DrawLights();
    EXPECT_EQ(group.Hash, hash);
    EXPECT_EQ(group.Bounds.x, 12345);
    // The new height limit forces both lists to be collected, and the later clock gives them a new
    // collection time. The beams at 40 stay below 100, so the same sprites shade, yet the group
    // must be rebuilt.
    FrameClock::Now += 16;
    scene->MaxZ = 100;
    Light(0, 24, 24, 20);
    Light(3, 26, 24, 20);
    DrawLights();
    EXPECT_NE(group.Hash, hash);
    EXPECT_NE(group.Bounds.x, 12345);
}

TEST_F(WallShadingTest, WallEdgesComeFromTheArtAndAreKept) {
    struct Case {
        std::uint16_t graphic;
        bool left, right;
        std::uint8_t edges;
    };
    for (const Case& c : {Case{0x410, true, false, 1}, Case{0x411, false, true, 2},
                          Case{0x412, true, true, 3}, Case{0x413, false, false, 0}}) {
        // Columns 0 to 9 and 35 to 43 lie at least 13 from the middle column 22, well past the 8
        // that count as an edge. The middle column is opaque in each case, so the art is not empty
        // even without edges.
        Art(c.graphic, 44, 60,
            [&](int x, int) { return (c.left && x < 10) || (c.right && x > 34) || x == 22; });
        EXPECT_EQ(Shading().WallEdgesOf(textures, c.graphic), c.edges) << c.graphic;
        // Kept for the pass: other art later changes nothing.
        Art(c.graphic, 44, 60, [](int, int) { return true; });
        // The solid art would give 3, so the first three-way split of results 1, 2 and 0 shows
        // that the value came from the cache.
        EXPECT_EQ(Shading().WallEdgesOf(textures, c.graphic), c.edges) << c.graphic;
    }
    EXPECT_EQ(Shading().WallEdgesOf(textures, 0x414), 0) << "no art";
}

TEST_F(WallShadingTest, AWallCutsTheLightBehindItAndItsShadowedFaceStaysDark) {
    // A wall along the south edge of the row y = 17, the lamp north of it at the player's tile.
    for (int x = 14; x <= 18; ++x)
        Put(WallWest, x, 17, 0);
    // An even grey lamp, so that brightness does not fall off with distance. Any difference
    // between the points below then comes from the walls.
    lamp = Texture(256, 256, std::vector<Platform::Color>(256 * 256, Platform::Color(100, 100, 100, 255)));
    scene->Lights().LightTextures = [this](std::uint32_t) {
        return SpriteInfo{lamp.get(), {0, 0, 256, 256}};
    };

    struct Case {
        const char* name;
        bool walls;
    };
    for (const Case& c : {Case{"walls on", true}, Case{"walls off", false}}) {
        ProfileManager::Current->VesmarLightWalls = c.walls;
        Lamp(16, 16, 0, 88, 88);
        // The cases run 5000 ms apart. A list is kept for 500 ms plus a spread of at most 255, so
        // one left over from the first case is stale by the second.
        ASSERT_TRUE(Frame(1000 + (c.walls ? 0 : 5000)));
        const int ambient = int(std::lround(Sky().get_Ambient().x * 255));
        // Turned back into tiles from the lamp at (88, 88), the front point lies near y 13.5 and
        // the one behind near y 18.7, on either side of the wall's edge at 17.5. The third point
        // is on the wall's picture, whose south face is turned away from the lamp.
        const Platform::Color front = LightPixel(150, 40);
        const Platform::Color behind = LightPixel(30, 150);
        const Platform::Color face = LightPixel(50, 100);
        EXPECT_GT(front.r, ambient + 60) << c.name;
        // The shadow must darken the colour only; a hole in the target's alpha would show when the
        // light is put over the scene.
        EXPECT_EQ(behind.a, 255) << c.name;
        EXPECT_EQ(face.a, 255) << c.name;
        if (c.walls) {
            // In shadow only the ambient is left. The margin of 2 allows for rounding to bytes.
            EXPECT_NEAR(behind.r, ambient, 2) << c.name;
            EXPECT_NEAR(face.r, ambient, 2) << c.name;
            EXPECT_GT(Shading().Stats.sprites, 0);
        } else {
            // With the setting off, the same three points have to be equally bright, which shows
            // that the wall and not the place caused the darkness.
            EXPECT_NEAR(behind.r, front.r, 2) << c.name;
            EXPECT_NEAR(face.r, front.r, 2) << c.name;
        }
    }
}

TEST_F(WallShadingTest, BehindAWallAGlowGivesWayToTheAmbient) {
    for (int x = 14; x <= 18; ++x)
        Put(WallWest, x, 17, 0);
    struct Case {
        const char* name;
        bool walls;
    };
    for (const Case& c : {Case{"walls on", true}, Case{"walls off", false}}) {
        ProfileManager::Current->VesmarLightWalls = c.walls;
        // A glow is spread over parallel arrays that share an index, and GlowCount tells how many
        // entries are valid. The slot is filled again for each case, so the second frame does not
        // depend on what the first left behind.
        scene->Lights().GlowTiles[0] = {16, 16, 0};
        scene->Lights().GlowSteps[0] = {};
        scene->Lights().GlowPositions[0] = {88, 88, 0.9f};
        scene->Lights().GlowCount = 1;
        ASSERT_TRUE(Frame(1000 + (c.walls ? 0 : 5000)));
        const int ambient = int(std::lround(Sky().get_Ambient().x * 255));
        // The same points as in the lamp test: one on the glow's side of the wall, one beyond it.
        // No lamp is registered here, so the brightness in front comes from the glow.
        const Platform::Color front = LightPixel(150, 40);
        const Platform::Color behind = LightPixel(30, 150);
        EXPECT_GT(front.r, ambient + 60) << c.name;
        EXPECT_EQ(behind.a, 255) << c.name;
        if (c.walls)
            EXPECT_NEAR(behind.r, ambient, 2) << c.name;
        else
            EXPECT_NEAR(behind.r, front.r, 2) << c.name;
    }
}
