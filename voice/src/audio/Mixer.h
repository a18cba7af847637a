// The mixer: up to 48 remote voices, each placed by smoothed gain, equal-power pan and muffling,
// run inside the playback callback; the engine reaches it only through rings and atomic cells.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "voice/src/audio/SpscRing.h"
#include "voice/src/lib/Shared.h"

namespace Voice {

// The caller's settings of one voice, written whole by the engine and read once per block.
class SourceState {
public:
    struct Settings {
        float gain = 0.0f;
        float pan = 0.0f;
        bool muffled = false;
    };

    SourceState(float gain, float pan, bool muffled) { store({gain, pan, muffled}); }
    void store(Settings s) {
        const uint64_t packed =
            (uint64_t(std::bit_cast<uint32_t>(s.gain)) << 32) | std::bit_cast<uint32_t>(s.pan);
        gainPan_.store(packed, std::memory_order_relaxed);
        muffled_.store(s.muffled, std::memory_order_relaxed);
    }
    Settings load() const {
        const uint64_t packed = gainPan_.load(std::memory_order_relaxed);
        return {std::bit_cast<float>(uint32_t(packed >> 32)), std::bit_cast<float>(uint32_t(packed)),
                muffled_.load(std::memory_order_relaxed)};
    }

private:
    std::atomic<uint64_t> gainPan_{0};
    std::atomic<bool> muffled_{false};
};

struct MixerSource {
    double step = 1.0;
    double position = 0.0;
    float previous = 0.0f;
    float current = 0.0f;
    bool primed = false;
    std::shared_ptr<SourceState> state;
    RingConsumer<float> samples;
    uint32_t id = 0;
    float gain = 0.0f;
    float pan = 0.0f;
    float muffle = 0.0f;
    float lowPass = 0.0f;
    // The fewest samples waiting in the ring at a block's start during the current second, and
    // the output frames of that second so far: what always waits is delay that no jitter needs.
    std::size_t fewestWaiting = SIZE_MAX;
    std::size_t framesWatched = 0;
};

// What a voice may keep waiting at a block's start beyond what the block plays (2.5 ms at 48000
// Hz). Frames come in bursts and the sender's clock and the device's drift apart: once a second the
// backlog is cut down to the block and this margin, measured at the emptiest block of that second,
// so that a voice plays as early as its arrivals allow without running dry.
inline constexpr std::size_t BacklogMargin = 120;

// A record ready for the new-source ring.
MixerSource make_mixer_source(uint32_t id, uint32_t outputRate, std::shared_ptr<SourceState> state,
                              RingConsumer<float> samples);

struct Mixer {
    static constexpr std::size_t MaxSources = 48;

    std::vector<MixerSource> sources; // room for 48 from the start, never grown
    RingConsumer<MixerSource> added;
    RingConsumer<uint32_t> removed;
    RingProducer<MixerSource> retired;
    std::shared_ptr<FloatCell> volume;
    float masterGain = 1.0f;
    float k = 0.0f;    // 50 ms one-pole smoother
    float a = 0.0f;    // 800 Hz one-pole low-pass
    uint32_t rate = 0; // output frames per second
};

struct MixerControl {
    RingProducer<MixerSource> added;
    RingProducer<uint32_t> removed;
    RingConsumer<MixerSource> retired;
    std::shared_ptr<FloatCell> volume;
};

struct MixerPair {
    Mixer mixer;
    MixerControl control;
};

MixerPair mixer_new(uint32_t outputRate);

// Watches the voice's ring at the start of a block of `frames` output frames; once a second of
// output has passed, drops what waited all that second beyond the block and the margin.
void trim_backlog(MixerSource& source, std::size_t frames, uint32_t outputRate);

// Overwrites n floats (n / 2 interleaved stereo frames, left first) with the mix.
void mixer_render(Mixer& mixer, float* buffer, std::size_t n);

// False when the new-source ring is full; the record is then released.
bool mixer_add_source(MixerControl& control, MixerSource source);
// An id that finds the ring full is lost.
void mixer_remove_source(MixerControl& control, uint32_t id);
// Releases every retired record here, on the engine's thread.
void mixer_collect_retired(MixerControl& control);
// The value is already clamped to 0..1.
void mixer_set_volume(MixerControl& control, float volume);

} // namespace Voice
