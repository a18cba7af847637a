// The sprite batcher: vertex data of every draw, flushing in runs and chunks, states, clipping, pixel
// conventions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "BatcherFixture.h"
#include "render/ScissorStack.h"

using namespace Platform;

namespace {

// Compares x and y only, leaving z alone. The tolerance is there because turned corners go through
// a float sine and cosine, and a quarter turn in floats does not come out as exact whole numbers.
void ExpectPosition(const PositionNormalTextureColor4& v, float x, float y, const char* what) {
    EXPECT_NEAR(v.position.x, x, 1e-4) << what;
    EXPECT_NEAR(v.position.y, y, 1e-4) << what;
}

} // namespace

using BatcherVertexTest = BatcherFixture;

// The vertex tests call neither Begin nor End, so nothing is flushed and the queue can be read
// back as it was written. Corners are stored top-left, top-right, bottom-left, bottom-right, an
// order that the index array and the other expectations in these tests rely on.
TEST_F(BatcherVertexTest, ADrawAtAPositionWritesTheTextureSizeWithFlatNormalsAndTheHueInEveryCorner) {
    Texture2D texture(Device(), 8, 4);
    batcher_->Draw(texture, Vector2{10, 20}, Vector3{3, 1, 0.5f}, 7);
    ASSERT_EQ(batcher_->QueuedCount(), 1u);
    const SpriteQuad& s = batcher_->QueuedSprites()[0];
    // Each row is x, y, u, v of one corner. The 8 x 4 texture at (10, 20) ends at 10 + 8 = 18 and
    // 20 + 4 = 24.
    const float expected[4][4] = {{10, 20, 0, 0}, {18, 20, 1, 0}, {10, 24, 0, 1}, {18, 24, 1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        const PositionNormalTextureColor4& v = s.vertices[i];
        EXPECT_EQ(v.position, (Vector3{expected[i][0], expected[i][1], 7})) << i;
        EXPECT_EQ(v.textureCoordinate, (Vector3{expected[i][2], expected[i][3], 0})) << i;
        EXPECT_EQ(v.normal, (Vector3{0, 0, 1})) << i;
        EXPECT_EQ(v.hue, (Vector3{3, 1, 0.5f})) << i;
    }
    // The queue holds the texture's address in a list parallel to the sprites, so entry i of one
    // belongs to entry i of the other.
    EXPECT_EQ(batcher_->QueuedTextures()[0], &texture);
}

// Texture units are source pixels divided by the texture's size: 4 / 16 and 2 / 8 give 0.25, (4 +
// 8) / 16 and (2 + 4) / 8 give 0.75. Both draws share them, since the destination changes only the
// positions.
TEST_F(BatcherVertexTest, ASourceRegionGivesTextureUnitsAndItsOwnSize) {
    Texture2D texture(Device(), 16, 8);
    batcher_->Draw(texture, Vector2{1, 1}, NoHue, 0, Rectangle{4, 2, 8, 4});
    batcher_->Draw(texture, Rectangle{0, 0, 32, 32}, NoHue, 0, Rectangle{4, 2, 8, 4});
    for (const SpriteQuad& s : batcher_->QueuedSprites()) {
        EXPECT_EQ(s.vertices[0].textureCoordinate, (Vector3{0.25f, 0.25f, 0}));
        EXPECT_EQ(s.vertices[3].textureCoordinate, (Vector3{0.75f, 0.75f, 0}));
    }
    // Without a destination size the sprite is as large as its source, 8 x 4, so it ends at (1 +
    // 8, 1 + 4). The second draw stretches the same region over 32 x 32.
    EXPECT_EQ(batcher_->QueuedSprites()[0].vertices[3].position, (Vector3{9, 5, 0}));
    EXPECT_EQ(batcher_->QueuedSprites()[1].vertices[3].position, (Vector3{32, 32, 0}));
}

TEST_F(BatcherVertexTest, FlipsMirrorTheTextureCoordinates) {
    Texture2D texture(Device(), 4, 4);
    // Corner 0's texture coordinate for each flip; flip 7 is taken as 3.
    const struct {
        // Bit 1 mirrors left to right and bit 2 top to bottom. Higher bits are dropped: 7 is
        // binary 111, of which the low two bits leave 3.
        int flip;
        float u, v;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {7, 1, 1}};
    for (const auto& c : cases) {
        batcher_->Draw(texture, c.flip, Vector2{0, 0}, NoHue, 0, Vector2{}, 1.0f, 0);
        // Nothing flushes between the cases, so the queue grows by one with each and the newest
        // sprite is the last.
        const SpriteQuad& s = batcher_->QueuedSprites().back();
        EXPECT_EQ(s.vertices[0].textureCoordinate, (Vector3{c.u, c.v, 0})) << c.flip;
        // The opposite corner is always mirrored the other way round; positions stay put.
        EXPECT_EQ(s.vertices[3].textureCoordinate, (Vector3{1 - c.u, 1 - c.v, 0})) << c.flip;
        EXPECT_EQ(s.vertices[1].position, (Vector3{4, 0, 0})) << c.flip;
    }
}

// With y pointing down, a quarter turn takes an offset (x, y) from the origin to (-y, x). The
// top-left corner lies at (-2, -1) from the origin (2, 1), turns to (1, -2) and lands on (11, 8).
TEST_F(BatcherVertexTest, ARotationTurnsTheSpriteAboutItsOriginWhichStaysAtThePosition) {
    Texture2D texture(Device(), 4, 2);
    batcher_->Draw(texture, 0, Vector2{10, 10}, NoHue, std::numbers::pi_v<float> / 2, Vector2{2, 1}, 1.0f, 0);
    const SpriteQuad& s = batcher_->QueuedSprites()[0];
    ExpectPosition(s.vertices[0], 11, 8, "top-left");
    ExpectPosition(s.vertices[1], 11, 12, "top-right");
    ExpectPosition(s.vertices[2], 9, 8, "bottom-left");
    ExpectPosition(s.vertices[3], 9, 12, "bottom-right");
    // A destination rectangle turns the same way about the origin's share of it.
    batcher_->Draw(texture, Rectangle{10, 10, 8, 4}, 0, NoHue, std::numbers::pi_v<float> / 2, Vector2{2, 1},
                   0);
    // The origin is given in source pixels and scales with the destination: (2, 1) of a 4 x 2
    // texture is the middle, which is (4, 2) in the 8 x 4 rectangle. The top-left offset (-4, -2)
    // turns to (2, -4), giving (12, 6).
    const SpriteQuad& r = batcher_->QueuedSprites()[1];
    ExpectPosition(r.vertices[0], 12, 6, "rectangle top-left");
    ExpectPosition(r.vertices[3], 8, 14, "rectangle bottom-right");
}

// The three draws cover a scale per axis (4 x 2 by 2 and 3 gives 8 x 6), one scale on a source
// region (2 x 2 gives 4 x 4) and an origin, which is subtracted from the position: (10 - 2, 10 -
// 1) = (8, 9).
TEST_F(BatcherVertexTest, ScalesMultiplyTheSourceSizeAndTheOriginLandsOnThePosition) {
    Texture2D texture(Device(), 4, 2);
    batcher_->Draw(texture, 0, Vector2{0, 0}, NoHue, 0, Vector2{}, Vector2{2, 3}, 0);
    batcher_->Draw(texture, 0, Vector2{0, 0}, NoHue, 0, Vector2{}, 2.0f, 0, Rectangle{0, 0, 2, 2});
    batcher_->Draw(texture, 0, Vector2{10, 10}, NoHue, 0, Vector2{2, 1}, 1.0f, 0);
    EXPECT_EQ(batcher_->QueuedSprites()[0].vertices[3].position, (Vector3{8, 6, 0}));
    EXPECT_EQ(batcher_->QueuedSprites()[1].vertices[3].position, (Vector3{4, 4, 0}));
    EXPECT_EQ(batcher_->QueuedSprites()[2].vertices[0].position, (Vector3{8, 9, 0}));
}

// From (1, 1) to (4, 5) is (3, 4), a length of 5. The stroke grows to one side of that line and is
// not centred on it: the unit direction (0.6, 0.8) turned by a quarter is (-0.8, 0.6), and times
// the stroke of 2 it is (-1.6, 1.2).
TEST_F(BatcherVertexTest, ALineIsOneTurnedSpriteFromStartToEndAsWideAsTheStroke) {
    Texture2D texture(Device(), 1, 1);
    batcher_->DrawLine(texture, Vector2{1, 1}, Vector2{4, 5}, NoHue, 2, 0);
    ASSERT_EQ(batcher_->QueuedCount(), 1u);
    const SpriteQuad& s = batcher_->QueuedSprites()[0];
    ExpectPosition(s.vertices[0], 1, 1, "start");
    ExpectPosition(s.vertices[1], 4, 5, "end");
    ExpectPosition(s.vertices[2], 1 - 1.6f, 1 + 1.2f, "start, other side");
    EXPECT_EQ(s.vertices[3].textureCoordinate, (Vector3{1, 1, 0}));
}

// The edges are queued as top, right, bottom, left. Top and bottom span x 2 to 11 and the right
// edge stands at 2 + 10 = 12, so its height must be 5 + 1 to fill the corner pixel (12, 8). The
// outline thus covers 11 x 6 pixels for a size of 10 x 5.
TEST_F(BatcherVertexTest, ARectangleIsFourEdgesWithTheRightOneCoveringTheCorner) {
    Texture2D texture(Device(), 1, 1);
    EXPECT_TRUE(batcher_->DrawRectangle(texture, 2, 3, 10, 5, NoHue, 0));
    ASSERT_EQ(batcher_->QueuedCount(), 4u);
    const Rectangle edges[4] = {{2, 3, 10, 1}, {12, 3, 1, 6}, {2, 8, 10, 1}, {2, 3, 1, 5}};
    for (size_t i = 0; i < 4; ++i) {
        const SpriteQuad& s = batcher_->QueuedSprites()[i];
        const Rectangle& e = edges[i];
        EXPECT_EQ(s.vertices[0].position, (Vector3{float(e.x), float(e.y), 0})) << i;
        EXPECT_EQ(s.vertices[3].position, (Vector3{float(e.Right()), float(e.Bottom()), 0})) << i;
    }
}

// The points go round the outline, while the vertices are stored as a strip, so the third point c
// ends up in corner 3 and d in corner 2. In the second call b and d trade places, and the batcher
// must swap them back: otherwise the winding would be reversed and culling would drop the quad.
TEST_F(BatcherVertexTest, AQuadTakesItsPointsInEitherDirectionAndTheTextureCentre) {
    Texture2D texture(Device(), 2, 2);
    const Vector2 a{0, 0}, b{4, 0}, c{5, 3}, d{0, 4};
    batcher_->DrawQuad(&texture, a, b, c, d, NoHue, 2);
    batcher_->DrawQuad(&texture, a, d, c, b, NoHue, 2);
    ASSERT_EQ(batcher_->QueuedCount(), 2u);
    for (const SpriteQuad& s : batcher_->QueuedSprites()) {
        EXPECT_EQ(s.vertices[0].position, (Vector3{0, 0, 2}));
        EXPECT_EQ(s.vertices[1].position, (Vector3{4, 0, 2}));
        EXPECT_EQ(s.vertices[2].position, (Vector3{0, 4, 2}));
        EXPECT_EQ(s.vertices[3].position, (Vector3{5, 3, 2}));
        for (const PositionNormalTextureColor4& v : s.vertices) {
            EXPECT_EQ(v.textureCoordinate, (Vector3{0.5f, 0.5f, 0}));
        }
    }
    // A null texture and a disposed one are both skipped without an error, so the count stays at
    // the two quads from above.
    Texture2D disposed(Device(), 1, 1);
    disposed.Dispose();
    batcher_->DrawQuad(nullptr, a, b, c, d, NoHue, 0);
    batcher_->DrawQuad(&disposed, a, b, c, d, NoHue, 0);
    EXPECT_EQ(batcher_->QueuedCount(), 2u);
}

// Ten pixels in steps of 4 need three columns and five in steps of 3 need two rows, six tiles
// queued row by row. A cut tile also shortens its source instead of squeezing it: the last one is
// 2 x 2 and its texture coordinates end at (4 / 16, 5 / 16).
TEST_F(BatcherVertexTest, TilingRepeatsTheSourceAndCutsTheLastRowAndColumn) {
    Texture2D texture(Device(), 16, 16);
    batcher_->DrawTiled(texture, Rectangle{1, 2, 10, 5}, Rectangle{2, 3, 4, 3}, NoHue, 0);
    // Rows of 3 and 2 pixels; columns of 4, 4 and 2.
    const Rectangle tiles[6] = {{1, 2, 4, 3}, {5, 2, 4, 3}, {9, 2, 2, 3},
                                {1, 5, 4, 2}, {5, 5, 4, 2}, {9, 5, 2, 2}};
    ASSERT_EQ(batcher_->QueuedCount(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const SpriteQuad& s = batcher_->QueuedSprites()[i];
        const Rectangle& t = tiles[i];
        EXPECT_EQ(s.vertices[0].position, (Vector3{float(t.x), float(t.y), 0})) << i;
        EXPECT_EQ(s.vertices[3].position, (Vector3{float(t.Right()), float(t.Bottom()), 0})) << i;
        EXPECT_EQ(s.vertices[0].textureCoordinate, (Vector3{2 / 16.0f, 3 / 16.0f, 0})) << i;
        EXPECT_EQ(s.vertices[3].textureCoordinate,
                  (Vector3{float(2 + t.width) / 16.0f, float(3 + t.height) / 16.0f, 0}))
            << i;
    }
}

// One case for each axis, a zero width and a negative height. Steps of such a size would never
// reach the far side of the area.
TEST_F(BatcherVertexTest, TilingWithAnEmptySourceQueuesNothingInsteadOfNeverEnding) {
    Texture2D texture(Device(), 4, 4);
    batcher_->DrawTiled(texture, Rectangle{0, 0, 10, 10}, Rectangle{0, 0, 0, 4}, NoHue, 0);
    batcher_->DrawTiled(texture, Rectangle{0, 0, 10, 10}, Rectangle{0, 0, 4, -1}, NoHue, 0);
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
}

// 2049 sprites are one more than a single step of 2048 holds, so the last draw forces the growth.
// Only the first sprite uses texture a, which shows that the texture list is carried over along
// with the vertices.
TEST_F(BatcherVertexTest, TheQueueGrowsBy2048AndKeepsWhatItHolds) {
    Texture2D a(Device(), 1, 1), b(Device(), 1, 1);
    for (int i = 0; i < 2049; ++i) {
        batcher_->Draw(i == 0 ? a : b, Vector2{float(i), 0}, NoHue, 0);
    }
    EXPECT_EQ(batcher_->QueueCapacity(), 4096u);
    EXPECT_EQ(batcher_->QueuedTextures()[0], &a);
    EXPECT_EQ(batcher_->QueuedSprites()[0].vertices[0].position.x, 0);
    EXPECT_EQ(batcher_->QueuedSprites()[2048].vertices[0].position.x, 2048);
}

// Quad n uses 4n + {0, 1, 2, 1, 3, 2}. For 2048 quads that is 2048 x 6 = 12288 indices, and the
// last one is 2047 x 4 + 2 = 8190. The highest vertex, 8191, still fits into 16 bits.
TEST_F(BatcherVertexTest, TheStaticIndicesMakeTwoTrianglesAQuad) {
    const std::vector<uint16_t> indices = EldmoorBatcher2D::GenerateIndexArray();
    ASSERT_EQ(indices.size(), 12288u);
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 12),
              (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
    EXPECT_EQ(indices.back(), 8190);
}

using BatcherFlushTest = BatcherFixture;

// A run ends where the texture changes. Sprites are not sorted by texture, because that would
// change which one lies on top, so alternating textures cost a draw call per sprite. Switches
// count the changes between runs, one fewer than the draws.
TEST_F(BatcherFlushTest, RunsOfOneTextureBecomeOneDrawEach) {
    Target(8, 8);
    Texture2D a(Device(), 1, 1), b(Device(), 1, 1);
    const struct {
        const char* name;
        std::vector<int> textures; // 0 = a, 1 = b
        int draws;
        int switches;
    } cases[] = {
        {"one texture", {0, 0, 0, 0}, 1, 0},
        {"runs", {0, 0, 1, 1, 1, 0}, 3, 2},
        {"alternating", {0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, 10, 9},
    };
    for (const auto& c : cases) {
        batcher_->Begin();
        for (int t : c.textures) {
            batcher_->Draw(t == 0 ? a : b, Vector2{0, 0}, NoHue, 0);
        }
        // The device's count keeps running over the cases, so only the difference is compared. It
        // is taken before End, because End does the flush.
        const int32_t before = Device().DrawCallCount();
        batcher_->End();
        EXPECT_EQ(Device().DrawCallCount() - before, c.draws) << c.name;
        EXPECT_EQ(batcher_->TextureSwitchCount(), c.switches) << c.name;
        EXPECT_EQ(batcher_->FlushCount(), 1) << c.name;
        EXPECT_EQ(batcher_->QueuedCount(), 0u) << c.name;
    }
}

// 2049 sprites make one full chunk and one of a single sprite. FlushCount counts the chunks, not
// the calls to End, and going on with the same texture in the next chunk is not a switch.
TEST_F(BatcherFlushTest, MoreThanAChunkIsSubmittedInChunksOf2048) {
    Target(8, 8);
    Texture2D a(Device(), 1, 1);
    batcher_->Begin();
    for (int i = 0; i < 2049; ++i) {
        batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    }
    const int32_t before = Device().DrawCallCount();
    batcher_->End();
    EXPECT_EQ(Device().DrawCallCount() - before, 2);
    EXPECT_EQ(batcher_->FlushCount(), 2);
    EXPECT_EQ(batcher_->TextureSwitchCount(), 0);
    // The second chunk did not fit behind the first and went to the start with a discard.
    EXPECT_EQ(batcher_->RingPosition(), 1);
    EXPECT_EQ(batcher_->LastUpload().offsetInBytes, 0u);
    // A sprite takes 192 bytes: four vertices of 48 bytes each.
    EXPECT_EQ(batcher_->LastUpload().bytes, 192u);
    EXPECT_EQ(batcher_->LastUpload().options, SetDataOptions::Discard);
}

// The ring position counts sprites, and the vertex buffer has room for 2048. A chunk is appended
// while position + sprites is at most 2048: 10 + 2038 fits exactly, but 5 + 2044 = 2049 is one too
// many and starts again at 0. NoOverwrite promises the device that data still in use is left
// alone, which holds only for an append; writing over the start again needs Discard.
TEST_F(BatcherFlushTest, TheRingAppendsWithoutOverwriteAndDiscardsWhenAChunkDoesNotFit) {
    Target(8, 8);
    Texture2D a(Device(), 1, 1);
    const struct {
        int sprites;
        size_t offset;
        SetDataOptions options;
        int ringAfter;
    } flushes[] = {
        {10, 0, SetDataOptions::NoOverwrite, 10}, {2038, 10 * 192, SetDataOptions::NoOverwrite, 2048},
        {1, 0, SetDataOptions::Discard, 1},       {2047, 192, SetDataOptions::NoOverwrite, 2048},
        {5, 0, SetDataOptions::Discard, 5},       {2044, 0, SetDataOptions::Discard, 2044},
    };
    batcher_->Begin();
    for (const auto& f : flushes) {
        for (int i = 0; i < f.sprites; ++i) {
            batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
        }
        batcher_->Flush();
        EXPECT_EQ(batcher_->LastUpload().offsetInBytes, f.offset) << f.sprites;
        EXPECT_EQ(batcher_->LastUpload().bytes, size_t(f.sprites) * 192) << f.sprites;
        EXPECT_EQ(batcher_->LastUpload().options, f.options) << f.sprites;
        EXPECT_EQ(batcher_->RingPosition(), f.ringAfter) << f.sprites;
    }
    batcher_->End();
}

// A run's draw has to add both the ring's position at the flush and the run's own start within the
// chunk. The five wide blue sprites are placed first so that a wrong offset shows: a draw that
// ignored the ring would read them again and paint the row blue.
TEST_F(BatcherFlushTest, EachRunDrawsItsOwnSpritesWhereverTheRingStands) {
    Target(4, 1);
    auto red = SolidTexture(Red), green = SolidTexture(Green), blue = SolidTexture(Blue);
    batcher_->Begin();
    for (int i = 0; i < 5; ++i) {
        batcher_->Draw(*blue, Rectangle{0, 0, 4, 1}, NoHue, 0);
    }
    batcher_->Flush();
    // Clears the pixels but not the vertex buffer, where the blue sprites stay in places 0 to 4.
    // The next four go to 5 to 8, which leaves the ring at 9.
    Device().Clear(Color::Transparent());
    batcher_->Draw(*red, Rectangle{0, 0, 1, 1}, NoHue, 0);
    batcher_->Draw(*red, Rectangle{1, 0, 1, 1}, NoHue, 0);
    batcher_->Draw(*green, Rectangle{2, 0, 1, 1}, NoHue, 0);
    batcher_->Draw(*blue, Rectangle{3, 0, 1, 1}, NoHue, 0);
    batcher_->End();
    EXPECT_EQ(batcher_->RingPosition(), 9);
    const std::vector<uint32_t> px = Pixels();
    EXPECT_EQ(Color::FromPacked(px[0]), Red);
    EXPECT_EQ(Color::FromPacked(px[1]), Red);
    EXPECT_EQ(Color::FromPacked(px[2]), Green);
    EXPECT_EQ(Color::FromPacked(px[3]), Blue);
}

// The counters outlive End, so they can be read after a batch, and are zeroed by the next Begin. A
// flush with nothing queued neither draws nor counts, and that includes the one made by End.
TEST_F(BatcherFlushTest, BeginResetsTheCountersAndAnEmptyFlushDoesNothing) {
    Target(8, 8);
    Texture2D a(Device(), 1, 1), b(Device(), 1, 1);
    batcher_->Begin();
    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->Draw(b, Vector2{0, 0}, NoHue, 0);
    batcher_->End();
    EXPECT_EQ(batcher_->FlushCount(), 1);
    EXPECT_EQ(batcher_->TextureSwitchCount(), 1);
    const int32_t before = Device().DrawCallCount();
    batcher_->Begin();
    batcher_->Flush();
    batcher_->End();
    EXPECT_EQ(Device().DrawCallCount(), before);
    EXPECT_EQ(batcher_->FlushCount(), 0);
    EXPECT_EQ(batcher_->TextureSwitchCount(), 0);
}

using BatcherStateTest = BatcherFixture;

// The states reach the device during the flush, which is why they are read back from the device
// after End. Values such as the stencil reference are checked although stencilling is off, so that
// the whole state object is pinned down.
TEST_F(BatcherStateTest, AFlushAppliesTheBatchersStatesBuffersAndParameters) {
    Target(40, 20);
    Texture2D a(Device(), 1, 1);
    // Translation and scale do not commute, so a product in the wrong order would fail below. The
    // left matrix applies first: (0, 0) moves to (3, 4) and then scales to (6, 8).
    const Matrix transform = Matrix::CreateTranslation(3, 4, 0) * Matrix::CreateScale(2, 2, 1);
    batcher_->Begin(transform);
    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->End();

    EXPECT_EQ(Device().BlendState(), BlendState::AlphaBlend());
    const DepthStencilState& ds = Device().DepthStencilState();
    EXPECT_FALSE(ds.depthBufferEnable);
    EXPECT_TRUE(ds.depthBufferWriteEnable);
    EXPECT_EQ(ds.depthBufferFunction, CompareFunction::LessEqual);
    EXPECT_FALSE(ds.stencilEnable);
    EXPECT_EQ(ds.stencilFunction, CompareFunction::NotEqual);
    EXPECT_EQ(ds.referenceStencil, -1);
    EXPECT_EQ(ds.stencilMask, -1);
    const RasterizerState& rs = Device().RasterizerState();
    EXPECT_EQ(rs.cullMode, CullMode::CullCounterClockwiseFace);
    EXPECT_EQ(rs.fillMode, FillMode::Solid);
    EXPECT_TRUE(rs.scissorTestEnable);
    EXPECT_TRUE(rs.multiSampleAntiAlias);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(Device().SamplerState(slot), SamplerState::PointClamp()) << slot;
    }
    ASSERT_NE(Device().Indices(), nullptr);
    // The sizes fit one full chunk of 2048 sprites: six indices and four vertices each give 12288
    // and 8192. The stride of 48 is four vectors of three floats: position, normal, texture
    // coordinate and hue.
    EXPECT_EQ(Device().Indices()->IndexCount(), 12288);
    EXPECT_EQ(Device().Indices()->ElementSize(), IndexElementSize::SixteenBits);
    ASSERT_NE(Device().GetVertexBuffer(), nullptr);
    EXPECT_EQ(Device().GetVertexBuffer()->VertexCount(), 8192);
    EXPECT_EQ(Device().GetVertexBuffer()->Declaration().Stride(), 48);

    BasicEOEffect& effect = batcher_->Effect();
    // The caller's transform applies first, then the projection of the 40 x 20 target, with 20 as
    // the bottom and 0 as the top so that y grows downwards.
    const Matrix expected = transform * Matrix::CreateOrthographicOffCenter(0, 40, 20, 0, -32768, 32767);
    const std::span<const float> m = effect.MatrixTransform()->Values();
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(m[i], expected.Data()[i]) << i;
    }
    EXPECT_EQ(effect.Viewport()->Values()[0], 40);
    EXPECT_EQ(effect.Viewport()->Values()[1], 20);
    // Element 12 is the x translation of a row-vector matrix; it is zero as no world offset was
    // set.
    EXPECT_EQ(effect.WorldMatrix()->Values()[12], 0);
}

// A queued sprite carries no state of its own and is drawn with whatever is current at the flush.
// Each setter therefore has to flush before it changes anything, or sprites queued earlier would
// take on the new state.
TEST_F(BatcherStateTest, StateSettersFlushFirstAndNullRestoresTheDefault) {
    Target(8, 8);
    Texture2D a(Device(), 1, 1);
    DepthStencilState stencil = DepthStencilState::Default();
    stencil.stencilEnable = true;
    batcher_->Begin();

    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->SetBlendState(&BlendState::Additive());
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
    EXPECT_EQ(Device().BlendState(), BlendState::AlphaBlend()); // the queued sprite drew with the old state
    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->Flush();
    // The setter only stores the new state; it gets to the device with the next flush, as seen
    // here after another sprite was drawn.
    EXPECT_EQ(Device().BlendState(), BlendState::Additive());
    batcher_->SetBlendState(nullptr);
    EXPECT_EQ(batcher_->CurrentBlendState(), BlendState::AlphaBlend());

    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->SetStencil(&stencil);
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->Flush();
    EXPECT_EQ(Device().DepthStencilState(), stencil);
    batcher_->SetStencil(nullptr);
    // Null brings back the batcher's own depth and stencil state, not the library default that the
    // stencil state above was copied from.
    EXPECT_EQ(batcher_->CurrentDepthStencilState(), batcher_->OwnDepthStencilState());

    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->SetSampler(&SamplerState::LinearWrap());
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->Flush();
    // The setter changes slot 0 only; slot 3 still has the default sampler.
    EXPECT_EQ(Device().SamplerState(0), SamplerState::LinearWrap());
    EXPECT_EQ(Device().SamplerState(3), SamplerState::PointClamp());
    batcher_->SetSampler(nullptr);
    EXPECT_EQ(batcher_->CurrentSamplerState(), SamplerState::PointClamp());
    batcher_->End();
}

// The offset enters the matrix negated: (5, 7) becomes a translation by (-5, -7), so world point
// (5, 7) is drawn where (0, 0) was.
TEST_F(BatcherStateTest, TheWorldOffsetMovesTheWorldMatrixUntilItIsReset) {
    Target(8, 8);
    Texture2D a(Device(), 1, 1);
    batcher_->Begin();
    batcher_->SetWorldOffset(5, 7);
    EXPECT_TRUE(batcher_->WorldOffsetActive());
    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->Flush(); // flushes in between keep the offset
    // The span looks into the parameter's own storage, so the later checks of w see each new
    // matrix without fetching it again.
    std::span<const float> w = batcher_->Effect().WorldMatrix()->Values();
    EXPECT_EQ(w[12], -5);
    EXPECT_EQ(w[13], -7);
    batcher_->ResetWorldOffset();
    EXPECT_FALSE(batcher_->WorldOffsetActive());
    // The reset writes the matrix at once: w is back at zero although no sprite was drawn in
    // between.
    EXPECT_EQ(w[12], 0);
    EXPECT_EQ(w[13], 0);
    EXPECT_EQ(Device().GetVertexBuffer()->VertexCount(), 8192);
    EXPECT_EQ(Device().Indices()->IndexCount(), 12288);
    // Begin clears the flag, so the next flush goes back to the identity.
    batcher_->SetWorldOffset(1, 1);
    batcher_->Begin();
    EXPECT_FALSE(batcher_->WorldOffsetActive());
    batcher_->Draw(a, Vector2{0, 0}, NoHue, 0);
    batcher_->End();
    EXPECT_EQ(w[12], 0);
}

// Small requests are raised to 1024 indices, and larger ones get exactly what they ask for. A
// buffer is replaced only when the request exceeds it: 1024 still fits the first one, 5000 does
// not, and 4000 afterwards reuses the larger one.
TEST_F(BatcherStateTest, TheDynamicIndexBufferIsKeptUntilTooSmall) {
    IndexBuffer& first = batcher_->GetDynamicIndexBuffer(10);
    EXPECT_EQ(first.IndexCount(), 1024);
    EXPECT_TRUE(first.IsDynamic());
    EXPECT_EQ(first.ElementSize(), IndexElementSize::SixteenBits);
    EXPECT_EQ(&batcher_->GetDynamicIndexBuffer(1024), &first);
    IndexBuffer& larger = batcher_->GetDynamicIndexBuffer(5000);
    EXPECT_EQ(larger.IndexCount(), 5000);
    EXPECT_EQ(&batcher_->GetDynamicIndexBuffer(4000), &larger);
}

using BatcherClipTest = BatcherFixture;

// ClipBegin returns false and pushes nothing when the region is empty, so ClipEnd may follow only
// a call that returned true. The stack is reached through static calls and not through the
// batcher, so an unmatched push would outlast this test.
TEST_F(BatcherClipTest, NestedRegionsClipToTheirIntersectionAndRestoreOnTheWayOut) {
    Target(32, 32);
    batcher_->Begin();
    EXPECT_FALSE(batcher_->ClipBegin(0, 0, 0, 10));
    EXPECT_FALSE(batcher_->ClipBegin(0, 0, 10, -1));
    EXPECT_EQ(ScissorStack::Count(), 0);

    // The region is larger than the 32 x 32 target and is not cut down to it; only an enclosing
    // region narrows another.
    ASSERT_TRUE(batcher_->ClipBegin(0, 0, 100, 100));
    EXPECT_EQ(Device().ScissorRectangle(), (Rectangle{0, 0, 100, 100}));
    EXPECT_TRUE(batcher_->OwnRasterizerState().scissorTestEnable);
    // The part common to {0, 0, 100, 100} and {50, 50, 100, 100} is 50 to 100 on both axes, hence
    // a size of 50 x 50.
    ASSERT_TRUE(batcher_->ClipBegin(50, 50, 100, 100));
    EXPECT_EQ(Device().ScissorRectangle(), (Rectangle{50, 50, 50, 50}));
    EXPECT_FALSE(batcher_->ClipBegin(200, 200, 10, 10)); // outside the enclosing region
    EXPECT_EQ(ScissorStack::Count(), 2);
    batcher_->ClipEnd();
    EXPECT_EQ(Device().ScissorRectangle(), (Rectangle{0, 0, 100, 100}));
    EXPECT_TRUE(batcher_->OwnRasterizerState().scissorTestEnable);
    // Leaving the outermost region turns the scissor test off in the batcher's own state and sets
    // the rectangle back to the whole target.
    batcher_->ClipEnd();
    EXPECT_FALSE(batcher_->OwnRasterizerState().scissorTestEnable);
    EXPECT_EQ(Device().ScissorRectangle(), (Rectangle{0, 0, 32, 32}));
    EXPECT_EQ(ScissorStack::Count(), 0);
    batcher_->End();
}

// The region is given in the batch's coordinates, but the scissor works in target pixels. Scaled
// by 2 and moved by (1, 2), the corner (1, 1) goes to (3, 4) and the size 2 x 3 to 4 x 6.
TEST_F(BatcherClipTest, ARegionGoesThroughTheTransformAndClipsOnlyWhatIsQueuedInside) {
    Target(16, 16);
    auto white = SolidTexture(White), red = SolidTexture(Red);
    batcher_->Begin(Matrix::CreateScale(2, 2, 1) * Matrix::CreateTranslation(1, 2, 0));
    batcher_->Draw(*red, Rectangle{0, 0, 8, 8}, NoHue, 0); // before the region: not clipped
    // Has to flush the red sprite before the scissor rectangle changes, or red would be clipped as
    // well. ClipEnd must do the same for the white one, which would otherwise cover all of the
    // red.
    ASSERT_TRUE(batcher_->ClipBegin(1, 1, 2, 3));
    EXPECT_EQ(Device().ScissorRectangle(), (Rectangle{3, 4, 4, 6}));
    batcher_->Draw(*white, Rectangle{0, 0, 8, 8}, NoHue, 0);
    batcher_->ClipEnd();
    batcher_->End();
    const std::vector<uint32_t> px = Pixels();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 3 && x < 7 && y >= 4 && y < 10;
            // Both sprites become 16 x 16 at (1, 2), reaching past the target, so only column 0
            // and rows 0 and 1 stay transparent.
            const bool under = x >= 1 && x < 17 && y >= 2 && y < 18;
            const Color expected = inside ? White : under ? Red : Color::Transparent();
            ASSERT_EQ(Color::FromPacked(px[size_t(y * 16 + x)]), expected) << x << "," << y;
        }
    }
}

using BatcherPixelTest = BatcherFixture;

// A negative width swaps the left and right corners, which turns the triangles the other way
// round. The second rectangle runs from x = 8 back to 4, so pixel (6, 1) would be white if it were
// not culled. Mirroring an image is done with the flip argument, which leaves the positions alone.
TEST_F(BatcherPixelTest, SpritesAreKeptByTheCullingAndMirroredGeometryIsCulled) {
    Target(8, 4);
    auto white = SolidTexture(White);
    batcher_->Begin();
    batcher_->Draw(*white, Rectangle{0, 0, 4, 4}, NoHue, 0);
    batcher_->Draw(*white, Rectangle{8, 0, -4, 4}, NoHue, 0); // left-right mirrored: the other winding
    batcher_->End();
    EXPECT_EQ(Pixel(1, 1), White);
    EXPECT_EQ(Pixel(6, 1), Color::Transparent());
}

// Checks on the pixels what the vertex test shows for the queue: both directions survive the
// culling.
TEST_F(BatcherPixelTest, AQuadGivenEitherWayRoundCoversTheSamePixels) {
    auto white = SolidTexture(White);
    const Vector2 a{1, 1}, b{7, 2}, c{6, 7}, d{2, 6};
    std::vector<uint32_t> coverage[2];
    for (int order = 0; order < 2; ++order) {
        Target(8, 8);
        batcher_->Begin();
        if (order == 0) {
            batcher_->DrawQuad(white.get(), a, b, c, d, NoHue, 0);
        } else {
            batcher_->DrawQuad(white.get(), a, d, c, b, NoHue, 0);
        }
        batcher_->End();
        coverage[order] = Pixels();
    }
    EXPECT_EQ(coverage[0], coverage[1]);
    // Two blank targets would also be equal, so one pixel within the quad, column 4 of row 4, must
    // be white and the corner outside it must be empty.
    EXPECT_EQ(Color::FromPacked(coverage[0][4 * 8 + 4]), White);
    EXPECT_EQ(Color::FromPacked(coverage[0][0]), Color::Transparent());
}

TEST_F(BatcherPixelTest, TheVertexStageShiftsAQuarterPixelUpAndLeft) {
    // Edges at p - 0.25 and p + 3.75: from 0.6 the first covered centre is 0.5, from 0.8 it is 1.5.
    // Without the shift, or with it the other way, both would start at 1.
    auto white = SolidTexture(White);
    const struct {
        float position;
        int first;
    } cases[] = {{0.6f, 0}, {0.8f, 1}};
    for (const auto& c : cases) {
        Target(8, 8);
        batcher_->Begin();
        batcher_->Draw(*white, 0, Vector2{c.position, c.position}, NoHue, 0, Vector2{}, 4.0f, 0);
        batcher_->End();
        for (int i = 0; i < 8; ++i) {
            // The sprite is 4 pixels wide in both cases. From 0.6 it spans 0.35 to 4.35 and covers
            // the centres 0.5 to 3.5, columns 0 to 3; from 0.8 it spans 0.55 to 4.55 and covers
            // columns 1 to 4.
            const bool covered = i >= c.first && i < c.first + 4;
            // Row or column 2 + first runs through the sprite's inside, so the result depends only
            // on the axis under test.
            EXPECT_EQ(Pixel(i, 2 + c.first) == White, covered) << c.position << " column " << i;
            EXPECT_EQ(Pixel(2 + c.first, i) == White, covered) << c.position << " row " << i;
        }
    }
}

// The rasterised counterpart of the vertex test of the four edges: it shows that the extra height
// of the right edge really fills the corner, with no gap and no overshoot.
TEST_F(BatcherPixelTest, ARectangleOutlineHasItsRightColumnOnePixelTaller) {
    Target(16, 12);
    auto white = SolidTexture(White);
    batcher_->Begin();
    batcher_->DrawRectangle(*white, 2, 3, 10, 5, NoHue, 0);
    batcher_->End();
    const std::vector<uint32_t> px = Pixels();
    auto set = [&](int x, int y) { return Color::FromPacked(px[size_t(y * 16 + x)]) == White; };
    int top = 0, bottom = 0, right = 0, left = 0;
    for (int x = 2; x < 12; ++x) {
        top += set(x, 3);
        bottom += set(x, 8);
    }
    // The columns are counted over the target's full height, so a pixel too many above or below
    // the outline would show in the sums.
    for (int y = 0; y < 12; ++y) {
        right += set(12, y);
        left += set(2, y);
    }
    EXPECT_EQ(top, 10);
    EXPECT_EQ(bottom, 10);
    EXPECT_EQ(right, 6);
    EXPECT_EQ(left, 6); // five of its own and the bottom edge's first pixel
    // One pixel just past the right edge and one in the middle, which must stay empty because only
    // the outline is drawn.
    EXPECT_FALSE(set(13, 3));
    EXPECT_FALSE(set(5, 5));
}
