/*
 * Checks how the record of installed files is kept in launcher.json and how the repair marker
 * beside it is set and cleared. Tests either save a record and read it back, or write the JSON by
 * hand to see how damage is handled. Damage to the structure ends the reading quietly with the
 * entries so far, whereas a number that does not fit a 64-bit integer throws. Saving goes through
 * a temporary file next to the record, so a failed save leaves what was there.
 */
#include "login/VesmarInstallRecord.h"

#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace InstallTest;
using VesmarInstall::Installed;
using VesmarInstall::Record;

const std::string HashA(64, 'a');
const std::string HashB(64, 'b');

class RecordTest : public Fixture {
protected:
    fs::path Root() const { return scratch / "root"; }
    // Takes the inside of the "installed" object, so several entries have to be joined with commas
    // by the caller.
    void WriteRecord(const std::string& installed) {
        WriteFile(Root() / "launcher.json", R"({"installed": {)" + installed + "}}");
    }
    // The size goes in as raw JSON text. That lets a test pass 1.5, or "1" with its quotes to get
    // a string where a number belongs.
    static std::string Entry(const std::string& key, const std::string& size = "1") {
        return "\"" + key + R"(": {"size": )" + size + R"(, "sha256": ")" + HashA + R"(", "modified": 100})";
    }
};

TEST_F(RecordTest, SavedRecordReadsBackWithKeysInByteOrder) {
    // The keys are given out of order on purpose. The largest 64-bit size would not survive a
    // detour through a double, which would turn 9223372036854775807 into 9223372036854775808.
    const Record record{{"data/b", {5, HashB, 1700000000}},
                        {"data/a", {0, HashA, -1}},
                        {"data/A", {9223372036854775807, HashA, 2}}};
    VesmarInstall::SaveRecord(Root() / "new", record);

    EXPECT_EQ(VesmarInstall::LoadRecord(Root() / "new"), record);
    const std::string text = ReadFile(Root() / "new" / "launcher.json");
    // Byte order puts "A" (0x41) before "a" (0x61); an order that ignores case would not fix these
    // two.
    EXPECT_LT(text.find("\"data/A\""), text.find("\"data/a\""));
    EXPECT_LT(text.find("\"data/a\""), text.find("\"data/b\""));
    EXPECT_LT(text.find("\"size\""), text.find("\"sha256\""));
    EXPECT_LT(text.find("\"sha256\""), text.find("\"modified\""));
    // The file must not begin with a UTF-8 byte order mark.
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_FALSE(fs::exists(Root() / "new" / "launcher.json.tmp"));
}

TEST_F(RecordTest, ReadingStopsQuietlyAtTheFirstBrokenEntryAndKeepsWhatCameBefore) {
    // Entries after the broken one are lost even when they are sound: with data/b incomplete,
    // data/c is not read and 1 entry remains; with data/c of the wrong kind, data/a and data/b
    // remain.
    const struct {
        const char* name;
        std::string text;
        std::size_t entries;
    } cases[] = {
        {"no file", "", 0},
        {"not JSON", "{\"installed\": {", 0},
        {"no installed", R"({"other": {}})", 0},
        {"installed not an object", R"({"installed": []})", 0},
        {"missing member",
         R"({"installed": {)" + Entry("data/a") + R"(, "data/b": {"size": 1}, )" + Entry("data/c") + "}}", 1},
        {"wrong kind",
         R"({"installed": {)" + Entry("data/a") + ", " + Entry("data/b") + ", " + Entry("data/c", "\"1\"") +
             ", " + Entry("data/d") + "}}",
         2},
        {"repeated key", R"({"installed": {)" + Entry("data/a", "1") + ", " + Entry("data/a", "2") + "}}", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the case before, without which "no file" and the counts would depend
        // on the order of the cases.
        fs::remove_all(Root());
        if (!c.text.empty())
            WriteFile(Root() / "launcher.json", c.text);
        EXPECT_EQ(VesmarInstall::LoadRecord(Root()).size(), c.entries);
    }
    // Reads the file left by the last case, so "repeated key" has to stay at the end of the table.
    // The later value wins: size 2, not 1.
    EXPECT_EQ(VesmarInstall::LoadRecord(Root()).at("data/a").Size, 2);
}

TEST_F(RecordTest, ANumberThatIsNotAWhole64BitNumberFailsTheRead) {
    // 1e3 is refused although its value is whole, because the notation counts. The last two lie
    // one above the largest and one below the smallest 64-bit number.
    for (const char* size : {"1.5", "1e3", "9223372036854775808", "-9223372036854775809"}) {
        SCOPED_TRACE(size);
        // The sound entry in front does not rescue the read: the call throws and returns no
        // partial record.
        WriteRecord(Entry("data/a") + ", " + Entry("data/b", size));
        try {
            VesmarInstall::LoadRecord(Root());
            ADD_FAILURE() << "no failure";
        } catch (const VesmarInstall::InstallError& e) {
            EXPECT_EQ(e.GetKind(), VesmarInstall::InstallError::Kind::Format);
        }
    }
}

TEST_F(RecordTest, SavingGoesThroughATemporaryFileAndLeavesTheOldRecordWhenItFails) {
    WriteFile(scratch / "outside" / "victim", "keep");
    fs::create_directories(Root());
    // A leftover temporary name is replaced, never written through.
    fs::create_symlink(scratch / "outside" / "victim", Root() / "launcher.json.tmp");
    VesmarInstall::SaveRecord(Root(), {{"data/a", {1, HashA, 2}}});
    EXPECT_EQ(ReadFile(scratch / "outside" / "victim"), "keep");
    // The record is readable under its own name, so the link was removed and not merely left
    // unwritten.
    EXPECT_EQ(VesmarInstall::LoadRecord(Root()).size(), 1u);

    // launcher.json cannot be replaced when a folder stands in its place.
    fs::remove(Root() / "launcher.json");
    // Creates launcher.json as a folder with something in it, which a rename of a file cannot
    // replace.
    WriteFile(Root() / "launcher.json" / "inside", "x");
    EXPECT_THROW(VesmarInstall::SaveRecord(Root(), {}), std::filesystem::filesystem_error);
    EXPECT_EQ(ReadFile(Root() / "launcher.json" / "inside"), "x");
    // A failed save also takes its temporary file away again.
    EXPECT_FALSE(fs::exists(Root() / "launcher.json.tmp"));
}

TEST_F(RecordTest, TheRepairMarkerIsAnEmptyFileInTheRoot) {
    TestSupport::LogCapture log;
    fs::create_directories(Root());
    EXPECT_FALSE(VesmarInstall::WantsRepair(Root()));
    // An empty root means there is no installation to ask about, and the answer is false.
    EXPECT_FALSE(VesmarInstall::WantsRepair(""));

    VesmarInstall::RequestRepair(Root());
    EXPECT_TRUE(VesmarInstall::WantsRepair(Root()));
    EXPECT_EQ(ReadFile(Root() / "repair"), "");

    VesmarInstall::ClearRepair(Root());
    VesmarInstall::ClearRepair(Root()); // gone already: no failure
    EXPECT_FALSE(VesmarInstall::WantsRepair(Root()));
    EXPECT_TRUE(log.Texts("Warning").empty());

    // A folder that is not empty resists the removal. Clearing reports that as one warning and
    // does not throw, so a stuck marker does not stop the caller.
    fs::create_directories(Root() / "repair" / "inside");
    VesmarInstall::ClearRepair(Root());
    ASSERT_EQ(log.Texts("Warning").size(), 1u);
    EXPECT_TRUE(log.Texts("Warning")[0].starts_with("Could not remove the repair marker: "));
}

} // namespace
