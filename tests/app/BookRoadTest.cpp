// A book in the running client: the test shard's 0xD4 opens the real book window, which asks for
// page 1; the shard's pages (0x66) fill it; typing across a page turns the spread, and the
// right-click close sends the changed pages that the shard records. A page number outside the book
// in the middle of a 0x66 costs only that page.
#include <gtest/gtest.h>

#include "app/ShardRoad.h"
#include "game/World.h"
#include "gumps/ModernBookGump.h"
#include "render/RenderedText.h"

namespace {

constexpr std::uint32_t BookItem = 0x40000088;

// High byte first, as the packets carry their numbers: 4 becomes 00 04.
void U16(std::vector<std::uint8_t>& packet, std::uint16_t value) {
    packet.push_back(std::uint8_t(value >> 8));
    packet.push_back(std::uint8_t(value));
}

// Writes the finished size into bytes 1 and 2, which the builders leave as zeros. It has to come
// after the last byte is appended, or the packet would announce too short a length.
void Length(std::vector<std::uint8_t>& packet) {
    packet[1] = std::uint8_t(packet.size() >> 8);
    packet[2] = std::uint8_t(packet.size());
}

std::vector<std::uint8_t> OpenBook() {
    std::vector<std::uint8_t> packet{0xD4, 0, 0, 0x40, 0x00, 0x00, 0x88, 0, 1};
    U16(packet, 4);
    // Each text follows its own byte count and has no terminator: "Road notes" goes out as 00 0A
    // and ten characters.
    for (const std::string text : {"Road notes", "Ardan"}) {
        U16(packet, std::uint16_t(text.size()));
        packet.insert(packet.end(), text.begin(), text.end());
    }
    Length(packet);
    return packet;
}

std::vector<std::uint8_t> FirstPage() {
    std::vector<std::uint8_t> packet{0x66, 0, 0, 0x40, 0x00, 0x00, 0x88};
    // One page, page number 1, two lines. With the zero-ended lines the packet comes to 7 + 6 + 8
    // + 5 = 26 bytes.
    U16(packet, 1);
    U16(packet, 1);
    U16(packet, 2);
    for (const std::string line : {"Day one", "Rain"}) {
        packet.insert(packet.end(), line.begin(), line.end());
        packet.push_back(0);
    }
    Length(packet);
    return packet;
}

// Pages of one 0x66: (page number, lines).
std::vector<std::uint8_t>
Pages(const std::vector<std::pair<std::uint16_t, std::vector<std::string>>>& pages) {
    std::vector<std::uint8_t> packet{0x66, 0, 0, 0x40, 0x00, 0x00, 0x88};
    U16(packet, std::uint16_t(pages.size()));
    for (const auto& [page, lines] : pages) {
        // The page number is written as given, so a test can name a page the book does not have.
        U16(packet, page);
        U16(packet, std::uint16_t(lines.size()));
        for (const std::string& line : lines) {
            packet.insert(packet.end(), line.begin(), line.end());
            packet.push_back(0);
        }
    }
    Length(packet);
    return packet;
}

class BookRoadTest : public AppTest::ShardRoadTest {
protected:
    BookRoadTest()
        : ShardRoadTest("book-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}
    // Null as long as there are no windows or no book among them, so a step can use it to wait for
    // the book to open.
    static std::shared_ptr<ModernBookGump> Book() {
        const auto windows = Windows();
        return windows ? windows->GetGump<ModernBookGump>() : nullptr;
    }
};

TEST_F(BookRoadTest, TheShardsBookOpensFillsAndTakesThePagesTypedIntoIt) {
    road.Then("in the world, the shard hands over a book", [&](GameController& game) {
        // Returning false leaves the step unfinished; the book is sent only once there is a world
        // to open it in.
        if (!GameWorld(game))
            return false;
        shard.SendToGame(0, OpenBook());
        return true;
    });
    road.Then("the real book opens and asks for page 1",
              [&](GameController&) { return Book() != nullptr && !Received(0x66).empty(); });
    road.Then("the shard's page fills it", [&](GameController&) {
        // Sending the page does not finish the step; only its text showing up in the box does.
        if (Book()->get_PageBox()->get_Text().find(u"Day one") == std::u16string::npos) {
            shard.SendToGame(0, FirstPage());
            return false;
        }
        return true;
    });
    road.Then("typing past page 1 turns the spread; a right click closes", [&](GameController&) {
        const auto book = Book();
        auto& box = *book->get_PageBox();
        // After the shard's two lines: the book's other lines are empty ones up to its capacity.
        box.set_CaretIndex(std::int32_t(box.get_Text().find(u"Rain\n") + 5));
        std::u16string lines;
        for (int i = 0; i < 10; ++i)
            lines += u"more\n";
        box.OnTextInput(lines);
        EXPECT_EQ(book->get_ActivePage(), 2);
        book->CloseWithRightClick();
        return true;
    });
    // One request for page 1 plus the two pages the typing changed.
    road.Then("the shard has the pages", [&](GameController&) { return Received(0x66).size() >= 3; });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
    const auto pages = Received(0x66);
    ASSERT_GE(pages.size(), 3u);
    // The request has the layout of a one-page packet, with FF FF where the line count would be
    // and no lines after it: 7 + 2 + 2 + 2 = 13 bytes.
    EXPECT_EQ(pages[0], (std::vector<std::uint8_t>{0x66, 0, 13, 0x40, 0, 0, 0x88, 0, 1, 0, 1, 0xFF, 0xFF}));
    // The first page sent back holds the shard's two lines and the typed ones.
    const std::string sent(pages[1].begin(), pages[1].end());
    EXPECT_NE(sent.find("Day one"), std::string::npos);
    EXPECT_NE(sent.find("more"), std::string::npos);
    // Id, length, serial and page count take bytes 0 to 8, so the page number is in bytes 9 and
    // 10, low byte last.
    EXPECT_EQ(pages[1][10], 1) << "page 1";
}

TEST_F(BookRoadTest, APageOutsideTheBookBetweenTwoGoodOnesCostsOnlyItself) {
    // The page of the laid-out line that starts with the text; -1 when none does.
    const auto pageOf = [](const ModernBookGump& book, std::u16string_view text) {
        // BookLines runs through the whole book without page breaks, so the index gives the page:
        // index 20 with ten lines a page is 20 / 10 + 1 = page 3.
        const std::vector<std::u16string>& lines = book.get_PageBox()->BookLines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].starts_with(text))
                return std::int32_t(i / ModernBookGump::LinesPerPage) + 1;
        return -1;
    };
    road.Then("in the world, the shard hands over a book of four pages", [&](GameController& game) {
        if (!GameWorld(game))
            return false;
        shard.SendToGame(0, OpenBook());
        return true;
    });
    road.Then("the book opens; page 3 arrives on its own", [&](GameController&) {
        if (!Book())
            return false;
        shard.SendToGame(0, Pages({{3, {"Earlier"}}}));
        return true;
    });
    road.Then("page 3 is shown; pages 1, 9 and 2 come in one packet", [&](GameController&) {
        // Page 3 must be in place before the next packet goes out; otherwise the last step could
        // not tell that it was kept.
        if (pageOf(*Book(), u"Earlier") != 3)
            return false;
        // The stray page stands before page 2, so its two lines must still be read past for page
        // 2's header to be found.
        shard.SendToGame(0, Pages({{1, {"Day one", "Rain"}}, {9, {"Stray", "Lines"}}, {2, {"Second"}}}));
        return true;
    });
    road.Then("pages 1 and 2 land in place, page 3 is kept, the stray page nowhere", [&](GameController&) {
        const auto book = Book();
        if (pageOf(*book, u"Day one") != 1)
            return false;
        EXPECT_EQ(pageOf(*book, u"Rain"), 1);
        EXPECT_EQ(pageOf(*book, u"Second"), 2);
        EXPECT_EQ(pageOf(*book, u"Earlier"), 3);
        EXPECT_EQ(pageOf(*book, u"Stray"), -1);
        // pageOf only looks at how lines start; this search finds the stray page's second line
        // anywhere in the text.
        EXPECT_EQ(book->get_PageBox()->get_Text().find(u"Lines"), std::u16string::npos);
        EXPECT_EQ(book->get_PageCount(), 4);
        // Four pages of ten lines.
        EXPECT_EQ(book->get_PageBox()->BookLines.size(), 40u) << "the book did not grow";
        return true;
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

} // namespace
