// DynamicSoundEffectInstance: one FAudio source voice and the copies of its queued buffers.
#include "platform/DynamicSoundEffectInstance.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <vector>

#include "platform/internal/AudioEngine.h"

namespace Platform {

// Streams PCM through one FAudio source voice while keeping a copy of each submitted buffer until
// the voice has finished with it. SubmitBuffer adds a copy to the queue, and Reclaim drops the
// oldest ones by comparing the queue with the voice's own count. Play, and later refills, ask the
// BufferNeeded handler for more data through RaiseBufferNeeded. Without a voice the object still
// keeps its state, volume, pitch and pan, but queues nothing. The shared AudioEngine lists each
// instance from construction until Release.
struct DynamicSoundEffectInstance::Impl {
    int32_t sampleRate;
    int32_t channels;
    FAudioSourceVoice* voice = nullptr;
    // FAudio reads these until it reports them played; the oldest is played first.
    std::deque<std::vector<uint8_t>> queued;
    SoundState state = SoundState::Stopped;
    float volume = 1;
    float pitch = 0;
    float pan = 0;
    bool disposed = false;

    uint32_t QueuedInVoice() const {
        if (voice == nullptr) {
            return 0;
        }
        FAudioVoiceState s{};
        // The flag skips the played-sample count, which is not needed here; the buffer count
        // includes the one now playing.
        FAudioSourceVoice_GetState(voice, &s, FAUDIO_VOICE_NOSAMPLESPLAYED);
        return s.BuffersQueued;
    }

    // Frees the copies FAudio is done with.
    void Reclaim() {
        // Buffers finish in the order they were queued, so the surplus is at the front: with 3
        // copies held and 1 still in the voice, the first 2 are freed.
        const size_t inVoice = QueuedInVoice();
        while (queued.size() > inVoice) {
            queued.pop_front();
        }
    }

    void ApplyPan() {
        Internal::AudioEngine& engine = Internal::AudioEngine::Get();
        if (voice == nullptr || engine.master == nullptr) {
            return;
        }
        const uint32_t out = engine.masterChannels;
        // One row per output channel, one column per source channel. Entries not set below stay
        // silent, so on a six-channel output only the first two channels carry sound.
        std::vector<float> matrix(size_t(out) * size_t(channels), 0.0f);
        // Panning lowers the opposite side and never boosts: pan 0.25 gives left 0.75 and right 1,
        // pan -1 gives left 1 and right 0.
        const float left = pan > 0 ? 1 - pan : 1;
        const float right = pan < 0 ? 1 + pan : 1;
        // A single output has no sides, so pan is ignored and the source channels are averaged,
        // 0.5 each for stereo.
        if (out == 1) {
            for (int c = 0; c < channels; ++c) {
                matrix[size_t(c)] = 1.0f / float(channels);
            }
        } else if (channels == 1) {
            matrix[0] = left;  // left out <- mono
            matrix[1] = right; // right out <- mono
        } else {
            matrix[0 * 2 + 0] = left;  // left out <- left in
            matrix[1 * 2 + 1] = right; // right out <- right in
        }
        FAudioVoice_SetOutputMatrix(voice, engine.master, uint32_t(channels), out, matrix.data(),
                                    FAUDIO_COMMIT_NOW);
    }
};

DynamicSoundEffectInstance::DynamicSoundEffectInstance(int32_t sampleRate, int32_t channels)
    : impl_(std::make_unique<Impl>()) {
    // Throws before the instance joins the engine's list, so a failed construction leaves no
    // pointer behind there.
    if (sampleRate < 8000 || sampleRate > 48000 || (channels != 1 && channels != 2)) {
        throw std::invalid_argument("Platform: sound instances take 8000..48000 Hz and 1 or 2 channels");
    }
    impl_->sampleRate = sampleRate;
    impl_->channels = channels;
    Internal::AudioEngine& engine = Internal::AudioEngine::Get();
    if (engine.Ensure()) {
        FAudioWaveFormatEx format{};
        format.wFormatTag = FAUDIO_FORMAT_PCM;
        format.nChannels = uint16_t(channels);
        format.nSamplesPerSec = uint32_t(sampleRate);
        format.wBitsPerSample = 16;
        // Bytes per sample frame: 16-bit stereo takes 4, so 44,100 Hz comes to 176,400 bytes per
        // second.
        format.nBlockAlign = uint16_t(2 * channels);
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        if (FAudio_CreateSourceVoice(engine.audio, &impl_->voice, &format, 0, FAUDIO_DEFAULT_FREQ_RATIO,
                                     nullptr, nullptr, nullptr) != 0) {
            impl_->voice = nullptr;
        }
    }
    // Listed even when no voice could be made; Release takes it out again.
    engine.instances.push_back(this);
}

DynamicSoundEffectInstance::~DynamicSoundEffectInstance() {
    Dispose();
}

// Gives up the voice, the copies and the place in the engine's list, but does not mark the
// instance disposed. It can run again, as each step tolerates work already done.
void DynamicSoundEffectInstance::Release() {
    if (impl_->voice != nullptr) {
        FAudioSourceVoice_Stop(impl_->voice, 0, FAUDIO_COMMIT_NOW);
        FAudioVoice_DestroyVoice(impl_->voice);
        impl_->voice = nullptr;
    }
    // Only after the voice is destroyed, because until then FAudio may still read these copies.
    impl_->queued.clear();
    impl_->state = SoundState::Stopped;
    auto& instances = Internal::AudioEngine::Get().instances;
    instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
}

void DynamicSoundEffectInstance::Dispose() {
    if (impl_->disposed) {
        return;
    }
    Release();
    impl_->disposed = true;
}

bool DynamicSoundEffectInstance::IsDisposed() const {
    return impl_->disposed;
}

void DynamicSoundEffectInstance::SubmitBuffer(std::span<const uint8_t> buffer, size_t offset, size_t count) {
    // Testing offset first keeps the subtraction from wrapping, and no sum of offset and count is
    // formed that could overflow.
    if (offset > buffer.size() || count > buffer.size() - offset) {
        throw std::out_of_range("Platform: sound buffer range outside the array");
    }
    const size_t frame = size_t(2 * impl_->channels);
    // For stereo a frame is 4 bytes, so a count of 10 becomes 8.
    count -= count % frame;
    if (count == 0 || impl_->disposed || impl_->voice == nullptr) {
        return;
    }
    // Must run before the new copy is added: a copy not yet in the voice would make the queue look
    // one too long, and the oldest buffer would be freed while in use.
    impl_->Reclaim();
    impl_->queued.emplace_back(buffer.begin() + std::ptrdiff_t(offset),
                               buffer.begin() + std::ptrdiff_t(offset + count));
    const std::vector<uint8_t>& copy = impl_->queued.back();
    FAudioBuffer b{};
    b.AudioBytes = uint32_t(copy.size());
    b.pAudioData = copy.data();
    if (FAudioSourceVoice_SubmitSourceBuffer(impl_->voice, &b, nullptr) != 0) {
        // A refused buffer is not in the voice, so its copy goes too and both counts stay equal.
        impl_->queued.pop_back();
    }
}

int32_t DynamicSoundEffectInstance::PendingBufferCount() const {
    return int32_t(impl_->QueuedInVoice());
}

void DynamicSoundEffectInstance::Play() {
    if (impl_->disposed || impl_->state == SoundState::Playing) {
        return;
    }
    if (impl_->voice != nullptr) {
        FAudioSourceVoice_Start(impl_->voice, 0, FAUDIO_COMMIT_NOW);
    }
    // Set before asking for data, because RaiseBufferNeeded calls the handler only in the Playing
    // state.
    impl_->state = SoundState::Playing;
    RaiseBufferNeeded();
}

void DynamicSoundEffectInstance::Pause() {
    if (impl_->state != SoundState::Playing) {
        return;
    }
    if (impl_->voice != nullptr) {
        FAudioSourceVoice_Stop(impl_->voice, 0, FAUDIO_COMMIT_NOW);
    }
    impl_->state = SoundState::Paused;
}

// Continues only from a pause and, unlike Play, does not ask for buffers itself.
void DynamicSoundEffectInstance::Resume() {
    if (impl_->state != SoundState::Paused) {
        return;
    }
    if (impl_->voice != nullptr) {
        FAudioSourceVoice_Start(impl_->voice, 0, FAUDIO_COMMIT_NOW);
    }
    impl_->state = SoundState::Playing;
}

void DynamicSoundEffectInstance::Stop() {
    if (impl_->voice != nullptr) {
        FAudioSourceVoice_Stop(impl_->voice, 0, FAUDIO_COMMIT_NOW);
        // The voice is stopped first because flushing a running voice leaves its current buffer
        // queued.
        FAudioSourceVoice_FlushSourceBuffers(impl_->voice);
        impl_->Reclaim();
    }
    impl_->state = SoundState::Stopped;
}

SoundState DynamicSoundEffectInstance::State() const {
    return impl_->state;
}

float DynamicSoundEffectInstance::Volume() const {
    return impl_->volume;
}

void DynamicSoundEffectInstance::SetVolume(float volume) {
    // std::clamp would let NaN through, so it is turned into 0 beforehand.
    impl_->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (impl_->voice != nullptr) {
        FAudioVoice_SetVolume(impl_->voice, impl_->volume, FAUDIO_COMMIT_NOW);
    }
}

float DynamicSoundEffectInstance::Pitch() const {
    return impl_->pitch;
}

void DynamicSoundEffectInstance::SetPitch(float pitch) {
    impl_->pitch = std::isnan(pitch) ? 0.0f : std::clamp(pitch, -1.0f, 1.0f);
    if (impl_->voice != nullptr) {
        // The ratio doubles per octave: pitch 1 gives 2, 0 gives 1 and -1 gives 0.5.
        FAudioSourceVoice_SetFrequencyRatio(impl_->voice, std::pow(2.0f, impl_->pitch), FAUDIO_COMMIT_NOW);
    }
}

float DynamicSoundEffectInstance::Pan() const {
    return impl_->pan;
}

void DynamicSoundEffectInstance::SetPan(float pan) {
    impl_->pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    impl_->ApplyPan();
}

int32_t DynamicSoundEffectInstance::SampleRate() const {
    return impl_->sampleRate;
}

int32_t DynamicSoundEffectInstance::Channels() const {
    return impl_->channels;
}

void DynamicSoundEffectInstance::RaiseBufferNeeded() {
    if (impl_->voice == nullptr) {
        return;
    }
    impl_->Reclaim();
    // Counted once before the loop: with 1 buffer pending the handler is called twice, however
    // many buffers it submits each time.
    const int needed = TargetPendingBuffers - PendingBufferCount();
    // Disposal and state are checked again on each turn because the handler may pause, stop or
    // dispose the instance. It must not destroy it, as the loop still reads impl_.
    for (int i = 0; i < needed && !impl_->disposed && impl_->state == SoundState::Playing; ++i) {
        if (BufferNeeded) {
            BufferNeeded(*this);
        }
    }
}

} // namespace Platform
