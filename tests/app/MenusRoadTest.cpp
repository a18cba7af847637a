// The road of the server's windows: the production program logs into the local test shard and asks
// it, by speech, for an item menu, a text menu, a bulletin board and a dye request. The shard's
// packets open the real windows in the window manager: the item menu answered by a double click of
// the mouse on its picture, the text menu by its ticked choice, the board with the message list it
// asks for, a message read and answered, the dye request by OK; every answer reaches the shard. The
// shard then drops the connection and the game scene shows its lost-connection box. The shard's design
// mode opens the house designer, whose commands reach it; the end of design mode closes it and the
// building exit reaches the shard.
#include <gtest/gtest.h>

#include <memory>

#include "app/ShardRoad.h"
#include "config/Settings.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "gumps/BulletinBoardGump.h"
#include "gumps/BulletinBoardItem.h"
#include "gumps/BulletinBoardObject.h"
#include "gumps/ColorPickerGump.h"
#include "gumps/GrayMenuGump.h"
#include "gumps/HouseCustomizationGump.h"
#include "gumps/MenuGump.h"
#include "gumps/MessageBoxGump.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "support/FakeMouseDevice.h"
#include "support/PacketBuilder.h"
#include "ui/Mouse.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/StbTextBox.h"

namespace {

using namespace Game::UI::Gumps;
using TestSupport::TestLoginShard;

class MenusRoadTest : public AppTest::ShardRoadTest {
protected:
    MenusRoadTest() : ShardRoadTest("menus-road", Account(TestLoginShard::Dressed("Ardan", false))) {}
    void TearDown() override {
        // The first test hands the fixture's mouse to the shared Mouse object. It is taken back
        // before the base tears the fixture down, so no pointer to it stays behind, even after a
        // failed assertion.
        Mouse::Current().set_Device(nullptr);
        ShardRoadTest::TearDown();
    }

    // Null until the scene has loaded and the player exists. The first step of both roads waits
    // for that, and the later ones use the result unchecked.
    static World* GameWorld(GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player ? &scene->get_World() : nullptr;
    }
    // Null stands for no window manager, no such window or a disposed one, so the steps also use
    // it to tell that a window has closed.
    template <typename T>
    static std::shared_ptr<T> Open() {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<T>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    void Ask(const std::string& name, std::u16string_view command) {
        // The step ends as soon as the words are said; the following step waits for the shard's
        // answer. The lambda keeps a view, so the command's text has to outlive the run.
        road.Then(name, [command](GameController& game) {
            GameActions::Say(*GameWorld(game), command);
            return true;
        });
    }
    // The shard's board commands (0x71) of the kind, in order.
    std::vector<Bytes> BoardCommands(std::uint8_t command) const {
        std::vector<Bytes> found;
        // Byte 3 follows the packet id and the two-byte length and tells the kind: the test uses 3
        // for reading a message, 4 for a summary and 5 for a post.
        for (const Bytes& p : Received(0x71))
            if (p.size() > 3 && p[3] == command)
                found.push_back(p);
        return found;
    }
    static std::uint32_t U32(const Bytes& p, std::size_t at) {
        // Big-endian, as the wire has it: 40 00 00 10 gives 0x40000010. The caller makes sure that
        // four bytes exist from the offset on.
        return std::uint32_t(p[at] << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]);
    }
};

TEST_F(MenusRoadTest, TheShardsMenusBoardAndDyeRequestOpenRealWindowsWhoseAnswersReachIt) {
    // With reconnecting off, the connection dropped at the end of the road is left to the box the
    // last step waits for.
    Settings::Current->Reconnect = false;
    road.Then("the game scene", [](GameController& game) { return GameWorld(game) != nullptr; });

    Ask("an item menu is asked for", TestLoginShard::MenuCommand);
    road.Then("its pictures open without the art-less item", [](GameController&) {
        const auto menu = Open<MenuGump>();
        if (!menu)
            return false;
        // The packet's second item has no art and gets no picture, so child 1 of the strip is the
        // packet's third item, the candle.
        EXPECT_EQ(menu->get_Strip()->get_Children().size(), 3u);
        EXPECT_EQ((Platform::Point{menu->X, menu->Y}), (Platform::Point{100, 100}));
        return true;
    });
    Platform::Point candle;
    road.Then("the pointer moves onto the candle", [&](GameController& game) {
        // A second of game time: a press as soon as the game starts would pair with the start.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const auto menu = Open<MenuGump>();
        const auto& picture = menu->get_Strip()->get_Children()[1];
        candle = {menu->X + menu->get_Strip()->X + picture->X + picture->Width / 2,
                  menu->Y + menu->get_Strip()->Y + picture->Y + picture->Height / 2};
        Mouse::Current().set_Device(mouse);
        PointAt(game, candle.x, candle.y);
        return true;
    });
    road.Then("a double click on it answers the menu", [&](GameController& game) {
        const auto menu = Open<MenuGump>();
        // Presses go to the control under the pointer, which is brought up to date on a later
        // frame than the move; pressing before that would miss the picture.
        if (Windows()->MouseOverControl.Get() != menu->get_Strip()->get_Children()[1])
            return false;
        // Both presses fall in one step, with the test's clock standing still between them, so
        // they pair into a double click.
        for (int i = 0; i < 2; ++i) {
            Button(game, Platform::EventType::MouseButtonDown);
            Button(game, Platform::EventType::MouseButtonUp);
        }
        return true;
    });
    road.Then("the shard has the candle's packet index",
              [this](GameController&) { return !Received(0x7D).empty() && !Open<MenuGump>(); });

    Ask("a text menu is asked for", TestLoginShard::TextMenuCommand);
    road.Then("its second choice is ticked and continued", [](GameController&) {
        const auto menu = Open<GrayMenuGump>();
        if (!menu)
            return false;
        const auto choices = menu->FindControls<Game::UI::Controls::RadioButton>();
        EXPECT_EQ(choices.size(), std::size_t(TestLoginShard::TextMenuChoices));
        if (choices.size() < 2)
            return true;
        // The answer numbers the choices from 1, so the shard is to receive 2 for index 1. Ticking
        // comes first because Continue sends the choice that is ticked.
        choices[1]->set_IsChecked(true);
        menu->OnButtonClick(GrayMenuGump::ContinueButton);
        return true;
    });
    // Both menus answer with packet 0x7D, so the second arrival is this one's.
    road.Then("the shard has the text menu's answer",
              [this](GameController&) { return Received(0x7D).size() == 2; });

    Ask("the board is asked for", TestLoginShard::BoardCommand);
    road.Then("it opens and its message list arrives", [](GameController&) {
        const auto board = Open<BulletinBoardGump>();
        // The lines come with the summaries, one requested per message, so the board can be open
        // before its list is complete.
        return board && board->Lines().size() == TestLoginShard::BoardMessages;
    });
    road.Then("a line is read", [](GameController&) {
        const auto board = Open<BulletinBoardGump>();
        EXPECT_EQ(board->Lines()[0]->get_Text(), u"Bera - Notice 1 - noon");
        return board->Lines()[0]->InvokeMouseDoubleClick({0, 0}, MouseButtonType::Left);
    });
    road.Then("its message opens and is answered", [](GameController&) {
        const auto message = Open<BulletinBoardItem>();
        if (!message)
            return false;
        EXPECT_EQ(message->get_Body(), u"Bring apples.\nAnd pears.");
        EXPECT_EQ(message->get_Mode(), BulletinBoardItem::Mode::Read);
        message->OnButtonClick(BulletinBoardItem::ReplyButton);
        return true;
    });
    road.Then("the reply is posted", [](GameController&) {
        const auto composer = Open<BulletinBoardItem>();
        // Reading and composing use the same window type, so until the composer is found the
        // lookup may still give the message being read; the mode tells them apart.
        if (!composer || composer->get_Mode() != BulletinBoardItem::Mode::Compose)
            return false;
        composer->get_BodyBox()->set_Text(u"I will.");
        composer->OnButtonClick(BulletinBoardItem::PostButton);
        return true;
    });
    road.Then("the shard has the post", [this](GameController&) { return !BoardCommands(5).empty(); });

    Ask("a dye request is asked for", TestLoginShard::DyeCommand);
    road.Then("the picker opens and OK answers it", [](GameController&) {
        const auto picker = Open<ColorPickerGump>();
        if (!picker)
            return false;
        EXPECT_EQ(picker->LocalSerial, TestLoginShard::DyeTub);
        picker->OnButtonClick(ColorPickerGump::OkButton);
        return true;
    });
    road.Then("the shard has the dye", [this](GameController&) { return !Received(0x95).empty(); });

    Ask("the shard is asked to drop the connection", TestLoginShard::DropCommand);
    road.Then("the lost-connection box shows",
              [](GameController&) { return Open<MessageBoxGump>() != nullptr; });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    const std::vector<Bytes> menus = Received(0x7D);
    ASSERT_EQ(menus.size(), 2u);
    // The candle is the third item of the packet; the art-less second keeps its place.
    EXPECT_EQ(menus[0][7] << 8 | menus[0][8], 3);
    // Two-byte fields, high byte first: the menu's id at 5, the choice at 7 and the graphic at 9.
    EXPECT_EQ(menus[0][9] << 8 | menus[0][10], TestSupport::SampleGameFolder::Candle);
    EXPECT_EQ(menus[0][5] << 8 | menus[0][6], TestLoginShard::MenuId);
    EXPECT_EQ(menus[1][7] << 8 | menus[1][8], 2);
    ASSERT_EQ(BoardCommands(4).size(), std::size_t(TestLoginShard::BoardMessages)) << "a summary per message";
    ASSERT_EQ(BoardCommands(3).size(), 1u);
    // The message's serial stands at 8, after the id, the length, the kind and the board's serial
    // at 4.
    EXPECT_EQ(U32(BoardCommands(3)[0], 8), TestLoginShard::FirstBoardMessage);
    const Bytes post = BoardCommands(5)[0];
    EXPECT_EQ(U32(post, 4), TestLoginShard::BoardSerial);
    EXPECT_EQ(U32(post, 8), TestLoginShard::FirstBoardMessage) << "a reply names the message it answers";
    // Byte 12 holds the subject's length with its closing zero. For RE: Notice 1, 12 characters,
    // it is 13, so the range runs from 13 to 25 and leaves the zero out.
    const std::string subject(post.begin() + 13, post.begin() + 13 + post[12] - 1);
    EXPECT_EQ(subject, "RE: Notice 1");
    ASSERT_EQ(Received(0x95).size(), 1u);
    // Packet 0x95 has no length field, so the serial follows the id directly.
    EXPECT_EQ(U32(Received(0x95)[0], 1), TestLoginShard::DyeTub);
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(MenusRoadTest, TheShardsDesignModeOpensTheDesignerWhoseCommandsAndExitReachIt) {
    road.Then("the game scene", [](GameController& game) { return GameWorld(game) != nullptr; });
    Ask("design mode is asked for", TestLoginShard::DesignCommand);
    road.Then("the designer opens over the world's designer state", [](GameController& game) {
        const auto designer = Open<HouseCustomizationGump>();
        if (!designer)
            return false;
        EXPECT_EQ(designer->LocalSerial, TestLoginShard::HouseSerial);
        EXPECT_NE(GameWorld(game)->HouseCustomizationManager, nullptr);
        return true;
    });
    road.Then("the system menu backs the design up", [](GameController&) {
        const auto designer = Open<HouseCustomizationGump>();
        designer->OnButtonClick(HouseCustomizationGump::SystemMenu);
        designer->OnButtonClick(HouseCustomizationGump::Backup);
        return true;
    });
    road.Then("the shard ends design mode", [this](GameController&) {
        // The end of design mode waits for the backup to arrive, which fixes the order of the two
        // recorded commands checked after the run.
        if (Received(0xD7).empty())
            return false;
        // The last packet to the game server names the connection; packets to another server stand
        // in the same list and are passed over.
        std::size_t connection = 0;
        for (const TestLoginShard::Packet& p : shard.Packets())
            if (p.server == TestLoginShard::Server::Game)
                connection = p.connection;
        shard.SendToGame(connection, TestSupport::PacketBuilder::Variable(0xBF)
                                         .U16(0x0020)
                                         .U32(TestLoginShard::HouseSerial)
                                         .U8(5)
                                         .U16(0)
                                         .U32(0xFFFFFFFF)
                                         .U8(0xFF)
                                         .Build());
        return true;
    });
    road.Then("the designer closes and the shard has the building exit", [this](GameController& game) {
        // The two commands are the backup and the exit. The exit's arrival alone does not show
        // that the client cleared its own state, so the manager and the window are required to be
        // gone too.
        return Received(0xD7).size() == 2 && !GameWorld(game)->HouseCustomizationManager &&
               !Open<HouseCustomizationGump>();
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    const std::vector<Bytes> design = Received(0xD7);
    ASSERT_EQ(design.size(), 2u);
    // The command stands at 7, after the id, the two-byte length and a four-byte serial: 0x02 for
    // the backup, then 0x0C for the exit.
    EXPECT_EQ(design[0][7] << 8 | design[0][8], 0x02);
    EXPECT_EQ(design[1][7] << 8 | design[1][8], 0x0C);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
