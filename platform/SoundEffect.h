// SoundEffect: the process-wide sound output: master volume, PCM durations and the per-frame dispatch.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

class SoundEffect {
public:
    // The master voice's volume, 0 to 1; set at once (the client mutes while inactive).
    static float MasterVolume();
    static void SetMasterVolume(float volume);

    // How long so many bytes of 16-bit PCM play, in ticks of 100 ns (truncated).
    static int64_t GetSampleDuration(size_t bytes, int32_t sampleRate, int32_t channels);

    // Raises the buffer-needed events of the playing instances; the game loop calls it every tick.
    static void Update();

    // Whether sound output exists; without it instances accept calls and stay silent.
    static bool IsAvailable();
    // Releases the output and disposes every instance's voice (at exit, or between tests).
    static void Shutdown();
};

} // namespace Platform
