// The quest marks' interface pass at its busiest: 200 quest givers in view, each mark outlined and
// filled, batched and flushed in one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "config/Profile.h"
#include "features/quests/VesmarQuestMarks.h"
#include "game/Mobile.h"
#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/RenderTarget2D.h"
#include "render/Camera.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "support/TestWorld.h"

namespace {

// Sets up a window device, an off-screen target and a world with a grid of mobiles, gives each
// mobile one quest mark, and times the drawing of all marks in one batch. Crowd holds everything
// the drawing needs and is built once per benchmark call, outside the timed loop. The count that
// DrawOverheads returns proves that no mark was left out.
constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int Givers = 200;

// The order of the members matters: game comes first and so is destroyed last, after the target
// and the batcher that were made from its device.
struct Crowd {
    Crowd() {
        game.Graphics().preferredBackBufferWidth = Width;
        game.Graphics().preferredBackBufferHeight = Height;
        game.Graphics().synchronizeWithVerticalRetrace = false;
        game.Graphics().ApplyChanges();
        Platform::GraphicsDevice& device = game.Device();
        SolidColorTextureCache::Initialize(device);
        target = std::make_unique<Platform::RenderTarget2D>(device, Width, Height);
        batcher = std::make_unique<EldmoorBatcher2D>(device);
        device.SetRenderTarget(target.get());
        camera.Bounds = {0, 0, Width, Height};
        camera.set_Zoom(1.0f);
        world.EnterWorld();
        std::vector<VesmarQuestMarks::Entry> list;
        for (int i = 0; i < Givers; ++i) {
            const std::uint32_t serial = 0x00002000u + std::uint32_t(i);
            Mobile& mobile = world->GetOrCreateMobile(serial);
            mobile.Graphic = 400;
            // Twenty columns and ten rows: the first mobile is at (60, 200) and the last, number
            // 199, at (915, 650), all inside the 1024 x 768 view.
            mobile.ScreenPosition = {60 + (i % 20) * 45, 200 + (i / 20) * 50};
            list.emplace_back(serial, std::uint8_t(1 + i % 3));
        }
        marks.Replace(list);
    }
    // The body of a destructor runs before the members go, so the shared cache is reset while the
    // device still exists.
    ~Crowd() { SolidColorTextureCache::Reset(); }

    Platform::Game game;
    std::unique_ptr<Platform::RenderTarget2D> target;
    std::unique_ptr<EldmoorBatcher2D> batcher;
    TestSupport::TestWorld world;
    Camera camera{0.5f, 2.0f, 0.1f};
    Profile profile;
    // The function always returns 0, so its value cannot differ from one frame to the next.
    VesmarQuestMarks marks{[] { return std::int64_t(0); }};
};

void DrawOverheadsWith200MarksInView(benchmark::State& state) {
    Crowd crowd;
    // Holds plain pointers into crowd, which must outlive it.
    const VesmarSpeakerIcon::View view{&crowd.camera, &crowd.profile};
    std::int32_t drawn = 0;
    for (auto _ : state) {
        crowd.batcher->Begin();
        drawn = crowd.marks.DrawOverheads(*crowd.batcher, crowd.world.Get(), view, 0);
        // End stays inside the timed loop so that the flush of the batch is counted.
        crowd.batcher->End();
    }
    if (drawn != Givers)
        state.SkipWithError("not every mark was in view");
    state.counters["marks"] = double(drawn);
}
BENCHMARK(DrawOverheadsWith200MarksInView)->Unit(benchmark::kMicrosecond);

} // namespace
