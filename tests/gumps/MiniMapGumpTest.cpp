// The mini map over a small real map folder: painting the surroundings and repainting only after a
// step or when forced, rebuilding on a facet change, the colour of a tile's key (statics over land,
// hues, house pieces), both sizes, clicks through the clear corners, the rim test, the blink, the
// dots it draws, and gumps.xml.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <span>

#include "base/art/ExpandColor15.h"
#include "game/Chunk.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/managers/PartyManager.h"
#include "gumps/MiniMapGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "support/ChunkMapFolder.h"
#include "ui/UIRenderLists.h"

namespace {

using MW = TestSupport::MapDataWriter;

constexpr std::uint16_t Land = 3;
constexpr std::uint16_t Rock = 0x0100;
constexpr std::uint16_t LandColour = 0x03E0;    // green
constexpr std::uint16_t RockColour = 0x7C00;    // red
// The three channels hold 1, 2 and 3, all different, so a swapped channel would change the result.
constexpr std::uint16_t SampleColour = 1 << 10 | 2 << 5 | 3;
constexpr std::uint16_t HouseGraphic = 0x0200;
constexpr std::uint16_t HouseColour = 0x001F;   // blue
constexpr std::uint16_t PlayerX = 20;
constexpr std::uint16_t PlayerY = 20;

// Gives the 32-bit pixel the map should hold for a 15-bit colour, with the alpha set to opaque.
std::uint32_t Painted(std::uint16_t colour) {
    return ExpandColor15(colour) | 0xFF000000u;
}

// A square frame picture: the map colour inside, a frame ring, clear corners.
GumpInfo Frame(std::int32_t side) {
    GumpInfo art;
    art.Width = art.Height = side;
    for (std::int32_t y = 0; y < side; ++y)
        for (std::int32_t x = 0; x < side; ++x) {
            // Distances are doubled so that the centre of an even-sided picture falls on whole
            // numbers. For side 20 the map area is d < 16 * 16 = 256 and the ring runs up to 400;
            // the corner has 19 * 19 * 2 = 722 and stays clear.
            const std::int32_t dx = 2 * x + 1 - side;
            const std::int32_t dy = 2 * y + 1 - side;
            const std::int32_t d = dx * dx + dy * dy;
            art.Pixels.push_back(d < (side - 4) * (side - 4) ? MiniMapGump::MapAreaColour
                                 : d < side * side           ? 0xFF204060u
                                                             : 0u);
        }
    return art;
}

TestSupport::ChunkMapFolder::Options Folder() {
    TestSupport::ChunkMapFolder::Options options;
    options.land = [](std::size_t) { return MW::LandBlock(Land, 0); };
    // Block (2, 2) holds the player's tile (20, 20); its cells (5, 4) and on hold the cases.
    options.statics = {{2 * 8 + 2,
                        {{Rock, 5, 4, 5, 0},          // over the land: the rock's colour
                         {Rock, 6, 4, -5, 0},         // under the land: the land's
                         {Rock, 7, 4, 5, 33},         // hued: the hue's colour
                         {Rock, 4, 5, 1, 0},          // a lower then a higher one
                         {Rock, 4, 5, 9, 33}}}};
    return options;
}

// The mini map gets its pictures and colours from the lambdas in sources, so every painted pixel
// can be worked out from the constants above. The lambdas read hasArt and artReads of the fixture
// at the time of the call, so a test can change them after SetUp.
class MiniMapGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.Services().maps = &folder.Maps();
        world.Services().hasController = false; // every static is drawable
        world.EnterWorld(PlayerX, PlayerY);
        sources->Art = [this](std::uint16_t graphic) {
            ++artReads;
            if (graphic == MiniMapGump::SmallArt && hasArt)
                return Frame(20);
            if (graphic == MiniMapGump::LargeArt && hasArt)
                return Frame(30);
            return GumpInfo{};
        };
        sources->Radar = [](std::uint32_t key) -> std::optional<std::uint16_t> {
            static const std::map<std::uint32_t, std::uint16_t> table = {
                {Land, LandColour}, {0x4000 + Rock, RockColour}, {0x4000 + HouseGraphic, HouseColour}};
            const auto found = table.find(key);
            // An unknown key gives colour 0 and not an empty optional. Statics are looked up at
            // 0x4000 plus their graphic, land at its plain number.
            return found == table.end() ? std::optional<std::uint16_t>(0) : found->second;
        };
        // Any hue but 33 gives white, so a wrong hue reaching this source would show in the
        // pixels.
        sources->HueColour = [](std::uint16_t hue) { return std::uint16_t(hue == 33 ? SampleColour : 0x7FFF); };
        map = MiniMapGump::Create(world.Get(), sources);
        ui->Add(map);
        // Builds the picture at once, since several tests read the pixels before any Update.
        map->CreateMap();
    }
    // The fixture lets go of the window before the facet under it is destroyed. The base comes
    // last because world is still used here.
    void TearDown() override {
        map.reset();
        if (world->Map)
            world->Map->Destroy();
        ControlsFixture::TearDown();
    }
    // The two pixels of tile (x, y) with the player where he stands.
    std::pair<std::uint32_t, std::uint32_t> Tile(std::int32_t x, std::int32_t y) {
        const std::int32_t half = map->Width / 2;
        const std::int32_t dx = x - world->Player->X;
        const std::int32_t dy = y - world->Player->Y;
        const std::int32_t u = dx - dy + half;
        const std::int32_t v = dx + dy + half;
        const auto& pixels = map->get_Pixels();
        return {pixels[std::size_t(v) * map->Width + u], pixels[std::size_t(v + 1) * map->Width + u]};
    }
    // Draws the map into the batcher and keeps just the sprites whose texture is 1 by 1, which are
    // the solid dots; the map picture itself is skipped. Position and size come from two opposite
    // corners of the sprite, and the colour is read back from the single pixel.
    std::vector<std::pair<Platform::Rectangle, std::uint32_t>> DrawnSquares() {
        UIRenderLists lists;
        float depth = 1;
        map->AddToRenderLists(lists, map->X, map->Y, depth);
        lists.Draw(*batcher_);
        std::vector<std::pair<Platform::Rectangle, std::uint32_t>> squares;
        const auto sprites = batcher_->QueuedSprites();
        const auto textures = batcher_->QueuedTextures();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (textures[i]->Width() != 1 || textures[i]->Height() != 1)
                continue;
            std::uint32_t colour = 0;
            textures[i]->GetData(std::span<std::uint32_t>(&colour, 1));
            const auto& v = sprites[i].vertices;
            squares.push_back({{int(v[0].position.x), int(v[0].position.y), int(v[3].position.x - v[0].position.x),
                                int(v[3].position.y - v[0].position.y)},
                               colour});
        }
        // Empties the queue, so that a second call does not count the dots of the first.
        batcher_->Flush();
        return squares;
    }

    TestSupport::ChunkMapFolder folder{"minimap-gump", Folder()};
    // Shared by the windows of a test, along with the pictures it has already read.
    std::shared_ptr<MiniMapGump::Sources> sources = std::make_shared<MiniMapGump::Sources>();
    std::shared_ptr<MiniMapGump> map;
    bool hasArt = true;
    int artReads = 0;
};

TEST_F(MiniMapGumpTest, TheColourOfATileFollowsItsKey) {
    EXPECT_EQ(map->Width, 20);
    // The coordinates are the block's origin, 16, plus the cell. The last case has two rocks in
    // one cell, at heights 1 and 9; the higher one is hued, so its hue's colour must win.
    const struct {
        std::int32_t x, y;
        std::uint16_t colour;
        const char* why;
    } cases[] = {
        {PlayerX, PlayerY, LandColour, "plain land"},
        {16 + 5, 16 + 4, RockColour, "a static at or over the land"},
        {16 + 6, 16 + 4, LandColour, "a static under the land"},
        {16 + 7, 16 + 4, SampleColour, "a hued static takes its hue's colour"},
        {16 + 4, 16 + 5, SampleColour, "the highest static of the cell"},
    };
    for (const auto& c : cases) {
        const auto [top, bottom] = Tile(c.x, c.y);
        EXPECT_EQ(top, Painted(c.colour)) << c.why;
        EXPECT_EQ(bottom, Painted(c.colour)) << c.why;
    }
    // Blue 3 becomes 3 * 255 / 31 = 24 (0x18), green 2 becomes 16 (0x10) and red 1 becomes 8, with
    // red in the lowest byte.
    EXPECT_EQ(Painted(SampleColour), 0xFF181008u) << "5-bit channels widen by i * 255 / 31";
    EXPECT_EQ(map->get_Pixels()[0], 0u) << "the clear corner is never painted";
}

TEST_F(MiniMapGumpTest, AHuedHousePieceShowsItsHueWhateverLiesUnder) {
    // Makes sure that the chunk under the house is there before AddToTile links the piece into it.
    world->Map->GetChunk2(2, 2, true);
    auto house = std::make_shared<Multi>(world.Get());
    house->Graphic = HouseGraphic;
    // The piece stands on the tile of the red rock, so blue in the picture shows that the house
    // wins over the static.
    house->X = 16 + 5;
    house->Y = 16 + 4;
    house->AddToTile(house->X, house->Y);
    // Forced, because the player has not moved and an ordinary call would keep the old picture.
    map->CreateMiniMapTexture(true);
    EXPECT_EQ(Tile(16 + 5, 16 + 4).first, Painted(HouseColour)) << "an unhued piece: its graphic's colour";
    house->Hue = 33;
    map->CreateMiniMapTexture(true);
    EXPECT_EQ(Tile(16 + 5, 16 + 4).first, Painted(SampleColour));
    // Takes the piece off its tile before TearDown destroys the map.
    house->RemoveFromTile();
}

TEST_F(MiniMapGumpTest, ItRepaintsAfterAStepOrWhenForcedAndRebuildsOnAnotherFacet) {
    constexpr std::uint32_t Scribble = 0xFF123456;
    // A pixel is overwritten in the window's own buffer. If the odd colour is still there after a
    // call, nothing was repainted; if it is gone, the map was painted again.
    auto& pixels = const_cast<std::vector<std::uint32_t>&>(map->get_Pixels());
    // Row 10, column 10 of the 20-wide picture, which is where the player's own tile is drawn.
    const std::size_t centre = std::size_t(10) * 20 + 10;
    const auto scribbled = [&] { return pixels[centre] == Scribble; };
    pixels[centre] = Scribble;
    map->CreateMiniMapTexture(false);
    EXPECT_TRUE(scribbled()) << "standing still repaints nothing";
    // The player moves to tile (21, 20), the one with the red rock, so the centre must turn from
    // green to red.
    world->Player->X = PlayerX + 1;
    map->CreateMiniMapTexture(false);
    EXPECT_EQ(pixels[centre], Painted(RockColour)) << "a step repaints: the rock is under the player now";
    pixels[centre] = Scribble;
    map->CreateMiniMapTexture(true);
    EXPECT_FALSE(scribbled()) << "forced";

    map->Update(); // the facet the picture was built for is remembered
    pixels[centre] = Scribble;
    map->Update();
    EXPECT_TRUE(scribbled()) << "same facet, same place";
    // The player has not moved since the last paint, so the change of facet is the sole reason
    // left for painting again.
    world->Map->Index = 1; // the loader reads facet 0 for it: only the change counts here
    map->Update();
    EXPECT_FALSE(scribbled()) << "another facet rebuilds where the player stands";
    world->Map->Index = 0;
}

TEST_F(MiniMapGumpTest, ADoubleClickSwitchesSizesAndClearCornersLetClicksThrough) {
    // The points are relative to the window. (10, 10) is the middle of the 20-pixel picture, while
    // (25, 25) exists only in the 30-pixel one.
    EXPECT_TRUE(map->Contains(10, 10));
    EXPECT_FALSE(map->Contains(0, 0)) << "a clear pixel";
    EXPECT_FALSE(map->Contains(25, 25)) << "outside the small window";
    // Only the left button switches the size; a right double click is not handled.
    EXPECT_FALSE(map->OnMouseDoubleClick(5, 5, MouseButtonType::Right));
    EXPECT_TRUE(map->OnMouseDoubleClick(5, 5, MouseButtonType::Left));
    EXPECT_TRUE(map->get_IsLarge());
    EXPECT_EQ(map->Width, 30);
    EXPECT_EQ(map->Height, 30);
    EXPECT_TRUE(map->Contains(25, 25));
    // With an argument ToggleSize sets the size, and without one it flips it.
    EXPECT_FALSE(map->ToggleSize(false));
    EXPECT_EQ(map->Width, 20);
    map->ToggleSize();
    // Both sizes have been shown twice by now, small at the start and after ToggleSize(false),
    // large after the double click and after the last flip. Two reads mean that the second showing
    // reused the first picture.
    EXPECT_EQ(artReads, 2) << "each size's picture is read once for the run";
}

TEST_F(MiniMapGumpTest, ThePointsAroundAMarkMustAllLieOnTheMap) {
    EXPECT_TRUE(map->InsideMap(10, 10, 2));
    // Seven pixels right of the centre the doubled distance is 15 * 15 + 1 = 226, still below 256.
    // At nine it is 19 * 19 + 1 = 362, which lies on the ring.
    EXPECT_TRUE(map->InsideMap(10, 10, 7));
    EXPECT_FALSE(map->InsideMap(10, 10, 9)) << "the rim";
    // (4, 4) itself is on the map, with 2 * 11 * 11 = 242, but the points towards the corner are
    // not.
    EXPECT_FALSE(map->InsideMap(4, 4, 2)) << "the diagonal falls on the frame";
    // Even with a radius of 0, a point left of the picture is refused, so no pixel outside the
    // buffer is looked up.
    EXPECT_FALSE(map->InsideMap(-1, 10, 0));
}

TEST_F(MiniMapGumpTest, MobileDotsBlinkAndPartyMembersAreNeverMobileDots) {
    Mobile& east = world->GetOrCreateMobile(0x10);
    east.X = PlayerX + 2;
    east.Y = PlayerY;
    Mobile& north = world->GetOrCreateMobile(0x11);
    north.X = PlayerX;
    north.Y = PlayerY - 2;
    Mobile& friendly = world->GetOrCreateMobile(0x12);
    friendly.X = PlayerX + 1;
    friendly.Y = PlayerY + 1;
    // The party holds the member by its serial 0x12, which is also the serial of the mobile at
    // (21, 21).
    world->PartyManager->Members[0].emplace(world.Get(), 0x12);

    world.Services().now = 1000;
    map->Update();
    ASSERT_TRUE(map->get_Blink());
    const auto shown = DrawnSquares();
    // The player's dot starts at the middle of the window; the others are placed relative to it
    // with the same turned axes as the tiles.
    const std::int32_t cx = map->X + 10;
    const std::int32_t cy = map->Y + 10;
    // Looks for a square by position, width and colour; the height is not compared.
    const auto has = [&](Platform::Rectangle r, std::uint32_t colour) {
        return std::any_of(shown.begin(), shown.end(), [&](const auto& s) {
            return s.first.x == r.x && s.first.y == r.y && s.first.width == r.width && s.second == colour;
        });
    };
    EXPECT_TRUE(has({cx + 2, cy + 2, 2, 2}, 0xFF0000FF)) << "two tiles east: right and down";
    EXPECT_TRUE(has({cx + 2, cy - 2, 2, 2}, 0xFF0000FF)) << "two tiles north: right and up";
    EXPECT_FALSE(has({cx, cy + 2, 2, 2}, 0xFF0000FF)) << "the party member is no mobile dot";
    // The member is one tile east and one south, which cancel sideways and add up to two pixels
    // down. Its dot is 4 wide, so it starts one pixel further left and up than a 2-wide one to
    // share its middle.
    EXPECT_TRUE(has({cx - 1 + 0, cy - 1 + 2, 4, 4}, 0xFF00FFFF)) << "but a yellow member dot";
    EXPECT_TRUE(has({cx, cy, 2, 2}, 0xFFFFFFFF)) << "the player";

    // The blink last turned at 1000 and holds for 500: 1499 is still too early, and 1500 turns it
    // off.
    world.Services().now = 1499;
    map->Update();
    EXPECT_TRUE(map->get_Blink());
    world.Services().now = 1500;
    map->Update();
    EXPECT_FALSE(map->get_Blink());
    const auto hidden = DrawnSquares();
    // While the blink is off no 2-wide dot is drawn, the player's included. The 4-wide member dots
    // are not counted here.
    EXPECT_EQ(std::count_if(hidden.begin(), hidden.end(), [](const auto& s) { return s.first.width == 2; }), 0);
}

TEST_F(MiniMapGumpTest, GumpsXmlKeepsTheSizeAndAMissingSizeFailsTheRestore) {
    // Saves the large size, because a new map starts small and a restored small one would prove
    // nothing.
    map->ToggleSize(true);
    pugi::xml_document document;
    pugi::xml_node saved = document.append_child("gump");
    map->Save(saved);
    // Despite its name, the attribute is "True" for the large map.
    EXPECT_STREQ(saved.attribute("isminimized").value(), "True");
    EXPECT_EQ(saved.attribute("type").as_int(), 8);

    auto restored = MiniMapGump::Create(world.Get(), sources);
    restored->Restore(saved);
    EXPECT_TRUE(restored->get_IsLarge());
    EXPECT_EQ(restored->Width, 30);

    // Without the attribute, Restore throws and also disposes the window, so no half-restored map
    // is left open.
    saved.remove_attribute("isminimized");
    auto broken = MiniMapGump::Create(world.Get(), sources);
    EXPECT_ANY_THROW(broken->Restore(saved));
    EXPECT_TRUE(broken->get_IsDisposed());
}

TEST_F(MiniMapGumpTest, AMiniMapWithoutItsFrameClosesAtItsFirstDraw) {
    hasArt = false;
    auto bareSources = std::make_shared<MiniMapGump::Sources>(*sources);
    // The copy also holds the small picture read during SetUp. It has to be dropped, or the window
    // would find its frame there and never ask the art source, which now gives an empty picture.
    bareSources->Pictures = {};
    auto bare = MiniMapGump::Create(world.Get(), bareSources);
    ui->Add(bare);
    bare->CreateMap();
    UIRenderLists lists;
    float depth = 1;
    // CreateMap without a frame does not close the window by itself; the first draw does, and it
    // reports that nothing was drawn.
    EXPECT_FALSE(bare->AddToRenderLists(lists, 0, 0, depth));
    EXPECT_TRUE(bare->get_IsDisposed());
}

} // namespace
