// Bulletin boards: lines added, replaced and removed, closing a board closes the message windows,
// reading a line, composing from the post area, and the post, remove and reply buttons.
#include "gumps/BulletinBoardGump.h"

#include <gtest/gtest.h>

#include "gumps/BulletinBoardItem.h"
#include "gumps/BulletinBoardObject.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/StbTextBox.h"

namespace {

using ControlsTest::ControlsFixture;
using Game::UI::Gumps::BulletinBoardGump;
using Game::UI::Gumps::BulletinBoardItem;
using Bytes = TestSupport::SendCapture::Bytes;

// Board and Message differ only in their last byte, so in the expected packets 0x40, 0, 2, 0 is
// the board and 0x40, 0, 2, 1 the message, high byte first.
constexpr std::uint32_t Board = 0x40000200;
constexpr std::uint32_t OtherBoard = 0x40000210;
constexpr std::uint32_t Message = 0x40000201;

class BulletinBoardGumpTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld().Name = u"Alda";
        // Taking the capture empties it, so each test counts only the packets that it causes
        // itself.
        world.Sent().Take();
        for (const std::uint32_t art : {2180u, 2181u, 2182u})
            Gump(art, 30, 20);
    }
    // The one Update after Add lets the window lay itself out before a test looks at it. A second
    // board needs another serial, but it opens at the same place.
    std::shared_ptr<BulletinBoardGump> OpenBoard(std::uint32_t serial = Board) {
        auto board = BulletinBoardGump::Create(world.Get(), serial, 75, 35, u"Town board");
        ui->Add(board);
        ui->Update();
        return board;
    }
    // Each window made here carries the serial Message, so two of them differ only by board, mode
    // or subject.
    std::shared_ptr<BulletinBoardItem> OpenMessage(std::uint32_t board, BulletinBoardItem::Mode mode,
                                                   const std::u16string& subject = u"Meeting") {
        auto message = BulletinBoardItem::Create(world.Get(), board, Message, u"Bera", subject, u"noon",
                                                 u"At the well.", mode);
        ui->Add(message);
        ui->Update();
        return message;
    }
    // The texts come in the order of Lines(), so comparing them checks the order as well as the
    // content.
    static std::vector<std::u16string> Texts(const BulletinBoardGump& board) {
        std::vector<std::u16string> texts;
        for (const auto& line : board.Lines())
            texts.push_back(line->get_Text());
        return texts;
    }
};

// Adding a serial again does not edit the line in place: the old line goes and the new one is
// appended. Three adds of two serials therefore leave two lines, with the Alda line first.
TEST_F(BulletinBoardGumpTest, ASummaryAlreadyListedReplacesItsLineAndRemovingDropsIt) {
    const auto board = OpenBoard();
    board->AddBulletinObject(Message, u"Bera - Meeting - noon");
    board->AddBulletinObject(Message + 1, u"Alda - Sale - dusk");
    board->AddBulletinObject(Message, u"Bera - Meeting moved - noon");
    ui->Update();
    EXPECT_EQ(Texts(*board),
              (std::vector<std::u16string>{u"Alda - Sale - dusk", u"Bera - Meeting moved - noon"}));
    // Lines are stacked from Y 0, here 18 apart. Once the first line is removed the other moves up
    // from 18 to 0.
    EXPECT_EQ(board->Lines()[1]->Y, 18);
    board->RemoveBulletinObject(Message + 1);
    // No line has this serial, and removing it must leave the list as it is.
    board->RemoveBulletinObject(0x4000FFFF);
    ui->Update();
    EXPECT_EQ(Texts(*board), (std::vector<std::u16string>{u"Bera - Meeting moved - noon"}));
    EXPECT_EQ(board->Lines()[0]->Y, 0);
}

// Message windows are not matched to the board that closes: the window opened for OtherBoard goes
// too, although only the first board is disposed.
TEST_F(BulletinBoardGumpTest, ClosingABoardClosesTheMessageWindowsOfEveryBoard) {
    const auto board = OpenBoard();
    OpenBoard(OtherBoard);
    const auto own = OpenMessage(Board, BulletinBoardItem::Mode::Read);
    const auto other = OpenMessage(OtherBoard, BulletinBoardItem::Mode::Read);
    board->Dispose();
    EXPECT_TRUE(own->get_IsDisposed());
    EXPECT_TRUE(other->get_IsDisposed());
}

TEST_F(BulletinBoardGumpTest, ADoubleClickOnALineAsksForTheMessageAndThePostAreaOpensAComposer) {
    const auto board = OpenBoard();
    board->AddBulletinObject(Message, u"Bera - Meeting - noon");
    ui->Update();
    EXPECT_TRUE(board->Lines()[0]->InvokeMouseDoubleClick({0, 0}, MouseButtonType::Left));
    // The request is 12 bytes: the id 0x71, the length in two bytes (0, 12), the command, then the
    // board and the message with four bytes each.
    const std::vector<Bytes> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 3) << "command 3: the message";
    EXPECT_EQ(sent[0], (Bytes{0x71, 0, 12, 3, 0x40, 0, 2, 0, 0x40, 0, 2, 1}));

    const auto reading = OpenMessage(Board, BulletinBoardItem::Mode::Read);
    const auto post = board->FindControls<Game::UI::Controls::HitBox>().front();
    // The post area is the board's first HitBox, and it is released directly, without moving the
    // mouse. The message window opened above must close as the composer opens.
    post->InvokeMouseUp({board->X + 20, board->Y + 180}, MouseButtonType::Left);
    EXPECT_TRUE(reading->get_IsDisposed()) << "the open message of the board closes";
    const auto composer = Open<BulletinBoardItem>();
    ASSERT_NE(composer, nullptr);
    // The closed reader has the same type as the composer, so the mode shows which of the two was
    // found.
    EXPECT_EQ(composer->get_Mode(), BulletinBoardItem::Mode::Compose);
    // A serial of 0 marks a new message. A reply keeps the serial of the message it answers, as
    // the next test checks.
    EXPECT_EQ(composer->MessageSerial, 0u);
    EXPECT_EQ((Platform::Point{composer->X, composer->Y}), (Platform::Point{400, 335}));
    EXPECT_TRUE(composer->get_SubjectBox()->IsEditable);
}

// A reply is a second window: the reader closes, and the new one takes its board and message
// serials and puts "RE: " before the subject. Only posting sends something, so exactly one packet
// with command 5 is found after both clicks.
TEST_F(BulletinBoardGumpTest, ReplyComposesRePlusTheSubjectPostAndRemoveSendTheirCommands) {
    const auto reading = OpenMessage(Board, BulletinBoardItem::Mode::Read);
    EXPECT_FALSE(reading->get_BodyBox()->IsEditable);
    reading->OnButtonClick(BulletinBoardItem::ReplyButton);
    EXPECT_TRUE(reading->get_IsDisposed());
    const auto reply = Open<BulletinBoardItem>();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->get_Subject(), u"RE: Meeting");
    EXPECT_EQ(reply->MessageSerial, Message);
    EXPECT_EQ(reply->LocalSerial, Board);
    reply->get_BodyBox()->set_Text(u"Yes");
    reply->OnButtonClick(BulletinBoardItem::PostButton);
    EXPECT_TRUE(reply->get_IsDisposed());
    std::vector<Bytes> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 5);

    const auto own = OpenMessage(Board, BulletinBoardItem::Mode::ReadOwn);
    // An id that belongs to no button must neither close the window nor send anything. The single
    // packet counted after the remove click confirms the second part.
    own->OnButtonClick(BulletinBoardItem::ReplyButton + 5);
    EXPECT_FALSE(own->get_IsDisposed());
    own->OnButtonClick(BulletinBoardItem::RemoveButton);
    EXPECT_TRUE(own->get_IsDisposed());
    sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // Removing uses the same 12-byte layout as asking for a message, with 6 as the command.
    EXPECT_EQ(sent[0], (Bytes{0x71, 0, 12, 6, 0x40, 0, 2, 0, 0x40, 0, 2, 1}));
}

} // namespace
