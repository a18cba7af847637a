/*
 * Checks which text a packet and error code give, once with a loaded cliloc table and once with
 * none. The fixture writes a cliloc file of five entries, so a code whose entry is in it shows the
 * file's text and other codes fall back on the built-in English. The login delay codes are tested
 * apart, since their text takes two numbers from an extra value.
 */
#include "game/ServerErrorMessages.h"

#include <gtest/gtest.h>

#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

namespace {

using T = TestSupport::TextDataWriter;

// The file's texts end in "(cliloc)" or, for the delay, have their own wording, so a result shows
// whether it came from the table or from the built-in text.
class ServerErrorMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vesmar::SetInterfaceCulture("");
        const auto dir = TestSupport::ScratchDir("server-errors");
        TestSupport::GameDataWriter::WriteFile(dir / "Cliloc.enu",
                                               T::ClilocFile({{3000268, "far (cliloc)"},
                                                              {3000037, "no connect (cliloc)"},
                                                              {3000006, "exists (cliloc)"},
                                                              {3000023, "cannot (cliloc)"},
                                                              {1161061, "wait ~1_MIN~ of ~2_MAX~ minutes"}}));
        // The cliloc file has to be in the folder before this, because the manager is pointed at
        // the folder and Load reads the table from it.
        manager_ = std::make_unique<EOFileManager>(0x07003200, dir, EOFilesOverrideMap(""));
        clilocs_ = manager_->get_Clilocs();
        clilocs_->Load("ENU");
    }
    // Runs before the members are destroyed, so the static source is cleared while the loader
    // still exists.
    void TearDown() override { Vesmar::SetClilocSource(nullptr); }

    std::unique_ptr<EOFileManager> manager_;
    // Points to the loader got from manager_ and is not freed here; it is usable only while
    // manager_ lives.
    ClilocLoader* clilocs_ = nullptr;
};

TEST_F(ServerErrorMessagesTest, CodesPickTheClilocFirstAndClampToTheLastEntry) {
    // The two texts differ in four rows, one for each plain cliloc in the file. Codes past the end
    // of a table take its last entry, as 0x82 with 200 or 0x85 with 255 do, but 0x53 answers 11
    // and 12 with a numbered unknown error. A packet without a table, 0x1C, gives an empty text.
    const struct {
        std::uint8_t packet, code;
        const char16_t* withTable;
        const char16_t* withoutTable;
    } cases[] = {
        {0x27, 1, u"far (cliloc)", u"That is too far away."},
        {0x27, 0, u"You can not pick that up.", u"You can not pick that up."},
        {0x27, 9, u"You are already holding an item.", u"You are already holding an item."},
        {0x82, 200, u"no connect (cliloc)",
         u"Couldn't connect to Vesmar Shard.  Please try again in a few moments."},
        {0x82, 4, u"Communication problem.", u"Communication problem."},
        {0x82, 3, u"Your account credentials are invalid.", u"Your account credentials are invalid."},
        {0x85, 3,
         u"That character is not old enough to delete. The character must be 7 days old before it can be "
         u"deleted.",
         u"That character is not old enough to delete. The character must be 7 days old before it can be "
         u"deleted."},
        {0x85, 255, u"cannot (cliloc)", u"Couldn't carry out your request."},
        {0x53, 2, u"exists (cliloc)", u"This character already exists.\nPlaying..."},
        {0x53, 4,
         u"The client could not attach to the game server. It must have been taken down, please wait a few "
         u"minutes and try again.",
         u"The client could not attach to the game server. It must have been taken down, please wait a few "
         u"minutes "
         u"and try again."},
        {0x53, 8, u"Could not attach to game server.", u"Could not attach to game server."},
        {0x53, 10, u"Invalid name", u"Invalid name"},
        {0x53, 12, u"Unknown error #12", u"Unknown error #12"},
        {0x53, 11, u"Unknown error #11", u"Unknown error #11"},
        {0x1C, 1, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.packet) << " " << std::dec << int(c.code));
        EXPECT_EQ(ServerErrorMessages::GetError(clilocs_, c.packet, c.code), c.withTable);
        EXPECT_EQ(ServerErrorMessages::GetError(nullptr, c.packet, c.code), c.withoutTable);
    }
}

TEST_F(ServerErrorMessagesTest, LoginDelaysFillTheirClilocWithBothHalvesOfExtra) {
    // The low half, 20, fills the first placeholder and the high half, 30, the second.
    const std::uint64_t extra = std::uint64_t{30} << 32 | 20;
    EXPECT_EQ(ServerErrorMessages::GetError(clilocs_, 0x53, 13, extra), u"wait 20 of 30 minutes");
    // Both halves are read as unsigned: all bits set must print 4294967295, not -1.
    EXPECT_EQ(ServerErrorMessages::GetLoginError(clilocs_, 13, std::uint64_t{0xFFFFFFFF} << 32 | 0xFFFFFFFF),
              u"wait 4294967295 of 4294967295 minutes");
    // Code 14 uses the next cliloc, 1161062. The delay texts have no built-in English, so without
    // a loader the result is the marker for a missing entry.
    EXPECT_EQ(ServerErrorMessages::GetLoginError(nullptr, 14, extra), ClilocLoader::MissingText(1161062));
}

} // namespace
