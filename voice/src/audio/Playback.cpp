// The playback callback mixes in chunks of at most 2048 frames and maps stereo onto the device's
// channels.
#include "voice/src/audio/Playback.h"

#include <algorithm>

namespace Voice {

PlaybackCallbackState playback_state_new(Mixer mixer, RingProducer<float> reference, uint16_t channels,
                                         Platform::AudioSampleFormat format) {
    PlaybackCallbackState state;
    // Allocated once here, so the callback can mix any block size without allocating.
    state.scratch.assign(2 * PlaybackCallbackState::ChunkFrames, 0.0f);
    state.mixer = std::move(mixer);
    state.reference = std::move(reference);
    state.channels = channels;
    state.format = format;
    return state;
}

void playback_callback(PlaybackCallbackState& state, std::byte* data, std::size_t bytes) {
    // Without a known sample width the block cannot be divided into samples, so it is left as it
    // was.
    const std::size_t width = sample_bytes(state.format);
    if (width == 0)
        return;
    const std::size_t len = bytes / width;
    const std::size_t C = state.channels;
    std::size_t done = 0;
    if (C > 0) {
        // Both len and done count samples, not frames. A stereo block of 5000 frames is mixed as
        // 2048, 2048 and 904.
        while (len - done >= C) {
            const std::size_t frames = std::min((len - done) / C, PlaybackCallbackState::ChunkFrames);
            mixer_render(state.mixer, state.scratch.data(), 2 * frames);
            for (std::size_t f = 0; f < frames; ++f) {
                const float L = state.scratch[2 * f];
                const float R = state.scratch[2 * f + 1];
                (void)ring_push(state.reference, (L + R) * 0.5f); // dropped when full
                std::byte* frame = data + (done + f * C) * width;
                // A mono device gets the same average that went to the reference; with more
                // channels, the first two carry left and right and the rest stay silent.
                if (C == 1) {
                    write_sample(state.format, (L + R) * 0.5f, frame);
                } else {
                    write_sample(state.format, L, frame);
                    write_sample(state.format, R, frame + width);
                    for (std::size_t c = 2; c < C; ++c)
                        write_silence(state.format, frame + c * width);
                }
            }
            done += frames * C;
        }
    }
    // Covers samples short of a whole frame, or the entire block when there are no channels, so no
    // stale data is played.
    for (std::size_t i = done; i < len; ++i)
        write_silence(state.format, data + i * width);
}

AudioResult<Playback> build_output_stream(Platform::IAudioDevices& devices, const std::string& name,
                                          float volume) {
    Playback playback;
    auto opened =
        open_stream(devices, DeviceKind::Output, name, [&](const Platform::AudioStreamConfig& config) {
            // The mixer is built once the stream's configuration is known, because its steps and
            // smoothing depend on the device rate.
            MixerPair pair = mixer_new(config.sampleRate);
            mixer_set_volume(pair.control, volume);
            // Half a second of mono reference, 24000 samples at 48000 Hz; at least 1, as ring_new
            // throws on zero.
            auto reference = ring_new<float>(std::max<uint32_t>(config.sampleRate / 2, 1));
            playback.control = std::move(pair.control);
            playback.reference = std::make_shared<LockedReference>();
            playback.reference->consumer = std::move(reference.consumer);
            playback.rate = config.sampleRate;
            // Held by shared_ptr so that copies of the callback work on one state; a copied ring
            // end would advance its own private cursor.
            auto state = std::make_shared<PlaybackCallbackState>(playback_state_new(
                std::move(pair.mixer), std::move(reference.producer), config.channels, config.format));
            return Platform::AudioDataCallback(
                [state](std::byte* data, std::size_t bytes) { playback_callback(*state, data, bytes); });
        });
    // On failure the local playback goes out of scope, and its control and reference ends with it.
    if (auto* error = std::get_if<AudioError>(&opened))
        return *error;
    playback.stream = std::move(std::get<OpenedStream>(opened).stream);
    return playback;
}

} // namespace Voice
