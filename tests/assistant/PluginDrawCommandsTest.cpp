// A plug-in's draw list on the real GL device (offscreen): every kind of record, the device state
// saved and restored around the list, and bad records skipped before anything reaches GL.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "assistant/plugins/Plugin.h"
#include "assistant/plugins/PluginDrawCommands.h"
#include "assistant/plugins/PluginDrawRecord.h"
#include "assistant/plugins/PluginResources.h"
#include "platform/GraphicsFixture.h"
#include "platform/RenderTarget2D.h"
#include "support/LogCapture.h"

namespace {

using Platform::Color;

// Records as a plug-in lays them out.
struct List {
    // Growing the vector can move the records, so a reference from Add is good only until the next
    // Add. The tests fill each record before adding another.
    std::vector<PluginDrawRecord> records;
    // Writes the kind at byte 0 and the id at byte 8 and leaves the rest zero, so a caller sets
    // only the fields that differ from zero.
    PluginDrawRecord& Add(std::int32_t kind, std::uint64_t id = 0) {
        PluginDrawRecord& record = records.emplace_back();
        std::memset(record.bytes, 0, sizeof record.bytes);
        Put(record, 0, kind);
        Put(record, 8, id);
        return record;
    }
    template <typename T>
    static void Put(PluginDrawRecord& record, std::size_t offset, T value) {
        std::memcpy(record.bytes + offset, &value, sizeof value);
    }
    // An address always takes 8 bytes, whatever the size of a pointer. Only the address is stored,
    // so the data must stay alive until the list has been handled.
    static void Address(PluginDrawRecord& record, std::size_t offset, const void* pointer) {
        Put(record, offset, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    }
    const void* Data() const { return records.data(); }
    std::int32_t Count() const { return std::int32_t(records.size()); }
};

// 12 bytes of position and 4 of colour make a stride of 16, the layout elements_ describes.
struct Vertex {
    float x, y, z;
    std::uint8_t r, g, b, a;
};
constexpr float Identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Builds lists byte by byte, runs them against a small render target and reads the pixels back.
// The same plug-in serves each Frame of a test, so what one list creates is there for the next,
// while a new test starts with an empty plug-in.
class PluginDrawCommandsTest : public GraphicsFixture {
protected:
    // A full-clip quad in the colour, in the viewport (x, y, w, h) of the list, through the basic effect.
    void QuadList(List& list, Color colour, Platform::Rectangle view, bool createEffect) {
        // Kept in a member because the list holds only the address and is run after this method
        // has returned.
        vertices_ = {{-1, -1, 0, colour.r, colour.g, colour.b, 255},
                     {1, -1, 0, colour.r, colour.g, colour.b, 255},
                     {-1, 1, 0, colour.r, colour.g, colour.b, 255},
                     {1, 1, 0, colour.r, colour.g, colour.b, 255}};
        // Ids 1 to 7 are used once each, for two buffers, the effect and four states: seven
        // resources in all.
        auto& vb = list.Add(PluginDrawRecord::CreateVertexBuffer, 1);
        // Four vertices of 16 bytes, described by two elements.
        List::Put(vb, 16, 4);
        List::Put(vb, 20, std::int32_t(sizeof(Vertex)));
        List::Put(vb, 24, 2);
        List::Address(vb, 32, elements_);
        auto& ib = list.Add(PluginDrawRecord::CreateIndexBuffer, 2);
        List::Put(ib, 20, 6);
        auto& vd = list.Add(PluginDrawRecord::SetVertexData, 1);
        List::Address(vd, 16, vertices_.data());
        // 4 vertices of 16 bytes: 64 bytes, exactly what the buffer holds.
        List::Put(vd, 24, std::int32_t(sizeof(Vertex) * 4));
        auto& id = list.Add(PluginDrawRecord::SetIndexData, 2);
        List::Address(id, 16, indices_);
        // 6 indices of 2 bytes: 12 bytes.
        List::Put(id, 24, std::int32_t(sizeof indices_));
        auto& rs = list.Add(PluginDrawRecord::CreateRasterizerState, 4); // cull none, solid
        (void)rs;
        list.Add(PluginDrawRecord::SetRasterizerState, 4);
        auto& ds = list.Add(PluginDrawRecord::CreateDepthStencilState, 5); // no depth test
        List::Put(ds, 20, 0);
        list.Add(PluginDrawRecord::SetDepthStencilState, 5);
        auto& bs = list.Add(PluginDrawRecord::CreateBlendState, 6); // One, Zero: opaque
        List::Put(bs, 20, 1);
        List::Put(bs, 32, 1);
        List::Put(bs, 40, 15);
        list.Add(PluginDrawRecord::SetBlendState, 6);
        auto& ss = list.Add(PluginDrawRecord::CreateSamplerState, 7);
        List::Put(ss, 20, 1);
        list.Add(PluginDrawRecord::SetSamplerState, 7);
        auto& factor = list.Add(PluginDrawRecord::SetBlendFactor);
        // Changes the device's blend factor, so the test can tell whether it is put back after the
        // list.
        List::Put(factor, 4, std::uint32_t(0x11223344));
        auto& viewport = list.Add(PluginDrawRecord::SetViewport);
        List::Put(viewport, 4, view.x);
        List::Put(viewport, 8, view.y);
        List::Put(viewport, 12, view.width);
        List::Put(viewport, 16, view.height);
        auto& effect = list.Add(PluginDrawRecord::UseBasicEffect, 3);
        // On its first use the record only has to name the id; the values matter once the effect
        // exists.
        if (!createEffect) {
            // Three identity matrices of 64 bytes each, at 16, 80 and 144, leave the corners at -1
            // and 1, so the quad fills the viewport exactly.
            std::memcpy(effect.bytes + 16, Identity, sizeof Identity);
            std::memcpy(effect.bytes + 80, Identity, sizeof Identity);
            std::memcpy(effect.bytes + 144, Identity, sizeof Identity);
            effect.bytes[224] = 1;
        }
        // Bound after they are created and filled, and before the draw that reads them.
        list.Add(PluginDrawRecord::SetVertexBuffer, 1);
        list.Add(PluginDrawRecord::SetIndexBuffer, 2);
        auto& draw = list.Add(PluginDrawRecord::DrawIndexed);
        // Four vertices and two triangles; the primitive type stays zero, and two triangles use up
        // all six indices.
        List::Put(draw, 28, 4);
        List::Put(draw, 36, 2);
    }

    // Runs the list on a cleared target, so a pixel the list did not touch still has the
    // background colour. The target is unbound before it is read.
    std::vector<std::uint32_t> Frame(const List& list) {
        Platform::RenderTarget2D target(Device(), Size, Size);
        Device().SetRenderTarget(&target);
        Device().Clear(Background);
        PluginDrawCommands::HandleCmdList(Device(), list.Data(), list.Count(), plugin);
        Device().SetRenderTarget(nullptr);
        return Read(target);
    }
    // Pixels lie row by row: x 3, y 2 is entry 2 * Size + 3.
    static Color At(const std::vector<std::uint32_t>& px, int x, int y) {
        return Color::FromPacked(px[std::size_t(y * Size + x)]);
    }

    static constexpr Color Background{10, 20, 30, 255};
    // Four numbers an element, the byte offset first and the format second; the colour starts at
    // 12, right after the three floats.
    std::int32_t elements_[8] = {0, 2, 0, 0, /* position: Vector3 */ 12, 4, 1, 0 /* colour: Color */};
    // Two triangles that share the edge between corners 1 and 2.
    std::uint16_t indices_[6] = {0, 1, 2, 1, 3, 2};
    std::vector<Vertex> vertices_;
    // The name appears in the warnings about its records.
    Plugin plugin{"libdraw.so"};
    TestSupport::LogCapture log;
};

TEST_F(PluginDrawCommandsTest, TheEffectIsMadeOnFirstUseAndDrawsTheQuadNextTimeWithTheDeviceStateRestored) {
    // Taken before any list runs, as the values to compare with at the end.
    const Platform::Viewport before = Device().GetViewport();
    const Platform::Rectangle scissor = Device().ScissorRectangle();
    const Color factor = Device().BlendFactor();
    List first;
    QuadList(first, Color(255, 0, 0), {8, 8, 16, 8}, true);
    // First use of the effect's id creates it; no effect is current, so the draw runs without one.
    Frame(first);
    EXPECT_NE(plugin.Resources().Find(3, PluginResources::Kind::Effect), nullptr);

    List second;
    QuadList(second, Color(255, 0, 0), {8, 8, 16, 8}, false);
    const auto px = Frame(second);
    // The viewport (8, 8, 16, 8) covers x 8 to 23 and y 8 to 15. Two opposite corners must be red,
    // and the pixels just outside, at x 7, x 24 and y 16, must still be background.
    EXPECT_EQ(At(px, 8, 8), Color(255, 0, 0));
    EXPECT_EQ(At(px, 23, 15), Color(255, 0, 0));
    EXPECT_EQ(At(px, 7, 8), Background);
    EXPECT_EQ(At(px, 24, 15), Background);
    EXPECT_EQ(At(px, 8, 16), Background);
    EXPECT_EQ(Device().BlendFactor(), factor);
    EXPECT_TRUE(log.Texts("Warning").empty()) << log.Text();
    // The target set by the frame made its own viewport; the back buffer's comes back with it.
    EXPECT_EQ(Device().GetViewport(), before);
    EXPECT_EQ(Device().ScissorRectangle().width, scissor.width);
    // The second list names the same seven ids again and the count does not grow.
    EXPECT_EQ(plugin.Resources().Count(), 7u);
}

TEST_F(PluginDrawCommandsTest, DestroyingAndUnknownKindsAndEmptyListsChangeNothingElse) {
    List list;
    // Nothing has this id, so there is nothing to destroy.
    list.Add(PluginDrawRecord::Destroy, 99);
    list.Add(PluginDrawRecord::None);
    // This and the next are numbers on either side of the known kinds.
    list.Add(23);
    list.Add(-4);
    auto& draw = list.Add(PluginDrawRecord::DrawIndexed); // no index buffer bound: nothing drawn
    List::Put(draw, 36, 2);
    const auto px = Frame(list);
    EXPECT_EQ(At(px, 16, 16), Background);
    // A null list with a count, and a real list with a count of zero, both do nothing.
    PluginDrawCommands::HandleCmdList(Device(), nullptr, 3, plugin);
    PluginDrawCommands::HandleCmdList(Device(), list.Data(), 0, plugin);
    EXPECT_EQ(plugin.Resources().Count(), 0u);
    // None of these counts as a bad record, so there is not even a warning.
    EXPECT_TRUE(log.Text().empty()) << log.Text();
}

TEST_F(PluginDrawCommandsTest, BadRecordsAreSkippedWithOneWarningPerKindAndNoneReachesTheDevice) {
    // 16 bytes, as many as the largest length claimed for it below.
    std::uint32_t pixels[4] = {};
    // The element would end at 12 + 12 = 24, past the 16.
    std::int32_t badElements[4] = {12, 2, 0, 0}; // a Vector3 at 12 in a stride of 16
    struct Case {
        const char* name;
        std::int32_t kind;
        // Sets just the fields the case needs; the rest stays zero from Add.
        std::function<void(PluginDrawRecord&)> fill;
    };
    const std::vector<Case> cases = {
        {"vertex buffer: element past the stride", PluginDrawRecord::CreateVertexBuffer,
         [&](PluginDrawRecord& r) {
             List::Put(r, 16, 4);
             List::Put(r, 20, 16);
             List::Put(r, 24, 1);
             List::Address(r, 32, badElements);
         }},
        {"vertex buffer: no elements", PluginDrawRecord::CreateVertexBuffer,
         [](PluginDrawRecord& r) { List::Put(r, 20, 16); }},
        {"index buffer: negative count", PluginDrawRecord::CreateIndexBuffer,
         [](PluginDrawRecord& r) { List::Put(r, 20, -1); }},
        {"texture: compressed format", PluginDrawRecord::CreateTexture,
         [](PluginDrawRecord& r) {
             // The size is a plain 2 by 2, so only the format can be the reason for the refusal.
             List::Put(r, 16, 4);
             List::Put(r, 20, 2);
             List::Put(r, 24, 2);
         }},
        {"texture: too large", PluginDrawRecord::CreateTexture,
         [](PluginDrawRecord& r) {
             List::Put(r, 20, 100000);
             List::Put(r, 24, 2);
         }},
        {"blend: no such blend", PluginDrawRecord::CreateBlendState,
         [](PluginDrawRecord& r) { List::Put(r, 20, 13); }},
        {"rasterizer: no such cull mode", PluginDrawRecord::CreateRasterizerState,
         [](PluginDrawRecord& r) { List::Put(r, 16, 3); }},
        {"depth: no such compare function", PluginDrawRecord::CreateDepthStencilState,
         [](PluginDrawRecord& r) { List::Put(r, 20, 8); }},
        {"sampler: no such address mode", PluginDrawRecord::CreateSamplerState,
         [](PluginDrawRecord& r) { List::Put(r, 28, 3); }},
        {"viewport: negative width", PluginDrawRecord::SetViewport,
         [](PluginDrawRecord& r) { List::Put(r, 12, -5); }},
        {"draw: no such primitive type", PluginDrawRecord::DrawIndexed,
         [](PluginDrawRecord& r) { List::Put(r, 16, 4); }},
    };
    for (const Case& c : cases) {
        log.Clear();
        // A plug-in of its own for each case. Warnings come once per kind, so with a shared one
        // the second vertex buffer case would stay silent and fail.
        Plugin fresh("libbad.so");
        List list;
        auto& record = list.Add(c.kind, 50);
        c.fill(record);
        list.records.push_back(list.records.back()); // the same bad record twice: one warning
        Platform::RenderTarget2D target(Device(), Size, Size);
        Device().SetRenderTarget(&target);
        Device().Clear(Background);
        // Read after the target is set, because setting a target changes the viewport.
        const Platform::Viewport viewport = Device().GetViewport();
        PluginDrawCommands::HandleCmdList(Device(), list.Data(), list.Count(), fresh);
        // Compared while the target is still bound, for the same reason.
        EXPECT_EQ(Device().GetViewport(), viewport) << c.name;
        Device().SetRenderTarget(nullptr);
        EXPECT_EQ(fresh.Resources().Count(), 0u) << c.name;
        EXPECT_EQ(log.Texts("Warning").size(), 1u) << c.name << "\n" << log.Text();
        EXPECT_TRUE(
            log.Contains("Plugin 'libbad.so': draw record of kind " + std::to_string(c.kind) + " skipped"))
            << c.name;
    }

    // Against what exists: a texture's rectangle and bytes, a buffer's length, a draw's index range.
    log.Clear();
    // Here good records come first, because the bad ones can only be judged against the texture
    // and buffer they name.
    List list;
    // 2 by 2 pixels of 4 bytes each, so a full upload is 16 bytes.
    auto& texture = list.Add(PluginDrawRecord::CreateTexture, 1);
    List::Put(texture, 20, 2);
    List::Put(texture, 24, 2);
    auto& outside = list.Add(PluginDrawRecord::SetTextureData, 1);
    // Starts at x 1 and is 2 wide, so it would end at 3 in a texture 2 wide.
    List::Put(outside, 20, 1);
    List::Put(outside, 28, 2);
    List::Put(outside, 32, 2);
    List::Address(outside, 40, pixels);
    List::Put(outside, 48, 16);
    auto& few = list.Add(PluginDrawRecord::SetTextureData, 1);
    List::Put(few, 28, 2);
    List::Put(few, 32, 2);
    List::Address(few, 40, pixels);
    // The rectangle fits this time, but 2 * 2 * 4 = 16 bytes are needed and the record offers 15.
    List::Put(few, 48, 15);
    auto& ib = list.Add(PluginDrawRecord::CreateIndexBuffer, 2);
    // Three indices of 2 bytes: room for 6 bytes.
    List::Put(ib, 20, 3);
    auto& data = list.Add(PluginDrawRecord::SetIndexData, 2);
    List::Address(data, 16, pixels);
    // 8 bytes do not fit into those 6.
    List::Put(data, 24, 8);
    list.Add(PluginDrawRecord::SetIndexBuffer, 2);
    auto& draw = list.Add(PluginDrawRecord::DrawIndexed);
    List::Put(draw, 36, 2); // six indices of three
    Frame(list);
    const auto warnings = log.Texts("Warning");
    // Four records are bad but the two texture uploads share a kind, so three warnings are left,
    // in the order of the records.
    ASSERT_EQ(warnings.size(), 3u) << log.Text();
    EXPECT_NE(warnings[0].find("kind 12"), std::string::npos);
    EXPECT_NE(warnings[1].find("kind 16"), std::string::npos);
    EXPECT_NE(warnings[2].find("kind 13"), std::string::npos);
}

} // namespace
