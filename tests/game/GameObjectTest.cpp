// Game objects: distance, tile placement, overhead texts and their placement, damage per second,
// destruction and the never-drawn rule.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "WorldFixture.h"
#include "base/maps/TileDataLoader.h"
#include "game/Chunk.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Static.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/TextRenderer.h"
#include "game/managers/WorldTextManager.h"

using namespace WorldTest;

namespace {

// The objects placed on a tile, without the map's own land and statics.
std::vector<GameObject*> Cell(World& world, std::int32_t x, std::int32_t y) {
    // Without a map, or without a chunk at this place, the cell counts as empty. A chunk spans 8
    // by 8 tiles, so x % 8 and y % 8 pick the cell within it.
    std::vector<GameObject*> objects;
    Chunk* chunk = world.Map ? world.Map->PeekChunk(x, y) : nullptr;
    if (!chunk)
        return objects;
    // The limit of 100 collected objects ends the walk if placed objects are wrongly linked in a
    // circle, so a test fails instead of hanging.
    for (GameObject* o = chunk->GetHeadObject(x % 8, y % 8); o && objects.size() < 100; o = o->TileNext)
        if (typeid(*o) != typeid(Land) && typeid(*o) != typeid(Static))
            objects.push_back(o);
    return objects;
}

// Time is the moment the text expires on the services.now clock, not a duration. Width and height
// are set by hand because the placement tests compute positions from them.
std::shared_ptr<TextObject> Text(std::int32_t width, std::int32_t height, std::int64_t time) {
    auto text = std::make_shared<TextObject>();
    text->Text = u"hello";
    text->Width = width;
    text->Height = height;
    text->Time = time;
    return text;
}

class GameObjectTest : public WorldFixture {};

} // namespace

// Distance is max(|dx|, |dy|) from RangeCenter, and 0xFFFF while there is no player. From 100,100
// the item at 103,98 is 3 away and the one at 90,105 is 10 away.
TEST_F(GameObjectTest, DistanceIsTheLargerAxisFromTheConfirmedPlayerPosition) {
    Item& early = GroundItem(0x40000001, 0, 0);
    EXPECT_EQ(early.get_Distance(), 0xFFFF);

    PlayerMobile& player = EnterWorld(100, 100);
    player.X = 130; // walked ahead of the server's confirmation
    EXPECT_EQ(player.get_Distance(), 0);
    EXPECT_EQ(GroundItem(0x40000002, 103, 98).get_Distance(), 3);
    EXPECT_EQ(GroundItem(0x40000003, 90, 105).get_Distance(), 10);

    Mobile& walker = MobileAt(0x20, 100, 100);
    // A walking mobile is measured at its last queued step: 111,101 gives 11, while the first step
    // would give 5 and its present tile 0.
    walker.PendingSteps.AddToBack({105, 100, 0, 2, false});
    walker.PendingSteps.AddToBack({111, 101, 0, 2, false});
    EXPECT_EQ(walker.get_Distance(), 11);

    // Moving the centre alone changes the result: 103,98 from 50,50 is max(53, 48) = 53.
    world->RangeCenter = {50, 50};
    EXPECT_EQ(world->Items[0x40000002]->get_Distance(), 53);
}

// An object is in at most one cell list, so AddToTile has to unlink it from the old cell before
// linking it into the new one. Objects keep the order in which they entered the cell.
TEST_F(GameObjectTest, AddToTileMovesAnObjectBetweenCellLists) {
    EnterWorld(100, 100);
    Item& a = GroundItem(0x40000001, 10, 20);
    Item& b = GroundItem(0x40000002, 10, 20);
    EXPECT_EQ(Cell(*world, 10, 20), (std::vector<GameObject*>{&a, &b}));

    // The cell's first object leaves: the cell keeps the rest.
    a.AddToTile(11, 20);
    EXPECT_EQ(Cell(*world, 10, 20), (std::vector<GameObject*>{&b}));
    EXPECT_EQ(Cell(*world, 11, 20), (std::vector<GameObject*>{&a}));

    // A negative coordinate has no cell: the object still leaves its old one and ends up linked
    // nowhere.
    a.AddToTile(-1, 5);
    EXPECT_EQ(a.TileNext, nullptr);
    EXPECT_EQ(a.TilePrevious, nullptr);
    EXPECT_TRUE(Cell(*world, 11, 20).empty());

    b.Destroy();
    // A destroyed object is not placed again, so neither its old cell nor the new one lists it.
    b.AddToTile(12, 20);
    EXPECT_TRUE(Cell(*world, 10, 20).empty());
    EXPECT_TRUE(Cell(*world, 12, 20).empty());
}

// EnterWorld is not called here, so the world has no map and AddToTile must leave both tile links
// null.
TEST_F(GameObjectTest, WithoutAMapNothingEntersACell) {
    Item& item = world->GetOrCreateItem(0x40000001);
    item.AddToTile(5, 5);
    EXPECT_EQ(item.TileNext, nullptr);
    EXPECT_EQ(item.TilePrevious, nullptr);
}

// A container holds at most five texts; adding the sixth destroys the first, which loses its owner
// and its place in the world chain. The vector shares ownership, so destroyed texts can still be
// read.
TEST_F(GameObjectTest, TheSixthOverheadTextDestroysTheOldest) {
    EnterWorld();
    Item& item = GroundItem(0x40000001, 101, 100);
    std::vector<std::shared_ptr<TextObject>> texts;
    for (int i = 0; i < 6; ++i) {
        texts.push_back(Text(10, 10, 100000));
        item.AddMessage(texts.back());
    }
    ASSERT_NE(item.TextContainer, nullptr);
    EXPECT_EQ(item.TextContainer->Count, 5);
    EXPECT_TRUE(texts[0]->IsDestroyed);
    EXPECT_EQ(texts[0]->Owner, nullptr);
    EXPECT_EQ(texts[0]->ChainPrevious, nullptr);
    std::vector<TextObject*> held;
    // The container lists its texts oldest first, the reverse of the world chain.
    for (LinkedObject* n = item.TextContainer->FirstChild; n; n = n->Next)
        held.push_back(static_cast<TextObject*>(n));
    EXPECT_EQ(held, (std::vector<TextObject*>{texts[1].get(), texts[2].get(), texts[3].get(), texts[4].get(),
                                              texts[5].get()}));
    EXPECT_EQ(texts[5]->Owner, &item);
    EXPECT_TRUE(item.IsPositionChanged);
    // Newest first in the world text chain.
    EXPECT_EQ(world->WorldTextManager->ChainNext, texts[5].get());

    // Clear destroys the texts as well as unlinking them, so the world chain ends up empty too.
    item.TextContainer->Clear();
    EXPECT_EQ(item.TextContainer->Count, 0);
    for (const auto& t : texts)
        EXPECT_TRUE(t->IsDestroyed);
    EXPECT_EQ(world->WorldTextManager->ChainNext, nullptr);
}

// The coin lies in a bag on the player and not on the ground, so its text gets no link in the
// world chain and the coin isn't marked as moved, unlike the ground item in the test before.
TEST_F(GameObjectTest, AnItemInAContainerPlacesItsTextsItselfAndStaysOutOfTheWorldChain) {
    PlayerMobile& player = EnterWorld();
    Item& bag = ItemIn(0x40000001, player);
    Item& coin = ItemIn(0x40000002, bag);
    auto text = Text(10, 10, 100000);
    coin.AddMessage(text);
    EXPECT_EQ(text->ChainPrevious, nullptr);
    EXPECT_EQ(world->WorldTextManager->ChainNext, nullptr);
    EXPECT_FALSE(coin.IsPositionChanged);
}

TEST_F(GameObjectTest, OverheadTextsStackUpwardNewestLowest) {
    services.now = 1000;
    // The first four numbers leave positions unscaled, 10,20 and 5,6 are added to them, and the
    // last three are the viewport's width, height and the room for the chat line.
    services.view = {1, 0, 0, 1, 10, 20, 5, 6, 800, 600, 0};
    services.artHeight = 40;
    GameObject object(*world);
    object.ScreenPosition = {100, 200};
    object.Offset = {1.9f, 3.5f, 0.5f};
    auto oldest = Text(40, 10, 5000);
    // Expired by one tick, yet still stacked in the first pass, because a live text below it has
    // already started the stack.
    auto expired = Text(60, 12, 999);
    // A time equal to now still counts as live.
    auto newest = Text(20, 8, 1000);
    object.AddMessage(oldest);
    object.AddMessage(expired);
    object.AddMessage(newest);
    object.UpdateTextCoordsV();

    // sx = 100 + 1 + 22, sy = 200 + 3 - 40 / 2 + 44; then the camera moves them by (10 + 5, 20 + 6).
    struct Case {
        const TextObject* text;
        std::int32_t offsetY, x, y;
    };
    // Each text is centred by half its width, and its OffsetY is the summed height of the texts
    // below it. The bottom edge is 253: the newest, 8 high, sits at 245, the next starts at offset
    // 8 and the oldest at 8 + 12 = 20.
    for (const Case c : {Case{newest.get(), 0, 138 - 10, 253 - 8}, Case{expired.get(), 8, 138 - 30, 253 - 20},
                         Case{oldest.get(), 20, 138 - 20, 253 - 30}}) {
        EXPECT_EQ(c.text->OffsetY, c.offsetY);
        EXPECT_EQ(c.text->ScreenPosition, (BaseGameObject::Point{c.x, c.y}));
    }

    // Expired texts at the bottom of the stack are passed over; the first live one starts it.
    newest->Time = 10;
    // Zeroed so that any placement of this text would show.
    newest->ScreenPosition = {};
    object.UpdateTextCoordsV();
    EXPECT_EQ(newest->ScreenPosition, (BaseGameObject::Point{}));
    // This text has expired as well, so it keeps its position from the first pass, and the oldest
    // becomes the bottom of the stack.
    EXPECT_EQ(expired->ScreenPosition, (BaseGameObject::Point{138 - 30, 253 - 20}));
    EXPECT_EQ(oldest->OffsetY, 0);
    EXPECT_EQ(oldest->ScreenPosition, (BaseGameObject::Point{138 - 20, 253 - 10}));
}

// A text is pushed back by its own size: the right one ends at x 200 - 30 = 170 and y 100 - 20 -
// 10 = 70, where 20 is the chat line. Overrunning the left and top edges gives 4 and 0. Expired
// texts are not moved.
TEST_F(GameObjectTest, TextsAreKeptInsideTheViewportAboveTheChatLine) {
    services.now = 1000;
    services.view = {1, 0, 0, 1, 0, 0, 0, 0, 200, 100, 20};
    GameObject object(*world);
    auto left = Text(30, 10, 5000);
    auto right = Text(30, 10, 5000);
    auto gone = Text(30, 10, 10);
    object.AddMessage(left);
    object.AddMessage(right);
    object.AddMessage(gone);
    left->ScreenPosition = {-3, -5};
    right->ScreenPosition = {190, 95};
    gone->ScreenPosition = {-3, -5};
    object.FixTextCoordinatesInScreen();
    EXPECT_EQ(left->ScreenPosition, (BaseGameObject::Point{4, 0}));
    EXPECT_EQ(right->ScreenPosition, (BaseGameObject::Point{170, 70}));
    EXPECT_EQ(gone->ScreenPosition, (BaseGameObject::Point{-3, -5}));
}

// AddMessage inserts right after the renderer, so the latest text comes first. ToTopD moves a text
// to that same place, and Destroy joins its neighbours and clears its position. A text that is in
// no chain ignores ToTopD.
TEST_F(GameObjectTest, TheRendererChainBringsATextToTheFrontAndLosesItOnDestroy) {
    TextRenderer renderer;
    TextObject a, b, loose;
    renderer.AddMessage(&a);
    renderer.AddMessage(&b);
    EXPECT_EQ(renderer.ChainNext, &b);
    EXPECT_EQ(b.ChainNext, &a);
    a.ToTopD();
    EXPECT_EQ(renderer.ChainNext, &a);
    EXPECT_EQ(a.ChainNext, &b);
    EXPECT_EQ(b.ChainPrevious, &a);
    EXPECT_EQ(b.ChainNext, nullptr);

    a.ScreenPosition = {3, 4};
    a.Destroy();
    EXPECT_EQ(renderer.ChainNext, &b);
    EXPECT_EQ(b.ChainPrevious, &renderer);
    EXPECT_EQ(a.ChainPrevious, nullptr);
    EXPECT_EQ(a.ScreenPosition, (BaseGameObject::Point{}));
    loose.ToTopD();
    EXPECT_EQ(renderer.ChainNext, &b);
}

TEST_F(GameObjectTest, AChainHeadedByAPlainTextKeepsItsOrderWhenATextComesToTheFront) {
    // Linked by hand: only a renderer heads a drawing chain that reorders.
    TextObject head, first, second;
    // Both directions are set for each pair, since a chain is followed back to its head as well as
    // forward.
    head.ChainNext = &first;
    first.ChainPrevious = &head;
    first.ChainNext = &second;
    second.ChainPrevious = &first;
    second.ToTopD();
    EXPECT_EQ(head.ChainNext, &first);
    EXPECT_EQ(first.ChainNext, &second);
    EXPECT_EQ(second.ChainNext, nullptr);
}

// Damage is summed over the hits in the window and divided by the seconds since the oldest of
// them. The first hit has no elapsed time and counts in full, 30; two seconds later the result is
// (30 + 20) / 2 = 25. At 17001 the hit at 1000 is 16.001 s old and drops out, and 20 / 14.001 is
// given to one decimal.
TEST_F(GameObjectTest, DamagePerSecondOverTheLastFifteenSeconds) {
    GameObject object(*world);
    EXPECT_EQ(object.GetCurrentDPS(), 0);
    services.now = 1000;
    EXPECT_DOUBLE_EQ(object.AddDamage(30), 30);
    services.now = 3000;
    EXPECT_DOUBLE_EQ(object.AddDamage(20), 25);
    EXPECT_DOUBLE_EQ(object.GetCurrentDPS(), 25);
    // The first hit falls out of the window: 20 over 14.001 s.
    services.now = 17001;
    EXPECT_DOUBLE_EQ(object.GetCurrentDPS(), 1.4);
}

// The fields are first given values other than their defaults, so a field that Destroy forgot
// would show. The attached text is destroyed along with the object.
TEST_F(GameObjectTest, DestroyResetsTheObjectOnce) {
    EnterWorld();
    Item& item = GroundItem(0x40000001, 101, 100);
    item.Graphic = 0x0EED;
    item.Hue = 5;
    item.PriorityZ = 3;
    item.IsFlipped = true;
    item.ObjectHandlesStatus = 3;
    item.Offset = {1, 2, 3};
    item.FrameBounds = {1, 2, 3, 4};
    item.AddDamage(5);
    auto text = Text(10, 10, 100000);
    item.AddMessage(text);
    item.Destroy();
    EXPECT_TRUE(item.IsDestroyed);
    EXPECT_EQ(item.Graphic, 0);
    EXPECT_EQ(item.Hue, 0);
    EXPECT_EQ(item.PriorityZ, 0);
    EXPECT_FALSE(item.IsFlipped);
    EXPECT_FALSE(item.IsPositionChanged);
    EXPECT_EQ(item.ObjectHandlesStatus, 0);
    EXPECT_EQ(item.Offset, (Platform::Vector3{}));
    EXPECT_EQ(item.FrameBounds.width, 0);
    EXPECT_EQ(item.DamageTracker, nullptr);
    EXPECT_TRUE(text->IsDestroyed);
    EXPECT_TRUE(Cell(*world, 101, 100).size() == 0);
    // A second call on an object already destroyed must be harmless.
    item.Destroy();
    EXPECT_TRUE(item.IsDestroyed);
}

// This test uses no fixture, so it builds its own services, sink and world and has to save and
// restore the shared tile data itself. The checks are EXPECT, which carries on after a failure, so
// the restoring line at the end is still reached.
TEST(GameObjectCanBeDrawn, FollowsTheGraphicListsAndTheTileData) {
    FakeServices services;
    PacketSink sink;
    World world(services, sink.Client());
    const std::vector<StaticTiles> saved = TileDataLoader::StaticData;
    auto& tiles = TileDataLoader::StaticData;
    // With 41000 entries, graphic 41474 lies beyond the table and is not drawn.
    tiles.assign(41000, StaticTiles{});
    const auto named = [&](std::uint16_t g, const char16_t* name) { tiles[g].Name = name; };
    // A name hides its tile when it begins with nodraw in either case of letters, so "NoDrAw tile"
    // is hidden and "nodra" is not.
    named(100, u"nodraw");
    named(101, u"NoDrAw tile");
    named(102, u"nodra");
    named(3941, u"nodraw");
    tiles[103].Flags = TileFlag::NoDiagonal;
    // The Animation flag makes this tile depend on the player's race; graphic 103, without it,
    // stays hidden for a gargoyle too.
    tiles[104].Flags = TileFlag::NoDiagonal | TileFlag::Animation;
    tiles[40524].Flags = TileFlag::Background;
    tiles[40548].Flags = TileFlag::Surface;

    struct Case {
        std::uint16_t graphic;
        bool drawn;
    };
    for (const Case c :
         {Case{1, false}, Case{8636, false}, Case{25555, false}, Case{8600, false}, Case{8612, false},
          Case{8613, true}, Case{41470, false}, Case{41473, false}, Case{40524, false}, Case{40548, false},
          Case{40549, true}, Case{100, false}, Case{101, false}, Case{102, true}, Case{103, false},
          Case{104, false}, Case{3941, false}, Case{41474, false}, Case{2, true}})
        EXPECT_EQ(GameObject::CanBeDrawn(world, c.graphic), c.drawn) << c.graphic;

    // Graphic 3941 is drawn up to this version in spite of its name, and hidden from 0x06000E04
    // on.
    services.version = 0x06000E03;
    EXPECT_TRUE(GameObject::CanBeDrawn(world, 3941));
    services.version = 0x06000E04;
    EXPECT_FALSE(GameObject::CanBeDrawn(world, 3941));

    // Animated no-diagonal tiles are drawn for a gargoyle player only.
    world.CreatePlayer(0x100);
    EXPECT_FALSE(GameObject::CanBeDrawn(world, 104));
    // Race 3 is the gargoyle; the same player was refused just before with the race it was created
    // with.
    world.Player->Race = 3;
    EXPECT_TRUE(GameObject::CanBeDrawn(world, 104));
    EXPECT_FALSE(GameObject::CanBeDrawn(world, 103));

    // Without a controller even graphic 1, refused in the table above, is drawn.
    services.hasController = false;
    EXPECT_TRUE(GameObject::CanBeDrawn(world, 1));
    TileDataLoader::StaticData = saved;
}

// The mobile carries first, worn and last, and worn holds inside. Once the mobile's serial has
// changed, looking a holder up by serial finds nothing, so unlinking has to go through the parent
// link each child keeps.
TEST_F(GameObjectTest, ADestroyedObjectLeavesTheListThatHoldsItWhateverItsHoldersSerialSays) {
    EnterWorld(100, 100);
    Mobile& mobile = MobileAt(0x300, 101, 100);
    Item& first = ItemIn(0x40000301, mobile);
    Item& worn = ItemIn(0x40000302, mobile);
    Item& last = ItemIn(0x40000303, mobile);
    Item& inside = ItemIn(0x40000304, worn);
    // The holder's serial moves where the tables no longer answer it.
    mobile.Serial |= 0x80000000;
    // The container serial follows the change, so it matches its holder although the world can't
    // resolve it.
    worn.Container = mobile.Serial;
    world->RemoveItemFromContainer(last);
    worn.Destroy();
    // Only first remains in the list: last was taken out through the world and worn by its own
    // Destroy.
    EXPECT_EQ(mobile.FirstChild, &first);
    EXPECT_EQ(first.Next, nullptr);
    EXPECT_EQ(worn.get_Parent(), nullptr);
    EXPECT_EQ(last.get_Parent(), nullptr);
    // Its own children are let go.
    EXPECT_EQ(inside.get_Parent(), nullptr);
    EXPECT_EQ(worn.FirstChild, nullptr);
}
