// IsometricLight: the world's light levels (0 light to 30 dark) as the server sets them, and the
// overall level eased over 250 ms that the lighting reads.
#pragma once

#include <cstdint>

class IsometricLight {
public:
    static constexpr std::int32_t MaxLevel = 30;
    static constexpr std::uint32_t EaseDuration = 250;
    // A change of more than this many levels applies at once.
    static constexpr float EaseJump = 6.0f;

    std::int32_t Overall = 9;
    std::int32_t RealOverall = 9;
    std::int32_t Personal = 9;
    std::int32_t RealPersonal = 9;
    // The overall ease: from the start value at the start time to the target.
    float OverallEaseStart = 9.0f;
    float OverallEaseTarget = 9.0f;
    std::uint32_t OverallEaseTime = 0;
    float Height = -0.75f;
    float DirectionX = -1.0f;
    float DirectionY = -1.0f;
    float DirectionZ = 0.5f;

    // The server's overall level, with the profile's level type and custom level.
    void SetOverallFromServer(std::uint8_t level, std::uint32_t now);
    // The server's personal level of the player.
    void SetPersonalFromServer(std::uint8_t level);
    float OverallEaseValue(std::uint32_t now) const;
    void OverallEaseTo(float level, std::uint32_t now);
    float get_IsometricLevel(std::uint32_t now) const;
};
