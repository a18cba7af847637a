// The book window over 10-pixel test glyphs (an old-form book: font 4): the page box's capacity,
// wrapping at the crossing character, text past the last line dropped, changed-page flags, caret
// paging, the mouse mapping of a spread, the pages sent with 8 to 10 lines when the page turns or
// the book closes, a read-only book asking for each page once, the spread limits, and the server's
// text and header.
#include <gtest/gtest.h>

#include "gumps/ModernBookGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "render/RenderedText.h"
#include "support/TestFonts.h"
#include "ui/controls/GumpPic.h"

namespace {

constexpr std::uint32_t Serial = 0x40000100;

// Open puts a book in the ui and empties both records, and Pages reads back the page packets sent
// since, so a test sees just what its own steps caused.
class ModernBookGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // Set before a book is created: the tests rely on the old form, such as the 0x93 header
        // sent on close.
        world.Services().version = 0x01000000;
        world.EnterWorld();
    }
    std::shared_ptr<ModernBookGump> Open(std::uint16_t pages, bool writable) {
        auto book = ModernBookGump::Create(world.Get(), Serial, pages, writable, false, u"Tales", u"Bera",
                                           [this](std::int32_t sound) { sounds.push_back(sound); });
        ui->Add(book);
        world.Sent().Take();
        sounds.clear();
        return book;
    }
    // Each 0x66 sent since the last call as (page, line count or 0xFFFF for a request).
    std::vector<std::pair<int, int>> Pages() {
        std::vector<std::pair<int, int>> pages;
        // The size check guards the reads of bytes 9 to 12, two big-endian words: page, then line
        // count. Bytes 00 02 FF FF give (2, 0xFFFF), a request for page 2. Take empties the whole
        // queue, so packets with another id are lost to the test here.
        for (const auto& packet : world.Sent().Take())
            if (packet.size() >= 13 && packet[0] == 0x66)
                pages.emplace_back(packet[9] << 8 | packet[10], packet[11] << 8 | packet[12]);
        return pages;
    }

    TestSupport::TestFonts fonts{"book-gump"};
    std::vector<std::int32_t> sounds;
};

TEST_F(ModernBookGumpTest, ThePageBoxWrapsAtTheCrossingCharacterAndDropsTextPastItsLines) {
    auto book = Open(1, true);
    auto& box = *book->get_PageBox();
    EXPECT_EQ(box.BookLines.size(), 10u);
    EXPECT_EQ(box.MaxLength, 530);
    // Capacity grows by 530 characters a page: 3 x 530 = 1590.
    EXPECT_EQ(Open(3, true)->get_PageBox()->MaxLength, 1590);

    // Twenty glyphs take 200 pixels. The sixteenth would end at 160, past 156, so it and the four
    // after it move to the next line. The wrapped line holds no "\n"; the line that ends the text
    // does.
    box.OnTextInput(u"abcdefghijklmnopqrst");
    EXPECT_EQ(box.BookLines[0], u"abcdefghijklmno") << "15 glyphs of 10 pixels fit in 156";
    EXPECT_EQ(box.BookLines[1], u"pqrst\n");
    // Index 0 of ChangedPages stands for the header, so page 1 has index 1. Typing in the page box
    // leaves the header's flag alone.
    EXPECT_TRUE(box.ChangedPages[1]);
    EXPECT_FALSE(box.ChangedPages[0]);

    auto other = Open(1, true);
    std::u16string many;
    for (int i = 0; i < 12; ++i)
        many += char16_t(u'a' + i) + std::u16string(u"\n");
    other->get_PageBox()->OnTextInput(many);
    EXPECT_EQ(other->get_PageBox()->BookLines[9], u"j\n");
    EXPECT_EQ(other->get_PageBox()->get_Text().find(u'k'), std::u16string::npos) << "the eleventh line is dropped";
}

TEST_F(ModernBookGumpTest, TypingPastAPageTurnsToTheSpreadOfTheCaret) {
    auto book = Open(4, true);
    auto& box = *book->get_PageBox();
    std::u16string lines;
    for (int i = 0; i < 11; ++i)
        lines += u"line\n";
    box.OnTextInput(lines);
    EXPECT_EQ(box.CaretPage, 1);
    EXPECT_EQ(book->get_ActivePage(), 2) << "page index 1 is the left page of spread 2";
    EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{1, 10}, {2, 8}})) << "every changed page is sent";

    // The left page of spread 2 maps its points into page index 1's band.
    box.MousePage = 1;
    const Platform::Point at = box.Map(book->X + 38 + 5, book->Y + 26 + 3);
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.y, box.PageCoords[1][0] + 3);
    EXPECT_GT(box.PageCoords[1][0], 0);
}

TEST_F(ModernBookGumpTest, ChangedPagesGoOutWithEightToTenLinesAndTheHeaderOnClose) {
    auto book = Open(4, true);
    auto& box = *book->get_PageBox();
    box.OnTextInput(u"one\ntwo");
    // The title change sets flag 0, which makes the close send a header as well as page 1.
    book->get_TitleBox()->SetText(u"New title");
    ASSERT_TRUE(box.ChangedPages[0]);
    book->CloseWithRightClick();
    std::vector<std::vector<std::uint8_t>> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], 0x93) << "the header first, in the book's old form";
    EXPECT_EQ(sent[1][0], 0x66);
    EXPECT_EQ(sent[1][12], 8) << "the last two empty lines are dropped";
    EXPECT_TRUE(book->get_IsDisposed());

    auto full = Open(2, true);
    std::u16string ten;
    // The tenth line is filled, so no trailing line can be dropped and the count is 10. It gets no
    // line feed, which keeps the caret on page 1 until the test turns the page itself.
    for (int i = 0; i < 10; ++i)
        ten += i == 9 ? u"end" : u"x\n";
    full->get_PageBox()->OnTextInput(ten);
    full->SetActivePage(2);
    EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{1, 10}}));
    // Sending a page clears its flag, so turning back has nothing to send.
    full->SetActivePage(1);
    EXPECT_TRUE(Pages().empty()) << "nothing changed since";
}

TEST_F(ModernBookGumpTest, AReadOnlyBookAsksForEachPageOnceAndKeepsWithinItsSpreads) {
    auto book = Open(5, false);
    // Page 1 stands alone on spread 1, then come 2 with 3 and 4 with 5: three spreads for five
    // pages.
    EXPECT_EQ(book->get_LastSpread(), 3);
    book->SetActivePage(2);
    EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{2, 0xFFFF}, {3, 0xFFFF}}));
    // Stands for the server's answer, which no one sends here.
    book->MarkReceived(2);
    book->MarkReceived(3);
    book->SetActivePage(1);
    // Throws away whatever the turn back to spread 1 sent, so the next check sees spread 2 alone.
    Pages();
    book->SetActivePage(2);
    EXPECT_TRUE(Pages().empty()) << "received pages are not asked for again";
    EXPECT_EQ(sounds.size(), 3u);

    book->SetActivePage(99);
    EXPECT_EQ(book->get_ActivePage(), 3);
    EXPECT_FALSE(book->get_ForwardCorner()->IsVisible);
    EXPECT_TRUE(book->get_BackCorner()->IsVisible);
    sounds.clear();
    // 4 is brought down to 3, the spread already shown, so no page turns and no sound plays.
    book->SetActivePage(4);
    EXPECT_TRUE(sounds.empty()) << "already on the last spread";
    book->SetActivePage(-3);
    EXPECT_EQ(book->get_ActivePage(), 1);
    EXPECT_FALSE(book->get_BackCorner()->IsVisible);
}

TEST_F(ModernBookGumpTest, TheServersTextAndHeaderChangeTheBookWithoutMarkingIt) {
    auto book = Open(2, true);
    // Two pages of ten lines. An empty line still becomes a line feed, so the text starts with 6 +
    // 1 + 6 = 13 characters.
    std::vector<std::u16string> lines(20);
    lines[0] = u"hello";
    lines[2] = u"world";
    book->ServerSetBookText(lines);
    const auto& box = *book->get_PageBox();
    EXPECT_EQ(box.get_Text().substr(0, 13), u"hello\n\nworld\n");
    EXPECT_EQ(box.get_CaretIndex(), 0);
    EXPECT_FALSE(box.ChangedPages[1]);
    EXPECT_EQ(box.BookLines[0], u"hello\n");

    // Kept to show that SetHeader changes the existing page box in place, so its text is not lost.
    const auto* pageBox = book->get_PageBox().get();
    book->SetHeader(u"Second", u"Author", false, true);
    EXPECT_EQ(book->get_TitleBox()->get_Text(), u"Second");
    EXPECT_FALSE(book->get_Writable());
    EXPECT_FALSE(book->get_PageBox()->IsEditable);
    EXPECT_EQ(book->get_PageBox().get(), pageBox) << "not rebuilt";
    EXPECT_TRUE(ModernBookGump::IsEmptyBookLine(nullptr));
    const std::u16string feeds = u"\n\n";
    EXPECT_TRUE(ModernBookGump::IsEmptyBookLine(&feeds));
}

} // namespace
