// IWorldCollectors: the installed collectors, or the scene's own.
#include "scenes/IWorldCollectors.h"

namespace {
IWorldCollectors* installed = nullptr;
}

void IWorldCollectors::set_Current(IWorldCollectors* collectors) {
    installed = collectors;
}

IWorldCollectors& IWorldCollectors::get_Current(IWorldCollectors& own) {
    return installed ? *installed : own;
}
