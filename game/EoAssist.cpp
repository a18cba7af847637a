// EoAssist: the one warning of the inert bridge.
#include "game/EoAssist.h"

#include "core/Log.h"

EoAssist::EoAssist(World& world) : world(world) {
    Log::Warn("This OS does not support the EOAssist API");
}
