// The road of the status window and the small server dialogs: the production program logs into the
// local test shard, the status action opens the real status window, the shard's status packets of the
// login and later fill it and its lock packet turns a lock picture, a lock click reaches the shard as the
// lock request; part of a coin stack lifted from the backpack asks for the amount and its OK lifts that many
// at the shard; the shard's text entry request opens the dialog whose OK answers it, and its tip opens the
// tip window whose next button brings the next tip; the status window and the player's health bar take each
// other's place. Quitting saves the status window in gumps.xml, and the next
// login brings it back, found by the actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/CRVEnviroment.h"
#include "features/widgets/VesmarMeter.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/HealthBarGump.h"
#include "gumps/SplitMenuGump.h"
#include "gumps/StatusGumpModern.h"
#include "gumps/TextEntryDialogGump.h"
#include "gumps/TipNoticeGump.h"
#include "support/PacketBuilder.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Game::UI::Gumps::HealthBarGump;
using Game::UI::Gumps::SplitMenuGump;
using Game::UI::Gumps::StatusGumpModern;
using Game::UI::Gumps::TextEntryDialogGump;
using Game::UI::Gumps::TipNoticeGump;
using TestSupport::PacketBuilder;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

// The same serial names the stack in the backpack, keys the split window and comes back in bytes 1
// to 4 of the lift packet, so the steps and the final checks stay tied together through it.
constexpr std::uint32_t CoinStack = 0x4F000040;
constexpr std::uint32_t DialogSerial = TestLoginShard::EntrySerial;
// Two checks further down spell this number out: the tip's text says 258, and the tip request
// carries 0x01 0x02, which is 1 * 256 + 2 = 258. A new tip number on the shard has to reach both.
constexpr std::uint16_t TipNumber = TestLoginShard::TipNumber;

TestLoginShard::Options WithCoins() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
    backpack.items = {{CoinStack, SampleGameFolder::GoldCoin, 50, 70, 90, 0}};
    character.equipment.push_back(TestLoginShard::BackpackOf(backpack));
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(std::move(character));
    options.containers = {backpack};
    options.playerStatus = true;
    return options;
}

class StatusRoadTest : public AppTest::ShardRoadTest {
protected:
    StatusRoadTest() : ShardRoadTest("status-road", WithCoins()) {}

    // Gives null when there is no window manager, no such window or a disposed one, so a step can
    // use the result directly as its "not yet". Serial 0 is a key like others and differs from
    // nullopt: the status window is looked up under 0, the health bar under the player's serial.
    template <typename T>
    static std::shared_ptr<T> Open(std::optional<std::uint32_t> serial = std::nullopt) {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<T>(serial) : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // Compares whole cell texts but does not tell which cell matched, so a test value should be
    // one that other cells do not show. The text is the formatted one: 1234 gold is found as
    // "1,234".
    static bool Shows(const StatusGumpModern& window, const std::u16string& text) {
        const auto& cells = window.get_Cells();
        return std::any_of(cells.begin(), cells.end(), [&](const auto& cell) { return cell.Shown == text; });
    }
    // Bytes 1 and 2 of a 0xBF packet are its length, 3 and 4 its subcommand, here 0x001A. The
    // minimum of 7 bytes also lets the test read byte 5, the stat, and byte 6, the lock state,
    // without another size check.
    std::vector<Bytes> LockRequests() const {
        std::vector<Bytes> found;
        for (Bytes& packet : Received(0xBF))
            if (packet.size() >= 7 && packet[3] == 0x00 && packet[4] == 0x1A)
                found.push_back(std::move(packet));
        return found;
    }
};

// The steps are queued here and run in order inside Client::Run. A step that returns false is
// tried again, so a step waits by returning false and does its one-time actions on the way to
// returning true. Some steps use a window without a null check because an earlier step has already
// seen it open.
TEST_F(StatusRoadTest, TheStatusWindowFollowsTheShardAndTheSmallDialogsAnswerIt) {
    // Filled by the first step and read by later ones through their reference captures, so it has
    // to outlive Client::Run.
    std::uint32_t player = 0;
    road.Then("the game scene with the player", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world)
            return false;
        player = world->Player->Serial;
        return true;
    });
    road.Then("the status action opens the status window", [](GameController& game) {
        GameActions::OpenStatusBar(*GameWorld(game));
        return Open<StatusGumpModern>(0u) != nullptr;
    });
    road.Then("the shard's status of the login fills it", [](GameController&) {
        const auto window = Open<StatusGumpModern>(0u);
        // The wait comes before the expectations: a failed EXPECT is recorded at once, even if a
        // later try would pass. Values checked that way must therefore arrive together with the
        // awaited one.
        if (!window || !Shows(*window, u"50"))
            return false;
        EXPECT_TRUE(Shows(*window, u"Ardan"));
        EXPECT_TRUE(Shows(*window, u"10/200")) << "the weight";
        return dynamic_cast<const VesmarMeter&>(*window->get_Meters()[0]).get_Text() == u"100/100";
    });
    road.Then("a later status of the shard", [&](GameController&) {
        // Fields left alone keep the defaults of Vitals. Both halves of the hits change, from
        // 100/100 to 77/90, so the login's status cannot satisfy the next step.
        TestLoginShard::Vitals vitals;
        vitals.hits = 77;
        vitals.hitsMax = 90;
        vitals.gold = 1234;
        shard.SendToGame(0, TestLoginShard::Status(player, "Ardan", vitals));
        return true;
    });
    road.Then("refreshes its gold and hits", [](GameController&) {
        const auto window = Open<StatusGumpModern>(0u);
        return window && Shows(*window, u"1,234") &&
               dynamic_cast<const VesmarMeter&>(*window->get_Meters()[0]).get_Text() == u"77/90";
    });
    road.Then("a click on the dexterity lock", [](GameController&) {
        const auto lock = Open<StatusGumpModern>(0u)->get_LockPictures()[1];
        // The new graphic is checked in the same step as the click, so the client has to turn the
        // picture itself, without waiting for the shard.
        lock->InvokeMouseUp({0, 0}, MouseButtonType::Left);
        EXPECT_EQ(lock->get_Graphic(), 2438);
        return true;
    });
    road.Then("reaches the shard as a lock request",
              [this](GameController&) { return !LockRequests().empty(); });
    // The last byte packs two bits for each stat, strength highest: 0x24 is 10 01 00 in binary, so
    // 2 for strength, 1 for dexterity and 0 for intelligence. The 1 is the same state the
    // dexterity click sends.
    road.Then("the shard's locks turn the strength lock", [&](GameController&) {
        // Strength locked, dexterity falling, intelligence rising.
        shard.SendToGame(0,
                         PacketBuilder::Variable(0xBF).U16(0x0019).U8(2).U32(player).U8(0).U8(0x24).Build());
        return true;
    });
    road.Then("its picture follows", [](GameController&) {
        const auto window = Open<StatusGumpModern>(0u);
        return window && window->get_LockPictures()[0]->get_Graphic() == 2092;
    });

    road.Then("the backpack opens with the coins", [](GameController& game) {
        World* world = GameWorld(game);
        GameActions::OpenBackpack(*world);
        // The world knows the coins once the shard has sent the backpack's content. Until then the
        // step repeats, the open request included.
        return world->FindItem(CoinStack) != nullptr;
    });
    road.Then("lifting the stack asks for the amount", [](GameController& game) {
        GameActions::PickUp(*GameWorld(game), CoinStack, 4, 6);
        const auto split = Open<SplitMenuGump>(CoinStack);
        if (!split)
            return false;
        // The slider starts at the whole stack. Typing 20 in the next step therefore shows that
        // the typed text, not the starting value, decides the amount lifted.
        EXPECT_EQ(split->get_Slider()->get_Value(), 50);
        EXPECT_TRUE(GameActions::Windows().IsOpen(IGameWindows::Kind::SplitMenu, CoinStack));
        return true;
    });
    road.Then("its OK lifts the amount typed", [](GameController&) {
        const auto split = Open<SplitMenuGump>(CoinStack);
        split->get_TextBox()->SetText(u"20");
        split->get_OkButton()->InvokeMouseUp({0, 0}, MouseButtonType::Left);
        return split->get_IsDisposed();
    });
    road.Then("the shard records the lift", [this](GameController&) { return !Received(0x07).empty(); });

    road.Then("the player asks the shard for a text entry", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::EntryCommand);
        return true;
    });
    road.Then("the dialog opens and its OK answers", [](GameController&) {
        const auto dialog = Open<TextEntryDialogGump>(DialogSerial);
        if (!dialog)
            return false;
        dialog->get_TextBox()->SetText(u"Rex");
        // Button 0 is the dialog's OK, yet the answer packet reports it as 1 in byte 9; the two
        // numbers are different codes.
        dialog->OnButtonClick(0);
        return true;
    });
    road.Then("the shard records the answer", [this](GameController&) { return !Received(0xAC).empty(); });

    road.Then("the player asks the shard for a tip", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::TipCommand);
        return true;
    });
    road.Then("the tip opens and asks for the next one", [](GameController&) {
        const auto tip = Open<TipNoticeGump>(TipNumber);
        if (!tip)
            return false;
        EXPECT_EQ(tip->get_TextBox()->get_Text(), u"Tip 258: rest to get your stamina back.");
        // Button 2 asks for the next tip and closes this window at once. The shard's reply is
        // number 259, which the following step waits for.
        tip->OnButtonClick(2);
        EXPECT_TRUE(tip->get_IsDisposed());
        return true;
    });
    road.Then("the shard's next tip opens",
              [](GameController&) { return Open<TipNoticeGump>(TipNumber + 1) != nullptr; });

    road.Then("the status window's bar button swaps it for the player's health bar", [&](GameController&) {
        const auto window = Open<StatusGumpModern>(0u);
        window->OnButtonClick(1);
        EXPECT_TRUE(window->get_IsDisposed()) << "the two exclude each other";
        return Open<HealthBarGump>(player) != nullptr;
    });
    // This has to stay the last step that touches the status window: it leaves the window open
    // when the client quits, and the second run below depends on finding it saved.
    road.Then("a double click on the bar brings the status window back", [&](GameController&) {
        const auto bar = Open<HealthBarGump>(player);
        bar->OnMouseDoubleClick(0, 0, MouseButtonType::Left);
        EXPECT_TRUE(bar->get_IsDisposed());
        const auto window = Open<StatusGumpModern>(0u);
        return window && GameActions::Windows().IsOpen(IGameWindows::Kind::Status);
    });

    Client::Run(nullptr);
    // Stops the test here if a step failed, because the packet checks below need the whole road to
    // have run. The size assertions before each use of index 0 guard the same way.
    ASSERT_EQ(road.Failed, "");
    const std::vector<Bytes> locks = LockRequests();
    // Exactly one request: the shard's own lock packet turns a picture too, but must not make the
    // client send a request back.
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0][5], 1) << "dexterity";
    EXPECT_EQ(locks[0][6], 1) << "falling";
    const std::vector<Bytes> lifts = Received(0x07);
    ASSERT_EQ(lifts.size(), 1u);
    EXPECT_EQ(std::uint32_t(lifts[0][1] << 24 | lifts[0][2] << 16 | lifts[0][3] << 8 | lifts[0][4]),
              CoinStack);
    // The amount follows the serial, high byte first: 0x00 0x14 is 20.
    EXPECT_EQ(lifts[0][5] << 8 | lifts[0][6], 20);
    const std::vector<Bytes> answers = Received(0xAC);
    ASSERT_EQ(answers.size(), 1u);
    const Bytes& answer = answers[0];
    // This packet carries its length in bytes 1 and 2, so the serial starts at byte 3 and not at
    // byte 1 as in the lift packet.
    EXPECT_EQ(std::uint32_t(answer[3] << 24 | answer[4] << 16 | answer[5] << 8 | answer[6]), DialogSerial);
    EXPECT_EQ(answer[7], 0x05);
    EXPECT_EQ(answer[8], 0x06);
    EXPECT_EQ(answer[9], 1) << "OK";
    // The text starts at byte 12 with one byte a character, so the half-open range 12 to 15 covers
    // the three letters.
    EXPECT_EQ(std::string(answer.begin() + 12, answer.begin() + 15), "Rex");
    const std::vector<Bytes> tips = Received(0xA7);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], (Bytes{0xA7, 0x01, 0x02, 0x01}));

    // The next run logs in again and finds the status window where it was saved.
    road = AppTest::Road();
    CRVEnviroment::SkipLogin = true;
    road.Then("the status window is back", [](GameController& game) {
        // No step of this run opens the window, so finding it shows that the saved layout was read
        // back.
        if (!GameWorld(game) || !Open<StatusGumpModern>(0u))
            return false;
        EXPECT_TRUE(GameActions::Windows().IsOpen(IGameWindows::Kind::Status)) << "the actions find it";
        return true;
    });
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
