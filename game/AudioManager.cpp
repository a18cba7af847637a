// AudioManager: the volume rules of sounds and music.
#include "game/AudioManager.h"

#include <cstdlib>
#include <exception>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "base/sounds/EOMusic.h"
#include "base/sounds/EOSound.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

namespace {

// Settings hold whole numbers; 250 is full amplitude.
float Amplitude(std::int32_t setting) {
    // A setting of 125 gives 0.5. Settings from -250 to 250 stay inside the range that Outside
    // accepts.
    return static_cast<float>(setting) / 250.0f;
}

bool Outside(float volume) {
    return volume < -1.0f || volume > 1.0f;
}

} // namespace

AudioManager::AudioManager(std::unique_ptr<AudioManagerBackend> backend, Host host)
    : backend_(std::move(backend)), host_(std::move(host)) {}

bool AudioManager::WindowActive() const {
    return !host_.windowActive || host_.windowActive();
}

void AudioManager::Initialize() {
    try {
        backend_->Probe();
    } catch (const std::exception& e) {
        Log::Warn(e.what());
        // From here on the play methods and Update return early, and the window handlers are not
        // subscribed.
        available_ = false;
        return;
    }
    const std::uint32_t version = host_.clientVersion ? host_.clientVersion() : 0;
    loginMusicIndex_ = version >= 0x07000000 ? 78 : version >= 0x0300087B ? 0 : 8;
    // Both handlers capture this, so the manager must outlive the subscription.
    if (host_.subscribe)
        host_.subscribe([this] { OnWindowActivated(); }, [this] { OnWindowDeactivated(); });
}

void AudioManager::OnWindowActivated() {
    const Profile* profile = ProfileManager::Current.get();
    // A profile that allows background sound leaves the master volume alone, here and on
    // deactivation.
    if (available_ && profile && !profile->ReproduceSoundsInBackground)
        backend_->SetMasterVolume(1.0f);
}

void AudioManager::OnWindowDeactivated() {
    const Profile* profile = ProfileManager::Current.get();
    if (available_ && profile && !profile->ReproduceSoundsInBackground)
        backend_->SetMasterVolume(0.0f);
}

bool AudioManager::Start(const std::shared_ptr<EOSound>& sound, float volume, float factor) {
    // A refused play leaves the list unchanged, so Update and StopSounds handle only sounds that
    // did start.
    if (!sound || !backend_->Play(*sound, FrameClock::Now, volume, factor))
        return false;
    playing_.push_back(sound);
    return true;
}

void AudioManager::PlaySound(std::int32_t index) {
    const Profile* profile = ProfileManager::Current.get();
    if (!available_ || !profile)
        return;
    // Muting does not skip the sound: it starts at volume 0 and joins the playing list like any
    // other.
    const bool muted = !WindowActive() && !profile->ReproduceSoundsInBackground;
    float volume = Amplitude(profile->SoundVolume);
    if (muted)
        volume = 0;
    else if (volume < -1.0f)
        return;
    if (volume > 1.0f)
        return;
    if (!profile->EnableSound || muted)
        volume = 0;
    const std::shared_ptr<EOSound> sound = backend_->GetSound(index);
    // Clears the flag that PlaySoundWithDistance may have set on the same sound object.
    if (Start(sound, volume, 0))
        sound->CalculateByDistance = false;
}

void AudioManager::PlaySoundWithDistance(World& world, std::int32_t index, std::int32_t x, std::int32_t y) {
    const Profile* profile = ProfileManager::Current.get();
    if (!available_ || !profile || !world.get_InGame())
        return;
    // The larger axis difference counts, so a sound 3 tiles across and 5 down is at distance 5.
    const std::int32_t distance = std::max(std::abs(x - world.Player->X), std::abs(y - world.Player->Y));
    const std::int32_t range = world.ViewRange;
    float volume = Amplitude(profile->SoundVolume);
    // With range 17, volume 0.5 and distance 5 the factor is 5 * 0.5 / 18, about 0.14. The + 1
    // keeps the factor below a positive volume even at the edge of the range, and avoids dividing
    // by zero when the range is 0.
    const float factor =
        distance > 0 ? static_cast<float>(distance) * volume / static_cast<float>(range + 1) : 0.0f;
    if (distance > range)
        volume = 0;
    else if (volume < -1.0f)
        return;
    if (volume > 1.0f)
        return;
    if (!profile->EnableSound || (!WindowActive() && !profile->ReproduceSoundsInBackground))
        volume = 0;
    const std::shared_ptr<EOSound> sound = backend_->GetSound(index);
    if (Start(sound, volume, factor)) {
        sound->X = x;
        sound->Y = y;
        sound->CalculateByDistance = true;
    }
}

void AudioManager::PlayMusic(std::int32_t index, bool warMode, bool login) {
    if (!available_ || index >= MusicCount)
        return;
    float volume = 0;
    if (login) {
        const Settings& settings = *Settings::Current;
        volume = settings.LoginMusic ? Amplitude(settings.LoginMusicVolume) : 0.0f;
    } else {
        const Profile* profile = ProfileManager::Current.get();
        // Without a profile, or with music off, the volume is 0 but the track still starts, so
        // that a later volume update can make it heard.
        volume = profile && profile->EnableMusic ? Amplitude(profile->MusicVolume) : 0.0f;
        // Leaving before StopMusic lets the area track play on through combat.
        if (warMode && profile && !profile->EnableCombatMusic)
            return;
    }
    if (Outside(volume))
        return;
    const std::shared_ptr<EOMusic> music = backend_->GetMusic(index);
    if (!music) {
        if (music_[0])
            StopMusic();
        return;
    }
    // Asking for the area track already in slot 0 does not restart it. A war-mode request does not
    // take this exit.
    if (music == music_[0] && !warMode)
        return;
    // This empties both slots, so a war track ends the area track instead of pausing it. The last
    // indices are not cleared, and slot 0's still tells which area track was there.
    StopMusic();
    const std::size_t slot = warMode ? 1 : 0;
    lastMusicIndex_[slot] = index;
    music_[slot] = music;
    backend_->Play(*music, FrameClock::Now, volume, 0);
}

void AudioManager::UpdateCurrentMusicVolume(bool login) {
    for (std::size_t slot = 0; slot < music_.size(); ++slot) {
        if (!music_[slot])
            continue;
        float volume = 0;
        if (login) {
            const Settings& settings = *Settings::Current;
            volume = settings.LoginMusic ? Amplitude(settings.LoginMusicVolume) : 0.0f;
        } else {
            const Profile* profile = ProfileManager::Current.get();
            volume = profile && profile->EnableMusic ? Amplitude(profile->MusicVolume) : 0.0f;
        }
        // The volume is the same for both slots, so one out of range ends the whole update and
        // leaves the current volumes as they are.
        if (Outside(volume))
            return;
        // The war-mode track covers the area music.
        backend_->SetVolume(*music_[slot], slot == 0 && music_[1] ? 0.0f : volume);
    }
}

void AudioManager::UpdateCurrentSoundsVolume() {
    const Profile* profile = ProfileManager::Current.get();
    const float volume = profile && profile->EnableSound ? Amplitude(profile->SoundVolume) : 0.0f;
    if (Outside(volume))
        return;
    for (const std::shared_ptr<EOSound>& sound : playing_)
        backend_->SetVolume(*sound, volume);
}

void AudioManager::StopMusic() {
    for (std::shared_ptr<EOMusic>& music : music_) {
        if (!music)
            continue;
        backend_->Stop(*music);
        backend_->Dispose(*music);
        // With the slot empty, PlayMusic takes a later request for the same track as a new start.
        music.reset();
    }
}

void AudioManager::StopSounds() {
    // Sounds are stopped but not disposed, unlike music tracks.
    for (const std::shared_ptr<EOSound>& sound : playing_)
        backend_->Stop(*sound);
    playing_.clear();
}

void AudioManager::Update() {
    if (!available_)
        return;
    const Profile* profile = ProfileManager::Current.get();
    const bool active = WindowActive();
    for (std::size_t slot = 0; slot < music_.size(); ++slot) {
        if (!music_[slot] || !profile || profile->ReproduceSoundsInBackground)
            continue;
        // While the window is active the volume is set again on every update, which also brings
        // back a track silenced while it was inactive.
        if (active) {
            const bool covered = slot == 0 && music_[1];
            backend_->SetVolume(*music_[slot],
                                profile->EnableMusic && !covered ? Amplitude(profile->MusicVolume) : 0.0f);
        } else if (backend_->GetVolume(*music_[slot]) != 0.0f) {
            backend_->SetVolume(*music_[slot], 0.0f);
        }
    }
    // Feeding does not depend on the profile or the window, so a silenced track keeps receiving
    // data and plays on.
    for (const std::shared_ptr<EOMusic>& music : music_)
        if (music)
            backend_->Feed(*music);
    const std::uint32_t now = FrameClock::Now;
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (backend_->IsPlaying(**it, now)) {
            ++it;
            continue;
        }
        backend_->Stop(**it);
        // erase returns the next element, so the loop must not advance the iterator itself here.
        it = playing_.erase(it);
    }
}

std::shared_ptr<EOMusic> AudioManager::GetCurrentMusic() {
    const std::uint32_t now = FrameClock::Now;
    // A track that has ended stays in its slot until StopMusic, so a filled slot alone does not
    // mean that music is playing.
    for (const std::shared_ptr<EOMusic>& music : music_)
        if (music && backend_->IsPlaying(*music, now))
            return music;
    return nullptr;
}
