// The house designer's state: plot and limits, the preview rebuild, and world clicks with the
// design requests they send, checked byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/DesignerFixture.h"
#include "game/SelectedObject.h"
#include "game/managers/TargetManager.h"

using namespace DesignerTest;
using WorldTest::Bytes;

namespace {

// The two results of the support check. The flag table masks them out with ~Flags, because a
// rebuild may set either one on a piece and the table is about kind and floor view alone.
constexpr std::uint32_t Flags = CHMOF_VALIDATED_PLACE | CHMOF_INCORRECT_PLACE;

// A designer request as the server reads it: 0xD7, length, the player, the sub-command, each
// argument after a zero byte, the end byte.
Bytes Request(std::uint16_t sub, std::initializer_list<std::int32_t> args) {
    // The length bytes start at zero and are patched once the size is known. Four arguments give 9
    // + 4 * 5 + 1 = 30 bytes, so b[1] becomes 0 and b[2] becomes 30.
    const std::uint32_t player = WorldTest::WorldHarness::PlayerSerial;
    Bytes b{0xD7,
            0,
            0,
            std::uint8_t(player >> 24),
            std::uint8_t(player >> 16),
            std::uint8_t(player >> 8),
            std::uint8_t(player),
            std::uint8_t(sub >> 8),
            std::uint8_t(sub)};
    for (std::int32_t arg : args) {
        // Going through the unsigned type keeps the shifts well defined for negative offsets: -1
        // is written as FF FF FF FF.
        const auto v = static_cast<std::uint32_t>(arg);
        b.insert(b.end(),
                 {0, std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
    }
    b.push_back(0x0A);
    b[1] = std::uint8_t(b.size() >> 8);
    b[2] = std::uint8_t(b.size());
    return b;
}

class HouseCustomizationManagerTest : public DesignerFixture {
protected:
    // The foundation has to exist before the designer opens on it. The last Take drops whatever
    // opening sent, so a test's first Take returns just the requests of its own clicks.
    void SetUp() override {
        DesignerFixture::SetUp();
        Foundation(-3, -3, 3, 3);
        Open();
        sink.Take();
    }
    void TearDown() override {
        // MouseOverObject is a plain pointer to a piece or mobile of this test. It is cleared
        // before the base class tears the world down, so it can't outlive what it points to.
        SelectedObject::Of(*world).MouseOverObject = nullptr;
        DesignerFixture::TearDown();
    }
    // A click the way the game scene makes it: on the object under the mouse.
    void Click(GameObject& place) {
        SelectedObject::Of(*world).MouseOverObject = &place;
        designer->OnTargetWorld(&place);
    }
    // Counts the pieces of a graphic that still stand. An erased piece may stay in the list with
    // IsDestroyed set, and the rebuild adds generated pieces of its own, so both are left out.
    std::size_t Count(std::uint16_t graphic) const {
        return std::size_t(
            std::count_if(house->Components.begin(), house->Components.end(), [&](const auto& c) {
                return !c->IsDestroyed && c->Graphic == graphic && !(c->State & CHMOF_GENERIC_INTERNAL);
            }));
    }
};

TEST_F(HouseCustomizationManagerTest, PlotFloorsAndLimitsFollowTheMultiBounds) {
    struct Case {
        Item::MultiBounds bounds;
        std::int32_t floors, components, fixtures;
    };
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    // The third row is 14 tiles wide but 7 deep and still gets four floors, so one long side is
    // enough. The fixture limit is a twentieth of the component limit, rounded down: 237 gives 11,
    // 1118 gives 55 and 586 gives 29. The last row spans 65536 tiles each way, whose product no
    // longer fits in 32 bits, so the limit must stop at Max instead of wrapping.
    const Case cases[] = {
        {{-3, -3, 3, 3}, 3, 237, 11},
        {{-6, -6, 7, 7}, 4, 1118, 55},
        {{0, -3, 13, 3}, 4, 586, 29},
        // The largest multi the data can describe stays in range.
        {{-32768, -32768, 32767, 32767}, 4, Max, Max / 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds.MaxX);
        world->Items.at(HouseSerial)->MultiInfo = c.bounds;
        designer->InitializeHouse();
        EXPECT_EQ(designer->FloorCount, c.floors);
        EXPECT_EQ(designer->ComponentLimit, c.components);
        EXPECT_EQ(designer->FixtureLimit, c.fixtures);
    }
    // Uneven bounds keep x and y from being mixed up unnoticed. The plot starts at 97, 98 and is 7
    // wide, but 8 deep, one row more than the bounds cover. The interior leaves out the west
    // column and north row, and its end values are exclusive: x runs from 98 to 103 and y from 99
    // to 104, which leaves row 105 outside.
    world->Items.at(HouseSerial)->MultiInfo = Item::MultiBounds{-3, -2, 3, 4};
    designer->InitializeHouse();
    EXPECT_EQ(designer->FloorBaseZ, 7);
    EXPECT_EQ(std::vector<std::int32_t>({designer->InteriorStartX, designer->InteriorStartY,
                                         designer->InteriorEndX, designer->InteriorEndY, designer->PlotX,
                                         designer->PlotY, designer->PlotWidth, designer->PlotHeight}),
              std::vector<std::int32_t>({98, 99, 104, 105, 97, 98, 7, 8}));

    // With the foundation item gone there are no bounds to read. The constructor must still
    // finish, with an empty plot and a component limit of zero.
    world->Items.erase(HouseSerial);
    const HouseCustomizationManager orphan(*world, HouseSerial);
    EXPECT_EQ(std::vector<std::int32_t>(
                  {orphan.FloorBaseZ, orphan.FloorCount, orphan.ComponentLimit, orphan.PlotWidth}),
              std::vector<std::int32_t>({-120, 4, 0, 0}));
}

TEST_F(HouseCustomizationManagerTest, ThePreviewFlagsPiecesByKindAndFloorView) {
    struct Case {
        const char* name;
        std::uint16_t graphic;
        std::int32_t z;
        std::uint32_t state;
    };
    // One view code per floor, lowest first. Floors are 20 apart starting at 7, so heights 7, 27
    // and 47 in the table fall under the first, second and third code, and the roof at 50 also
    // belongs to the third.
    designer->FloorViews = {FLOOR_VIEW_FLOOR_HIDDEN, FLOOR_VIEW_ALL_HIDDEN, FLOOR_VIEW_CONTENT_TRANSPARENT,
                            0};
    const Case cases[] = {
        {"wall, all hidden", Wall, 27, CHMOF_IGNORE_IN_RENDER},
        {"floor, all hidden", FloorTile, 27, CHMOF_FLOOR | CHMOF_IGNORE_IN_RENDER},
        {"floor, floors hidden", FloorTile, 7, CHMOF_FLOOR | CHMOF_IGNORE_IN_RENDER},
        {"stair, floors hidden", StairNorth, 7, CHMOF_STAIR},
        {"roof, content transparent", Roof, 50, CHMOF_ROOF | CHMOF_TRANSPARENT},
        {"door, content transparent", Door, 47, CHMOF_FIXTURE | CHMOF_TRANSPARENT},
        {"teleporter, floors hidden", Teleporter, 8, CHMOF_FLOOR},
        // On no floor: the kind stays, and only a floor piece follows the first floor's code.
        {"floor below the floors", FloorTile, -10, CHMOF_DONT_REMOVE | CHMOF_FLOOR | CHMOF_IGNORE_IN_RENDER},
        {"door below the floors", Door, -10, CHMOF_DONT_REMOVE | CHMOF_FIXTURE},
        {"wall above the floors", Wall, 90, 0},
    };
    // The pieces share one tile and go through a single rebuild. Keeping pointers to them works
    // because the house holds its components by pointer, so a growing list doesn't move the pieces
    // themselves.
    std::vector<Multi*> pieces;
    for (const Case& c : cases)
        pieces.push_back(&Piece(c.graphic, 101, 101, c.z));
    designer->GenerateFloorPlace();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i]->State & ~Flags, cases[i].state) << cases[i].name;
}

TEST_F(HouseCustomizationManagerTest, ThePreviewCopiesTheMultisFloorAndDrawsTheFloorGrid) {
    designer->FloorViews[0] = FLOOR_VIEW_FLOOR_TRANSPARENT_B;
    // Being on the second floor makes the rebuild draw two grids, one at height 7 and one at 27.
    designer->CurrentFloor = 2;
    // The false marks a piece of the multi itself, not one the player placed. This one lies on a
    // free interior tile, so it is the one that gets a copy. Graphic 1201 shares its tile with a
    // player's floor piece and gets none.
    Multi& own = Piece(1200, 101, 102, 7, false, CHMOF_DONT_REMOVE);
    Piece(1201, 102, 102, 7, false, CHMOF_DONT_REMOVE);
    Piece(FloorTile, 102, 102, 7);
    // The interior's first column gets no copy.
    Piece(1202, 98, 102, 7, false, CHMOF_DONT_REMOVE);
    // The second rebuild must first remove what the first one generated. Otherwise there would be
    // two copies, and each count in the grid would double.
    for (int rebuild = 0; rebuild < 2; ++rebuild)
        designer->GenerateFloorPlace();

    // The original is hidden from drawing and its generated copy is shown in its place. The copy
    // carries the transparency of the view code, while the original keeps its CHMOF_DONT_REMOVE.
    EXPECT_EQ(own.State, CHMOF_DONT_REMOVE | CHMOF_FLOOR | CHMOF_IGNORE_IN_RENDER);
    std::vector<const Multi*> copies;
    // Grid tiles counted by height and hue. On each floor the west column and north row share a
    // corner, so they hold 7 + 7 - 1 = 13 tiles, and the other 6 x 6 = 36 take the floor's own
    // hue.
    std::map<std::pair<std::int32_t, std::uint16_t>, std::int32_t> grid;
    for (const auto& c : house->Components) {
        if (c->Graphic == HouseCustomizationManager::GridGraphic) {
            EXPECT_EQ(c->State, CHMOF_GENERIC_INTERNAL | CHMOF_TRANSPARENT);
            ++grid[{c->Z, c->Hue}];
        } else if (c->State & CHMOF_GENERIC_INTERNAL) {
            copies.push_back(c.get());
        }
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->Graphic, 1200);
    EXPECT_EQ(std::vector<std::int32_t>({copies[0]->X, copies[0]->Y, copies[0]->Z}),
              std::vector<std::int32_t>({101, 102, 7}));
    EXPECT_EQ(copies[0]->State,
              CHMOF_GENERIC_INTERNAL | CHMOF_FLOOR | CHMOF_TRANSPARENT | CHMOF_VALIDATED_PLACE);
    EXPECT_TRUE(copies[0]->IsCustom);
    // 7 x 7 tiles a floor; the west column and north row in hue 52.
    EXPECT_EQ(grid, (std::map<std::pair<std::int32_t, std::uint16_t>, std::int32_t>{
                        {{7, 52}, 13}, {{7, 81}, 36}, {{27, 52}, 13}, {{27, 86}, 36}}));
}

TEST_F(HouseCustomizationManagerTest, ClicksOutsideThePlotOrHeightWindowDoNothing) {
    struct Case {
        const char* name;
        std::int32_t x, y, z, floor;
    };
    const Case cases[] = {
        {"west of the plot", 96, 100, 7, 1},
        {"south of the plot", 100, 105, 7, 1},
        {"20 above the player", 100, 100, 20, 1},
        {"below the first floor's window", 100, 100, -8, 1},
        {"below an upper floor's window", 100, 100, -4, 2},
    };
    designer->SelectedGraphic = Wall;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        designer->CurrentFloor = c.floor;
        Multi& place = Piece(Joiner, c.x, c.y, c.z);
        // Taken after the clicked piece is added, so a difference can come from the click alone.
        const std::size_t before = house->Components.size();
        Click(place);
        EXPECT_TRUE(sink.Take().empty());
        EXPECT_TRUE(window.calls.empty());
        EXPECT_EQ(house->Components.size(), before);
    }
    // A click that passes both tests is handled.
    designer->CurrentFloor = 1;
    // Row 104 is the last of the plot and 19 the last height under the limit of 20 above the
    // player, so this click sits just inside both tests.
    Click(Piece(Joiner, 100, 104, 19));
    EXPECT_EQ(window.calls, std::vector<std::string>{"Update"});
}

TEST_F(HouseCustomizationManagerTest, ErasingSendsTheDeleteOfThePiecesKind) {
    // Raises the height window with the player. Pieces at 30 and 35 would be out of reach from
    // height 0, but lie less than 20 above a player at 20.
    world->Player->Z = 20;
    designer->CurrentFloor = 2;
    Multi& wall = Piece(Wall, 101, 99, 30);
    Multi& roof = Piece(Roof, 102, 100, 35);
    // The rebuild puts the kind flags on the pieces, and an erase reads those flags to choose its
    // request. Without it the roof would not yet be known as a roof.
    designer->GenerateFloorPlace();
    designer->EraseMode = true;

    // An ordinary piece goes at the current floor's height, whatever its own.
    Click(wall);
    EXPECT_EQ(sink.Take(), std::vector<Bytes>{Request(0x05, {Wall, 1, -1, 27})});
    EXPECT_EQ(Count(Wall), 0u);
    // A roof has its own sub-command and is sent with its own height, 35, where the wall at 30
    // went out with the floor's 27. The x and y are offsets from the house at 100, 100.
    Click(roof);
    EXPECT_EQ(sink.Take(), std::vector<Bytes>{Request(0x14, {Roof, 2, 0, 35})});
    EXPECT_EQ(Count(Roof), 0u);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Update", "Update"}));
}

TEST_F(HouseCustomizationManagerTest, ErasingAStepOfAStaircaseErasesEveryStep) {
    // Four steps going north, each 5 higher: y 101 to 98 at heights 7, 12, 17 and 22. The flat
    // piece two tiles east is outside that column and must survive the first click.
    for (std::int32_t k = 0; k < 4; ++k)
        Piece(StairNorth, 100, 101 - k, 7 + 5 * k);
    Multi& flat = Piece(StairNorth, 102, 100, 7);
    designer->GenerateFloorPlace();
    designer->EraseMode = true;

    Click(*house->Components[1]);
    EXPECT_EQ(
        sink.Take(),
        (std::vector<Bytes>{Request(0x05, {StairNorth, 0, 1, 7}), Request(0x05, {StairNorth, 0, 0, 12}),
                            Request(0x05, {StairNorth, 0, -1, 17}), Request(0x05, {StairNorth, 0, -2, 22})}));
    EXPECT_EQ(Count(StairNorth), 1u);
    // A lone stair piece goes with its own height.
    Click(flat);
    EXPECT_EQ(sink.Take(), std::vector<Bytes>{Request(0x05, {StairNorth, 2, 0, 7})});
}

TEST_F(HouseCustomizationManagerTest, BuildingReplacesAPieceOfItsClassAndAddsThePreview) {
    Multi& old = Piece(Joiner, 101, 101, 7);
    Multi& floor = Piece(FloorTile, 101, 101, 7);
    designer->GenerateFloorPlace();
    designer->SelectedGraphic = Wall;
    // The joiner and the wall count as the same class, so the new wall takes the joiner's place
    // while the floor piece on that tile stays. The request has no height, just the graphic and
    // the offsets.
    Click(old);
    EXPECT_EQ(sink.Take(), std::vector<Bytes>{Request(0x06, {Wall, 1, 1})});
    EXPECT_EQ(Count(Joiner), 0u);
    EXPECT_FALSE(floor.IsDestroyed);
    ASSERT_EQ(Count(Wall), 1u);

    designer->ActiveTab = TAB_ROOF;
    designer->RoofLevel = 3;
    designer->SelectedGraphic = Roof;
    Click(floor);
    // The roof's height goes out relative to the floor: 3 in the request, while the preview piece
    // stands at 7 + 3 = 10.
    EXPECT_EQ(sink.Take(), std::vector<Bytes>{Request(0x13, {Roof, 1, 1, 3})});
    const auto roof = std::find_if(house->Components.begin(), house->Components.end(),
                                   [](const auto& c) { return c->Graphic == Roof; });
    ASSERT_NE(roof, house->Components.end());
    EXPECT_EQ((*roof)->Z, 10);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Update", "Update"}));
}

TEST_F(HouseCustomizationManagerTest, BuildingOnATileWithoutComponentsOnlyPreviews) {
    // A mobile serves as a clickable object on a tile that holds no house component. The preview
    // takes its height from the current floor, 7.
    Mobile& ground = MobileAt(0x55, 102, 101);
    designer->SelectedGraphic = Wall;
    Click(ground);
    EXPECT_TRUE(sink.Take().empty());
    ASSERT_EQ(Count(Wall), 1u);
    const Multi& piece = *house->Components.front();
    EXPECT_EQ(std::vector<std::int32_t>({piece.X, piece.Y, piece.Z}),
              std::vector<std::int32_t>({102, 101, 7}));
    EXPECT_TRUE(piece.IsCustom);
    EXPECT_EQ(window.calls, std::vector<std::string>{"Update"});
}

TEST_F(HouseCustomizationManagerTest, AReadyMadeStaircaseSendsTheMultiOfThePagesRecord) {
    Mobile& ground = MobileAt(0x55, 100, 102);
    designer->SelectedGraphic = StairNorth;
    designer->StaircaseMode = true;
    Click(ground);
    EXPECT_EQ(sink.Take(), std::vector<Bytes>{Request(0x0D, {NorthStaircase, 0, 2})});
    // The staircase is sent as one multi but previewed piece by piece: four steps, with 0, 1, 2
    // and 3 blocks beneath them, which makes six blocks.
    EXPECT_EQ(Count(StairNorth), 4u);
    EXPECT_EQ(Count(StairBlock), 6u);

    // Without that record on the page only the preview changes.
    window.page = 1;
    Click(MobileAt(0x56, 101, 102));
    EXPECT_TRUE(sink.Take().empty());
    EXPECT_EQ(Count(StairNorth), 8u);
}

TEST_F(HouseCustomizationManagerTest, PickingSelectsThePiecesTabAndPage) {
    struct Case {
        std::uint16_t graphic;
        CUSTOM_HOUSE_GUMP_STATE tab;
        std::int32_t category, page;
    };
    const Case cases[] = {
        {Teleporter, TAB_TELEPORT, -1, 0},
        {Joiner, TAB_WALL, 0, 0},
        {StairWest, TAB_STAIR, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphic);
        window.calls.clear();
        // A page that none of the rows expects, so finding page 0 afterwards proves that the pick
        // set it.
        window.page = 5;
        // A successful pick ends the mode, so it is switched on again for each row. A pick that
        // finds nothing leaves it on, as the clicks after the loop show.
        designer->PickMode = true;
        Click(Piece(c.graphic, 101, 101, 7));
        EXPECT_EQ(designer->ActiveTab, c.tab);
        EXPECT_EQ(designer->SelectedCategory, c.category);
        EXPECT_EQ(window.page, c.page);
        EXPECT_EQ(designer->SelectedGraphic, c.graphic);
        EXPECT_FALSE(designer->PickMode);
        EXPECT_TRUE(world->TargetManager->IsPlacingMulti());
        EXPECT_EQ(window.calls, (std::vector<std::string>{"set_Page " + std::to_string(c.page),
                                                          "UpdateMaxPage", "Update"}));
    }
    // A graphic of no table, or an object that is no piece, changes nothing.
    window.calls.clear();
    designer->PickMode = true;
    Click(Piece(4000, 101, 101, 7));
    Click(MobileAt(0x55, 101, 101));
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(designer->PickMode);
    EXPECT_TRUE(sink.Take().empty());
}

TEST_F(HouseCustomizationManagerTest, CancellingTheCursorDropsTheSelectionAndErase) {
    // Puts up the designer's cursor so that there is one to cancel. The cancel goes through the
    // target manager, and the designer has to react by itself: it drops the graphic and erase mode
    // but keeps the window variants setting.
    designer->SetTargetMulti();
    designer->SelectedGraphic = Wall;
    designer->EraseMode = true;
    designer->WindowVariants = true;
    world->TargetManager->CancelTarget();
    EXPECT_EQ(designer->SelectedGraphic, 0);
    EXPECT_FALSE(designer->EraseMode);
    EXPECT_TRUE(designer->WindowVariants);
    EXPECT_EQ(window.calls, std::vector<std::string>{"Update"});
}

} // namespace
