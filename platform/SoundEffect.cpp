// SoundEffect: the FAudio engine's lifetime, master volume and buffer-needed dispatch.
#include "platform/SoundEffect.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "platform/DynamicSoundEffectInstance.h"
#include "platform/internal/AudioEngine.h"

namespace Platform {

namespace Internal {

// Keeps one process-wide engine, built on the first Get, whose FAudio output is opened only when
// Ensure runs. The SoundEffect functions work on that engine's master voice, stored volume and
// instance list. Shutdown takes the output down and leaves the engine ready for another Ensure.
AudioEngine& AudioEngine::Get() {
    static AudioEngine engine;
    return engine;
}

bool AudioEngine::Ensure() {
    if (audio != nullptr) {
        return true;
    }
    // A failure is remembered, so later calls return at once without retrying or logging again
    // until Shutdown clears the flag.
    if (failed) {
        return false;
    }
    uint32_t result = FAudioCreate(&audio, 0, FAUDIO_DEFAULT_PROCESSOR);
    if (result == 0) {
        result = FAudio_CreateMasteringVoice(audio, &master, FAUDIO_DEFAULT_CHANNELS,
                                             FAUDIO_DEFAULT_SAMPLERATE, 0, 0, nullptr);
    }
    if (result != 0) {
        Log::Error("Platform: no sound output (FAudio error " + std::to_string(result) +
                   "); sound stays silent");
        // The engine can exist although its mastering voice failed; releasing it keeps a non-null
        // audio meaning that output works.
        if (audio != nullptr) {
            FAudio_Release(audio);
            audio = nullptr;
        }
        master = nullptr;
        failed = true;
        return false;
    }
    FAudioVoiceDetails details{};
    FAudioVoice_GetVoiceDetails(master, &details);
    masterChannels = details.InputChannels;
    FAudioVoice_SetVolume(master, masterVolume, FAUDIO_COMMIT_NOW);
    return true;
}

void AudioEngine::Shutdown() {
    // Walks a copy, so an instance that leaves the list during Release cannot invalidate the loop.
    const std::vector<DynamicSoundEffectInstance*> live = instances;
    for (DynamicSoundEffectInstance* instance : live) {
        instance->Release();
    }
    // Order matters: the instances' voices go first, then the mastering voice they play into, then
    // the engine that owns it.
    if (master != nullptr) {
        FAudioVoice_DestroyVoice(master);
        master = nullptr;
    }
    if (audio != nullptr) {
        FAudio_Release(audio);
        audio = nullptr;
    }
    failed = false;
}

AudioEngine::~AudioEngine() {
    Shutdown();
}

} // namespace Internal

float SoundEffect::MasterVolume() {
    return Internal::AudioEngine::Get().masterVolume;
}

void SoundEffect::SetMasterVolume(float volume) {
    Internal::AudioEngine& engine = Internal::AudioEngine::Get();
    // Stored even when there is no output yet; Ensure applies it once the mastering voice exists.
    engine.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (engine.master != nullptr) {
        FAudioVoice_SetVolume(engine.master, engine.masterVolume, FAUDIO_COMMIT_NOW);
    }
}

int64_t SoundEffect::GetSampleDuration(size_t bytes, int32_t sampleRate, int32_t channels) {
    if (sampleRate <= 0 || channels <= 0) {
        return 0;
    }
    const uint64_t bytesPerSecond = uint64_t(sampleRate) * uint64_t(channels) * 2;
    // Whole seconds and the remainder are scaled separately, so a large byte count is not
    // multiplied by ten million directly. At 48000 Hz stereo a second is 192000 bytes, so 288000
    // bytes give 10,000,000 + 5,000,000 ticks, or 1.5 seconds.
    return int64_t(uint64_t(bytes) / bytesPerSecond * 10'000'000 +
                   uint64_t(bytes) % bytesPerSecond * 10'000'000 / bytesPerSecond);
}

void SoundEffect::Update() {
    Internal::AudioEngine& engine = Internal::AudioEngine::Get();
    // Handlers may create or dispose instances; walk a copy and skip the ones gone meanwhile.
    const std::vector<DynamicSoundEffectInstance*> live = engine.instances;
    for (DynamicSoundEffectInstance* instance : live) {
        // Membership is tested first, by address alone, so State is not called on an instance that
        // an earlier handler destroyed.
        if (std::find(engine.instances.begin(), engine.instances.end(), instance) != engine.instances.end() &&
            instance->State() == SoundState::Playing) {
            instance->RaiseBufferNeeded();
        }
    }
}

bool SoundEffect::IsAvailable() {
    return Internal::AudioEngine::Get().Ensure();
}

void SoundEffect::Shutdown() {
    Internal::AudioEngine::Get().Shutdown();
}

} // namespace Platform
