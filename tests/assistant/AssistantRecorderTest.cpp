// The macro recorder on the bytes the client really sends: each action is built by the client's
// own packet builders into a send capture, and the captured packets are fed to the recorder with a
// settable clock and a small game. Covers the recognition table, speech in both forms (with packed
// keywords too), drag and drop pairing, equips, targets, window replies, spells, skills and
// context-menu entries, the waits between steps, the step bound, and truncated copies of every
// recognised packet, which never record a half step.
#include "assistant/macros/AssistantRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assistant/macros/AssistantMacro.h"
#include "core/Utf.h"
#include "network/NetClientExtExtended.h"
#include "network/NetClientExtItems.h"
#include "network/NetClientExtPing.h"
#include "network/NetClientExtReplies.h"
#include "network/NetClientExtRequests.h"
#include "network/NetClientExtSpeech.h"
#include "network/NetClientExtTargets.h"
#include "support/SendCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace Ext = NetClientExt;

// The player and the rat have low serials and the objects start at 0x40000000, as is usual for
// mobiles and items in this protocol. Player and Pack are the two that the recorder writes as the
// words self and backpack.
constexpr std::uint32_t Player = 0x1234;
constexpr std::uint32_t Pack = 0x40000010;
constexpr std::uint32_t Arrows = 0x40001234;
constexpr std::uint32_t Chest = 0x40000200;
constexpr std::uint32_t Shield = 0x40000300;
constexpr std::uint32_t Rat = 0x2233;
constexpr std::int32_t NewClient = 0x07003200;

// The little the recorder may ask about the world. Lookups that find nothing are part of the
// tests: the recorder then writes a bare number and leaves the note out.
class SmallGame : public IRecorderGame {
public:
    std::uint32_t PlayerSerial() const override { return Player; }
    std::uint32_t BackpackSerial() const override { return Pack; }
    // Serials such as 0x40000900 are missing on purpose, and their steps must come out without an
    // item note.
    std::optional<RecordedThing> Thing(std::uint32_t serial) const override {
        const auto found = things.find(serial);
        return found == things.end() ? std::nullopt : std::optional(found->second);
    }
    // Only spell 5 and skill 21 have names, so spell 44 is recorded as cast 44 and skill 46 as
    // useskill 46.
    std::optional<std::u16string> SpellName(std::int32_t id) const override {
        return id == 5 ? std::optional<std::u16string>(u"Magic Arrow") : std::nullopt;
    }
    std::optional<std::u16string> SkillName(std::int32_t id) const override {
        return id == 21 ? std::optional<std::u16string>(u"Hiding") : std::nullopt;
    }

    // Graphic and hue come first and the amount last. The 20 arrows tell a partial lift from a
    // full one. The chest's name holds a line break and a #, which would break the comment on a
    // script line, and the shield's empty name must leave no trailing blank.
    std::map<std::uint32_t, RecordedThing> things{
        {Arrows, {0x0F3F, 0, u"arrows", true, 20}},
        {Chest, {0x0E42, 1150, u"chest\nof #old", true, 1}},
        {Rat, {0x00EE, 0, u"a rat", false, 1}},
        {Shield, {0x1B72, 0, u"", true, 1}},
    };
};

// Each test starts with a recorder already running. Packets wait in the capture until Feed hands
// them over, so a test decides which actions share a moment.
class AssistantRecorderTest : public ::testing::Test {
protected:
    AssistantRecorderTest() { recorder.Start(); }

    NetClient& Client() { return capture.Client(); }
    // Feeds every packet sent since the last call at the given time.
    void Feed(std::int64_t at) {
        // Take empties the capture, so no packet is fed twice. All packets of one call get the
        // same time, which makes the gap between them zero and leaves no pause.
        for (const Bytes& packet : capture.Take())
            recorder.Packet(at, packet.data(), packet.size());
    }
    // Reads the running recorder, because Stop would hand the steps over and empty the list.
    std::vector<std::string> Recorded() const {
        std::vector<std::string> lines;
        for (const MacroStep& step : recorder.Steps)
            lines.push_back(Utf::ToUtf8(step.get_Line()));
        return lines;
    }

    TestSupport::SendCapture capture{NewClient};
    // Declared before the recorder, which is constructed with it. Members are built in this order,
    // so the recorder is given an object that already exists.
    SmallGame game;
    AssistantRecorder recorder{game};
};

using Lines = std::vector<std::string>;

TEST_F(AssistantRecorderTest, UsesAttacksAndWarModeAreRecordedWithThePausesBetweenThem) {
    Ext::Send_DoubleClick(Client(), 0x40000900);
    Feed(1000);
    Ext::Send_DoubleClick(Client(), 0x40000900);
    // The gap is 2340 ms and is rounded to 2300. No pause comes before the first step, since there
    // is nothing to measure from.
    Feed(3340);
    // An attack on oneself leaves no step. The use after it is 80 ms later than the last one, too
    // short a gap for a pause.
    Ext::Send_AttackRequest(Client(), Player);
    Ext::Send_DoubleClick(Client(), Player);
    Feed(3420);
    Ext::Send_AttackRequest(Client(), Rat);
    // A full minute has passed, but a recorded pause stops at 10000 ms. The 999 ms that follow are
    // rounded to 1000.
    Feed(63420);
    Ext::Send_ChangeWarMode(Client(), true);
    Ext::Send_ChangeWarMode(Client(), false);
    Feed(63420 + 999);
    EXPECT_EQ(Recorded(), (Lines{"useobject 0x40000900", "pause 2300", "useobject 0x40000900", "useobject self",
                              "pause 10000", "attack 0x2233  # item 0x00EE 0 0x2233 a rat", "pause 1000",
                              "warmode on", "warmode off"}));
}

TEST_F(AssistantRecorderTest, SpeechIsRecordedFromBothFormsAndOnlyForRepeatableKinds) {
    // Three keywords in one call and a single one in another change the length of the block before
    // the text, which the recorder has to step over to find the words.
    const std::uint16_t keywords[] = {0x2A, 0x155, 0x3};
    // The speech type decides the verb: 0 is say, 2 emote, 8 whisper and 9 yell. Guild and
    // alliance talk (0x0D and 0x0E) and text of blanks alone leave no step. Double quotes become
    // single ones, because the recorded text itself stands in double quotes.
    Ext::Send_UnicodeSpeechRequest(Client(), u"hello \"you\"", 0, 3, 0x34, u"ENU", {});
    Ext::Send_UnicodeSpeechRequest(Client(), u"guards — help", 9, 3, 0x34, u"ENU", keywords);
    Ext::Send_UnicodeSpeechRequest(Client(), u"bows", 2, 3, 0x34, u"PTB", std::span(keywords, 1));
    Ext::Send_UnicodeSpeechRequest(Client(), u"psst", 8, 3, 0x34, u"ENU", {});
    Ext::Send_UnicodeSpeechRequest(Client(), u"guild talk", 0x0D, 3, 0x34, u"ENU", {});
    Ext::Send_UnicodeSpeechRequest(Client(), u"alliance", 0x0E, 3, 0x34, u"ENU", keywords);
    Ext::Send_UnicodeSpeechRequest(Client(), u"   ", 0, 3, 0x34, u"ENU", {});
    Ext::Send_ASCIISpeechRequest(Client(), u"olá", 0, 3, 0x34);
    Ext::Send_ASCIISpeechRequest(Client(), u"yelled", 9, 3, 0x34);
    Feed(0);
    EXPECT_EQ(Recorded(), (Lines{"say \"hello 'you'\"", "yell \"guards — help\"", "emote \"bows\"", "whisper \"psst\"",
                              "say \"olá\"", "yell \"yelled\""}));
}

TEST_F(AssistantRecorderTest, DragsPairTheirPickUpWithTheDropOfTheSameObject) {
    // A lift records nothing by itself; the step is written when the drop arrives. Five of the 20
    // arrows were taken, so the amount is part of the step.
    Ext::Send_PickUpRequest(Client(), Arrows, 5);
    Feed(1000);
    Ext::Send_DropRequest(Client(), Arrows, 10, 10, 0, 0, Chest);
    Feed(1800);
    // The whole stack was lifted, so no amount is written. The container 0xFFFFFFFF of the next
    // drop means the ground.
    Ext::Send_PickUpRequest(Client(), Arrows, 20);
    Feed(1850);
    // An older client's drop, one byte shorter.
    TestSupport::SendCapture old(0x05000000);
    Ext::Send_DropRequest_Old(old.Client(), Arrows, 1000, 1000, 5, 0xFFFFFFFF);
    for (const Bytes& packet : old.Take())
        recorder.Packet(2500, packet.data(), packet.size());
    Ext::Send_PickUpRequest(Client(), Arrows, 3);
    Feed(4000);
    // A drop of another object uses up the waiting lift, so the arrows dropped right after it have
    // no lift to pair with, and neither drop is recorded.
    Ext::Send_DropRequest(Client(), 0x40000999, 1, 1, 0, 0, Pack);
    Ext::Send_DropRequest(Client(), Arrows, 1, 1, 0, 0, Pack);
    Feed(4100);
    // The pause runs from the last recorded step to this lift: 4100 - 2500 = 1600. The failed drag
    // in between does not restart the count. The object is unknown and the amount is 0, so the
    // step carries neither a note nor an amount.
    Ext::Send_PickUpRequest(Client(), 0x40000777, 0);
    Feed(4100);
    Ext::Send_DropRequest(Client(), 0x40000777, 1, 1, 0, 0, Pack);
    Feed(4200);
    const std::string note = "  # item 0x0F3F 0 0x40001234 arrows";
    EXPECT_EQ(Recorded(), (Lines{"moveitem 0x40001234 0x40000200 5" + note, "moveitem 0x40001234 ground" + note,
                              "pause 1600", "moveitem 0x40000777 backpack"}));
}

TEST_F(AssistantRecorderTest, EquipsAreRecordedOnlyOntoThePlayer) {
    // Only the first pair counts. The second dresses the rat, and it also uses up its lift, so the
    // last request, though aimed at the player, has nothing to pair with.
    Ext::Send_PickUpRequest(Client(), Shield, 1);
    Ext::Send_EquipRequest(Client(), Shield, 2, Player);
    Ext::Send_PickUpRequest(Client(), Shield, 1);
    Ext::Send_EquipRequest(Client(), Shield, 2, Rat);
    Ext::Send_EquipRequest(Client(), Shield, 2, Player);
    Feed(0);
    EXPECT_EQ(Recorded(), (Lines{"equip 0x40000300  # item 0x1B72 0 0x40000300"}));
}

TEST_F(AssistantRecorderTest, SpeechDuringADragComesFirstAndTheDragIsNoPause) {
    Ext::Send_DoubleClick(Client(), Pack);
    Feed(0);
    // The lift waits while speech is recorded. The pause before the speech is 2000 - 0, with the
    // lift at 500 left out of it. The drop gets no pause, because its lift is older than the last
    // step.
    Ext::Send_PickUpRequest(Client(), Arrows, 20);
    Feed(500);
    Ext::Send_UnicodeSpeechRequest(Client(), u"moving", 0, 3, 0, u"ENU", {});
    Feed(2000);
    Ext::Send_DropRequest(Client(), Arrows, 1, 1, 0, 0, Chest);
    Feed(3000);
    // The line break and the # of the chest's name each become a blank, which is why two blanks
    // stand before old.
    Ext::Send_DoubleClick(Client(), Chest);
    Feed(3050);
    EXPECT_EQ(Recorded(), (Lines{"useobject backpack", "pause 2000", "say \"moving\"",
                              "moveitem 0x40001234 0x40000200  # item 0x0F3F 0 0x40001234 arrows",
                              "useobject 0x40000200  # item 0x0E42 1150 0x40000200 chest of  old"}));
}

TEST_F(AssistantRecorderTest, SpellsSkillsAndTargetsWaitForTheTarget) {
    Ext::Send_CastSpell(Client(), 5, NewClient);
    Feed(0);
    // After a cast the gap becomes a waitfortarget instead of a pause, so playback follows the
    // server's cursor. 1200 ms gives the least wait of 3000, while the 1600 ms of the next target
    // give 3500.
    Ext::Send_TargetObject(Client(), Rat, 0xEE, 10, 20, 0, 1, 0);
    Feed(1200);
    Ext::Send_CastSpell(Client(), 44, 0x06000000);
    Feed(1200);
    // The tile is written as x, y, z and graphic, and 0x0516 appears in decimal as 1302.
    Ext::Send_TargetXYZ(Client(), 0x0516, 1400, 1700, -5, 2, 0);
    Feed(2800);
    Ext::Send_UseSkill(Client(), 21);
    Ext::Send_UseSkill(Client(), 46);
    Feed(2850);
    // A cancelled target gets a plain pause even after a skill: 12000 - 2850 = 9150, rounded to
    // 9250. The second cancel comes 50 ms later and gets none.
    Ext::Send_TargetCancel(Client(), 0, 3, 0);
    Feed(12000);
    Ext::Send_TargetCancel(Client(), 0, 3, 0);
    Feed(12050);
    // A cast in its text form, with the spell number as digits followed by a blank. The digits
    // must be read up to that blank, and 29 has no name here.
    const Bytes fromBook{0x12, 0x00, 0x08, 0x27, '2', '9', ' ', 0x00};
    recorder.Packet(12050, fromBook.data(), fromBook.size());
    EXPECT_EQ(Recorded(), (Lines{"cast \"Magic Arrow\"", "waitfortarget 3000", "target 0x2233  # item 0x00EE 0 0x2233 a rat",
                              "cast 44", "waitfortarget 3500", "targettile 1400 1700 -5 1302", "useskill \"Hiding\"",
                              "useskill 46", "pause 9250", "canceltarget", "canceltarget", "cast 29"}));
}

TEST_F(AssistantRecorderTest, WindowRepliesWaitForTheirWindowAndSayWhatIsNotKept) {
    const std::uint32_t ticked[] = {7};
    const Ext::GumpTextEntry entry{3, u"name"};
    // The first reply has no earlier step to measure from, so no wait is written before it. Only
    // the window's type 0xABC is kept, not its serial 0x40000001.
    Ext::Send_GumpResponse(Client(), 0x40000001, 0xABC, 2, {}, {});
    Feed(100);
    // The gap of 10000 ms gives the longest wait, 15000, and the next reply, at the same moment,
    // gets the shortest, 3000. Ticks or typed text add the remark, whichever button was pressed.
    Ext::Send_GumpResponse(Client(), 0x40000001, 0xABC, 1, ticked, {});
    Feed(10100);
    Ext::Send_GumpResponse(Client(), 0x40000001, 0xABC, 0, {}, std::span(&entry, 1));
    Feed(10100);
    Ext::Send_VirtueGumpResponse(Client(), Player, 4); // too short to be a window reply
    Ext::Send_PopupMenuSelection(Client(), Rat, 3);
    Ext::Send_PopupMenuSelection(Client(), Player, 1);
    Feed(10100);
    EXPECT_EQ(Recorded(), (Lines{"replygump 2 0xABC", "waitforgump 0xABC 15000",
                              "replygump 1 0xABC  # ticks and text of the window are not kept", "waitforgump 0xABC 3000",
                              "replygump 0 0xABC  # ticks and text of the window are not kept",
                              "contextmenu 0x2233 3  # item 0x00EE 0 0x2233 a rat", "contextmenu self 1"}));
}

TEST_F(AssistantRecorderTest, WaitsAreRoundedAndBounded) {
    struct Round {
        std::int64_t gap, rounded;
    };
    // The grid grows with the gap: 50 ms below one second, 100 up to three seconds and 250 beyond.
    // Halves go up, so 125 gives 150 and 3125 gives 3250. Naming Round in the first element gives
    // the whole list its type.
    for (const Round r : {Round{100, 100}, {124, 100}, {125, 150}, {999, 1000}, {1049, 1000}, {2950, 3000},
                          {3124, 3000}, {3125, 3250}})
        EXPECT_EQ(AssistantRecorder::Round(r.gap), r.rounded) << r.gap;
    struct Wait {
        std::int64_t gap, wait;
    };
    // The wait is twice the gap, raised to the next 500 and kept between 3000 and 15000: 1750
    // gives 3500, but 1751 gives 3502 and so 4000. The huge gap must reach the upper bound without
    // overflowing.
    for (const Wait w : {Wait{0, 3000}, {1000, 3000}, {1600, 3500}, {1750, 3500}, {1751, 4000}, {10000, 15000},
                         {std::int64_t(1) << 60, 15000}})
        EXPECT_EQ(AssistantRecorder::WaitFor(w.gap), w.wait) << w.gap;

    Ext::Send_ChangeWarMode(Client(), true);
    Feed(5000);
    Ext::Send_ChangeWarMode(Client(), true);
    Feed(5080);
    Ext::Send_ChangeWarMode(Client(), true);
    Feed(100); // a clock that went back counts as no gap
    EXPECT_EQ(Recorded(), (Lines{"warmode on", "warmode on", "warmode on"}));
}

TEST_F(AssistantRecorderTest, NothingIsRecordedWhileIdleAndEachRecordingStartsAfresh) {
    // Start has already counted once. The lift changes no step and leaves the version alone, the
    // use raises it to 2 and Stop to 3, so a watcher can tell from the number that something
    // changed.
    EXPECT_EQ(recorder.Version, 1u);
    Ext::Send_PickUpRequest(Client(), Arrows, 5);
    Ext::Send_DoubleClick(Client(), Arrows);
    Feed(1000);
    const auto steps = recorder.Stop();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(recorder.Version, 3u);
    EXPECT_FALSE(recorder.Recording);
    EXPECT_TRUE(recorder.Steps.empty());
    // Packets that arrive after Stop must be ignored.
    Ext::Send_DoubleClick(Client(), Arrows);
    Feed(2000);
    EXPECT_TRUE(recorder.Steps.empty());
    // The first recording ended with a lift still waiting. Start has to drop it, or the chest drop
    // below would complete a drag begun before this recording. The last time is cleared too, so no
    // pause opens the new one.
    recorder.Start();
    EXPECT_EQ(recorder.LastAt, AssistantRecorder::Unset);
    EXPECT_FALSE(recorder.Pending);
    Ext::Send_DropRequest(Client(), Arrows, 1, 1, 0, 0, Chest);
    Ext::Send_DoubleClick(Client(), Arrows);
    Feed(9000);
    EXPECT_EQ(Recorded(), (Lines{"useobject 0x40001234  # item 0x0F3F 0 0x40001234 arrows"}));
    // An empty packet has no first byte to look at, so the length must be checked before the
    // pointer is read.
    recorder.Packet(9000, nullptr, 0);
}

TEST_F(AssistantRecorderTest, ARecordingKeepsAtMostTheStepsOfAMacroAndNeverAHalfStep) {
    // These 400 steps share one moment and therefore bring no pauses with them.
    for (int i = 0; i < 400; ++i)
        Ext::Send_ChangeWarMode(Client(), i % 2 == 0);
    Feed(0);
    std::int64_t at = 0;
    // Each use needs two steps, pause 500 and useobject, so 50 of them fill the remaining 100
    // places and the other 150 must change nothing. A recording that ended in a pause would show
    // that half a pair was kept.
    for (int i = 0; i < 200; ++i) {
        Ext::Send_DoubleClick(Client(), Pack);
        Feed(at += 500);
    }
    EXPECT_EQ(recorder.Steps.size(), AssistantMacro::MaxSteps);
    EXPECT_EQ(recorder.Steps.back().Verb, u"useobject");
    recorder.Stop();
}

TEST_F(AssistantRecorderTest, TruncatedCopiesOfEveryRecognisedPacketNeverRecordAHalfStep) {
    const std::uint32_t ticked[] = {7, 8};
    const std::uint16_t keywords[] = {0x2A, 0x155};
    Ext::Send_UnicodeSpeechRequest(Client(), u"hi there", 0, 3, 0, u"ENU", {});
    Ext::Send_UnicodeSpeechRequest(Client(), u"guards", 0, 3, 0, u"ENU", keywords);
    Ext::Send_ASCIISpeechRequest(Client(), u"hello", 0, 3, 0);
    Ext::Send_AttackRequest(Client(), Rat);
    Ext::Send_DoubleClick(Client(), Arrows);
    Ext::Send_PickUpRequest(Client(), Arrows, 5);
    Ext::Send_DropRequest(Client(), Arrows, 1, 1, 0, 0, Chest);
    Ext::Send_EquipRequest(Client(), Arrows, 2, Player);
    Ext::Send_UseSkill(Client(), 21);
    Ext::Send_CastSpell(Client(), 5, 0x06000000);
    Ext::Send_CastSpell(Client(), 5, NewClient);
    Ext::Send_TargetObject(Client(), Rat, 0xEE, 1, 2, 3, 1, 0);
    Ext::Send_TargetXYZ(Client(), 3, 1, 2, 3, 1, 0);
    Ext::Send_ChangeWarMode(Client(), true);
    Ext::Send_GumpResponse(Client(), 1, 2, 3, ticked, {});
    Ext::Send_PopupMenuSelection(Client(), Rat, 2);
    // The order of sending is kept, so packets[1] is the speech with keywords that the next lines
    // build on.
    std::vector<Bytes> packets = capture.Take();
    // Speech with unreadable text: a broken UTF-8 tail after the keywords, a lone surrogate.
    Bytes broken = packets[1];
    // The stray bytes go in before the closing zero, so they are part of the text. They are no
    // valid UTF-8: 0xFF cannot follow 0xC3, and 0xE2 0x82 lacks its third byte.
    broken.insert(broken.end() - 1, {0xC3, 0xFF, 0xE2, 0x82});
    packets.push_back(broken);
    packets.push_back(Bytes{0xAD, 0, 16, 0, 0, 0, 0, 3, 'E', 'N', 'U', 0, 0xD8, 0x01, 0, 0});
    // Speech marked as having keywords, whose count is far larger than the two bytes left could
    // hold.
    packets.push_back(Bytes{0xAD, 0, 14, 0xC0, 0, 0, 0, 3, 'E', 'N', 'U', 0, 0xFF, 0xF0});

    // The shortest copy of each packet that may record a step.
    const std::map<std::uint8_t, std::size_t> minimum{{0x03, 9},  {0xAD, 9}, {0x05, 5},  {0x06, 5},
                                                      {0x07, 99}, {0x08, 14}, {0x13, 10}, {0x12, 5},
                                                      {0x6C, 19}, {0x72, 2}, {0xB1, 19}, {0xBF, 9}};
    for (const Bytes& packet : packets) {
        // Length zero and the complete packet are both included.
        for (std::size_t length = 0; length <= packet.size(); ++length) {
            SCOPED_TRACE(testing::Message() << "packet 0x" << std::hex << int(packet[0]) << std::dec << " cut to "
                                            << length);
            // A new recorder for every cut keeps one copy from affecting the next. The waiting
            // lift of the arrows is set by hand, because without it the drop and equip packets
            // would record nothing at any length.
            AssistantRecorder cut(game);
            cut.Start();
            cut.Pending = AssistantRecorder::PendingLift{Arrows, 5, 0};
            cut.Packet(10, packet.data(), length);
            for (const MacroStep& step : cut.Steps) {
                EXPECT_FALSE(step.Verb.empty());
                // A recorded line must read back as the same step. This would show a half-read
                // field that still looks like a valid line.
                const auto again = MacroStep::Parse(step.get_Line());
                ASSERT_TRUE(again);
                EXPECT_EQ(*again, step);
            }
            // With no earlier step there is no pause to add, so one packet gives one step at the
            // most.
            EXPECT_LE(cut.Steps.size(), 1u);
            if (length < minimum.at(packet[0])) {
                EXPECT_TRUE(cut.Steps.empty());
            }
        }
    }
}

} // namespace
