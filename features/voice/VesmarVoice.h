// VesmarVoice: proximity voice chat on the main thread: the room token asked of the game server,
// the join, the retries and give-up, the mutes, map changes, the microphone and push-to-talk, and
// the speaker pass that tells the library who is heard how.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "features/IVoice.h"
#include "features/voice/IVesmarVoiceEngine.h"
#include "features/voice/VesmarVoiceAvailability.h"
#include "features/voice/VesmarVoiceRules.h"

class Mobile;
class NetClient;
class PlayerMobile;
class Profile;
class Settings;
class World;

class VesmarVoice : public IVoice {
public:
    // What voice chat reads of the program around it.
    struct Host {
        // The frame clock.
        std::function<std::uint32_t()> Now;
        std::function<Profile*()> CurrentProfile;
        std::function<Settings*()> CurrentSettings;
        std::function<void()> SaveSettings;
        // The game server's connection; none before there is one.
        std::function<NetClient*()> Connection;
        // No control holds the keyboard focus, or the chat line's text box does.
        std::function<bool()> FocusAllowsTalk;
        // Made at the first use of voice and kept for the run.
        std::function<std::shared_ptr<IVesmarVoiceEngine>()> MakeEngine;
    };

    // A person listed in the voice tab.
    struct Nearby {
        std::string Identity;
        std::u16string Name;
        bool Speaking = false;
        friend bool operator==(const Nearby&, const Nearby&) = default;
    };

    // Identities compare ignoring (ASCII) case.
    struct IgnoreCase {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    explicit VesmarVoice(Host host, std::mt19937 random = std::mt19937());

    IVesmarVoiceEngine& get_Engine();
    // Replaces the engine made by the host (the harness puts its own in).
    void set_Engine(std::shared_ptr<IVesmarVoiceEngine> engine) { engine_ = std::move(engine); }
    // For the snapshot harness: the state, the server switch and the people listed, speaking or not.
    void SnapshotState(VoiceState state, bool serverOff, const std::vector<Nearby>& people);

    bool get_Enabled() const;
    bool get_Mic() const;
    bool get_OpenMic() const;
    std::int32_t get_InputVolume() const;
    std::int32_t get_OutputVolume() const;
    // The profile's key when it is allowed, else mouse button 4 (written back); 0 without a profile.
    std::int32_t get_PttKey();
    bool get_PttActive() const;
    bool get_Transmitting() const;
    float get_InputLevel();
    VoiceBlock get_Block();
    // Seconds left of a timed mute; -1 outside one.
    std::int64_t get_MuteSecondsLeft() const;

    void SetEnabled(bool on);
    void SetMic(bool on);
    void SetOpenMic(bool on);
    void SetPttKey(std::int32_t key);
    void SetInputVolume(std::int32_t volume);
    void SetOutputVolume(std::int32_t volume);
    std::string SavedDevice(bool input) const;
    void SetDevice(bool input, const std::string& name);
    void ApplyDevice(bool input);

    VesmarVoiceRules::Person Person(std::string_view identity) const;
    void SetMuted(std::string_view identity, bool muted);
    void SetPersonVolume(std::string_view identity, std::int32_t volume);

    void Start();
    void Stop();
    void RequestToken();
    void Fail();
    // The token is wiped once the library has it.
    void OnToken(const std::string& url, std::string& token);
    void OnRefused(std::uint8_t reason, std::uint32_t seconds);
    // Called at the start of every world update; acts at most every 100 ms.
    void Tick(World& world);
    void PollEngine();

    std::string StatusText() const;
    static std::string BlockText(VoiceBlock block);

    // Push-to-talk: every key press and release, before other handling.
    void OnKey(std::int32_t key, bool down);
    // Extra mouse buttons 4 and 5; true when the event is consumed.
    bool OnMouseButton(int button, bool down) override;
    // The game window lost the focus.
    void ReleasePushToTalk() override { PttHeld = false; }
    // Whether the game scene ignores the key press.
    bool SwallowsKey(std::int32_t key);
    bool CanTalkWithFocus() const;

    void UpdateSpeakers(World& world, PlayerMobile& player);
    // The first house of the world's collection that holds the mobile; 0 for none.
    static std::uint32_t HouseOf(World& world, const Mobile& mobile);

    // Overwrites a secret's bytes before the string lets them go.
    static void Wipe(std::string& secret);

    VoiceState State = VoiceState::Off;
    std::uint32_t NextTick = 0;
    std::uint32_t Deadline = 0;
    std::uint32_t RetryAt = 0;
    std::uint32_t ConnectedAt = 0;
    std::uint32_t MuteEnd = 0;
    bool UntilReleased = false;
    bool Kicked = false;
    std::int32_t Failures = 0;
    std::int32_t LastMap = -1;
    bool PttHeld = false;
    bool ServerOff = false;
    std::int32_t CapturedKey = 0;
    bool MicDenied = false;
    std::map<std::string, VesmarVoiceRules::Person, IgnoreCase> Persons;
    std::set<std::string, IgnoreCase> Speaking;
    std::vector<VoiceSpeaker> Speakers;
    std::vector<Nearby> NearbyPeople;
    std::vector<std::uint32_t> SpeakingSerials;
    // The voice tab's pending capture of a push-to-talk key.
    std::function<void(std::int32_t)> KeyCapture;

private:
    std::uint32_t Now() const { return host_.Now ? host_.Now() : 0; }
    Profile* CurrentProfile() const { return host_.CurrentProfile ? host_.CurrentProfile() : nullptr; }
    bool Usable();
    bool Native();
    static std::int32_t MapIndex(const World& world);

    Host host_;
    std::mt19937 random_;
    std::shared_ptr<IVesmarVoiceEngine> engine_;
    bool ticked_ = false;
};
