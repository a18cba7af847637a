// VesmarWind: the shared wind strength, read from the installed source (the water's own without one).
#include "scenes/effects/VesmarWind.h"

#include "scenes/effects/VesmarWater.h"

namespace {

std::shared_ptr<const IVesmarWind>& Source() {
    static std::shared_ptr<const IVesmarWind> source;
    return source;
}

} // namespace

float VesmarWind::get_Wind() {
    const auto& source = Source();
    return source ? source->get_Wind() : VesmarWater::get_Wind();
}

void VesmarWind::SetSource(std::shared_ptr<const IVesmarWind> source) {
    Source() = std::move(source);
}
