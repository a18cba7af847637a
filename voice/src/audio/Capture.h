// Capture: the microphone side, from the device to the room's audio source. The stream's callback
// down-mixes to mono, meters the level and fills the microphone ring; the pump, every 10 ms,
// resamples the microphone and the played signal to 48000 Hz, runs both through the echo
// canceller and hands 10 ms frames to the source while the user transmits.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "voice/src/audio/AudioDevices.h"
#include "voice/src/audio/Playback.h"
#include "voice/src/audio/SpscRing.h"
#include "voice/src/lib/Shared.h"
#include "voice/src/room/RoomClient.h"

namespace Voice {

inline constexpr uint32_t PumpRate = 48000;
inline constexpr std::size_t PumpFrame = 480; // 10 ms at 48000 Hz

struct CaptureInput {
    std::unique_ptr<Platform::IAudioStream> stream;
    RingConsumer<float> ring;
    uint32_t sampleRate = 0;
};

// Owned by the stream's callback.
struct CaptureCallbackState {
    RingProducer<float> ring;
    std::shared_ptr<FloatCell> level;
    uint16_t channels = 0;
    Platform::AudioSampleFormat format = Platform::AudioSampleFormat::F32;
};

// One device block of interleaved samples in the stream's format.
void capture_callback(CaptureCallbackState& state, const std::byte* data, std::size_t bytes);

AudioResult<CaptureInput> build_input_stream(Platform::IAudioDevices& devices, const std::string& name,
                                             std::shared_ptr<FloatCell> level);

// Linear interpolation with a fractional read position; `step` is input samples per output sample.
struct LinearResampler {
    double step = 1.0;
    double position = 0.0;
    float previous = 0.0f;
    float current = 0.0f;
    bool primed = false;
};

LinearResampler resampler_new(double step);
// Appends what the input allows; input it leaves unread is not carried over.
void linear_resample(LinearResampler& resampler, const std::vector<float>& input, std::vector<float>& output);

// x * 32767, clamped, truncated toward zero.
int16_t pump_sample(float x);

// libwebrtc's audio processing with echo cancellation, gain control, the high-pass filter and
// noise suppression on, for 10 ms mono frames at 48000 Hz. Failures are the module's error codes.
class EchoProcessor {
public:
    EchoProcessor();
    ~EchoProcessor();
    EchoProcessor(const EchoProcessor&) = delete;
    EchoProcessor& operator=(const EchoProcessor&) = delete;

    // The far-end signal (what was played).
    int reverse(const int16_t* frame);
    // The microphone, cleaned in place.
    int process(int16_t* frame);

    // Frames passed each way so far.
    std::size_t reversed() const { return reversed_; }
    std::size_t processed() const { return processed_; }

private:
    std::size_t reversed_ = 0;
    std::size_t processed_ = 0;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Everything one capture pump owns.
struct CapturePump {
    CaptureInput input;
    std::shared_ptr<AudioSource> source;
    std::shared_ptr<LockedReference> reference; // none without a playback
    std::shared_ptr<std::atomic<bool>> transmit;
    EchoProcessor processor;
    LinearResampler micResampler;
    LinearResampler referenceResampler;
    std::vector<float> scratch;
    std::vector<float> mic;
    std::vector<float> far;
    std::vector<int16_t> frame;
    // The fewest microphone samples waiting at a tick's start during the current second, and the
    // ticks of that second so far.
    std::size_t fewestWaiting = SIZE_MAX;
    std::size_t ticksWatched = 0;
};

// What the pump may find waiting at every tick of a second (15 ms at 48000 Hz) before it drops
// the excess: the source takes a frame per 10 ms of the client library's own clock, and when that
// runs slower than the microphone's, frames would queue here without end.
inline constexpr std::size_t MicBacklog = PumpFrame + PumpFrame / 2;
inline constexpr std::size_t TicksPerSecond = 100;

std::unique_ptr<CapturePump> capture_pump_new(CaptureInput input, std::shared_ptr<AudioSource> source,
                                              std::shared_ptr<LockedReference> reference, uint32_t referenceRate,
                                              std::shared_ptr<std::atomic<bool>> transmit);
// One 10 ms tick: the reference first, then the microphone; once a second, what waited beyond
// MicBacklog at every tick of that second is dropped, oldest first.
void capture_pump_tick(CapturePump& pump);

} // namespace Voice
