// Tests of the text entry reply, name and tip requests and target replies.
#include "network/NetClientExtTargets.h"

#include "NetClientExtTestCapture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace NetClientExt;
using namespace NetClientExtTest;

// The text length field counts the closing zero, so empty text gives 1 and a packet of 13 bytes. A
// surrogate pair counts as two units but encodes to one question mark; the spare byte stays zero,
// which keeps the field of 3 true to the bytes sent.
TEST(NetClientExtTargetsTest, TextEntryRepliesFollowTheCodePageRules) {
    ExpectBytes({
        {"empty text", [](NetClient& c) { Send_TextEntryDialogResponse(c, 0x00001234, 1, 2, u"", true); },
         "AC 00 0D 00 00 12 34 01 02 01 00 01 00"},
        {"accented letter in code page 1252",
         [](NetClient& c) { Send_TextEntryDialogResponse(c, 0x00001234, 1, 2, u"Ol\u00E1", false); },
         "AC 00 10 00 00 12 34 01 02 00 00 04 4F 6C E1 00"},
        {"euro sign",
         [](NetClient& c) { Send_TextEntryDialogResponse(c, 0x00001234, 1, 2, u"\u20AC5", true); },
         "AC 00 0F 00 00 12 34 01 02 01 00 03 80 35 00"},
        {"a surrogate pair is one question mark and an extra zero",
         [](NetClient& c) { Send_TextEntryDialogResponse(c, 0x00001234, 1, 2, u"\U0001F600", true); },
         "AC 00 0F 00 00 12 34 01 02 01 00 03 3F 00 00"},
    });
}

// The name field is always 30 bytes, making 35 with the id and serial. "Bob" is followed by 27
// zeros, while a name of 30 characters or more leaves no room for a terminator.
TEST(NetClientExtTargetsTest, RenameFillsThirtyBytes) {
    const std::u16string forty(40, u'n');
    ExpectBytes({
        {"short name", [](NetClient& c) { Send_RenameRequest(c, 0x00000102, u"Bob"); },
         "75 00 00 01 02 42 6F 62 00*27"},
        {"empty name", [](NetClient& c) { Send_RenameRequest(c, 0x00000102, u""); }, "75 00 00 01 02 00*30"},
        {"forty characters keep thirty, no terminator",
         [forty](NetClient& c) { Send_RenameRequest(c, 0x00000102, forty); }, "75 00 00 01 02 6E*30"},
    });
}

// Target replies share one 19-byte layout, with the graphic last although Send_TargetObject takes
// it before the coordinates. The height is sign-extended to 16 bits, so -5 becomes FF FB and -128
// becomes FF 80. A cancel sends FF FF for both x and y.
TEST(NetClientExtTargetsTest, RequestsAndTargetRepliesMatchTheirBytes) {
    ExpectBytes({
        {"name request", [](NetClient& c) { Send_NameRequest(c, 0x00ABCDEF); }, "98 00 07 00 AB CD EF"},
        {"tip request", [](NetClient& c) { Send_TipRequest(c, 0x0102, 1); }, "A7 01 02 01"},
        {"target object with negative z",
         [](NetClient& c) { Send_TargetObject(c, 0x40000010, 0x0EED, 0x0A0B, 0x0C0D, -5, 0x11223344, 0x02); },
         "6C 00 11 22 33 44 02 40 00 00 10 0A 0B 0C 0D FF FB 0E ED"},
        {"target location",
         [](NetClient& c) { Send_TargetXYZ(c, 0x0003, 0x0A0B, 0x0C0D, 20, 0x11223344, 0x01); },
         "6C 01 11 22 33 44 01 00 00 00 00 0A 0B 0C 0D 00 14 00 03"},
        {"target location with the lowest z",
         [](NetClient& c) { Send_TargetXYZ(c, 0x0003, 1, 2, -128, 0x11223344, 0x00); },
         "6C 01 11 22 33 44 00 00 00 00 00 00 01 00 02 FF 80 00 03"},
        {"target cancel repeats the cursor", [](NetClient& c) { Send_TargetCancel(c, 1, 0x11223344, 0x03); },
         "6C 01 11 22 33 44 03 00 00 00 00 FF FF FF FF 00 00 00 00"},
    });
}

TEST(NetClientExtTargetsTest, TextEntryTooLongForTheLengthFieldIsRefusedWithAWarning) {
    // 13 + 65523 = 65536 bytes.
    const TestSupport::LogCapture log;
    Capture capture;
    // The 13 bytes are 12 before the text and its closing zero. One character less would give
    // 65535 and still fit.
    Send_TextEntryDialogResponse(capture.Client(), 1, 1, 1, std::u16string(65523, u'a'), true);
    // Nothing may reach the connection, not even a cut text.
    EXPECT_TRUE(capture.Take().empty());
    EXPECT_TRUE(log.Contains("Warning"));
}

} // namespace
