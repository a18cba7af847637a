// The capture callback, the input stream, the linear resampler, the echo canceller and one tick
// of the capture pump.
#include "voice/src/audio/Capture.h"

#include <algorithm>
#include <cmath>

#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

namespace Voice {

// Runs once per device block: interleaved samples are averaged to mono and pushed to the ring that
// capture_pump_tick drains, and the block's peak feeds the level.
void capture_callback(CaptureCallbackState& state, const std::byte* data, std::size_t bytes) {
    // No allocation, no lock, no wait: one pass, one push per frame, one store of the level.
    const std::size_t width = sample_bytes(state.format);
    const std::size_t C = state.channels;
    // Both are divisors below. An unsupported format has width 0.
    if (width == 0 || C == 0)
        return;
    // For stereo F32, 1920 bytes / 4 / 2 = 240 frames.
    const std::size_t frames = bytes / width / C; // a trailing partial frame is ignored
    float peak = 0.0f;
    for (std::size_t f = 0; f < frames; ++f) {
        const std::byte* frame = data + f * C * width;
        float sum = 0.0f;
        for (std::size_t c = 0; c < C; ++c)
            sum += read_sample(state.format, frame + c * width);
        // The mean and not the sum, so full-scale channels can't add up beyond full scale: 0.6 and
        // 0.2 give 0.4.
        const float mono = sum / static_cast<float>(C);
        if (std::fabs(mono) > peak) // false for NaN: it leaves the peak as it was
            peak = std::fabs(mono);
        (void)ring_push(state.ring, mono); // a full ring drops the newest sample
    }
    if (!state.level)
        return;
    // The level rises at once and falls by 15 percent per block: a stored 0.8 followed by a peak
    // of 0.1 gives 0.68. A stored NaN would otherwise persist, so the peak replaces it.
    const float decayed = 0.85f * state.level->load();
    state.level->store(std::isnan(decayed) ? peak : std::max(peak, decayed));
}

AudioResult<CaptureInput> build_input_stream(Platform::IAudioDevices& devices, const std::string& name,
                                             std::shared_ptr<FloatCell> level) {
    CaptureInput input;
    // open_stream calls this before it returns, so capturing input by reference is valid, and the
    // ring and rate are filled in before the stream starts.
    auto opened = open_stream(devices, DeviceKind::Input, name, [&](const Platform::AudioStreamConfig& config) {
        auto ring = ring_new<float>(std::max<uint32_t>(config.sampleRate, 1)); // one second of mono
        input.ring = std::move(ring.consumer);
        input.sampleRate = config.sampleRate;
        // The callback shares ownership of this state, which keeps the ring's producer end alive
        // as long as the callback exists.
        auto state = std::make_shared<CaptureCallbackState>();
        state->ring = std::move(ring.producer);
        state->level = level;
        state->channels = config.channels;
        state->format = config.format;
        return Platform::AudioDataCallback(
            [state](std::byte* samples, std::size_t bytes) { capture_callback(*state, samples, bytes); });
    });
    if (auto* error = std::get_if<AudioError>(&opened))
        return *error;
    input.stream = std::move(std::get<OpenedStream>(opened).stream);
    return input;
}

// The step is the number of input samples per output sample: 44100 Hz to 48000 Hz gives 0.91875.
LinearResampler resampler_new(double step) {
    LinearResampler resampler;
    resampler.step = step;
    return resampler;
}

// Interpolates between previous and current, with position as the fraction between them. That
// state stays in r between calls, so the signal continues across block borders. The step must be
// above zero, as only its growth of position ends the loop.
void linear_resample(LinearResampler& r, const std::vector<float>& input, std::vector<float>& output) {
    const std::size_t len = input.size();
    std::size_t i = 0;
    for (;;) {
        if (!r.primed) {
            // An empty input leaves the resampler unprimed, so the first real sample still becomes
            // current.
            if (i + 1 > len)
                return;
            r.current = input[i++];
            r.primed = true;
        } else {
            // The whole part of position is the number of samples to read before the next output.
            // Checking for all of them first keeps the reads below inside the input.
            const std::size_t k = r.position > 0.0 ? static_cast<std::size_t>(r.position) : 0;
            if (i + k > len)
                return; // the step waits for more input
        }
        while (r.position >= 1.0) {
            r.previous = r.current;
            r.current = input[i++];
            r.position -= 1.0;
        }
        // Position is below 1 here. At 0.25 between 0.0 and 0.4 the output is 0.1.
        output.push_back(static_cast<float>(r.position) * (r.current - r.previous) + r.previous);
        r.position += r.step;
    }
}

int16_t pump_sample(float x) {
    // NaN would pass through std::clamp, and casting it to an integer is undefined.
    if (std::isnan(x))
        return 0;
    // Scales by 32767, unlike to_i16: 1.0 gives 32767 and -1.0 gives -32767. Only input below -1.0
    // reaches -32768.
    const double scaled = std::clamp(static_cast<double>(x) * 32767.0, -32768.0, 32767.0);
    return static_cast<int16_t>(scaled); // truncates toward zero
}

// One frame buffer serves both directions, so reverse and process must not run at the same time.
struct EchoProcessor::Impl {
    std::unique_ptr<webrtc::AudioProcessing> apm;
    webrtc::AudioFrame frame;
};

namespace {

void Fill(webrtc::AudioFrame& frame, const int16_t* samples) {
    frame.UpdateFrame(0, 0, samples, PumpFrame, static_cast<int>(PumpRate), webrtc::AudioFrame::kNormalSpeech,
                      webrtc::AudioFrame::kVadUnknown, 1);
}

} // namespace

EchoProcessor::EchoProcessor() : impl_(std::make_unique<Impl>()) {
    // The delay between playing and hearing is not known here: the canceller estimates it.
    webrtc::Config config;
    // The configuration takes ownership of the option objects created here.
    config.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    impl_->apm.reset(webrtc::AudioProcessing::Create(config));
    // Without a processor the object still exists: reverse and process then return an error code
    // and leave the samples unchanged.
    if (!impl_->apm)
        return;
    // Both directions at 48000 Hz mono from the start: the far end is refused at another rate
    // than the microphone's.
    const webrtc::StreamConfig mono(static_cast<int>(PumpRate), 1);
    webrtc::ProcessingConfig streams;
    streams.input_stream() = mono;
    streams.output_stream() = mono;
    streams.reverse_input_stream() = mono;
    streams.reverse_output_stream() = mono;
    impl_->apm->Initialize(streams);
    impl_->apm->echo_cancellation()->Enable(true);
    // No analog volume to steer: the gain is applied to the samples.
    impl_->apm->gain_control()->set_mode(webrtc::GainControl::kAdaptiveDigital);
    impl_->apm->gain_control()->Enable(true);
    impl_->apm->high_pass_filter()->Enable(true);
    impl_->apm->noise_suppression()->Enable(true);
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
EchoProcessor::~EchoProcessor() = default;

// Takes the far-end sound, which the canceller looks for in later microphone frames. The call is
// counted even when there is no processor.
int EchoProcessor::reverse(const int16_t* samples) {
    ++reversed_;
    if (!impl_->apm)
        return webrtc::AudioProcessing::kNullPointerError;
    Fill(impl_->frame, samples);
    return impl_->apm->ProcessReverseStream(&impl_->frame);
}

int EchoProcessor::process(int16_t* samples) {
    ++processed_;
    if (!impl_->apm)
        return webrtc::AudioProcessing::kNullPointerError;
    Fill(impl_->frame, samples);
    // Must precede each ProcessStream call, which expects a delay for the frame while echo
    // cancellation is on. Zero is enough because the delay is estimated.
    impl_->apm->set_stream_delay_ms(0);
    const int result = impl_->apm->ProcessStream(&impl_->frame);
    // The samples are replaced in place, whatever the result code, so the caller goes on with the
    // frame's contents.
    std::copy_n(impl_->frame.data_, PumpFrame, samples);
    return result;
}

std::unique_ptr<CapturePump> capture_pump_new(CaptureInput input, std::shared_ptr<AudioSource> source,
                                              std::shared_ptr<LockedReference> reference, uint32_t referenceRate,
                                              std::shared_ptr<std::atomic<bool>> transmit) {
    auto pump = std::make_unique<CapturePump>();
    // Read before input is moved into the pump.
    const uint32_t micRate = input.sampleRate;
    pump->input = std::move(input);
    pump->source = std::move(source);
    pump->transmit = std::move(transmit);
    pump->micResampler = resampler_new(static_cast<double>(micRate) / PumpRate);
    // Without a reference or its rate, pump->reference stays null and the tick skips the far-end
    // half.
    if (reference && referenceRate > 0) {
        pump->reference = std::move(reference);
        pump->referenceResampler = resampler_new(static_cast<double>(referenceRate) / PumpRate);
    } else {
        pump->referenceResampler = resampler_new(1.0);
    }
    // Reserving up front spares the first ticks repeated growth; the buffers can still grow beyond
    // this.
    pump->scratch.reserve(4096);
    pump->mic.reserve(4096);
    pump->far.reserve(4096);
    // TakeFrame writes by index, so the frame needs its full size from the start.
    pump->frame.assign(PumpFrame, 0);
    return pump;
}

namespace {

// Moves the first 480 samples of `signal` into the frame as 16-bit samples.
void TakeFrame(std::vector<float>& signal, std::vector<int16_t>& frame) {
    // The signal must hold at least PumpFrame samples; both callers check that in their loop
    // condition.
    for (std::size_t i = 0; i < PumpFrame; ++i)
        frame[i] = pump_sample(signal[i]);
    signal.erase(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(PumpFrame));
}

} // namespace

// The far end goes first, so that the canceller already knows the played sound when it meets its
// echo in the microphone frames.
void capture_pump_tick(CapturePump& pump) {
    if (pump.reference) {
        pump.scratch.clear();
        {
            // Held only while the ring is drained. Resampling and echo processing run after it is
            // released, which keeps the wait short for others using the lock.
            std::lock_guard lock(pump.reference->lock);
            while (auto sample = ring_pop(pump.reference->consumer))
                pump.scratch.push_back(*sample);
        }
        linear_resample(pump.referenceResampler, pump.scratch, pump.far);
        // Fewer samples than a full frame stay in far and lead the next tick's signal.
        while (pump.far.size() >= PumpFrame) {
            TakeFrame(pump.far, pump.frame);
            (void)pump.processor.reverse(pump.frame.data()); // a failure is ignored
        }
    }
    pump.scratch.clear();
    while (auto sample = ring_pop(pump.input.ring))
        pump.scratch.push_back(*sample);
    linear_resample(pump.micResampler, pump.scratch, pump.mic);
    // Tracks the smallest backlog of the watch period. Samples that were waiting even at the
    // lowest point are standing delay, not a passing burst.
    pump.fewestWaiting = std::min(pump.fewestWaiting, pump.mic.size());
    if (++pump.ticksWatched >= TicksPerSecond) {
        // Drops the oldest samples above the allowed backlog: a minimum of MicBacklog + 200
        // removes 200. This tick's size is part of the minimum, so the erase can't pass the end.
        if (pump.fewestWaiting != SIZE_MAX && pump.fewestWaiting > MicBacklog)
            pump.mic.erase(pump.mic.begin(),
                           pump.mic.begin() + static_cast<std::ptrdiff_t>(pump.fewestWaiting - MicBacklog));
        pump.fewestWaiting = SIZE_MAX;
        pump.ticksWatched = 0;
    }
    while (pump.mic.size() >= PumpFrame) {
        // Runs even while nothing is transmitted, so the canceller and gain control keep following
        // the signal.
        TakeFrame(pump.mic, pump.frame);
        (void)pump.processor.process(pump.frame.data());
        // Read again for each frame, so a change takes effect within a tick. A missing flag or
        // source means nothing is sent.
        if (pump.transmit && pump.transmit->load() && pump.source)
            (void)pump.source->capture_frame(pump.frame.data(), PumpFrame, PumpRate, 1); // a refusal is ignored
    }
}

} // namespace Voice
