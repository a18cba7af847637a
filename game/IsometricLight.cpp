// IsometricLight: the server's levels and the eased overall level.
#include "game/IsometricLight.h"

#include <algorithm>

#include "config/Profile.h"
#include "config/ProfileManager.h"

// Keeps the server's levels, capped at 30, apart from the levels in effect, so that a profile's
// override can be dropped without hearing from the server again. A new overall level from the
// server is eased in, while applying a profile replaces the ease and shows at once.
void IsometricLight::SetOverallFromServer(std::uint8_t level, std::uint32_t now) {
    RealOverall = std::min<std::int32_t>(level, MaxLevel);
    const Profile* profile = ProfileManager::Current.get();
    if (profile && profile->LightLevelType == 1)
        Overall = CustomLevel(*profile, RealOverall);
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

std::int32_t IsometricLight::CustomLevel(const Profile& profile, std::int32_t server) {
    return profile.LightLevelType == 1 ? std::min<std::int32_t>(profile.LightLevel, server) : profile.LightLevel;
}

void IsometricLight::ApplyProfile(const Profile* profile) {
    if (profile && profile->UseCustomLightLevel) {
        Overall = CustomLevel(*profile, RealOverall);
        Personal = 0;
    } else {
        Overall = RealOverall;
        Personal = RealPersonal;
    }
    OverallEase = VesmarLightEase(float(Overall));
}

// The brighter of the two sources wins, scaled by 1/32: with Personal 0, an eased overall level of
// 30 gives 2/32 = 0.0625 and a level of 0 gives 1.
float IsometricLight::get_IsometricLevel(std::uint32_t now) const {
    return std::max(float(Personal), 32.0f - OverallEase.Value(now)) * 0.03125f;
}
