// VesmarWind: the shared wind strength, read from the installed source (calm without one).
#include "scenes/effects/VesmarWind.h"

namespace {

std::shared_ptr<const IVesmarWind>& Source() {
    static std::shared_ptr<const IVesmarWind> source;
    return source;
}

} // namespace

float VesmarWind::get_Wind() {
    const auto& source = Source();
    return source ? source->get_Wind() : 0.0f;
}

void VesmarWind::SetSource(std::shared_ptr<const IVesmarWind> source) {
    Source() = std::move(source);
}
