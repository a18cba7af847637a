// A sky at midnight under clear weather, for the drawing tests and benchmarks of the light pass.
#pragma once

#include <cstdint>

#include "scenes/effects/IVesmarSkyWorld.h"

namespace TestSupport {

class NightSky final : public IVesmarSkyWorld {
public:
    int32_t WeatherType(const World&) const override { return 255; }
    int32_t WeatherCount(const World&) const override { return 0; }
    float EasedOverallLevel(const World&, uint32_t) const override { return 30; }
    float IsometricLevel(const World&, uint32_t) const override { return 0.1f; }
    bool IsPlayerDead(const World&) const override { return false; }
    void Thunder(World&, float) override {}
};

} // namespace TestSupport
