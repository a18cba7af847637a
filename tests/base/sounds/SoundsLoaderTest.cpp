/*
 * Checks how sound files on disk become PCM and how music numbers become file names. Each test
 * writes a small installation into a scratch folder and then loads it through an EOFileManager, so
 * the files have to be in place before Load. Sounds come in layers: container entries first, WAV
 * files from the Sounds folder in place of them, and Sound.def for numbers that are still empty.
 * The music list is static and outlives a loader, which is why the fixture disposes its manager.
 * Log messages are part of what is checked, so a LogCapture must exist before the call it watches.
 */
#include "base/sounds/SoundsLoader.h"
#include "base/ClientVersion.h"
#include "base/data/EOFileManager.h"
#include "core/Utf.h"
#include "support/AudioDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using A = TestSupport::AudioDataWriter;
using TestSupport::GameDataWriter;
using TestSupport::LogCapture;
using Bytes = GameDataWriter::Bytes;

// Level and text must match exactly, so rewording a warning in the loader breaks the tests that
// look for it.
bool HasWarning(const LogCapture& log, const std::string& text) {
    for (const auto& line : log.Lines())
        if (line.level == "Warning" && line.text == text)
            return true;
    return false;
}

class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = TestSupport::ScratchDir("sounds"); }
    void TearDown() override {
        // Tests that only use static functions, such as the one for ReadWave, never create a
        // manager.
        if (manager_)
            manager_->Dispose();
    }
    // Loads the scratch folder as it is now, as a client of the given version. The returned
    // reference belongs to manager_ and dies with the next Load.
    SoundsLoader& Load(std::int32_t version = V7050) {
        // The old manager has to go before the new one loads: both share the static music list,
        // and a later Dispose would empty what the new load had just filled.
        if (manager_)
            manager_->Dispose();
        manager_ = std::make_unique<EOFileManager>(version, dir_, EOFilesOverrideMap(""));
        manager_->get_Sounds()->Load();
        return *manager_->get_Sounds();
    }
    void Wav(const std::string& name, const Bytes& bytes) {
        std::filesystem::create_directories(dir_ / "Sounds");
        GameDataWriter::WriteFile(dir_ / "Sounds" / name, bytes);
    }
    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
};

TEST_F(SoundsTest, ContainerEntriesGiveTheirNameAndPcm) {
    const Bytes pcm = A::Pcm(100);
    // Entry 5 is a bare header with no samples, and number 4 is a gap between two entries.
    A::WriteSoundMul(dir_, {{3, "step.wav", pcm}, {5, "x", {}}});
    SoundsLoader& loader = Load();
    const auto sound = loader.TryGetSound(3);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->pcm, pcm);
    // The name field is 40 bytes wide and is returned whole, so the tests compare only its first
    // characters.
    EXPECT_EQ(sound->name.size(), 40u); // the padding stays
    EXPECT_EQ(sound->name.substr(0, 8), u"step.wav");
    EXPECT_TRUE(loader.TryGetSound(5)); // header only: no samples, still a sound
    EXPECT_TRUE(loader.TryGetSound(5)->pcm.empty());
    EXPECT_FALSE(loader.TryGetSound(4));
    EXPECT_FALSE(loader.TryGetSound(-1));
    EXPECT_FALSE(loader.TryGetSound(100000));
}

TEST_F(SoundsTest, ShortEntriesAndMissingFiles) {
    // 39 bytes is one less than the 40-byte name header, so the entry cannot be a sound.
    GameDataWriter::WriteMul(dir_ / "sound.mul", dir_ / "soundidx.mul", {{.data = Bytes(39, 1)}});
    EXPECT_FALSE(Load().TryGetSound(0));

    std::filesystem::remove(dir_ / "soundidx.mul");
    manager_ = std::make_unique<EOFileManager>(V7050, dir_, EOFilesOverrideMap(""));
    // Caught by hand instead of with EXPECT_THROW, because the message is checked as well as the
    // type.
    try {
        manager_->get_Sounds()->Load();
        FAIL() << "no error";
    } catch (const EOFileLoader::FileNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "no sounds found");
    }
}

TEST_F(SoundsTest, ThePackedContainerOfAPackedInstallation) {
    const Bytes pcm = A::Pcm(64);
    // 65534 is the highest number a sound can have; 65535 is already refused.
    A::WriteSoundEop(dir_ / "soundLegacyMUL.eop", {{7, "packed", pcm}, {65534, "last", pcm}});
    GameDataWriter::WriteFile(dir_ / "MainMisc.eop", GameDataWriter::EopBuilder().Build());
    SoundsLoader& loader = Load();
    ASSERT_TRUE(loader.TryGetSound(7));
    EXPECT_EQ(loader.TryGetSound(7)->pcm, pcm);
    EXPECT_TRUE(loader.TryGetSound(65534));
    // An older client reads sound.mul, which is not there.
    manager_ = std::make_unique<EOFileManager>(0x06000000, dir_, EOFilesOverrideMap(""));
    EXPECT_THROW(manager_->get_Sounds()->Load(), EOFileLoader::FileNotFoundError);
}

TEST_F(SoundsTest, OwnWavFilesReplaceContainerSoundsOnlyInTheOneFormat) {
    A::WriteSoundMul(dir_, {{12, "game", A::Pcm(10)}, {13, "game13", A::Pcm(10)}});
    // 30 samples against the 10 in the container, so a mix-up of the two sources shows at once.
    const Bytes ours = A::Pcm(30, 100);
    Wav("12.wav", A::Wave(1, 22050, 16, ours));
    Wav("13.wav", A::Wave(2, 44100, 16, ours));
    // None of these counts as an own sound: a negative number, one past the range, a name that is
    // no number, and the wrong extension.
    for (const char* ignored : {"-1.wav", "65535.wav", "bell.wav", "14.txt"})
        Wav(ignored, A::Wave(1, 22050, 16, ours));
    LogCapture log;
    SoundsLoader& loader = Load();
    // 13 is listed too, although its format is refused. An entry in this list therefore does not
    // mean that the file is used, and 13 falls back to the container sound below.
    EXPECT_EQ(loader.get_OwnSounds().size(), 2u);
    auto twelve = loader.TryGetSound(12);
    ASSERT_TRUE(twelve);
    // An own sound is named after its file without the extension, and has no padding.
    EXPECT_EQ(twelve->name, u"12");
    EXPECT_EQ(twelve->pcm, ours);
    auto thirteen = loader.TryGetSound(13);
    ASSERT_TRUE(thirteen);
    EXPECT_EQ(thirteen->name.substr(0, 6), u"game13");
    EXPECT_TRUE(HasWarning(
        log, "13.wav is 44100Hz 2ch 16-bit; it has to be 22050 mono 16-bit, so it is being ignored"));
    EXPECT_TRUE(HasWarning(log, "") == false);

    // LoadOurs sees edits.
    std::filesystem::remove(dir_ / "Sounds" / "12.wav");
    // The list is built anew, so a deleted file also disappears and the container sound shows
    // again.
    loader.LoadOurs();
    EXPECT_EQ(loader.TryGetSound(12)->name.substr(0, 4), u"game");
}

TEST_F(SoundsTest, ReadWaveWalksChunks) {
    const Bytes pcm = A::Pcm(8);
    // Builds one RIFF chunk: id, 32-bit size, data, and a zero byte after data of odd length,
    // since chunks start at even offsets. A size passed in replaces only the number in the header,
    // which lets a chunk claim more than it holds.
    auto chunk = [](std::string_view id, const Bytes& data, std::optional<std::int32_t> size = {}) {
        GameDataWriter::ByteWriter w;
        w.Raw(id).I32(size.value_or(static_cast<std::int32_t>(data.size()))).Raw(data);
        if (data.size() % 2 == 1 && !size)
            w.U8(0);
        return w.Take();
    };
    GameDataWriter::ByteWriter fmtData;
    // Plain PCM, mono, 22050 Hz, 44100 bytes a second, 2 bytes a frame, 16 bits: the one format
    // the loader takes.
    fmtData.U16(1).U16(1).U32(22050).U32(44100).U16(2).U16(16);
    GameDataWriter::ByteWriter badFmt;
    // The same layout at 8000 Hz, which would be refused if it were the format that counted.
    badFmt.U16(1).U16(1).U32(8000).U32(16000).U16(2).U16(16);
    auto riff = [](const std::vector<Bytes>& chunks) {
        GameDataWriter::ByteWriter w;
        Bytes body;
        for (const Bytes& c : chunks)
            body.insert(body.end(), c.begin(), c.end());
        // The RIFF size covers everything after itself: the four letters of WAVE and the chunks,
        // hence the + 4.
        w.Raw("RIFF").U32(static_cast<std::uint32_t>(body.size() + 4)).Raw("WAVE").Raw(body);
        // Brings short files up to 44 bytes, the length of a plain WAV header. With fmt alone a
        // file has 12 + 24 = 36 bytes, so 8 zeros follow, which read as a chunk of size 0 and not
        // as data.
        while (w.Size() < 44)
            w.U8(0);
        return w.Take();
    };
    // An empty pcm means the file must be refused. An empty warning means that the log is not
    // checked for that case.
    struct Case {
        const char* what;
        Bytes file;
        std::optional<Bytes> pcm;
        std::string warning;
    };
    // The LIST chunk has 3 bytes and a pad byte; a reader that missed the pad would look for fmt
    // one byte too early. With two fmt chunks the later one counts. Data that comes before any fmt
    // is judged against a format still at zero, which explains the 0Hz in that warning.
    const Case cases[] = {
        {"plain", A::Wave(1, 22050, 16, pcm), pcm, ""},
        {"odd chunk before fmt",
         riff({chunk("LIST", {1, 2, 3}), chunk("fmt ", fmtData.Get()), chunk("data", pcm)}), pcm, ""},
        {"later fmt replaces",
         riff({chunk("fmt ", badFmt.Get()), chunk("fmt ", fmtData.Get()), chunk("data", pcm)}), pcm, ""},
        {"data size past the end is cut", riff({chunk("fmt ", fmtData.Get()), chunk("data", {5, 6}, 1000)}),
         std::nullopt, ""},
        {"data before fmt", riff({chunk("data", pcm), chunk("fmt ", fmtData.Get())}), std::nullopt,
         "t.wav is 0Hz 0ch 0-bit; it has to be 22050 mono 16-bit, so it is being ignored"},
        {"no data", riff({chunk("fmt ", fmtData.Get())}), std::nullopt, "t.wav has no data chunk"},
        {"not riff", Bytes(60, 'x'), std::nullopt, "t.wav is not a WAV"},
        {"too short", Bytes{'R', 'I', 'F', 'F'}, std::nullopt, "t.wav is not a WAV"},
        {"8-bit", A::Wave(1, 22050, 8, pcm), std::nullopt,
         "t.wav is 22050Hz 1ch 8-bit; it has to be 22050 mono 16-bit, so it is being ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataWriter::WriteFile(dir_ / "t.wav", c.file);
        LogCapture log;
        const auto result = SoundsLoader::ReadWave(dir_ / "t.wav");
        // Checked on its own, so the empty pcm in its row is not what is expected. The header
        // claims 1000 bytes but only 5 and 6 are there, and the reader returns what the file holds
        // instead of refusing it.
        if (std::string(c.what) == "data size past the end is cut") {
            ASSERT_TRUE(result);
            EXPECT_GE(result->size(), 2u);
            EXPECT_EQ((*result)[0], 5);
            continue;
        }
        EXPECT_EQ(result, c.pcm);
        if (!c.warning.empty()) {
            EXPECT_TRUE(HasWarning(log, c.warning));
        }
    }
    LogCapture log;
    EXPECT_FALSE(SoundsLoader::ReadWave(dir_ / "missing.wav"));
    ASSERT_FALSE(log.Lines().empty());
    // rfind with position 0 tests for a prefix. The reason after the colon comes from the system
    // and may differ.
    EXPECT_EQ(log.Lines().back().text.rfind("could not read " + (dir_ / "missing.wav").string() + ": ", 0),
              0u);
}

TEST_F(SoundsTest, SoundDefFillsOnlyMissingSounds) {
    const Bytes a = A::Pcm(10, 1);
    const Bytes b = A::Pcm(10, 2);
    // a and b hold different samples, so the PCM tells which source filled a number. Entry 310
    // makes the container reach past 300 to 308, while 400 lies beyond its last entry.
    A::WriteSoundMul(dir_, {{1, "one", a}, {2, "two", b}, {301, "src", b}, {305, "has", a}, {310, "end", a}});
    // The last usable number in the braces wins, so {1 2} gives sound 2. A -1 clears what came
    // before it: {301, -1} leaves 300 empty, while {-1, 301} fills 302. In the line for 306,
    // numbers out of range or without a sound are passed over until 2 is reached. 301 and 305
    // already have sounds and keep them.
    GameDataWriter::WriteText(dir_ / "Sound.def", "300 {301, -1}\n"
                                                  "301 {1}\n"
                                                  "304\t{ 0x1 } # hexadecimal\n"
                                                  "302 {-1, 301}\n"
                                                  "303 {1 2}\n"
                                                  "305 {2}\n"
                                                  "306 {70000, -5, 309, 2}\n"
                                                  "307 7\n"
                                                  "65535 {1}\n"
                                                  "400 {1}\n"
                                                  "308 {1\n");
    LogCapture log;
    SoundsLoader& loader = Load();
    EXPECT_FALSE(loader.TryGetSound(300)); // -1 comes last
    EXPECT_EQ(loader.TryGetSound(301)->pcm, b);
    EXPECT_EQ(loader.TryGetSound(304)->pcm, a);
    EXPECT_EQ(loader.TryGetSound(302)->pcm, b);
    EXPECT_EQ(loader.TryGetSound(303)->pcm, b);
    EXPECT_EQ(loader.TryGetSound(305)->pcm, a);
    EXPECT_EQ(loader.TryGetSound(306)->pcm, b);
    EXPECT_FALSE(loader.TryGetSound(307));
    EXPECT_FALSE(loader.TryGetSound(308));
    EXPECT_FALSE(loader.TryGetSound(400));
    ASSERT_FALSE(log.Lines().empty());
    bool missing = false;
    // The unclosed brace is on the eleventh line. Other lines may be logged as well, so the whole
    // log is searched.
    for (const auto& line : log.Lines())
        missing = missing || (line.level == "Error" && line.text == "Missing } at line 11, in '" +
                                                                        (dir_ / "Sound.def").string() + "'");
    EXPECT_TRUE(missing);
}

TEST_F(SoundsTest, ConfigLinesAndTrueFileNames) {
    A::WriteMinimal(dir_);
    std::filesystem::create_directories(dir_ / "Music" / "Digital");
    GameDataWriter::WriteText(dir_ / "Music" / "Digital" / "Sailing.MP3", "x");
    GameDataWriter::WriteText(dir_ / "Music" / "Digital" / "x.mp3.bak", "x");
    SoundsLoader& loader = Load();
    struct Case {
        std::u16string line;
        bool parsed;
        std::int32_t index;
        std::string name;
        bool loop;
    };
    // Each separator splits on its own, so two blanks leave an empty name between them, and a
    // leading blank leaves an empty number, which fails. The word loop counts only in lower case.
    // Folders before the name are dropped, and the spelling found on disk replaces the one in the
    // line; a name without a file is kept as written.
    const Case cases[] = {
        {u"5 sailing.mp3 loop", true, 5, "Sailing.MP3", true},
        {u"5,sailing", true, 5, "Sailing.MP3", false},
        {u"5\tsailing\tLOOP", true, 5, "Sailing.MP3", false},
        {u"5  sailing", true, 5, "", false},
        {u"6 Music/Digital/sailing.mp3 loop", true, 6, "Sailing.MP3", true},
        {u"6 Music\\Digital\\sailing.mp3", true, 6, "Sailing.MP3", false},
        {u"7 unknown", true, 7, "unknown", false},
        {u"", false, 0, "", false},
        {u"# a comment of words", false, 0, "", false},
        {u"one two", false, 0, "", false},
        {u" 8 x", false, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.line));
        const auto parsed = loader.TryParseConfigLine(c.line);
        ASSERT_EQ(parsed.has_value(), c.parsed);
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->index, c.index);
        EXPECT_EQ(parsed->fileName, c.name);
        EXPECT_EQ(parsed->loop, c.loop);
    }
    // Created after the loop, so that warnings from the lines above do not count here.
    LogCapture log;
    EXPECT_EQ(loader.GetTrueFileName("nothing"), "nothing");
    EXPECT_TRUE(HasWarning(log, "No File found known as nothing"));
    std::filesystem::create_directories(dir_ / "Music" / "Other");
    GameDataWriter::WriteText(dir_ / "Music" / "Other" / "SAILING.mp3", "x");
    const std::string chosen = loader.GetTrueFileName("sailing");
    // The search goes through the folders below Music and now finds two spellings. The order in
    // which a directory is listed is not fixed, so either may be chosen.
    EXPECT_TRUE(chosen == "SAILING.mp3" || chosen == "Sailing.MP3");
    EXPECT_TRUE(HasWarning(log,
                           "Ambiguous File reference for sailing. More than one file found with different "
                           "spellings."));
}

TEST_F(SoundsTest, MusicListFromTheConfigOrTheBuiltInTracks) {
    A::WriteMinimal(dir_);
    Load();
    // Without a Config.txt the built-in list is used; its 67 tracks have the numbers 0 to 66.
    ASSERT_EQ(SoundsLoader::BuiltInMusic().size(), 67u);
    EXPECT_TRUE(SoundsLoader::TryGetMusicData(66)->loop);
    EXPECT_FALSE(SoundsLoader::TryGetMusicData(67));
    EXPECT_EQ(SoundsLoader::TryGetMusicData(1)->fileName, "create1");
    EXPECT_FALSE(SoundsLoader::TryGetMusicData(1)->loop);
    EXPECT_EQ(SoundsLoader::TryGetMusicData(51)->fileName, "Taiko");
    manager_->Dispose();
    EXPECT_FALSE(SoundsLoader::TryGetMusicData(0)); // ClearResources empties the list

    std::filesystem::create_directories(dir_ / "Music" / "Digital");
    // The file starts with a UTF-8 byte order mark, which must not spoil the first number. The
    // literal is split after it because a hex escape takes in every hex digit that follows, the 3
    // included. Number 3 appears twice, and the later line wins.
    GameDataWriter::WriteText(dir_ / "Music" / "Digital" / "Config.txt", "\xEF\xBB\xBF"
                                                                         "3 digital loop\r\n3 again\n");
    GameDataWriter::WriteText(dir_ / "Music" / "Config.txt", "4 plain loop\n");
    // The two versions differ by one and sit on either side of the switch: from 0x04000B63 on the
    // config in Music/Digital is read, before that the one in Music.
    Load(0x04000B63);
    EXPECT_EQ(SoundsLoader::TryGetMusicData(3)->fileName, "again");
    EXPECT_FALSE(SoundsLoader::TryGetMusicData(4));
    // A config replaces the built-in tracks instead of adding to them.
    EXPECT_FALSE(SoundsLoader::TryGetMusicData(0));
    manager_->Dispose();
    Load(0x04000B62);
    EXPECT_EQ(SoundsLoader::TryGetMusicData(4)->fileName, "plain");
    EXPECT_TRUE(SoundsLoader::TryGetMusicData(4)->loop);
    EXPECT_FALSE(SoundsLoader::TryGetMusicData(3));
}

} // namespace
