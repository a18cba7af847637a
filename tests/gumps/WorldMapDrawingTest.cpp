// The world map's frame on the headless batcher: the picture's square, the order and colours of the
// points, members pinned to the border, marker names by zoom and hover, the hit bar, the grid, the
// server markers' cached labels; and the mouse: panning, zoom, top-most, user markers.
#include <gtest/gtest.h>

#include <span>

#include "game/Map.h"
#include "game/Mobile.h"
#include "game/managers/PartyManager.h"
#include "game/managers/WorldMapEntityManager.h"
#include "gumps/UserMarkersGump.h"
#include "gumps/WorldMapGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/Fonts.h"
#include "support/TestPaths.h"
#include "ui/UIRenderLists.h"

namespace {

using Point = Platform::Point;

// One queued sprite in a form that tests can compare: its upper left corner, its size, and the
// colour if it was drawn from a one-pixel texture.
struct Solid {
    int x, y, w, h;
    std::uint32_t colour; // 0 for a sprite that is not a one-pixel colour
    Platform::Vector3 hue;
};

// A server marker set of the test's own.
class FakeLayers : public WorldMapLayers {
public:
    const std::vector<ServerMarker>& ServerMarkers() override { return markers; }
    std::int32_t MarkersVersion() const override { return version; }
    bool LayerVisible(std::int32_t layer) const override { return layer != hiddenLayer; }
    // There is room for one hidden layer, with 0 meaning none. Showing any layer therefore clears
    // the field, whichever layer was hidden before.
    void SetLayerVisible(std::int32_t layer, bool visible) override { hiddenLayer = visible ? 0 : layer; }
    // Builds the name from a single digit, so 3 gives "L3"; it is meant for layers 0 to 9.
    std::u16string LayerName(std::int32_t layer) const override { return u"L" + std::u16string(1, u'0' + layer); }
    Platform::Texture2D* Icon(std::int32_t) override { return nullptr; }
    std::vector<WMapEntity> Members(std::uint32_t) override { return members; }
    bool MemberShown(World&, const WMapEntity&) override { return true; }
    std::vector<Mark> TutorialMarks() override { return marks; }
    // A constant keeps the drawing independent of time, so two frames of the same state are equal.
    float Pulse() const override { return 1.0f; }

    std::vector<ServerMarker> markers;
    std::vector<WMapEntity> members;
    std::vector<Mark> marks;
    // The map compares this number to notice new markers, so a test that edits the list in place
    // has to change it as well.
    std::int32_t version = 1;
    std::int32_t hiddenLayer = 0;
};

// The tests draw into the batcher's queue and read the queued sprites back before they are
// flushed, so colours and positions are checked without a real picture. The window is 400 x 400 at
// the origin, which leaves an inner area of 392 x 392 inside a frame of 4 pixels.
class WorldMapDrawingTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        Fonts::Initialize(Device());
        world.EnterWorld(1500, 1200);
        tables.Layers = layers;
        map = WorldMapGump::Create(world.Get(), tables, nullptr, nullptr);
        ui->Add(map);
        map->X = 0;
        map->Y = 0;
        map->Width = 400;
        map->Height = 400;
        // Names, coordinates and bars are switched off, so the queue holds little more than the
        // points. A test that needs one of them has to switch it on.
        map->ShowGroupName = map->ShowPlayerName = map->ShowCoordinates = map->ShowMouseCoordinates = false;
        map->ShowPlayerBar = map->ShowGroupBar = false;
        Target(400, 400);
        // The batch is closed and opened again after the target is set, so the tests start with a
        // batch that belongs to the new target.
        batcher_->End();
        batcher_->Begin();
    }
    void TearDown() override {
        // Keyboard and mouse are shared by the whole process, so the state left by a test is reset
        // here.
        Input::Keyboard::Current().Alt = false;
        Mouse::Current().MButtonPressed = false;
        Mouse::Current().MClickPosition = {};
        // The map goes before the fonts it may have made texts with, and both go before the base
        // fixture: the reverse of SetUp.
        map->Dispose();
        Fonts::Dispose();
        ControlsFixture::TearDown();
    }

    // The frame at (0, 0) drawn without its picture, read back sprite by sprite.
    std::vector<Solid> DrawAll() {
        // The centre is set again before each frame, so neither panning nor following the player
        // moves the expected pixels.
        map->Center = {1500, 1200};
        map->DrawAll(*batcher_, map->FrameAt(0, 0, 1));
        return Read();
    }
    std::vector<Solid> Read() {
        std::vector<Solid> out;
        const auto sprites = batcher_->QueuedSprites();
        const auto textures = batcher_->QueuedTextures();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // Vertices 0 and 3 are opposite corners of the quad, the upper left and the lower
            // right, so their difference is the sprite's size. Fractions are cut off by the
            // conversion to int.
            const auto& a = sprites[i].vertices[0];
            const auto& d = sprites[i].vertices[3];
            std::uint32_t colour = 0;
            // Just one pixel is read back, so larger textures such as texts keep the colour 0. In
            // the value the lowest byte is red: 0xFF0000FF is an opaque red.
            if (textures[i]->Width() == 1 && textures[i]->Height() == 1)
                textures[i]->GetData(std::span<std::uint32_t>(&colour, 1));
            out.push_back({int(a.position.x), int(a.position.y), int(d.position.x - a.position.x),
                           int(d.position.y - a.position.y), colour, a.hue});
        }
        // The flush empties the queue after it was read, so the next Read sees the sprites of its
        // own frame alone. Flushing earlier would leave nothing to read.
        batcher_->Flush();
        return out;
    }
    static std::vector<Solid> OfColour(const std::vector<Solid>& drawn, std::uint32_t colour) {
        std::vector<Solid> out;
        for (const Solid& s : drawn)
            if (s.colour == colour)
                out.push_back(s);
        return out;
    }
    // The notoriety matters to the tests because the map picks the colour of a mobile's point by
    // it.
    Mobile& AddMobile(std::uint32_t serial, std::uint16_t x, std::uint16_t y, std::uint8_t notoriety) {
        Mobile& mobile = world->GetOrCreateMobile(serial);
        mobile.X = x;
        mobile.Y = y;
        mobile.Notoriety = notoriety;
        return mobile;
    }

    std::shared_ptr<FakeLayers> layers = std::make_shared<FakeLayers>();
    WorldMapGump::MarkerTables tables{TestSupport::ScratchDir("worldmap-drawing")};
    std::shared_ptr<WorldMapGump> map;
    // The inner area's centre of a 400 x 400 window at (0, 0): 4 + 392 / 2.
    static constexpr int Mid = 200;
};

TEST_F(WorldMapDrawingTest, TheFrameTakesASquareOfThePictureAroundTheCentreAndIsBlackWithoutOne) {
    map->Center = {1500, 1200};
    map->ZoomIndex = 6; // factor 2
    const WorldMapGump::Frame frame = map->FrameAt(10, 20, 1);
    // With the window at 10, 20 the inner area starts 4 pixels further in, at 14, 24. Its size is
    // 400 - 8 = 392 and half of that is 196.
    EXPECT_EQ((std::array<int, 6>{frame.Gx, frame.Gy, frame.W, frame.H, frame.HalfWidth, frame.HalfHeight}),
              (std::array<int, 6>{14, 24, 392, 392, 196, 196}));
    // size = trunc(392 x 1.75) = 686, scaled = 343.
    EXPECT_EQ(frame.Source, (Platform::Rectangle{1500 + 1 - 171, 1200 + 1 - 171, 343, 343}));

    UIRenderLists lists;
    float depth = 1;
    ASSERT_TRUE(map->AddToRenderLists(lists, 10, 20, depth));
    lists.Draw(*batcher_);
    // The fixture loads no map picture, so the background is all that fills the square. It is the
    // first black sprite because it is drawn before everything else.
    const auto black = OfColour(Read(), 0xFF000000);
    ASSERT_FALSE(black.empty());
    EXPECT_EQ((std::array<int, 4>{black[0].x, black[0].y, black[0].w, black[0].h}),
              (std::array<int, 4>{14, 24, 392, 392}));
}

TEST_F(WorldMapDrawingTest, PointsAreColouredByKindAndTurnWithTheFlippedMap) {
    AddMobile(0x10, 1501, 1200, 3); // an enemy one tile east
    AddMobile(0x11, 1500, 1199, 2); // an ally one tile north, no entity: green
    for (const bool flipped : {true, false}) {
        map->FlipMap = flipped;
        const auto drawn = DrawAll();
        const auto red = OfColour(drawn, 0xFF0000FF);
        const auto green = OfColour(drawn, 0xFF00FF00);
        const auto white = OfColour(drawn, 0xFFFFFFFF);
        // Stopping here on a wrong count matters, since the lines below read element 0. A count of
        // one also shows that no point is drawn twice.
        ASSERT_EQ(red.size(), 1u) << flipped;
        ASSERT_EQ(green.size(), 1u) << flipped;
        ASSERT_EQ(white.size(), 1u) << flipped;
        // A point is 4 x 4 pixels and drawn 2 pixels up and left of its place, so a point at the
        // centre starts at 198, 198.
        EXPECT_EQ((Point{white[0].x, white[0].y}), (Point{Mid - 2, Mid - 2})) << "the player at the centre";
        EXPECT_EQ((Point{white[0].w, white[0].h}), (Point{4, 4}));
        // Flipped, east is down and to the right; north is up and to the right.
        const Point east = flipped ? Point{Mid - 1, Mid - 1} : Point{Mid - 1, Mid - 2};
        const Point north = flipped ? Point{Mid - 1, Mid - 3} : Point{Mid - 2, Mid - 3};
        EXPECT_EQ((Point{red[0].x, red[0].y}), east);
        EXPECT_EQ((Point{green[0].x, green[0].y}), north);
    }
    // The player is drawn last of the points, over the mobiles.
    map->FlipMap = false;
    const auto drawn = DrawAll();
    EXPECT_EQ(drawn.back().colour, 0xFFFFFFFFu);
}

TEST_F(WorldMapDrawingTest, FarMembersStayOnTheBorderInTheirDirection) {
    map->FlipMap = false;
    world->PartyManager->Members[0].emplace(world.Get(), 0x20);
    // No mobile with this serial is in the world, so the map has to take the member's place from
    // the entity.
    world->WorldMapEntityManager->Entities[0x20] = WMapEntity{0x20, 3500, 1200, 50, world->Map->Index, false, u"", 0};
    layers->members = {WMapEntity{0x30, 1500, 900, 80, world->Map->Index, true, u"", 0}};
    const auto drawn = DrawAll();
    const auto yellow = OfColour(drawn, 0xFF00FFFF);
    const auto lime = OfColour(drawn, 0xFF32CD32);
    ASSERT_EQ(yellow.size(), 1u) << "the party member from the entity manager";
    ASSERT_EQ(lime.size(), 1u) << "the shard's guild member";
    // East, 2000 tiles away: pulled onto the box of half width - 4, clamped to width - 12.
    EXPECT_EQ(yellow[0].x + 2, std::min(Mid + 196 - 4, 4 + 400 - 12));
    EXPECT_EQ(yellow[0].y + 2, Mid);
    EXPECT_EQ(lime[0].x + 2, Mid);
    // 300 tiles to the north is also too far, so the point sits at 200 - 192 = 8. Its x stays at
    // the middle, which shows that the direction is kept when a point is pulled in.
    EXPECT_EQ(lime[0].y + 2, Mid - 192) << "north, on the top edge of the box";
}

TEST_F(WorldMapDrawingTest, TheHitBarFillsByThePercentage) {
    struct Case {
        int percent, width;
    };
    // A full bar is 25 pixels wide and fractions are cut off: 50 percent is 12.5 and gives 12, 2
    // percent is 0.5 and gives 0. Above 100 the width is held at 25.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{50, 12}, Case{100, 25}, Case{150, 25}}) {
        WorldMapGump::DrawHpBar(*batcher_, 50, 60, c.percent, 1);
        const auto drawn = Read();
        ASSERT_GE(drawn.size(), 2u);
        // The outer box is 27 x 5 around the point 50, 60, so it starts 13 to the left and 2
        // above. It goes first, then the red bar, then the blue part on top.
        EXPECT_EQ((std::array<int, 4>{drawn[0].x, drawn[0].y, drawn[0].w, drawn[0].h}), (std::array<int, 4>{37, 58, 27, 5}));
        EXPECT_EQ(drawn[1].colour, 0xFF0000FFu);
        const auto blue = OfColour(drawn, 0xFFED9564);
        // At width 0 no blue sprite is queued at all, so an empty list has to count as 0.
        EXPECT_EQ(blue.empty() ? 0 : blue[0].w, c.width) << c.percent;
    }
}

TEST_F(WorldMapDrawingTest, MarkerNamesShowByZoomOrForTheHoveredMarkerOnly) {
    map->FlipMap = false;
    // The marker file is built by hand, so the map is told that loading is done.
    map->MarkersLoaded = true;
    WMapMarkerFile file;
    file.Name = u"towns";
    WMapMarker marker;
    marker.Name = u"Keep";
    marker.X = 1510;
    marker.Y = 1200;
    marker.FacetIndex = world->Map->Index;
    marker.Color = 0xFF0000FF;
    marker.MinZoomIndex = 0;
    file.Markers = {marker};
    // The list of files is reached through a pointer in the tables, so a file added after the map
    // was created is still seen by it.
    tables.MarkerFiles->push_back(file);
    const auto nameBoxes = [](const std::vector<Solid>& drawn) {
        int boxes = 0;
        for (const Solid& s : drawn)
            boxes += s.colour == 0xFF000000 && s.hue.z == 0.5f;
        return boxes;
    };

    // The marker is 10 tiles east of the centre, so 10 x 1.5 gives the 15 pixels used for the
    // pointer below.
    map->ZoomIndex = 5; // factor 1.5: the dot 15 pixels east
    EXPECT_EQ(nameBoxes(DrawAll()), 0) << "no hover, no name";
    map->LastMousePosition = Point{Mid + 15 - 1, Mid - 1}; // window pixels; the frame starts 4 in
    EXPECT_EQ(nameBoxes(DrawAll()), 1) << "the hovered marker's name";
    map->ZoomIndex = 6;
    // The pointer is taken away, so the name can come from the zoom alone and not from the hover.
    map->LastMousePosition.reset();
    EXPECT_EQ(nameBoxes(DrawAll()), 1) << "zoomed in, every named marker";
    map->ShowMarkerNames = false;
    EXPECT_EQ(nameBoxes(DrawAll()), 0);
}

TEST_F(WorldMapDrawingTest, TheGridAppearsFromFactorFourWhenItsOptionIsOn) {
    const auto flushesOf = [this](int zoom, bool option) {
        map->ZoomIndex = zoom;
        map->GridIfZoomed = option;
        // DrawAll ends with a flush of its own, so the difference is never 0 and the tests compare
        // it with a plain frame instead.
        const int before = batcher_->FlushCount();
        DrawAll();
        return batcher_->FlushCount() - before;
    };
    // Zoom index 6 is factor 2, below the limit for the grid. The option is on here, so this also
    // shows that the option alone does not draw it.
    const int plain = flushesOf(6, true);
    EXPECT_GT(flushesOf(7, true), plain) << "the additive pass flushes";
    EXPECT_EQ(flushesOf(7, false), plain);
}

TEST_F(WorldMapDrawingTest, ServerLabelsAreCachedUntilTheMarkersChangeAndStayInsideOnTheLeft) {
    map->FlipMap = false;
    map->ZoomIndex = 6;
    const int facet = world->Map->Index;
    // At factor 2 the first marker is 94 x 2 = 188 pixels west of the centre, at 12, so a label
    // centred on it would reach over the left edge. The other two lie inside the view and are left
    // out because of their layer and their facet.
    layers->markers = {{u"Far west", 1500 - 94, 1200, 1, facet, 1},
                       {u"Hidden", 1500, 1210, 1, facet, 3},
                       {u"Other facet", 1500, 1190, 1, facet + 1, 1}};
    layers->hiddenLayer = 3;
    DrawAll();
    EXPECT_EQ(map->get_ServerLabelCount(), 1u) << "only the drawn marker's label";
    const auto boxes = [](const std::vector<Solid>& drawn) {
        std::vector<Solid> out;
        for (const Solid& s : drawn)
            if (s.colour == 0xFF000000 && s.hue.z == 0.7f)
                out.push_back(s);
        return out;
    };
    const auto drawn = boxes(DrawAll());
    ASSERT_EQ(drawn.size(), 1u);
    // The inner area starts at 4, and the box may begin one pixel before the text.
    EXPECT_GE(drawn[0].x, 4 - 1) << "the box never starts left of gx - 1";
    EXPECT_EQ(map->get_ServerLabelCount(), 1u) << "the same label is reused";
    layers->markers[0].Label = u"Renamed";
    // The new version is what makes the map drop its labels. Without clearing the cache, "Far
    // west" and "Renamed" would both be in it and the count would be 2.
    layers->version = 2;
    DrawAll();
    EXPECT_EQ(map->get_ServerLabelCount(), 1u) << "the change emptied the cache first";
}

TEST_F(WorldMapDrawingTest, TheMousePansZoomsAndTogglesTopMost) {
    map->FlipMap = false;
    map->Center = {1500, 1200};
    // A left press without Alt in follow mode leaves the map alone (the window moves instead).
    map->OnMouseDown(100, 100, MouseButtonType::Left);
    EXPECT_FALSE(map->Panning);
    // The middle button pans, switching free view on.
    map->OnMouseDown(100, 100, MouseButtonType::Middle);
    EXPECT_TRUE(map->Panning);
    EXPECT_TRUE(map->get_FreeView());
    EXPECT_FALSE(map->CanMove);
    // OnMouseOver looks at the button state and the place of the press, not just at its arguments,
    // so the test sets them as the input code would.
    Mouse::Current().MButtonPressed = true;
    Mouse::Current().MClickPosition = {100, 100};
    Mouse::Current().Position = {130, 90};
    map->OnMouseOver(130, 90);
    // The pointer went 30 to the right and 10 up. The centre moves the other way, to 1500 - 30 and
    // 1200 + 10, at one pixel per tile.
    EXPECT_EQ(map->Center, (Point{1470, 1210})) << "the map follows the pointer";
    Mouse::Current().MButtonPressed = false;
    map->OnMouseUp(130, 90, MouseButtonType::Middle);
    EXPECT_TRUE(map->Panning) << "a middle release keeps panning";
    map->OnMouseUp(130, 90, MouseButtonType::Left);
    EXPECT_FALSE(map->Panning);
    EXPECT_TRUE(map->CanMove);
    // Pressing on the frame does not pan.
    map->OnMouseDown(2, 100, MouseButtonType::Middle);
    EXPECT_FALSE(map->Panning);

    // Index 9 is the highest: the first step reaches it and the second changes nothing. In the
    // same way index 0 stays 0 when zooming out.
    map->ZoomIndex = 8;
    map->OnMouseWheel(MouseEventType::WheelScrollUp);
    map->OnMouseWheel(MouseEventType::WheelScrollUp);
    EXPECT_EQ(map->ZoomIndex, 9);
    map->ZoomIndex = 0;
    map->OnMouseWheel(MouseEventType::WheelScrollDown);
    EXPECT_EQ(map->ZoomIndex, 0);

    Input::Keyboard::Current().Alt = true;
    EXPECT_FALSE(map->OnMouseDoubleClick(50, 50, MouseButtonType::Left));
    EXPECT_FALSE(map->get_TopMost()) << "not with Alt held";
    Input::Keyboard::Current().Alt = false;
    EXPECT_TRUE(map->OnMouseDoubleClick(50, 50, MouseButtonType::Left));
    EXPECT_TRUE(map->get_TopMost());
}

TEST_F(WorldMapDrawingTest, CtrlClickOpensTheMarkerDialogOnlyWithAUserMarkersFile) {
    // Starts from an empty list, so no file with the needed name can be there for the first click.
    tables.MarkerFiles->clear();
    Input::Keyboard::Current().Ctrl = true;
    map->OnMouseDown(100, 100, MouseButtonType::Left);
    EXPECT_FALSE(ui->GetGump<UserMarkersGump>()) << "no userMarkers file loaded";
    WMapMarkerFile user;
    // The dialog depends on a file with exactly this name; an empty one is enough, since it is the
    // place where new markers go.
    user.Name = u"userMarkers";
    tables.MarkerFiles->push_back(user);
    map->OnMouseDown(100, 100, MouseButtonType::Left);
    EXPECT_TRUE(ui->GetGump<UserMarkersGump>());
    // The click is stored in world coordinates, so panning or zooming while the dialog is open
    // does not move the marker.
    EXPECT_EQ(map->LastMarkerClick, map->CanvasToWorld(100, 100));
}

} // namespace
