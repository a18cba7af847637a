// The assistant's controller over a small world and fake services: the send hook's charges and
// its new-connection reset, the stop key, the state report's pacing under the shard's rules, the
// notices' actions, and a recording from its refusals to the macro it writes; and the send path
// from another thread while the main thread runs frames (every packet charged once, no race).
#include "assistant/VesmarAssistant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include "assistant/AssistantAction.h"
#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantJournal.h"
#include "assistant/macros/AssistantMacros.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "base/maps/TileDataLoader.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "network/NetClient.h"
#include "network/NetClientExtPing.h"
#include "support/SendCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Only the feature bits and the limits differ between the tests' rules; the other numbers stay
// zero. The limits are taken by value and moved on, so a call without them gives rules with an
// empty list.
AssistantPolicy Rules(std::uint32_t features, std::vector<AssistantLimit> limits = {}) {
    return AssistantPolicy(features, 0, 0, 0, 0, 0, false, std::move(limits), true);
}

// The clock, the connection flag and the profile are plain members that the services read at each
// call, so a test changes the controller's surroundings by assigning to them. What the controller
// sends, prints and toasts lands in the vectors. The controller is declared last and so destroyed
// first, while the members its services point into still exist.
class VesmarAssistantTest : public ::testing::Test {
protected:
    VesmarAssistantTest() : folder(TestSupport::ScratchDir("controller")) {
        world.EnterWorld();
        VesmarAssistant::Services services;
        services.frameClock = [this] { return now; };
        // The span is only a view, so the bytes are copied to be compared after the call.
        services.send = [this](std::span<const std::uint8_t> packet) { sent.emplace_back(packet.begin(), packet.end()); };
        services.connected = [this] { return connected; };
        services.profile = [this] { return profile; };
        services.portuguese = [] { return false; };
        services.print = [this](World&, const std::u16string& text, std::uint16_t hue) {
            printed.emplace_back(text, hue);
        };
        // The text is stored first and the key second; the number at the end is dropped.
        services.toast = [this](World&, const std::u16string& text, const std::string& key, std::int32_t) {
            toasts.emplace_back(text, key);
        };
        services.scriptsFolder = [this] { return folder / "assistant" / "scripts"; };
        assistant = std::make_unique<VesmarAssistant>(journal, std::move(services));
    }

    World* Game() { return &world.Get(); }
    // The clock is set before the update, so the update runs at the given time. Packets passed to
    // Send between two frames still see the earlier frame's time.
    void Frame(std::uint32_t at) {
        now = at;
        assistant->Update(Game());
    }
    // Plays the client's send hook: nothing goes onto a network, the controller is just told that
    // these bytes left on that connection. A changed connection number is what marks a new
    // connection.
    void Send(std::int32_t connection, const Bytes& packet) { assistant->PacketSent(connection, packet); }

    std::filesystem::path folder;
    TestSupport::TestWorld world;
    AssistantJournal journal;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::uint32_t now = 1000;
    bool connected = true;
    std::vector<Bytes> sent;
    std::vector<std::pair<std::u16string, std::uint16_t>> printed;
    std::vector<std::pair<std::u16string, std::string>> toasts;
    std::unique_ptr<VesmarAssistant> assistant;
};

// One packet can be charged to several budgets: the use counts for All and Use, the pick from a
// pile for All, PickUp and PickUpFromPile. The expected 1000 is the clock of the only frame.
TEST_F(VesmarAssistantTest, EverySentPacketIsChargedToAllAndToItsOwnKind) {
    Frame(1000);
    const Bytes use{0x06, 0x40, 0, 0, 1};
    const Bytes pilePick{0x07, 0x40, 0, 0, 2, 0, 5};
    Send(1, use);
    Send(1, pilePick);
    Send(1, Bytes{0x73, 0});
    AssistantGate& gate = assistant->Gate();
    EXPECT_EQ(gate.BudgetOf(AssistantAction::All).get_Last(), 1000);
    EXPECT_EQ(gate.BudgetOf(AssistantAction::Use).get_Last(), 1000);
    EXPECT_EQ(gate.BudgetOf(AssistantAction::PickUp).get_Last(), 1000);
    EXPECT_EQ(gate.BudgetOf(AssistantAction::PickUpFromPile).get_Last(), 1000);
    EXPECT_FALSE(gate.BudgetOf(AssistantAction::Speech).get_Last());
}

TEST_F(VesmarAssistantTest, TheFirstPacketOnANewConnectionResetsAtTheNextFrame) {
    // Connection 1 is announced and its reset finished by a frame before anything is set up. The
    // rules, the journal line and the recording below then belong to connection 1, and only the
    // packet on connection 2 can reset them.
    Send(1, Bytes{0x73, 0});
    Frame(1000);
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    journal.Add(u"old line");
    std::u16string error;
    ASSERT_TRUE(assistant->StartRecording(Game(), u"Mine", 0, error)) << std::string(error.begin(), error.end());
    Send(1, Bytes{0x06, 0x40, 0, 0, 1});
    Send(2, Bytes{0x73, 0});
    // PacketSent itself puts the gate back to the default rules, so the new connection's first
    // packet is not judged by the old shard's. The recorder is left as it was until the next
    // Update.
    EXPECT_EQ(assistant->Gate().get_Policy(), AssistantPolicy::Default()) << "the gate resets on the send path";
    EXPECT_TRUE(assistant->Recorder().Recording) << "the rest waits for the frame";
    Frame(1100);
    EXPECT_FALSE(assistant->Recorder().Recording);
    EXPECT_FALSE(journal.Contains(u"old line"));
    EXPECT_TRUE(printed.empty()) << "leaving the game prints nothing";
    // The use sent before the new connection still reached the macro.
    const auto macro = AssistantMacros::Load(assistant->get_Store(), u"Mine");
    ASSERT_TRUE(macro);
    // The one step is the use; the 0x73 packet that opened connection 2 left none.
    EXPECT_EQ(macro->Steps.size(), 1u);
}

TEST_F(VesmarAssistantTest, TheStopKeyIsTakenOnlyWhileSomethingRunsAndOnlyWithCtrlAlt) {
    Frame(1000);
    // Nothing runs yet, so the right combination is still not taken and the key stays free for
    // other uses.
    EXPECT_FALSE(assistant->HandleKey(VesmarAssistant::StopKey, true, true, false));
    std::u16string error;
    ASSERT_TRUE(assistant->StartRecording(Game(), u"Keys", 0, error));
    // A recording counts as something running. It survives the near misses: the last flag set as
    // well, the second flag missing, and another key with the right flags.
    EXPECT_FALSE(assistant->HandleKey(VesmarAssistant::StopKey, true, true, true));
    EXPECT_FALSE(assistant->HandleKey(VesmarAssistant::StopKey, true, false, false));
    EXPECT_FALSE(assistant->HandleKey('o', true, true, false));
    EXPECT_TRUE(assistant->Recorder().Recording);
    // True means that the key was taken, and the recording is over when the call returns, without
    // waiting for a frame.
    EXPECT_TRUE(assistant->HandleKey(VesmarAssistant::StopKey, true, true, false));
    EXPECT_FALSE(assistant->Recorder().Recording);
}

TEST_F(VesmarAssistantTest, TheStateGoesOutOnlyUnderRulesThatAskAtMostOnceASecondAndOnlyWhenChanged) {
    Frame(1000);
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    Frame(5000);
    EXPECT_TRUE(sent.empty()) << "rules without state reports";

    connected = false;
    // The rules now ask for reports, but there is no connection, so the report stays owed. It
    // leaves at the first frame that finds one, at 5016.
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts | AssistantFeatures::StateReports));
    EXPECT_TRUE(sent.empty()) << "no connection yet";
    connected = true;
    Frame(5016);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], VesmarAssistantPacket::State(true, VesmarAssistantPacket::Running::Nothing, u""));

    // Setting rules again makes a report due even though the state is the same as the one sent. It
    // still has to keep the distance of a second: 5500 is 484 ms after the last report and too
    // early, 6016 is exactly 1000 ms after it and enough.
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts | AssistantFeatures::StateReports));
    Frame(5500);
    EXPECT_EQ(sent.size(), 1u) << "within the second";
    Frame(6016);
    ASSERT_EQ(sent.size(), 2u) << "new rules bring one report";
    profile->VesmarAssistantOn = false;
    // The profile field was written directly and not through set_Enabled, so the test asks for the
    // report itself. At 6500 only 484 ms have passed since the report of 6016, at 7100 it is 1084.
    assistant->Report().Pending = true;
    Frame(6500);
    EXPECT_EQ(sent.size(), 2u);
    Frame(7100);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], VesmarAssistantPacket::State(false, VesmarAssistantPacket::Running::Nothing, u""));
    // Asking alone is not enough: the state equals the last one sent, and unlike above no new
    // rules came in between.
    assistant->Report().Pending = true;
    Frame(9000);
    EXPECT_EQ(sent.size(), 3u) << "an unchanged state is not sent again";

    // Time enough has passed and new rules are set while the connection flag is still true, so the
    // missing profile is the one thing that holds the report back.
    profile.reset();
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts | AssistantFeatures::StateReports));
    Frame(12000);
    EXPECT_EQ(sent.size(), 3u) << "no profile counts as not connected";
}

TEST_F(VesmarAssistantTest, NoticesSlowTheGateAndAreShownAsToasts) {
    Frame(1000);
    assistant->OnNotice(Game(), {2, 1, 30, 0});
    // The notice's third field is in seconds and counts from the frame clock: 1000 + 30 * 1000 =
    // 31000.
    EXPECT_EQ(assistant->Gate().get_SlowUntil(), 31000);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].second, "assistant-notice");
    EXPECT_FALSE(toasts[0].first.empty());
    EXPECT_EQ(assistant->LastNotice(), (VesmarAssistantPacket::Notice{2, 1, 30, 0}));
    // Notices can arrive with no world to show them in; the call has to cope with the null pointer
    // and leave the toasts alone.
    assistant->OnNotice(nullptr, {1, 9, 0, 0});
    EXPECT_EQ(toasts.size(), 1u) << "without a world nothing is shown";
}

// The refusals are tested one by one, each after the cause of the one before is removed: no world,
// the assistant switched off, rules without macros, a recording already going. The second half
// checks the written macro and the two ways a recording ends without being asked to.
TEST_F(VesmarAssistantTest, ARecordingIsRefusedInOrderAndWritesItsStepsIntoTheMacro) {
    Frame(1000);
    std::u16string error;
    EXPECT_FALSE(assistant->StartRecording(nullptr, u"M", 0, error));
    EXPECT_EQ(error, u"Enter the game with a character first.");
    profile->VesmarAssistantOn = false;
    EXPECT_FALSE(assistant->StartRecording(Game(), u"M", 0, error));
    EXPECT_EQ(error, u"Vesmar's Assistant is off.");
    profile->VesmarAssistantOn = true;
    // Scripts and macros are separate bits: rules that allow scripts alone still refuse a
    // recording.
    assistant->SetPolicy(Rules(AssistantFeatures::Scripts));
    EXPECT_FALSE(assistant->StartRecording(Game(), u"M", 0, error));
    EXPECT_EQ(error, u"This server does not allow macros.");
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));

    // The macro exists already with one step, so the test can see that recorded steps are added to
    // the text and do not replace it.
    ASSERT_TRUE(assistant->get_Store().Write(u"M", u"#macro\nsay \"first\"\n"));
    Send(1, Bytes{0x06, 0x40, 0, 0, 9}); // before the start: not recorded
    ASSERT_TRUE(assistant->StartRecording(Game(), u"M", 1, error));
    EXPECT_FALSE(assistant->StartRecording(Game(), u"M", 1, error));
    EXPECT_EQ(error, u"Already recording.");
    // The clock stands at 1000 for this use and at 1100 for the next packet, which gives the step
    // "pause 100" between them. Two packets thus make three steps.
    Send(1, Bytes{0x06, 0x40, 0, 0, 1});
    Frame(1100);
    Send(1, Bytes{0x72, 1, 0, 0x32, 0});
    // 1900 ms go by after the last packet, yet no pause is added at the end: a pause is written
    // only when another step follows it.
    Frame(3000);
    EXPECT_EQ(assistant->Recorder().Steps.size(), 3u);
    EXPECT_EQ(assistant->StopRecording(1), 3);
    // The bytes 0x40, 0, 0, 1 of the use became the serial 0x40000001. The use ending in 9, sent
    // before the start, is absent.
    EXPECT_EQ(assistant->get_Store().Read(u"M"),
              u"#macro\nsay \"first\"\nuseobject 0x40000001\npause 100\nwarmode on\n");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].second, 946);
    // With no recording going, stopping is harmless and reports zero steps.
    EXPECT_EQ(assistant->StopRecording(1), 0);

    // Recording ends when the rules stop allowing macros, and when the player leaves.
    ASSERT_TRUE(assistant->StartRecording(Game(), u"M", 0, error));
    assistant->SetPolicy(Rules(AssistantFeatures::Scripts));
    // The rules have lost the macro bit, and by the end of this frame the recording is over. Its
    // message has hue 33 instead of the 946 of a stop that was asked for.
    Frame(3100);
    EXPECT_FALSE(assistant->Recorder().Recording);
    EXPECT_EQ(printed.back().second, 33);
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    ASSERT_TRUE(assistant->StartRecording(Game(), u"M", 0, error));
    // An update without a world is how the controller learns that the player has left.
    assistant->Update(nullptr);
    EXPECT_FALSE(assistant->Recorder().Recording);
}

// Scripts are refused in the same order as recordings: world, switch, rules, and only then the
// text itself. After that comes the guard against starting the same title twice in quick
// succession.
TEST_F(VesmarAssistantTest, StartsAreRefusedInOrderAndTheSameStartWaitsAMoment) {
    std::u16string error;
    EXPECT_FALSE(assistant->StartScript(nullptr, u"A", u"pause 100000", error));
    EXPECT_EQ(error, u"Enter the game with a character first.");
    profile->VesmarAssistantOn = false;
    EXPECT_FALSE(assistant->StartScript(Game(), u"A", u"pause 100000", error));
    EXPECT_EQ(error, u"Vesmar's Assistant is off.");
    profile->VesmarAssistantOn = true;
    assistant->SetPolicy(Rules(AssistantFeatures::Macros));
    EXPECT_FALSE(assistant->StartScript(Game(), u"A", u"pause 100000", error));
    EXPECT_EQ(error, u"This server does not allow scripts.");
    // With true, CannotRun answers for routines rather than scripts, without trying to start one.
    // These rules allow macros only, so there is a reason to dereference.
    EXPECT_EQ(*assistant->CannotRun(Game(), true), u"This server does not allow routines.");
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    // A bare "if" does not compile. The error's wording is left open here; it just must not be
    // empty, and nothing may have started.
    EXPECT_FALSE(assistant->StartScript(Game(), u"A", u"if", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(assistant->get_Running(), 0);

    Frame(5000);
    ASSERT_TRUE(assistant->StartScript(Game(), u"A", u"pause 100000", error)) << Utf::ToUtf8(error);
    // The running kind is a number: 0 for nothing, 2 for a script and, in the routine test below,
    // 3 for a routine.
    EXPECT_EQ(assistant->get_Running(), 2);
    // 399 ms after the start at 5000 is still too soon for the same title, although "B" may start
    // and take the place of "A". At 5400, after 400 ms, "A" is accepted again.
    now = 5399;
    assistant->Update(Game());
    EXPECT_FALSE(assistant->StartScript(Game(), u"A", u"pause 100000", error));
    EXPECT_EQ(error, u"Wait a moment before starting again.");
    EXPECT_TRUE(assistant->StartScript(Game(), u"B", u"pause 100000", error)) << "another script is not guarded";
    Frame(5400);
    EXPECT_TRUE(assistant->StartScript(Game(), u"A", u"pause 100000", error));
    EXPECT_EQ(assistant->Runner().Title, u"A");
}

TEST_F(VesmarAssistantTest, StopsPrintTheirTextAndWarningsAlsoToast) {
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    std::u16string error;
    // A script with a single quick command ends by itself by the next frame. Such an end is
    // printed in hue 946 and brings no toast.
    ASSERT_TRUE(assistant->StartScript(Game(), u"Quick", u"clearjournal", error));
    Frame(1100);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back().second, 946);
    EXPECT_TRUE(toasts.empty());
    Frame(2000);
    ASSERT_TRUE(assistant->StartScript(Game(), u"Long", u"pause 100000", error));
    // Switching the assistant off stops the long script against its will, so the same text is both
    // printed, in hue 33, and shown as a toast.
    assistant->set_Enabled(false);
    Frame(2100);
    EXPECT_EQ(assistant->get_Running(), 0);
    EXPECT_EQ(printed.back().second, 33);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.back().second, "assistant-stopped");
    EXPECT_EQ(toasts.back().first, printed.back().first);

    // A new connection stops without a word.
    assistant->set_Enabled(true);
    Frame(3000);
    ASSERT_TRUE(assistant->StartScript(Game(), u"Long", u"pause 100000", error));
    // The count is taken after the start, so anything printed because of the new connection would
    // show as a difference.
    const std::size_t shown = printed.size();
    // This is the first packet of the test, so connection 7 is new. The script stops with the
    // reason Left by the next frame.
    Send(7, Bytes{0x73, 0});
    Frame(3100);
    EXPECT_EQ(assistant->get_Running(), 0);
    EXPECT_EQ(assistant->Runner().Reason, AssistantStop::Left);
    EXPECT_EQ(printed.size(), shown);
}

TEST_F(VesmarAssistantTest, TheLifeThresholdStopsOnlyStrictlyBelow) {
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    assistant->set_StopBelowLife(50);
    PlayerMobile& player = *world.Get().Player;
    std::u16string error;
    // 31 of 62 is exactly 50 percent, which equals the threshold and lets the script go on. 30 of
    // 61 is about 49.2 percent and stops it.
    player.Hits = 31;
    player.HitsMax = 62;
    ASSERT_TRUE(assistant->StartScript(Game(), u"Long", u"pause 100000", error));
    Frame(1100);
    EXPECT_EQ(assistant->get_Running(), 2);
    player.Hits = 30;
    player.HitsMax = 61;
    Frame(1200);
    EXPECT_EQ(assistant->get_Running(), 0);
    EXPECT_EQ(assistant->Runner().Reason, AssistantStop::LowHealth);
}

TEST_F(VesmarAssistantTest, SettingsClampAndFallBackWithoutAProfile) {
    assistant->set_StopBelowLife(140);
    EXPECT_EQ(assistant->get_StopBelowLife(), 100);
    // A stored pace that names no known one is read as Normal, so a damaged profile cannot give an
    // invalid value.
    profile->VesmarAssistantPace = 7;
    EXPECT_EQ(assistant->get_Pace(), AssistantGate::ScriptPace::Normal);
    assistant->set_Pace(AssistantGate::ScriptPace::Fast);
    EXPECT_EQ(profile->VesmarAssistantPace, 2);
    // From here on there is no profile. The getters must answer with fixed defaults instead of
    // reading through the null pointer: all off or zero, except the strip, which is shown.
    profile.reset();
    EXPECT_FALSE(assistant->get_Enabled());
    EXPECT_FALSE(assistant->get_Resume());
    EXPECT_EQ(assistant->get_Pace(), AssistantGate::ScriptPace::Normal);
    EXPECT_EQ(assistant->get_StopBelowLife(), 0);
    EXPECT_TRUE(assistant->get_ShowStrip());
    assistant->set_Pace(AssistantGate::ScriptPace::Calm);
    // The gate is shared with the send path, which may run on another thread, so it is read under
    // its lock.
    std::lock_guard lock(assistant->GateLock());
    EXPECT_EQ(assistant->Gate().get_Pace(), AssistantGate::ScriptPace::Calm) << "the pace reaches the gate anyway";
}

TEST_F(VesmarAssistantTest, NamesAreNotForgottenWhileAScriptRuns) {
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    profile->VesmarAssistantAliases = "home=0x40000001";
    std::u16string error;
    ASSERT_TRUE(assistant->StartScript(Game(), u"Long", u"pause 100000", error));
    // The refusal is reported by the return value and leaves the stored names as they were. After
    // StopAll the same call succeeds at once, with no frame in between.
    EXPECT_FALSE(assistant->ForgetNames());
    EXPECT_EQ(profile->VesmarAssistantAliases, "home=0x40000001");
    assistant->StopAll();
    EXPECT_TRUE(assistant->ForgetNames());
    EXPECT_TRUE(profile->VesmarAssistantAliases.empty());
}

TEST_F(VesmarAssistantTest, RoutinesAreReadFromTheirFileAtMostEveryTwoSeconds) {
    const std::filesystem::path routines = folder / "game" / "assistant";
    std::filesystem::create_directories(routines);
    auto write = [&](const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the controller looks at it. Opening it truncates, so a second call replaces the text.
        std::ofstream(routines / "routines.json", std::ios::binary) << text;
    };
    write(R"({"schema": 1, "routines": [{"id": "fish", "script": "fish.txt", "name": "Fishing", "options": []}]})");
    // The script mixes a CR LF with a lone CR on purpose; both must come out as a single LF when
    // it is read.
    std::ofstream(routines / "fish.txt", std::ios::binary) << "pause 100000\r\nclearjournal\r";
    // This test needs a routines folder, so it builds its own controller. The services it does not
    // set stay empty, which means that updating and starting must work without them.
    VesmarAssistant::Services services;
    services.frameClock = [this] { return now; };
    services.profile = [this] { return profile; };
    services.routinesFolder = [&] { return routines; };
    VesmarAssistant own(journal, std::move(services));
    own.Update(Game());
    const AssistantRoutine* fish = own.get_Routines()->Routine(u"fish");
    ASSERT_TRUE(fish);
    EXPECT_EQ(own.RoutineScript(fish), std::optional<std::u16string>(u"pause 100000\nclearjournal\n"));
    own.SetPolicy(Rules(AssistantFeatures::AllParts));
    std::u16string error;
    ASSERT_TRUE(own.StartRoutine(Game(), fish, own.RoutineScript(fish), error)) << Utf::ToUtf8(error);
    EXPECT_EQ(own.get_Running(), 3);
    EXPECT_EQ(own.get_RunningRoutine(), std::optional<std::u16string>(u"fish"));
    own.StopAll();

    std::filesystem::remove(routines / "routines.json");
    // The file was read at 1000 and is now gone. At 2999 the routine is still served from memory;
    // at 3000, after the full two seconds, the folder is looked at again and the routine
    // disappears.
    now += 1999;
    own.Update(Game());
    EXPECT_TRUE(own.get_Routines()->Routine(u"fish")) << "not looked at again yet";
    now += 1;
    own.Update(Game());
    EXPECT_FALSE(own.get_Routines()->Routine(u"fish"));
    EXPECT_FALSE(own.StartRoutine(Game(), nullptr, std::nullopt, error));
    EXPECT_EQ(error, u"This routine's script is not in the game's files yet. Update the game.");

    write(std::string(AssistantRoutineSet::MaxFileBytes + 1, ' '));
    now += 2000;
    EXPECT_FALSE(own.get_Routines()->Routine(u"fish"));
}

TEST_F(VesmarAssistantTest, TheRecorderNamesSpellsFromTheCatalogueAndSkillsAndThingsFromTheRecordingWorld) {
    const VesmarAssistant::RecorderGame game(*assistant);
    EXPECT_EQ(game.SpellName(4), u"Heal");
    for (const std::int32_t unknown : {0, -1, 999, 100000})
        EXPECT_FALSE(game.SpellName(unknown)) << unknown;
    // The list holds a real skill, a null entry and another real skill. SkillName must give
    // nothing for the null at 1 and for 3, which is past the end.
    world.Get().Player->Skills.clear();
    world.Get().Player->Skills.push_back(std::make_unique<Skill>(u"Alchemy", 0, true));
    world.Get().Player->Skills.push_back(nullptr);
    world.Get().Player->Skills.push_back(std::make_unique<Skill>(u"Anatomy", 2, false));
    EXPECT_FALSE(game.SkillName(0)) << "no recording, no world";
    std::u16string error;
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    ASSERT_TRUE(assistant->StartRecording(Game(), u"Named", 0, error)) << Utf::ToUtf8(error);
    EXPECT_EQ(game.SkillName(0), u"Alchemy");
    EXPECT_EQ(game.SkillName(2), u"Anatomy");
    EXPECT_FALSE(game.SkillName(1));
    EXPECT_FALSE(game.SkillName(3));

    // An item without a name of its own is named by its tile.
    struct Tiles {
        // The tile table is shared by the whole process. The destructor puts the old contents back
        // even when an assertion leaves the test early.
        std::vector<StaticTiles> saved = TileDataLoader::StaticData;
        ~Tiles() { TileDataLoader::StaticData = saved; }
    } tiles;
    // The table must reach past 0x50, the graphic that both items use.
    TileDataLoader::StaticData.assign(0x100, {});
    TileDataLoader::StaticData[0x50].Name = u"ingot";
    Item& bare = world->GetOrCreateItem(0x40000050);
    bare.Graphic = 0x50;
    Item& named = world->GetOrCreateItem(0x40000051);
    named.Graphic = 0x50;
    named.Name = u"Gold Ingot";
    EXPECT_EQ(game.Thing(bare.Serial)->Name, u"ingot");
    EXPECT_EQ(game.Thing(named.Serial)->Name, u"Gold Ingot");
}

// A plug-in's filter may wait on its own thread, which sends too: the script's send must not hold
// the gate's lock that the other thread's send needs.
TEST_F(VesmarAssistantTest, AScriptsSendPassesAPlugInFilterThatWaitsOnAThreadSendingIntoTheAssistant) {
    const std::thread::id main = std::this_thread::get_id();
    // Holds the second thread and also tells whether it was started, so that the filter starts it
    // once only and lets later packets through.
    std::optional<std::thread> relay;
    bool relayed = false;
    NetClient::SendHooks hooks;
    hooks.filter = [&](std::vector<std::uint8_t>&) {
        if (std::this_thread::get_id() != main || relay)
            return true;
        // The promise is shared with the thread, so it stays alive if the wait below gives up
        // before the thread is done.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        relay.emplace([this, done] {
            NetClientExt::Send_DoubleClick(world.Net(), 0x40000001);
            done->set_value();
        });
        // The wait has a limit. If the gate's lock were held during the send, the other thread
        // could not finish; after ten seconds the filter returns, and the test fails instead of
        // hanging.
        relayed = finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        return true;
    };
    // Packets of both threads come through here, so this call needs the gate's lock while the main
    // thread sits in the filter.
    hooks.sent = [this](std::int32_t connection, std::span<const std::uint8_t> packet) {
        assistant->PacketSent(connection, packet);
    };
    world.Net().SetSendHooks(std::move(hooks));
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    std::u16string error;
    ASSERT_TRUE(assistant->StartScript(Game(), u"Speak", u"say \"hello\"", error)) << Utf::ToUtf8(error);
    Frame(1100);
    ASSERT_TRUE(relay);
    relay->join();
    EXPECT_TRUE(relayed) << "the plug-in's thread waited for the gate's lock";
    std::vector<std::uint8_t> ids = world.Sent().TakeIds();
    // Sorted, so that the check does not depend on which of the two packets was captured first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::uint8_t>{0x06, 0xAD}));
    std::lock_guard lock(assistant->GateLock());
    EXPECT_EQ(assistant->Gate().BudgetOf(AssistantAction::All).get_Count(), 2u) << "both are charged";
}

TEST(VesmarAssistantThreadsTest, PacketsSentFromAnotherThreadAreChargedOnceWhileFramesRun) {
    constexpr int Packets = 10000;
    TestSupport::TestWorld world;
    world.EnterWorld();
    AssistantJournal journal;
    auto profile = std::make_shared<Profile>();
    // Atomic, because the sending thread reads the clock through PacketSent while the main thread
    // advances it.
    std::atomic<std::uint32_t> clock{1};
    VesmarAssistant::Services services;
    services.frameClock = [&] { return clock.load(); };
    services.profile = [&] { return profile; };
    services.connected = [] { return true; };
    services.scriptsFolder = [] { return TestSupport::ScratchDir("controller-threads"); };
    VesmarAssistant assistant(journal, std::move(services));
    std::u16string error;

    // Declared after the controller and so destroyed before it: the client's hook refers to the
    // controller.
    TestSupport::SendCapture capture;
    NetClient::SendHooks hooks;
    hooks.sent = [&](std::int32_t connection, std::span<const std::uint8_t> packet) {
        assistant.PacketSent(connection, packet);
    };
    capture.Client().SetSendHooks(std::move(hooks));
    // The first packet is the new connection's: the shard's rules come after it.
    NetClientExt::Send_DoubleClick(capture.Client(), 0x40000001);
    // The frame finishes the first connection's reset before the rules are set and the recording
    // starts, so neither is lost to it. Limits of 40000 leave ample room for the 10000 uses.
    assistant.Update(&world.Get());
    assistant.SetPolicy(Rules(AssistantFeatures::AllParts, {{AssistantAction::All, 4 * Packets, 1 << 30, 0},
                                                            {AssistantAction::Use, 4 * Packets, 1 << 30, 0}}));
    ASSERT_TRUE(assistant.StartRecording(&world.Get(), u"Threads", 0, error));

    // Rounds that each fit the budgets' rings, so that every charge stays countable.
    constexpr int Rounds = 5;
    // Counts captured packets over all rounds. The use sent before the rules is still in the
    // capture, hence the one extra packet in the final sum.
    std::size_t taken = 0;
    for (int round = 0; round < Rounds; ++round) {
        {
            // The budgets are emptied before the sender starts, so each round's counts begin at
            // zero. The block frees the lock again, which PacketSent will need.
            std::lock_guard lock(assistant.GateLock());
            assistant.Gate().BudgetOf(AssistantAction::All).Clear();
            assistant.Gate().BudgetOf(AssistantAction::Use).Clear();
        }
        std::thread sender([&] {
            for (int i = 0; i < Packets / Rounds; ++i)
                NetClientExt::Send_DoubleClick(capture.Client(), 0x40000001 + std::uint32_t(i % 7));
        });
        // Frames run until this round's 2000 packets are captured. The frame limit keeps a lost
        // packet from looping forever. As the total is one ahead, the loop can end with the last
        // packet still to come, which the take after the join collects.
        for (std::size_t frames = 0; taken < std::size_t(Packets / Rounds) * std::size_t(round + 1) && frames < 1000000;
             ++frames) {
            clock += 1;
            assistant.Update(&world.Get());
            (void)assistant.get_WalkHeld();
            taken += capture.Take().size();
        }
        // After the join no charge can still be on its way, so the exact comparison is fair: 2000
        // for All and 2000 for Use.
        sender.join();
        assistant.Update(&world.Get());
        taken += capture.Take().size();
        std::lock_guard lock(assistant.GateLock());
        EXPECT_EQ(assistant.Gate().BudgetOf(AssistantAction::All).get_Count(), std::uint32_t(Packets / Rounds));
        EXPECT_EQ(assistant.Gate().BudgetOf(AssistantAction::Use).get_Count(), std::uint32_t(Packets / Rounds));
    }
    EXPECT_EQ(taken, std::size_t(Packets) + 1);
    // Far more uses were sent than a macro may hold; the recorder stops growing at the limit.
    EXPECT_EQ(assistant.Recorder().Steps.size(), AssistantMacro::MaxSteps);
}

} // namespace
