// The batcher passes: vertex data of each pass, technique switching, the sky, and pixels of the passes.
#include <gtest/gtest.h>

#include "BatcherFixture.h"
#include "render/VesmarLandFold.h"

using namespace Platform;

namespace {

// The normal expected of quads without relief: it points straight at the viewer, and the land
// patch, shadow and sitting figure write it to every vertex.
constexpr Vector3 Flat{0, 0, 1};
// An absolute tolerance, so it tightens as values grow. Between 128 and 256 neighbouring floats
// are about 1.5e-5 apart, which means that a coordinate such as 230 or a texture z of 4097 has to
// match exactly, while texture coordinates below 1 get real slack.
constexpr float Eps = 1e-5f;

// Compares each component by itself with a non-fatal check, so one wrong vertex reports all its
// bad components and the test goes on to the next.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, Eps) << what;
    EXPECT_NEAR(actual.y, expected.y, Eps) << what;
    EXPECT_NEAR(actual.z, expected.z, Eps) << what;
}

// Corners are given in vertex order: top-left, top-right, bottom-left, bottom-right for upright
// quads, and top, right, left, bottom for diamonds. One depth is expected in all four vertices. A
// quad that was folded has its vertices turned, so its corners have to be listed in the turned
// order.
void ExpectPositions(const SpriteQuad& s, const Vector2 (&corners)[4], float depth, const std::string& what) {
    for (size_t i = 0; i < 4; ++i) {
        ExpectNear(s.vertices[i].position, {corners[i].x, corners[i].y, depth},
                   what + " corner " + std::to_string(i));
    }
}

} // namespace

// Many of these tests never call Begin: they draw, then read the vertices that wait in the queue.
// Nothing flushes there, so sprites pile up within a test and counts include the earlier draws.
// Tests that flush or read pixels set a target first.
class BatcherPassTest : public BatcherFixture {
protected:
    // Needs at least one queued sprite, because back() of an empty sequence is undefined. The
    // result refers into the batcher's queue, so copy the quad when it has to be compared after a
    // further draw.
    const SpriteQuad& Last() const { return batcher_->QueuedSprites().back(); }
    // A texture of the size with every texel the colour.
    std::unique_ptr<Texture2D> Solid(int width, int height, Color c) {
        return Texture(width, height, std::vector<Color>(size_t(width) * size_t(height), c));
    }
};

// Every argument is given a different value so that a mix-up of fields shows: 130 has to land in
// the z of the normals, 4097 in the z of the texture coordinates and 3 in the depth.
TEST_F(BatcherPassTest, AWaterTileLiesOnTheDiamondWidenedByHalfAPixelWithItsGridPlaceInTheNormals) {
    Texture2D texture(Device(), 64, 64);
    const Vector3 hue{1234, 2, 0.75f};
    batcher_->DrawWaterTile(texture, Rectangle{0, 0, 44, 44}, 0, 0, hue, 130, 4097, 3);
    ASSERT_EQ(batcher_->QueuedCount(), 1u);
    const SpriteQuad& s = Last();
    ExpectPositions(s, {{22.25f, -0.25f}, {44.75f, 22.25f}, {-0.25f, 22.25f}, {22.25f, 44.75f}}, 3, "tile");
    // Half a pixel on a 44 pixel tile is 0.5 / 44 = 0.0113636, so the grid place runs from just
    // below 0 to just above 1, in keeping with the widened diamond.
    const float lo = -0.011363637f, hi = 1.0113636f;
    const Vector3 normals[4] = {{lo, lo, 130}, {hi, lo, 130}, {lo, hi, 130}, {hi, hi, 130}};
    // The texture coordinates span the whole source rectangle, 0 to 44 of 64 texels, without the
    // half-texel inset that stretched land and shadows use.
    const float u = 44 / 64.0f;
    const Vector3 tex[4] = {{0, 0, 4097}, {u, 0, 4097}, {0, u, 4097}, {u, u, 4097}};
    for (size_t i = 0; i < 4; ++i) {
        ExpectNear(s.vertices[i].normal, normals[i], "normal " + std::to_string(i));
        ExpectNear(s.vertices[i].textureCoordinate, tex[i], "texture " + std::to_string(i));
        EXPECT_EQ(s.vertices[i].hue, hue) << i;
    }
}

// The fold rule compares |right - left| with |top - bottom|. With {10, 0, 0, 0} that is 0 against
// 10, so the quad stays as it is; with {0, 10, 0, 0} it is 10 against 0, so its vertices are
// turned.
TEST_F(BatcherPassTest, AWaterTileWithCornerValuesCarriesThemInTheHueAndFoldsAsLandDoes) {
    Texture2D texture(Device(), 44, 44);
    // (top, right, left, bottom): the side corners differing more than top and bottom fold the quad.
    batcher_->DrawWaterTile(texture, Rectangle{0, 0, 44, 44}, 0, 0, NoHue, 0, 0, 0, {10, 0, 0, 0});
    // A copy, because it serves as the template for the folded quad after the next draw has been
    // queued.
    const SpriteQuad flat = Last();
    const float values[4] = {10, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(flat.vertices[i].hue.y, values[i]) << i;
    }
    // Vertex 0 is still the top of the diamond, which shows that no turn took place.
    EXPECT_EQ(flat.vertices[0].position.x, 22.25f);

    batcher_->DrawWaterTile(texture, Rectangle{0, 0, 44, 44}, 0, 0, NoHue, 0, 0, 0, {0, 10, 0, 0});
    // Both draws share place, texture and source, so the second quad can differ only in the corner
    // values and the vertex order. Setting the values before the turn matters: Turn has to carry
    // each value along with its corner.
    SpriteQuad expected = flat;
    for (size_t i = 0; i < 4; ++i) {
        expected.vertices[i].hue.y = i == 1 ? 10.0f : 0.0f;
    }
    VesmarLandFold::Turn(expected);
    const SpriteQuad& folded = Last();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(folded.vertices[i].position, expected.vertices[i].position) << i;
        EXPECT_EQ(folded.vertices[i].hue, expected.vertices[i].hue) << i;
        EXPECT_EQ(folded.vertices[i].textureCoordinate, expected.vertices[i].textureCoordinate) << i;
    }
    EXPECT_EQ(folded.vertices[0].hue.y, 10); // the right corner now comes first
}

// Unlike the tile, the sprite stays an upright rectangle at its own size; only the coordinates in
// its normals are slanted to the diamond grid.
TEST_F(BatcherPassTest, AWaterSpriteKeepsItsSizeAndMapsItsCornersOntoTheTileGrid) {
    Texture2D texture(Device(), 64, 64);
    batcher_->DrawWater(texture, Rectangle{0, 0, 44, 44}, 5, 6, 0, 0, NoHue, 7, 99, 2);
    const SpriteQuad& s = Last();
    ExpectPositions(s, {{5, 6}, {49, 6}, {5, 50}, {49, 50}}, 2, "water");
    // Measured from the sprite's corner, x is -0.5 + (dx + dy) / 44 and y is 0.5 + (dy - dx) / 44.
    // The top-right corner, with dx 44 and dy 0, therefore gets (0.5, -0.5), and the bottom-right,
    // with both at 44, gets (1.5, 0.5).
    const Vector3 normals[4] = {{-0.5f, 0.5f, 7}, {0.5f, -0.5f, 7}, {0.5f, 1.5f, 7}, {1.5f, 0.5f, 7}};
    for (size_t i = 0; i < 4; ++i) {
        ExpectNear(s.vertices[i].normal, normals[i], "normal " + std::to_string(i));
        EXPECT_EQ(s.vertices[i].textureCoordinate.z, 99) << i;
    }
    // A mark spans the water coordinates from A to B.
    batcher_->DrawWaterMark(texture, Rectangle{0, 0, 8, 8}, 1, 2, 30, 20, NoHue, {-1, -2}, {3, 4}, 5, 6, 0);
    const SpriteQuad& m = Last();
    ExpectPositions(m, {{1, 2}, {31, 2}, {1, 22}, {31, 22}}, 0, "mark");
    // Here the two coordinates follow the screen axes instead of the diamond: x runs from -1 to 3
    // across the mark and y from -2 to 4 down it. The 8 x 8 source is stretched over 30 x 20
    // pixels.
    const Vector3 marks[4] = {{-1, -2, 5}, {3, -2, 5}, {-1, 4, 5}, {3, 4, 5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.vertices[i].normal, marks[i]) << i;
        EXPECT_EQ(m.vertices[i].textureCoordinate.z, 6) << i;
    }
    EXPECT_EQ(m.vertices[3].textureCoordinate, (Vector3{8 / 64.0f, 8 / 64.0f, 6}));
}

// The texel size is one effect parameter for the whole batch, so sprites queued under the old size
// have to be drawn before it changes. That flush really draws, hence the target and the Begin.
TEST_F(BatcherPassTest, WaterSpritesHandTheEffectTheirTexelSizeFlushingWhenItChanges) {
    Target(8, 8);
    // a and b are different textures of equal size, which separates a flush for a new size from
    // one for a new texture. Only c, at 16 x 8, may empty the queue.
    Texture2D a(Device(), 64, 32), b(Device(), 64, 32), c(Device(), 16, 8);
    batcher_->Begin();
    batcher_->BeginWater(0, 0, 0);
    batcher_->DrawWater(a, Rectangle{0, 0, 4, 4}, 0, 0, 0, 0, NoHue, 0, 0, 0);
    batcher_->DrawWater(b, Rectangle{0, 0, 4, 4}, 0, 0, 0, 0, NoHue, 0, 0, 0); // same size: no flush
    EXPECT_EQ(batcher_->QueuedCount(), 2u);
    EXPECT_EQ(batcher_->Effect().SwayTexel()->Values()[0], 1 / 64.0f);
    EXPECT_EQ(batcher_->Effect().SwayTexel()->Values()[1], 1 / 32.0f);
    batcher_->DrawWater(c, Rectangle{0, 0, 4, 4}, 0, 0, 0, 0, NoHue, 0, 0, 0);
    EXPECT_EQ(batcher_->QueuedCount(), 1u); // the two before went with the old size
    EXPECT_EQ(batcher_->Effect().SwayTexel()->Values()[0], 1 / 16.0f);
    EXPECT_EQ(batcher_->TexelWidth(), 16);
    EXPECT_EQ(batcher_->TexelHeight(), 8);
    // A new water pass forgets the size, so the next sprite hands it over again.
    batcher_->BeginWater(0, 0, 0);
    EXPECT_EQ(batcher_->TexelWidth(), 0);
    batcher_->EndWater();
    batcher_->End();
}

// The patch has the same widened diamond as a water tile, moved by its position: the top corner is
// at 10 + 22.25 and 20 - 0.25. The z of the texture coordinates stays 0 and the normals are flat,
// since no water values travel with it.
TEST_F(BatcherPassTest, ALandPatchIsTheDiamondWithFlatNormals) {
    Texture2D texture(Device(), 44, 44);
    batcher_->DrawLandPatch(texture, Rectangle{0, 0, 44, 44}, 10, 20, Vector3{5, 1, 1}, 4);
    const SpriteQuad& s = Last();
    ExpectPositions(s, {{32.25f, 19.75f}, {54.75f, 42.25f}, {9.75f, 42.25f}, {32.25f, 64.75f}}, 4, "patch");
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.vertices[i].normal, Flat) << i;
        EXPECT_EQ(s.vertices[i].textureCoordinate.z, 0) << i;
        EXPECT_EQ(s.vertices[i].hue, (Vector3{5, 1, 1})) << i;
    }
    EXPECT_EQ(s.vertices[3].textureCoordinate, (Vector3{1, 1, 0}));
}

// The quad is 8 pixels wider than the 20 pixel source on both sides, from 92 to 128, so the
// picture can move sideways without being cut off by its own quad.
TEST_F(BatcherPassTest, ASwaySpriteHasRoomOnEachSideAndPacksWidthPhaseAndStrength) {
    Texture2D texture(Device(), 64, 64);
    const Vector3 hue{3, 1, 1};
    batcher_->DrawSway(texture, Rectangle{4, 8, 20, 30}, 10, Vector2{100, 200}, hue, 6, 0.3f, 0.5f);
    const SpriteQuad& s = Last();
    ExpectPositions(s, {{92, 200}, {128, 200}, {92, 230}, {128, 230}}, 6, "sway");
    // The normals carry the place inside the sprite: x is the column counted from the picture's
    // left edge, so -8 to 28 with the margins, and y is the height above the bottom, 30 at the top
    // and 0 at the foot. z carries the 0.3 passed to the draw.
    const Vector3 normals[4] = {{-8, 30, 0.3f}, {28, 30, 0.3f}, {-8, 0, 0.3f}, {28, 0, 0.3f}};
    // The whole part is the source width and the fraction holds phase and strength: 20 + (10 +
    // 0.498) / 64 is about 20.164. The factor 0.996 keeps the strength below one phase step, so
    // strength 1 can't spill into the next phase.
    const float z = 20 + (10 + 0.5f * 0.996f) / 64;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.vertices[i].normal, normals[i]) << i;
        // The horizontal texture coordinate is the source's left edge at all four corners, since
        // the column travels in the normal; only the vertical one differs between top and bottom.
        ExpectNear(s.vertices[i].textureCoordinate, {4 / 64.0f, i < 2 ? 8 / 64.0f : 38 / 64.0f, z},
                   "texture " + std::to_string(i));
        EXPECT_EQ(s.vertices[i].hue, hue) << i;
    }
    EXPECT_EQ(batcher_->Effect().SwayTexel()->Values()[0], 1 / 64.0f);

    // Phase and strength are clamped before packing.
    const struct {
        int32_t phase;
        float strength;
        // Phase is limited to 0 to 63 and strength to 0 to 1. Phase 70 at strength 2 packs like 63
        // at 1, giving 20 + 63.996 / 64 = 20.99994, still below 21, so the width can be read back.
        // Negative values pack as 0 and leave exactly 20.
        float packed;
    } cases[] = {{70, 2, 20 + (63 + 0.996f) / 64}, {-5, -1, 20}, {63, 1, 20 + (63 + 0.996f) / 64}};
    for (const auto& c : cases) {
        batcher_->DrawSway(texture, Rectangle{4, 8, 20, 30}, c.phase, Vector2{}, hue, 0, 0, c.strength);
        EXPECT_NEAR(Last().vertices[2].textureCoordinate.z, c.packed, Eps) << c.phase;
    }
}

// The factors multiply the alpha in hue.z. The last sprite starts at 0.5 rather than 1, so code
// that overwrote the alpha instead of scaling it would give 1, 0.5, 0.25, 0 and fail. The first
// sprite guards against touching more than the last.
TEST_F(BatcherPassTest, FadingCornersScalesTheLastSpritesAlphasAndAnEmptyQueueIsLeftAlone) {
    Texture2D texture(Device(), 4, 4);
    batcher_->FadeCorners(0, 0, 0, 0);
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
    batcher_->Draw(texture, Vector2{}, Vector3{0, 0, 1}, 0);
    batcher_->Draw(texture, Vector2{}, Vector3{0, 0, 0.5f}, 0);
    batcher_->FadeCorners(1, 0.5f, 0.25f, 0);
    const float alphas[4] = {0.5f, 0.25f, 0.125f, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(batcher_->QueuedSprites()[1].vertices[i].hue.z, alphas[i]) << i;
        EXPECT_EQ(batcher_->QueuedSprites()[0].vertices[i].hue.z, 1) << i;
    }
}

// A height is subtracted from its corner's y, so a higher corner is drawn further up. The flat
// corners here are top (122, 50), right (144, 72), left (100, 72) and bottom (122, 94); heights
// 10, 4, 0 and 2 lift them to 40, 68, 72 and 92. This tile is not widened by half a pixel.
TEST_F(BatcherPassTest, StretchedLandRaisesItsCornersSamplesHalfATexelInsideAndFoldsByTheHeights) {
    Texture2D texture(Device(), 64, 64);
    const Vector3 nt{0, 0, 1}, nr{1, 0, 0}, nl{0, 1, 0}, nb{0.5f, 0.5f, 0.5f};
    const Vector3 hue{7, 5, 1};
    // The samples run from the middle of the first texel to the middle of the last, 0.5 / 64 to
    // 43.5 / 64 for 44 texels, so filtering doesn't reach beyond the source rectangle.
    const float u0 = 0.5f / 64, u1 = 0.5f / 64 + 43 / 64.0f;
    // Not folded: |right - left| is not above |top - bottom|.
    batcher_->DrawStretchedLand(texture, Rectangle{0, 0, 44, 44}, {10, 4, 0, 2}, nt, Vector2{100, 50}, hue, 9,
                                nr, nl, nb);
    const SpriteQuad s = Last();
    ExpectPositions(s, {{122, 40}, {144, 68}, {100, 72}, {122, 92}}, 9, "flat");
    const Vector3 normals[4] = {nt, nr, nl, nb};
    const Vector3 tex[4] = {{u0, u0, 0}, {u1, u0, 0}, {u0, u1, 0}, {u1, u1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.vertices[i].normal, normals[i]) << i;
        ExpectNear(s.vertices[i].textureCoordinate, tex[i], "texture " + std::to_string(i));
        EXPECT_EQ(s.vertices[i].hue, hue) << i;
    }
    // Folded: the same vertices turned one place.
    batcher_->DrawStretchedLand(texture, Rectangle{0, 0, 44, 44}, {0, 10, 0, 0}, nt, Vector2{100, 50}, hue, 9,
                                nr, nl, nb);
    const SpriteQuad& f = Last();
    // After the turn the order is right, bottom, top, left. The quad's two triangles share the
    // edge between vertices 1 and 2, so the split now runs from bottom to top instead of from
    // right to left. Normals turn along with the positions.
    ExpectPositions(f, {{144, 62}, {122, 94}, {122, 50}, {100, 72}}, 9, "folded");
    EXPECT_EQ(f.vertices[0].normal, nr);
    EXPECT_EQ(f.vertices[2].normal, nt);

    // A disposed texture writes the quad but does not count it.
    Texture2D gone(Device(), 64, 64);
    gone.Dispose();
    batcher_->DrawStretchedLand(gone, Rectangle{0, 0, 44, 44}, {}, nt, Vector2{}, hue, 0, nr, nl, nb);
    // Still the two quads from above.
    EXPECT_EQ(batcher_->QueuedCount(), 2u);
}

// A piece has to lie exactly on the surface that the whole tile draws, or seams would open between
// them. That surface is two triangles, so the heights of a piece depend on which diagonal splits
// the tile.
TEST_F(BatcherPassTest, AWholeLandPartIsTheStretchedTileAndAPieceLiesOnTheSplitTriangles) {
    Texture2D texture(Device(), 64, 64);
    const Vector3 nt{0, 0, 1}, nr{1, 0, 0}, nl{0, 1, 0}, nb{0, 0.6f, 0.8f};
    // The first heights leave the tile unfolded and the second fold it, so the full-size part is
    // compared with the tile for both splits, including the turned vertex order.
    for (const EldmoorBatcher2D::Corners heights :
         {EldmoorBatcher2D::Corners{10, 4, 0, 2}, EldmoorBatcher2D::Corners{0, 10, 0, 0}}) {
        batcher_->DrawStretchedLand(texture, Rectangle{2, 3, 44, 44}, heights, nt, Vector2{100, 50}, NoHue, 9,
                                    nr, nl, nb);
        batcher_->DrawStretchedLandPart(texture, Rectangle{2, 3, 44, 44}, heights, nt, Vector2{100, 50},
                                        NoHue, 9, {0, 0}, {1, 1}, {0, 0}, {1, 1}, nr, nl, nb);
        // Taken after both draws, so that the last two entries are the tile and its part from this
        // round.
        const auto sprites = batcher_->QueuedSprites();
        const SpriteQuad& tile = sprites[sprites.size() - 2];
        const SpriteQuad& part = sprites.back();
        for (size_t i = 0; i < 4; ++i) {
            ExpectNear(part.vertices[i].position, tile.vertices[i].position, "position " + std::to_string(i));
            ExpectNear(part.vertices[i].normal, tile.vertices[i].normal, "normal " + std::to_string(i));
            ExpectNear(part.vertices[i].textureCoordinate, tile.vertices[i].textureCoordinate,
                       "texture " + std::to_string(i));
        }
    }
    // The upper-left quarter of a flat-split tile: its far corner is the middle of the right-left
    // diagonal, halfway between the right and left corners' heights.
    batcher_->DrawStretchedLandPart(texture, Rectangle{0, 0, 44, 44}, {10, 4, 0, 2}, nt, Vector2{100, 50},
                                    NoHue, 9, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, nr, nl, nb);
    const SpriteQuad& q = Last();
    ExpectNear(q.vertices[0].position, {122, 40, 9}, "top");
    // Halfway along the edge from the top (122, 40) to the right corner (144, 68).
    ExpectNear(q.vertices[1].position, {133, 54, 9}, "halfway to the right corner");
    // The middle of right (144, 68) and left (100, 72) is (122, 70). The other diagonal, from 40
    // to 92, would give 66, so this value tells which split the piece follows.
    ExpectNear(q.vertices[3].position, {122, 70, 9}, "centre");
    // The plain mean of the right and left normals, not brought back to length 1.
    ExpectNear(q.vertices[3].normal, {0.5f, 0.5f, 0}, "centre normal");
    const float mid = 0.5f / 64 + 43 / 64.0f * 0.5f;
    ExpectNear(q.vertices[3].textureCoordinate, {mid, mid, 0}, "centre texture");
}

// The base line is at 200 + 40 - 10 = 230. By default the top edge is moved half the frame's
// height, 20 pixels, to the right and as far up, which leaves the shadow 20 pixels high for a 40
// pixel frame.
TEST_F(BatcherPassTest, AShadowLeansFromABaseLineTenPixelsAboveTheBottomAndIsBlackAtTheStrength) {
    Texture2D texture(Device(), 64, 64);
    batcher_->DrawShadow(texture, Rectangle{0, 0, 20, 40}, false, Vector2{100, 200}, 3, 1);
    const SpriteQuad& s = Last();
    ExpectPositions(s, {{120, 210}, {140, 210}, {100, 230}, {120, 230}}, 3, "shadow");
    const float u0 = 0.5f / 64, u1 = 0.5f / 64 + 19 / 64.0f, v1 = 0.5f / 64 + 39 / 64.0f;
    for (size_t i = 0; i < 4; ++i) {
        // The strength travels as the alpha, 0.4 until it is changed. The colour doesn't depend on
        // the texels: the pixel test below draws a white picture and gets black.
        EXPECT_EQ(s.vertices[i].hue, (Vector3{0, 8, 0.4f})) << i;
        EXPECT_EQ(s.vertices[i].normal, Flat) << i;
    }
    ExpectNear(s.vertices[0].textureCoordinate, {u0, u0, 0}, "top-left");
    ExpectNear(s.vertices[3].textureCoordinate, {u1, v1, 0}, "bottom-right");

    // Mirrored, with another lean, length and strength.
    batcher_->SetShadowLean({-0.25f, -1});
    batcher_->SetShadowStrength(0.7f);
    batcher_->DrawShadow(texture, Rectangle{0, 0, 20, 40}, true, Vector2{100, 200}, 3, 0.5f);
    const SpriteQuad& m = Last();
    // The top edge moves by height times length times lean: 40 * 0.5 * -0.25 = -5 across and 40 *
    // 0.5 * -1 = -20 up. Mirroring swaps only the horizontal texture coordinates; the lean keeps
    // its direction.
    ExpectPositions(m, {{95, 210}, {115, 210}, {100, 230}, {120, 230}}, 3, "mirrored");
    ExpectNear(m.vertices[0].textureCoordinate, {u1, u0, 0}, "mirrored top-left");
    ExpectNear(m.vertices[3].textureCoordinate, {u0, v1, 0}, "mirrored bottom-right");
    EXPECT_EQ(m.vertices[0].hue, (Vector3{0, 8, 0.7f}));
}

// The cuts are fractions of the frame's height, counted from its top. With 0.25, 0.5 and 1 on a 40
// pixel frame at y 100, the sections end at 110, 120 and 140. The upper one stands 8 pixels to the
// right, or to the left when mirrored, and the middle one joins it to the lower.
TEST_F(BatcherPassTest, ASittingFigureShiftsItsUpperSectionAndSlantsBackToTheUnshiftedLowerOne) {
    Texture2D texture(Device(), 64, 128);
    const Rectangle frame{4, 8, 20, 40};
    // Half a texel inside the frame, which begins at texel 4 and is 20 wide.
    const float ul = 4.5f / 64, ur = 4.5f / 64 + 19 / 64.0f;
    const struct {
        Vector3 cuts;
        bool mirrored;
        size_t sections;
        // Per section: corners, v at the top and at the bottom.
        struct Section {
            Vector2 corners[4];
            float top, bottom;
        } expected[3];
    } cases[] = {
        {{0.5f, 0.5f, 1},
         false,
         3,
         {{{{18, 100}, {38, 100}, {18, 120}, {38, 120}}, 8.5f / 128, 8.5f / 128 + 39 / 128.0f * 0.5f},
          {{{18, 120}, {38, 120}, {10, 120}, {30, 120}}, 28.5f / 128, 28.5f / 128 + 19 / 128.0f * 0.5f},
          {{{10, 120}, {30, 120}, {10, 140}, {30, 140}}, 28.5f / 128, 47.5f / 128}}},
        {{0.5f, 0, 1},
         false,
         2,
         {{{{18, 100}, {38, 100}, {18, 120}, {38, 120}}, 8.5f / 128, 8.5f / 128 + 39 / 128.0f * 0.5f},
          {{{10, 100}, {30, 100}, {10, 140}, {30, 140}}, 8.5f / 128, 47.5f / 128}}},
        {{0.25f, 0.5f, 1},
         true,
         3,
         {{{{2, 100}, {22, 100}, {2, 110}, {22, 110}}, 8.5f / 128, 8.5f / 128 + 39 / 128.0f * 0.25f},
          {{{2, 110}, {22, 110}, {10, 120}, {30, 120}}, 18.5f / 128, 18.5f / 128 + 29 / 128.0f * 0.5f},
          {{{10, 120}, {30, 120}, {10, 140}, {30, 140}}, 28.5f / 128, 47.5f / 128}}},
    };
    for (const auto& c : cases) {
        // The queue keeps the sections of earlier cases, so counts and indexes are taken from
        // here.
        const size_t before = batcher_->QueuedCount();
        batcher_->DrawCharacterSitted(texture, frame, c.mirrored, Vector2{10, 100}, c.cuts, Vector3{4, 2, 1},
                                      5);
        ASSERT_EQ(batcher_->QueuedCount() - before, c.sections) << c.cuts.x << "," << c.cuts.y;
        for (size_t k = 0; k < c.sections; ++k) {
            const SpriteQuad& s = batcher_->QueuedSprites()[before + k];
            const std::string what = "cuts " + std::to_string(c.cuts.y) + " section " + std::to_string(k);
            ExpectPositions(s, c.expected[k].corners, 5, what);
            for (size_t i = 0; i < 4; ++i) {
                const bool right = (i & 1) != 0;
                // Mirroring exchanges the left and right texture edges while the positions keep
                // their order.
                const float u = right != c.mirrored ? ur : ul;
                ExpectNear(s.vertices[i].textureCoordinate,
                           {u, i < 2 ? c.expected[k].top : c.expected[k].bottom, 0},
                           what + " texture " + std::to_string(i));
                EXPECT_EQ(s.vertices[i].hue, (Vector3{4, 2, 1})) << what;
                EXPECT_EQ(s.vertices[i].normal, Flat) << what;
            }
        }
    }
}

// Each of these draws has its own path into the queue, so each is tried with a disposed texture.
// The figure would otherwise add three sections.
TEST_F(BatcherPassTest, QuadsOfADisposedTextureAreNeverCounted) {
    Texture2D gone(Device(), 64, 64);
    gone.Dispose();
    const Rectangle r{0, 0, 20, 40};
    batcher_->DrawSway(gone, r, 0, Vector2{}, NoHue, 0, 0, 0);
    batcher_->DrawShadow(gone, r, false, Vector2{}, 0, 1);
    batcher_->DrawCharacterSitted(gone, r, false, Vector2{}, Vector3{0.5f, 0.5f, 1}, NoHue, 0);
    batcher_->DrawStretchedLandPart(gone, r, {}, Flat, Vector2{}, NoHue, 0, {0, 0}, {1, 1}, {0, 0}, {1, 1},
                                    Flat, Flat, Flat);
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
}

using BatcherPassSwitchTest = BatcherPassTest;

// The technique applies to a whole batch, so sprites queued under one have to be drawn before
// another is selected, both on entering a pass and on leaving it.
TEST_F(BatcherPassSwitchTest, EachPassFlushesWhatWasQueuedBeforeAndAfterItAndSelectsItsTechnique) {
    Target(8, 8);
    auto white = SolidTexture(White);
    BasicEOEffect& effect = batcher_->Effect();
    const struct {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
        Platform::EffectTechnique* technique;
    } passes[] = {
        {"water", [&] { batcher_->BeginWater(3.5f, 0.25f, 7); }, [&] { batcher_->EndWater(); },
         effect.WaterTechnique()},
        {"sway", [&] { batcher_->BeginSway(1.25f); }, [&] { batcher_->EndSway(); }, effect.SwayTechnique()},
        {"shade", [&] { batcher_->BeginShade(); }, [&] { batcher_->EndShade(); }, effect.ShadeTechnique()},
    };
    for (const auto& p : passes) {
        batcher_->Begin();
        batcher_->Draw(*white, Vector2{}, NoHue, 0);
        // Counted after the sprite is queued and before the pass begins, so the one extra draw
        // call can only come from the pass's own flush.
        int32_t draws = Device().DrawCallCount();
        p.begin();
        EXPECT_EQ(batcher_->QueuedCount(), 0u) << p.name;
        EXPECT_EQ(Device().DrawCallCount(), draws + 1) << p.name << ": drawn with the hue technique before";
        EXPECT_EQ(effect.CurrentTechnique(), p.technique) << p.name;
        batcher_->Draw(*white, Vector2{}, NoHue, 0);
        draws = Device().DrawCallCount();
        p.end();
        EXPECT_EQ(batcher_->QueuedCount(), 0u) << p.name;
        EXPECT_EQ(Device().DrawCallCount(), draws + 1) << p.name;
        EXPECT_EQ(effect.CurrentTechnique(), effect.HueTechnique()) << p.name;
        batcher_->End();
    }
    // Read after all passes have ended: leaving a pass brings back the hue technique but doesn't
    // clear the values handed over at its start.
    EXPECT_EQ(effect.WaterTime()->GetValueSingle(), 3.5f);
    EXPECT_EQ(effect.WaterWind()->GetValueSingle(), 0.25f);
    EXPECT_EQ(effect.WaterWander()->GetValueSingle(), 7);
    EXPECT_EQ(effect.SwayTime()->GetValueSingle(), 1.25f);
}

// An effect that has only its first technique, the hue one, must still give a picture: the begin
// and end calls stay valid and the sprites are drawn plainly.
TEST_F(BatcherPassSwitchTest, WithoutTheOptionalTechniquesThePassesDrawWithTheHueTechnique) {
    Platform::EffectSource only = BasicEOEffect::BuiltInSource();
    only.techniques.resize(1);
    // The override is shared by every effect created while it is set, so it may cover only the
    // construction of this one batcher.
    BasicEOEffect::SetOverride(only);
    std::unique_ptr<EldmoorBatcher2D> plain;
    try {
        plain = std::make_unique<EldmoorBatcher2D>(Device());
    } catch (...) {
        // Without this a throwing constructor would leave the reduced effect in place for the
        // tests that follow.
        BasicEOEffect::SetOverride(std::nullopt);
        throw;
    }
    BasicEOEffect::SetOverride(std::nullopt);
    auto green = Solid(44, 44, Green);
    Target(48, 48);
    plain->Begin();
    plain->BeginWater(1, 1, 7);
    EXPECT_EQ(plain->Effect().CurrentTechnique(), plain->Effect().HueTechnique());
    plain->DrawWaterTile(*green, Rectangle{0, 0, 44, 44}, 2, 2, NoHue, 0, 0, 0);
    plain->EndWater();
    plain->BeginSway(1);
    plain->BeginShade();
    EXPECT_EQ(plain->Effect().CurrentTechnique(), plain->Effect().HueTechnique());
    plain->EndShade();
    plain->End();
    // The centre of the diamond is covered, and the corner of its bounding square checked next is
    // not, so the tile keeps its shape even without the water technique.
    EXPECT_EQ(Pixel(24, 24), Green);
    EXPECT_EQ(Pixel(3, 3), Color::Transparent());
}

// The sky goes straight to the device instead of through the queue, so earlier sprites have to be
// flushed first to stay beneath it. It borrows texture slot 3 and changes the technique, and both
// have to be given back for the sprites that follow.
TEST_F(BatcherPassSwitchTest, TheSkyDrawsTheSceneThroughTheLightWithTheBatchersSamplerAndThenRestores) {
    Target(4, 4);
    BasicEOEffect& effect = batcher_->Effect();
    auto scene = SolidTexture(Color(200, 100, 50));
    auto light = SolidTexture(Color(128, 255, 64));
    auto white = SolidTexture(White);
    batcher_->Begin();
    batcher_->SetSampler(&SamplerState::LinearClamp());
    batcher_->Draw(*white, Rectangle{0, 0, 1, 1}, NoHue, 0);
    // A marker value: with fog at 0 it has to survive the draw, which shows that the fog
    // parameters weren't written.
    effect.SkyFog()->SetValue(0.75f);
    SkyFogParameters sky;
    sky.enabled = true;
    sky.desaturation = 0.5f;
    sky.fog = 0; // no fog: its parameters are left as they are
    sky.fogClearance = 0.3f;
    const int32_t draws = Device().DrawCallCount();
    batcher_->DrawSky(*scene, *light, Rectangle{0, 0, 4, 4}, sky);
    EXPECT_EQ(Device().DrawCallCount(), draws + 2); // the queued sprite first, then the sky at once
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
    EXPECT_EQ(effect.SkyDesaturation()->GetValueSingle(), 0.5f);
    EXPECT_EQ(effect.SkyFog()->GetValueSingle(), 0.75f);
    EXPECT_EQ(effect.CurrentTechnique(), effect.HueTechnique());
    EXPECT_FALSE(batcher_->SkySamplerActive());
    EXPECT_EQ(Device().Texture(3), nullptr);
    // Only the texture is taken out of slot 3. Its sampler state stays, which is what lets the
    // test see that the sky used the batcher's sampler.
    EXPECT_EQ(Device().SamplerState(3), SamplerState::LinearClamp()); // as the sky was drawn
    batcher_->SetSampler(nullptr);
    batcher_->End();
    // Light x scene; the light is bright enough that nothing is greyed.
    EXPECT_TRUE(Near(Color(100, 100, 13), Pixels()[5]));

    // With fog above 0 its parameters are handed over, including the clearance of 0.3 set earlier.
    // The components are all different, so a swapped one would show.
    sky.fog = 0.5f;
    sky.fogPlace = {1, 2, 3, 4};
    sky.fogDrift = {5, 6, 7, 8};
    batcher_->Begin();
    batcher_->DrawSky(*scene, *light, Rectangle{0, 0, 4, 4}, sky);
    batcher_->End();
    EXPECT_EQ(effect.SkyFog()->GetValueSingle(), 0.5f);
    EXPECT_EQ(effect.SkyFogClear()->GetValueSingle(), 0.3f);
    EXPECT_EQ(effect.SkyFogPlace()->Values()[2], 3);
    EXPECT_EQ(effect.SkyFogDrift()->Values()[3], 8);
}

using BatcherPassPixelTest = BatcherPassTest;

TEST_F(BatcherPassPixelTest, AShadowIsBlackAtTheStrengthOverTheLeaningShape) {
    Target(64, 64);
    auto white = Solid(20, 40, White);
    batcher_->Begin();
    // Base line y = 40 from x 10 to 30; top edge y = 20 from x 30 to 50.
    batcher_->DrawShadow(*white, Rectangle{0, 0, 20, 40}, false, Vector2{10, 10}, 0, 1);
    batcher_->End();
    // Premultiplied black at the default strength: 0.4 * 255 = 102.
    const Color shade(0, 0, 0, 102);
    EXPECT_TRUE(Near(shade, Pixel(20, 38).PackedValue()));
    // In this row, 17.5 pixels above the base line, the shape has moved as far to the right and
    // covers about x 27.5 to 47.5. That is why 45 is inside here while 13 is outside.
    EXPECT_TRUE(Near(shade, Pixel(45, 22).PackedValue()));
    EXPECT_TRUE(Near(shade, Pixel(30, 30).PackedValue()));
    EXPECT_EQ(Pixel(13, 22), Color::Transparent()); // left of the slanted edge
    EXPECT_EQ(Pixel(20, 45), Color::Transparent()); // below the base line
    EXPECT_EQ(Pixel(40, 15), Color::Transparent()); // above the top
}

TEST_F(BatcherPassPixelTest, ALandPatchCoversItsDiamond) {
    Target(48, 48);
    auto green = Solid(44, 44, Green);
    batcher_->Begin();
    batcher_->DrawLandPatch(*green, Rectangle{0, 0, 44, 44}, 2, 2, NoHue, 0);
    batcher_->End();
    // The centre and a pixel just inside each tip. The diamond is centred on (24.25, 24.25) and
    // reaches 22.5 pixels along each axis, so the tips lie near 1.75 and 46.75.
    for (auto [x, y] : {std::pair{24, 24}, {24, 3}, {45, 24}, {3, 24}, {24, 45}}) {
        EXPECT_EQ(Pixel(x, y), Green) << x << "," << y;
    }
    // The corners of the bounding square, and (10, 10), which lies beyond the upper-left edge: its
    // pixel centre is 13.75 away on each axis, and 27.5 in sum exceeds 22.5.
    for (auto [x, y] : {std::pair{3, 3}, {45, 3}, {3, 45}, {45, 45}, {10, 10}}) {
        EXPECT_EQ(Pixel(x, y), Color::Transparent()) << x << "," << y;
    }
}

// Both cuts at 0.5 put the change at y 4 + 10 = 14, and the middle section without height adds no
// pixels. Row 8 therefore shows only the shifted red half and row 19 only the blue one in place.
TEST_F(BatcherPassPixelTest, ASittingFigureDrawsItsUpperHalfEightPixelsOver) {
    // A 10 x 20 frame: red above, blue below.
    std::vector<Color> texels;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            texels.push_back(y < 10 ? Red : Blue);
        }
    }
    auto figure = Texture(10, 20, texels);
    for (bool mirrored : {false, true}) {
        // A new cleared target each round, or the first figure would still show beside the
        // mirrored one.
        Target(40, 32);
        batcher_->Begin();
        batcher_->DrawCharacterSitted(*figure, Rectangle{0, 0, 10, 20}, mirrored, Vector2{12, 4},
                                      Vector3{0.5f, 0.5f, 1}, NoHue, 0);
        batcher_->End();
        const int upper = mirrored ? 4 : 20; // left edge of the upper half
        for (int x = 0; x < 40; ++x) {
            const bool inUpper = x >= upper && x < upper + 10;
            const bool inLower = x >= 12 && x < 22;
            EXPECT_EQ(Pixel(x, 8), inUpper ? Red : Color::Transparent()) << mirrored << " x " << x;
            EXPECT_EQ(Pixel(x, 19), inLower ? Blue : Color::Transparent()) << mirrored << " x " << x;
        }
    }
}

// The quad reaches from x 2 to 22 because of its margins, but the picture fills only 10 to 13.
// Checking every column shows that the margins stay transparent and that no column has moved; rows
// 5 and 20 do so near the top and near the foot.
TEST_F(BatcherPassPixelTest, ASwaySpriteWithoutWindDrawsThePictureWhereItStands) {
    const Color columns[4] = {Red, Green, Blue, White};
    std::vector<Color> texels;
    for (int y = 0; y < 20; ++y) {
        for (Color c : columns) {
            texels.push_back(c);
        }
    }
    auto picture = Texture(4, 20, texels);
    Target(24, 24);
    batcher_->Begin();
    batcher_->BeginSway(0);
    // Below a height of 28 the wave has no effect; without a lean the columns stay put.
    batcher_->DrawSway(*picture, Rectangle{0, 0, 4, 20}, 0, Vector2{10, 2}, NoHue, 0, 0, 0);
    batcher_->EndSway();
    batcher_->End();
    for (int x = 0; x < 24; ++x) {
        const int column = x - 10;
        const Color expected = column >= 0 && column < 4 ? columns[column] : Color::Transparent();
        EXPECT_EQ(Pixel(x, 5), expected) << x;
        EXPECT_EQ(Pixel(x, 20), expected) << x;
    }
}
