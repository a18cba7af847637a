// A sine tone in 10 ms frames, and its measure at the listener: the share of a window's energy at
// one frequency (Goertzel), so a tone is told from silence and from another tone by content.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace VoiceTest {

constexpr uint32_t ToneRate = 48000;
constexpr uint32_t FrameSamples = 480; // 10 ms

// The next 10 ms of a tone of `hz`, continuing from `phase` (in samples).
inline std::vector<int16_t> ToneFrame(double hz, uint64_t& phase, double amplitude = 0.4) {
    std::vector<int16_t> frame(FrameSamples);
    for (auto& sample : frame)
        sample = static_cast<int16_t>(std::lround(
            32767.0 * amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(phase++) / ToneRate)));
    return frame;
}

struct ToneMeasure {
    double share = 0; // of the window's energy at the frequency, 0..1
    double rms = 0;   // of the window, full scale 1
};

inline ToneMeasure MeasureTone(const std::vector<int16_t>& window, double hz, uint32_t rate = ToneRate) {
    ToneMeasure measure;
    if (window.empty())
        return measure;
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
    double previous = 0, before = 0, energy = 0;
    for (int16_t raw : window) {
        const double x = raw / 32768.0;
        energy += x * x;
        const double current = x + coefficient * previous - before;
        before = previous;
        previous = current;
    }
    const double power = previous * previous + before * before - coefficient * previous * before;
    const double n = static_cast<double>(window.size());
    measure.rms = std::sqrt(energy / n);
    // A pure sine of amplitude A has power (A n / 2)^2 and energy A^2 n / 2.
    measure.share = energy > 0 ? std::min(1.0, 2.0 * power / (n * energy)) : 0.0;
    return measure;
}

// A window that carries the tone: most of its energy at the frequency, and audible.
inline bool CarriesTone(const std::vector<int16_t>& window, double hz, uint32_t rate = ToneRate) {
    const ToneMeasure measure = MeasureTone(window, hz, rate);
    return measure.share > 0.6 && measure.rms > 0.02;
}

} // namespace VoiceTest
