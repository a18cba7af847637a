// IsometricLight: the server's levels and the eased overall level.
#include "game/IsometricLight.h"

#include <algorithm>

#include "config/Profile.h"
#include "config/ProfileManager.h"

void IsometricLight::SetOverallFromServer(std::uint8_t level, std::uint32_t now) {
    RealOverall = std::min<std::int32_t>(level, MaxLevel);
    const Profile* profile = ProfileManager::Current.get();
    if (profile && profile->LightLevelType == 1)
        Overall = std::min<std::int32_t>(profile->LightLevel, RealOverall);
    else if (!profile || !profile->UseCustomLightLevel)
        Overall = RealOverall;
    else
        return;
    OverallEase.To(Overall, now);
}

void IsometricLight::SetPersonalFromServer(std::uint8_t level) {
    RealPersonal = std::min<std::int32_t>(level, MaxLevel);
    const Profile* profile = ProfileManager::Current.get();
    if (!profile || !profile->UseCustomLightLevel)
        Personal = RealPersonal;
}

float IsometricLight::get_IsometricLevel(std::uint32_t now) const {
    return std::max(float(Personal), 32.0f - OverallEase.Value(now)) * 0.03125f;
}
