// Running macros on a small world: the step machine with its waits, the action kinds and the
// packets they send.
#include "game/managers/MacroManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "base/text/ResGeneral.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Macro.h"
#include "game/MacroObject.h"
#include "game/MacroObjectString.h"
#include "game/PlayerMobile.h"
#include "game/RecordingGameWindows.h"
#include "game/World.h"
#include "game/WorldFixture.h"
#include "game/managers/TargetManager.h"
#include "support/FakeClipboard.h"
#include "support/TestPaths.h"

namespace {

using WorldTest::Bytes;
using WorldTest::Ids;
using WorldTest::U16;
using WorldTest::U32;
using T = MacroType;
using S = MacroSubType;

// Serials from 0x40000000 up name items and low ones such as 0x20 name mobiles, so a test can tell
// from a packet's serial which thing the macro acted on.
constexpr std::uint32_t Player = WorldTest::WorldHarness::PlayerSerial;
constexpr std::uint32_t Backpack = 0x40000001;
constexpr std::uint32_t Sword = 0x40000002;
constexpr std::uint32_t Shield = 0x40000003;
constexpr std::uint32_t Other = 0x20;
constexpr std::uint16_t BandageGraphic = 3617;

// The text of a unicode speech request without keywords.
std::u16string SpokenText(const Bytes& p) {
    // The text starts at byte 12, after the id, length, type, hue, font and language fields. It is
    // read as 16-bit units up to the zero terminator, and the bound on at + 1 keeps a packet
    // without a terminator from being read past its end.
    std::u16string text;
    for (std::size_t at = 12; at + 1 < p.size() && U16(p, at) != 0; at += 2)
        text.push_back(static_cast<char16_t>(U16(p, at)));
    return text;
}

// One line of a test macro. A null text and an empty one are different inputs: null builds a plain
// MacroObject, while u"" builds a MacroObjectString with nothing in it. The pointer is not owned,
// so the tests pass literals.
struct Step {
    T code;
    S sub = S::MSC_NONE;
    const char16_t* text = nullptr;
};

// Gives each test a fresh profile, a player with a backpack, a clock it moves by hand and
// recorders for packets, messages and window calls. A test starts a macro with Run, moves time on
// with Frame and then reads what was recorded.
class MacroRunTest : public WorldTest::WorldFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because EnterWorld and ItemIn below need its world. The
        // profile is replaced before the player enters, so settings from outside cannot reach the
        // test.
        WorldFixture::SetUp();
        savedProfile = ProfileManager::Current;
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->BandageSelfOld = false;
        // The sink captures this fixture, so TearDown has to clear it before the object goes away.
        GameActions::MessageSink = [this](World&, const GameActions::Message& m) { printed.push_back(m); };
        EnterWorld(100, 100).Graphic = 400;
        ItemIn(Backpack, *world->Player).Layer = 21;
        // Waits are deadlines on this clock: a delay of 500 started here is due at 10500.
        FrameClock::Now = 10000;
        // Throws away whatever the set-up sent, so the first Take in a test returns the macro's
        // packets alone.
        sink.Take();
    }
    void TearDown() override {
        // Sink, profile and clock are global, so they are put back here; otherwise the next test
        // would print into a dead fixture or start with this one's profile and time.
        GameActions::MessageSink = nullptr;
        ProfileManager::Current = savedProfile;
        FrameClock::Now = 0;
        WorldFixture::TearDown();
    }

    MacroManager& Macros() { return *world->MacroManager; }

    // Starts a run of the steps as a trigger does.
    void Run(const std::vector<Step>& steps) {
        auto macro = std::make_unique<Macro>(u"test");
        for (const Step& s : steps) {
            // Tests for null and not for emptiness, so that an empty text still reaches the macro
            // as a string step.
            if (s.text)
                macro->PushStep(std::make_unique<MacroObjectString>(s.code, s.sub, s.text));
            else
                macro->PushStep(std::make_unique<MacroObject>(s.code, s.sub));
        }
        // The manager takes ownership and hands back a plain pointer, which is used to find the
        // first step. Earlier macros of the same test are not removed; each run just moves
        // CurrentStep to the new one.
        Macro* added = Macros().PushToBack(std::move(macro));
        Macros().CurrentStep = added->FirstStep();
        // Drops a deadline left by an earlier run, so a wait in this macro starts afresh.
        Macros().TargetWaitDeadline = 0;
        // One Update carries on through the steps until one has to wait, so a macro without waits
        // is finished when Run returns and CurrentStep is null.
        Macros().Update();
    }
    void Frame(std::uint32_t ms) {
        // The clock moves before the update, so a step that falls due exactly at the new time is
        // already seen as due.
        FrameClock::Now += ms;
        Macros().Update();
    }
    void OpenCursor() {
        // Puts up the cursor as a server request would. Nothing is sent here; the answer comes
        // from the macro step that uses the cursor.
        world->TargetManager->SetTargeting(TargetingKind::ServerObject, 7, TargetFlags::Neutral);
    }

    GameTest::RecordingGameWindows windows;
    std::vector<GameActions::Message> printed;
    std::shared_ptr<Profile> savedProfile;
};

// Emote puts asterisks round its text, and Yell has no hue of its own but takes the speech hue,
// which is why its row repeats 0x0101.
TEST_F(MacroRunTest, SpeechKindsSendTheirTypeHueAndText) {
    struct Case {
        T code;
        std::uint8_t type;
        std::uint16_t hue;
        std::u16string said;
    };
    Profile& profile = *ProfileManager::Current;
    // Three different hues, so a kind that read the wrong setting would show up in the packet.
    profile.SpeechHue = 0x0101;
    profile.EmoteHue = 0x0202;
    profile.WhisperHue = 0x0303;
    const Case cases[] = {
        {T::Say, 0, 0x0101, u"hi"},
        {T::Emote, 2, 0x0202, u"*hi*"},
        {T::Whisper, 8, 0x0303, u"hi"},
        {T::Yell, 9, 0x0101, u"hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // The same kind runs with a text, an empty text and no text at all. A single packet shows
        // that the last two are passed over without stopping the run.
        Run({{c.code, S::MSC_NONE, u"hi"}, {c.code, S::MSC_NONE, u""}, {c.code}});
        const std::vector<Bytes> sent = sink.Take();
        ASSERT_EQ(Ids(sent), std::vector<std::uint8_t>{0xAD}) << "empty and missing texts say nothing";
        // In this packet byte 3 holds the speech type and bytes 4 and 5 the hue.
        EXPECT_EQ(sent[0][3], c.type);
        EXPECT_EQ(U16(sent[0], 4), c.hue);
        EXPECT_EQ(SpokenText(sent[0]), c.said);
        EXPECT_EQ(Macros().CurrentStep, nullptr);
    }
}

TEST_F(MacroRunTest, ADelayHoldsTheNextStepUntilItsTime) {
    // The blanks and the plus sign are there on purpose: " +500 " has to be read as 500. The first
    // text goes out at 10000 and the second is held until 10500.
    Run({{T::Say, S::MSC_NONE, u"a"}, {T::Delay, S::MSC_NONE, u" +500 "}, {T::Say, S::MSC_NONE, u"b"}});
    std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SpokenText(sent[0]), u"a");
    // At 10499 the step is still held; the one millisecond after it reaches 10500, and a delay is
    // over at its exact time.
    Frame(499);
    EXPECT_TRUE(sink.Take().empty());
    ASSERT_NE(Macros().CurrentStep, nullptr);
    Frame(1);
    sent = sink.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SpokenText(sent[0]), u"b");
    EXPECT_EQ(Macros().CurrentStep, nullptr);
}

TEST_F(MacroRunTest, DelaysThatEndTheRunOrDoNotParseDoNotWait) {
    // Letters, a trailing letter, nothing, and a blank between digits. None is read as a number,
    // not even in part, so "12x" does not wait 12 ms and the speech goes out in the same update.
    const char16_t* texts[] = {u"abc", u"12x", u"", u"5 5"};
    for (const char16_t* text : texts) {
        SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
        Run({{T::Delay, S::MSC_NONE, text}, {T::Say, S::MSC_NONE, u"go"}});
        EXPECT_EQ(sink.Take().size(), 1u);
        EXPECT_EQ(Macros().CurrentStep, nullptr);
    }
    // With no step behind it there is nothing to hold back, so even a valid number leaves no
    // current step.
    Run({{T::Delay, S::MSC_NONE, u"500"}});
    EXPECT_EQ(Macros().CurrentStep, nullptr) << "a last delay ends the run at once";
}

TEST_F(MacroRunTest, WaitForTargetAnswersACursorThatOpensOrGivesUpAfterFiveSeconds) {
    MobileAt(Other, 101, 100).Graphic = 400;
    // LastTarget answers with this stored entity, so it has to be set before the run.
    world->TargetManager->LastTargetInfo.SetEntity(Other);
    Run({{T::WaitForTarget}, {T::LastTarget}});
    // At 14000 the wait, which runs until 15000, is still on. Once the cursor is open the next
    // frame ends the wait and runs LastTarget in the same update, which also clears the deadline.
    Frame(4000);
    EXPECT_TRUE(sink.Take().empty());
    OpenCursor();
    Frame(16);
    std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(Ids(sent), std::vector<std::uint8_t>{0x6C});
    // In the target answer the serial of the chosen object starts at byte 7.
    EXPECT_EQ(U32(sent[0], 7), Other);
    EXPECT_EQ(Macros().CurrentStep, nullptr);
    EXPECT_EQ(Macros().TargetWaitDeadline, 0);

    // The clock stands at 14016, so the wait runs to 19016. At 19016 it still holds and at 19017
    // it gives up, unlike a delay, which ends at its exact time. LastTarget then runs without a
    // cursor and sends nothing.
    Run({{T::WaitForTarget}, {T::LastTarget}});
    Frame(5000);
    EXPECT_NE(Macros().CurrentStep, nullptr) << "the deadline itself still waits";
    Frame(1);
    EXPECT_EQ(Macros().CurrentStep, nullptr);
    EXPECT_TRUE(sink.Take().empty());
}

TEST_F(MacroRunTest, TargetSelfAnswersTheOpenCursorWithThePlayer) {
    // The cursor is opened before the run because TargetSelf has no wait of its own in this macro.
    OpenCursor();
    Run({{T::TargetSelf}});
    const std::vector<Bytes> sent = sink.Take();
    ASSERT_FALSE(sent.empty());
    ASSERT_EQ(sent[0].at(0), 0x6C);
    EXPECT_EQ(U32(sent[0], 7), Player);
}

// The sub codes run on without gaps while the spell ids jump between groups: 125 gives 64 but 126
// gives 101, and 198 gives 693 but 199 gives 701. Inside a group the distance holds, as 183 and
// 198 lie 15 apart and so do 678 and 693. The rows sit on the edges of groups, where a wrong
// offset would show.
TEST_F(MacroRunTest, CastSubCodesMapToTheCatalogueIds) {
    struct Case {
        S sub;
        std::int32_t id;
    };
    const Case cases[] = {
        {S::Clumsy, 1},
        {static_cast<S>(125), 64},
        {static_cast<S>(126), 101},
        {static_cast<S>(153), 401},
        {static_cast<S>(183), 678},
        {static_cast<S>(198), 693},
        {static_cast<S>(199), 701},
        {S::Despair, 706},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sub));
        // The mapping is checked directly and again through a cast step, so the step is known to
        // use the same table.
        EXPECT_EQ(MacroManager::SpellIdOf(static_cast<std::int32_t>(c.sub)), c.id);
        Run({{T::CastSpell, c.sub}});
        EXPECT_EQ(sink.Take().size(), 1u);
        EXPECT_EQ(GameActions::LastSpellIndex, c.id);
    }
    // Codes outside the table give -1 on both sides, and a cast step with such a code sends
    // nothing.
    EXPECT_EQ(MacroManager::SpellIdOf(205), -1) << "past the last mastery";
    EXPECT_EQ(MacroManager::SpellIdOf(61), -1);
}

TEST_F(MacroRunTest, UseSkillFollowsTheSkillTable) {
    const std::pair<S, std::int32_t> cases[] = {{S::Anatomy, 1}, {static_cast<S>(35), 35}, {S::Tracking, 38}};
    for (const auto& [sub, skill] : cases) {
        Run({{T::UseSkill, sub}});
        EXPECT_EQ(sink.Take().size(), 1u);
        // The packet is just counted; which skill was asked for is read from the index the action
        // keeps.
        EXPECT_EQ(GameActions::LastSkillIndex, skill);
    }
}

TEST_F(MacroRunTest, StepsThatAreNotOfferedOrOutOfTheirListDoNothing) {
    const Step cases[] = {
        {T::EquipLastWeapon},        {T::UseObject, static_cast<S>(1)}, {T::UsePotion, static_cast<S>(215)},
        {T::Open, S::MageSpellbook}, {T::UseSkill, static_cast<S>(44)}, {T::CastSpell, static_cast<S>(205)},
        {static_cast<T>(200)},
    };
    for (const Step& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // Bow follows as a marker. Exactly one 0x12 means the step before it sent nothing and did
        // not hold up the run.
        Run({c, {T::Bow}});
        EXPECT_EQ(Ids(sink.Take()), std::vector<std::uint8_t>{0x12}) << "the run goes on past it";
        EXPECT_TRUE(windows.calls.empty());
    }
}

TEST_F(MacroRunTest, OneShotRequestsSendTheirPackets) {
    struct Case {
        Step step;
        std::vector<std::uint8_t> ids;
    };
    // Several different requests travel under one packet id: door, salute and virtue under 0x12,
    // guild and quest log under 0xD7.
    const Case cases[] = {
        {{T::WarPeace}, {0x72}},       {{T::OpenDoor}, {0x12}},
        {{T::Salute}, {0x12}},         {{T::InvokeVirtue, S::Valor}, {0x12}},
        {{T::Open, S::Guild}, {0xD7}}, {{T::Open, S::QuestLog}, {0xD7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step.code));
        Run({c.step});
        EXPECT_EQ(Ids(sink.Take()), c.ids);
    }
}

// Taking off one item is a pick-up (0x07) and a drop (0x08). With both hands full the sword goes
// at once and the shield waits 400 ms as PendingUnequipSerial, while the step stays current.
TEST_F(MacroRunTest, DisarmPutsTheSecondHandAwayAfterAPause) {
    Item& sword = ItemIn(Sword, *world->Player);
    sword.Layer = 1;
    sword.Graphic = 0x0F5E;
    sword.Amount = 1;
    Item& shield = ItemIn(Shield, *world->Player);
    shield.Layer = 2;
    shield.Graphic = 0x1B76;
    shield.Amount = 1;
    Run({{T::ArmDisarm, S::BothHands}});
    std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(Ids(sent), (std::vector<std::uint8_t>{0x07, 0x08}));
    EXPECT_EQ(U32(sent[0], 1), Sword);
    EXPECT_EQ(Macros().PendingUnequipSerial, Shield);
    // Empties the held item by hand, before the second pick-up falls due at 10400.
    windows.hold.Clear();
    // 10399 is too early and 10400 is on time, so the pause ends at its exact time as a delay
    // does.
    Frame(399);
    EXPECT_TRUE(sink.Take().empty());
    Frame(1);
    sent = sink.Take();
    ASSERT_EQ(Ids(sent), (std::vector<std::uint8_t>{0x07, 0x08}));
    EXPECT_EQ(U32(sent[0], 1), Shield);
    EXPECT_EQ(Macros().CurrentStep, nullptr);
}

TEST_F(MacroRunTest, UpdateRangeStepsClampAndPrintTheRange) {
    struct Case {
        Step step;
        std::uint8_t range;
        std::u16string shown;
    };
    // The range stays between 5 and 255: lowering 5 leaves 5, raising 255 leaves 255, and a
    // request for 2 is lifted to 5. The second number is the range before the step.
    const Case cases[] = {
        {{T::DecreaseUpdateRange}, 5, u"5"},
        {{T::IncreaseUpdateRange}, 255, u"255"},
        {{T::SetUpdateRange, S::MSC_NONE, u"2"}, 24, u"5"},
        {{T::MaxUpdateRange}, 24, u"255"},
        // One sign only: not a number, so nothing happens.
        {{T::SetUpdateRange, S::MSC_NONE, u"+-300"}, 24, u""},
    };
    for (const Case& c : cases) {
        printed.clear();
        world->ViewRange = c.range;
        Run({c.step});
        // An empty expected text stands for a step that must not print, so there is no message to
        // compare.
        if (c.shown.empty()) {
            EXPECT_TRUE(printed.empty());
            continue;
        }
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].text, u"View range: " + c.shown + u".");
    }
}

TEST_F(MacroRunTest, TheViewRangeStepsHandTheRangeToTheRangeSetting) {
    Run({{T::ModifyUpdateRange, S::MSC_NONE, u" 300 "}, {T::DefaultUpdateRange}});
    // The text " 300 " is trimmed, read as 300 and cut to 255 before it is handed on. The default
    // step hands on an empty optional, which means no manual range and not a range of zero.
    EXPECT_EQ(services.manualRanges, (std::vector<std::optional<std::int32_t>>{255, std::nullopt}));
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, u"View range: 255.");
    EXPECT_EQ(printed[1].text, u"The view range follows the game window again.");
}

TEST_F(MacroRunTest, UseStepsDoubleClickWhatTheyFind) {
    constexpr std::uint32_t Potion = 0x40000011;
    Item& potion = ItemIn(Potion, *world->Get(Backpack));
    // A potion is found by its graphic in the backpack: this one answers to CurePotion, while the
    // explosion potion at the end of the test finds nothing.
    potion.Graphic = 0x0F07;
    Item& shield = ItemIn(Shield, *world->Player);
    // The first hand is empty, so UseItemInHand has to find the item on layer 2.
    shield.Layer = 2;
    world->LastObject = Backpack;
    world->TargetManager->MacroTarget = Potion;
    struct Case {
        Step step;
        std::uint32_t used;
    };
    const Case cases[] = {
        {{T::LastObject}, Backpack},
        {{T::UseItemInHand}, Shield},
        {{T::UsePotion, S::CurePotion}, Potion},
        {{T::UseSelectedTarget}, Potion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step.code));
        Run({c.step});
        const std::vector<Bytes> sent = sink.Take();
        // A double click is packet 0x06 with the serial right after the id.
        ASSERT_EQ(Ids(sent), std::vector<std::uint8_t>{0x06});
        EXPECT_EQ(U32(sent[0], 1), c.used);
    }
    // No object in the world has this serial, so a remembered object that is gone is not
    // double-clicked.
    world->LastObject = 0x40000077;
    Run({{T::LastObject}, {T::UsePotion, S::ExplosionPotion}});
    EXPECT_TRUE(sink.Take().empty()) << "nothing to use";
}

// Grab sends nothing for an item yet; it prints the prompt and opens a cursor whose kind,
// GrabItem, says what the later click is for.
TEST_F(MacroRunTest, GrabAsksForTheItemWithTheCursor) {
    Run({{T::Grab}});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].text, ResGeneral::get_TargetAnItemToGrabIt());
    EXPECT_TRUE(world->TargetManager->IsTargeting);
    EXPECT_EQ(world->TargetManager->TargetingState, TargetingKind::GrabItem);
}

TEST_F(MacroRunTest, ProfileTogglesPrintTheirNewState) {
    Profile& profile = *ProfileManager::Current;
    // Four settings flip but two messages appear: the roof and name steps are silent, so the
    // second message belongs to the target system.
    Run({{T::AlwaysRun}, {T::TargetSystemOnOff}, {T::ToggleDrawRoofs}, {T::NamesOnOff}});
    EXPECT_TRUE(profile.AlwaysRun);
    EXPECT_FALSE(profile.UseNewTargetSystem);
    EXPECT_FALSE(profile.DrawRoofs);
    EXPECT_TRUE(profile.NameOverheadToggled);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, ResGeneral::get_AlwaysRunIsNowOn());
    EXPECT_EQ(printed[1].text, ResGeneral::get_TargetSystemOff());
    EXPECT_EQ(printed[0].hue, GameActions::NoticeHue);
}

TEST_F(MacroRunTest, WindowStepsCloseFoldAndUnfoldOpenWindows) {
    using Kind = IGameWindows::Kind;
    struct Case {
        Step step;
        Kind kind;
        std::uint32_t serial;
        bool folded;
        std::vector<std::string> calls;
    };
    const std::string p = std::to_string(Player);
    const std::string b = std::to_string(Backpack);
    constexpr std::uint32_t Book = 0x40000050;
    const std::string k = std::to_string(Book);
    // Each row opens one window and lists the calls the step may make on it. Minimize on a folded
    // window does nothing, while Maximize on an unfolded one brings it to the top. The four
    // spellbook codes act on whichever book is open. For the status window the player's own health
    // bar counts as its small form, so it can be closed or raised, but another mobile's bar is
    // left alone.
    const Case cases[] = {
        {{T::Close, S::Journal}, Kind::Journal, 0, false, {"Dispose"}},
        {{T::Close, S::Backpack}, Kind::Container, Backpack, false, {"Dispose " + b}},
        {{T::Minimize, S::Paperdoll},
         Kind::PaperDoll,
         Player,
         false,
         {"Minimize " + p, "RebuildPaperDoll " + p}},
        {{T::Minimize, S::Paperdoll}, Kind::PaperDoll, Player, true, {}},
        {{T::Maximize, S::Journal}, Kind::Journal, 0, true, {"Unfold"}},
        {{T::Maximize, S::Status}, Kind::Status, 0, false, {"BringOnTop"}},
        {{T::Close, S::WorldMap}, Kind::Journal, 0, false, {}},
        {{T::Close, S::MageSpellbook}, Kind::Spellbook, Book, false, {"Dispose " + k}},
        {{T::Close, S::MysticismSpellbook}, Kind::Spellbook, Book, false, {"Dispose " + k}},
        {{T::Minimize, S::BushidoSpellbook}, Kind::Spellbook, Book, false, {"Minimize " + k}},
        {{T::Maximize, S::NecroSpellbook}, Kind::Spellbook, Book, true, {"Unfold " + k}},
        {{T::Close, S::PartyManifest}, Kind::Party, 0, false, {"Dispose"}},
        {{T::Close, S::Status}, Kind::HealthBar, Player, false, {"Dispose " + p}},
        {{T::Close, S::Status}, Kind::HealthBar, Other, false, {}},
        {{T::Minimize, S::Status}, Kind::HealthBar, Player, false, {"BringOnTop " + p}},
        {{T::Minimize, S::Overview}, Kind::MiniMap, 0, false, {"MiniMapSmall"}},
        {{T::Maximize, S::Overview}, Kind::MiniMap, 0, false, {"MiniMapLarge"}},
        {{T::Maximize, S::Overview}, Kind::WorldMap, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step.sub));
        // The recorder outlives the loop, so windows and calls of the row before are cleared; a
        // leftover window could otherwise be the one the step finds.
        windows.open.clear();
        windows.calls.clear();
        windows.Open(c.kind, c.serial, c.folded);
        Run({c.step});
        EXPECT_EQ(windows.calls, c.calls);
    }
}

TEST_F(MacroRunTest, NewStyleBandagesUseTheBandageOnTheTargetAtOnce) {
    constexpr std::uint32_t Bandage = 0x40000009;
    ItemIn(Bandage, *world->Get(Backpack)).Graphic = BandageGraphic;
    MobileAt(Other, 101, 100).Graphic = 400;
    // With the new style BandageSelf needs no cursor and sends its request at once. BandageTarget
    // has no macro target yet and adds nothing, hence one packet for two steps.
    Run({{T::BandageSelf}, {T::BandageTarget}});
    EXPECT_EQ(sink.Take().size(), 1u) << "no macro target yet";
    world->TargetManager->MacroTarget = Other;
    Run({{T::BandageTarget}});
    const std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(sent.size(), 1u);
    // The request ends with the bandage serial and then the target serial, four bytes each, so
    // they are read from the end of the packet.
    EXPECT_EQ(U32(sent[0], sent[0].size() - 8), Bandage);
    EXPECT_EQ(U32(sent[0], sent[0].size() - 4), Other);
}

// The old way takes two stages: a double click on the bandage, then an answer to the cursor the
// server opens. AwaitingBandageTarget marks the time between them and keeps the step current.
TEST_F(MacroRunTest, OldStyleBandagesDoubleClickThenAnswerTheCursor) {
    constexpr std::uint32_t Bandage = 0x40000009;
    ProfileManager::Current->BandageSelfOld = true;
    ItemIn(Bandage, *world->Get(Backpack)).Graphic = BandageGraphic;
    Run({{T::BandageSelf}});
    std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(Ids(sent), std::vector<std::uint8_t>{0x06});
    EXPECT_EQ(U32(sent[0], 1), Bandage);
    EXPECT_TRUE(Macros().AwaitingBandageTarget);
    // A frame without a cursor must not double-click the bandage again.
    Frame(16);
    EXPECT_TRUE(sink.Take().empty());
    OpenCursor();
    Frame(16);
    sent = sink.Take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].at(0), 0x6C);
    EXPECT_EQ(U32(sent[0], 7), Player);
    EXPECT_FALSE(Macros().AwaitingBandageTarget);
    EXPECT_EQ(Macros().CurrentStep, nullptr);
}

TEST_F(MacroRunTest, SelectingATargetNamesItOrSaysItIsNotFound) {
    Mobile& other = MobileAt(Other, 101, 100);
    other.Graphic = 400;
    other.Name = u"Bob";
    Run({{T::SelectNearest, S::Mobile}});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].text, u"Target: Bob");
    // The message hangs on the player and not on the mobile that was picked.
    EXPECT_EQ(printed[0].entity, world->Player.get());
    // The selection is stored twice, as the macro target and as the last target, so steps that use
    // either one find the same mobile.
    EXPECT_EQ(world->TargetManager->MacroTarget, Other);
    EXPECT_EQ(world->TargetManager->LastTargetInfo.Serial, Other);
    printed.clear();
    // No entity has this serial, so the not-found text is printed in place of a name.
    Macros().SetLastTarget(0x1234);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].text, ResGeneral::get_EntityNotFound());
}

TEST_F(MacroRunTest, TheStatusWindowFoldsIntoThePlayersHealthBarAndBack) {
    using Kind = IGameWindows::Kind;
    struct Case {
        T code;
        Kind open;
        bool exclusive;
        std::vector<std::string> calls;
    };
    const std::string p = std::to_string(Player);
    // The new window takes the place of the old one: the health bar opens at the status window's
    // 30,40, and the status window at the bar's 50,60. When the two exclude each other, Minimize
    // disposes of the status window before it opens the bar; otherwise both stay open.
    const Case cases[] = {
        {T::Minimize, Kind::Status, true, {"Dispose", "OpenHealthBar " + p + " 30,40"}},
        {T::Minimize, Kind::Status, false, {"OpenHealthBar " + p + " 30,40"}},
        {T::Maximize, Kind::HealthBar, true, {"AddStatus 50,60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        ProfileManager::Current->StatusGumpBarMutuallyExclusive = c.exclusive;
        windows.open.clear();
        windows.calls.clear();
        // Positions are keyed by kind and serial: the status window goes under 0, the health bar
        // under the player it shows.
        windows.positions = {{{Kind::Status, 0}, {30, 40}}, {{Kind::HealthBar, Player}, {50, 60}}};
        windows.Open(c.open, c.open == Kind::HealthBar ? Player : 0);
        Run({{c.code, S::Status}});
        EXPECT_EQ(windows.calls, c.calls);
    }
}

TEST_F(MacroRunTest, InterfaceStepsReachTheirWindows) {
    using Kind = IGameWindows::Kind;
    struct Case {
        Step step;
        std::vector<Kind> open;
        std::vector<std::string> calls;
    };
    const std::string p = std::to_string(Player);
    TestSupport::FakeClipboard::Scope clipboard;
    // The text covers both clean-ups of a paste: the tab becomes three spaces and the carriage
    // return is dropped while the line feed stays, giving "a   b\nc".
    clipboard->text = "a\tb\r\nc";
    ProfileManager::Current->DefaultScale = 1.5f;
    // The buff step opens the window at 100,100 when there is none and disposes of it when there
    // is one. The counter bar step needs both an open bar and a slot number; with either missing
    // it makes no call.
    const Case cases[] = {
        {{T::Paste}, {}, {"PasteIntoChat a   b\nc"}},
        {{T::QuitGame}, {}, {"RequestQuitGame"}},
        {{T::CloseGump}, {}, {"CloseAllGumps"}},
        {{T::ToggleChatVisibility}, {}, {"ToggleChatVisibility"}},
        {{T::CloseAllHealthBars}, {}, {"CloseAllHealthBars " + p}},
        {{T::CloseInactiveHealthBars}, {}, {"CloseInactiveHealthBars " + p}},
        {{T::PetBarToggle}, {}, {"TogglePetBar"}},
        {{T::Open, S::Chat}, {}, {"OpenComms"}},
        {{T::Open, S::PartyManifest}, {}, {"OpenParty"}},
        {{T::Zoom, S::ZoomIn}, {}, {"ZoomIn"}},
        {{T::Zoom, S::ZoomOut}, {}, {"ZoomOut"}},
        {{T::Zoom, S::DefaultZoom}, {}, {"SetZoom"}},
        {{T::ToggleBuffIconGump}, {}, {"OpenBuffs 100,100"}},
        {{T::ToggleBuffIconGump}, {Kind::Buff}, {"Dispose"}},
        {{T::UseCounterBarSlot, S::MSC_NONE, u"3"}, {Kind::CounterBar}, {"UseCounterBarSlot 3"}},
        {{T::UseCounterBarSlot, S::MSC_NONE, u"3"}, {}, {}},
        {{T::UseCounterBarSlot}, {Kind::CounterBar}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step.code));
        windows.open.clear();
        windows.calls.clear();
        for (const Kind kind : c.open)
            windows.Open(kind);
        Run({c.step});
        EXPECT_EQ(windows.calls, c.calls);
        EXPECT_TRUE(sink.Take().empty()) << "no request reaches the server";
    }
    // The recorded "SetZoom" call carries no value, so the scale is checked here. No row after
    // DefaultZoom changes the zoom, so it is still the profile's 1.5.
    EXPECT_EQ(windows.zoom, 1.5f);
    clipboard->text = "";
    windows.calls.clear();
    Run({{T::Paste}});
    EXPECT_TRUE(windows.calls.empty()) << "an empty clipboard pastes nothing";
}

TEST_F(MacroRunTest, CloseCorpsesFollowsTheGridLootType) {
    using Kind = IGameWindows::Kind;
    constexpr std::uint32_t Corpse = 0x40000020;
    constexpr std::uint32_t Chest = 0x40000021;
    // The windows know serials alone, so the items have to be in the world for the step to tell a
    // corpse from a chest by its graphic.
    GroundItem(Corpse, 101, 100).Graphic = Item::CorpseGraphic;
    GroundItem(Chest, 102, 100).Graphic = 0x0E42;
    struct Case {
        std::int32_t gridLootType;
        bool corpseOpen;
        bool gridOpen;
    };
    // Type 0 closes the container window of the corpse, type 1 closes the grid window and type 2
    // closes both. Type 3 is outside these values and closes neither. The chest stays open
    // throughout.
    const Case cases[] = {{0, false, true}, {1, true, false}, {2, false, false}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridLootType);
        ProfileManager::Current->GridLootType = c.gridLootType;
        windows.open.clear();
        windows.Open(Kind::Container, Corpse);
        windows.Open(Kind::Container, Chest);
        windows.Open(Kind::GridLoot, Corpse);
        Run({{T::CloseCorpses}});
        EXPECT_EQ(windows.IsOpen(Kind::Container, Corpse), c.corpseOpen);
        EXPECT_EQ(windows.IsOpen(Kind::GridLoot, Corpse), c.gridOpen);
        EXPECT_TRUE(windows.IsOpen(Kind::Container, Chest));
    }
    // The windows of the last row are still open, so the corpse container is there to be closed.
    // TearDown puts the saved profile back.
    ProfileManager::Current.reset();
    Run({{T::CloseCorpses}});
    EXPECT_TRUE(windows.IsOpen(Kind::Container, Corpse)) << "without a profile nothing closes";
}

TEST_F(MacroRunTest, SaveDesktopWritesTheProfileAndTheWindowsIntoTheCharacterFolder) {
    // The fixture does not restore this global folder, so the test keeps it and puts it back at
    // the end. The checks between are EXPECT, which do not leave the test early.
    const std::filesystem::path savedFolder = ProfileManager::CharacterFolder;
    ProfileManager::CharacterFolder.clear();
    Run({{T::SaveDesktop}});
    EXPECT_TRUE(windows.calls.empty()) << "a profile without its folder is not saved";
    // A scratch folder takes the files, so the save does not touch a real character's settings.
    ProfileManager::CharacterFolder = TestSupport::ScratchDir("macro_save_desktop");
    Run({{T::SaveDesktop}});
    EXPECT_TRUE(std::filesystem::exists(ProfileManager::CharacterFolder / "profile.json"));
    EXPECT_EQ(windows.calls, std::vector<std::string>{"SaveGumps"});
    ProfileManager::CharacterFolder = savedFolder;
}

} // namespace
