// The journal: the ring of lines, their fonts and the log files in a scratch program folder.
#include "game/managers/JournalManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "config/CRVEnviroment.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Clock.h"
#include "game/World.h"
#include "support/LogCapture.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// 2026-03-04 05:06:07 UTC.
constexpr std::time_t Start = 1772600767;

class JournalManagerTest : public ::testing::Test {
protected:
    // The expected timestamps are spelled out as text, so the process time zone is forced to UTC;
    // tzset makes the C library take up the changed TZ. The scratch folder carries the test's
    // name, which keeps log files of one test out of the listing of another. Profiles and journal
    // entries are static, so each test starts by replacing or emptying them.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = TestSupport::ScratchDir(std::string("Journal-") + info->name());
        CRVEnviroment::SetProgramFolderForTests(scratch);
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->SaveJournalToFile = false;
        ProfileManager::Global = std::make_shared<GlobalProfile>();
        // The lambda captures the fixture and reads now at each call, so a test moves time on by
        // changing now. TearDown has to reset the clock, or it would keep calling into a destroyed
        // fixture.
        Clock::SetWallSource([this] { return std::chrono::system_clock::from_time_t(now); });
        JournalManager::Entries().clear();
    }
    void TearDown() override {
        journal.CloseWriter();
        JournalManager::Entries().clear();
        Clock::ResetForTests();
        ProfileManager::Current.reset();
        ProfileManager::Global.reset();
        CRVEnviroment::SetProgramFolderForTests({});
    }

    // Fills in the arguments that these tests do not vary. By default a line has no speaker and no
    // serial and is unicode.
    void Add(const std::u16string& text, const std::u16string& name = u"",
             std::optional<std::uint32_t> serial = {}, bool unicode = true) {
        journal.Add(text, 33, name, serial, 1, unicode, 0);
    }
    fs::path Logs() const { return scratch / "Data" / "Client" / "JournalLogs"; }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // directory_iterator gives names in no fixed order, so they are sorted before being compared
    // with a list. It throws when the folder does not exist, so call this only after a logged line
    // or Touch has created it.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(Logs()))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Touch(const std::string& name) const {
        fs::create_directories(Logs());
        std::ofstream(Logs() / name) << "old";
    }

    fs::path scratch;
    std::time_t now = Start;
    JournalManager journal;
    TestSupport::LogCapture log;
};

TEST_F(JournalManagerTest, TheHundredAndFirstLineReusesTheOldest) {
    // Holding shared pointers to the entries keeps their memory alive, so an equal address later
    // means the same object and not a new one that happened to get the freed address. It also
    // shows the price of reuse: whoever keeps an old entry sees its text change.
    std::vector<std::shared_ptr<JournalEntry>> seen;
    const int token = journal.add_EntryAdded([&](const auto& entry) { seen.push_back(entry); });
    for (int i = 0; i < 100; ++i)
        Add(u"line");
    const JournalEntry* oldest = JournalManager::Entries().front().get();
    Add(u"newest");
    journal.remove_EntryAdded(token);
    Add(u"unseen");

    auto& entries = JournalManager::Entries();
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(seen.size(), 101u);
    EXPECT_EQ(entries[98].get(), oldest);
    EXPECT_EQ(entries[98]->Text, u"newest");
    EXPECT_EQ(entries.back()->Text, u"unseen");
}

// The assistant's role of the world's services, keeping the lines it is given.
class AssistantLineServices : public TestSupport::RecordingWorldServices {
public:
    void JournalLine(const std::u16string& text) override { lines.push_back(text); }
    std::vector<std::u16string> lines;
};

// The first line has the speaker Ardan, yet the assistant gets the bare text. A world's own
// manager adds to the same static Entries as the fixture's journal, hence the two entries counted
// at the end.
TEST_F(JournalManagerTest, AWorldsJournalGivesEveryLineWithoutItsSpeakerToTheAssistant) {
    AssistantLineServices services;
    TestSupport::SendCapture sent;
    World world(services, sent.Client());
    world.JournalManager->Add(u"Vend\u00EAs algo?", 0x3B2, u"Ardan", 0x100u, 0, true, 0);
    world.JournalManager->Add(u"You see: a rock", 0x3B2, u"", std::nullopt, 3, false, 1);
    EXPECT_EQ(services.lines, (std::vector<std::u16string>{u"Vend\u00EAs algo?", u"You see: a rock"}));
    EXPECT_EQ(JournalManager::Entries().back()->Name, u"") << "the game's own journal keeps its lines too";
    EXPECT_EQ(JournalManager::Entries().size(), 2u);
}

TEST_F(JournalManagerTest, FontFollowsTheProfile) {
    struct Case {
        const char* label;
        bool override;
        bool force;
        bool unicode;
        std::uint8_t font;
        bool storedUnicode;
    };
    // Without overrides an ascii line gets font 9 and a unicode line font 0. Overriding uses
    // ChatFont 5 and takes the unicode flag from the profile, so even a unicode line is stored as
    // not unicode. Forcing unicode is the last word: with both switches on, the result is font 0
    // and unicode, not 5.
    const Case cases[] = {
        {"ascii", false, false, false, 9, false},
        {"unicode", false, false, true, 0, true},
        {"override", true, false, true, 5, false},
        {"forced ascii", false, true, false, 0, true},
        {"override then forced", true, true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProfileManager::Current->OverrideAllFonts = c.override;
        ProfileManager::Current->ChatFont = 5;
        ProfileManager::Current->OverrideAllFontsIsUnicode = false;
        ProfileManager::Current->ForceUnicodeJournal = c.force;
        Add(u"text", u"", {}, c.unicode);
        EXPECT_EQ(JournalManager::Entries().back()->Font, c.font);
        EXPECT_EQ(JournalManager::Entries().back()->IsUnicode, c.storedUnicode);
    }
}

// The serial is padded to eight hex digits, 0x1234 becoming 0x00001234, and a line without one
// gets no angle brackets. A name of only spaces counts as no name, but its serial is still
// written.
TEST_F(JournalManagerTest, LogLinesNameTheSenderAndSerial) {
    ProfileManager::Global->JournalFileWithSerial = true;
    ProfileManager::Current->SaveJournalToFile = true;
    Add(u"Hello", u"Bob", 0x1234u);
    Add(u"System text");
    Add(u"Blank sender", u"  ", 0xABCDEF01u);
    // 61 seconds carry 05:06:07 over to 05:07:08. The file keeps the name it got from its first
    // line, so only the stamp inside changes.
    now += 61;
    Add(u"Ol\u00e1", u"Ann");

    ASSERT_EQ(Files(), std::vector<std::string>{"2026_03_04_05_06_07_journal.txt"});
    // The writer is still open here, so each line must have reached the disk without waiting for
    // CloseWriter. The accented letter is expected as the two UTF-8 bytes C3 A1.
    EXPECT_EQ(Read(journal.WriterPath()), "[03/04/2026 05:06:07]  <0x00001234> Bob: Hello\n"
                                          "[03/04/2026 05:06:07]  System text\n"
                                          "[03/04/2026 05:06:07]  <0xABCDEF01> Blank sender\n"
                                          "[03/04/2026 05:07:08]  Ann: Ol\xC3\xA1\n");
}

// The limit of 3 is applied to the old logs before the new one joins them: five become three by
// dropping 01 and 02, and the folder ends with four. Names are zero-padded from year to second, so
// sorting by name is sorting by time. A file not named like a journal, notes.txt, is neither
// counted nor deleted.
TEST_F(JournalManagerTest, RetentionKeepsTheNewestByName) {
    for (const char* name : {"2020_01_01_00_00_01_journal.txt", "2020_01_01_00_00_02_journal.txt",
                             "2020_01_01_00_00_03_journal.txt", "2020_01_01_00_00_04_journal.txt",
                             "2020_01_01_00_00_05_journal.txt", "notes.txt"})
        Touch(name);
    ProfileManager::Global->MaxJournalFiles = 3;
    ProfileManager::Current->SaveJournalToFile = true;
    Add(u"x");
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"2020_01_01_00_00_03_journal.txt", "2020_01_01_00_00_04_journal.txt",
                                        "2020_01_01_00_00_05_journal.txt", "2026_03_04_05_06_07_journal.txt",
                                        "notes.txt"}));
}

TEST_F(JournalManagerTest, NegativeRetentionKeepsAll) {
    Touch("2020_01_01_00_00_01_journal.txt");
    ProfileManager::Global->MaxJournalFiles = -1;
    ProfileManager::Current->SaveJournalToFile = true;
    Add(u"x");
    EXPECT_EQ(Files().size(), 2u);
}

// The clock stands still, and each CloseWriter makes the next line open a file, so all three want
// the same name. The later ones get _n001 and _n002. As 'j' sorts before 'n', the plain name stays
// ahead of them, and the digit 7 keeps them all before the next second's file.
TEST_F(JournalManagerTest, ANewFileInTheSameSecondNeverReplacesTheEarlierOne) {
    ProfileManager::Current->SaveJournalToFile = true;
    Add(u"first");
    journal.CloseWriter();
    Add(u"second");
    journal.CloseWriter();
    Add(u"third");
    const auto files = Files();
    ASSERT_EQ(files, (std::vector<std::string>{"2026_03_04_05_06_07_journal.txt",
                                               "2026_03_04_05_06_07_n001_journal.txt",
                                               "2026_03_04_05_06_07_n002_journal.txt"}));
    EXPECT_NE(Read(Logs() / files[0]).find("first"), std::string::npos);
    // Newest first by name, as the retention sorts them.
    EXPECT_LT(std::string("2026_03_04_05_06_07_journal.txt"), files[1]);
    EXPECT_LT(files[2], std::string("2026_03_04_05_06_08_journal.txt"));
}

TEST_F(JournalManagerTest, LoggingSwitchedOnMidSessionStartsAtTheNextLine) {
    Add(u"before");
    // While saving is off, not even the folder is created.
    EXPECT_FALSE(fs::exists(Logs()));
    ProfileManager::Current->SaveJournalToFile = true;
    // The file name and stamp come from 05:06:12, the time of the first saved line. The line added
    // earlier stays in memory only and is not written afterwards.
    now += 5;
    Add(u"after");
    ASSERT_EQ(Files(), std::vector<std::string>{"2026_03_04_05_06_12_journal.txt"});
    EXPECT_EQ(Read(journal.WriterPath()), "[03/04/2026 05:06:12]  after\n");
}

TEST_F(JournalManagerTest, AnOpenFailureTurnsLoggingOffAndNamesNoFolder) {
    // A file where the folder should be.
    fs::create_directories(scratch / "Data" / "Client");
    // A plain file now holds the folder's path, so the folder cannot be created and the writer
    // cannot open.
    std::ofstream(Logs()) << "in the way";
    ProfileManager::Current->SaveJournalToFile = true;
    Add(u"a");
    // The second line comes after the failure and must still enter the journal: a failed log costs
    // the file, not the entries.
    Add(u"b");
    EXPECT_TRUE(journal.get_WriterFailed());
    EXPECT_FALSE(journal.HasWriter());
    EXPECT_EQ(JournalManager::Entries().size(), 2u);
    EXPECT_TRUE(log.Contains("journal"));
    // The message may mention the journal, but not the path of the program folder.
    EXPECT_FALSE(log.Contains(scratch.string()));
}

} // namespace
