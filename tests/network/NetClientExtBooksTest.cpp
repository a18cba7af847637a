// Tests of the book header, page and page request packets, byte for byte.
#include "network/NetClientExtBooks.h"

#include "NetClientExtTestCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace NetClientExt;
using namespace NetClientExtTest;

using Lines = std::vector<std::u16string>;

TEST(NetClientExtBooksTest, BookPacketsMatchTheirBytes) {
    const std::u16string seventy(70, u'a');
    const std::u16string thirty(30, u'b');
    // In the new header a two-byte length without a terminator precedes each text. The old one has
    // no length field: 9 bytes and then fixed fields of 60 and 30. In these lists 61*60 stands for
    // the byte 61 sixty times.
    ExpectBytes({
        {"new header with an empty author",
         [](NetClient& c) { Send_BookHeaderChanged(c, 0x40000001, u"Ab", u""); },
         "D4 00 11 40 00 00 01 00 00 00 00 00 02 41 62 00 00"},
        {"new header in UTF-8", [](NetClient& c) { Send_BookHeaderChanged(c, 0x40000001, u"\u00E9", u"Jo"); },
         "D4 00 13 40 00 00 01 00 00 00 00 00 02 C3 A9 00 02 4A 6F"},
        {"old header keeps 60 and fills 30",
         [&](NetClient& c) { Send_BookHeaderChanged_Old(c, 0x40000001, seventy, thirty); },
         "93 40 00 00 01 00 01 00 00 61*60 62*30"},
        {"old header with empty texts",
         [](NetClient& c) { Send_BookHeaderChanged_Old(c, 0x40000001, u"", u""); },
         "93 40 00 00 01 00 01 00 00 00*90"},
        {"page of three lines",
         [](NetClient& c) {
             // Each line ends in a zero byte and one more zero closes the page: 13 + 4 + 1 + 4 + 1
             // = 23, or 0x17. A page without lines still has the closing zero, but a page request,
             // with FF FF as its line count, does not.
             const Lines lines{u"one", u"", u"two"};
             Send_BookPageData(c, 0x40000001, lines, 1);
         },
         "66 00 17 40 00 00 01 00 01 00 01 00 03 6F 6E 65 00 00 74 77 6F 00 00"},
        {"line feeds are dropped, carriage returns kept",
         [](NetClient& c) {
             // The second line becomes empty once its line feed is dropped, yet it still counts,
             // so the count stays 3.
             const Lines lines{u"a\nb", u"\n", u"c\r"};
             Send_BookPageData(c, 0x40000001, lines, 2);
         },
         "66 00 15 40 00 00 01 00 01 00 02 00 03 61 62 00 00 63 0D 00 00"},
        {"page with no lines", [](NetClient& c) { Send_BookPageData(c, 0x40000001, {}, 3); },
         "66 00 0E 40 00 00 01 00 01 00 03 00 00 00"},
        {"page request", [](NetClient& c) { Send_BookPageDataRequest(c, 0x40000001, 1); },
         "66 00 0D 40 00 00 01 00 01 00 01 FF FF"},
    });
}

TEST(NetClientExtBooksTest, OldHeaderCutsTwoByteCharactersWhole) {
    // a and 30 e-acutes are 61 bytes: the title keeps a and 29 of them and
    // one zero byte; 20 e-acutes in the author keep 15 and no zero byte.
    const std::u16string title = u"a" + std::u16string(30, u'\u00E9');
    const std::u16string author(20, u'\u00E9');
    Capture capture;
    Send_BookHeaderChanged_Old(capture.Client(), 0x40000001, title, author);
    const Bytes p = capture.TakeOne();
    // 9 bytes of header and the fields of 60 and 30, whatever the texts hold. A text that fills
    // its field exactly, like this author, has no terminator.
    ASSERT_EQ(p.size(), 99u);
    std::string expected = "93 40 00 00 01 00 01 00 00 61";
    for (int i = 0; i < 29; ++i)
        expected += " C3 A9";
    expected += " 00";
    for (int i = 0; i < 15; ++i)
        expected += " C3 A9";
    EXPECT_EQ(p, Hex(expected));
}

} // namespace
