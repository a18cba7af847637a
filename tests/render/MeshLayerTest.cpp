// Mesh layers: quads, visibility into grouped index lists, alpha and hue changes, uploads, the quad limit.
#include <gtest/gtest.h>

#include "BatcherFixture.h"
#include "render/MeshLayer.h"

using namespace Platform;

using MeshLayerTest = BatcherFixture;

namespace {

// Writes one 4 x 4 quad per texture, side by side from x = 0, and leaves them all invisible; tests
// switch them on with SetVisible. Capacity is reserved first and the count is set last, once each
// counted quad has been written.
void Fill(MeshLayer& layer, std::initializer_list<const Texture2D*> textures) {
    layer.EnsureCapacity(int32_t(textures.size()));
    int32_t i = 0;
    for (const Texture2D* t : textures) {
        layer.WriteQuadAt(i, *t, 0, 0, 4, 4, float(i * 4), 0, NoHue, 0, 0);
        ++i;
    }
    layer.SetQuadCount(i);
}

// Copies the layer's index list into a vector so it can be compared and printed as a whole.
std::vector<uint16_t> Indices(const MeshLayer& layer) {
    return {layer.Indices().begin(), layer.Indices().end()};
}

} // namespace

TEST_F(MeshLayerTest, AQuadIsWrittenInWorldPixelsWithItsInsetTextureRegion) {
    Texture2D texture(Device(), 64, 32);
    MeshLayer layer;
    // Slot 3 can be written on a new layer without EnsureCapacity, but slot 64 below is out of
    // range.
    layer.WriteQuadAt(3, texture, 8, 4, 16, 8, 100, 200, Vector3{5, 1, 1}, 9, 0.5f);
    const SpriteQuad& q = layer.Quads().data()[3];
    // Each row is x, y, u, v in the order top left, top right, bottom left, bottom right. The
    // region is inset by half a texel on each side, so u starts at (8 + 0.5) / 64 and spans 16 - 1
    // = 15 texels, while the position keeps the full 16 x 8 size.
    const float expected[4][4] = {{100, 200, 8.5f / 64, 4.5f / 32},
                                  {116, 200, 8.5f / 64 + 15 / 64.0f, 4.5f / 32},
                                  {100, 208, 8.5f / 64, 4.5f / 32 + 7 / 32.0f},
                                  {116, 208, 8.5f / 64 + 15 / 64.0f, 4.5f / 32 + 7 / 32.0f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(q.vertices[i].position, (Vector3{expected[i][0], expected[i][1], 9})) << i;
        EXPECT_FLOAT_EQ(q.vertices[i].textureCoordinate.x, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(q.vertices[i].textureCoordinate.y, expected[i][3]) << i;
        EXPECT_EQ(q.vertices[i].textureCoordinate.z, 0);
        EXPECT_EQ(q.vertices[i].normal, (Vector3{0, 0, 1}));
        EXPECT_EQ(q.vertices[i].hue, (Vector3{5, 1, 1}));
    }
    EXPECT_THROW(layer.WriteQuadAt(64, texture, 0, 0, 1, 1, 0, 0, NoHue, 0, 0), std::out_of_range);
    EXPECT_THROW(layer.SetVisible(-1, 255, false), std::out_of_range);
}

TEST_F(MeshLayerTest, VisibleQuadsAreIndexedInOrderAndGroupedByRunsOfTexture) {
    Texture2D a(Device(), 4, 4), b(Device(), 4, 4);
    MeshLayer layer;
    Fill(layer, {&a, &a, &b});
    for (int q = 0; q < 3; ++q) {
        layer.SetVisible(q, 255, false);
    }
    ASSERT_TRUE(layer.BuildVisibleIndices());
    ASSERT_EQ(layer.GroupCount(), 2);
    EXPECT_EQ(layer.Groups()[0].texture, &a);
    EXPECT_EQ(layer.Groups()[0].first, 0);
    EXPECT_EQ(layer.Groups()[0].count, 2);
    EXPECT_EQ(layer.Groups()[1].texture, &b);
    EXPECT_EQ(layer.Groups()[1].first, 2);
    EXPECT_EQ(layer.Groups()[1].count, 1);
    // Quad q owns vertices 4q to 4q + 3 and is drawn as two triangles, (0, 1, 2) and (1, 3, 2)
    // from its base; quad 2 therefore starts at 8.
    EXPECT_EQ(Indices(layer),
              (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6, 8, 9, 10, 9, 11, 10}));

    layer.ClearVisible();
    layer.SetVisible(0, 255, false);
    layer.SetVisible(2, 255, false);
    ASSERT_TRUE(layer.BuildVisibleIndices());
    ASSERT_EQ(layer.GroupCount(), 2);
    EXPECT_EQ(layer.Groups()[0].count, 1);
    EXPECT_EQ(layer.Groups()[1].texture, &b);
    // A group's first counts visible quads, not quad slots: quad 2 is the second visible one, so
    // its group begins at 1.
    EXPECT_EQ(layer.Groups()[1].first, 1);
    EXPECT_EQ(Indices(layer), (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 8, 9, 10, 9, 11, 10}));

    // One texture on both sides of another forms two groups of it.
    MeshLayer split;
    Fill(split, {&a, &b, &a});
    for (int q = 0; q < 3; ++q) {
        split.SetVisible(q, 255, false);
    }
    split.BuildVisibleIndices();
    EXPECT_EQ(split.GroupCount(), 3);
}

TEST_F(MeshLayerTest, IndicesAreRebuiltOnlyWhenTheVisibilityChanged) {
    Texture2D a(Device(), 4, 4), b(Device(), 4, 4);
    MeshLayer layer;
    EXPECT_TRUE(layer.IndicesDirty());
    // False means there is nothing to draw, which is also the answer when quads exist but none is
    // visible.
    EXPECT_FALSE(layer.BuildVisibleIndices()); // no quads
    Fill(layer, {&a, &b});
    layer.SetVisible(1, 255, false);
    ASSERT_TRUE(layer.BuildVisibleIndices());
    EXPECT_FALSE(layer.IndicesDirty());
    EXPECT_EQ(layer.VisibleCount(), 1);

    // The same flags again: the list stands, even though the quad's texture changed meanwhile.
    layer.WriteQuadAt(1, a, 0, 0, 4, 4, 0, 0, NoHue, 0, 0);
    // Clearing and setting the same flag leaves the visibility equal to that of the last build, so
    // the old groups are reused. Rewriting a quad's texture alone does not refresh them, and the
    // group still names b.
    layer.ClearVisible();
    layer.SetVisible(1, 255, false);
    EXPECT_TRUE(layer.BuildVisibleIndices());
    EXPECT_EQ(layer.Groups()[0].texture, &b);

    layer.ClearVisible();
    EXPECT_FALSE(layer.BuildVisibleIndices());
    EXPECT_EQ(layer.VisibleCount(), 0);
    EXPECT_EQ(layer.GroupCount(), 0);

    // A soft reset empties quads and textures and marks the indices dirty again, so the next build
    // cannot reuse the old list.
    layer.SoftReset();
    EXPECT_TRUE(layer.IndicesDirty());
    EXPECT_EQ(layer.QuadCount(), 0);
    EXPECT_EQ(layer.Textures().size(), 0u);
    EXPECT_FALSE(layer.BuildVisibleIndices());
}

TEST_F(MeshLayerTest, AlphaIsWrittenOnlyWhenItChangesSomethingAndResetAfterTheFrame) {
    Texture2D a(Device(), 4, 4);
    MeshLayer layer;
    Fill(layer, {&a, &a, &a, &a});
    // A partial alpha is stored as a fraction in hue.z, 128 giving 128 / 255. Alpha 0 with the
    // circle flag is stored as 2, while 255 and a plain 0 leave the 1 that was there.
    const struct {
        uint8_t alpha;
        bool circle;
        float written; // 1 = unchanged
    } cases[] = {{128, false, 128 / 255.0f}, {0, true, 2.0f}, {255, false, 1}, {0, false, 1}};
    int32_t q = 0;
    for (const auto& c : cases) {
        layer.SetVisible(q, c.alpha, c.circle);
        EXPECT_TRUE(layer.IsVisible(q));
        for (const PositionNormalTextureColor4& v : layer.Quads()[size_t(q)].vertices) {
            EXPECT_FLOAT_EQ(v.hue.z, c.written) << int(c.alpha) << " " << c.circle;
        }
        ++q;
    }
    EXPECT_NEAR(layer.Quads()[0].vertices[0].hue.z, 0.50196, 1e-5);
    // Just the quads whose vertices were altered are listed; quads 2 and 3 became visible without
    // a write.
    EXPECT_EQ(std::vector<int32_t>(layer.ChangedQuads().begin(), layer.ChangedQuads().end()),
              (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(layer.VerticesDirty());

    // Alpha lasts for one frame: the reset puts 1 back into the vertices and empties the list of
    // changed quads.
    layer.ResetAlpha();
    EXPECT_EQ(layer.ChangedQuads().size(), 0u);
    for (const SpriteQuad& quad : layer.Quads()) {
        EXPECT_EQ(quad.vertices[3].hue.z, 1);
    }
}

TEST_F(MeshLayerTest, AHueChangeKeepsTheAlphaAndAnUnchangedHueIsNoChange) {
    Texture2D a(Device(), 4, 4);
    MeshLayer layer;
    Fill(layer, {&a});
    layer.UploadVertexBuffer(Device());
    EXPECT_FALSE(layer.VerticesDirty());
    // The quad already carries these two values from NoHue, so nothing has to be uploaded again.
    layer.SetHue(0, 0, 0);
    EXPECT_FALSE(layer.VerticesDirty());
    // Flushing the alpha straight away cleans the vertices, so the dirty flag seen next can only
    // come from SetHue.
    layer.SetVisible(0, 51, false);
    layer.FlushAlphaChanges();
    EXPECT_FALSE(layer.VerticesDirty());
    layer.SetHue(0, 33, 2);
    EXPECT_TRUE(layer.VerticesDirty());
    for (const PositionNormalTextureColor4& v : layer.Quads()[0].vertices) {
        // SetHue replaces x and y and must leave z, where the alpha 51 / 255 = 0.2 lives.
        EXPECT_EQ(v.hue, (Vector3{33, 2, 51 / 255.0f}));
    }
}

TEST_F(MeshLayerTest, MoreQuadsThanSixteenBitIndicesAddressAreRefused) {
    Texture2D a(Device(), 4, 4);
    MeshLayer layer;
    // Sixteen bits address 65536 vertices, and at four per quad that makes 16384 quads.
    layer.EnsureCapacity(MeshLayer::MaxQuads);
    EXPECT_EQ(layer.Capacity(), MeshLayer::MaxQuads);
    // A refused growth throws and leaves the capacity as it was.
    EXPECT_THROW(layer.EnsureCapacity(MeshLayer::MaxQuads + 1), std::runtime_error);
    EXPECT_EQ(layer.Capacity(), MeshLayer::MaxQuads);
    EXPECT_THROW(layer.SetQuadCount(MeshLayer::MaxQuads + 1), std::out_of_range);
    EXPECT_THROW(layer.WriteQuadAt(MeshLayer::MaxQuads, a, 0, 0, 1, 1, 0, 0, NoHue, 0, 0), std::out_of_range);

    // At the limit the last quad's indices still fit.
    layer.WriteQuadAt(MeshLayer::MaxQuads - 1, a, 0, 0, 1, 1, 0, 0, NoHue, 0, 0);
    layer.SetQuadCount(MeshLayer::MaxQuads);
    layer.SetVisible(MeshLayer::MaxQuads - 1, 255, false);
    ASSERT_TRUE(layer.BuildVisibleIndices());
    // The last quad is number 16383, so its vertices start at 16383 x 4 = 65532 and end at 65535,
    // the largest 16-bit value.
    EXPECT_EQ(Indices(layer), (std::vector<uint16_t>{65532, 65533, 65534, 65533, 65535, 65534}));
}

TEST_F(MeshLayerTest, ALayerDrawsItsVisibleGroupsUnderTheWorldOffsetAndAlphaChangesReachTheDevice) {
    auto red = SolidTexture(Color(255, 0, 0)), green = SolidTexture(Color(0, 255, 0));
    MeshLayer layer;
    layer.EnsureCapacity(3);
    for (int32_t i = 0; i < 3; ++i) {
        // Quads stand at x = 100, 102 and 104; under the world offset (100, 50) they cover pixels
        // 0, 2 and 4 of the one-row target.
        layer.WriteQuadAt(i, i == 2 ? *green : *red, 0, 0, 1, 1, float(100 + i * 2), 50, NoHue, 0, 0);
    }
    layer.SetQuadCount(3);
    layer.UploadVertexBuffer(Device());
    ASSERT_NE(layer.VertexBuffer(), nullptr);
    EXPECT_EQ(layer.VertexBuffer()->VertexCount(), 12);

    // Runs one frame in the order the layer needs: build the indices, flush the alpha, size the
    // index buffer by the visible count, upload, bind both buffers, then draw group by group.
    auto draw = [&] {
        Target(6, 1);
        layer.BuildVisibleIndices();
        batcher_->Begin();
        batcher_->SetWorldOffset(100, 50);
        // The vertex buffer was uploaded once before the frames, so an alpha set later reaches the
        // device through this flush.
        layer.FlushAlphaChanges();
        IndexBuffer& indices = batcher_->GetDynamicIndexBuffer(layer.VisibleCount() * 6);
        layer.UploadVisibleIndices(indices);
        Device().SetVertexBuffer(layer.VertexBuffer());
        Device().SetIndexBuffer(&indices);
        for (const MeshLayer::TextureGroup& g : layer.Groups()) {
            // Groups count in quads, while the draw call wants a first index (6 per quad), a
            // triangle count (2 per quad) and the number of vertices (4 per quad).
            batcher_->DrawDirectIndexed(g.texture, g.first * 6, g.count * 2, layer.QuadCount() * 4);
        }
        batcher_->ResetWorldOffset();
        batcher_->End();
        return Pixels();
    };
    layer.SetVisible(0, 255, false);
    layer.SetVisible(2, 255, false);
    std::vector<uint32_t> px = draw();
    EXPECT_EQ(Color::FromPacked(px[0]), Color(255, 0, 0));
    EXPECT_EQ(Color::FromPacked(px[2]), Color::Transparent());
    EXPECT_EQ(Color::FromPacked(px[4]), Color(0, 255, 0));

    // The reset comes before SetVisible, as afterwards it would wipe the new alpha of 128.
    layer.ResetAlpha();
    layer.ClearVisible();
    layer.SetVisible(2, 128, false);
    px = draw();
    EXPECT_EQ(Color::FromPacked(px[0]), Color::Transparent());
    // Half alpha scales colour and alpha alike over the transparent target, so 255 green becomes
    // 128 with alpha 128.
    EXPECT_TRUE(Near(Color(0, 128, 0, 128), px[4]));
}
