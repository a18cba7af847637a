// The road of the shard's own server windows: after login the test shard sends a layout as 0xB0
// and another as 0xDD; the running client builds both restyled (the kit's controls in the window
// tree), a press on a card through the mouse answers 0xB1 with the card's reply button, which the
// shard records; a text prompt opens the ask window, typed text and Enter answer it; the view
// range goes out as 0xC8 from the game scene's update; 0x5243 shows and closes the restart notice.
#include <gtest/gtest.h>

#include <zlib.h>

#include <memory>
#include <string>

#include "app/ShardRoad.h"
#include "features/misc/VesmarRestartGump.h"
#include "features/misc/VesmarViewRange.h"
#include "features/serverkit/VesmarAsk.h"
#include "features/serverkit/VesmarAskGump.h"
#include "features/serverkit/VesmarServerButton.h"
#include "features/serverkit/VesmarServerCard.h"
#include "features/serverkit/VesmarServerCheckbox.h"
#include "features/serverkit/VesmarServerPanel.h"
#include "features/serverkit/VesmarServerTab.h"
#include "features/widgets/VesmarShopField.h"
#include "gumps/Gump.h"
#include "platform/Event.h"
#include "render/Camera.h"
#include "support/PacketBuilder.h"
#include "ui/KeyCodes.h"
#include "ui/controls/StbTextBox.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Sender = 0x00000A20;
constexpr std::uint32_t CardsId = TestLoginShard::KitGumpId;
// Window() tells the shard's windows apart by this id alone, so it has to differ from CardsId;
// both layouts come from the same Sender.
constexpr std::uint32_t TabsId = 0x00C0A4D6;
constexpr std::int32_t CardReply = TestLoginShard::KitReply;

// 0xDD: the layout deflated, without texts.
Bytes Compressed(std::uint32_t gumpId, const std::string& layout) {
    // compressBound gives the worst case, which the buffer needs before the call. compress then
    // writes the real length back into size, and the resize drops the unused tail, which would
    // otherwise go out as part of the packet and be counted in its length field.
    uLongf size = compressBound(layout.size());
    Bytes packed(size);
    compress(packed.data(), &size, reinterpret_cast<const Bytef*>(layout.data()), layout.size());
    packed.resize(size);
    PacketBuilder p = PacketBuilder::Variable(0xDD);
    // The first of the two lengths also covers the four bytes of the second one: a layout of 100
    // bytes packed into 80 goes out as 84, then 100.
    p.U32(Sender)
        .U32(gumpId)
        .I32(420)
        .I32(80)
        .U32(std::uint32_t(packed.size() + 4))
        .U32(std::uint32_t(layout.size()));
    // The zero after the packed bytes is the number of text lines, so no packed text block follows
    // it.
    return p.Raw(packed).U32(0).Build();
}

TestLoginShard::Options Shard() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    // One layout goes plain with its texts and the other deflated, so one login takes the client
    // through both forms of the packet.
    options.worldPackets = {
        TestLoginShard::ServerGump(Sender, TestLoginShard::KitGumpId, TestLoginShard::KitLayout,
                                   TestLoginShard::KitTexts()),
        Compressed(
            TabsId,
            "{ resizepic 0 0 9270 200 100 }{ gumppic 10 10 22301 }{ button 100 10 22300 22301 0 2 0 }"),
    };
    return options;
}

class ServerKitRoadTest : public AppTest::ShardRoadTest {
protected:
    ServerKitRoadTest() : ShardRoadTest("serverkit-road", Shard()) {}

    // Gives the first open window of type T with the server's id, or null while there is no window
    // manager or no match. Disposed windows are passed over because a closed one may still be in
    // the list.
    template <typename T = Game::UI::Gumps::Gump>
    static std::shared_ptr<T> Window(std::uint32_t gumpId) {
        const std::shared_ptr<UIManager> windows = Windows();
        if (!windows)
            return nullptr;
        for (const auto& window : windows->get_Gumps())
            if (auto typed = std::dynamic_pointer_cast<T>(window);
                typed && !typed->get_IsDisposed() && typed->ServerSerial == gumpId)
                return typed;
        return nullptr;
    }
    // Looks only at the window's direct children and gives the first that is a T or derives from
    // it; controls nested deeper are not found.
    template <typename T>
    static std::shared_ptr<T> Child(const Game::UI::Controls::Control& window) {
        for (const auto& child : window.get_Children())
            if (auto typed = std::dynamic_pointer_cast<T>(child))
                return typed;
        return nullptr;
    }
    // Sends the whole text as a single input event to whatever holds the keyboard focus. The text
    // has to fit the event's own buffer, since the copy does not check its length.
    static void Type(GameController& game, const std::string& text) {
        Platform::Event event;
        event.type = Platform::EventType::TextInput;
        std::copy(text.begin(), text.end(), event.text.begin());
        game.HandleSdlEvent(event);
    }
};

// The steps are only registered here and run inside Client::Run, so what they capture by reference
// must live until it returns. A step that gives false has not got what it waits for yet.
TEST_F(ServerKitRoadTest, ShardWindowsAreRestyledAnsweredThroughCardsAndThePromptAndTheRangeAndNoticeFollow) {
    road.Then("both layouts are built restyled", [](GameController& game) {
        if (!GameWorld(game))
            return false;
        const auto cards = Window(CardsId);
        const auto tabs = Window(TabsId);
        if (!cards || !tabs)
            return false;
        // The checks start only once both windows exist, so a frame in which one is still absent
        // counts as waiting and not as a failure.
        EXPECT_NE(Child<VesmarServerPanel>(*cards), nullptr);
        EXPECT_NE(Child<VesmarServerCheckbox>(*cards), nullptr);
        const auto card = Child<VesmarServerCard>(*cards);
        EXPECT_TRUE(card && card->get_IsPaired());
        EXPECT_NE(Child<VesmarServerTab>(*tabs), nullptr);
        EXPECT_NE(Child<VesmarServerButton>(*tabs), nullptr);
        return true;
    });
    road.Then("the pointer moves onto the card beside its button", [this](GameController& game) {
        // A second of game time: a press as soon as the game starts would pair with the start.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const auto cards = Window(CardsId);
        // The point is relative to the window's corner and lies off the reply button, so the
        // answer can only come from the card.
        PointAt(game, cards->X + 120, cards->Y + 30);
        return true;
    });
    road.Then("the left button goes down on the card", [](GameController& game) {
        const auto card = Child<VesmarServerCard>(*Window(CardsId));
        // The press waits until the window manager reports the card under the pointer; sent
        // earlier, it would land on whatever was there before the move.
        if (Windows()->MouseOverControl.Get() != card)
            return false;
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    road.Then("the release answers with the card's button", [this](GameController& game) {
        Button(game, Platform::EventType::MouseButtonUp);
        return !Received(0xB1).empty();
    });
    road.Then("the shard asks for a text", [this](GameController&) {
        shard.SendToGame(0,
                         TestLoginShard::ServerGump(Sender, TestLoginShard::AskGumpId,
                                                    TestLoginShard::AskLayout, TestLoginShard::AskTexts()));
        return true;
    });
    road.Then("the ask window opens in its place with the entry focused", [](GameController&) {
        const auto ask = Window<VesmarAskGump>(VesmarAsk::PromptGumpId);
        // Waiting for the focus matters because the next step's text goes to the focused control.
        if (!ask || Windows()->get_KeyboardFocusControl().get() != &ask->Field().Box())
            return false;
        // The entry opens already filled, and the typed text is added behind it: "Rex" and "ie"
        // give the "Rexie" checked at the end.
        EXPECT_EQ(ask->Field().get_Text(), u"Rex");
        EXPECT_EQ(Window(VesmarAsk::PromptGumpId), ask) << "no server window was built";
        return true;
    });
    road.Then("typed text and Enter answer it", [this](GameController& game) {
        Type(game, "ie");
        PressKey(game, KeyCodes::Return);
        // Two in total: the card's reply and this answer.
        return Received(0xB1).size() == 2;
    });
    road.Then("the shard's restart notice shows", [this](GameController&) {
        shard.SendToGame(0, TestLoginShard::RestartNotice(1));
        return true;
    });
    road.Then("the notice is in front", [](GameController&) {
        const auto notice = Windows()->GetGump<VesmarRestartGump>();
        return notice && FrontWindow() == notice;
    });
    road.Then("its closing byte closes it", [this](GameController&) {
        shard.SendToGame(0, TestLoginShard::RestartNotice(0));
        return true;
    });
    road.Then("the notice is gone", [](GameController&) { return !Windows()->GetGump<VesmarRestartGump>(); });
    std::int32_t zoomed = 0;
    road.Then("the game view zooms out", [&](GameController& game) {
        Camera& camera = game.Context().CurrentGameScene()->Camera;
        camera.set_Zoom(camera.get_ZoomMax());
        // Worked out from the zoom the camera reports after the change, with the client's own
        // formula, so the test holds no fixed range.
        zoomed = VesmarViewRange::ForViewport(camera.Bounds.width, camera.Bounds.height, camera.get_Zoom());
        return true;
    });
    road.Then("the scene's update sends the wider range once it held", [&](GameController&) {
        const std::vector<Bytes> ranges = Received(0xC8);
        // Byte 1 follows the packet's id and holds the range. The last packet is compared because
        // the login has already sent one.
        return !ranges.empty() && ranges.back()[1] == zoomed;
    });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    const std::vector<Bytes> replies = Received(0xB1);
    // Stops the test here if a reply is absent, since the lines below index both.
    ASSERT_EQ(replies.size(), 2u);
    // Reads a big-endian number. The id and the two-byte length take bytes 0 to 2, so the sender
    // starts at 3: 00 00 0A 20 gives 0xA20.
    const auto u32 = [](const Bytes& b, std::size_t at) {
        return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
               b[at + 3];
    };
    EXPECT_EQ(u32(replies[0], 3), Sender);
    EXPECT_EQ(u32(replies[0], 7), CardsId);
    EXPECT_EQ(u32(replies[0], 11), std::uint32_t(CardReply)) << "the card pressed its reply button";
    // The count of ticked boxes, followed at 19 by their ids, four bytes each.
    EXPECT_EQ(u32(replies[0], 15), 1u) << "the ticked check box";
    EXPECT_EQ(u32(replies[0], 19), 12u);

    const Bytes& answer = replies[1];
    EXPECT_EQ(u32(answer, 7), VesmarAsk::PromptGumpId);
    EXPECT_EQ(u32(answer, 11), 1u) << "Confirm";
    // With no box ticked the text count moves up to 19; each ticked box would push it and
    // everything after it back by four bytes.
    EXPECT_EQ(u32(answer, 15), 0u);
    EXPECT_EQ(u32(answer, 19), 1u);
    EXPECT_EQ(answer[23] << 8 | answer[24], TestLoginShard::AskEntry) << "the entry's id";
    // The length counts characters, not bytes: five characters of two bytes fill bytes 27 to 36.
    ASSERT_EQ(answer[25] << 8 | answer[26], 5);
    std::u16string text;
    for (int i = 0; i < 5; ++i)
        text.push_back(char16_t(answer[27 + 2 * i] << 8 | answer[28 + 2 * i]));
    EXPECT_EQ(text, u"Rexie");

    const std::vector<Bytes> ranges = Received(0xC8);
    ASSERT_GE(ranges.size(), 2u) << "the login's range, then the zoomed one";
    // Had the zoomed range equalled the login's, the last step would have passed on the login's
    // packet; this comparison rules that out.
    EXPECT_NE(ranges.front()[1], ranges.back()[1]);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
