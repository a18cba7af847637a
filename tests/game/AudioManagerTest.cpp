/*
 * Tests AudioManager against a fake output that records starts, stops, volumes and master volume,
 * with one smoke test on the real platform output. The fixture hands the fake to the manager and
 * supplies the version, window state and activation callbacks through the Host. Tests change the
 * global profile, settings and FrameClock, call the manager, then read the fake's voices.
 * Initialize has to come before playing, since it probes the output and subscribes to the window
 * events.
 */
#include "game/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "base/data/EOFileManager.h"
#include "base/sounds/EOMusic.h"
#include "base/sounds/EOSound.h"
#include "base/sounds/SoundsLoader.h"
#include "game/AudioManagerPlatformBackend.h"
#include "platform/DynamicSoundEffectInstance.h"
#include "platform/SoundEffect.h"
#include "render/Sound.h"
#include "support/AudioDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

// Records what the manager asks of the output: starts, volumes and the master volume.
class FakeBackend : public AudioManagerBackend {
public:
    // What the fake knows of one sound or track. starts and stops add up over replays, which lets
    // tests tell a restart from a track that simply went on.
    struct Voice {
        bool playing = false;
        float volume = 0;
        float factor = 0;
        int starts = 0;
        int stops = 0;
        std::uint32_t nextPlay = 0;
    };

    std::map<std::int32_t, std::shared_ptr<EOSound>> sounds;
    std::map<std::int32_t, std::shared_ptr<EOMusic>> music;
    std::map<const IO::Audio::Sound*, Voice> voices;
    std::vector<float> master;
    bool probeFails = false;
    // Counts the requests that matter; IsPlaying and GetVolume are left out, and Feed has its own
    // counter.
    int calls = 0;
    int feeds = 0;

    // Creates a silent, never started voice on first use, so a sound that was never played reads
    // as 0 starts rather than failing.
    Voice& Of(const IO::Audio::Sound& sound) { return voices[&sound]; }
    // The amplitude heard: the base volume less the distance factor.
    float Heard(const IO::Audio::Sound& sound) { return std::max(0.0f, Of(sound).volume - Of(sound).factor); }

    void Probe() override {
        // Counted before the throw, so a failed probe still leaves one call.
        ++calls;
        if (probeFails)
            throw std::runtime_error("no output device here");
    }
    void SetMasterVolume(float volume) override {
        ++calls;
        master.push_back(volume);
    }
    std::shared_ptr<EOSound> GetSound(std::int32_t index) override {
        ++calls;
        const auto it = sounds.find(index);
        return it == sounds.end() ? nullptr : it->second;
    }
    std::shared_ptr<EOMusic> GetMusic(std::int32_t index) override {
        ++calls;
        const auto it = music.find(index);
        return it == music.end() ? nullptr : it->second;
    }
    bool Play(IO::Audio::Sound& sound, std::uint32_t now, float volume, float factor) override {
        ++calls;
        Voice& v = Of(sound);
        // Imitates the replay delay: a start at 1000 sets nextPlay to 1100, and an earlier request
        // is refused with the voice left as it was.
        if (now < v.nextPlay)
            return false;
        v = {true, volume, factor, v.starts + 1, v.stops, now + 100};
        return true;
    }
    bool IsPlaying(const IO::Audio::Sound& sound, std::uint32_t) override { return Of(sound).playing; }
    float GetVolume(const IO::Audio::Sound& sound) override { return Of(sound).volume; }
    void SetVolume(IO::Audio::Sound& sound, float volume) override {
        ++calls;
        Of(sound).volume = volume;
    }
    void Stop(IO::Audio::Sound& sound) override {
        ++calls;
        Of(sound).playing = false;
        ++Of(sound).stops;
    }
    void Dispose(IO::Audio::Sound&) override { ++calls; }
    void Feed(EOMusic&) override { ++feeds; }
};

class AudioManagerTest : public ::testing::Test {
protected:
    // The manager takes ownership of the backend; fake is a plain pointer to it, valid only while
    // audio lives. The order matters: the pointer is taken before the move. Only sounds 1 to 3 and
    // music 5, 6 and 78 exist, so any other number is unknown to the fake.
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        saved = *Settings::Current;
        auto owned = std::make_unique<FakeBackend>();
        fake = owned.get();
        for (const std::int32_t n : {1, 2, 3})
            fake->sounds[n] = std::make_shared<EOSound>(u"s", n, std::vector<std::uint8_t>(100));
        for (const std::int32_t n : {5, 6, 78})
            fake->music[n] = std::make_shared<EOMusic>(n, u"m", true, "m.mp3");
        AudioManager::Host host;
        // The lambdas read the fixture's members at each call, so a test can change version or
        // active later and the manager sees it.
        host.clientVersion = [this] { return version; };
        host.windowActive = [this] { return active; };
        // Keeps the callbacks so that tests can raise the window events themselves. Both stay
        // empty until the manager subscribes.
        host.subscribe = [this](std::function<void()> on, std::function<void()> off) {
            activated = std::move(on);
            deactivated = std::move(off);
        };
        audio = std::make_unique<AudioManager>(std::move(owned), std::move(host));
        audio->Create();
        FrameClock::Now = 1000;
    }
    // Clock, profile and settings are global, so each is put back for the tests that follow.
    void TearDown() override {
        FrameClock::Now = 0;
        ProfileManager::Current.reset();
        *Settings::Current = saved;
    }
    Profile& profile() { return *ProfileManager::Current; }
    EOSound& Sound(std::int32_t n) { return *fake->sounds.at(n); }
    EOMusic& Music(std::int32_t n) { return *fake->music.at(n); }

    Settings saved;
    FakeBackend* fake = nullptr;
    std::unique_ptr<AudioManager> audio;
    std::uint32_t version = 0x07000000;
    bool active = true;
    std::function<void()> activated, deactivated;
};

// A failed probe means no subscription either, so activated stays empty. The world has a player,
// so the silence can't be put down to a missing one. The single backend call at the end is the
// probe itself.
TEST_F(AudioManagerTest, AFailedProbeTurnsEveryCallIntoNothingAfterOneWarning) {
    fake->probeFails = true;
    TestSupport::LogCapture log;
    audio->Initialize();
    EXPECT_EQ(log.Texts("Warning"), (std::vector<std::string>{"no output device here"}));
    EXPECT_FALSE(audio->get_AudioAvailable());
    EXPECT_TRUE(audio->get_Exists());
    EXPECT_FALSE(activated);

    TestSupport::TestWorld world;
    world.EnterWorld();
    audio->PlaySound(1);
    audio->PlaySoundWithDistance(world.Get(), 1, 101, 100);
    audio->PlayMusic(5);
    audio->PlayMusic(5, false, true);
    audio->Update();
    audio->OnWindowDeactivated();
    audio->OnWindowActivated();
    EXPECT_EQ(fake->calls, 1);
    EXPECT_EQ(fake->feeds, 0);
    EXPECT_TRUE(audio->get_PlayingSounds().empty());
    EXPECT_EQ(audio->GetCurrentMusic(), nullptr);
}

TEST_F(AudioManagerTest, TheLoginMusicFollowsTheClientVersion) {
    // The pair 0x0300087B and 0x0300087A marks the edge between music 0 and 8. Initialize runs
    // anew for each case because the index is worked out there.
    const struct {
        std::uint32_t version;
        std::int32_t music;
    } cases[] = {
        {0x07000F01, 78}, {0x07000000, 78}, {0x05000000, 0},
        {0x0300087B, 0},  {0x0300087A, 8},  {0x03000000, 8},
    };
    for (const auto& c : cases) {
        version = c.version;
        audio->Initialize();
        EXPECT_EQ(audio->get_LoginMusicIndex(), c.music) << std::hex << c.version;
    }
}

// The loss is distance / (ViewRange + 1), with the distance taken as the larger of the x and y
// offsets. From (100, 100) to (97, 101) that is 3, so 16/19 of 0.4, about 0.337, is heard.
TEST_F(AudioManagerTest, SoundsFadeWithTheirDistanceFromThePlayer) {
    audio->Initialize();
    TestSupport::TestWorld world;
    world.EnterWorld(100, 100);
    world->ViewRange = 18;

    audio->PlaySoundWithDistance(world.Get(), 1, 97, 101); // a footstep 3 tiles away
    EXPECT_FLOAT_EQ(fake->Heard(Sound(1)), 0.4f * (1.0f - 3.0f / 19.0f));
    EXPECT_TRUE(Sound(1).CalculateByDistance);
    EXPECT_EQ(Sound(1).X, 97);
    EXPECT_EQ(Sound(1).Y, 101);

    audio->PlaySoundWithDistance(world.Get(), 2, 100, 120); // beyond the range: starts silently
    EXPECT_EQ(fake->Of(Sound(2)).starts, 1);
    EXPECT_EQ(fake->Heard(Sound(2)), 0.0f);
    audio->PlaySoundWithDistance(world.Get(), 3, 100, 100);
    EXPECT_FLOAT_EQ(fake->Heard(Sound(3)), 0.4f);
    EXPECT_EQ(audio->get_PlayingSounds().size(), 3u);

    // Sounds that ended leave the list at the next update, stopped.
    fake->Of(Sound(2)).playing = false;
    audio->Update();
    EXPECT_EQ(audio->get_PlayingSounds().size(), 2u);
    EXPECT_EQ(fake->Of(Sound(2)).stops, 1);
    EXPECT_EQ(fake->Of(Sound(1)).stops, 0);

    // Inside its replay delay a sound starts nothing; without a player nothing plays at a place.
    audio->PlaySoundWithDistance(world.Get(), 1, 100, 100);
    EXPECT_EQ(fake->Of(Sound(1)).starts, 1);
    world->Player.reset();
    // The clock is moved well past the replay delay, so only the missing player can explain that
    // nothing starts.
    FrameClock::Now = 5000;
    audio->PlaySoundWithDistance(world.Get(), 1, 100, 100);
    EXPECT_EQ(fake->Of(Sound(1)).starts, 1);
}

// The profile volume is divided by 250: 100 gives 0.4 and 50 gives 0.2. A value of 300 gives 1.2,
// above full volume, and is refused, unless muting has already made it 0.
TEST_F(AudioManagerTest, TheProfileSetsTheVolumeOfSoundsWithoutAPlace) {
    audio->Initialize();
    const struct {
        const char* name;
        std::int32_t volume;
        bool enabled, active, background;
        int starts;
        float heard;
    } cases[] = {
        {"plain", 100, true, true, false, 1, 0.4f},
        {"sound off starts silently", 100, false, true, false, 1, 0.0f},
        {"inactive window starts silently", 100, true, false, false, 1, 0.0f},
        {"inactive with background playing", 50, true, false, true, 1, 0.2f},
        {"a corrupted volume starts nothing", 300, true, true, false, 0, 0.0f},
        {"a corrupted volume while muted starts silently", 300, true, false, false, 1, 0.0f},
    };
    for (const auto& c : cases) {
        profile().SoundVolume = c.volume;
        profile().EnableSound = c.enabled;
        profile().ReproduceSoundsInBackground = c.background;
        active = c.active;
        FrameClock::Now += 1000;
        // Clears the start counts and replay delays, so each case is judged by itself.
        fake->voices.clear();
        audio->PlaySound(1);
        EXPECT_EQ(fake->Of(Sound(1)).starts, c.starts) << c.name;
        EXPECT_FLOAT_EQ(fake->Heard(Sound(1)), c.heard) << c.name;
        // The flag belongs to a sound that was started, so it is not checked in the case that
        // starts nothing.
        if (c.starts) {
            EXPECT_FALSE(Sound(1).CalculateByDistance) << c.name;
        }
    }
    audio->PlaySound(9); // unknown
    ProfileManager::Current.reset();
    fake->voices.clear();
    audio->PlaySound(1);
    EXPECT_EQ(fake->Of(Sound(1)).starts, 0);

    // A changed volume reaches every playing sound.
    ProfileManager::Current = std::make_shared<Profile>();
    profile().SoundVolume = 125;
    // Sound 1 is still in the manager's list, as no Update has run to drop it. Its voice was
    // cleared to volume 0, so 125 / 250 = 0.5 can only come from this call.
    audio->UpdateCurrentSoundsVolume();
    EXPECT_FLOAT_EQ(fake->Of(Sound(1)).volume, 0.5f);
}

// Slot 0 holds area music and slot 1 war music, and starting one empties the other.
// GetCurrentMusic returns whichever is in use, or null when both are empty.
TEST_F(AudioManagerTest, AreaAndWarMusicShareTwoSlots) {
    audio->Initialize();
    audio->PlayMusic(5);
    EXPECT_EQ(audio->get_MusicSlot(0).get(), &Music(5));
    EXPECT_FLOAT_EQ(fake->Of(Music(5)).volume, 0.4f);
    // Past the replay delay, so the unchanged start count shows that the manager did not ask
    // again, not that the fake refused.
    FrameClock::Now += 1000;
    audio->PlayMusic(5); // the same track goes on
    EXPECT_EQ(fake->Of(Music(5)).starts, 1);

    profile().EnableCombatMusic = false;
    // With combat music off the request is dropped entirely and the area track keeps its slot.
    audio->PlayMusic(6, true);
    EXPECT_EQ(audio->get_MusicSlot(0).get(), &Music(5));
    EXPECT_EQ(audio->get_MusicSlot(1), nullptr);

    profile().EnableCombatMusic = true;
    audio->PlayMusic(5, true); // the same track in war mode starts again in slot 1
    EXPECT_EQ(audio->get_MusicSlot(0), nullptr);
    EXPECT_EQ(audio->get_MusicSlot(1).get(), &Music(5));
    EXPECT_EQ(audio->get_LastMusicIndex(1), 5);
    EXPECT_EQ(fake->Of(Music(5)).starts, 2);
    EXPECT_EQ(audio->GetCurrentMusic().get(), &Music(5));

    audio->PlayMusic(6);
    EXPECT_EQ(audio->get_MusicSlot(0).get(), &Music(6));
    EXPECT_EQ(audio->get_MusicSlot(1), nullptr);
    audio->PlayMusic(40); // unknown: the area music stops
    EXPECT_EQ(audio->get_MusicSlot(0), nullptr);
    EXPECT_FALSE(fake->Of(Music(6)).playing);
    audio->PlayMusic(150);
    EXPECT_EQ(audio->GetCurrentMusic(), nullptr);

    // The login volume comes from the settings.
    Settings::Current->LoginMusicVolume = 125;
    audio->PlayMusic(78, false, true);
    EXPECT_FLOAT_EQ(fake->Of(Music(78)).volume, 0.5f);
    // Turning login music off silences the track through its volume.
    Settings::Current->LoginMusic = false;
    audio->UpdateCurrentMusicVolume(true);
    EXPECT_FLOAT_EQ(fake->Of(Music(78)).volume, 0.0f);
    profile().EnableMusic = false;
    // Track 5 last started at 2000, so without this step the fake would refuse it until 2100.
    // Music that is switched off still takes its slot, at volume 0.
    FrameClock::Now += 1000;
    audio->PlayMusic(5);
    EXPECT_EQ(audio->get_MusicSlot(0).get(), &Music(5));
    EXPECT_FLOAT_EQ(fake->Of(Music(5)).volume, 0.0f);
    audio->Update();
    // One slot is filled, so one Update feeds once.
    EXPECT_EQ(fake->feeds, 1);
}

// Muting works on two levels: the window events set the master volume at once, while each track's
// own volume follows at the next Update. That is why track 5 is still at 0 right after activation
// and returns to 0.4 only after Update.
TEST_F(AudioManagerTest, AnInactiveWindowMutesEverythingUnlessTheProfileSaysOtherwise) {
    audio->Initialize();
    ASSERT_TRUE(deactivated && activated);
    audio->PlayMusic(5);
    active = false;
    deactivated();
    EXPECT_EQ(fake->master, (std::vector<float>{0.0f}));
    audio->Update();
    EXPECT_FLOAT_EQ(fake->Of(Music(5)).volume, 0.0f);
    active = true;
    activated();
    EXPECT_EQ(fake->master, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(fake->Of(Music(5)).volume, 0.0f);
    audio->Update();
    EXPECT_FLOAT_EQ(fake->Of(Music(5)).volume, 0.4f);

    profile().ReproduceSoundsInBackground = true;
    active = false;
    deactivated();
    audio->Update();
    // With background playing on, deactivation doesn't touch the master volume, so no third value
    // is recorded.
    EXPECT_EQ(fake->master.size(), 2u);
    EXPECT_FLOAT_EQ(fake->Of(Music(5)).volume, 0.4f);
}

// Runs the real chain from a written sound file through the loader and cache to the platform
// voice. The Host is empty, yet the sound has its full 0.4, so absent callbacks don't mute it.
TEST(AudioManagerSmokeTest, ASoundPlaysThroughThePlatformOutput) {
    const auto dir = TestSupport::ScratchDir("audio-smoke");
    TestSupport::AudioDataWriter::WriteSoundMul(dir, {{2, "two", TestSupport::AudioDataWriter::Pcm(2000)}});
    EOFileManager files(0x07000000, dir, EOFilesOverrideMap(""));
    files.get_Sounds()->Load();
    Renderer::Sounds::Sound cache(*files.get_Sounds());
    ProfileManager::Current = std::make_shared<Profile>();
    FrameClock::Now = 1000;
    {
        // The backend reaches the cache through a reference, so the block ends the manager's life
        // before the files are disposed and the output is shut down.
        AudioManager audio(std::make_unique<AudioManagerPlatformBackend>([&] { return &cache; }), {});
        audio.Initialize();
        ASSERT_TRUE(audio.get_AudioAvailable());
        audio.PlaySound(2);
        ASSERT_EQ(audio.get_PlayingSounds().size(), 1u);
        const auto sound = audio.get_PlayingSounds().front();
        ASSERT_NE(sound->get_Voice(), nullptr);
        EXPECT_FLOAT_EQ(sound->get_Voice()->Volume(), 0.4f);
        audio.Update();
        EXPECT_EQ(audio.get_PlayingSounds().size(), 1u);
        FrameClock::Now = 1000 + 1000; // 2000 samples at 22050 Hz are long over
        audio.Update();
        EXPECT_TRUE(audio.get_PlayingSounds().empty());
        audio.StopMusic();
    }
    FrameClock::Now = 0;
    ProfileManager::Current.reset();
    files.Dispose();
    Platform::SoundEffect::Shutdown();
}

} // namespace
