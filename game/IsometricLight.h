// IsometricLight: the world's light levels (0 light to 30 dark) as the server sets them, and the
// overall level eased over 250 ms that the lighting reads.
#pragma once

#include <cstdint>

#include "game/VesmarLightEase.h"

class Profile;

class IsometricLight {
public:
    static constexpr std::int32_t MaxLevel = 30;
    std::int32_t Overall = 9;
    std::int32_t RealOverall = 9;
    std::int32_t Personal = 9;
    std::int32_t RealPersonal = 9;
    // The overall level as the lighting reads it, eased towards the server's level.
    VesmarLightEase OverallEase{9.0f};
    float Height = -0.75f;
    float DirectionX = -1.0f;
    float DirectionY = -1.0f;
    float DirectionZ = 0.5f;

    // The server's overall level, with the profile's level type and custom level.
    void SetOverallFromServer(std::uint8_t level, std::uint32_t now);
    // The server's personal level of the player.
    void SetPersonalFromServer(std::uint8_t level);
    // The profile's light level over the server's, shown at once and with no personal light; with
    // the custom level off (or no profile) the levels the server set come back.
    void ApplyProfile(const Profile* profile);
    // The overall level the profile asks for while the server sets `server`.
    static std::int32_t CustomLevel(const Profile& profile, std::int32_t server);
    float get_IsometricLevel(std::uint32_t now) const;
};
