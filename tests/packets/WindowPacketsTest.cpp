// Tests of the standard window packets through ParsePackets: books and pages, boards, item menus,
// paperdolls, maps and pins, the dye picker, web pages, tips, the text entry dialog and profiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SessionPacketDoubles.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/NullTextureCaches.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "packets/WindowRecords.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// Serves sizes without images: the sprites have a null texture and the rectangle a test entered.
// That is enough for the handlers that lay out menus and centre windows.
class ArtSizes : public NullTextureCaches {
public:
    std::map<std::uint32_t, Platform::Rectangle> art, gumps;
    Sprite GetArt(std::uint32_t id) override { return Find(art, id); }
    Sprite GetGump(std::uint32_t id) override { return Find(gumps, id); }

private:
    // An unknown id gives a default sprite, which the menu handler takes as missing art and leaves
    // out.
    static Sprite Find(const std::map<std::uint32_t, Platform::Rectangle>& table, std::uint32_t id) {
        const auto it = table.find(id);
        return it == table.end() ? Sprite{} : Sprite{nullptr, it->second};
    }
};

// Gives the handlers a fixed client area of 640 by 480, so centred windows are worked out from
// (320, 240), and notes web pages where a real session would open them.
class WebSession : public SessionTest::RecordingSession {
public:
    using RecordingSession::RecordingSession;
    Platform::Rectangle ClientBounds() override { return {0, 0, 640, 480}; }
    void OpenWebPage(std::string_view address) override { opened.emplace_back(address); }
    std::vector<std::string> opened;
};

class WindowPacketsTest : public ::testing::Test {
protected:
    // The caches and the session have to be in place before the first packet is fed. What entering
    // the world sent is taken away last, so a test sees just the answers to its own packets.
    void SetUp() override {
        kit.world.EnterWorld();
        kit.world.Services().textures = &art;
        kit.handlers.set_SessionServices(&session);
        kit.world.Sent().Take();
    }
    // The services hold a plain pointer to art. Members are destroyed in reverse order, so art
    // goes before kit, and the pointer must be cleared while both still exist.
    void TearDown() override { kit.world.Services().textures = nullptr; }

    // Looks a window up by kind and serial together. The result is null both when none is open and
    // when the open one is of another type than T.
    template <typename T>
    std::shared_ptr<T> Open(WindowKind kind, std::uint32_t serial) {
        return std::dynamic_pointer_cast<T>(kit.windows.Find(kind, serial));
    }
    // Both texts go out with their byte length in front. The page count sets the size of the book:
    // ten lines a page, so 3 pages make 30 lines.
    static Bytes NewBook(std::uint32_t serial, std::uint16_t pages, std::string_view title,
                         std::string_view author) {
        return PacketBuilder::Variable(0xD4)
            .U32(serial)
            .U8(0)
            .U8(1)
            .U16(pages)
            .U16(std::uint16_t(title.size()))
            .Ascii(title, int(title.size()))
            .U16(std::uint16_t(author.size()))
            .Ascii(author, int(author.size()))
            .Build();
    }

    TestSupport::PacketHandlerKit kit;
    ArtSizes art;
    // Must stand before session, which is built from it: members are initialised in the order of
    // their declaration.
    SessionTest::Calls calls;
    WebSession session{calls};
};

TEST_F(WindowPacketsTest, ABookOpensOnceAsksForItsFirstPageAndTakesItsPages) {
    kit.Feed(NewBook(0x40000100, 3, "Tales", "Bera"));
    const auto book = Open<BookWindow>(WindowKind::ModernBook, 0x40000100);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->Title, u"Tales");
    EXPECT_EQ(book->X, 100);
    const auto sent = kit.Sent();
    // Opening the book for the first time sends one request, a 0x66, for its page.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x66);

    // Opened again: updated in place, no second request.
    kit.Feed(NewBook(0x40000100, 3, "Tales II", "Bera"));
    EXPECT_EQ(book->Title, u"Tales II");
    EXPECT_EQ(book->Raised, 1);
    EXPECT_TRUE(kit.Sent().empty());

    book->Lines[15] = u"old";
    // Page 0 is refused with its line read and dropped; then page 2, 3 lines.
    kit.Feed(PacketBuilder::Variable(0x66)
                 .U32(0x40000100)
                 .U16(2)
                 .U16(0)
                 .U16(1)
                 .Ascii("dropped")
                 .U16(2)
                 .U16(3)
                 .Ascii("a")
                 .Ascii("b")
                 .Ascii("c")
                 .Build());
    EXPECT_TRUE(kit.log.Contains("BOOKGUMP: The server is sending a page number GREATER"));
    // Page 2 starts at (2 - 1) * 10 = 10, so a, b and c land in 10 to 12. They can do so only if
    // the line of the refused page was read past first.
    EXPECT_EQ(book->Lines[10], u"a");
    EXPECT_EQ(book->Lines[12], u"c");
    EXPECT_EQ(book->Lines[15], u"");
    EXPECT_EQ(book->TextShown, 1);

    // A page of twelve lines keeps ten and leaves the next page alone.
    book->Lines[20] = u"page three";
    PacketBuilder crowded = PacketBuilder::Variable(0x66);
    // Page 2 with the lines "a" to "l". The tenth, "j", takes index 19; "k" and "l" would run into
    // page 3 and are dropped, so index 20 keeps its text.
    crowded.U32(0x40000100).U16(1).U16(2).U16(12);
    for (int i = 0; i < 12; ++i)
        crowded.Ascii(std::string(1, char('a' + i)));
    kit.Feed(crowded.Build());
    EXPECT_EQ(book->Lines[19], u"j");
    EXPECT_EQ(book->Lines[20], u"page three");
    EXPECT_EQ(book->Lines.size(), 30u);
    EXPECT_TRUE(kit.log.Contains("has 12 lines; only 10 are kept"));
}

TEST_F(WindowPacketsTest, APageOutsideTheBookIsDroppedWithItsLinesAndThePagesAroundItLandInPlace) {
    kit.Feed(NewBook(0x40000100, 3, "Tales", "Bera"));
    const auto book = Open<BookWindow>(WindowKind::ModernBook, 0x40000100);
    ASSERT_NE(book, nullptr);
    // Counts how often the message stands in the log so far. The search goes on one character
    // behind the last hit, otherwise it would find the same one for ever.
    const auto errors = [&] {
        const std::string text = kit.log.Text();
        const std::string line = "BOOKGUMP: The server is sending a page number GREATER";
        std::size_t count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    };
    std::size_t logged = errors();
    // The book has three pages, so these are the values next to both ends of the range, one
    // further out and the largest that the field can hold.
    for (const std::uint16_t bad : {0, 4, 9, 0xFFFF}) {
        SCOPED_TRACE(bad);
        // The rounds share one book, so its lines are emptied to keep the texts of one round from
        // passing the checks of the next.
        std::fill(book->Lines.begin(), book->Lines.end(), std::u16string());
        // Fills page 2 in a packet of its own. The packet after it does not name page 2, so this
        // line shows whether the bad page spilled into its neighbours.
        kit.Feed(PacketBuilder::Variable(0x66).U32(0x40000100).U16(1).U16(2).U16(1).Ascii("earlier").Build());
        // The bad page stands between two good ones. Its three lines have to be read although they
        // are thrown away, because the header of page 3 comes right behind them.
        kit.Feed(PacketBuilder::Variable(0x66)
                     .U32(0x40000100)
                     .U16(3)
                     .U16(1)
                     .U16(2)
                     .Ascii("one")
                     .Ascii("two")
                     .U16(bad)
                     .U16(3)
                     .Ascii("x")
                     .Ascii("y")
                     .Ascii("z")
                     .U16(3)
                     .U16(1)
                     .Ascii("three")
                     .Build());
        // Raises the expected count by one a round, so a missing message and a doubled one both
        // fail.
        EXPECT_EQ(errors(), ++logged) << "one Error line for the bad page";
        EXPECT_EQ(book->Lines[0], u"one");
        EXPECT_EQ(book->Lines[1], u"two");
        EXPECT_EQ(book->Lines[10], u"earlier") << "the page received before is kept";
        EXPECT_EQ(book->Lines[20], u"three");
        EXPECT_EQ(book->Lines.size(), 30u);
        for (const std::u16string& line : book->Lines)
            EXPECT_TRUE(line != u"x" && line != u"y" && line != u"z");
    }
}

TEST_F(WindowPacketsTest, BoardsListTheirMessagesAndOpenThem) {
    kit.world->GetOrCreateItem(0x40000200);
    // Gives the player the same name as the writer of the message below, and Kind is checked as 2
    // with the two names equal.
    kit.world->Player->Name = u"Alda";
    // Texts in the board packets have their length in one byte in front and no terminator behind.
    const auto text = [](PacketBuilder& p, std::string_view s) {
        p.U8(std::uint8_t(s.size())).Ascii(s, int(s.size()));
    };
    PacketBuilder open = PacketBuilder::Variable(0x71);
    open.U8(0).U32(0x40000200).Ascii("Town board", 22);
    kit.Feed(open.Build());
    const auto board = Open<BulletinBoardWindow>(WindowKind::BulletinBoard, 0x40000200);
    ASSERT_NE(board, nullptr);
    // Placed around the middle of the client area: 320 - 245 = 75 and 240 - 205 = 35.
    EXPECT_EQ(board->X, 320 - 245);
    EXPECT_EQ(board->Y, 240 - 205);
    EXPECT_TRUE(kit.world->Items.at(0x40000200)->Opened);

    // Type 1 adds a line to an open board. The board serial comes first and then that of the
    // message, and writer, subject and time are joined with dashes.
    PacketBuilder summary = PacketBuilder::Variable(0x71);
    summary.U8(1).U32(0x40000200).U32(0x40000201).U32(0);
    text(summary, "Alda");
    text(summary, "Hello");
    text(summary, "noon");
    kit.Feed(summary.Build());
    ASSERT_EQ(board->Entries.size(), 1u);
    EXPECT_EQ(board->Entries[0].second, u"Alda - Hello - noon");

    PacketBuilder body = PacketBuilder::Variable(0x71);
    body.U8(2).U32(0x40000200).U32(0x40000201);
    text(body, "Alda");
    text(body, "Hello");
    text(body, "noon");
    // The last byte, 2, is the number of text lines that follow.
    body.U32(0).U8(1).U32(0).U8(2);
    text(body, "first");
    text(body, "second  ");
    kit.Feed(body.Build());
    const auto message = Open<BulletinMessageWindow>(WindowKind::BulletinBoardItem, 0x40000201);
    ASSERT_NE(message, nullptr);
    // The lines are joined with a line break, and the blanks at the end of "second  " are gone.
    EXPECT_EQ(message->Body, u"first\nsecond");
    EXPECT_EQ(message->Kind, 2);
}

TEST_F(WindowPacketsTest, MenusArePicturesOrTextByTheirFirstEntry) {
    // Item art is looked up at the graphic plus 0x4000. For 0x0AAA no entry is made, so that one
    // counts as missing.
    art.art[0x4000 + 0x0E75] = {0, 0, 30, 60};
    art.art[0x4000 + 0x0E76] = {0, 0, 25, 20};
    const auto menu = [](std::initializer_list<std::uint16_t> graphics) {
        PacketBuilder p = PacketBuilder::Variable(0x7C);
        p.U32(0x40000300).U16(9).U8(4).Ascii("Pick", 4).U8(std::uint8_t(graphics.size()));
        for (const std::uint16_t g : graphics)
            p.U16(g).U16(0x21).U8(3).Ascii("one", 3);
        return p.Build();
    };
    // The first graphic is not zero, so this becomes a picture menu. The second entry has no art
    // and drops out.
    kit.Feed(menu({0x0E75, 0x0AAA, 0x0E76}));
    const auto pictures = Open<MenuWindow>(WindowKind::Menu, 0x40000300);
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(pictures->Entries.size(), 2u) << "an entry without art is left out";
    EXPECT_EQ(pictures->Entries[0].Y, 0);
    // The picture 60 high sits at 0 and the one 20 high is lowered to 13. X is the width of the
    // picture before it, 30.
    EXPECT_EQ(pictures->Entries[1].Y, 13);
    EXPECT_EQ(pictures->Entries[1].X, 30);
    // The index counts the entries of the packet and not those shown. It stays 3 although this is
    // the second picture, so a choice still refers to the entry that was sent.
    EXPECT_EQ(pictures->Entries[1].Index, 3);

    // A zero as first graphic gives a text menu. It is a different window kind, so it can be open
    // under the same serial as the picture menu.
    kit.Feed(menu({0, 0}));
    const auto text = Open<MenuWindow>(WindowKind::GrayMenu, 0x40000300);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Y, 240 - 81);
    EXPECT_EQ(text->Entries.size(), 2u);
}

TEST_F(WindowPacketsTest, BoardLinesAreReplacedAndDroppedAndAHostileSummaryOrMenuOpensNothing) {
    Item& boardItem = kit.world->GetOrCreateItem(0x40000200);
    const auto text = [](PacketBuilder& p, std::string_view s) {
        p.U8(std::uint8_t(s.size())).Ascii(s, int(s.size()));
    };
    const auto summary = [&](std::uint32_t board, std::string_view subject) {
        PacketBuilder p = PacketBuilder::Variable(0x71);
        p.U8(1).U32(board).U32(0x40000201).U32(0);
        text(p, "Alda");
        text(p, subject);
        text(p, "noon");
        return p.Build();
    };
    // No board is open for this serial: the summary is logged and dropped, and no board is made
    // for it.
    kit.Feed(summary(0x40000299, "Lost"));
    EXPECT_TRUE(kit.log.Contains("0x71: a message summary for board 40000299"));

    kit.Feed(PacketBuilder::Variable(0x71).U8(0).U32(0x40000200).Ascii("Town board", 22).Build());
    const auto board = Open<BulletinBoardWindow>(WindowKind::BulletinBoard, 0x40000200);
    ASSERT_NE(board, nullptr);
    kit.Feed(summary(0x40000200, "Hello"));
    // Both summaries carry the message serial 0x40000201, which is what identifies the line, so
    // the subject changes and the count stays at one.
    kit.Feed(summary(0x40000200, "Hello again"));
    ASSERT_EQ(board->Entries.size(), 1u) << "the second summary replaces the line";
    EXPECT_EQ(board->Entries[0].second, u"Alda - Hello again - noon");
    // A summary whose texts run past the packet adds nothing.
    kit.Feed(
        PacketBuilder::Variable(0x71).U8(1).U32(0x40000200).U32(0x40000202).U32(0).U8(40).Ascii("x").Build());
    // The text announced 40 characters and the packet held far fewer. The new serial 0x40000202
    // must not appear as a half-read line.
    EXPECT_EQ(board->Entries.size(), 1u);

    // The message leaving the world leaves the board.
    Item& message = kit.world->GetOrCreateItem(0x40000201);
    message.Graphic = 0x0EB0;
    // The board learns of the deletion through the item tree, so the message has to lie in the
    // board item before the 0x1D for it is fed.
    ASSERT_TRUE(kit.world->PutIntoContainer(message, boardItem));
    kit.Feed(PacketBuilder::Fixed(0x1D).U32(0x40000201).Build());
    EXPECT_TRUE(board->Entries.empty());

    // Three items announced, two in the packet: no half-built menu.
    art.art[0x4000 + 0x0E75] = {0, 0, 30, 60};
    PacketBuilder menu = PacketBuilder::Variable(0x7C);
    menu.U32(0x40000300).U16(9).U8(4).Ascii("Pick", 4).U8(3);
    for (int i = 0; i < 2; ++i)
        menu.U16(0x0E75).U16(0).U8(3).Ascii("one", 3);
    // The two entries present are complete and have art, so the count of three is the sole reason
    // for refusing the menu.
    kit.Feed(menu.Build());
    EXPECT_EQ(Open<MenuWindow>(WindowKind::Menu, 0x40000300), nullptr);
    EXPECT_TRUE(kit.log.Contains("0x7C: menu 9 lists more items than the packet holds"));
    PacketBuilder gray = PacketBuilder::Variable(0x7C);
    // Here the count is right but the first text claims 60 characters and has a few, which has to
    // stop a text menu in the same way.
    gray.U32(0x40000300).U16(9).U8(4).Ascii("Pick", 4).U8(2).U16(0).U16(0).U8(60).Ascii("short");
    kit.Feed(gray.Build());
    EXPECT_EQ(Open<MenuWindow>(WindowKind::GrayMenu, 0x40000300), nullptr);
}

TEST_F(WindowPacketsTest, PaperdollsDyesTipsDialogsAndProfiles) {
    Mobile& other = kit.world->GetOrCreateMobile(0x300);
    kit.Feed(PacketBuilder::Fixed(0x88).U32(0x300).Ascii("Bera the Bold", 60).U8(0x02).Build());
    const auto doll = Open<PaperdollWindow>(WindowKind::PaperDoll, 0x300);
    ASSERT_NE(doll, nullptr);
    EXPECT_TRUE(doll->CanLift);
    EXPECT_EQ(other.Title, u"Bera the Bold");
    kit.Feed(PacketBuilder::Fixed(0x88).U32(0x300).Ascii("Bera", 60).U8(0).Build());
    // The bit 0x02 of the last byte allows lifting. The second packet changes the open window, so
    // doll is still valid and has been asked to update once.
    EXPECT_FALSE(doll->CanLift);
    EXPECT_EQ(doll->UpdateRequests, 1);

    // The picker is centred by the size of this gump: 320 - 200 / 2 = 220 and 240 - 100 / 2 = 190.
    art.gumps[2310] = {0, 0, 200, 100};
    kit.Feed(PacketBuilder::Fixed(0x95).U32(0x40000400).U16(0).U16(0x0FAB).Build());
    const auto picker = Open<ColorPickerWindow>(WindowKind::ColorPicker, 0x40000400);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->X, 320 - 100);
    EXPECT_EQ(picker->Y, 240 - 50);
    kit.Feed(PacketBuilder::Fixed(0x95).U32(0x40000400).U16(0).U16(0x0FAB).Build());
    EXPECT_FALSE(picker->get_IsDisposed()) << "the same graphic keeps the open picker";

    // Type 1 opens no window, while type 2 below opens a notice in which the carriage return has
    // become a line break.
    kit.Feed(PacketBuilder::Variable(0xA6).U8(1).U32(5).U16(2).Ascii("no", 2).Build());
    EXPECT_EQ(Open<TipNoticeWindow>(WindowKind::TipNotice, 5), nullptr);
    kit.Feed(PacketBuilder::Variable(0xA6).U8(2).U32(6).U16(3).Ascii("a\rb", 3).Build());
    const auto notice = Open<TipNoticeWindow>(WindowKind::TipNotice, 6);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Text, u"a\nb");
    EXPECT_EQ(notice->X, 20);

    kit.Feed(PacketBuilder::Variable(0xAB)
                 .U32(0x500)
                 .U8(1)
                 .U8(2)
                 .U16(3)
                 .Ascii("abc", 3)
                 .U8(0)
                 .U8(2)
                 .U32(12)
                 .U16(4)
                 .Ascii("desc", 4)
                 .Build());
    const auto dialog = Open<TextEntryDialogWindow>(WindowKind::TextEntryDialog, 0x500);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->CanCloseWithRightClick);
    // The 12 sent in front of the description is the longest input that the dialog takes.
    EXPECT_EQ(dialog->MaxLength, 12u);
    EXPECT_EQ(dialog->Description, u"desc");

    kit.Feed(PacketBuilder::Variable(0xB8)
                 .U32(kit.world->Player->Serial)
                 .Ascii("head")
                 .Utf16(u"foot")
                 .Utf16(u"body")
                 .Build());
    const auto profile = Open<ProfileWindow>(WindowKind::Profile, kit.world->Player->Serial);
    ASSERT_NE(profile, nullptr);
    // The profile is opened for the player's own serial. The body is the second of the two wide
    // texts, after the footer.
    EXPECT_TRUE(profile->Editable);
    EXPECT_EQ(profile->Body, u"body");
}

TEST_F(WindowPacketsTest, MapsTakePinsAndOnlyWebAddressesAreOpened) {
    kit.Feed(PacketBuilder::Fixed(0xF5)
                 .U32(0x40000600)
                 .U16(0x139D)
                 .U16(0)
                 .U16(0)
                 .U16(100)
                 .U16(100)
                 .U16(200)
                 .U16(200)
                 .U16(1)
                 .Build());
    const auto map = Open<MapWindow>(WindowKind::Map, 0x40000600);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Width, 200);
    // Byte 1 adds a pin, 7 sets the plot state from the byte behind it and 5 removes the pins. The
    // shorter forms are padded, since the packet has a fixed size of 11 bytes.
    kit.Feed(PacketBuilder::Fixed(0x56).U32(0x40000600).U8(1).U8(0).U16(10).U16(20).Build());
    kit.Feed(PacketBuilder::Fixed(0x56).U32(0x40000600).U8(7).U8(1).PadTo(11).Build());
    EXPECT_EQ(map->Pins.size(), 1u);
    EXPECT_EQ(map->PlotState, 1);
    kit.Feed(PacketBuilder::Fixed(0x56).U32(0x40000600).U8(5).PadTo(11).Build());
    EXPECT_TRUE(map->Pins.empty());

    // One full web address, and then four that must not reach the session: another scheme, no
    // scheme, no host and an empty text. The blank in the first one is passed on unchanged.
    for (const char* address :
         {"https://example.org/a b", "file:///etc/passwd", "example.org", "http://", ""})
        kit.Feed(PacketBuilder::Variable(0xA5).Ascii(address).Build());
    EXPECT_EQ(session.opened, std::vector<std::string>{"https://example.org/a b"});
}

} // namespace
