// AudioEngine: the FAudio engine and master voice shared by every sound instance (FAudio inside platform/
// only).
#pragma once

#include <FAudio.h>

#include <vector>

namespace Platform {
class DynamicSoundEffectInstance;
}

namespace Platform::Internal {

struct AudioEngine {
    FAudio* audio = nullptr;
    FAudioMasteringVoice* master = nullptr;
    uint32_t masterChannels = 2;
    float masterVolume = 1.0f;
    bool failed = false;
    std::vector<DynamicSoundEffectInstance*> instances;

    static AudioEngine& Get();
    // Starts the engine on first use; false (logged once) when there is no sound output.
    bool Ensure();
    void Shutdown();
    ~AudioEngine();
};

} // namespace Platform::Internal
