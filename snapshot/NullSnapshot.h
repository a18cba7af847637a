// NullSnapshot: no harness: no shader override, no snapshots, no benchmark.
#pragma once

#include "snapshot/ISnapshot.h"

class NullSnapshot : public ISnapshot {
public:
    void LoadShaderOverride() override {}
    void Update() override {}
    void BeforeDraw(Platform::GraphicsDevice& /*device*/) override {}
    void AfterDraw(Platform::GraphicsDevice& /*device*/) override {}
    bool get_BenchmarkRunning() override { return false; }
    bool get_DrawsEveryFrame() override { return false; }
};
