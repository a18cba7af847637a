// The frame profiler in a profiled run of the client over the test shard: the world's drawing and its
// preparation are timed inside the frame's drawing, so the debug window's shares of them are not zero.
#include <gtest/gtest.h>

#include <vector>

#include "app/ShardRoad.h"
#include "core/Profiler.h"

namespace {

using TestSupport::TestLoginShard;

class ProfilerRoadTest : public AppTest::ShardRoadTest {
protected:
    ProfilerRoadTest() : ShardRoadTest("profiler-road", Account(TestLoginShard::Dressed("Ardan", false))) {}
};

TEST_F(ProfilerRoadTest, TheWorldsDrawingHasItsShareOfTheFrame) {
    // As the start-up's "-profiler true" does.
    Profiler::SetEnabled(true);
    int frames = 0;
    road.Then("the world is drawn for a while", [&](GameController& game) {
        return GameWorld(game) && ++frames > 2 * Profiler::ProfileTimeCount;
    });
    road.Then("the world's two contexts lie inside the frame's drawing and took time", [&](GameController&) {
        const double total = Profiler::TotalFrameTime().TimeInContext();
        EXPECT_GT(total, 0.0);
        for (const ProfilerContext context :
             {ProfilerContext::RENDER_FRAME_WORLD_PREPARE, ProfilerContext::RENDER_FRAME_WORLD}) {
            SCOPED_TRACE(int(context));
            const Profiler::ProfileData& data = Profiler::GetContext(context);
            EXPECT_EQ(data.Context(), (std::vector<ProfilerContext>{ProfilerContext::RENDER_FRAME, context}));
            EXPECT_GT(data.TimeInContext() / total, 0.0);
        }
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

} // namespace
