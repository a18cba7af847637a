// Where a thing is drawn it is clicked and followed: the drawing's own sprite rectangles through the
// real batcher against the pick and against what the thing belongs to. A sailing boat's deck picks
// where it is drawn, an effect or a lightning bolt on a mobile stepping up or down moves with the
// mobile, a bolt lands on the struck object's centre line, and the light of a stepping item, of an
// effect on a stepping mobile and of a dragged picture shines from the foot of the art it lights.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/DrawingSupport.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/effects/DragEffect.h"
#include "game/effects/FixedEffect.h"
#include "game/effects/LightningEffect.h"
#include "game/managers/EffectManager.h"

using namespace WorldTest;

namespace {

// Works through one table of cases and takes the expected places from sprites that were really
// queued, so few coordinates are written down. Last measures the newest sprite, and PressSelects
// puts the mouse on a pixel and asks the object whether it is hit. A bolt leaves no sprite to
// measure, so it is drawn into a target whose lit columns LitSpan reads back. Cases with a
// stepping mobile draw it at rest and in the step and compare the two shifts, which cancels out
// where each picture is anchored.
constexpr std::uint16_t DeckGraphic = 0x3EE8;
constexpr std::uint16_t SparkGraphic = 0x3709;
constexpr std::uint16_t PostGraphic = 0x0B40;
constexpr std::uint16_t LampGraphic = 0x0A22;
constexpr std::uint32_t Lamp = 0x40000010;
constexpr std::uint16_t Body = 400;
constexpr std::uint32_t Walker = 0x20;
// The corner handed to Draw, which is the upper left of the tile's box; the middle of the tile
// lies 22 pixels right of it and 22 below. The targets are made twice this size, so the corner is
// also their centre.
constexpr std::int32_t BoxX = 200;
constexpr std::int32_t BoxY = 200;

// A drawn sprite's rectangle, in the world view's pixels.
struct Drawn {
    float left = 0, top = 0, width = 0, height = 0;
    float CentreX() const { return left + width / 2; }
    float CentreY() const { return top + height / 2; }
};

class DrawnPlaceTest : public WorldDrawFixture {
protected:
    void SetUp() override {
        WorldDrawFixture::SetUp();
        services.now = 10000;
        EnterWorld(100, 100);
    }

    // The one sprite queued since the last call.
    Drawn Last() {
        // A function that returns a value cannot use ASSERT, so the failure is recorded here and
        // the check below keeps back() off an empty queue.
        EXPECT_FALSE(Sprites().empty());
        if (Sprites().empty())
            return {};
        const SpriteQuad& sprite = Sprites().back();
        const Platform::Vector3 corner = Corner(sprite);
        const Platform::Vector2 size = SizeOf(sprite);
        // Flushed only after the corner and size are copied, because the sprite refers into the
        // queue. Emptying the queue also keeps the next call from measuring this sprite again.
        batcher_->Flush();
        return {corner.x, corner.y, size.x, size.y};
    }
    // Whether a press at the point (the world view's pixels) selects the object.
    bool PressSelects(GameObject& object, float x, float y) {
        // Rounding down gives the pixel that holds the point on both sides of zero: -0.4 becomes
        // -1, where a plain cast would give 0.
        SelectedObject::Of(*world).TranslatedMousePosition = {std::int32_t(std::floor(x)),
                                                              std::int32_t(std::floor(y))};
        return object.CheckMouseSelection();
    }
    // The lit columns of the target's row, as a span one pixel high.
    Drawn LitSpan(int y) const {
        const std::vector<std::uint32_t> pixels = Pixels();
        // Has to be the width given to Target, since row y is looked up at pixel y × 400.
        const int width = BoxX * 2;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            // The mask leaves out the top byte, so a black pixel is unlit whatever that byte
            // holds.
            if (pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0x00FFFFFF) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // Unlit pixels between the first and the last lit one are counted in the span. A dark row
        // gives a width of 0, which callers use as their test.
        return first < 0 ? Drawn{} : Drawn{float(first), float(y), float(last - first + 1), 1};
    }
    // Builds the mobile that the stepping cases share, one tile from the player. A case removes it
    // when done, so the next one starts with a new mobile under the same serial.
    Mobile& Stepper() {
        textures.bodies[Body] = {AnimationGroupsType::Human, AnimationFlags::None};
        // One 8 × 8 frame for every action, so that the stand and the walk draw alike.
        pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), 8, 8));
        // The frames hold only the texture's address; the list of pictures owns it and has to
        // outlive the draws.
        for (std::uint8_t action = 0; action < 35; ++action)
            for (std::uint8_t row = 0; row < 5; ++row)
                textures.frames[{Body, action, row}] = {{{pictures.back().get(), {0, 0, 8, 8}}, 4, 0}};
        Mobile& mobile = MobileAt(Walker, 101, 100);
        mobile.Graphic = Body;
        mobile.AlphaHue = 255;
        mobile.Direction = 4;
        return mobile;
    }
};

TEST_F(DrawnPlaceTest, ADrawnThingIsPickedAndFollowedWhereItsSpriteLies) {
    Art(DeckGraphic + ITextureCaches::StaticArtBase, 44, 44);
    // The mask covers the whole art, so that the corner pixels of the drawn rectangle can be
    // picked as well.
    textures.artMasks[DeckGraphic] = {0, 0, 44, 44};
    Art(SparkGraphic + ITextureCaches::StaticArtBase, 20, 30);
    Art(PostGraphic + ITextureCaches::StaticArtBase, 44, 80);
    pictures.push_back(
        Texture(30, 120, std::vector<Platform::Color>(30 * 120, Platform::Color(255, 255, 255, 255))));
    // The frames share one solid white picture, so what is read back does not depend on which
    // frame the bolt has reached, and its columns are lit from edge to edge.
    for (std::uint16_t frame = 0; frame < 10; ++frame)
        textures.gumps[LightningEffect::FirstGump + frame] = {pictures.back().get(), {0, 0, 30, 120}};

    Art(LampGraphic + ITextureCaches::StaticArtBase, 44, 60);
    // The light cases rely on this flag: it marks the art as something that shines when drawn.
    GlobalStateGuard::Tile(LampGraphic).Flags = TileFlag::LightSource;
    GlobalStateGuard::Tile(SparkGraphic).Flags = TileFlag::LightSource;

    // Each value selects one branch of the switch below, and rows with the same value differ only
    // in their name and offset.
    enum class Check {
        PickedWhereDrawn,
        MovesWithTheMobile,
        BoltMovesWithTheMobile,
        OnTheCentreLine,
        ItemLightAtItsArt,
        EffectLightMovesWithTheMobile,
        DraggedLightAtItsArt,
    };
    struct Row {
        std::string name;
        Check check;
        Platform::Vector3 offset; // the boat's or the mobile's step offset
    };
    // A positive third part is a step up and a negative one a step down. Many offsets have
    // fractions or negative parts because that is where two pieces of code that round differently
    // come apart: -7.2 is -7 when cut and -8 when rounded down.
    const Row rows[] = {
        {"a sailing boat's deck mid-step", Check::PickedWhereDrawn, {30.6f, 18.4f, -7.2f}},
        {"a sailing boat's deck stepping back", Check::PickedWhereDrawn, {-25.3f, -14.9f, 3.5f}},
        {"an effect on a mobile stepping up", Check::MovesWithTheMobile, {11.0f, -11.0f, 20.0f}},
        {"an effect on a mobile stepping down", Check::MovesWithTheMobile, {-11.0f, 11.0f, -20.0f}},
        {"an effect on a mobile half a step up", Check::MovesWithTheMobile, {5.5f, 5.5f, 10.4f}},
        {"a bolt on a mobile stepping up", Check::BoltMovesWithTheMobile, {11.0f, -11.0f, 20.0f}},
        {"a bolt on a mobile half a step down", Check::BoltMovesWithTheMobile, {-5.5f, 5.5f, -10.4f}},
        {"a bolt on a post", Check::OnTheCentreLine, {}},
        {"a lamp stepping on a sailing deck", Check::ItemLightAtItsArt, {30.6f, 18.4f, -7.2f}},
        {"a lamp half a step back and up", Check::ItemLightAtItsArt, {-5.5f, -5.5f, 10.4f}},
        {"a standing lamp", Check::ItemLightAtItsArt, {}},
        {"a glowing effect on a mobile stepping up",
         Check::EffectLightMovesWithTheMobile,
         {11.0f, -11.0f, 20.0f}},
        {"a glowing effect on a mobile half a step down",
         Check::EffectLightMovesWithTheMobile,
         {-5.5f, 5.5f, -10.4f}},
        {"a dragged lamp mid-slide", Check::DraggedLightAtItsArt, {16.0f, 16.0f, 0.0f}},
    };
    // The lit foot of a 44 px wide art: its middle, half a tile over its bottom.
    const auto foot = [](const Drawn& art) {
        // For the lamp, 44 wide and 60 high, this is 22 pixels from its left edge and 60 - 22 = 38
        // below its top.
        return Platform::Vector2{art.CentreX(), art.top + art.height - 22};
    };
    const auto lastLight = [&]() {
        // As in Last, an empty list is recorded as a failure and answered with the origin, so
        // back() is never called on it.
        EXPECT_FALSE(services.lights.empty());
        return services.lights.empty()
                   ? Platform::Vector2{}
                   : Platform::Vector2{float(services.lights.back().x), float(services.lights.back().y)};
    };
    for (const Row& row : rows) {
        switch (row.check) {
        case Check::PickedWhereDrawn: {
            std::unique_ptr<Multi> deck = Multi::Create(*world, DeckGraphic);
            deck->AllowedToDraw = true;
            // The pick is given no position of its own, so the deck's has to agree with the corner
            // passed to Draw.
            deck->ScreenPosition = {BoxX, BoxY};
            deck->Offset = row.offset;
            ASSERT_TRUE(deck->Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
            const Drawn d = Last();
            EXPECT_TRUE(PressSelects(*deck, d.CentreX(), d.CentreY())) << row.name << ": its middle";
            EXPECT_TRUE(PressSelects(*deck, d.left, d.top)) << row.name << ": its first pixel";
            // The rectangle does not include its right and bottom ends: at a width of 44 the last
            // column is left + 43, and left + 44 must already miss.
            EXPECT_TRUE(PressSelects(*deck, d.left + d.width - 1, d.top + d.height - 1))
                << row.name << ": its last pixel";
            EXPECT_FALSE(PressSelects(*deck, d.left - 1, d.CentreY())) << row.name << ": left of it";
            EXPECT_FALSE(PressSelects(*deck, d.left + d.width, d.CentreY())) << row.name << ": right of it";
            EXPECT_FALSE(PressSelects(*deck, d.CentreX(), d.top - 1)) << row.name << ": above it";
            EXPECT_FALSE(PressSelects(*deck, d.CentreX(), d.top + d.height)) << row.name << ": below it";
            break;
        }
        case Check::MovesWithTheMobile: {
            Mobile& mobile = Stepper();
            FixedEffect spark(*world, *world->EffectManager, SparkGraphic, 0, 100000, 0);
            // Ties the effect to the mobile, which it has to follow without being told of the
            // offset.
            spark.SetSource(world->Mobiles.at(Walker));
            // Standing, then in the step: the mobile's picture and the effect's move alike.
            mobile.Offset = {};
            // The effect is updated after the mobile's offset is set and before the draw, so that
            // it is drawn with the offset of this step and not of the one before.
            spark.Update();
            mobile.UpdatePose();
            ASSERT_TRUE(mobile.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
            const Drawn standing = Last();
            ASSERT_TRUE(spark.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
            const Drawn sparkStanding = Last();
            mobile.Offset = row.offset;
            spark.Update();
            mobile.UpdatePose();
            ASSERT_TRUE(mobile.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
            const Drawn stepping = Last();
            ASSERT_TRUE(spark.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
            const Drawn sparkStepping = Last();
            // Without this check a step that moved nothing would pass, since the two shifts
            // compared below would both be 0.
            EXPECT_NE(stepping.top, standing.top) << row.name << ": the step moves the mobile";
            // The figure is 8 × 8 and the effect 20 × 30, so their places differ from the start
            // and only the shifts can be compared.
            EXPECT_EQ(sparkStepping.left - sparkStanding.left, stepping.left - standing.left) << row.name;
            EXPECT_EQ(sparkStepping.top - sparkStanding.top, stepping.top - standing.top) << row.name;
            // The reference to the mobile must not be used after this.
            world->RemoveMobile(Walker, true);
            break;
        }
        case Check::BoltMovesWithTheMobile: {
            Mobile& mobile = Stepper();
            LightningEffect bolt(*world, *world->EffectManager, 0);
            bolt.SetSource(world->Mobiles.at(Walker));
            // The figure's sprite, then the bolt read back from the target: its middle and its foot row.
            struct Strike {
                Drawn figure;
                float middle = 0;
                int foot = -1;
            };
            // Measures one pose in a fixed order: set the offset, update the bolt and the figure,
            // measure the figure, then draw the bolt alone and read it back.
            const auto strike = [&](Platform::Vector3 step) {
                Strike at;
                mobile.Offset = step;
                bolt.Update();
                mobile.UpdatePose();
                EXPECT_TRUE(mobile.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
                at.figure = Last();
                // Last has flushed the figure by now, so its pixels do not end up among those read
                // as the bolt.
                Target(BoxX * 2, BoxY * 2);
                batcher_->Begin();
                EXPECT_TRUE(bolt.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
                batcher_->End();
                // Searches upward from the lowest row, so the first lit row found is the bolt's
                // foot.
                for (int y = BoxY * 2 - 1; y >= 0 && at.foot < 0; --y)
                    if (LitSpan(y).width > 0)
                        at.foot = y;
                at.middle = LitSpan(at.foot).CentreX();
                return at;
            };
            const Strike standing = strike({});
            const Strike stepping = strike(row.offset);
            EXPECT_NE(stepping.figure.top, standing.figure.top) << row.name << ": the step moves the mobile";
            // The middle of one picture can be compared with the left edge of the other because
            // neither changes its width between the two strikes.
            EXPECT_EQ(stepping.middle - standing.middle, stepping.figure.left - standing.figure.left)
                << row.name;
            EXPECT_EQ(float(stepping.foot - standing.foot), stepping.figure.top - standing.figure.top)
                << row.name;
            world->RemoveMobile(Walker, true);
            break;
        }
        case Check::OnTheCentreLine: {
            // The bolt in this case is given no source. It is tied to the post only by being drawn
            // at the same corner, which is enough to compare their middles.
            std::unique_ptr<Static> post = Static::Create(*world, PostGraphic, 0, 0);
            post->ScreenPosition = {BoxX, BoxY};
            ASSERT_TRUE(post->Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
            const Drawn struck = Last();
            // The bolt flushes its own additive pass: it is read back from the target.
            LightningEffect bolt(*world, *world->EffectManager, 0);
            bolt.Update();
            Target(BoxX * 2, BoxY * 2);
            batcher_->Begin();
            ASSERT_TRUE(bolt.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
            batcher_->End();
            // Row 140 is well inside the bolt: its foot is on row 199 and it is 120 high, so it
            // starts at row 80. Its 30 columns run from 207 to 236, and their middle is 222, the
            // same as BoxX + 22.
            const Drawn drawn = LitSpan(BoxY - 60);
            EXPECT_EQ(drawn.width, 30) << row.name;
            EXPECT_EQ(drawn.CentreX(), struck.CentreX()) << row.name << ": the bolt's middle on the post's";
            EXPECT_EQ(drawn.CentreX(), float(BoxX + 22)) << row.name << ": half a tile right of the corner";
            EXPECT_EQ(LitSpan(BoxY - 1).width, 30) << row.name << ": its foot where it was";
            EXPECT_EQ(LitSpan(BoxY).width, 0) << row.name << ": nothing below its foot";
            break;
        }
        case Check::ItemLightAtItsArt: {
            Item& lamp = GroundItem(Lamp, 101, 100);
            lamp.Graphic = LampGraphic;
            lamp.AlphaHue = 255;
            lamp.Offset = row.offset;
            // Emptied first, so that the count of one below belongs to this draw alone.
            services.lights.clear();
            ASSERT_TRUE(lamp.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
            const Drawn art = Last();
            // Has to stop the case on failure, because the next line reads the first light.
            ASSERT_EQ(services.lights.size(), 1u) << row.name;
            EXPECT_EQ(services.lights[0].object, &lamp) << row.name;
            EXPECT_EQ(lastLight(), foot(art)) << row.name;
            // The next lamp case creates its item under the same serial and must not find this
            // one.
            world->RemoveItem(Lamp, true);
            break;
        }
        case Check::EffectLightMovesWithTheMobile: {
            Mobile& mobile = Stepper();
            FixedEffect spark(*world, *world->EffectManager, SparkGraphic, 0, 100000, 0);
            spark.SetSource(world->Mobiles.at(Walker));
            // Returns the place of the sprite and of its light from one and the same draw, so that
            // the two can be compared.
            const auto shine = [&](Platform::Vector3 step) {
                mobile.Offset = step;
                // The mobile needs no pose update here, unlike in the cases above, because it is
                // not drawn itself.
                spark.Update();
                services.lights.clear();
                EXPECT_TRUE(spark.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
                const Drawn drawn = Last();
                return std::pair{drawn, lastLight()};
            };
            const auto [standing, standingLight] = shine({});
            const auto [stepping, steppingLight] = shine(row.offset);
            EXPECT_NE(stepping.top, standing.top) << row.name << ": the step moves the effect";
            // At rest the light is at (222, 222), which depends on the tile and not on the
            // effect's 20 × 30 art.
            EXPECT_EQ(standingLight, (Platform::Vector2{BoxX + 22, BoxY + 22}))
                << row.name << ": the tile's foot";
            // The light has to shift by exactly as much as the sprite, across and down, or it
            // would come away from the art during a step.
            EXPECT_EQ(steppingLight.x - standingLight.x, stepping.left - standing.left) << row.name;
            EXPECT_EQ(steppingLight.y - standingLight.y, stepping.top - standing.top) << row.name;
            world->RemoveMobile(Walker, true);
            break;
        }
        case Check::DraggedLightAtItsArt: {
            Item& lamp = GroundItem(Lamp, 101, 100);
            lamp.Graphic = LampGraphic;
            DragEffect drag(*world, *world->EffectManager, world->Items.at(Lamp), nullptr, 101, 100, 0, 103,
                            100, 0, LampGraphic, 0, 100000, 0);
            drag.Update();
            // Set by hand after the update, so that the draw uses this offset and not one the
            // update arrived at.
            drag.Offset = row.offset;
            services.lights.clear();
            ASSERT_TRUE(drag.Draw(*batcher_, BoxX, BoxY, 1)) << row.name;
            const Drawn art = Last();
            // The offset is subtracted, so a positive 16 moves the picture left: 200 - 16 - 22 =
            // 162. The last term centres the art on the tile and is 0 for a width of 44.
            EXPECT_EQ(art.left, float(BoxX - 16 - 22 - (44 / 2 - 22))) << row.name << ": slid left";
            // The light goes with the slid picture: its x is 162 + 22 = 184, not the 222 of the
            // tile's middle.
            EXPECT_EQ(lastLight(), foot(art)) << row.name;
            world->RemoveItem(Lamp, true);
            break;
        }
        }
    }
}

} // namespace
