// IWorldCollectors: the installed collectors, or the neutral ones.
#include "scenes/IWorldCollectors.h"

namespace {
IWorldCollectors* installed = nullptr;
}

void IWorldCollectors::set_Current(IWorldCollectors* collectors) {
    installed = collectors;
}

IWorldCollectors& IWorldCollectors::get_Current() {
    static IWorldCollectors none;
    return installed ? *installed : none;
}
