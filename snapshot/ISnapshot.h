// ISnapshot: the snapshot and benchmark harness's hooks in the frame loop.
#pragma once

namespace Platform {
class GraphicsDevice;
}

class ISnapshot {
public:
    virtual ~ISnapshot() = default;

    // Replaces the shaders when a run asks for it, before the batcher is made.
    virtual void LoadShaderOverride() = 0;
    virtual void Update() = 0;
    // First in the draw, before anything is drawn on the device.
    virtual void BeforeDraw(Platform::GraphicsDevice& device) = 0;
    virtual void AfterDraw(Platform::GraphicsDevice& device) = 0;
    // While a benchmark runs in its world the frame limiter holds nothing back.
    virtual bool get_BenchmarkRunning() = 0;
    // While the harness runs its scenes on frames that colour nothing, the limiter holds nothing back
    // either: every update is drawn, as when each frame took longer than the limit.
    virtual bool get_DrawsEveryFrame() = 0;
};
