// Mixing: smoothing, equal-power pan, the muffle filter and the master glide, without a lock, a wait
// or an allocation.
#include "voice/src/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Voice {

namespace {

// A record that finds the retired ring full is released here: the only free on the audio thread.
void Retire(Mixer& mixer, MixerSource source) {
    (void)ring_push(mixer.retired, std::move(source));
}

// An empty ring reads as 0.0, so a voice that runs dry slides to silence over one input sample and
// picks up again with whatever arrives next.
float NextSample(MixerSource& source) {
    std::optional<float> v = ring_pop(source.samples);
    return v ? *v : 0.0f;
}

} // namespace

void trim_backlog(MixerSource& source, std::size_t frames, uint32_t outputRate) {
    source.fewestWaiting = std::min(source.fewestWaiting, source.samples.Available());
    source.framesWatched += frames;
    if (source.framesWatched < std::max<uint32_t>(outputRate, 1))
        return;
    // The block reads one sample past its last interpolated one.
    const auto block = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) * source.step)) + 1;
    // At 48000 Hz with 480 frames and a step of 1, block is 481 and keep is 601; if the emptiest
    // block start showed 1000 samples, the oldest 399 go. This block's own reading is part of the
    // minimum, so the pops below cannot run out.
    const std::size_t keep = block + BacklogMargin;
    if (source.fewestWaiting != SIZE_MAX && source.fewestWaiting > keep)
        for (std::size_t i = source.fewestWaiting - keep; i > 0; --i)
            (void)ring_pop(source.samples);
    source.fewestWaiting = SIZE_MAX;
    source.framesWatched = 0;
}

MixerSource make_mixer_source(uint32_t id, uint32_t outputRate, std::shared_ptr<SourceState> state,
                              RingConsumer<float> samples) {
    MixerSource source;
    // Input samples per output frame, with voices at 48000 Hz: about 1.088 for a 44100 Hz device,
    // 0.5 for 96000 Hz.
    source.step = 48000.0 / static_cast<double>(outputRate);
    // Read before the state is moved away. The smoothed values start at these settings, so a new
    // voice begins in place instead of gliding there from zero.
    const SourceState::Settings s = state->load();
    source.state = std::move(state);
    source.samples = std::move(samples);
    source.id = id;
    source.gain = s.gain;
    source.pan = s.pan;
    source.muffle = s.muffled ? 1.0f : 0.0f;
    return source;
}

MixerPair mixer_new(uint32_t outputRate) {
    auto added = ring_new<MixerSource>(48);
    auto removed = ring_new<uint32_t>(96);
    auto retired = ring_new<MixerSource>(96);
    auto volume = std::make_shared<FloatCell>(1.0f);
    MixerPair pair;
    // Reserved here so that push_back in mixer_render never allocates; the size check there keeps
    // to this limit.
    pair.mixer.sources.reserve(Mixer::MaxSources);
    pair.mixer.added = std::move(added.consumer);
    pair.mixer.removed = std::move(removed.consumer);
    pair.mixer.retired = std::move(retired.producer);
    pair.mixer.volume = volume;
    pair.mixer.masterGain = 1.0f;
    pair.mixer.rate = outputRate;
    const double rate = static_cast<double>(outputRate);
    // Per-frame share of the remaining distance: about 1/2400 at 48000 Hz, so a change is 63% done
    // after 2400 frames, which is 50 ms.
    pair.mixer.k = static_cast<float>(1.0 - std::exp(-1.0 / (0.05 * rate)));
    pair.mixer.a = static_cast<float>(1.0 - std::exp(-5026.5483 / rate));
    pair.control.added = std::move(added.producer);
    pair.control.removed = std::move(removed.producer);
    pair.control.retired = std::move(retired.consumer);
    pair.control.volume = std::move(volume);
    return pair;
}

void mixer_render(Mixer& mixer, float* buffer, std::size_t n) {
    // Removals come before additions, so a voice that leaves frees its place for one that joins in
    // the same block.
    while (std::optional<uint32_t> id = ring_pop(mixer.removed)) {
        auto it = std::find_if(mixer.sources.begin(), mixer.sources.end(),
                               [&](const MixerSource& s) { return s.id == *id; });
        if (it == mixer.sources.end())
            continue;
        MixerSource taken = std::move(*it);
        // The last record fills the gap, which avoids shifting the others, since order does not
        // matter to a sum. The test prevents moving the last record onto itself.
        if (&*it != &mixer.sources.back())
            *it = std::move(mixer.sources.back());
        mixer.sources.pop_back();
        Retire(mixer, std::move(taken));
    }
    while (std::optional<MixerSource> source = ring_pop(mixer.added)) {
        if (mixer.sources.size() < Mixer::MaxSources)
            mixer.sources.push_back(std::move(*source));
        else
            Retire(mixer, std::move(*source)); // a 49th voice is never heard
    }

    std::fill(buffer, buffer + n, 0.0f);
    const std::size_t frames = n / 2;
    const float k = mixer.k;
    const float a = mixer.a;
    for (MixerSource& source : mixer.sources) {
        const SourceState::Settings target = source.state->load();
        const float G = target.gain;
        const float P = target.pan;
        const float M = target.muffled ? 1.0f : 0.0f;
        trim_backlog(source, frames, mixer.rate);
        for (std::size_t f = 0; f < frames; ++f) {
            // The first sample goes into current while previous stays 0, so a voice ramps up from
            // silence over its first input sample.
            if (!source.primed) {
                source.current = NextSample(source);
                source.primed = true;
            }
            // With a step of 0.5 the position runs 0, 0.5, then 1.0, which takes one sample and
            // returns to 0; a step above 1 may take two in one frame.
            while (source.position >= 1.0) {
                source.previous = source.current;
                source.current = NextSample(source);
                source.position -= 1.0;
            }
            const float s =
                static_cast<float>(source.position) * (source.current - source.previous) + source.previous;
            source.position += source.step;
            source.gain += (G - source.gain) * k;
            source.pan += (P - source.pan) * k;
            source.muffle += (M - source.muffle) * k;
            // The filter runs even for an unmuffled voice, so its state already follows the signal
            // when muffling fades in.
            source.lowPass += (s - source.lowPass) * a;
            const float p = std::clamp(source.pan, -1.0f, 1.0f);
            // Pan -1 gives angle 0, left only; 0 gives a quarter of pi, about 0.707 on both sides;
            // 1 gives right only. The squares of both gains add up to 1.
            const float angle = (p + 1.0f) * 0.5f * 1.5707964f;
            // At muffle 0 this is the dry sample, at 1 the filtered one at about half amplitude;
            // values between crossfade the two.
            const float v = (1.0f - 0.4988128f * source.muffle) *
                            (source.lowPass * source.muffle + (1.0f - source.muffle) * s) * source.gain;
            buffer[2 * f] += std::cos(angle) * v;
            buffer[2 * f + 1] += std::sin(angle) * v;
        }
    }

    float T = mixer.volume->load();
    // NaN is caught first because min and max would let it through, and once in masterGain it
    // would never leave.
    T = std::isnan(T) ? 0.0f : std::min(std::max(T, 0.0f), 1.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        mixer.masterGain += (T - mixer.masterGain) * k;
        // Clamped after the sum, since several loud voices together can pass full scale.
        buffer[2 * f] = std::clamp(buffer[2 * f] * mixer.masterGain, -1.0f, 1.0f);
        buffer[2 * f + 1] = std::clamp(buffer[2 * f + 1] * mixer.masterGain, -1.0f, 1.0f);
    }
}

bool mixer_add_source(MixerControl& control, MixerSource source) {
    // A value handed back means the ring was full; that temporary is destroyed here, on the
    // caller's thread.
    return !ring_push(control.added, std::move(source)).has_value();
}

void mixer_remove_source(MixerControl& control, uint32_t id) {
    (void)ring_push(control.removed, id);
}

void mixer_collect_retired(MixerControl& control) {
    // Each popped record dies at once, dropping its hold on the state and sample ring. Calling
    // this regularly keeps room for the callback's retirements.
    while (ring_pop(control.retired)) {
    }
}

void mixer_set_volume(MixerControl& control, float volume) {
    control.volume->store(volume);
}

} // namespace Voice
