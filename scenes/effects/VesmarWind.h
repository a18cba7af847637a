// VesmarWind: the shared wind strength, read from the installed source (calm without one).
#pragma once

#include <memory>

#include "scenes/effects/IVesmarWind.h"

// The water keeps the wind; until it installs itself here the sky's fog and the trees see calm air.
// Main thread only.
class VesmarWind {
public:
    // The source's wind (0..1); 0 without a source.
    static float get_Wind();
    // None goes back to calm.
    static void SetSource(std::shared_ptr<const IVesmarWind> source);
};
