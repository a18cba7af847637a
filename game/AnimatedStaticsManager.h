// AnimatedStaticsManager: steps the frame offset that the art entry of each animated static
// graphic carries, at the pace of the animation data file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/StaticAnimationInfo.h"

class AnimDataLoader;
class EOFile;
struct StaticTiles;

class AnimatedStaticsManager {
public:
    static constexpr std::uint32_t MaxWait = 250;

    // One entry per graphic that the tile data marks animated and whose record lies wholly in
    // the animation data file; none without that file.
    void Initialize(const AnimDataLoader* animData, std::span<const StaticTiles> tileData);
    // Once a frame: every due entry writes its frame offset into the art entry of graphic +
    // 0x4000 and moves on a frame.
    void Process(std::uint32_t now, EOFile* artFile);

    static bool IsField(std::uint16_t graphic);

    const std::vector<StaticAnimationInfo>& get_Animations() const { return animations_; }
    std::uint32_t get_NextTime() const { return nextTime_; }

private:
    const AnimDataLoader* animData_ = nullptr;
    std::vector<StaticAnimationInfo> animations_;
    std::uint32_t nextTime_ = 0;
};
