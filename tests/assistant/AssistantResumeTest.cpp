// The resume record: its text form read leniently but strictly on kind, name and time, its file
// with the size limit, the age window, and the controller's resume after a new connection.
#include "assistant/AssistantResume.h"

#include <gtest/gtest.h>

#include <fstream>

#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantJournal.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/script/AssistantStore.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "game/PlayerMobile.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

// Each text must yield a whole record or none. The order of lines, unknown keys and blanks at the
// ends of a line or after the = do not matter, but a blank before the = spoils the key: "name
// =mining" leaves the record without a name. Keys and the kind are matched exactly, so "Routine"
// fails. A repeated key takes its last value, which makes at=5 followed by at=+7 read as 7.
TEST(AssistantResumeTest, TheTextReadsKindNameAndTimeAndNothingLess) {
    const AssistantResume routine{true, u"mining", 1700000000000};
    struct Case {
        const char* text;
        std::optional<AssistantResume> record;
    } cases[] = {
        {"kind=routine\nname=mining\nat=1700000000000\n", routine},
        {"at= 1700000000000 \n  name= mining \nkind=routine\nother=1\n", routine},
        {"kind=routine\nname =mining\nat=1", std::nullopt},
        {"kind=script\nname=x\nat=5\nat=+7", AssistantResume{false, u"x", 7}},
        {"kind=Routine\nname=mining\nat=1", std::nullopt},
        {"kind=routine\nname=\nat=1", std::nullopt},
        {"kind=routine\nname=mining\nat=soon", std::nullopt},
        {"kind=routine\nname=mining\nat=-1", std::nullopt},
        {"=routine\nkind\nname=mining\nat=1", std::nullopt},
        {"", std::nullopt},
    };
    // The text is streamed into the failure message, since the cases share one assertion and could
    // not be told apart otherwise.
    for (const Case& c : cases)
        EXPECT_EQ(AssistantResume::Parse(c.text), c.record) << c.text;
    EXPECT_EQ(AssistantResume::Parse(AssistantResume::Write(routine)), routine);
    // Writing has one fixed form, kind, name, at, each closed by a newline, and a name such as
    // @heal goes out unchanged.
    EXPECT_EQ(AssistantResume::Write(AssistantResume{false, u"@heal", 3}), "kind=script\nname=@heal\nat=3\n");
}

TEST(AssistantResumeTest, TheFileIsReadBelowItsLimitAndDeletedForNone) {
    const std::filesystem::path folder = TestSupport::ScratchDir("resume-file");
    const AssistantResume record{false, u"Loot", 42};
    AssistantResume::Save(folder, record);
    EXPECT_EQ(AssistantResume::Load(folder), record);
    // A .tmp file left beside the record would mean that Save did not finish its work.
    EXPECT_FALSE(std::filesystem::exists(folder / "assistant-resume.txt.tmp"));
    std::string text = AssistantResume::Write(record);
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before Load
    // runs. Padding with blanks brings the file to exactly 4095 bytes, the largest size still
    // read; one byte more gives no record although the text in front is still valid.
    std::ofstream(folder / "assistant-resume.txt", std::ios::binary)
        << text << std::string(4095 - text.size(), ' ');
    EXPECT_EQ(AssistantResume::Load(folder), record);
    std::ofstream(folder / "assistant-resume.txt", std::ios::binary)
        << text << std::string(4096 - text.size(), ' ');
    EXPECT_FALSE(AssistantResume::Load(folder));
    // Saving an empty optional is how the record is removed; no empty file stays behind.
    AssistantResume::Save(folder, std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder / "assistant-resume.txt"));
}

// Both ends of the window count as due: an age of 0 and an age of 900000 ms (15 * 60 * 1000). One
// millisecond more is too old, and a record one millisecond ahead of the clock is refused.
TEST(AssistantResumeTest, ARecordIsDueForFifteenMinutesAndNeverFromTheFuture) {
    const AssistantResume record{false, u"Loot", 1000000};
    EXPECT_TRUE(AssistantResume::Due(record, 1000000));
    EXPECT_TRUE(AssistantResume::Due(record, 1000000 + 900000));
    EXPECT_FALSE(AssistantResume::Due(record, 1000000 + 900001));
    EXPECT_FALSE(AssistantResume::Due(record, 999999));
    // The smallest 64-bit time guards the arithmetic: 0 minus that value does not fit in an int64,
    // so a plain subtraction could wrap and make this ancient record look like one from the future
    // or a recent one.
    EXPECT_FALSE(
        AssistantResume::Due(AssistantResume{false, u"Loot", std::numeric_limits<std::int64_t>::min()}, 0));
}

// Runs a real controller on two clocks that the tests move by hand: now drives the frames and
// their delays, wall stamps and ages the record. The services read the members through this at
// call time, so a test can change the clocks or the profile between frames.
class AssistantResumeFrameTest : public ::testing::Test {
protected:
    AssistantResumeFrameTest() : folder(TestSupport::ScratchDir("resume-frame")) {
        world.EnterWorld();
        VesmarAssistant::Services services;
        services.frameClock = [this] { return now; };
        services.profile = [this] { return profile; };
        services.wallClock = [this] { return wall; };
        services.profileFolder = [this] { return folder / "character"; };
        services.scriptsFolder = [this] { return folder / "scripts"; };
        services.print = [this](World&, const std::u16string& text, std::uint16_t hue) {
            printed.emplace_back(text, hue);
        };
        // The toast's text is dropped; its key and style are enough to tell a success from a
        // failure.
        services.toast = [this](World&, const std::u16string&, const std::string& key, std::int32_t style) {
            toasts.emplace_back(key, style);
        };
        assistant = std::make_unique<VesmarAssistant>(journal, std::move(services));
        assistant->SetPolicy(AssistantPolicy(AssistantFeatures::AllParts, 0, 0, 0, 0, 0, false, {}, true));
        // The script must be saved under its name, because a resume starts it from the store and
        // not from the text that ran before.
        AssistantStore(folder / "scripts").Write(u"Loot", u"pause 100000");
    }
    // Only the frame clock moves here. A test that wants the record to age or be stamped anew has
    // to advance wall itself.
    void Frame(std::uint32_t at) {
        now = at;
        assistant->Update(&world.Get());
    }
    // Reads the file anew on each call, so the checks see what was really written and not the
    // controller's memory.
    std::optional<AssistantResume> OnDisk() const { return AssistantResume::Load(folder / "character"); }

    std::filesystem::path folder;
    TestSupport::TestWorld world;
    AssistantJournal journal;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::uint32_t now = 1000;
    std::int64_t wall = 1700000000000;
    std::vector<std::pair<std::u16string, std::uint16_t>> printed;
    std::vector<std::pair<std::string, std::int32_t>> toasts;
    // Declared last so that it is destroyed first, while the journal, the clocks and the lists its
    // callbacks use still exist.
    std::unique_ptr<VesmarAssistant> assistant;
};

TEST_F(AssistantResumeFrameTest, ADroppedConnectionResumesTheScriptAfterTheDelayAndAHandStopForgetsIt) {
    // The first argument tells the connections apart: 1 here, and the later 2 is what the
    // controller takes for a reconnection.
    assistant->PacketSent(1, std::vector<std::uint8_t>{0x73, 0});
    Frame(1000);
    std::u16string error;
    ASSERT_TRUE(assistant->StartScript(&world.Get(), u"Loot", u"pause 100000", error));
    // The record is written at the start itself, so even a connection lost in the next moment
    // leaves something to resume.
    EXPECT_EQ(OnDisk(), (AssistantResume{false, u"Loot", wall}));
    wall += 30000;
    Frame(31000);
    EXPECT_EQ(OnDisk()->At, wall) << "refreshed while it runs";

    wall += 1000;
    assistant->PacketSent(2, std::vector<std::uint8_t>{0x73, 0});
    // This frame notices connection 2, stops the script and starts the delay of 5000 ms: at 36999
    // nothing runs yet, at 37000 the script is back.
    Frame(32000);
    EXPECT_EQ(assistant->get_Running(), 0);
    EXPECT_EQ(OnDisk()->At, wall) << "a stop for the new connection keeps the record, fresh";
    ASSERT_TRUE(assistant->get_PendingResume());
    Frame(36999);
    EXPECT_EQ(assistant->get_Running(), 0);
    Frame(37000);
    // get_Running gives 2 for a running script and 0 for nothing.
    ASSERT_EQ(assistant->get_Running(), 2);
    EXPECT_EQ(assistant->Runner().Title, u"Loot");
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(),
              std::make_pair(std::u16string(u"The assistant went back to \"Loot\" after the reconnection."),
                             std::uint16_t(946)));
    EXPECT_EQ(toasts.back(), std::make_pair(std::string("assistant-resumed"), 1));

    assistant->StopAll();
    EXPECT_FALSE(OnDisk()) << "a stop by hand deletes the file";
}

TEST_F(AssistantResumeFrameTest, AResumeWaitsWhileRefusedGivesUpAfterAMinuteAndReportsAMissingScript) {
    // The record is one second old and wall never moves in this test, so age cannot be what ends
    // the resume; only the frame clock can.
    AssistantResume::Save(folder / "character", AssistantResume{false, u"Loot", wall - 1000});
    profile->VesmarAssistantOn = false;
    assistant->PacketSent(1, std::vector<std::uint8_t>{0x73, 0});
    Frame(1000);
    ASSERT_TRUE(assistant->get_PendingResume());
    // The resume has been pending since 1000. Exactly 60000 ms later it is still tried, and at
    // 61001 it is dropped.
    Frame(61000);
    EXPECT_TRUE(assistant->get_PendingResume()) << "retried while the assistant is off";
    Frame(61001);
    EXPECT_FALSE(assistant->get_PendingResume());
    // Switching the assistant on afterwards must not revive a resume that was given up.
    profile->VesmarAssistantOn = true;
    Frame(70000);
    EXPECT_EQ(assistant->get_Running(), 0);

    AssistantStore(folder / "scripts").Delete(u"Loot");
    // Giving up did not spend the record: a new connection tries "Loot" again, and now meets the
    // deleted script once the delay from 80000 to 85000 is over.
    assistant->PacketSent(2, std::vector<std::uint8_t>{0x73, 0});
    Frame(80000);
    Frame(85000);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back().first,
              u"The assistant could not go back to \"Loot\": the script is no longer saved.");
    // Same key as a successful resume, but style 4 instead of 1.
    EXPECT_EQ(toasts.back(), std::make_pair(std::string("assistant-resumed"), 4));
    // The record goes with the report, otherwise each later connection would repeat the same
    // failure.
    EXPECT_FALSE(OnDisk());
}

TEST_F(AssistantResumeFrameTest, AnOldRecordOrTheSettingOffResumesNothing) {
    // One millisecond past the fifteen minutes.
    AssistantResume::Save(folder / "character", AssistantResume{false, u"Loot", wall - 900001});
    assistant->PacketSent(1, std::vector<std::uint8_t>{0x73, 0});
    Frame(1000);
    EXPECT_FALSE(assistant->get_PendingResume());
    EXPECT_TRUE(OnDisk()) << "an old record stays until a start or stop replaces it";
    profile->VesmarAssistantResume = false;
    // A fresh record this time, so only the setting can be the reason that nothing is pending.
    AssistantResume::Save(folder / "character", AssistantResume{false, u"Loot", wall});
    assistant->PacketSent(2, std::vector<std::uint8_t>{0x73, 0});
    Frame(2000);
    EXPECT_FALSE(assistant->get_PendingResume());
}

} // namespace
