// Where an object of the world is drawn it is picked and labelled: for every kind, the real drawing
// queues its sprites, then a press on every pixel in and around them goes through the object's own hit
// test and must pick exactly where an opaque texel is drawn (the pictures are rings and combs, with
// holes and ragged edges), and its overhead text is placed over the drawn picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingSupport.h"
#include "config/CRVEnviroment.h"
#include "game/ChairTable.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/OverheadLayout.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "support/TestPaths.h"

using namespace WorldTest;

namespace {

using Type = AnimationGroupsType;

constexpr std::uint32_t ArtBase = ITextureCaches::StaticArtBase;
constexpr std::uint16_t Man = 400;
constexpr std::uint16_t Steed = 200;
constexpr std::uint16_t Shirt = 300;
constexpr std::uint16_t ChairGraphic = 3000;
// A mount whose rider sits 9 px higher than a plain rider.
constexpr std::uint16_t HighSaddle = 16052;
constexpr std::uint16_t Crate = 0x0F00;
constexpr std::uint16_t Pole = 0x0F01;
// A multi piece whose art is animated: its next graphic is the frame shown.
constexpr std::uint16_t Sail = 0x0F10;

using Shape = FakeTextures::Shape;

// A ring: an ellipse over the whole picture with a hole in its middle; its edges are curved.
Shape Ring(std::int32_t width, std::int32_t height) {
    return [width, height](std::int32_t x, std::int32_t y) {
        const double dx = (x - (width - 1) / 2.0) / (width / 2.0);
        const double dy = (y - (height - 1) / 2.0) / (height / 2.0);
        const double r = dx * dx + dy * dy;
        return r >= 0.3 && r <= 1.0;
    };
}

// A comb: a spine down its left side and teeth on every other row, the teeth cut by slots every
// fourth column and their ends ragged; a texel off by one row, one column or a mirror misses it.
Shape Comb(std::int32_t width) {
    return [width](std::int32_t x, std::int32_t y) {
        return (x < 3 || y % 2 == 0) && x % 4 != 3 && x < width - (y / 2) % 3;
    };
}

// The box a set of queued sprites covers, from their corners (the seated bend's quads are sheared).
struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(const SpriteQuad& sprite) {
        for (const auto& vertex : sprite.vertices) {
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
            top = std::min(top, vertex.position.y);
            bottom = std::max(bottom, vertex.position.y);
        }
    }
    int Left() const { return int(std::floor(left)); }
    int Top() const { return int(std::floor(top)); }
    // The last pixel column and row inside.
    int Right() const { return int(std::ceil(right)) - 1; }
    int Bottom() const { return int(std::ceil(bottom)) - 1; }
    int CentreX() const { return (Left() + Right() + 1) / 2; }
    int CentreY() const { return (Top() + Bottom() + 1) / 2; }
};

class DrawnPickTest : public WorldDrawFixture {
public:
    void SetUp() override {
        WorldDrawFixture::SetUp();
        services.now = 10000;
        services.view = {1, 0, 0, 1, 0, 0, 0, 0, 800, 600, 0};
        EnterWorld(100, 100);
        textures.bodies[Man] = {Type::Human};
        textures.bodies[Steed] = {Type::Animal};
        textures.bodies[Shirt] = {Type::Equipment};
    }

    // One frame of the size and shape in every row, centred on its middle column, its foot centreY
    // above the bottom row (negative: below it).
    void Anim(std::uint16_t body, std::uint8_t action, std::int32_t width, std::int32_t height, Shape shape,
              std::int32_t centreY = 0) {
        pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), width, height));
        shapes[pictures.back().get()] = shape;
        for (std::uint8_t row = 0; row < 5; ++row) {
            textures.frames[{body, action, row}] = {{{pictures.back().get(), {0, 0, width, height}},
                                                     std::int16_t(width / 2),
                                                     std::int16_t(centreY)}};
            textures.animationMasks[{body, 0, action, row, false}] = {0, 0, width, height};
            textures.animationShapes[{body, 0, action, row, false}] = shape;
        }
    }
    // A frame per stored facing, each of its own height (rows 0 to 4), the same shape in all.
    void AnimByFacing(std::uint16_t body, std::uint8_t action, std::int32_t width,
                      const std::array<std::int32_t, 5>& heights) {
        for (std::uint8_t row = 0; row < 5; ++row) {
            const std::int32_t height = heights[row];
            const Shape shape = Ring(width, height);
            pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), width, height));
            shapes[pictures.back().get()] = shape;
            textures.frames[{body, action, row}] = {
                {{pictures.back().get(), {0, 0, width, height}}, std::int16_t(width / 2), 0}};
            textures.animationMasks[{body, 0, action, row, false}] = {0, 0, width, height};
            textures.animationShapes[{body, 0, action, row, false}] = shape;
        }
    }
    void ArtOf(std::uint16_t graphic, std::int32_t width, std::int32_t height, Shape shape) {
        shapes[&Art(ArtBase + graphic, width, height)] = shape;
        textures.artMasks[graphic] = {0, 0, width, height};
        textures.artShapes[graphic] = shape;
    }
    // Whether the queued sprites draw an opaque texel on the pixel: its centre mapped through the
    // sprite's corners to the texture as the rasteriser interpolates it, the texel taken as the
    // nearest sampler takes it.
    bool DrawnAt(int x, int y) const {
        const auto sprites = Sprites();
        const auto pictures = batcher_->QueuedTextures();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const auto& v = sprites[i].vertices;
            const double ex = v[1].position.x - v[0].position.x, ey = v[1].position.y - v[0].position.y;
            const double fx = v[2].position.x - v[0].position.x, fy = v[2].position.y - v[0].position.y;
            const double cx = x + 0.5 - v[0].position.x, cy = y + 0.5 - v[0].position.y;
            const double det = ex * fy - ey * fx;
            if (det == 0)
                continue;
            const double a = (cx * fy - cy * fx) / det;
            const double b = (ex * cy - ey * cx) / det;
            if (a < 0 || a >= 1 || b < 0 || b >= 1)
                continue;
            const auto along = [&](auto coordinate) {
                return coordinate(v[0]) + a * (coordinate(v[1]) - coordinate(v[0])) +
                       b * (coordinate(v[2]) - coordinate(v[0]));
            };
            const double u = along([](const auto& vertex) { return double(vertex.textureCoordinate.x); });
            const double w = along([](const auto& vertex) { return double(vertex.textureCoordinate.y); });
            const Platform::Texture2D& picture = *pictures[i];
            const auto tx = std::int32_t(std::floor(u * picture.Width()));
            const auto ty = std::int32_t(std::floor(w * picture.Height()));
            const auto shape = shapes.find(&picture);
            EXPECT_NE(shape, shapes.end()) << "a sprite of no known picture";
            if (shape != shapes.end() && tx >= 0 && ty >= 0 && tx < picture.Width() &&
                ty < picture.Height() && shape->second(tx, ty))
                return true;
        }
        return false;
    }
    std::map<const Platform::Texture2D*, Shape> shapes;
    Mobile& Figure(std::uint16_t body) {
        Mobile& mobile = MobileAt(0x20, 101, 100);
        mobile.Graphic = body;
        mobile.AlphaHue = 255;
        mobile.Direction = 4;
        mobile.StepStartTime = 0;
        return mobile;
    }
    Item& Worn(Mobile& mobile, std::uint32_t serial, std::uint8_t layer, std::uint16_t graphic,
               std::uint16_t animation) {
        Item& item = ItemIn(serial, mobile);
        item.Graphic = graphic;
        item.Layer = layer;
        GlobalStateGuard::Tile(graphic).AnimID = animation;
        return item;
    }
    Item& Ground(std::uint16_t graphic, std::uint16_t amount) {
        Item& item = GroundItem(0x40000200, 101, 100);
        item.Graphic = graphic;
        item.Amount = amount;
        item.AlphaHue = 255;
        return item;
    }
    void Chair(const std::string& line) {
        const auto folder = TestSupport::ScratchDir("drawn-pick-chair");
        CRVEnviroment::SetProgramFolderForTests(folder);
        std::filesystem::create_directories(folder / "Data" / "Client");
        std::ofstream(folder / "Data" / "Client" / "chair.txt") << line << "\n";
        ChairTable::Load();
        CRVEnviroment::SetProgramFolderForTests({});
        Item& chair = GroundItem(0x40000300, 101, 100);
        chair.Graphic = ChairGraphic;
    }
    World& TheWorld() { return *world; }
    // The animated statics' frame that the art of a graphic shows now.
    void AnimateArt(std::uint16_t graphic, std::int8_t frame) {
        artFile->get_Entries()[ArtBase + graphic].AnimOffset = frame;
    }
    // An object of no table of the world (a static), kept for one row.
    std::unique_ptr<GameObject> loose;
    bool PickAt(GameObject& object, int x, int y) {
        SelectedObject::Of(*world).MouseOverObject = nullptr;
        SelectedObject::Of(*world).TranslatedMousePosition = {x, y};
        return object.CheckMouseSelection();
    }
};

struct Row {
    const char* kind;
    // Builds the object; what it returns is drawn at the tile box corner (100, 200).
    std::function<GameObject&(DrawnPickTest&)> make;
    // The first queued sprite of the picture that the overhead text names, and how many sprites it
    // is made of (a frame whose foot is not its bottom row is drawn in two bands, the seated bend in
    // three sections).
    std::size_t first = 0;
    std::size_t count = 1;
    // The art height the text placement reads (items); 0 for animated bodies.
    std::int32_t artHeight = 0;
    // For art: how far over the picture's foot its texts stand.
    std::int32_t textOverFoot = 0;
    // For bodies: how far over the picture's top its texts stand (a rider's stand on the mount's
    // height, not on the saddle's; the texts of every facing on the north-facing frame's).
    std::int32_t textOverTop = 5;
    // For bodies: how far over the top of the frame drawn for the facing its hit text stands.
    std::int32_t hitTextOverTop = 0;
};

// The heights of a body's five stored facings; the north-facing one (row 3) is 52 high.
constexpr std::array<std::int32_t, 5> FacingHeights{40, 44, 48, 52, 56};
// A figure whose frames differ in height by facing, turned to the direction.
GameObject& ManFacing(DrawnPickTest& f, std::uint8_t direction) {
    f.AnimByFacing(Man, 4, 20, FacingHeights);
    Mobile& man = f.Figure(Man);
    man.Direction = direction;
    return man;
}

TEST_F(DrawnPickTest, APressOnTheDrawnPicturePicksItAPressBesideItDoesNotAndItsTextStandsOverIt) {
    const auto rows = std::vector<Row>{
        {"corpse",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.Anim(Man, 21, 20, 30, Ring(20, 30));
             Item& corpse = f.Ground(Item::CorpseGraphic, Man);
             corpse.Direction = 3;
             corpse.Hue = 0;
             corpse.CheckGraphicChange();
             return corpse;
         }},
        {"standing mobile, its feet below the anchor",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.Anim(Man, 4, 20, 50, Ring(20, 50), -6);
             return f.Figure(Man);
         },
         0, 2},
        {"mobile with equipment",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.Anim(Man, 4, 20, 50, Ring(20, 50));
             f.Anim(Shirt, 4, 12, 30, Comb(12), 8);
             Mobile& man = f.Figure(Man);
             f.Worn(man, 0x40000101, 5, 0x1517, Shirt);
             return man;
         },
         0, 2},
        {"mounted mobile, the rider raised by the saddle",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.Anim(Steed, 2, 30, 40, Comb(30));
             f.Anim(Man, 25, 20, 50, Ring(20, 50));
             Mobile& rider = f.Figure(Man);
             f.Worn(rider, 0x40000100, 25, HighSaddle, Steed);
             return rider;
         },
         1, 1, 0, 0, 18, 13},
        {"seated mobile, bent on the chair",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             // Facing 4 is allowed: not mirrored, row 1, bent, 9 left and 2 + 10 + 4 down.
             f.Chair("3000,0,2,4,6,2,1");
             f.Anim(Man, 4, 20, 50, Comb(20));
             return f.Figure(Man);
         },
         0, 3},
        {"seated mobile, upright on the chair",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             // Facing 4 is not allowed: 6, row 3, upright, 3 left and 1 + 23 + 4 down.
             f.Chair("3000,0,2,-1,6,2,1");
             f.Anim(Man, 25, 20, 50, Comb(20));
             return f.Figure(Man);
         }},
        {"mobile facing 4, its north-facing frame 8 taller",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.AnimByFacing(Man, 4, 20, FacingHeights);
             return f.Figure(Man);
         },
         0, 1, 0, 0, 5 + 8},
        {"mobile facing 3, its north-facing frame 12 taller",
         [](DrawnPickTest& t) -> GameObject& { return ManFacing(t, 3); },
         0, 1, 0, 0, 5 + 12},
        {"mobile facing 7, its north-facing frame 4 shorter",
         [](DrawnPickTest& t) -> GameObject& { return ManFacing(t, 7); },
         0, 1, 0, 0, 5 - 4},
        {"mirrored mobile facing 1, its north-facing frame 4 taller",
         [](DrawnPickTest& t) -> GameObject& { return ManFacing(t, 1); },
         0, 1, 0, 0, 5 + 4},
        {"ground item",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.ArtOf(Crate, 60, 80, Ring(60, 80));
             return f.Ground(Crate, 1);
         },
         0, 1, 80, 22 + 40},
        {"stack",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.ArtOf(Crate, 60, 80, Ring(60, 80));
             GlobalStateGuard::Tile(Crate).Flags = TileFlag::Generic;
             return f.Ground(Crate, 2);
         },
         1, 1, 80, 22 + 40},
        {"animated item",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.ArtOf(Crate, 60, 80, Ring(60, 80));
             GlobalStateGuard::Tile(Crate).Flags = TileFlag::Animation;
             return f.Ground(Crate, 1);
         },
         0, 1, 80, 22 + 40},
        {"static",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.ArtOf(Crate, 60, 80, Ring(60, 80));
             GlobalStateGuard::Tile(Crate).Flags = TileFlag::None;
             f.loose = Static::Create(f.TheWorld(), Crate, 0, 0);
             f.loose->X = 101;
             f.loose->Y = 100;
             f.loose->AlphaHue = 255;
             return *f.loose;
         },
         0, 1, 80, 40},
        {"tall item",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.ArtOf(Pole, 20, 120, Comb(20));
             return f.Ground(Pole, 1);
         },
         0, 1, 120, 22 + 60},
        {"mirrored mobile",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.Anim(Man, 4, 20, 50, Comb(20));
             Mobile& man = f.Figure(Man);
             man.Direction = 1;
             return man;
         }},
        {"mobile mid-step, lifted by the step's height",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.Anim(Man, 4, 20, 50, Comb(20));
             Mobile& man = f.Figure(Man);
             man.Offset = {3.6f, 5.2f, 9.7f};
             return man;
         }},
        {"item mid-step, carried down by the step's height",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.ArtOf(Pole, 20, 120, Comb(20));
             Item& pole = f.Ground(Pole, 1);
             pole.Offset = {3.6f, 5.2f, 9.7f};
             return pole;
         },
         0, 1, 120, 22 + 60},
        {"sailing multi piece, showing its animation's frame",
         [](DrawnPickTest& t) -> GameObject& {
             auto& f = t;
             f.ArtOf(Sail, 44, 60, Ring(44, 60));
             f.ArtOf(Sail + 1, 44, 60, Comb(44));
             f.AnimateArt(Sail, 1);
             std::unique_ptr<Multi> sail = Multi::Create(f.TheWorld(), Sail);
             sail->AllowedToDraw = true;
             sail->AlphaHue = 255;
             sail->Offset = {-7.4f, 4.3f, 6.8f};
             f.loose = std::move(sail);
             return *f.loose;
         },
         0, 1, 60, 30},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        batcher_->Flush();
        GameObject& object = row.make(*this);
        object.ScreenPosition = {100, 200};
        services.artHeight = row.artHeight;
        // A mobile's pose comes from the frame's pass, before its drawing and its labels.
        if (auto* mobile = dynamic_cast<Mobile*>(&object))
            mobile->UpdatePose();
        ASSERT_TRUE(object.Draw(*batcher_, 100, 200, 5));
        ASSERT_GE(Sprites().size(), row.first + row.count);
        Box named, all;
        for (std::size_t i = 0; i < Sprites().size(); ++i) {
            all.Add(Sprites()[i]);
            if (i >= row.first && i < row.first + row.count)
                named.Add(Sprites()[i]);
        }

        // Every pixel in and around the picture picks exactly where an opaque texel is drawn; its
        // top row and its bottom row (the feet) show some, its holes none.
        int drawn = 0, holes = 0, topRow = 0, bottomRow = 0, wrong = 0;
        std::ostringstream misses;
        for (int y = all.Top() - 2; y <= all.Bottom() + 2; ++y) {
            for (int x = all.Left() - 2; x <= all.Right() + 2; ++x) {
                const bool opaque = DrawnAt(x, y);
                const bool inside =
                    x >= named.Left() && x <= named.Right() && y >= named.Top() && y <= named.Bottom();
                drawn += opaque;
                holes += inside && !opaque;
                topRow += opaque && y == named.Top();
                bottomRow += opaque && y == named.Bottom();
                if (PickAt(object, x, y) != opaque && ++wrong <= 6)
                    misses << " (" << x << ", " << y
                           << (opaque ? ") drawn, not picked;" : ") picked, not drawn;");
            }
        }
        EXPECT_EQ(wrong, 0) << "presses that miss the drawn texels:" << misses.str();
        EXPECT_GT(drawn, 0);
        EXPECT_GT(holes, 0) << "the picture has holes";
        EXPECT_GT(topRow, 0) << "top row";
        EXPECT_GT(bottomRow, 0) << "bottom row";
        // Just beside everything drawn of it.
        EXPECT_FALSE(PickAt(object, all.CentreX(), all.Top() - 1)) << "above";
        EXPECT_FALSE(PickAt(object, all.CentreX(), all.Bottom() + 1)) << "below";
        EXPECT_FALSE(PickAt(object, all.Left() - 1, named.CentreY())) << "left";
        EXPECT_FALSE(PickAt(object, all.Right() + 1, named.CentreY())) << "right";

        // The overhead text is centred on the picture and stands over it.
        auto text = std::make_shared<TextObject>();
        text->Text = u"hello";
        text->Width = 30;
        text->Height = 10;
        text->Time = 100000;
        object.AddMessage(text);
        object.UpdateTextCoordsV();
        EXPECT_NEAR(text->ScreenPosition.X + text->Width / 2, named.CentreX(), 1) << "text centre";
        // An item's texts stand on half its art's height, whatever it shows above that.
        if (row.artHeight == 0) {
            EXPECT_LE(text->ScreenPosition.Y + text->Height, named.Top() + 1) << "text over the picture";
            EXPECT_GE(text->ScreenPosition.Y + text->Height, named.Top() - 30) << "text near the picture";
            EXPECT_EQ(text->ScreenPosition.Y + text->Height, named.Top() - row.textOverTop)
                << "text over the top";
        } else {
            EXPECT_EQ(text->ScreenPosition.Y + text->Height, named.Bottom() + 1 - row.textOverFoot)
                << "text over the drawn foot";
        }
        // The hit text stands over the frame drawn for the facing, centred on it.
        if (auto* mobile = dynamic_cast<Mobile*>(&object)) {
            std::int32_t lift = 0;
            const Platform::Point hitText =
                OverheadLayout::HitText(world->Services().GetWorldView(), mobile->DrawnHead(), {}, lift);
            EXPECT_EQ(hitText.y, named.Top() - row.hitTextOverTop) << "hit text over the drawn top";
            EXPECT_NEAR(hitText.x, named.CentreX(), 1) << "hit text centre";
        }
        if (object.TextContainer)
            object.TextContainer->Clear();
        if (auto* item = dynamic_cast<Item*>(&object))
            world->RemoveItem(item->Serial, true);
        else if (auto* mobile = dynamic_cast<Mobile*>(&object))
            world->RemoveMobile(mobile->Serial, true);
        world->RemoveItem(0x40000300, true);
        loose.reset();
    }
}

} // namespace
