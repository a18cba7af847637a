// VesmarWind: the shared wind strength, read from the installed source (the water's own without one).
#pragma once

#include <memory>

#include "scenes/effects/IVesmarWind.h"

// The water keeps the wind; a source installed here (tests) takes its place.
// Main thread only.
class VesmarWind {
public:
    // The source's wind (0..1); the water's wind without a source.
    static float get_Wind();
    // None goes back to the water's wind.
    static void SetSource(std::shared_ptr<const IVesmarWind> source);
};
