// DynamicSoundEffectInstance: a streamed voice fed with buffers of 16-bit PCM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace Platform {

namespace Internal {
struct AudioEngine;
}

enum class SoundState : uint8_t { Playing, Paused, Stopped };

// Main thread only. Submitted buffers are copied, so the caller may reuse its array at once.
class DynamicSoundEffectInstance {
public:
    static constexpr int TargetPendingBuffers = 3;

    // 8,000 to 48,000 Hz, 1 or 2 channels; anything else throws std::invalid_argument.
    DynamicSoundEffectInstance(int32_t sampleRate, int32_t channels);
    ~DynamicSoundEffectInstance();
    DynamicSoundEffectInstance(const DynamicSoundEffectInstance&) = delete;
    DynamicSoundEffectInstance& operator=(const DynamicSoundEffectInstance&) = delete;

    // Queues count bytes from offset; a trailing partial sample frame is dropped, a range past
    // the array throws std::out_of_range.
    void SubmitBuffer(std::span<const uint8_t> buffer, size_t offset, size_t count);
    void SubmitBuffer(std::span<const uint8_t> buffer) { SubmitBuffer(buffer, 0, buffer.size()); }
    // Buffers submitted and not yet played to their end.
    int32_t PendingBufferCount() const;

    void Play();
    void Pause();
    void Resume();
    // Stops at once and drops the pending buffers.
    void Stop();
    SoundState State() const;

    float Volume() const;
    void SetVolume(float volume); // 0 to 1
    float Pitch() const;
    void SetPitch(float pitch); // -1 (an octave down) to 1 (an octave up)
    float Pan() const;
    void SetPan(float pan); // -1 left to 1 right

    bool IsDisposed() const;
    void Dispose();

    int32_t SampleRate() const;
    int32_t Channels() const;

    // Raised by Play and by each SoundEffect::Update while playing, once for every one of the
    // TargetPendingBuffers places that is empty.
    std::function<void(DynamicSoundEffectInstance&)> BufferNeeded;

private:
    friend class SoundEffect;
    friend struct Internal::AudioEngine;
    void RaiseBufferNeeded();
    void Release();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
