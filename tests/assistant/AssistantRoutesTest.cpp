// Walking routes: the text form and its lenient reading, the list's order of use and its searches,
// the recorder's breaks and loop cuts, and the walk's codes over a fake clock.
#include "assistant/macros/AssistantRoutes.h"

#include <gtest/gtest.h>

namespace {

AssistantRoute Line(std::u16string name, std::int32_t facet, std::int32_t x0, std::int32_t count,
                    std::int32_t y = 100) {
    AssistantRoute route{std::move(name), facet, 0, {}};
    for (std::int32_t i = 0; i < count; ++i)
        route.Points.push_back({x0 + i, y, 0});
    return route;
}

TEST(AssistantRoutesTest, TheTextFormWritesRelativePointsAndReadsLeniently) {
    AssistantRoutes routes;
    routes.Add({u"mine", 0, 0, {{1500, 1600, 0}, {1501, 1600, 0}, {1502, 1601, 5}}});
    routes.Add({u"bank", 2, 0x4000ABCD, {{-3, 7, -20}}});
    EXPECT_EQ(routes.Save(), u"mine=0:0:1500,1600,0 1,0 1,1,5;bank=2:4000ABCD:-3,7,-20");
    EXPECT_EQ(AssistantRoutes::Load(routes.Save()).get_List(), routes.get_List());

    const struct {
        std::u16string entry;
        std::optional<std::vector<RoutePoint>> points;
    } cases[] = {
        {u"a=0:0:1,2", std::vector<RoutePoint>{{1, 2, 0}}},
        {u" a =  -1 :ff: 1,2,3  1,1 ", std::vector<RoutePoint>{{1, 2, 3}, {2, 3, 3}}},
        {u"a=0:0:1", std::nullopt},
        {u"=0:0:1,2", std::nullopt},
        {u"a=0:zz:1,2", std::nullopt},
        {u"a=0:0", std::nullopt},
        {u"a=0:0:1,2:3", std::nullopt},
        {u"a=x:0:1,2", std::nullopt},
        {u"a=0:0:", std::nullopt},
        {u"a=0:123456789:1,2", std::nullopt},
        {u"a=0:0:1,2,3,4", std::nullopt},
        {u"a=0:0:2147483647,0 1,0", std::nullopt}, // beyond the 32-bit range
    };
    for (const auto& c : cases) {
        const std::optional<AssistantRoute> read = AssistantRoutes::Read(c.entry);
        ASSERT_EQ(read.has_value(), c.points.has_value()) << std::string(c.entry.begin(), c.entry.end());
        if (read) {
            EXPECT_EQ(read->Points, *c.points);
        }
    }
    EXPECT_EQ(AssistantRoutes::Read(u" a =  -1 :ff: 1,2")->Name, u"a");
    EXPECT_EQ(AssistantRoutes::Read(u" a =  -1 :ff: 1,2")->Facet, -1);
    EXPECT_EQ(AssistantRoutes::Read(u" a =  -1 :ff: 1,2")->EndSerial, 0xFFu);

    // 3000 points read, 3001 do not.
    std::u16string points = u"r=0:0:0,0";
    for (int i = 1; i < 3000; ++i)
        points += u" 1,0";
    EXPECT_EQ(AssistantRoutes::Read(points)->Points.size(), 3000u);
    EXPECT_FALSE(AssistantRoutes::Read(points + u" 1,0"));

    // Bad pieces are skipped; only the last 24 remain.
    std::u16string many = u";;bad;";
    for (int i = 0; i < 26; ++i)
        many += u"r" + std::u16string(1, char16_t(u'a' + i)) + u"=0:0:1,1;";
    const AssistantRoutes loaded = AssistantRoutes::Load(many);
    ASSERT_EQ(loaded.get_List().size(), 24u);
    EXPECT_EQ(loaded.get_List().front().Name, u"rc");
    EXPECT_TRUE(AssistantRoutes::Load(u"").get_List().empty());
}

TEST(AssistantRoutesTest, SearchesIgnoreCaseTheNearestWinsAndTiesGoToTheOneUsedLast) {
    AssistantRoutes routes;
    routes.Add(Line(u"Mine", 0, 100, 10));  // starts at 100
    routes.Add(Line(u"mine", 0, 120, 10));  // starts at 120
    routes.Add(Line(u"mine", 1, 110, 10));  // another facet
    routes.Add(Line(u"mine", 0, 100, 3, 110)); // the same start distance as the first, at (100, 110)
    const auto& list = routes.get_List();

    EXPECT_EQ(routes.Find(u"MINE", 0, 118, 100, 100), &list[1]);
    EXPECT_EQ(routes.Find(u"mine", 0, 100, 105, 100), &list[3]) << "a tie: the later one";
    EXPECT_EQ(routes.Find(u"mine", 0, 100, 100, 100), &list[0]);
    EXPECT_EQ(routes.Find(u"mine", 1, 110, 100, 0), &list[2]);
    EXPECT_EQ(routes.Find(u"mine", 0, 300, 100, 50), nullptr) << "out of range";
    EXPECT_EQ(routes.Find(u"other", 0, 100, 100, 100), nullptr);
    EXPECT_EQ(routes.On(u"mine", 0, 109, 102, 8), &list[0]) << "measured to the nearest point";
    EXPECT_EQ(list[0].DistanceTo(109, 102), 2);
    EXPECT_EQ(AssistantRoute{}.DistanceTo(0, 0), std::numeric_limits<std::int32_t>::max());

    const AssistantRoute* first = &list[0];
    EXPECT_TRUE(routes.Touch(first));
    EXPECT_EQ(routes.get_List().back().Points.front(), (RoutePoint{100, 100, 0}));
    EXPECT_FALSE(routes.Touch(&routes.get_List().back())) << "already last";
    EXPECT_TRUE(routes.Remove(&routes.get_List().back()));
    EXPECT_EQ(routes.get_List().size(), 3u);

    AssistantRoutes full;
    for (int i = 0; i < 24; ++i)
        full.Add(Line(u"r" + std::u16string(1, char16_t(u'a' + i)), 0, i, 1));
    full.Touch(&full.get_List()[0]);
    full.Add(Line(u"new", 0, 0, 1));
    EXPECT_EQ(full.get_List().size(), 24u);
    EXPECT_EQ(full.get_List().front().Name, u"rc") << "the least recently used went";
    full.Add(AssistantRoute{u"empty", 0, 0, {}});
    EXPECT_EQ(full.get_List().back().Name, u"new") << "a route without points is not added";
}

TEST(AssistantRoutesTest, TheRecorderCutsLoopsAndBreaksOnJumps) {
    RouteRecorder loop(u"loop", 0, 10, 10, 0);
    for (const auto& [x, y] : {std::pair{11, 10}, {12, 10}, {12, 11}, {11, 11}, {11, 10}, {11, 9}})
        loop.Sample(0, x, y, 0);
    EXPECT_EQ(loop.get_Points(), (std::vector<RoutePoint>{{10, 10, 0}, {11, 10, 0}, {11, 9, 0}}));
    loop.Sample(0, 11, 9, 4);
    EXPECT_EQ(loop.get_Points().size(), 3u) << "a change of height alone adds nothing";

    RouteRecorder bridge(u"bridge", 0, 10, 10, 0);
    bridge.Sample(0, 11, 10, 10);
    bridge.Sample(0, 10, 10, 8); // 8 above the first visit: both kept
    EXPECT_EQ(bridge.get_Points().size(), 3u);
    EXPECT_EQ(bridge.End(0x40001234)->EndSerial, 0x40001234u);

    const struct {
        std::int32_t facet, x, y, z;
    } jumps[] = {{1, 11, 10, 0}, {0, 14, 10, 0}, {0, 11, 10, 31}, {0, 11, 10, -31}};
    for (const auto& jump : jumps) {
        RouteRecorder recorder(u"r", 0, 10, 10, 0);
        recorder.Sample(jump.facet, jump.x, jump.y, jump.z);
        EXPECT_TRUE(recorder.get_Broken());
        EXPECT_FALSE(recorder.End(0));
        recorder.Sample(0, 11, 10, 0);
        EXPECT_EQ(recorder.get_Points().size(), 1u);
    }
    RouteRecorder near(u"r", 0, 10, 10, 0);
    near.Sample(0, 13, 10, 30);
    EXPECT_FALSE(near.get_Broken());

    RouteRecorder longest(u"long", 0, 0, 0, 0);
    for (int i = 1; i < 3000; ++i)
        longest.Sample(0, i, 0, 0);
    EXPECT_EQ(longest.End(0)->Points.size(), 3000u);
    longest.Sample(0, 3000, 0, 0);
    EXPECT_TRUE(longest.get_Broken());
    EXPECT_EQ(RouteRecorder(u"one", 0, 5, 5, 0).End(0)->Points.size(), 1u) << "a one-point route";
}

TEST(AssistantRoutesTest, TheWalkOrdersStretchesWaitsWhenStuckAndGivesUpInTime) {
    const AssistantRoute route = Line(u"way", 0, 0, 30);
    std::int64_t now = 1000;
    RouteWalk walk(route, false, 0, 100, now);
    EXPECT_EQ(walk.Deadline, now + 120000);
    EXPECT_EQ(RouteWalk(Line(u"long", 0, 0, 200), false, 0, 100, now).Deadline, now + 400000);
    EXPECT_EQ(RouteWalk(route, true, 0, 100, now).Index, 29u) << "walking back, the start is the last point";
    EXPECT_EQ(walk.get_Upcoming().size(), 9u);

    // On the route: the longest stretch first; a refused one gives the next.
    // The progress first moves to the point beside the player (index 1).
    EXPECT_EQ(walk.Next(now, 0, 100), RouteWalk::Walk);
    EXPECT_EQ(walk.Target, (RoutePoint{9, 100, 0}));
    walk.Refused();
    EXPECT_EQ(walk.Next(now, 0, 100), RouteWalk::Walk);
    EXPECT_EQ(walk.Target, (RoutePoint{5, 100, 0}));
    // The walk moved the player: the progress jumps and new stretches follow.
    EXPECT_EQ(walk.Next(now, 4, 100), RouteWalk::Walk);
    EXPECT_EQ(walk.Index, 5u) << "beside the point ahead";
    EXPECT_EQ(walk.Target, (RoutePoint{13, 100, 0}));

    // Every candidate fails without moving the player: stuck, a wait, stuck again, then give up.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(walk.Next(now, 4, 100), RouteWalk::Walk);
    EXPECT_EQ(walk.Next(now, 4, 100), RouteWalk::Stuck);
    EXPECT_EQ(walk.Next(now + 599, 4, 100), RouteWalk::Wait);
    now += 44999;
    EXPECT_EQ(walk.Next(now, 4, 100), RouteWalk::Walk);
    for (int i = 0; i < 3; ++i)
        walk.Next(now, 4, 100);
    EXPECT_EQ(walk.Next(now, 4, 100), RouteWalk::Stuck) << "44.999 s stuck";
    now += 601;
    for (int i = 0; i < 4; ++i)
        walk.Next(now, 4, 100);
    EXPECT_EQ(walk.Next(now, 4, 100), RouteWalk::GiveUp);

    // Off the route: back onto it first (the nearest point, the later one on a tie), then ahead.
    RouteWalk off(route, false, 10, 105, 0);
    EXPECT_EQ(off.Index, 15u);
    EXPECT_EQ(off.Next(0, 10, 105), RouteWalk::Walk);
    EXPECT_EQ(off.Target, (RoutePoint{15, 100, 0}));
    off.Refused();
    EXPECT_EQ(off.Next(0, 10, 105), RouteWalk::Walk);
    EXPECT_EQ(off.Target, (RoutePoint{19, 100, 0}));

    // Arrival on the end, and the deadline.
    RouteWalk end(route, false, 29, 100, 0);
    EXPECT_EQ(end.Next(0, 29, 100), RouteWalk::Arrived);
    EXPECT_EQ(RouteWalk(route, false, 0, 100, 0).Next(120000, 0, 100), RouteWalk::GiveUp);
    EXPECT_EQ(RouteWalk(Line(u"one", 0, 5, 1), false, 5, 100, 0).Next(0, 5, 100), RouteWalk::Arrived);
}

TEST(AssistantRoutesTest, SomebodyOnTheLastPointStillEndsTheWalkBesideIt) {
    const AssistantRoute route = Line(u"way", 0, 0, 5);
    // An order toward the end from beside it moved the player (around the one standing there).
    RouteWalk moved(route, false, 3, 100, 0);
    EXPECT_EQ(moved.Next(0, 3, 100), RouteWalk::Walk);
    EXPECT_EQ(moved.Target, (RoutePoint{4, 100, 0}));
    EXPECT_TRUE(moved.EndTry);
    EXPECT_EQ(moved.Next(0, 3, 101), RouteWalk::Arrived);

    // A full pass of candidates fails while the player stands beside the end.
    RouteWalk blocked(route, false, 3, 100, 0);
    EXPECT_EQ(blocked.Next(0, 3, 100), RouteWalk::Walk);
    EXPECT_EQ(blocked.Next(0, 3, 100), RouteWalk::Arrived);
}

} // namespace
