// VesmarSnapshotTiming: frame times, effect counters and the report of one world view.
#include "snapshot/VesmarSnapshotTiming.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// Collects the frame times and effect counters of one world view and writes them up as one line.
// The caller stamps a start and then calls Frame, which measures from the stamp and uses it up, so
// each frame needs a new one. Once the benchmark's frames and the warm-up are in, Frame returns
// false and TakeReport has something to give. TakeReport drops the warm-up, sorts, builds the line
// and clears the sums for the next view.
std::string Ms(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

double Sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

} // namespace

// The phrases are worded to follow "median with" in the report; None gives an empty text.
const char* VesmarSnapshotTiming::EffectName(Effect effect) {
    switch (effect) {
    case Effect::Shade:
        return "the shade";
    case Effect::Mist:
        return "the mist kept out of the buildings";
    case Effect::Walls:
        return "the walls stopping the light";
    case Effect::Ground:
        return "the weather on the ground";
    case Effect::Sway:
        return "the trees swaying";
    case Effect::Wander:
        return "the shore line wandering";
    case Effect::Shadow:
        return "the shadows laid together";
    case Effect::Storm:
        return "the bolt and the squall";
    case Effect::None:
        break;
    }
    return "";
}

bool VesmarSnapshotTiming::Frame(int64_t nowNs, const SnapshotFrameCounters& c,
                                 const std::function<void(bool)>& turn,
                                 const std::function<void(int32_t)>& strike) {
    // The nanoseconds since the stamp, in milliseconds.
    frames_.push_back(static_cast<double>(nowNs - start_) / 1'000'000.0);
    const auto n = static_cast<int32_t>(frames_.size());
    if (effect_ != Effect::None) {
        // With 20 frames a turn and 3 skipped, frames whose number leaves 0, 1 or 2 are not filed,
        // so a change of turn has time to settle: frames 3 to 19 count, 20 to 22 do not, 23 to 39
        // count again.
        if (n % TurnFrames >= TurnSkipped)
            (turn_ ? without_ : with_).push_back(frames_.back());
        // This asks for the setting of the frames to come: from frame 20 it passes true, from
        // frame 40 false. It runs after the filing above, so this frame is filed under the turn
        // that held before the call.
        if (turn)
            turn((n / TurnFrames) % 2 == 1);
    }
    // Water times are kept one by one so that the warm-up can be dropped later; the other effects
    // keep only a sum, which includes it.
    water_.push_back(static_cast<double>(c.waterCollectNs + c.waterDrawNs) / 1'000'000.0);
    if (c.waterRan)
        waterQuads_ += c.waterQuads;
    shadeMs_ += static_cast<double>(c.shadeNs) / 1'000'000.0;
    mistMs_ += static_cast<double>(c.mistNs) / 1'000'000.0;
    groundMs_ += static_cast<double>(c.groundCollectNs + c.groundDrawNs) / 1'000'000.0;
    cliffMs_ += static_cast<double>(c.cliffNs) / 1'000'000.0;
    // From here the counters keep the highest value of a frame, except the sprites, flushes and
    // texture switches, which keep the latest.
    groundQuads_ = std::max(groundQuads_, c.groundQuads);
    steepBanks_ = std::max(steepBanks_, c.steepBanks);
    cliffQuads_ = std::max(cliffQuads_, c.cliffQuads);
    swaying_ = std::max(swaying_, c.swaying);
    mistTiles_ = std::max(mistTiles_, c.mistTiles);
    shadeSprites_ = c.shadeSprites;
    flushes_ = c.flushes;
    textureSwitches_ = c.textureSwitches;
    // Zero means no stamp, which is why Stamp stores 1 for a time of 0.
    start_ = 0;
    if (strikes_ == 2 && strike)
        strike(n);
    // For a benchmark of 100 frames, the first 129 calls return true and the 130th completes the
    // view.
    if (n < bench_ + WarmUp)
        return true;
    complete_ = true;
    return false;
}

std::optional<std::string> VesmarSnapshotTiming::TakeReport(const std::string& scene,
                                                            const std::string& adapter, int32_t servedStrikes,
                                                            const SnapshotFrameCounters& last,
                                                            const std::function<void(bool)>& turn) {
    if (!complete_)
        return std::nullopt;
    // The warm-up is the first frames in order of arrival, so it has to go before the sort loses
    // that order.
    frames_.erase(frames_.begin(), frames_.begin() + std::min<size_t>(WarmUp, frames_.size()));
    water_.erase(water_.begin(), water_.begin() + std::min<size_t>(WarmUp, water_.size()));
    std::sort(frames_.begin(), frames_.end());
    const auto n = static_cast<int64_t>(frames_.size());
    // The sums still hold the warm-up, so they are divided by all frames, while the frame and
    // water means use count, which is at least 1 to avoid a division by zero.
    const double all = static_cast<double>(n + WarmUp);
    const double count = n > 0 ? static_cast<double>(n) : 1.0;
    // Reads the sorted times, held to the last index. Of 100 frames, the median is index 50 and
    // p95 index 95; with no frames it gives 0.
    const auto at = [this](int64_t index) {
        return frames_.empty() ? 0.0
                               : frames_[static_cast<size_t>(std::min<int64_t>(index, frames_.size() - 1))];
    };
    std::string report = scene + ": frame median " + Ms(at(n / 2)) + " ms, mean " + Ms(Sum(frames_) / count) +
                         " ms, p95 " + Ms(at(n * 95 / 100)) + " ms; water on the processor " +
                         Ms(Sum(water_) / count) + " ms, " + std::to_string(waterQuads_ / (n + WarmUp)) +
                         " quads; shade on the processor " + Ms(shadeMs_ / all) + " ms, " +
                         std::to_string(shadeSprites_) + " sprites, light target " +
                         std::to_string(flushes_) + " flushes and " + std::to_string(textureSwitches_) +
                         " texture switches; " + std::to_string(n) + " frames, " + adapter;
    if (groundQuads_ != 0)
        report += "; weather on the ground " + std::to_string(groundQuads_) + " quads, " +
                  Ms(groundMs_ / all) + " ms on the processor";
    if (steepBanks_ != 0)
        report += "; " + std::to_string(steepBanks_) + " steep banks in " + std::to_string(cliffQuads_) +
                  " quads, " + Ms(cliffMs_ / all) + " ms on the processor";
    if (swaying_ != 0)
        report += "; " + std::to_string(swaying_) + " trunks and leaves swaying";
    if (mistTiles_ != 0)
        report += "; mist kept out of " + std::to_string(mistTiles_) + " tiles, " + Ms(mistMs_ / all) +
                  " ms on the processor";
    // A short view may have filled only one of the two lists, and then there is nothing to
    // compare.
    if (effect_ != Effect::None && !with_.empty() && !without_.empty()) {
        std::sort(with_.begin(), with_.end());
        std::sort(without_.begin(), without_.end());
        report += "; by turns, median with " + std::string(EffectName(effect_)) + " " +
                  Ms(with_[with_.size() / 2]) + " ms (" + std::to_string(with_.size()) +
                  " frames), without " + Ms(without_[without_.size() / 2]) + " ms (" +
                  std::to_string(without_.size()) + " frames)";
    }
    // Clear does not touch these two lists, so they are emptied here, and the turn goes back to
    // false, the setting filed under "with", for the next view.
    if (effect_ != Effect::None) {
        with_.clear();
        without_.clear();
        if (turn)
            turn(false);
    }
    // The strike counts of last run over the whole run, so they are printed as they are, not
    // averaged per view.
    if (strikes_ == 2)
        report += "; lightning as the server places it: " + std::to_string(servedStrikes) + " sent, " +
                  std::to_string(last.strikes) + " in range, " + std::to_string(last.thunders) + " thunders";
    else if (strikes_ == 1)
        report += "; the storm's own lightning: " + std::to_string(last.strikes) + " strikes, " +
                  std::to_string(last.bolts) + " with a bolt, " + std::to_string(last.thunders) + " thunders";
    Clear();
    return report;
}

// Keeps the benchmark length, strike mode, effect and turn, so the same object can time the next
// view.
void VesmarSnapshotTiming::Clear() {
    frames_.clear();
    water_.clear();
    complete_ = false;
    start_ = 0;
    waterQuads_ = 0;
    shadeMs_ = mistMs_ = groundMs_ = cliffMs_ = 0;
    groundQuads_ = steepBanks_ = cliffQuads_ = swaying_ = mistTiles_ = 0;
    shadeSprites_ = flushes_ = textureSwitches_ = 0;
}
