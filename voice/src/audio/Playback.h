// Playback: the output stream that plays the mix and sends what it played back as the echo
// reference for the capture side.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "voice/src/audio/AudioDevices.h"
#include "voice/src/audio/Mixer.h"

namespace Voice {

// The reference ring's consumer end, shared by successive capture pumps.
struct LockedReference {
    std::mutex lock;
    RingConsumer<float> consumer;
};

struct Playback {
    std::unique_ptr<Platform::IAudioStream> stream;
    MixerControl control;
    std::shared_ptr<LockedReference> reference;
    uint32_t rate = 0;
};

// Owned by the stream's callback.
struct PlaybackCallbackState {
    static constexpr std::size_t ChunkFrames = 2048;

    std::vector<float> scratch; // 2048 stereo frames
    Mixer mixer;
    RingProducer<float> reference;
    uint16_t channels = 0;
    Platform::AudioSampleFormat format = Platform::AudioSampleFormat::F32;
};

PlaybackCallbackState playback_state_new(Mixer mixer, RingProducer<float> reference, uint16_t channels,
                                         Platform::AudioSampleFormat format);

// Fills one device block of interleaved samples in the stream's format.
void playback_callback(PlaybackCallbackState& state, std::byte* data, std::size_t bytes);

AudioResult<Playback> build_output_stream(Platform::IAudioDevices& devices, const std::string& name,
                                          float volume);

} // namespace Voice
