// AudioManagerBackend: what the audio manager asks of the sound output and the sound cache.
#pragma once

#include <cstdint>
#include <memory>

class EOMusic;
class EOSound;

namespace IO::Audio {
class Sound;
}

class AudioManagerBackend {
public:
    virtual ~AudioManagerBackend() = default;

    // Opens a streamed two-channel voice and closes it at once; throws with the reason when
    // there is no sound output.
    virtual void Probe() = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Null when the cache has no such sound or track.
    virtual std::shared_ptr<EOSound> GetSound(std::int32_t index) = 0;
    virtual std::shared_ptr<EOMusic> GetMusic(std::int32_t index) = 0;

    // False inside the sound's replay delay or without data.
    virtual bool Play(IO::Audio::Sound& sound, std::uint32_t now, float volume, float volumeFactor) = 0;
    virtual bool IsPlaying(const IO::Audio::Sound& sound, std::uint32_t now) = 0;
    virtual float GetVolume(const IO::Audio::Sound& sound) = 0;
    // The base volume; the distance factor of the last play stays.
    virtual void SetVolume(IO::Audio::Sound& sound, float volume) = 0;
    virtual void Stop(IO::Audio::Sound& sound) = 0;
    virtual void Dispose(IO::Audio::Sound& sound) = 0;
    // Lets a streamed track take in more data.
    virtual void Feed(EOMusic& music) = 0;
};
