// VesmarSnapshotWorldView: one world view of the harness: the player's tile and the light, weather,
// water, sky, ground and object settings.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

struct VesmarSnapshotWorldView {
    static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    static constexpr int32_t NoStrike = std::numeric_limits<int32_t>::min();

    int32_t X = -1;
    int32_t Y = -1;
    bool AnimatedWater = false;
    int32_t Water = 0;
    int64_t WaterMs = -1;
    int32_t Light = -1;
    float Wind = -1;
    bool Swimmers = false;
    float Sail = NaN;
    float SailSpeed = 0;
    int32_t Sky = 0;
    float Twilight = NaN;
    int32_t Weather = 255;
    int32_t Strength = 0;
    float Flash = -1;
    bool Lamps = true;
    int32_t Personal = 0;
    int32_t Other = 0;
    int32_t Bolt = -1;
    float Squall = -1;
    int32_t StrikeX = NoStrike;
    int32_t StrikeY = 0;
    float Wet = 0;
    float SnowCover = 0;
    bool QuestMarks = false;

    // The plain view on a tile: every other field neutral.
    static VesmarSnapshotWorldView Plain(int32_t x, int32_t y) {
        VesmarSnapshotWorldView view;
        view.X = x;
        view.Y = y;
        return view;
    }
    bool HasSail() const { return Sail == Sail; }
    // Opened right after the other, this view only needs a short wait: the same tile, light level,
    // swimmers setting and sail state.
    bool Continues(const VesmarSnapshotWorldView& last) const {
        return X == last.X && Y == last.Y && Light == last.Light && Swimmers == last.Swimmers &&
               HasSail() == last.HasSail();
    }
    // Field by field; two NaN fields count as equal, as a record's comparison does.
    bool operator==(const VesmarSnapshotWorldView& other) const;
    // "WorldView { X = 1, Y = 2, ... }".
    std::string ToString() const;
};
