// The assistant's road: the production program logs into the local test shard, whose assistant
// rules reach the gate as the character enters the world; the client's state message reaches the
// shard; a macro recorded while the player opens the backpack is written as a script that the
// production store reads back; a notice from the shard slows the gate and shows a toast; the stop
// key through the game scene's key handler ends a recording; a recorded skill use and cast keep
// their names; a script cut off by a dropped connection resumes once the client has reconnected
// by itself (and one cut off by the program's end, at the next run); the settings window's macro
// editor offers the saved scripts; and the vendor window's buy agent buys what its list misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/AssistantAction.h"
#include "assistant/AssistantResume.h"
#include "assistant/VesmarAssistantPacket.h"
#include "assistant/macros/AssistantMacros.h"
#include "assistant/script/AssistantStore.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "features/notify/VesmarToastGump.h"
#include "game/PlayerMobile.h"
#include "gumps/EntryDialog.h"
#include "gumps/MacroControl.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/StbTextBox.h"
#include "packets/PacketHandlers.h"
#include "packets/PropertyPackets.h"
#include "features/shop/VesmarShopGump.h"
#include "game/GameActions.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "config/Settings.h"
#include "platform/Event.h"

namespace {

using TestSupport::TestLoginShard;

// Builds the account of one character who wears a backpack, on a shard that sends assistant rules.
// The same sample backpack is used twice, as worn equipment and as a container the shard knows. It
// has to be put on before the character is moved into the account, because the moved-from local is
// not used again.
TestLoginShard::Options WithRules() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    const TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
    character.equipment.push_back(TestLoginShard::BackpackOf(backpack));
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(std::move(character));
    options.containers = {backpack};
    options.assistantRules = TestLoginShard::AssistantRules();
    return options;
}

class AssistantRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantRoadTest() : ShardRoadTest("assistant-road", WithRules()) {}

    static VesmarAssistant& Assistant(GameController& game) { return game.Context().Assistant()->Get(); }
    // Reads the feature mask under the gate's lock and returns a copy, so the caller needs no lock
    // of its own. The tests poll this until it equals 63, the mask that the sample rules bring, as
    // the sign that the rules have arrived.
    static std::uint32_t Features(GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        std::lock_guard lock(assistant.GateLock());
        return assistant.Gate().get_Policy().Features;
    }
    // Copies the client's state messages out of what the shard received, in order of arrival, so
    // front() is the first one sent. The size test comes before the two byte tests and keeps
    // indexes 3 and 4 inside the packet.
    std::vector<Bytes> StateMessages() const {
        std::vector<Bytes> found;
        for (const Bytes& packet : Received(0xBF))
            if (packet.size() > 5 && packet[3] == 0x52 && packet[4] == 0x41)
                found.push_back(packet);
        return found;
    }
    // The first steps of a resume road: in the game scene under the shard's rules, the saved
    // script "Road" of the text starts; `character` gets the character's profile folder.
    void StartRoad(const AssistantStore& store, std::u16string text, std::filesystem::path& character) {
        // The steps run later, inside Client::Run, so the path captured by reference must outlive
        // that call. It is assigned on each try, before the conditions are tested, and so holds
        // the value of the try that succeeded.
        road.Then("the shard's rules reach the gate in the game scene", [&character](GameController& game) {
            character = ProfileManager::CharacterFolder;
            return GameWorld(game) && ProfileManager::Current && Features(game) == 63;
        });
        // The text is captured by value because this parameter is gone by the time the step runs,
        // while the store is a reference to the test's own local. The script is saved under the
        // name it is started with, so that a later resume finds it in the store.
        road.Then("a saved script starts", [&store, text](GameController& game) {
            EXPECT_TRUE(store.Write(u"Road", text));
            std::u16string error;
            EXPECT_TRUE(Assistant(game).StartScript(GameWorld(game), u"Road", text, error)) << Utf::ToUtf8(error);
            return true;
        });
    }
    // The last: the player stops the script by hand, which forgets the record.
    void StopByHandForgets(const std::filesystem::path& character) {
        // Runs the road to its end and then looks for the record on disk. The stop has to come
        // before the world is left: a script still running at that point keeps its record, which
        // is what the resume at the next login relies on.
        road.Then("the player stops it by hand", [](GameController& game) {
            Assistant(game).StopAll();
            return true;
        });
        LeaveWorld();
        Client::Run(nullptr);
        EXPECT_EQ(road.Failed, "");
        // The path is filled by a step of StartRoad, so an empty one means that step did not get
        // that far, and looking for a record there would prove nothing.
        ASSERT_FALSE(character.empty());
        EXPECT_FALSE(AssistantResume::Load(character)) << "a stop by hand forgets it";
    }
    // The game connections on which the shard heard it, once a time.
    std::vector<std::size_t> SpokenOn(std::u16string_view text) const {
        // Gives one entry for each matching speech packet, not one for each connection, so a
        // repeat on the same connection shows up as an equal number. Speech heard before a drop
        // and again after it gives two entries, the second greater than the first. Empty packets
        // are skipped before their first byte is read.
        std::vector<std::size_t> heard;
        for (const TestLoginShard::Packet& p : shard.Packets()) {
            if (p.server != TestLoginShard::Server::Game || p.bytes.empty() || p.bytes[0] != 0xAD)
                continue;
            if (SpeechText(p.bytes) == text)
                heard.push_back(p.connection);
        }
        return heard;
    }
};

// Each step is tried again until it returns true, and the next one begins after that. The road
// records one use of the backpack, slows the gate with a notice and ends a second, empty recording
// by key. What was stored is checked after the run, from a store opened afresh on the profile
// folder.
TEST_F(AssistantRoadTest, TheShardsRulesPaceTheAssistantAndARecordedMacroIsStoredAsAScript) {
    road.Then("the game scene with the backpack worn", [](GameController& game) {
        World* world = GameWorld(game);
        return world && GameActions::FindBackpack(*world) && game.Context().Assistant();
    });
    road.Then("the shard's rules reach the gate", [](GameController& game) { return Features(game) == 63; });
    // Waiting here, before any recording starts, fixes what the first state message must say: it
    // was sent while nothing ran, which the comparison after the run depends on.
    road.Then("the client's state reaches the shard", [this](GameController&) { return !StateMessages().empty(); });
    road.Then("a recording starts", [](GameController& game) {
        std::u16string error;
        EXPECT_TRUE(Assistant(game).StartRecording(GameWorld(game), u"Road", 0, error));
        return true;
    });
    road.Then("the backpack is opened", [](GameController& game) {
        return GameActions::OpenBackpack(*GameWorld(game));
    });
    // The recording must not be stopped before the use has been noted, or the macro would be
    // stored without its step.
    road.Then("the recorder sees the use the client sent", [](GameController& game) {
        return !Assistant(game).Recorder().Steps.empty();
    });
    road.Then("the recording stops into the macro", [](GameController& game) {
        EXPECT_EQ(Assistant(game).StopRecording(1), 1);
        return true;
    });
    // While the client has no notice yet, each try sends one, so a slow arrival can lead to
    // several. The step passes once the gate's slow time lies ahead of the assistant's own clock,
    // both read under the lock.
    road.Then("a notice slows the gate down", [this](GameController& game) {
        if (!Assistant(game).LastNotice())
            shard.SendToGame(0, TestLoginShard::AssistantNotice(2, 1, 30, 0));
        VesmarAssistant& assistant = Assistant(game);
        std::lock_guard lock(assistant.GateLock());
        return assistant.Gate().get_SlowUntil() > assistant.Now();
    });
    road.Then("the notice shows as a toast", [](GameController&) {
        for (const auto& window : Windows()->get_Gumps())
            if (std::dynamic_pointer_cast<VesmarToastGump>(window))
                return true;
        return false;
    });
    // The recording starts and is ended by the key within one try, with no action of the player in
    // between. It therefore holds no steps, and the check after the run expects no script called
    // "Second".
    road.Then("the stop key ends a second recording", [](GameController& game) {
        std::u16string error;
        EXPECT_TRUE(Assistant(game).StartRecording(GameWorld(game), u"Second", 0, error));
        PressKey(game, 'p', 0x0040 | 0x0100);
        return !Assistant(game).Recorder().Recording;
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    const std::vector<Bytes> states = StateMessages();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), VesmarAssistantPacket::State(true, VesmarAssistantPacket::Running::Nothing, u""));
    const AssistantStore store(AssistantStore::FolderIn(ProfileManager::RootPath()));
    const auto macro = AssistantMacros::Load(store, u"Road");
    ASSERT_TRUE(macro);
    // Asserted rather than expected, because the next line indexes the first step.
    ASSERT_EQ(macro->Steps.size(), 1u);
    EXPECT_EQ(macro->Steps[0].get_Line(), u"useobject backpack");
    EXPECT_FALSE(store.Read(u"Second")) << "a recording of no steps writes nothing";
    EXPECT_TRUE(shard.Faults().empty());
}

// Uses a skill and a spell by number and expects the stored script to hold their names. The
// numbers go in as 1 and 4, and the lines come out as useskill with the quoted name of skill 1,
// and cast "Heal".
TEST_F(AssistantRoadTest, ARecordedSkillUseAndCastAreStoredByTheirNames) {
    // The skill as the client's skill data names it, in the interface language.
    std::u16string skill;
    road.Then("a recording starts in the game scene", [&skill](GameController& game) {
        if (!GameWorld(game) || !game.Context().Assistant() || Features(game) != 63)
            return false;
        // The expected name is read from the running client, since it depends on the client's data
        // and language. It is kept outside the step because it is compared after the run, when the
        // world is gone.
        skill = GameWorld(game)->Player->Skills.at(1)->Name;
        std::u16string error;
        EXPECT_TRUE(Assistant(game).StartRecording(GameWorld(game), u"Named", 0, error)) << Utf::ToUtf8(error);
        return true;
    });
    road.Then("the player uses a skill and casts a spell", [](GameController& game) {
        GameActions::UseSkill(*GameWorld(game), 1);
        GameActions::CastSpell(*GameWorld(game), 4);
        return true;
    });
    // Both actions must have been recorded before the stop. The counts here and below are lower
    // bounds, and the lines are later searched for anywhere in the macro, so an extra step or
    // another order does not fail the test.
    road.Then("the recorder sees both", [](GameController& game) {
        return Assistant(game).Recorder().Steps.size() >= 2;
    });
    road.Then("the recording stops into the macro", [](GameController& game) {
        EXPECT_GE(Assistant(game).StopRecording(1), 2);
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    const auto macro = AssistantMacros::Load(AssistantStore(AssistantStore::FolderIn(ProfileManager::RootPath())), u"Named");
    ASSERT_TRUE(macro);
    std::vector<std::u16string> lines;
    for (const MacroStep& step : macro->Steps)
        lines.push_back(step.get_Line());
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"useskill \"" + skill + u"\""), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"cast \"Heal\""), lines.end());
}

TEST_F(AssistantRoadTest, AScriptStartedThroughTheControllerRunsInTheFrameAndItsSpeechReachesTheShard) {
    road.Then("the shard's rules reach the gate in the game scene", [](GameController& game) {
        return GameWorld(game) && game.Context().Assistant() && Features(game) == 63;
    });
    road.Then("a saved script starts", [](GameController& game) {
        std::u16string error;
        EXPECT_TRUE(Assistant(game).StartScript(GameWorld(game), u"Greet", u"say \"hello shard\"", error))
            << Utf::ToUtf8(error);
        // In these tests a running script reads as 2 and an idle assistant as 0.
        EXPECT_EQ(Assistant(game).get_Running(), 2);
        return true;
    });
    // Zero alone would also fit a script that was stopped or failed, so the reason for the stop is
    // checked as well.
    road.Then("the script finishes in the frame", [](GameController& game) {
        return Assistant(game).get_Running() == 0 && Assistant(game).Runner().Reason == AssistantStop::Finished;
    });
    road.Then("the shard hears it", [this](GameController&) { return Spoken(u"hello shard"); });
    road.Then("the macro editor's pickers offer the saved scripts", [](GameController& game) {
        // The script was started above from text passed in directly. This write is what puts
        // "Greet" into the store, and the picker's list is read after it.
        EXPECT_TRUE(Assistant(game).get_Store().Write(u"Greet", u"say hi"));
        const auto names = game.Context().SharedAssistant()->MacroChoices()->ScriptNames();
        return std::find(names.begin(), names.end(), u"Greet") != names.end();
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

// Holds the walk with a spent budget, shows that neither a step nor property requests go out, then
// restores the built-in rules and follows one step to the shard. The count of walk packets taken
// in between is the baseline for the last step, so it must outlive Client::Run.
TEST_F(AssistantRoadTest, WhileTheGateHoldsAStepIsNotSentAndPropertyRequestsWaitAndAfterwardsTheStepIsReported) {
    road.Then("the shard's rules reach the gate in the game scene", [](GameController& game) {
        return GameWorld(game) && GameWorld(game)->Player && Features(game) == 63;
    });
    std::size_t steps = 0;
    road.Then("a rule of one action a long while, already spent, holds the walk", [&steps, this](GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        // The limit allows one action in a window of 1 << 30, far longer than the test runs. Two
        // actions are then booked against it, so the budget stays overdrawn until the gate is
        // reset. The inner block gives the lock back before the assistant's own walk methods are
        // called; the later steps likewise hold it just around the gate.
        assistant.SetPolicy(AssistantPolicy(63, 0, 0, 0, 0, 0, false, {{AssistantAction::All, 1, 1 << 30, 0}}, true));
        {
            std::lock_guard lock(assistant.GateLock());
            assistant.Gate().BudgetOf(AssistantAction::All).Add(assistant.Now());
            assistant.Gate().BudgetOf(AssistantAction::All).Add(assistant.Now());
        }
        assistant.WalkRequestSent(0, false, true, false);
        steps = Received(0x02).size();
        return assistant.get_WalkHeld();
    });
    // Walk answers false while the gate holds, which means no step was taken. The property
    // handler's question is a callable that may be unset, so it is tested before it is called.
    road.Then("the held walk sends nothing and property requests wait", [](GameController& game) {
        EXPECT_FALSE(GameWorld(game)->Player->Walk(2, false));
        const auto& held = game.Context().Handlers().Properties().AssistantBackgroundHeld;
        EXPECT_TRUE(held && held());
        return true;
    });
    // New rules alone are not relied on: the gate is reset as well, which clears the hold left by
    // the walk reported earlier. The next step can then take any hold time other than Unset as
    // proof of a newly reported step.
    road.Then("the built-in rules let the walk go", [](GameController& game) {
        Assistant(game).SetPolicy(AssistantPolicy::Default());
        std::lock_guard lock(Assistant(game).GateLock());
        Assistant(game).Gate().Reset();
        return true;
    });
    road.Then("a step is sent and reported to the gate", [](GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        // The step may be tried several times, and asking first avoids pressing a walk against a
        // gate that already holds. Walk's answer is ignored, because the gate's hold time decides
        // whether a step was reported.
        if (!assistant.get_WalkHeld())
            GameWorld(game)->Player->Walk(2, false);
        std::lock_guard lock(assistant.GateLock());
        // The reset forgot the walk; a reported step sets its hold again.
        return assistant.Gate().get_WalkHoldUntil() != VesmarAssistant::Unset;
    });
    road.Then("the shard receives the one step", [&steps, this](GameController&) {
        return Received(0x02).size() > steps;
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}
// Two runs of the program share one profile folder. The first ends with the script in its long
// pause and must leave a record; the second has no step that starts a script, so finding "Road"
// running there can come from the resume alone.
TEST_F(AssistantRoadTest, AScriptCutOffWhileRunningResumesAtTheNextLogin) {
    const AssistantStore store(AssistantStore::FolderIn(ProfileManager::RootPath()));
    std::filesystem::path character;
    StartRoad(store, u"pause 100000", character);
    road.Then("it runs in the frame", [](GameController& game) { return Assistant(game).Runner().Line > 0 || Assistant(game).get_Running() == 2; });
    // The program ends with the script running, as when the connection is lost.
    LeaveWorld();
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    ASSERT_FALSE(character.empty());
    ASSERT_TRUE(AssistantResume::Load(character)) << "the record stays for the next login";

    // The next login, in a new run of the program.
    ASSERT_TRUE(store.Write(u"Road", u"say \"back again\"\npause 100000"));
    NextRun();
    road.Then("the script runs again after the login", [](GameController& game) {
        return GameWorld(game) && game.Context().Assistant() && Assistant(game).get_Running() == 2 &&
               Assistant(game).Runner().Title == u"Road";
    });
    road.Then("its speech reaches the shard", [this](GameController&) { return Spoken(u"back again"); });
    StopByHandForgets(character);
}

// Here the program stays up and the connection is what breaks. The script speaks at its start and
// then pauses, so each start is heard once by the shard and the connection number tells which
// login it belongs to.
TEST_F(AssistantRoadTest, AScriptCutOffByALostConnectionResumesOnceTheClientHasReconnectedByItself) {
    Settings::Current->Reconnect = true;
    Settings::Current->ReconnectTime = 1;
    // The journal's entries are static and outlast a run, so a line left by an earlier test could
    // otherwise satisfy the search for the reconnection message.
    JournalManager::Entries().clear();
    const AssistantStore store(AssistantStore::FolderIn(ProfileManager::RootPath()));
    std::filesystem::path character;
    StartRoad(store, u"say \"on the road\"\npause 100000", character);
    road.Then("its speech reaches the shard", [this](GameController&) { return SpokenOn(u"on the road").size() == 1; });
    road.Then("the shard is asked to drop the game connection", [](GameController& game) {
        GameActions::Say(*GameWorld(game), std::u16string(TestLoginShard::DropCommand));
        return true;
    });
    // The client's own reconnect logs in again; the first packet of the new connection stops
    // the script as left, and the resume step starts it again from the record.
    road.Then("the script runs again on a new game connection and the shard hears it", [this](GameController& game) {
        // Two hearings on rising connection numbers are required, for example {0, 1}. A repeat on
        // the old connection, such as {0, 0}, would not pass.
        const std::vector<std::size_t> heard = SpokenOn(u"on the road");
        return GameWorld(game) && Assistant(game).get_Running() == 2 && heard.size() == 2 && heard[1] > heard[0];
    });
    road.Then("the player is told", [](GameController&) {
        const std::u16string told = u"The assistant went back to \"Road\" after the reconnection.";
        return std::any_of(JournalManager::Entries().begin(), JournalManager::Entries().end(),
                           [&told](const auto& entry) { return entry->Text == told; });
    });
    StopByHandForgets(character);
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(AssistantRoadTest, TheSettingsWindowsMacroEditorOffersTheSavedScripts) {
    using Game::UI::Gumps::OptionsGump;
    // Looks the window up anew on each call and treats a disposed one as missing, so no step keeps
    // a pointer to a closed window. The steps capture this helper by reference, so it must live
    // until Client::Run returns.
    const auto options = [] {
        const auto window = Windows()->GetGump<OptionsGump>();
        return window && !window->get_IsDisposed() ? window : nullptr;
    };
    road.Then("a saved script and the settings window on the macro page", [&options](GameController& game) {
        if (!GameWorld(game) || !game.Context().Assistant())
            return false;
        EXPECT_TRUE(Assistant(game).get_Store().Write(u"Greet", u"say hi"));
        GameActions::OpenSettings(*GameWorld(game), OptionsGump::Macros);
        return options() != nullptr;
    });
    road.Then("New macro asks for a name", [&options](GameController&) {
        // The button is pressed only while no name dialog is open, so that another try does not
        // ask for a second one.
        if (!Windows()->GetGump<::EntryDialog>())
            options()->Option<Game::UI::Controls::NiceButton>("NewMacro")->InvokeMouseUp({1, 1}, MouseButtonType::Left);
        return Windows()->GetGump<::EntryDialog>() != nullptr;
    });
    road.Then("the named macro's editor offers the saved script", [&options](GameController&) {
        // The name goes in before OK is pressed, since the editor looked up next belongs to the
        // macro that this dialog creates. Without an editor the list of choices stays empty, and
        // the step fails its search instead of using a null pointer.
        const auto dialog = Windows()->GetGump<::EntryDialog>();
        dialog->TextBox->SetText(u"Road macro");
        dialog->OnButtonClick(::EntryDialog::OkButton);
        const auto editor = options()->Option<Game::UI::Gumps::MacroControl>("MacroEditor");
        EXPECT_TRUE(editor);
        const auto scripts = editor ? editor->AssistantChoices(true) : std::vector<Game::UI::Gumps::MacroControl::Choice>();
        return std::find(scripts.begin(), scripts.end(), Game::UI::Gumps::MacroControl::Choice(u"Greet", u"Greet")) !=
               scripts.end();
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}
} // namespace

namespace {

// The vendor's entry must already be filled in by AccountBesideVendor, since it is dereferenced
// here to set the shop's gold.
TestLoginShard::Options AgentVendorOptions() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::AccountBesideVendor();
    options.vendor->shopGold = 500;
    options.assistantRules = TestLoginShard::AssistantRules();
    return options;
}

class AssistantAgentRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantAgentRoadTest() : ShardRoadTest("assistant-agent-road", AgentVendorOptions()) {}
    // Also answers false when there is no window manager, and counts a disposed window as closed
    // even if the manager still lists it.
    bool ShopOpen() const {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<VesmarShopGump>(vendor.serial) : nullptr;
        return window && !window->get_IsDisposed();
    }
    // A separate copy of the sample vendor, used for its serial and stock. It has to match the
    // vendor the shard was given, or the window would not be found and the bought serial would
    // differ.
    const TestLoginShard::Vendor vendor = TestLoginShard::SampleVendor();
};

TEST_F(AssistantAgentRoadTest, TheBuyAgentBuysWhatItsListMissesOnceWhenTheVendorWindowOpens) {
    road.Then("the game scene with the vendor beside the player", [this](GameController& game) {
        World* world = GameWorld(game);
        return world && world->FindMobile(vendor.serial) && ProfileManager::Current;
    });
    // The list must be in the profile before the window opens, because that is when the agent
    // acts. Its first line switches it on; in the entry, the third field is the wanted amount, 4,
    // which comes back in the buy packet.
    road.Then("the buy list wants four candles", [](GameController&) {
        ProfileManager::Current->VesmarAssistantBuyList =
            "on\n" + std::to_string(TestSupport::SampleGameFolder::Candle) + "|0|4|candle";
        return true;
    });
    road.Then("the buy command is spoken", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::BuyCommand);
        return true;
    });
    // The window has to be seen open first, so that finding it closed in the next step means it
    // was closed again and not that it had yet to appear.
    road.Then("the window opens", [this](GameController&) { return ShopOpen(); });
    road.Then("the agent buys and closes the window",
              [this](GameController&) { return !Received(0x3B).empty() && !ShopOpen(); });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    const std::vector<Bytes> buys = Received(0x3B);
    // Exactly one packet shows that the agent did not buy again. Both size checks are asserted
    // because the bytes are indexed below: 9 to 12 hold the item's serial and 13 to 14 the amount,
    // high byte first, so 0x00 0x04 reads as 4.
    ASSERT_EQ(buys.size(), 1u);
    const Bytes& buy = buys[0];
    ASSERT_EQ(buy.size(), 15u) << "one line";
    EXPECT_EQ(std::uint32_t(buy[9] << 24 | buy[10] << 16 | buy[11] << 8 | buy[12]), vendor.stock[0].serial);
    EXPECT_EQ(buy[13] << 8 | buy[14], 4);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
