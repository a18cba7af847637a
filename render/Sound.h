// Renderer::Sounds::Sound: the cache of sound effects and music tracks by number, made on first use.
#pragma once

#include "base/sounds/EOMusic.h"
#include "base/sounds/EOSound.h"

#include <memory>
#include <vector>

class SoundsLoader;

namespace Renderer::Sounds {

class Sound {
public:
    static constexpr std::int32_t Slots = 0xFFFF;

    explicit Sound(SoundsLoader& loader);

    // Null for ids above 0xFFFE or sounds the loader cannot give (asked again next time).
    std::shared_ptr<EOSound> GetSound(std::int32_t index);
    // Null above 0xFFFE or for a track that the music list lacks.
    std::shared_ptr<EOMusic> GetMusic(std::int32_t index);
    // Forgets the cached effects, so that edited own WAV files take effect.
    void ClearSounds();

    bool get_UseDigitalMusicFolder() const { return digitalMusic_; }

private:
    SoundsLoader& loader_;
    bool digitalMusic_;
    std::vector<std::shared_ptr<EOSound>> sounds_;
    std::vector<std::shared_ptr<EOMusic>> music_;
};

} // namespace Renderer::Sounds
