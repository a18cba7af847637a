// Drawing through the device headless: render targets, effects, states and the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "GraphicsFixture.h"
#include "platform/PngCodec.h"
#include "support/TestPaths.h"

using namespace Platform;

namespace {
// Draws small scenes into render targets or the back buffer, reads the pixels back and compares
// them with values worked out by hand. Most tests take the device, a tinting effect and the quad
// helpers from the shared fixture, while the lifetime tests build their own Game to control when a
// device dies. Pixels come back as packed colours, row by row from the top, so pixel (x, y) is at
// index y * width + x. A test clears its target first and then sets states, draws and reads, since
// target and states stay on the device between draws.
constexpr Color Red(255, 0, 0), Green(0, 255, 0), Blue(0, 0, 255), White(255, 255, 255);
// Differs from the plain colours above in every colour channel, so a pixel that was never drawn on
// cannot be taken for a drawn one.
constexpr Color Clear(10, 20, 30, 255);
} // namespace

using RenderTargetTest = GraphicsFixture;

TEST_F(RenderTargetTest, ATexturedTintedQuadReadsBackExactlyWithRowsTopFirst) {
    // 2x2 texture: red, green / blue, white; each texel covers a 4x4 block of the quad.
    Texture2D texture(Device(), 2, 2);
    // Four different colours in row order, so a flip in either direction or swapped channels would
    // change at least one of the corners read below.
    const uint32_t texels[] = {Red.PackedValue(), Green.PackedValue(), Blue.PackedValue(),
                               White.PackedValue()};
    texture.SetData(texels);
    RenderTarget2D target(Device(), 16, 16);
    Device().SetRenderTarget(&target);
    Device().Clear(Clear);
    // The quad covers pixels 4 to 11 both ways. The tint multiplies each channel: white becomes
    // (255, 0, 255), and green (0, 255, 0) becomes black.
    const auto quad = Quad(4, 4, 8, 8, Color(255, 0, 255, 255)); // tint drops green
    DrawQuads(texture, quad);
    Device().SetRenderTarget(nullptr);

    const std::vector<uint32_t> px = Read(target);
    auto at = [&](int x, int y) { return Color::FromPacked(px[size_t(y * 16 + x)]); };
    EXPECT_EQ(at(4, 4), Color(255, 0, 0)); // top-left texel
    EXPECT_EQ(at(11, 4), Color(0, 0, 0));  // green tinted away
    EXPECT_EQ(at(4, 11), Color(0, 0, 255));
    EXPECT_EQ(at(11, 11), Color(255, 0, 255)); // white tinted
    // (7, 7) is the last pixel of the red block and (8, 8) the first of the white one, so a blend
    // between texels or a shift of one pixel shows here.
    EXPECT_EQ(at(7, 7), Color(255, 0, 0));
    EXPECT_EQ(at(8, 8), Color(255, 0, 255));
    // The first four points lie one pixel outside each edge, at 3 and 12, and the last two are
    // corners of the target.
    for (auto [x, y] : {std::pair{3, 4}, {12, 4}, {4, 3}, {4, 12}, {0, 0}, {15, 15}}) {
        EXPECT_EQ(at(x, y), Clear) << x << "," << y;
    }
}

TEST_F(RenderTargetTest, AnEffectParameterChangeReachesTheNextApply) {
    auto texture = SolidTexture(White);
    RenderTarget2D target(Device(), 4, 4);
    Device().SetRenderTarget(&target);
    Device().Clear(Color(0, 0, 0, 0));
    DrawQuads(*texture, Quad(0, 0, 2, 4, White));
    // Changed between two draws with the same effect. The right half must use the new value, while
    // the left half, already drawn, stays white.
    effect_->Parameter("Strength")->SetValue(0.0f);
    DrawQuads(*texture, Quad(2, 0, 2, 4, White));
    const std::vector<uint32_t> px = Read(target);
    EXPECT_EQ(Color::FromPacked(px[0]), White);
    // Index 3 is pixel (3, 0), inside the second quad. At strength 0 it must match the transparent
    // black it was cleared to.
    EXPECT_EQ(Color::FromPacked(px[3]), Color(0, 0, 0, 0));
}

TEST_F(RenderTargetTest, SpritesAreClockwiseForCulling) {
    auto texture = SolidTexture(White);
    RenderTarget2D target(Device(), 4, 4);
    Device().SetRenderTarget(&target);
    // The same quad is drawn under each cull mode, so only its winding decides whether it shows:
    // it survives culling of counter-clockwise faces and vanishes when clockwise ones are culled.
    const struct {
        const RasterizerState& state;
        bool drawn;
    } cases[] = {{RasterizerState::CullCounterClockwise(), true},
                 {RasterizerState::CullClockwise(), false},
                 {RasterizerState::CullNone(), true}};
    for (const auto& c : cases) {
        // Needed in each round. The white left by the first case would otherwise make the culled
        // second case look drawn.
        Device().Clear(Color(0, 0, 0, 0));
        Device().SetRasterizerState(c.state);
        DrawQuads(*texture, Quad(0, 0, 4, 4, White));
        // Index 5 is pixel (1, 1), away from the edges of the 4x4 target.
        EXPECT_EQ(Color::FromPacked(Read(target)[5]) == White, c.drawn) << int(c.state.cullMode);
    }
}

TEST_F(RenderTargetTest, ScissorClipsOnlyWhenTheRasterizerAsksAndIsMeasuredFromTheTop) {
    auto texture = SolidTexture(White);
    RenderTarget2D target(Device(), 8, 8);
    Device().SetRenderTarget(&target);
    for (bool scissor : {true, false}) {
        Device().Clear(Color(0, 0, 0, 255));
        // A copy of the preset, so turning on the scissor test does not touch the shared state.
        RasterizerState state = RasterizerState::CullNone();
        state.scissorTestEnable = scissor;
        Device().SetRasterizerState(state);
        // Set in both rounds, so the second round shows that the rectangle alone, without the
        // rasterizer flag, clips nothing.
        Device().SetScissorRectangle({1, 2, 3, 2});
        DrawQuads(*texture, Quad(0, 0, 8, 8, White));
        const std::vector<uint32_t> px = Read(target);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The rectangle {1, 2, 3, 2} covers columns 1 to 3 and rows 2 to 3, with right and
                // bottom edges excluded. Counted from the bottom of the 8 rows it would land on
                // rows 4 and 5, and the test would fail.
                const bool inside = x >= 1 && x < 4 && y >= 2 && y < 4;
                EXPECT_EQ(Color::FromPacked(px[size_t(y * 8 + x)]) == White, inside || !scissor)
                    << "scissor " << scissor << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(RenderTargetTest, SettingATargetResetsViewportAndScissorToIt) {
    RenderTarget2D target(Device(), 8, 6);
    // Given before the target is set, so that the check below proves this small rectangle was
    // replaced and not kept.
    Device().SetScissorRectangle({1, 1, 1, 1});
    Device().SetRenderTarget(&target);
    EXPECT_EQ(Device().GetViewport().Bounds(), (Rectangle{0, 0, 8, 6}));
    EXPECT_EQ(Device().ScissorRectangle(), (Rectangle{0, 0, 8, 6}));
    // Going back to the back buffer resets the viewport again, this time to the fixture's Size in
    // both directions.
    Device().SetRenderTarget(nullptr);
    EXPECT_EQ(Device().GetViewport().Bounds(), (Rectangle{0, 0, Size, Size}));
}

TEST_F(RenderTargetTest, BlendPresetsCombineSourceAndTarget) {
    // Source colour (200, 100, 40) at alpha 128 over the target (20, 40, 80, 255).
    const Color src(200, 100, 40, 128), dst(20, 40, 80, 255);
    // Works out one channel as source times its factor plus target times its factor, with factors
    // on a scale of 0 to 255, limited to 255 and rounded. AlphaBlend red is 200 + 20 * 127 / 255 =
    // 209.96, so 210. NonPremultiplied red is 200 * 128 / 255 + 9.96 = 110.35, so 110.
    auto mix = [](int s, int sf, int d, int df) {
        const double v = s * sf / 255.0 + d * df / 255.0;
        return uint8_t(v > 255 ? 255 : v + 0.5);
    };
    // The factors in each row state what the preset means: 255 is one, 128 is the source alpha and
    // 127 is one minus that alpha. In Additive the alpha sum is 64.25 + 255, which the helper
    // limits to 255.
    const struct {
        const char* name;
        const BlendState& state;
        Color expected;
    } cases[] = {
        {"Opaque", BlendState::Opaque(), src},
        {"AlphaBlend", BlendState::AlphaBlend(),
         Color(mix(200, 255, 20, 127), mix(100, 255, 40, 127), mix(40, 255, 80, 127),
               mix(128, 255, 255, 127))},
        {"Additive", BlendState::Additive(),
         Color(mix(200, 128, 20, 255), mix(100, 128, 40, 255), mix(40, 128, 80, 255),
               mix(128, 128, 255, 255))},
        {"NonPremultiplied", BlendState::NonPremultiplied(),
         Color(mix(200, 128, 20, 127), mix(100, 128, 40, 127), mix(40, 128, 80, 127),
               mix(128, 128, 255, 127))},
    };
    auto texture = SolidTexture(src);
    RenderTarget2D target(Device(), 2, 2);
    Device().SetRenderTarget(&target);
    for (const auto& c : cases) {
        // Each preset has to start from the same target colour, or it would blend with the
        // previous result.
        Device().Clear(dst);
        Device().SetBlendState(c.state);
        DrawQuads(*texture, Quad(0, 0, 2, 2, White));
        // Compared with a tolerance, since the device's rounding may differ slightly from the
        // helper's.
        EXPECT_TRUE(Near(c.expected, Read(target)[0])) << c.name;
    }
}

TEST_F(RenderTargetTest, StencilLimitsDrawingToTheMarkedRegion) {
    auto texture = SolidTexture(White);
    // The stencil part of this format holds the mark. In OpenGL a stencil test without a stencil
    // buffer always passes, and the second quad would then fill the whole target.
    RenderTarget2D target(Device(), 4, 4, DepthFormat::Depth24Stencil8);
    Device().SetRenderTarget(&target);
    Device().Clear(Color(0, 0, 0, 255));

    DepthStencilState mark = DepthStencilState::None();
    mark.stencilEnable = true;
    // Every pixel of the first quad passes, and Replace writes the reference value 1 there:
    // columns 0 and 1 are marked.
    mark.stencilFunction = CompareFunction::Always;
    mark.stencilPass = StencilOperation::Replace;
    mark.referenceStencil = 1;
    BlendState noColour = BlendState::Opaque();
    // With no colour channel written, the marking pass leaves the picture black, so any white
    // below comes from the second pass.
    noColour.colorWriteChannels = ColorWriteNone;
    Device().SetDepthStencilState(mark);
    Device().SetBlendState(noColour);
    DrawQuads(*texture, Quad(0, 0, 2, 4, White));

    // Copied from the marking state, so the enable flag and the reference value 1 carry over. Only
    // pixels whose stencil equals 1 pass, and Keep leaves the marks as they are.
    DepthStencilState test = mark;
    test.stencilFunction = CompareFunction::Equal;
    test.stencilPass = StencilOperation::Keep;
    Device().SetDepthStencilState(test);
    Device().SetBlendState(BlendState::Opaque());
    DrawQuads(*texture, Quad(0, 0, 4, 4, White));
    const std::vector<uint32_t> px = Read(target);
    // Pixel 1 is the last marked column and pixel 2 the first unmarked one, though the second quad
    // covers both.
    EXPECT_EQ(Color::FromPacked(px[1]), White);
    EXPECT_EQ(Color::FromPacked(px[2]), Color(0, 0, 0, 255));
}

TEST_F(RenderTargetTest, QuadsWrittenBehindEachOtherDrawFromTheirBaseVertex) {
    auto texture = SolidTexture(White);
    RenderTarget2D target(Device(), 4, 1);
    Device().SetRenderTarget(&target);
    Device().Clear(Color(0, 0, 0, 255));
    const auto a = Quad(0, 0, 1, 1, Red);
    const auto b = Quad(3, 0, 1, 1, Blue);
    vertices_->SetData(0, a.data(), sizeof(a), SetDataOptions::Discard);
    // Written straight after the first quad, at a byte offset. NoOverwrite is a promise not to
    // touch vertices already handed over, which holds because the two ranges do not overlap.
    vertices_->SetData(sizeof(a), b.data(), sizeof(b), SetDataOptions::NoOverwrite);
    // Bottom is 1 and top is 0, so y grows downwards and one unit is one pixel of the 4x1 target.
    effect_->Parameter("MatrixTransform")->SetValue(Matrix::CreateOrthographicOffCenter(0, 4, 1, 0, -1, 1));
    // This test draws without the quad helper, so the pass, the texture and both buffers have to
    // be set by hand before the draw call.
    effect_->CurrentTechnique()->Passes()[0].Apply();
    Device().SetTexture(0, texture.get());
    Device().SetVertexBuffer(vertices_.get());
    Device().SetIndexBuffer(indices_.get());
    // The base vertex 4 is added to every index, so indices 0 to 3 pick vertices 4 to 7, which
    // belong to the blue quad. Pixel 0 stays black because the red one is never drawn.
    Device().DrawIndexedPrimitives(PrimitiveType::TriangleList, 4, 0, 4, 0, 2); // only the second quad
    const std::vector<uint32_t> px = Read(target);
    EXPECT_EQ(Color::FromPacked(px[0]), Color(0, 0, 0, 255));
    EXPECT_EQ(Color::FromPacked(px[3]), Blue);
    // Starting at index 6 * 64 - 3 = 381, two triangles need six indices and would end at 387,
    // three past 384. The call has to refuse this instead of reading beyond the buffer.
    EXPECT_THROW(Device().DrawIndexedPrimitives(PrimitiveType::TriangleList, 0, 0, 4, 6 * 64 - 3, 2),
                 std::out_of_range);
}

TEST_F(RenderTargetTest, TheBackBufferHoldsWhatWasPresented) {
    auto texture = SolidTexture(Green);
    Device().SetRenderTarget(nullptr);
    Device().Clear(Clear);
    DrawQuads(*texture, Quad(0, 0, 4, 2, White));
    Device().Present();
    // One entry per pixel of the square back buffer.
    std::vector<uint32_t> px(size_t(Size) * Size);
    Device().GetBackBufferData(px);
    EXPECT_EQ(Color::FromPacked(px[0]), Green);
    // Index 2 * Size is pixel (0, 2), the first row below the quad, which is two rows high.
    EXPECT_EQ(Color::FromPacked(px[size_t(2 * Size)]), Clear);
    std::vector<uint32_t> corner(4);
    // Reads columns 3 to 4 of rows 1 to 2. Entry 0 is pixel (3, 1), the quad's last corner, and
    // entry 1 is (4, 1), just to its right.
    Device().GetBackBufferData({3, 1, 2, 2}, corner);
    EXPECT_EQ(Color::FromPacked(corner[0]), Green);
    EXPECT_EQ(Color::FromPacked(corner[1]), Clear);
}

TEST_F(RenderTargetTest, SkippedPixelsLeaveEveryTargetAsItWasAndTheStatesAsGiven) {
    auto texture = SolidTexture(Green);
    RenderTarget2D target(Device(), 8, 8);
    // Both surfaces get a known colour while drawing is still on, so that any later change to them
    // can be noticed.
    Device().SetRenderTarget(&target);
    Device().Clear(Clear);
    Device().SetRenderTarget(nullptr);
    Device().Clear(Clear);
    Device().Present();

    Device().SetPixelsSkipped(true);
    EXPECT_TRUE(Device().PixelsSkipped());
    RasterizerState clipped = RasterizerState::CullNone();
    clipped.scissorTestEnable = true;
    // Both ways of drawing: with the scissor test off and on, into a target and into the back buffer.
    for (RenderTarget2D* into : {&target, static_cast<RenderTarget2D*>(nullptr)}) {
        Device().SetRenderTarget(into);
        // A clear writes pixels too, so it must be skipped along with the draws. Red would show if
        // it were not.
        Device().Clear(Red);
        Device().SetRasterizerState(RasterizerState::CullNone());
        DrawQuads(*texture, Quad(0, 0, 8, 8, White));
        Device().SetRasterizerState(clipped);
        // Has to come after SetRenderTarget, which resets the scissor to the whole target.
        Device().SetScissorRectangle({0, 0, 4, 4});
        DrawQuads(*texture, Quad(0, 0, 8, 8, White));
    }
    Device().Present();
    // Pixels are skipped but states are not: the device still reports the rectangle and rasterizer
    // state given last, in the back buffer round.
    EXPECT_EQ(Device().ScissorRectangle(), (Rectangle{0, 0, 4, 4}));
    EXPECT_TRUE(Device().RasterizerState() == clipped);
    for (const std::vector<uint32_t>& px : {Read(target), Read(Device().BackBuffer())})
        EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint32_t p) { return Color::FromPacked(p) == Clear; }));

    // Back to drawing: the scissor given while skipping holds, and clears cover the target again.
    Device().SetPixelsSkipped(false);
    // Setting the target resets the scissor again, so the rectangle is given once more below,
    // after the clear.
    Device().SetRenderTarget(&target);
    Device().Clear(Red);
    Device().SetRasterizerState(clipped);
    Device().SetScissorRectangle({0, 0, 4, 4});
    // Switched on and straight off with nothing drawn between, to show that the switch itself does
    // not lose the scissor.
    Device().SetPixelsSkipped(true);
    Device().SetPixelsSkipped(false);
    DrawQuads(*texture, Quad(0, 0, 8, 8, White));
    const std::vector<uint32_t> px = Read(target);
    // The quad covers all 64 pixels but the scissor lets through only the top-left 4x4 block: (3,
    // 3) is its last green pixel, and (4, 4) still has the red of the clear.
    EXPECT_EQ(Color::FromPacked(px[0]), Green);
    EXPECT_EQ(Color::FromPacked(px[size_t(3 * 8 + 3)]), Green);
    EXPECT_EQ(Color::FromPacked(px[size_t(4 * 8 + 4)]), Red);
    EXPECT_EQ(Color::FromPacked(px[size_t(7 * 8 + 7)]), Red);
    Device().SetRenderTarget(nullptr);
}

using TextureTest = GraphicsFixture;

TEST_F(TextureTest, SetDataOfARectangleChangesOnlyThatRectangle) {
    Texture2D texture(Device(), 4, 3);
    std::vector<uint32_t> fill(12, Red.PackedValue());
    texture.SetData(fill);
    const uint32_t patch[] = {Blue.PackedValue(), Green.PackedValue()};
    // The rectangle starts at column 1 of row 2 and is two wide, so in a texture 4 wide it fills
    // indices 2 * 4 + 1 = 9 and 10.
    texture.SetData({1, 2, 2, 1}, patch);
    const std::vector<uint32_t> px = Read(texture);
    EXPECT_EQ(px[9], Blue.PackedValue());
    EXPECT_EQ(px[10], Green.PackedValue());
    // Index 8 is the left neighbour in the same row and index 5 lies directly above the patch, so
    // a wrong offset or row length would reach one of them.
    EXPECT_EQ(px[8], Red.PackedValue());
    EXPECT_EQ(px[5], Red.PackedValue());
    std::vector<uint32_t> part(2);
    // Starts one column further right than the patch, so the first entry is the patch's second
    // texel.
    texture.GetData({2, 2, 2, 1}, part);
    EXPECT_EQ(part[0], Green.PackedValue());
}

TEST_F(TextureTest, RectanglesOutsideTheTextureOrShortDataAreRefused) {
    Texture2D texture(Device(), 4, 4);
    // Enough texels for the whole texture, so the calls in the loop can only be refused because of
    // the rectangle.
    std::vector<uint32_t> data(16);
    for (Rectangle r :
         {Rectangle{-1, 0, 2, 2}, Rectangle{3, 0, 2, 1}, Rectangle{0, 3, 1, 2}, Rectangle{0, 0, 0, 1}}) {
        // The four cases are a negative start, 3 + 2 = 5 columns in a width of 4, the same overrun
        // in rows, and an empty width.
        EXPECT_THROW(texture.SetData(r, data), std::invalid_argument) << r.x << "," << r.y;
        EXPECT_THROW(texture.GetData(r, data), std::invalid_argument);
    }
    // One texel short of the 16 that a full 4x4 upload needs.
    EXPECT_THROW(texture.SetData(std::span<const uint32_t>(data.data(), 15)), std::invalid_argument);
    EXPECT_THROW(Texture2D(Device(), 0, 4), std::invalid_argument);
}

TEST_F(TextureTest, APngSavedFromATextureDecodesToTheSamePixels) {
    Texture2D texture(Device(), 3, 2);
    // The low and zero alpha values are there on purpose. Had colours been multiplied by alpha on
    // the way, (1, 2, 3, 4) would come back with its colour rounded to 0.
    const uint32_t pixels[] = {
        Red.PackedValue(),  Color(1, 2, 3, 4).PackedValue(),       Color(0, 0, 0, 0).PackedValue(),
        Blue.PackedValue(), Color(250, 128, 7, 200).PackedValue(), White.PackedValue()};
    texture.SetData(pixels);
    const auto path = TestSupport::ScratchDir("png") / "shot.png";
    texture.SaveAsPng(path);
    std::ifstream file(path, std::ios::binary);
    // The extra brackets around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    const PngImage image = PngCodec::Decode(bytes);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, std::vector<uint32_t>(std::begin(pixels), std::end(pixels)));

    // The same bytes go through the texture path as well, so an error in either decoding or upload
    // shows as a difference.
    auto loaded = Texture2D::FromPng(Device(), bytes);
    EXPECT_EQ(Read(*loaded), image.pixels);
}

TEST_F(TextureTest, BrokenPngBytesAreAnErrorNotACrash) {
    // Begins like the PNG signature but leaves it after four of its eight bytes, so a check of the
    // first letters alone would let it through.
    const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_THROW(PngCodec::Decode(junk), std::runtime_error);
    EXPECT_THROW(Texture2D::FromPng(Device(), {}), std::runtime_error);
    // The folder does not exist, so the file cannot be opened, and this must be reported by an
    // exception.
    EXPECT_THROW(Texture2D(Device(), 1, 1).SaveAsPng("/nonexistent-folder/x.png"), std::runtime_error);
}

TEST_F(TextureTest, ADisposedTextureLeavesTheDeviceSlots) {
    auto texture = SolidTexture(Red);
    Device().SetTexture(2, texture.get());
    // Destroyed while still bound. The device has to clear its slot, or it would keep a pointer to
    // freed memory.
    texture.reset();
    EXPECT_EQ(Device().Texture(2), nullptr);
    // Made with new so that the target can be deleted at a chosen moment, while it is the current
    // one.
    RenderTarget2D* raw = new RenderTarget2D(Device(), 2, 2);
    Device().SetRenderTarget(raw);
    delete raw;
    EXPECT_EQ(Device().RenderTarget(), nullptr);
}

using EffectTest = GraphicsFixture;

TEST_F(EffectTest, ParametersAndTechniquesAreFoundByNameOnly) {
    EXPECT_NE(effect_->Parameter("MatrixTransform"), nullptr);
    EXPECT_EQ(effect_->Parameter("MatrixTransform")->Type(), EffectParameterType::Matrix);
    EXPECT_EQ(effect_->Parameter("DrawSampler")->Type(), EffectParameterType::Texture);
    // An unknown name gives null and not an exception, so callers can ask whether an effect has a
    // parameter.
    EXPECT_EQ(effect_->Parameter("WaterTime"), nullptr);
    EXPECT_EQ(effect_->Technique("WaterTechnique"), nullptr);
    // No technique was chosen here, so this is the one the effect starts with.
    EXPECT_EQ(effect_->CurrentTechnique(), effect_->Technique("TintTechnique"));
    // Strength takes a single number. A value of another shape is refused instead of being partly
    // written.
    EXPECT_THROW(effect_->Parameter("Strength")->SetValue(Vector2{1, 2}), std::invalid_argument);
}

TEST_F(EffectTest, ShaderErrorsThrowWithTheTechniqueName) {
    EffectSource broken = TintEffectSource();
    // The word is an undeclared name in GLSL, so the failure comes from the shader compiler and
    // only in the fragment stage.
    broken.techniques[0].fragmentShader = "#version 330 core\nvoid main() { nonsense; }\n";
    try {
        Effect effect(Device(), broken);
        FAIL() << "compiled";
    } catch (const std::runtime_error& e) {
        // The message must name both the technique and the stage, so that a failing shader can be
        // found among several.
        EXPECT_NE(std::string(e.what()).find("TintTechnique fragment"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Effect(Device(), EffectSource{}), std::runtime_error);
}

TEST(GraphicsDeviceLifetime, ResourcesOutlivingTheDeviceAreDisposedByIt) {
    // Declared outside the block so that it outlives the Game and its device.
    std::unique_ptr<Texture2D> texture;
    {
        Game game;
        game.Graphics().preferredBackBufferWidth = 8;
        game.Graphics().preferredBackBufferHeight = 8;
        game.Graphics().ApplyChanges();
        texture = std::make_unique<Texture2D>(game.Device(), 2, 2);
        // A second ApplyChanges with a new width has to rebuild the back buffer while the texture
        // is alive.
        game.Graphics().preferredBackBufferWidth = 12;
        game.Graphics().ApplyChanges();
        EXPECT_EQ(game.Device().BackBuffer().Width(), 12);
    }
    EXPECT_TRUE(texture->IsDisposed());
    // Four texels are right for a 2x2 texture. A wrong count would throw std::invalid_argument,
    // which is also a std::logic_error, and would hide the missing disposal check.
    EXPECT_THROW(texture->SetData(std::vector<uint32_t>(4)), std::logic_error);
}

TEST(GraphicsDeviceLifetime, ARefusedBackBufferSizeKeepsTheOldBackBuffer) {
    Game game;
    game.Graphics().preferredBackBufferWidth = 8;
    game.Graphics().preferredBackBufferHeight = 8;
    game.Graphics().ApplyChanges();
    PresentationParameters huge = game.Device().Presentation();
    // A copy is changed, one past the largest allowed size, so the device's own parameters change
    // only if Reset accepts them.
    huge.backBufferWidth = GraphicsDevice::MaxTextureSize + 1;
    EXPECT_THROW(game.Device().Reset(huge), std::invalid_argument);
    EXPECT_EQ(game.Device().Presentation().backBufferWidth, 8);
    EXPECT_EQ(game.Device().BackBuffer().Width(), 8);
    // The recorded size alone does not show that the old buffer still works, so it is also cleared
    // and read back.
    game.Device().Clear(Color::White());
    std::vector<uint32_t> px(64);
    game.Device().GetBackBufferData(px);
    EXPECT_EQ(Color::FromPacked(px[0]), Color::White());
}

// Two devices side by side, each with a texture made first in its own context (so most likely of the
// same name): the first's texture, and then the whole first device, go while the second's context is
// current, and the second's texture keeps its pixels and its context stays current.
TEST(GraphicsDeviceLifetime, WhatOneDeviceLetsGoWhileAnothersContextIsCurrentLeavesTheOthersObjects) {
    const auto small = [](Game& game) {
        game.Graphics().preferredBackBufferWidth = 8;
        game.Graphics().preferredBackBufferHeight = 8;
        game.Graphics().ApplyChanges();
    };
    // Held by pointer so that the whole first game can be destroyed while the second lives on.
    auto first = std::make_unique<Game>();
    small(*first);
    auto own = std::make_unique<Texture2D>(first->Device(), 2, 2);
    own->SetData(std::vector<uint32_t>(4, Red.PackedValue()));
    Game second;
    small(second);
    // Makes sure that the second context is the current one before its texture is created and
    // filled.
    second.Device().MakeCurrent();
    Texture2D other(second.Device(), 2, 2);
    other.SetData(std::vector<uint32_t>(4, Blue.PackedValue()));

    // Reads the texture back each time, so damage is tied to the step just before the call.
    const auto otherIntact = [&] {
        std::vector<uint32_t> px(4);
        other.GetData(px);
        return std::all_of(px.begin(), px.end(), [](uint32_t p) { return Color::FromPacked(p) == Blue; });
    };
    // OpenGL object names belong to a context. Deleting this texture's number in the wrong context
    // would remove the other device's texture of the same number.
    own.reset();
    EXPECT_TRUE(otherIntact()) << "after the first device's texture went";
    first.reset();
    EXPECT_TRUE(otherIntact()) << "after the first device went";
    // Clearing and reading without another MakeCurrent shows that the teardown left the second
    // context current and usable.
    second.Device().Clear(White);
    std::vector<uint32_t> px(64);
    second.Device().GetBackBufferData(px);
    EXPECT_EQ(Color::FromPacked(px[0]), White);
}
