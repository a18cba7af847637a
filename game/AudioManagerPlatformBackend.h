// AudioManagerPlatformBackend: the audio manager's backend over the platform's sound output and
// the sound cache of the running game.
#pragma once

#include <functional>

#include "game/AudioManagerBackend.h"

namespace Renderer::Sounds {
class Sound;
}

class AudioManagerPlatformBackend : public AudioManagerBackend {
public:
    // The cache may be absent (before the game's data load): then no sound or track exists.
    explicit AudioManagerPlatformBackend(std::function<Renderer::Sounds::Sound*()> cache);

    void Probe() override;
    void SetMasterVolume(float volume) override;
    std::shared_ptr<EOSound> GetSound(std::int32_t index) override;
    std::shared_ptr<EOMusic> GetMusic(std::int32_t index) override;
    bool Play(IO::Audio::Sound& sound, std::uint32_t now, float volume, float volumeFactor) override;
    bool IsPlaying(const IO::Audio::Sound& sound, std::uint32_t now) override;
    float GetVolume(const IO::Audio::Sound& sound) override;
    void SetVolume(IO::Audio::Sound& sound, float volume) override;
    void Stop(IO::Audio::Sound& sound) override;
    void Dispose(IO::Audio::Sound& sound) override;
    void Feed(EOMusic& music) override;

private:
    std::function<Renderer::Sounds::Sound*()> cache_;
};
