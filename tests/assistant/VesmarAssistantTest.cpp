// The assistant's controller over a small world and fake services: the send hook's charges and
// its new-connection reset, the stop key, the state report's pacing under the shard's rules, the
// notices' actions, and a recording from its refusals to the macro it writes; and the send path
// from another thread while the main thread runs frames (every packet charged once, no race).
#include "assistant/VesmarAssistant.h"

#include <gtest/gtest.h>

#include <thread>

#include "assistant/AssistantAction.h"
#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantJournal.h"
#include "assistant/macros/AssistantMacros.h"
#include "config/Profile.h"
#include "network/NetClient.h"
#include "network/NetClientExtPing.h"
#include "support/SendCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

AssistantPolicy Rules(std::uint32_t features, std::vector<AssistantLimit> limits = {}) {
    return AssistantPolicy(features, 0, 0, 0, 0, 0, false, std::move(limits), true);
}

class VesmarAssistantTest : public ::testing::Test {
protected:
    VesmarAssistantTest() : folder(TestSupport::ScratchDir("controller")) {
        world.EnterWorld();
        VesmarAssistant::Services services;
        services.frameClock = [this] { return now; };
        services.send = [this](std::span<const std::uint8_t> packet) { sent.emplace_back(packet.begin(), packet.end()); };
        services.connected = [this] { return connected; };
        services.profile = [this] { return profile; };
        services.portuguese = [] { return false; };
        services.print = [this](World&, const std::u16string& text, std::uint16_t hue) {
            printed.emplace_back(text, hue);
        };
        services.toast = [this](World&, const std::u16string& text, const std::string& key, std::int32_t) {
            toasts.emplace_back(text, key);
        };
        services.scriptsFolder = [this] { return folder / "assistant" / "scripts"; };
        assistant = std::make_unique<VesmarAssistant>(journal, std::move(services));
    }

    World* Game() { return &world.Get(); }
    void Frame(std::uint32_t at) {
        now = at;
        assistant->Update(Game());
    }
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
    Send(1, Bytes{0x73, 0});
    Frame(1000);
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    journal.Add(u"old line");
    std::u16string error;
    ASSERT_TRUE(assistant->StartRecording(Game(), u"Mine", 0, error)) << std::string(error.begin(), error.end());
    Send(1, Bytes{0x06, 0x40, 0, 0, 1});
    Send(2, Bytes{0x73, 0});
    EXPECT_EQ(assistant->Gate().get_Policy(), AssistantPolicy::Default()) << "the gate resets on the send path";
    EXPECT_TRUE(assistant->Recorder().Recording) << "the rest waits for the frame";
    Frame(1100);
    EXPECT_FALSE(assistant->Recorder().Recording);
    EXPECT_FALSE(journal.Contains(u"old line"));
    EXPECT_TRUE(printed.empty()) << "leaving the game prints nothing";
    // The use sent before the new connection still reached the macro.
    const auto macro = AssistantMacros::Load(assistant->get_Store(), u"Mine");
    ASSERT_TRUE(macro);
    EXPECT_EQ(macro->Steps.size(), 1u);
}

TEST_F(VesmarAssistantTest, TheStopKeyIsTakenOnlyWhileSomethingRunsAndOnlyWithCtrlAlt) {
    Frame(1000);
    EXPECT_FALSE(assistant->HandleKey(VesmarAssistant::StopKey, true, true, false));
    std::u16string error;
    ASSERT_TRUE(assistant->StartRecording(Game(), u"Keys", 0, error));
    EXPECT_FALSE(assistant->HandleKey(VesmarAssistant::StopKey, true, true, true));
    EXPECT_FALSE(assistant->HandleKey(VesmarAssistant::StopKey, true, false, false));
    EXPECT_FALSE(assistant->HandleKey('o', true, true, false));
    EXPECT_TRUE(assistant->Recorder().Recording);
    EXPECT_TRUE(assistant->HandleKey(VesmarAssistant::StopKey, true, true, false));
    EXPECT_FALSE(assistant->Recorder().Recording);
}

TEST_F(VesmarAssistantTest, TheStateGoesOutOnlyUnderRulesThatAskAtMostOnceASecondAndOnlyWhenChanged) {
    Frame(1000);
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    Frame(5000);
    EXPECT_TRUE(sent.empty()) << "rules without state reports";

    connected = false;
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts | AssistantFeatures::StateReports));
    EXPECT_TRUE(sent.empty()) << "no connection yet";
    connected = true;
    Frame(5016);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], VesmarAssistantPacket::State(true, VesmarAssistantPacket::Running::Nothing, u""));

    assistant->SetPolicy(Rules(AssistantFeatures::AllParts | AssistantFeatures::StateReports));
    Frame(5500);
    EXPECT_EQ(sent.size(), 1u) << "within the second";
    Frame(6016);
    ASSERT_EQ(sent.size(), 2u) << "new rules bring one report";
    profile->VesmarAssistantOn = false;
    assistant->Report().Pending = true;
    Frame(6500);
    EXPECT_EQ(sent.size(), 2u);
    Frame(7100);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], VesmarAssistantPacket::State(false, VesmarAssistantPacket::Running::Nothing, u""));
    assistant->Report().Pending = true;
    Frame(9000);
    EXPECT_EQ(sent.size(), 3u) << "an unchanged state is not sent again";

    profile.reset();
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts | AssistantFeatures::StateReports));
    Frame(12000);
    EXPECT_EQ(sent.size(), 3u) << "no profile counts as not connected";
}

TEST_F(VesmarAssistantTest, NoticesSlowTheGateAndAreShownAsToasts) {
    Frame(1000);
    assistant->OnNotice(Game(), {2, 1, 30, 0});
    EXPECT_EQ(assistant->Gate().get_SlowUntil(), 31000);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].second, "assistant-notice");
    EXPECT_FALSE(toasts[0].first.empty());
    EXPECT_EQ(assistant->LastNotice(), (VesmarAssistantPacket::Notice{2, 1, 30, 0}));
    assistant->OnNotice(nullptr, {1, 9, 0, 0});
    EXPECT_EQ(toasts.size(), 1u) << "without a world nothing is shown";
}

TEST_F(VesmarAssistantTest, ARecordingIsRefusedInOrderAndWritesItsStepsIntoTheMacro) {
    Frame(1000);
    std::u16string error;
    EXPECT_FALSE(assistant->StartRecording(nullptr, u"M", 0, error));
    EXPECT_EQ(error, u"Enter the game with a character first.");
    profile->VesmarAssistantOn = false;
    EXPECT_FALSE(assistant->StartRecording(Game(), u"M", 0, error));
    EXPECT_EQ(error, u"Vesmar's Assistant is off.");
    profile->VesmarAssistantOn = true;
    assistant->SetPolicy(Rules(AssistantFeatures::Scripts));
    EXPECT_FALSE(assistant->StartRecording(Game(), u"M", 0, error));
    EXPECT_EQ(error, u"This server does not allow macros.");
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));

    ASSERT_TRUE(assistant->get_Store().Write(u"M", u"#macro\nsay \"first\"\n"));
    Send(1, Bytes{0x06, 0x40, 0, 0, 9}); // before the start: not recorded
    ASSERT_TRUE(assistant->StartRecording(Game(), u"M", 1, error));
    EXPECT_FALSE(assistant->StartRecording(Game(), u"M", 1, error));
    EXPECT_EQ(error, u"Already recording.");
    Send(1, Bytes{0x06, 0x40, 0, 0, 1});
    Frame(1100);
    Send(1, Bytes{0x72, 1, 0, 0x32, 0});
    Frame(3000);
    EXPECT_EQ(assistant->Recorder().Steps.size(), 3u);
    EXPECT_EQ(assistant->StopRecording(1), 3);
    EXPECT_EQ(assistant->get_Store().Read(u"M"),
              u"#macro\nsay \"first\"\nuseobject 0x40000001\npause 100\nwarmode on\n");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].second, 946);
    EXPECT_EQ(assistant->StopRecording(1), 0);

    // Recording ends when the rules stop allowing macros, and when the player leaves.
    ASSERT_TRUE(assistant->StartRecording(Game(), u"M", 0, error));
    assistant->SetPolicy(Rules(AssistantFeatures::Scripts));
    Frame(3100);
    EXPECT_FALSE(assistant->Recorder().Recording);
    EXPECT_EQ(printed.back().second, 33);
    assistant->SetPolicy(Rules(AssistantFeatures::AllParts));
    ASSERT_TRUE(assistant->StartRecording(Game(), u"M", 0, error));
    assistant->Update(nullptr);
    EXPECT_FALSE(assistant->Recorder().Recording);
}

TEST(VesmarAssistantThreadsTest, PacketsSentFromAnotherThreadAreChargedOnceWhileFramesRun) {
    constexpr int Packets = 10000;
    TestSupport::TestWorld world;
    world.EnterWorld();
    AssistantJournal journal;
    auto profile = std::make_shared<Profile>();
    std::atomic<std::uint32_t> clock{1};
    VesmarAssistant::Services services;
    services.frameClock = [&] { return clock.load(); };
    services.profile = [&] { return profile; };
    services.connected = [] { return true; };
    services.scriptsFolder = [] { return TestSupport::ScratchDir("controller-threads"); };
    VesmarAssistant assistant(journal, std::move(services));
    std::u16string error;

    TestSupport::SendCapture capture;
    NetClient::SendHooks hooks;
    hooks.sent = [&](std::int32_t connection, std::span<const std::uint8_t> packet) {
        assistant.PacketSent(connection, packet);
    };
    capture.Client().SetSendHooks(std::move(hooks));
    // The first packet is the new connection's: the shard's rules come after it.
    NetClientExt::Send_DoubleClick(capture.Client(), 0x40000001);
    assistant.Update(&world.Get());
    assistant.SetPolicy(Rules(AssistantFeatures::AllParts, {{AssistantAction::All, 4 * Packets, 1 << 30, 0},
                                                            {AssistantAction::Use, 4 * Packets, 1 << 30, 0}}));
    ASSERT_TRUE(assistant.StartRecording(&world.Get(), u"Threads", 0, error));

    // Rounds that each fit the budgets' rings, so that every charge stays countable.
    constexpr int Rounds = 5;
    std::size_t taken = 0;
    for (int round = 0; round < Rounds; ++round) {
        {
            std::lock_guard lock(assistant.GateLock());
            assistant.Gate().BudgetOf(AssistantAction::All).Clear();
            assistant.Gate().BudgetOf(AssistantAction::Use).Clear();
        }
        std::thread sender([&] {
            for (int i = 0; i < Packets / Rounds; ++i)
                NetClientExt::Send_DoubleClick(capture.Client(), 0x40000001 + std::uint32_t(i % 7));
        });
        for (std::size_t frames = 0; taken < std::size_t(Packets / Rounds) * std::size_t(round + 1) && frames < 1000000;
             ++frames) {
            clock += 1;
            assistant.Update(&world.Get());
            (void)assistant.get_WalkHeld();
            taken += capture.Take().size();
        }
        sender.join();
        assistant.Update(&world.Get());
        taken += capture.Take().size();
        std::lock_guard lock(assistant.GateLock());
        EXPECT_EQ(assistant.Gate().BudgetOf(AssistantAction::All).get_Count(), std::uint32_t(Packets / Rounds));
        EXPECT_EQ(assistant.Gate().BudgetOf(AssistantAction::Use).get_Count(), std::uint32_t(Packets / Rounds));
    }
    EXPECT_EQ(taken, std::size_t(Packets) + 1);
    EXPECT_EQ(assistant.Recorder().Steps.size(), AssistantMacro::MaxSteps);
}

} // namespace
