// AudioManagerPlatformBackend: sounds and tracks from the cache, played through the platform.
#include "game/AudioManagerPlatformBackend.h"

#include <stdexcept>

#include "base/sounds/EOMusic.h"
#include "base/sounds/EOSound.h"
#include "platform/DynamicSoundEffectInstance.h"
#include "platform/SoundEffect.h"
#include "render/Sound.h"

// Carries out the audio manager's requests by passing them to the sound cache, to the sound
// objects themselves and to the platform. The cache is asked for anew at each lookup instead of
// being stored, so one that appears later is found by the next GetSound or GetMusic. Playing,
// volume, stopping and disposal go straight to the sound, which keeps its own state; this class
// holds nothing but the cache function.
AudioManagerPlatformBackend::AudioManagerPlatformBackend(std::function<Renderer::Sounds::Sound*()> cache)
    : cache_(std::move(cache)) {}

// Failure is reported by exception alone: AudioManager::Initialize catches it, logs its text and
// turns audio off.
void AudioManagerPlatformBackend::Probe() {
    Platform::DynamicSoundEffectInstance probe(IO::Audio::Sound::DefaultFrequency, 2);
    probe.Dispose();
    // Without an output the platform's voices stay silent instead of failing.
    if (!Platform::SoundEffect::IsAvailable())
        throw std::runtime_error("No audio output device found; sound and music are off");
}

void AudioManagerPlatformBackend::SetMasterVolume(float volume) {
    Platform::SoundEffect::SetMasterVolume(volume);
}

std::shared_ptr<EOSound> AudioManagerPlatformBackend::GetSound(std::int32_t index) {
    // An empty function and a null cache end the same way, in a null sound that
    // AudioManager::Start turns down.
    Renderer::Sounds::Sound* cache = cache_ ? cache_() : nullptr;
    return cache ? cache->GetSound(index) : nullptr;
}

std::shared_ptr<EOMusic> AudioManagerPlatformBackend::GetMusic(std::int32_t index) {
    Renderer::Sounds::Sound* cache = cache_ ? cache_() : nullptr;
    return cache ? cache->GetMusic(index) : nullptr;
}

bool AudioManagerPlatformBackend::Play(IO::Audio::Sound& sound, std::uint32_t now, float volume,
                                       float volumeFactor) {
    return sound.Play(now, volume, volumeFactor);
}

bool AudioManagerPlatformBackend::IsPlaying(const IO::Audio::Sound& sound, std::uint32_t now) {
    return sound.IsPlaying(now);
}

float AudioManagerPlatformBackend::GetVolume(const IO::Audio::Sound& sound) {
    return sound.get_Volume();
}

void AudioManagerPlatformBackend::SetVolume(IO::Audio::Sound& sound, float volume) {
    sound.set_Volume(volume);
}

void AudioManagerPlatformBackend::Stop(IO::Audio::Sound& sound) {
    sound.Stop();
}

void AudioManagerPlatformBackend::Dispose(IO::Audio::Sound& sound) {
    sound.Dispose();
}

void AudioManagerPlatformBackend::Feed(EOMusic& music) {
    Platform::DynamicSoundEffectInstance* voice = music.get_Voice();
    // Calls the voice's own handler directly, so the refill runs on the caller's thread, once per
    // track in each AudioManager::Update. A voice without a handler is skipped, since calling an
    // empty one would fail.
    if (voice && !voice->IsDisposed() && voice->BufferNeeded)
        voice->BufferNeeded(*voice);
}
