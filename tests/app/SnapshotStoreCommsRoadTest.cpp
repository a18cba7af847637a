// The road: the production program with the snapshot harness on opens the store in its states and the
// communication window over sample chat and voice, through the features' own entry points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "app/Client.h"
#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/ShardRoad.h"
#include "app/SnapshotRoad.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "features/VesmarFeatures.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/store/VesmarStoreGump.h"
#include "features/voice/NullVoiceEngine.h"
#include "features/voice/VesmarVoiceAvailability.h"
#include "game/managers/ChatManager.h"
#include "gumps/TopBarGump.h"
#include "packets/PacketHandlers.h"
#include "snapshot/scenes/SnapshotVoiceEngine.h"
#include "support/TestLoginShard.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarRadioButton.h"

namespace {

using TestSupport::TestLoginShard;

// Shared base for both tests. A test first queues steps with road.Then, one for each scene in its
// list and in the same order, then calls Run, which starts the program. A step answers false until
// its scene is showing, so its wait condition must name something the scene before it does not
// have; the expectations come after that condition, and true moves the road on.
class SnapshotStoreCommsRoadTest : public AppTest::SnapshotRoadTest {
protected:
    SnapshotStoreCommsRoadTest()
        : SnapshotRoadTest("snapshot-store-comms-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    // Runs the scenes until the last one's picture is saved, then checks every picture.
    void Run(const std::string& scenes, const std::string& last) {
        ::setenv("VESMAR_SNAPSHOT_GUMPS", scenes.c_str(), 1);
        // Queued after the test's own steps, since a test calls Run last. The path is worked out
        // here and held by value in the step.
        road.Then("the last picture saved", [path = folder / "out" / (last + ".png")](GameController&) {
            return std::filesystem::exists(path);
        });
        // Nothing below is reached until the program's run is over, so the pictures are looked for
        // on disk once all of them have had their chance to be saved.
        Client::Run(nullptr);
        EXPECT_EQ(road.Failed, "");
        std::size_t from = 0;
        // Splits the list at its commas. For "a,bc", from is 0 and to is 1, giving a.png; then
        // from is 2, find gives npos, min brings it down to the size 4, giving bc.png; then from
        // is 5 and the loop ends. A trailing comma would ask for a picture named just ".png".
        for (std::size_t to; from <= scenes.size(); from = to + 1) {
            to = std::min(scenes.find(',', from), scenes.size());
            const std::string image = scenes.substr(from, to - from) + ".png";
            EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
        }
    }
    // The cast is to a reference, so a handler set with some other kind of product services throws
    // std::bad_cast here instead of giving a null to test.
    static VesmarFeatures& Features(GameController& game) {
        return dynamic_cast<ClientProductPacketServices&>(game.Context().Handlers().ProductServices())
            .Features();
    }
    // Gives the first window of type T, or of a type derived from it, that is not disposed. The
    // disposed check matters between scenes, when an old window could still be in the list. Null
    // covers both no window manager and no such window, and the steps take either as "not yet".
    template <typename T>
    static std::shared_ptr<T> Live() {
        const std::shared_ptr<UIManager> windows = Windows();
        if (!windows)
            return nullptr;
        for (const auto& window : windows->get_Gumps())
            if (auto match = std::dynamic_pointer_cast<T>(window); match && !match->get_IsDisposed())
                return match;
        return nullptr;
    }
};

TEST_F(SnapshotStoreCommsRoadTest, TheStoreOpensOnItsTabsAndStepsWithTheSampleStates) {
    road.Then("the skills ticked, with the receipt address", [](GameController& game) {
        const auto store = Live<VesmarStoreGump>();
        // Waits for the exact set of ticked entries, not just for the window, so the expectations
        // below are not tried on a store that is open but not yet filled.
        if (!store || store->Picked != std::set<std::uint8_t>{0, 10, 34})
            return false;
        EXPECT_EQ(store->Tab, 0);
        EXPECT_FALSE(Features(game).Store->Email.empty());
        EXPECT_EQ(Features(game).Store->Current->Bought, 2);
        return true;
    });
    road.Then("the e-mail refused", [](GameController& game) {
        const VesmarStore& state = *Features(game).Store;
        return Live<VesmarStoreGump>() && state.ErrorCode == "email";
    });
    road.Then("the cancellation step on the Patron tab", [](GameController& game) {
        const auto store = Live<VesmarStoreGump>();
        // Confirm tells the two confirmation steps apart: 2 for the cancellation here, 1 for the
        // purchase in the next scene.
        if (!store || store->Confirm != 2)
            return false;
        EXPECT_EQ(store->Tab, 2);
        EXPECT_EQ(Features(game).Store->Current->Way, 1);
        // The first scene needed an address here; finding none shows that its sample state did not
        // carry over into this one.
        EXPECT_TRUE(Features(game).Store->Email.empty());
        return true;
    });
    road.Then("the confirmation of 300 by card", [](GameController&) {
        const auto store = Live<VesmarStoreGump>();
        if (!store || store->Confirm != 1)
            return false;
        EXPECT_EQ(store->ConfirmAmount, 300);
        EXPECT_EQ(store->ConfirmWay, 1);
        return true;
    });
    road.Then("the Pix step with its picture", [](GameController& game) {
        const auto store = Live<VesmarStoreGump>();
        const VesmarStore& state = *Features(game).Store;
        // The payment sits in the store's state, while Qr belongs to the window. Waiting for both
        // means the picture has reached the window and not only the data.
        if (!store || !state.Pix || state.PixStatus != 1 || !store->Qr)
            return false;
        EXPECT_EQ(state.Pix->Invoice, 15u);
        EXPECT_EQ(state.Pix->Png, VesmarSnapshot::StoreQr());
        return true;
    });
    road.Then("paid: ten purchases, the last one paid", [](GameController& game) {
        const VesmarStore& state = *Features(game).Store;
        // The status goes 1, 2, 3 over the waiting, paid and expired scenes, so it alone separates
        // three scenes that share the same window.
        if (!Live<VesmarStoreGump>() || state.PixStatus != 2)
            return false;
        EXPECT_EQ(state.Current->Purchases.size(), 10u);
        // Invoice 15 is the one the Pix step showed, so the newest purchase is that same payment,
        // now in the history at the end of the list.
        EXPECT_EQ(state.Current->Purchases.back().Invoice, 15u);
        EXPECT_EQ(state.Current->Purchases.back().Status, 2);
        EXPECT_EQ(state.Current->Purchases.back().CreatedMs, state.Pix->ExpiresMs);
        return true;
    });
    road.Then("the Pix expired", [](GameController& game) {
        const VesmarStore& state = *Features(game).Store;
        // An expired payment is still held in Pix; only its status says that it is over. The
        // closed scene after it requires Pix to be empty.
        return Live<VesmarStoreGump>() && state.Pix && state.PixStatus == 3;
    });
    road.Then("closed", [](GameController& game) {
        const VesmarStore& state = *Features(game).Store;
        // Closed is not the same as having no data: Current must still be there while the store
        // reports itself disabled.
        return Live<VesmarStoreGump>() && state.Current && !state.get_Enabled() && !state.Pix;
    });
    road.Then("the top bar over an open store", [](GameController& game) {
        // The enabled store is the half of this condition that the closed scene before it could
        // not meet.
        return Live<Game::UI::Gumps::TopBarGump>() && Features(game).Store->get_Enabled();
    });
    // Scene names double as picture file names, so the list has no spaces around its commas. The
    // second argument must repeat the last name; when a scene is added, its step goes at the same
    // place in the order above.
    Run("loja-skills,loja-skills-erro,loja-cancelar,loja-confirma,loja-pix,loja-pix-pago,loja-pix-venceu,"
        "loja-fechada,barra-topo-loja",
        "barra-topo-loja");
}

TEST_F(SnapshotStoreCommsRoadTest, TheCommunicationWindowShowsTheSampleChatVoiceAndMail) {
    road.Then("a channel with its five members and five lines", [](GameController& game) {
        const auto comms = Live<VesmarCommsGump>();
        const ChatManager& chat = *game.Context().CurrentWorld()->ChatManager;
        // The fifth line arriving is the signal that the sample channel is filled; the member and
        // channel counts are checked only after it.
        if (!comms || chat.Log.Lines.size() != 5)
            return false;
        EXPECT_EQ(comms->Tab, VesmarCommsGump::Channels);
        EXPECT_EQ(chat.CurrentChannel, u"General");
        EXPECT_EQ(chat.Members.size(), 5u);
        EXPECT_EQ(chat.Members[1].Type, 1);
        EXPECT_EQ(chat.Channels.size(), 5u);
        EXPECT_TRUE(chat.Channels.at(u"Guilda dos Lobos do Norte").HasPassword);
        EXPECT_TRUE(chat.Conversations.GetOpen().empty());
        return true;
    });
    road.Then("the private view with the fourth player", [](GameController& game) {
        const auto comms = Live<VesmarCommsGump>();
        // With no conversation in view, Viewing compares unequal to the name, so the step goes on
        // waiting in that case too.
        if (!comms || comms->Viewing != u"Osvaldo")
            return false;
        const ChatConversation* talk =
            game.Context().CurrentWorld()->ChatManager->Conversations.Find(u"Osvaldo");
        // A lower bound, unlike the exact counts elsewhere: further lines in this conversation do
        // not fail the test.
        EXPECT_TRUE(talk && talk->Log.Lines.size() >= 4u);
        return true;
    });
    road.Then("two new private messages from the second member, not in view", [](GameController& game) {
        const ChatConversations& talks = game.Context().CurrentWorld()->ChatManager->Conversations;
        const ChatConversation* beatriz = talks.Find(u"Beatriz da Torre");
        const auto comms = Live<VesmarCommsGump>();
        // Osvaldo's conversation must be gone, which shows that the scene before was cleared away
        // and not merely covered by the new one.
        if (!comms || !beatriz || talks.Find(u"Osvaldo"))
            return false;
        EXPECT_EQ(beatriz->Log.Lines.size(), 2u);
        // Both of the two lines count as unread because the conversation is not the one in view.
        EXPECT_EQ(beatriz->UnreadCount, 2u);
        EXPECT_FALSE(comms->Viewing);
        return true;
    });
    road.Then("many conversations, the fifth player's in view", [](GameController& game) {
        const ChatConversations& talks = game.Context().CurrentWorld()->ChatManager->Conversations;
        const auto comms = Live<VesmarCommsGump>();
        if (!comms || comms->Viewing != u"Rainha das Abelhas")
            return false;
        EXPECT_EQ(talks.GetOpen().size(), 6u);
        EXPECT_EQ(talks.Find(u"Fantasma")->Log.Lines.size(), 3u)
            << "the failed line, its error and the message";
        return true;
    });
    road.Then("the channels only", [](GameController& game) {
        const ChatManager& chat = *game.Context().CurrentWorld()->ChatManager;
        const auto comms = Live<VesmarCommsGump>();
        // The same five channels as in the first scene, but with none joined: the current name,
        // the log and the members must all have been emptied.
        return comms && !comms->Viewing && chat.Channels.size() == 5 && chat.CurrentChannel.empty() &&
               chat.Log.Lines.empty() && chat.Members.empty();
    });
    road.Then("voice without the harness's engine", [](GameController& game) {
        const auto comms = Live<VesmarCommsGump>();
        VesmarVoice& voice = *Features(game).Voice;
        if (!comms || comms->Tab != VesmarCommsGump::Voice)
            return false;
        // The pointer cast gives null for any other engine type, so a non-null result proves which
        // engine is in place. The next scene expects the harness's own devices instead.
        EXPECT_NE(dynamic_cast<NullVoiceEngine*>(&voice.get_Engine()), nullptr);
        EXPECT_EQ(Settings::Current->VoiceInputDevice, "");
        EXPECT_EQ(voice.State, VoiceState::Unavailable);
        return true;
    });
    road.Then("connected, three people nearby, the sample microphone", [](GameController& game) {
        VesmarVoice& voice = *Features(game).Voice;
        if (!Live<VesmarCommsGump>() || voice.State != VoiceState::Connected)
            return false;
        EXPECT_EQ(voice.NearbyPeople, VesmarSnapshot::FakeNearby());
        // The setting was empty in the scene before, so this value was put there by the connected
        // scene.
        EXPECT_EQ(Settings::Current->VoiceInputDevice, VesmarSnapshot::SnapshotVoiceEngine::UsbInterface);
        EXPECT_EQ(voice.get_Engine().ListDevices(true).size(), 3u);
        EXPECT_EQ(voice.get_Block(), VoiceBlock::None);
        const auto& view = Live<VesmarCommsGump>()->get_VoiceView();
        // The list type is spelled out because the controls are of different classes; their
        // pointers need the common base before one loop can go over them.
        for (const Game::UI::Controls::Control* control :
             std::initializer_list<const Game::UI::Controls::Control*>{
                 view.VoiceOn.get(), view.MicOn.get(), view.PushToTalk.get(), view.OpenMic.get(),
                 view.InputPicker.get(), view.OutputPicker.get()}) {
            EXPECT_TRUE(control && control->IsEnabled) << "the connected tab's controls are free";
        }
        // The block reason is None in the voice state, and the window must agree by showing no
        // text for it. The text is printed if there is some.
        EXPECT_TRUE(view.Block->get_Text().empty()) << Utf::ToUtf8(view.Block->get_Text());
        return true;
    });
    road.Then("the refused key's hint", [](GameController&) {
        const auto comms = Live<VesmarCommsGump>();
        return comms && comms->KeyRefused;
    });
    road.Then("the fourth letter open and still unread", [](GameController& game) {
        const auto comms = Live<VesmarCommsGump>();
        if (!comms || comms->Tab != VesmarCommsGump::Messages || !comms->ExpandedOpen)
            return false;
        const VesmarMailbox& mail = Features(game).Mailbox;
        EXPECT_EQ(mail.Inbox.size(), 6u);
        // Inbox counts from zero, so index 3 is the fourth letter.
        EXPECT_EQ(comms->ExpandedId, mail.Inbox[3].Id);
        // Expanding a letter and marking it read are separate here: the letter is open in the
        // window while its Read flag is still false.
        EXPECT_FALSE(mail.Inbox[3].Read);
        return true;
    });
    // The literals are joined by the language, so "comunicacao-sem-" and "canal" make one scene
    // name although they stand on two lines.
    Run("comunicacao-canal,comunicacao-privado,comunicacao-privado-novo,comunicacao-varias,comunicacao-sem-"
        "canal,comms-voz,comms-voz-conectada,"
        "comms-voz-tecla-recusada,comms-mensagens",
        "comms-mensagens");
}

} // namespace
