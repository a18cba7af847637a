// IWorldCollectors: the installed collectors, or the effects' own.
#include "scenes/IWorldCollectors.h"

#include "scenes/effects/VesmarWorldCollectors.h"

namespace {
IWorldCollectors* installed = nullptr;
}

void IWorldCollectors::set_Current(IWorldCollectors* collectors) {
    installed = collectors;
}

IWorldCollectors& IWorldCollectors::get_Current() {
    static VesmarWorldCollectors effects;
    return installed ? *installed : effects;
}
