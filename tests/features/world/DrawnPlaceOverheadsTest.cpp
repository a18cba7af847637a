// Overhead marks where the mobile is drawn: the speaker icon and the quest mark of a mobile near each
// edge of a world view that does not start at the window's corner are drawn while wholly inside it,
// centred on the mobile's centre line; over a figure on a chair they stand where the chair puts it,
// and so does a boss cast box at every zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "config/CRVEnviroment.h"
#include "config/Profile.h"
#include "features/boss/VesmarBossGump.h"
#include "features/boss/VesmarBossState.h"
#include "features/quests/VesmarQuestMarks.h"
#include "features/voice/VesmarSpeakerIcon.h"
#include "game/ChairTable.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "render/Camera.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/controls/VesmarFixture.h"

namespace {

enum class Mark { Speaker, Quest };
enum class Edge { Left, Right, Top, Bottom };

// The view's place in the window: off its corner, as a moved or docked world view is.
constexpr Platform::Rectangle ViewBounds{200, 150, 400, 300};
// At zoom 1: the speaker glyph is 9 × 2 wide and high, the quest mark 6 × 3 wide and 10 × 3 high.
constexpr int SpeakerSize = 18;
constexpr int QuestWidth = 18;
constexpr int QuestHeight = 30;
constexpr std::uint32_t Serial = 0x310;

class DrawnPlaceOverheads : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        world.EnterWorld();
        camera.set_Zoom(1.0f);
        camera.Bounds = ViewBounds;
        marks.Replace({{Serial, 2}});
    }

    Mobile& At(Platform::Point screen) {
        Mobile& mobile = world->GetOrCreateMobile(Serial);
        mobile.Graphic = 400;
        mobile.ScreenPosition = {screen.x, screen.y};
        mobile.UpdatePose();
        return mobile;
    }
    Platform::Point Head(Mobile& mobile) {
        Platform::Point point;
        std::int32_t lift = 0;
        EXPECT_TRUE(VesmarSpeakerIcon::HeadSpot(mobile, View(), point, lift));
        return point;
    }
    // The mark's box (left, top, width, height) in the window for the head point.
    static Platform::Rectangle Box(Mark mark, Platform::Point head) {
        if (mark == Mark::Speaker)
            return {head.x - SpeakerSize / 2, head.y - SpeakerSize - 4, SpeakerSize, SpeakerSize};
        return {head.x - QuestWidth / 2, head.y - 18 * 3, QuestWidth, QuestHeight};
    }
    // Whether the mark was drawn, and the middle of what it drew.
    bool DrawMark(Mark mark, Mobile& mobile, int& middleX) {
        bool drawn = false;
        if (mark == Mark::Speaker)
            drawn = VesmarSpeakerIcon::DrawOver(*batcher_, mobile, View(), 0);
        else
            drawn = marks.DrawOverheads(*batcher_, world.Get(), View(), 0) == 1;
        const std::vector<ControlTest::Solid> solids = Read();
        int low = INT_MAX, high = INT_MIN;
        for (const ControlTest::Solid& s : solids) {
            // The speaker's backdrop and the mark's outline reach past the glyph on both sides alike.
            low = std::min(low, s.x);
            high = std::max(high, s.x + s.w);
        }
        middleX = solids.empty() ? INT_MIN : (low + high) / 2;
        return drawn && !solids.empty();
    }
    VesmarSpeakerIcon::View View() { return {&camera, &profile}; }

    TestSupport::TestWorld world;
    Camera camera{0.5f, 2.0f, 0.1f};
    Profile profile;
    VesmarQuestMarks marks{[] { return std::int64_t(0); }};
};

TEST_F(DrawnPlaceOverheads, MarksNearEachEdgeOfAViewOffTheWindowsCornerShowWhileWhollyInsideIt) {
    struct Case {
        Mark mark;
        Edge edge;
        bool inside; // the box touches the edge from inside, or crosses it by a pixel
    };
    std::vector<Case> cases;
    for (const Mark mark : {Mark::Speaker, Mark::Quest})
        for (const Edge edge : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
            for (const bool inside : {true, false})
                cases.push_back({mark, edge, inside});

    for (const Case& c : cases) {
        const std::string name = std::string(c.mark == Mark::Speaker ? "speaker" : "quest") + " edge " +
                                 std::to_string(int(c.edge)) + (c.inside ? " inside" : " across");
        // Measured at the view's middle, then moved so that the box meets the edge.
        const Platform::Point middle{ViewBounds.width / 2, ViewBounds.height / 2};
        const Platform::Rectangle box = Box(c.mark, Head(At(middle)));
        const int over = c.inside ? 0 : 1;
        Platform::Point screen = middle;
        switch (c.edge) {
        case Edge::Left:
            screen.x += ViewBounds.x - box.x - over;
            break;
        case Edge::Right:
            screen.x += ViewBounds.x + ViewBounds.width - (box.x + box.width) + over;
            break;
        case Edge::Top:
            screen.y += ViewBounds.y - box.y - over;
            break;
        case Edge::Bottom:
            screen.y += ViewBounds.y + ViewBounds.height - (box.y + box.height) + over;
            break;
        }
        Mobile& mobile = At(screen);
        int middleX = 0;
        EXPECT_EQ(DrawMark(c.mark, mobile, middleX), c.inside) << name;
        if (c.inside) {
            // The mobile's centre line in the window: its tile box's corner, half a tile in.
            const int centreLine = ViewBounds.x + screen.x + 22;
            EXPECT_EQ(Head(mobile).x, centreLine) << name;
            EXPECT_NEAR(middleX, centreLine, 1) << name;
        }
    }
}

class SeatedOverheads : public DrawnPlaceOverheads {
protected:
    // The chair's table line, read as the client reads its data folder's.
    static void Chairs(const std::string& line) {
        const auto folder = TestSupport::ScratchDir("seated-overheads-chairs");
        CRVEnviroment::SetProgramFolderForTests(folder);
        std::filesystem::create_directories(folder / "Data" / "Client");
        std::ofstream(folder / "Data" / "Client" / "chair.txt") << line << "\n";
        ChairTable::Load();
        CRVEnviroment::SetProgramFolderForTests({});
    }
    void TearDown() override {
        Chairs("");
        DrawnPlaceOverheads::TearDown();
    }
    // On its tile with the chair, so that it sits.
    TestSupport::TestWorld tiles{true};
};

TEST_F(SeatedOverheads, MarksOverAFigureOnAChairMoveWhereTheChairPutsIt) {
    // Facing 4 is allowed: the body goes 9 left and 2 + 10 + 4 down, and the bend leans its upper
    // half 8 right, so that the picture's middle lies 5 left of a standing one.
    constexpr std::uint16_t ChairGraphic = 3000;
    Chairs("3000,0,2,4,6,2,1");
    tiles.EnterWorld(100, 100);
    marks.Replace({{Serial, 2}});
    for (const Mark mark : {Mark::Speaker, Mark::Quest}) {
        SCOPED_TRACE(mark == Mark::Speaker ? "speaker" : "quest");
        Mobile& mobile = tiles->GetOrCreateMobile(Serial);
        mobile.Graphic = 400;
        mobile.Direction = 4;
        mobile.X = 101;
        mobile.Y = 100;
        mobile.ScreenPosition = {ViewBounds.width / 2, ViewBounds.height / 2};
        mobile.AddToTile(101, 100);
        const auto place = [&](Platform::Point& head, int& middleX) {
            mobile.UpdatePose();
            std::int32_t lift = 0;
            ASSERT_TRUE(VesmarSpeakerIcon::HeadSpot(mobile, View(), head, lift));
            bool drawn = false;
            if (mark == Mark::Speaker)
                drawn = VesmarSpeakerIcon::DrawOver(*batcher_, mobile, View(), 0);
            else
                drawn = marks.DrawOverheads(*batcher_, tiles.Get(), View(), 0) == 1;
            ASSERT_TRUE(drawn);
            const std::vector<ControlTest::Solid> solids = Read();
            ASSERT_FALSE(solids.empty());
            int low = INT_MAX, high = INT_MIN;
            for (const ControlTest::Solid& s : solids) {
                low = std::min(low, s.x);
                high = std::max(high, s.x + s.w);
            }
            middleX = (low + high) / 2;
        };
        Platform::Point standing, seated;
        int standingX = 0, seatedX = 0;
        place(standing, standingX);
        Item& chair = tiles->GetOrCreateItem(0x40000300);
        chair.Graphic = ChairGraphic;
        chair.X = 101;
        chair.Y = 100;
        chair.AddToTile(101, 100);
        place(seated, seatedX);
        EXPECT_EQ(seated.x - standing.x, -5);
        EXPECT_EQ(seated.y - standing.y, 16);
        EXPECT_EQ(seatedX - standingX, -5);
        tiles->RemoveItem(0x40000300, true);
        tiles->RemoveMobile(Serial, true);
    }
}

TEST_F(SeatedOverheads, ABossCastBoxStandsOverTheDrawnFigureSeatedOrStandingAtEveryZoom) {
    // The chair of the test above: the seated figure's middle lies 5 left of a standing one, its top
    // 16 lower. Without frames a standing figure is 60 px high over its foot.
    Chairs("3000,0,2,4,6,2,1");
    tiles.EnterWorld(100, 100);
    struct Row {
        float zoom;
        bool seated;
    };
    const Row rows[] = {{1.0f, false}, {1.0f, true},  {2.0f, false},
                        {2.0f, true},  {0.5f, false}, {0.5f, true}};
    const Platform::Point screen{ViewBounds.width / 2, ViewBounds.height / 2};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.seated ? "seated" : "standing") + " at zoom " +
                     std::to_string(row.zoom));
        camera.set_Zoom(row.zoom);
        camera.UpdateMatrices();
        tiles.Services().view = IWorldView::WorldView::Of(camera.ViewMatrix(), camera.Bounds);
        Mobile& caster = tiles->GetOrCreateMobile(Serial);
        caster.Graphic = 400;
        caster.Direction = 4;
        caster.X = 101;
        caster.Y = 100;
        caster.ScreenPosition = {screen.x, screen.y};
        caster.AddToTile(101, 100);
        if (row.seated) {
            Item& chair = tiles->GetOrCreateItem(0x40000300);
            chair.Graphic = 3000;
            chair.X = 101;
            chair.Y = 100;
            chair.AddToTile(101, 100);
        }
        caster.UpdatePose(); // as the frame's pass does

        VesmarBossState state;
        state.SetChannel({Serial, 30, 0, u"Fire"}, 0);
        VesmarBossGump::Services services;
        services.State = &state;
        services.Now = [] { return 0u; };
        services.GameView = [this]() -> std::optional<Platform::Rectangle> { return camera.Bounds; };
        services.ClientArea = [] { return Platform::Rectangle{0, 0, 800, 600}; };
        const auto gump = std::make_shared<VesmarBossGump>(tiles.Get(), services);
        gump->Update();
        ASSERT_EQ(gump->Overheads.size(), 1u);
        const auto& box = gump->Overheads[0].first;
        EXPECT_TRUE(box->IsVisible);

        // The figure's centre line and 18 px over its top, in world pixels, where the camera shows
        // them: scaled by 1 / zoom about the view's middle.
        const double centreLine = screen.x + 22 + (row.seated ? -5 : 0);
        const double over = screen.y + 22 - 60 + (row.seated ? 16 : 0) - 18;
        const auto shown = [&](double at, double middle, int corner) {
            return corner + int(std::trunc((at - middle) / row.zoom + middle));
        };
        EXPECT_EQ(box->X + box->Width / 2, shown(centreLine, ViewBounds.width / 2.0, ViewBounds.x));
        EXPECT_EQ(box->Y + box->Height + 4, shown(over, ViewBounds.height / 2.0, ViewBounds.y));

        tiles->RemoveItem(0x40000300, true);
        tiles->RemoveMobile(Serial, true);
    }
}

} // namespace
