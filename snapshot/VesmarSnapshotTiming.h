// VesmarSnapshotTiming: the frame times of one world view and the world effects' counters, the turns
// of an alternated effect, and the one-line report.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "snapshot/VesmarSnapshotSettings.h"

// What the world effects counted in one frame.
struct SnapshotFrameCounters {
    int64_t waterCollectNs = 0;
    int64_t waterDrawNs = 0;
    int32_t waterQuads = 0;
    bool waterRan = false;
    int64_t shadeNs = 0;
    int32_t shadeSprites = 0;
    int64_t mistNs = 0;
    int32_t mistTiles = 0;
    int32_t flushes = 0;
    int32_t textureSwitches = 0;
    int64_t groundCollectNs = 0;
    int64_t groundDrawNs = 0;
    int32_t groundQuads = 0;
    int64_t cliffNs = 0;
    int32_t steepBanks = 0;
    int32_t cliffQuads = 0;
    int32_t swaying = 0;
    // The sky's counts for the whole run.
    uint32_t strikes = 0;
    uint32_t bolts = 0;
    uint32_t thunders = 0;
};

class VesmarSnapshotTiming {
public:
    using Effect = VesmarSnapshotSettings::Effect;
    static constexpr int32_t WarmUp = 30;
    static constexpr int32_t TurnFrames = 20;
    static constexpr int32_t TurnSkipped = 3;

    VesmarSnapshotTiming(int32_t bench, int32_t strikes, Effect alternated)
        : bench_(bench), strikes_(strikes), effect_(alternated) {}

    static const char* EffectName(Effect effect);

    bool get_Stamped() const { return start_ != 0; }
    void Stamp(int64_t nowNs) { start_ = nowNs == 0 ? 1 : nowNs; }

    // Called for every frame of the view while a start is stamped. Takes the frame (true) until the
    // view has its frames; the frame that completes them gets the report and is not taken (false).
    // turn switches the alternated effect; strike serves the strike of a frame number.
    bool Frame(int64_t nowNs, const SnapshotFrameCounters& counters, const std::function<void(bool)>& turn,
               const std::function<void(int32_t)>& strike);
    // The report of the view that the last Frame completed; the report is taken once.
    std::optional<std::string> TakeReport(const std::string& scene, const std::string& adapter,
                                          int32_t servedStrikes, const SnapshotFrameCounters& last,
                                          const std::function<void(bool)>& turn);
    bool get_Complete() const { return complete_; }
    bool get_Turn() const { return turn_; }
    void set_Turn(bool turn) { turn_ = turn; }

private:
    void Clear();

    int32_t bench_;
    int32_t strikes_;
    Effect effect_;
    int64_t start_ = 0;
    std::vector<double> frames_;
    std::vector<double> water_;
    std::vector<double> with_;
    std::vector<double> without_;
    bool turn_ = false;
    bool complete_ = false;
    int64_t waterQuads_ = 0;
    double shadeMs_ = 0;
    double mistMs_ = 0;
    double groundMs_ = 0;
    double cliffMs_ = 0;
    int32_t groundQuads_ = 0;
    int32_t steepBanks_ = 0;
    int32_t cliffQuads_ = 0;
    int32_t swaying_ = 0;
    int32_t mistTiles_ = 0;
    int32_t shadeSprites_ = 0;
    int32_t flushes_ = 0;
    int32_t textureSwitches_ = 0;
};
