// VesmarWind: the shared wind strength, read from the installed source (the game scene's water without one).
#pragma once

#include <memory>

#include "scenes/effects/IVesmarWind.h"

// The game scene's water keeps the wind; a source installed here (tests) takes its place.
// Main thread only.
class VesmarWind {
public:
    // The source's wind (0..1); the scene's water's wind without a source, calm without either.
    static float get_Wind();
    // None goes back to the scene's water.
    static void SetSource(std::shared_ptr<const IVesmarWind> source);
    // The water of the game scene that draws, while it lives; none: calm.
    static void set_SceneWater(const IVesmarWind* water);
    static const IVesmarWind* get_SceneWater();
};
