// VesmarWind: the shared wind strength, read from the installed source (the game scene's water without one).
#include "scenes/effects/VesmarWind.h"

#include "scenes/effects/VesmarWater.h"

namespace {

std::shared_ptr<const IVesmarWind>& Source() {
    static std::shared_ptr<const IVesmarWind> source;
    return source;
}

const IVesmarWind*& SceneWater() {
    static const IVesmarWind* water = nullptr;
    return water;
}

} // namespace

float VesmarWind::get_Wind() {
    const auto& source = Source();
    if (source)
        return source->get_Wind();
    const IVesmarWind* water = SceneWater();
    return water ? water->get_Wind() : VesmarWater::RestingWind();
}

void VesmarWind::SetSource(std::shared_ptr<const IVesmarWind> source) {
    Source() = std::move(source);
}

void VesmarWind::set_SceneWater(const IVesmarWind* water) {
    SceneWater() = water;
}

const IVesmarWind* VesmarWind::get_SceneWater() {
    return SceneWater();
}
