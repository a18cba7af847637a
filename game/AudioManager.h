// AudioManager: sound effects with their distance from the player, the area and war-mode music
// slots, the login music, and silence while the game window is inactive.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "game/AudioManagerBackend.h"
#include "game/IAudio.h"

class EOMusic;
class EOSound;
class World;

class AudioManager : public IAudio {
public:
    static constexpr std::int32_t DeathMusicIndex = 42;
    static constexpr std::int32_t MusicCount = 150;

    // What the manager reads of the program around it.
    struct Host {
        // major << 24 | minor << 16 | build << 8 | revision.
        std::function<std::uint32_t()> clientVersion;
        // Whether the game window has the focus; empty counts as active.
        std::function<bool()> windowActive;
        // Hands the two handlers to the game window's activation and deactivation events.
        std::function<void(std::function<void()> activated, std::function<void()> deactivated)> subscribe;
    };

    AudioManager(std::unique_ptr<AudioManagerBackend> backend, Host host);

    // IAudio.
    void Create() override { created_ = true; }
    bool get_Exists() override { return created_; }
    // The device probe, the login music index and the window activation handlers.
    void Initialize() override;
    void Update() override;
    void StopMusic() override;

    void PlaySound(std::int32_t index);
    void PlaySoundWithDistance(World& world, std::int32_t index, std::int32_t x, std::int32_t y);
    void PlayMusic(std::int32_t index, bool warMode = false, bool login = false);
    void UpdateCurrentMusicVolume(bool login = false);
    void UpdateCurrentSoundsVolume();
    void StopSounds();
    // The playing track of slot 0, else of slot 1; null when none plays.
    std::shared_ptr<EOMusic> GetCurrentMusic();
    void OnWindowActivated();
    void OnWindowDeactivated();

    bool get_AudioAvailable() const { return available_; }
    std::int32_t get_LoginMusicIndex() const { return loginMusicIndex_; }
    std::int32_t get_LastMusicIndex(std::size_t slot) const { return lastMusicIndex_.at(slot); }
    const std::shared_ptr<EOMusic>& get_MusicSlot(std::size_t slot) const { return music_.at(slot); }
    const std::list<std::shared_ptr<EOSound>>& get_PlayingSounds() const { return playing_; }

private:
    bool WindowActive() const;
    // Start a sound that passed the volume checks and put it on the playing list.
    bool Start(const std::shared_ptr<EOSound>& sound, float volume, float factor);

    std::unique_ptr<AudioManagerBackend> backend_;
    Host host_;
    bool created_ = false;
    bool available_ = true;
    std::list<std::shared_ptr<EOSound>> playing_;
    std::array<std::shared_ptr<EOMusic>, 2> music_;
    std::array<std::int32_t, 2> lastMusicIndex_{};
    std::int32_t loginMusicIndex_ = 0;
};
