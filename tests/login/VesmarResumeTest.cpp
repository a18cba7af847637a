/*
 * Checks the record that lets a session be taken up again, kept as resume.json in a folder. Create
 * builds a record with its expiry, Save writes it through a temporary file, Read validates a file
 * without judging its age, and Load adds the expiry check and deletes what is broken or expired. A
 * valid file stays after Load, so the caller has to call Delete. The tests pass the time in, and
 * nothing here depends on the real clock.
 */
#include "login/VesmarResume.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "support/LogCapture.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;
using Json = nlohmann::ordered_json;

// Keeps the permission bits with set-id and sticky, and drops the file type that st_mode also
// carries. The zeroed struct makes a failed stat return 0 and not chance bits.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The rights are set by chmod after writing, because those of a newly created file also depend on
// the process's umask.
void WriteText(const fs::path& path, const std::string& text, unsigned mode = 0600) {
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Clock::time_point At(std::int64_t seconds, int milliseconds = 0) {
    // Seconds count from the Unix epoch; the milliseconds allow times just short of a full second.
    return Clock::time_point(std::chrono::seconds(seconds) + std::chrono::milliseconds(milliseconds));
}

VesmarResume::Record Sample() {
    VesmarResume::Session session;
    session.Host = "game.example.org";
    session.Port = 2593;
    session.Key = 0xDEADBEEF;
    session.Account = u"alice";
    session.ServerName = u"Vesmar";
    session.Character = u"B\u00F3b";
    session.ListFlags = 0x1F8;
    // The time is 900 ms into its second, which shows whether the expiry drops the fraction:
    // 1700000000 + 300 gives 1700000300.
    return VesmarResume::Create({0x0A, 0xFF}, 300, At(1'700'000'000, 900), session, 0x1234);
}

// The exact text of Sample on disk: the token bytes 0x0A and 0xFF become "0aff", 0xDEADBEEF is
// 3735928559, 0x1234 is 4660 and 0x1F8 is 504. The character's name is split into two literals
// because the b would otherwise be read as a further digit of the escape \xB3.
const std::string SampleJson = "{\n"
                               "  \"format\": 1,\n"
                               "  \"token\": \"0aff\",\n"
                               "  \"expires\": 1700000300,\n"
                               "  \"host\": \"game.example.org\",\n"
                               "  \"port\": 2593,\n"
                               "  \"key\": 3735928559,\n"
                               "  \"serial\": 4660,\n"
                               "  \"account\": \"alice\",\n"
                               "  \"server\": \"Vesmar\",\n"
                               "  \"character\": \"B\xC3\xB3"
                               "b\",\n"
                               "  \"flags\": 504\n"
                               "}";

class VesmarResumeTest : public ::testing::Test {
protected:
    // Must stay first: members are initialised in the order of declaration, and the two paths
    // below are built from it.
    fs::path folder = TestSupport::ScratchDir("root");
    fs::path file = folder / "resume.json";
    fs::path temporary = folder / "resume.json.tmp";
    TestSupport::LogCapture log;
};

TEST_F(VesmarResumeTest, SaveWritesTheMembersInOrderOwnerOnlyAndReadsBack) {
    const VesmarResume::Record record = Sample();
    // The expiry counts whole seconds from now's second.
    EXPECT_EQ(record.Expires, 1'700'000'300);
    VesmarResume::Save(folder, record);
    // Compares text and not parsed JSON, so the order of the members and the indentation are fixed
    // as well.
    EXPECT_EQ(ReadText(file), SampleJson);
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(VesmarResume::Read(file), record);
}

TEST_F(VesmarResumeTest, SavingAgainOverWiderRightsLeavesOneOwnerOnlyFile) {
    WriteText(file, "old", 0644);
    // Neither the old file nor a temporary one left behind may pass its wider rights on to the new
    // record.
    WriteText(temporary, "left by a crash", 0666);
    VesmarResume::Save(folder, Sample());
    VesmarResume::Record second = Sample();
    // A different serial lets the last check tell the second record from the first.
    second.Serial = 7;
    VesmarResume::Save(folder, second);
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_FALSE(fs::exists(temporary));
    // Counts the entries of the folder, so a leftover under some other name would be noticed too.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(VesmarResume::Read(file), second);
}

TEST_F(VesmarResumeTest, SaveIntoAMissingFolderFails) {
    EXPECT_THROW(VesmarResume::Save(folder / "missing", Sample()), std::filesystem::filesystem_error);
}

TEST_F(VesmarResumeTest, ReadAcceptsOnlyAWholeValidRecord) {
    const Json valid = Json::parse(SampleJson);
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        bool accepted;
    };
    // Most rows change one member of a valid record, so a refusal can be put down to that member.
    // The token has two digits for a byte: 510 digits are the 255 bytes still allowed, 512 are 256
    // and too many. Port runs from 1 to 65535, serial must not be 0, key may be. Server and
    // character may be null but not absent. The expiry has to fit a signed 64-bit number, and
    // 9223372036854775808 is one above its maximum.
    const Case cases[] = {
        {"as written", [](Json&) {}, true},
        {"token of 255 bytes", [](Json& j) { j["token"] = std::string(510, 'a'); }, true},
        {"token of 256 bytes", [](Json& j) { j["token"] = std::string(512, 'a'); }, false},
        {"empty token", [](Json& j) { j["token"] = ""; }, false},
        {"upper-case token", [](Json& j) { j["token"] = "0AFF"; }, true},
        {"odd token", [](Json& j) { j["token"] = "0af"; }, false},
        {"token not hexadecimal", [](Json& j) { j["token"] = "0g"; }, false},
        {"token a number", [](Json& j) { j["token"] = 10; }, false},
        {"format 2", [](Json& j) { j["format"] = 2; }, false},
        {"format 1.0", [](Json& j) { j["format"] = 1.0; }, false},
        {"format a text", [](Json& j) { j["format"] = "1"; }, false},
        {"no format", [](Json& j) { j.erase("format"); }, false},
        {"server null", [](Json& j) { j["server"] = nullptr; }, true},
        {"character null", [](Json& j) { j["character"] = nullptr; }, true},
        {"no server", [](Json& j) { j.erase("server"); }, false},
        {"no character", [](Json& j) { j.erase("character"); }, false},
        {"empty host", [](Json& j) { j["host"] = ""; }, false},
        {"host null", [](Json& j) { j["host"] = nullptr; }, false},
        {"empty account", [](Json& j) { j["account"] = ""; }, false},
        {"port 0", [](Json& j) { j["port"] = 0; }, false},
        {"port 65535", [](Json& j) { j["port"] = 65535; }, true},
        {"port 65536", [](Json& j) { j["port"] = 65536; }, false},
        {"port -1", [](Json& j) { j["port"] = -1; }, false},
        {"serial 0", [](Json& j) { j["serial"] = 0; }, false},
        {"serial 4294967296", [](Json& j) { j["serial"] = 4294967296LL; }, false},
        {"key 0", [](Json& j) { j["key"] = 0; }, true},
        {"key -1", [](Json& j) { j["key"] = -1; }, false},
        {"no key", [](Json& j) { j.erase("key"); }, false},
        {"flags 1.5", [](Json& j) { j["flags"] = 1.5; }, false},
        {"no flags", [](Json& j) { j.erase("flags"); }, false},
        {"negative expiry", [](Json& j) { j["expires"] = -5; }, true},
        {"expiry beyond 64 bits", [](Json& j) { j["expires"] = 9223372036854775808ULL; }, false},
        {"expiry a text", [](Json& j) { j["expires"] = "1700000300"; }, false},
        {"not an object", [](Json& j) { j = Json::array({1}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each row, so that changes do not add up.
        Json changed = valid;
        c.change(changed);
        WriteText(file, changed.dump(2));
        EXPECT_EQ(VesmarResume::Read(file).has_value(), c.accepted);
    }

    // A text cut off in the middle, a missing file and a folder in place of a file give no record,
    // and none of them throws.
    WriteText(file, "{\"format\": 1, \"token\": ");
    EXPECT_EQ(VesmarResume::Read(file), std::nullopt);
    EXPECT_EQ(VesmarResume::Read(folder / "missing.json"), std::nullopt);
    EXPECT_EQ(VesmarResume::Read(folder), std::nullopt);

    // Null texts read as empty ones.
    Json nulls = valid;
    nulls["server"] = nullptr;
    nulls["character"] = nullptr;
    WriteText(file, nulls.dump());
    const auto record = VesmarResume::Read(file);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Session.ServerName, u"");
    EXPECT_EQ(record->Session.Character, u"");
}

TEST_F(VesmarResumeTest, ExpiryIsReachedAtTheExpiringSecond) {
    VesmarResume::Record record = Sample();
    record.Expires = 1'000;
    // The expiring second itself already counts as expired: 999.999 is still valid, 1000.000 is
    // not.
    EXPECT_FALSE(VesmarResume::IsExpired(record, At(999, 999)));
    EXPECT_TRUE(VesmarResume::IsExpired(record, At(1'000)));
    EXPECT_TRUE(VesmarResume::IsExpired(record, At(1'000, 500)));
    EXPECT_TRUE(VesmarResume::IsExpired(record, At(5'000)));
}

TEST_F(VesmarResumeTest, LoadGivesAValidFileAndDeletesBrokenOrExpiredOnes) {
    const VesmarResume::Record record = Sample(); // expires at 1700000300

    // Nothing to load.
    EXPECT_EQ(VesmarResume::Load("", At(0)), std::nullopt);
    EXPECT_EQ(VesmarResume::Load(folder / "missing", At(0)), std::nullopt);
    EXPECT_EQ(VesmarResume::Load(folder, At(0)), std::nullopt);
    // Having no file is the normal case and leaves no line in the log, unlike a broken or expired
    // file.
    EXPECT_TRUE(log.Lines().empty()) << log.Text();

    // Valid: handed over and left for the caller.
    VesmarResume::Save(folder, record);
    // One millisecond before the expiry.
    EXPECT_EQ(VesmarResume::Load(folder, At(1'700'000'299, 999)), record);
    EXPECT_TRUE(fs::exists(file));

    // Expired at its own second.
    EXPECT_EQ(VesmarResume::Load(folder, At(1'700'000'300)), std::nullopt);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(log.Texts("Info"), std::vector<std::string>{"Resume: the token has expired, ignoring it"});

    // Broken.
    WriteText(file, "{\"format\": 2}");
    // The time is 0, so age cannot be the reason for the refusal, and the warning below is the one
    // for a broken file.
    EXPECT_EQ(VesmarResume::Load(folder, At(0)), std::nullopt);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{"Resume: resume.json is broken, ignoring it"});
}

TEST_F(VesmarResumeTest, PendingAndDelete) {
    EXPECT_FALSE(VesmarResume::Pending(""));
    EXPECT_FALSE(VesmarResume::Pending(folder));
    // Pending looks at whether the file is there and not at its content, so a true result does not
    // promise that Load will give a record.
    WriteText(file, "anything");
    EXPECT_TRUE(VesmarResume::Pending(folder));
    VesmarResume::Delete(folder);
    EXPECT_FALSE(VesmarResume::Pending(folder));
    // Deleting what is not there is no failure.
    VesmarResume::Delete(folder);
    VesmarResume::Delete("");
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(VesmarResumeTest, AFileThatCannotBeDeletedIsLoggedAndLeft) {
    // A folder in its place with something inside cannot be removed.
    fs::create_directories(file / "inside");
    EXPECT_EQ(VesmarResume::Load(folder, At(0)), std::nullopt);
    EXPECT_TRUE(fs::exists(file));
    const auto warnings = log.Texts("Warning");
    ASSERT_EQ(warnings.size(), 2u) << log.Text();
    EXPECT_EQ(warnings[0], "Resume: resume.json is broken, ignoring it");
    EXPECT_EQ(warnings[1].rfind("Resume: could not delete resume.json: ", 0), 0u) << warnings[1];
    // The message must go on after the colon with a reason. Its wording comes from the system, so
    // just the length is checked.
    EXPECT_GT(warnings[1].size(), std::string("Resume: could not delete resume.json: ").size());
}

} // namespace
