// Tests of the bulletin board packets, byte for byte.
#include "network/NetClientExtBoards.h"

#include "NetClientExtTestCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace NetClientExt;
using namespace NetClientExtTest;

TEST(NetClientExtBoardsTest, BoardPacketsMatchTheirBytes) {
    // A post has 12 bytes up to the reply serial, then the subject, a line count and the lines.
    // Each text has a length byte that counts its terminator, so "a" is 02 61 00 and an empty line
    // is 01 00. A line feed ends a line and takes a carriage return directly before it along; any
    // other carriage return stays in the text.
    ExpectBytes({
        {"request message", [](NetClient& c) { Send_BulletinBoardRequestMessage(c, 0x40000001, 0x40000002); },
         "71 00 0C 03 40 00 00 01 40 00 00 02"},
        {"request summary",
         [](NetClient& c) { Send_BulletinBoardRequestMessageSummary(c, 0x40000001, 0x40000002); },
         "71 00 0C 04 40 00 00 01 40 00 00 02"},
        {"remove", [](NetClient& c) { Send_BulletinBoardRemoveMessage(c, 0x40000001, 0x40000002); },
         "71 00 0C 06 40 00 00 01 40 00 00 02"},
        {"empty post has one empty line",
         [](NetClient& c) { Send_BulletinBoardPostMessage(c, 0x40000001, 0, u"", u""); },
         "71 00 11 05 40 00 00 01 00 00 00 00 01 00 01 01 00"},
        {"CR LF body gives two lines, two-byte subject letter",
         [](NetClient& c) { Send_BulletinBoardPostMessage(c, 0x40000001, 0, u"\u00E9", u"a\r\nb"); },
         "71 00 17 05 40 00 00 01 00 00 00 00 03 C3 A9 00 02 02 61 00 02 62 00"},
        {"empty lines kept, a lone CR stays",
         [](NetClient& c) { Send_BulletinBoardPostMessage(c, 0x40000001, 0x40000009, u"S", u"a\r\n\nb\r"); },
         "71 00 19 05 40 00 00 01 40 00 00 09 02 53 00 03 02 61 00 01 00 03 62 0D 00"},
        {"a trailing line feed adds an empty line",
         [](NetClient& c) { Send_BulletinBoardPostMessage(c, 0x40000001, 0, u"S", u"a\n"); },
         "71 00 15 05 40 00 00 01 00 00 00 00 02 53 00 02 02 61 00 01 00"},
    });
}

// The length byte counts the terminator too, so at most 254 bytes of text fit in its limit of 255.
TEST(NetClientExtBoardsTest, LongSubjectAndLineAreCutAtACharacterBoundary) {
    // 1 + 2 * 200 bytes: 254 would split an e-acute, so 253 bytes remain.
    const std::u16string subject = u"a" + std::u16string(200, u'\u00E9');
    const std::u16string line(300, u'x');
    Capture capture;
    Send_BulletinBoardPostMessage(capture.Client(), 1, 0, subject, line);
    const Bytes p = capture.TakeOne();
    // The fixed part, the subject with its length and terminator, the line count, and the one
    // line: 12 + 255 + 1 + 256 = 524 bytes.
    ASSERT_EQ(p.size(), 12u + (1 + 253 + 1) + 1 + (1 + 254 + 1));
    EXPECT_EQ(p[12], 254); // 253 bytes and the terminator
    EXPECT_EQ(p[13], 0x61);
    EXPECT_EQ(p[13 + 253], 0); // the terminator follows a whole character
    EXPECT_EQ(p[14 + 253], 1); // one line
    // The line is all single-byte characters, so it uses the full 254 bytes.
    EXPECT_EQ(p[15 + 253], 255);
    EXPECT_EQ(p.back(), 0);
}

TEST(NetClientExtBoardsTest, BodyOfMoreThan255LinesSendsTheFirst255) {
    // 300 line feeds make 301 lines, the last one empty, while the count has only one byte.
    std::u16string body;
    for (int i = 0; i < 300; ++i)
        body += u"L\n";
    Capture capture;
    Send_BulletinBoardPostMessage(capture.Client(), 1, 0, u"", body);
    const Bytes p = capture.TakeOne();
    ASSERT_EQ(p.size(), 12u + 2 + 1 + 255 * 3);
    EXPECT_EQ(p[14], 255);
    // The packet ends with a whole "L" line, so the cut falls between lines and the count matches
    // what follows.
    EXPECT_EQ(Bytes(p.end() - 3, p.end()), Hex("02 4C 00"));
}

} // namespace
