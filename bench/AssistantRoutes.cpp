// Walking routes at their largest: one step of a walk along a route of 3000 points, and reading the
// profile's full list of 24 such routes.
#include <benchmark/benchmark.h>

#include "assistant/macros/AssistantRoutes.h"

namespace {

AssistantRoute Longest(std::int32_t shift) {
    AssistantRoute route{u"mine", 0, 0x40001234, {}};
    for (std::int32_t i = 0; i < std::int32_t(AssistantRoutes::MaxPoints); ++i)
        route.Points.push_back({1000 + i % 60 + shift, 1000 + i / 60, (i / 7) % 20});
    return route;
}

void BM_RouteWalkNextOnTheLongestRoute(benchmark::State& state) {
    const AssistantRoute route = Longest(0);
    RouteWalk walk(route, false, route.Points[1500].X, route.Points[1500].Y, 0);
    std::int64_t now = 0;
    for (auto _ : state) {
        // The player stands still: every call judges the last order and offers the next stretch.
        benchmark::DoNotOptimize(walk.Next(now, route.Points[1500].X, route.Points[1500].Y));
        now += 700;
        if (now > walk.Deadline / 2)
            now = 0;
    }
}
BENCHMARK(BM_RouteWalkNextOnTheLongestRoute);

void BM_LoadTheFullRouteList(benchmark::State& state) {
    AssistantRoutes routes;
    for (std::int32_t i = 0; i < std::int32_t(AssistantRoutes::MaxRoutes); ++i)
        routes.Add(Longest(i * 100));
    const std::u16string text = routes.Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(AssistantRoutes::Load(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size() * 2));
}
BENCHMARK(BM_LoadTheFullRouteList)->Unit(benchmark::kMillisecond);

} // namespace
