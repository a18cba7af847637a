/*
 * Plays sound effects and music through the platform's voices and checks timing, volume, looping,
 * failure handling and the cache that hands both out. Sound effects are built straight from PCM
 * bytes and take the current time as an argument, so the tests set the clock themselves and never
 * wait. Music gets its decoder from an opener callback, which lets a test swap in a stream held in
 * memory. The voice then pulls chunks through GetBuffer, some of them already during Play. Sound
 * engine state is shared by the tests, so the fixture shuts it down after each one.
 */
#include "base/data/EOFileManager.h"
#include "base/sounds/EOMusic.h"
#include "base/sounds/EOSound.h"
#include "base/sounds/SoundsLoader.h"
#include "platform/DynamicSoundEffectInstance.h"
#include "platform/SoundEffect.h"
#include "render/Sound.h"
#include "support/AudioDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using A = TestSupport::AudioDataWriter;
using TestSupport::GameDataWriter;
using TestSupport::LogCapture;

std::filesystem::path Tone() {
    return TestSupport::SourceDir() / "tests/support/data/tone.mp3";
}

// A decoded track in memory; counts its reads and can fail on one.
class FakeStream : public EOMusic::DecoderStream {
public:
    // Fills the track with 1, 8, 15 and so on, wrapping within a byte, so it is never silence and
    // neighbouring bytes differ. The counter behind reads belongs to the test. failOn counts from
    // 1, and the default of -1 is never reached because the counter only goes up from 0.
    FakeStream(std::size_t bytes, int* reads, int failOn = -1) : reads_(reads), failOn_(failOn) {
        data_.resize(bytes);
        for (std::size_t i = 0; i < bytes; ++i)
            data_[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
        // The counter goes up before the comparison, so failOn = 2 lets the first read through and
        // throws on the second. It lives outside the stream, so it keeps counting if the opener
        // makes another one.
        if (++*reads_ == failOn_)
            throw std::runtime_error("broken frame");
        // At the end of the data the read comes back short, then as 0. A count of 0 is the only
        // sign that the track is over.
        const std::size_t n = std::min(count, data_.size() - position_);
        std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(position_), n, buffer);
        position_ += n;
        return n;
    }
    void Rewind() override { position_ = 0; }
    std::int32_t SampleRate() const override { return 22050; }
    const std::vector<std::uint8_t>& Data() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
    std::size_t position_ = 0;
    // Borrowed: the int must outlive the stream, so the tests declare it before the music that
    // owns the stream.
    int* reads_;
    int failOn_;
};

// Makes GetBuffer public, so a test can pull chunks by hand the way the voice does.
class ProbeMusic : public EOMusic {
public:
    using EOMusic::EOMusic;
    using EOMusic::GetBuffer;
};

class AudioTest : public ::testing::Test {
protected:
    // The call is static, so what it ends is not tied to one sound. Without it, voices started in
    // one test could carry over into the next.
    void TearDown() override { Platform::SoundEffect::Shutdown(); }
};

TEST_F(AudioTest, TheSoundDelayIsAboutHalfItsLength) {
    // Mono 16-bit sound at 22050 Hz takes 44100 bytes a second, so 88232 bytes last a little over
    // two seconds and half of that gives a delay of 1000 ms.
    EOSound sound(u"bell", 7, std::vector<std::uint8_t>(88232, 0));
    EXPECT_EQ(sound.get_Delay(), 1000u);
    EXPECT_EQ(sound.get_Frequency(), 22050);
    EXPECT_EQ(sound.get_Channels(), 1);
    EXPECT_FALSE(sound.IsPlaying(0));
    EXPECT_TRUE(sound.Play(5000));
    EXPECT_TRUE(sound.IsPlaying(5000));
    EXPECT_FALSE(sound.IsPlaying(5000 + 2001)); // 88232 bytes last 2000.7 ms
    // Played at 5000 with a delay of 1000, the sound may start again from 6000 on: 5999 is one
    // millisecond early, while 6000 passes although the first run would still be sounding.
    EXPECT_FALSE(sound.Play(5999));
    EXPECT_TRUE(sound.Play(6000));
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying(6000));

    // Lengths on both sides of 32 bytes must all give 0. A subtraction that slipped below zero
    // would show up here as a huge delay.
    for (const std::size_t bytes : {0u, 31u, 32u, 33u}) {
        SCOPED_TRACE(bytes);
        EOSound small(u"tiny", 1, std::vector<std::uint8_t>(bytes, 0));
        EXPECT_EQ(small.get_Delay(), 0u);
    }
    EOSound empty(u"none", 2, {});
    EXPECT_FALSE(empty.Play(100));
    EXPECT_TRUE(empty.Play(100) == false);
}

TEST_F(AudioTest, TheReplayGateIsAPlainComparisonWithTheNextPlayTime) {
    constexpr std::uint32_t Saturated = 0xFFFFFFFFu;
    // In the first case the gate stands at 2000 and the clock at 2147489648. Read as a signed
    // 32-bit difference that would be negative and block the sound, while the plain comparison
    // lets it play. In the second, 0xFFFFFFFF plus 1000 wraps to 999 in 32 bits, which the clock
    // is past.
    const struct {
        const char* name;
        std::uint32_t first;
        std::uint32_t again;
    } cases[] = {
        // Idle for more than 2^31 ms: long past the gate.
        {"long idle", 1000, 1000 + 0x80000000u + 5000},
        // The frame clock stops at its maximum; the sound keeps playing there.
        {"saturated clock", Saturated, Saturated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EOSound sound(u"bell", 7, std::vector<std::uint8_t>(88232, 0));
        ASSERT_TRUE(sound.Play(c.first));
        EXPECT_TRUE(sound.Play(c.again));
    }
    EOSound sound(u"bell", 7, std::vector<std::uint8_t>(88232, 0));
    // Adding 999 carries the clock over 0x80000000, yet it is still one millisecond short of the
    // gate, so crossing the sign bit must not open it.
    ASSERT_TRUE(sound.Play(0x7FFFFF00u));
    EXPECT_FALSE(sound.Play(0x7FFFFF00u + 999)) << "the gate still holds inside the delay";
}

TEST_F(AudioTest, VolumesAreClampedAndTheFactorIsSubtracted) {
    EOSound sound(u"x", 1, A::Pcm(2000));
    sound.set_Volume(1.5f);
    EXPECT_EQ(sound.get_Volume(), 1.0f);
    sound.set_Volume(-2.0f);
    EXPECT_EQ(sound.get_Volume(), 0.0f);
    ASSERT_TRUE(sound.Play(0, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(sound.get_Volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound.get_VolumeFactor(), 0.4f);
    // 0.3 minus the factor 0.4 is below zero, so the voice is held at 0 while the sound itself
    // still reports 0.3.
    EXPECT_EQ(sound.get_Voice()->Volume(), 0.0f);
    // The factor given to Play stays in force for later changes: 0.9 - 0.4 = 0.5 on the voice.
    sound.set_Volume(0.9f);
    EXPECT_NEAR(sound.get_Voice()->Volume(), 0.5f, 1e-6);
    // After Dispose there is no voice left, and IsPlaying has to answer false without one.
    sound.Dispose();
    EXPECT_EQ(sound.get_Voice(), nullptr);
    EXPECT_FALSE(sound.IsPlaying(0));
}

TEST_F(AudioTest, NamesLoseMp3AndSoundsOrderByIndex) {
    EOSound theme(u"theme.mp3", 3, {});
    EXPECT_EQ(theme.get_Name(), u"theme");
    // Every ".mp3" in the name is taken out, not only the one at the end.
    EOSound odd(u"a.mp3b.mp3", 4, {});
    EXPECT_EQ(odd.get_Name(), u"ab");
    EXPECT_LT(theme.CompareTo(&odd), 0);
    EXPECT_GT(odd.CompareTo(&theme), 0);
    EXPECT_EQ(odd.CompareTo(&odd), 0);
    // A sound sorts before null, so the result is negative here as well.
    EXPECT_LT(odd.CompareTo(nullptr), 0);
}

TEST_F(AudioTest, RepeatingMusicFillsTheLastChunkFromTheStart) {
    int reads = 0;
    // Set again on each call of the opener, so it points at the newest stream. The music owns that
    // stream, and the pointer is good only as long as the music keeps it.
    FakeStream* stream = nullptr;
    ProbeMusic music(1, u"loop.mp3", true, "loop.mp3");
    music.set_Opener([&](const std::filesystem::path&) {
        auto made = std::make_unique<FakeStream>(EOMusic::ChunkSize + 1000, &reads);
        stream = made.get();
        return made;
    });
    ASSERT_TRUE(music.Play(0));
    EXPECT_EQ(music.get_Name(), u"loop");
    EXPECT_EQ(music.get_Channels(), 2);
    EXPECT_EQ(music.get_Delay(), 0u);
    EXPECT_TRUE(music.get_IsPlaying());
    // The first chunk and the queue of the voice's Play.
    EXPECT_LE(music.get_Voice()->PendingBufferCount(),
              Platform::DynamicSoundEffectInstance::TargetPendingBuffers);

    music.Stop();
    EXPECT_FALSE(music.get_IsPlaying());

    // A fresh start read straight through GetBuffer: one full chunk, then
    // the last 1000 bytes and 31768 from the start.
    ASSERT_TRUE(music.Play(20));
    music.get_Voice()->Stop(); // the voice stays; its queue is empty
    const std::vector<std::uint8_t>& data = stream->Data();
    // Play has already read ahead to fill the queue. Going back to byte 0 gives the two GetBuffer
    // calls below a known starting point.
    stream->Rewind();
    const auto full = music.GetBuffer();
    ASSERT_EQ(full.count, EOMusic::ChunkSize);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + EOMusic::ChunkSize, full.data.begin()));
    const auto wrapped = music.GetBuffer();
    ASSERT_EQ(wrapped.count, EOMusic::ChunkSize);
    EXPECT_TRUE(std::equal(data.begin() + EOMusic::ChunkSize, data.end(), wrapped.data.begin()));
    EXPECT_TRUE(
        std::equal(data.begin(), data.begin() + (EOMusic::ChunkSize - 1000), wrapped.data.begin() + 1000));
}

TEST_F(AudioTest, OnceMusicEndsWithoutRepeatTheFirstEmptyReadStopsIt) {
    int reads = 0;
    FakeStream* stream = nullptr;
    ProbeMusic music(2, u"once", false, "once.mp3");
    music.set_Opener([&](const std::filesystem::path&) {
        auto made = std::make_unique<FakeStream>(1500, &reads);
        stream = made.get();
        return made;
    });
    // Play still returns true: the track did start, even though it is over by the time the call
    // returns.
    ASSERT_TRUE(music.Play(0));
    // The first chunk held everything; the voice's refill read 0 bytes and stopped the track.
    EXPECT_FALSE(music.get_IsPlaying());
    EXPECT_EQ(music.GetBuffer().count, 0u);
    (void)stream;
}

TEST_F(AudioTest, DecodeFailuresAreLoggedAndStopTheTrack) {
    int reads = 0;
    ProbeMusic music(3, u"bad", true, "bad.mp3");
    music.set_Opener([&](const std::filesystem::path&) {
        // The first read succeeds, so Play can start. The second, made while the queue is being
        // filled, throws. The exception must not escape from Play; its message goes to the log as
        // an error.
        return std::make_unique<FakeStream>(EOMusic::ChunkSize * 10, &reads, 2);
    });
    LogCapture log;
    ASSERT_TRUE(music.Play(0));
    EXPECT_FALSE(music.get_IsPlaying());
    bool logged = false;
    for (const auto& line : log.Lines())
        logged = logged || (line.level == "Error" && line.text == "broken frame");
    EXPECT_TRUE(logged);
}

TEST_F(AudioTest, RealMp3FilesDecodeAndBrokenOnesDoNotPlay) {
    EOMusic tone(4, u"tone", false, Tone());
    ASSERT_TRUE(tone.Play(0));
    EXPECT_EQ(tone.get_Frequency(), 22050);
    // Half a second fits in the queue of Play, whose refill then reads the end and stops the track.
    EXPECT_FALSE(tone.get_IsPlaying());
    tone.Stop();

    auto stream = EOMusic::OpenMp3(Tone());
    // Half a second is 22050 * 4 / 2 = 44100 bytes, far less than four chunks, so a single read
    // reaches the end of the file.
    std::vector<std::uint8_t> pcm(EOMusic::ChunkSize * 4);
    const std::size_t decoded = stream->Read(pcm.data(), pcm.size());
    // Half a second of stereo 16-bit at 22050 Hz, give or take the encoder's padding.
    EXPECT_GT(decoded, 40000u);
    EXPECT_LT(decoded, 60000u);
    EXPECT_TRUE(std::any_of(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(decoded),
                            [](std::uint8_t b) { return b != 0; }));
    // The stream has just been read to its end, so this shows that Rewind makes it deliver data
    // again.
    stream->Rewind();
    EXPECT_EQ(stream->Read(pcm.data(), 100), 100u);

    const auto dir = TestSupport::ScratchDir("mp3");
    GameDataWriter::WriteText(dir / "noise.mp3", std::string(5000, 'z'));
    // A file that cannot be opened or holds no MP3 frames makes Play return false and logs
    // nothing, unlike a decoder that breaks in the middle of a track.
    for (const auto& path : {dir / "missing.mp3", dir / "noise.mp3"}) {
        SCOPED_TRACE(path.string());
        LogCapture log;
        EOMusic broken(5, u"broken", true, path);
        EXPECT_FALSE(broken.Play(0));
        EXPECT_FALSE(broken.get_IsPlaying());
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(AudioTest, TheCacheMakesEachSoundAndTrackOnce) {
    const auto dir = TestSupport::ScratchDir("cache");
    A::WriteSoundMul(dir, {{2, "two", A::Pcm(300)}});
    std::filesystem::create_directories(dir / "Music" / "Digital");
    // Track 1 is spelled differently from the file on disk and already carries its extension. All
    // of these files must exist before Load reads them.
    GameDataWriter::WriteText(dir / "Music" / "Digital" / "Config.txt", "0 tone loop\n1 Tone.MP3\n");
    std::filesystem::copy_file(Tone(), dir / "Music" / "Digital" / "tone.mp3");
    EOFileManager manager(0x07003200, dir, EOFilesOverrideMap(""));
    SoundsLoader& loader = *manager.get_Sounds();
    loader.Load();
    Renderer::Sounds::Sound cache(loader);
    EXPECT_TRUE(cache.get_UseDigitalMusicFolder());

    // 65535 and -1 lie outside the valid range, while 3 is a valid number without a sound. All of
    // them give null.
    EXPECT_EQ(cache.GetSound(65535), nullptr);
    EXPECT_EQ(cache.GetMusic(65535), nullptr);
    EXPECT_EQ(cache.GetSound(-1), nullptr);
    EXPECT_EQ(cache.GetSound(3), nullptr);
    const auto two = cache.GetSound(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->get_Index(), 2);
    EXPECT_EQ(two->get_Data().size(), 600u);
    EXPECT_EQ(cache.GetSound(2), two);

    // An own WAV file written later shows only after the cache forgets.
    std::filesystem::create_directories(dir / "Sounds");
    GameDataWriter::WriteFile(dir / "Sounds" / "3.wav", A::Wave(1, 22050, 16, A::Pcm(10)));
    loader.LoadOurs();
    // The null returned for 3 earlier was not kept, so the new file is found as soon as the loader
    // has listed it. Clearing matters for sounds already handed out: 2 comes back as a new object.
    EXPECT_NE(cache.GetSound(3), nullptr);
    cache.ClearSounds();
    EXPECT_NE(cache.GetSound(2), two);

    const auto music = cache.GetMusic(0);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->get_Repeat());
    EXPECT_EQ(music->get_Path(), dir / "Music" / "Digital" / "tone.mp3");
    EXPECT_EQ(cache.GetMusic(0), music);
    const auto spelled = cache.GetMusic(1);
    ASSERT_NE(spelled, nullptr);
    EXPECT_EQ(spelled->get_Path(), dir / "Music" / "Digital" / "tone.mp3"); // no second ".mp3"
    EXPECT_FALSE(spelled->get_Repeat());
    EXPECT_EQ(cache.GetMusic(2), nullptr);
    ASSERT_TRUE(music->Play(0));
    music->Stop();
    // The music list is static in SoundsLoader, and disposing the manager empties it for the tests
    // that follow.
    manager.Dispose();
}

} // namespace
