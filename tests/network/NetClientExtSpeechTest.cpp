// Tests of the speech packets 0x03 and 0xAD, byte for byte.
#include "network/NetClientExtSpeech.h"

#include "NetClientExtTestCapture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using NetClientExt::Send_ASCIISpeechRequest;
using NetClientExt::Send_UnicodeSpeechRequest;
using namespace NetClientExtTest;

using Keywords = std::vector<std::uint16_t>;

// The plain Unicode form takes 14 + 2n bytes: 12 up to the end of the four-byte language, n
// big-endian units and a two-byte zero. "hello" gives 24, or 0x18. The ASCII form takes 9 + n.
TEST(NetClientExtSpeechTest, SpeechPacketsMatchTheirBytes) {
    ExpectBytes({
        {"unicode without keywords",
         [](NetClient& c) { Send_UnicodeSpeechRequest(c, u"hello", 0, 3, 0x0034, u"ENU", {}); },
         "AD 00 18 00 00 34 00 03 45 4E 55 00 00 68 00 65 00 6C 00 6C 00 6F 00 00"},
        {"ascii", [](NetClient& c) { Send_ASCIISpeechRequest(c, u"hello", 0, 3, 0x0034); },
         "03 00 0E 00 00 34 00 03 68 65 6C 6C 6F 00"},
        {"ascii text outside the code page",
         [](NetClient& c) { Send_ASCIISpeechRequest(c, u"a\u20AC\u0436", 2, 3, 0x0021); },
         "03 00 0C 02 00 21 00 03 61 80 3F 00"},
        {"one keyword",
         [](NetClient& c) {
             // Keywords set the 0xC0 bits in the type byte and are packed as 12-bit values with
             // their count in front. Count 001 and id 123 become 00 11 23, and the text follows in
             // UTF-8 with a single zero.
             const Keywords k{0x123};
             Send_UnicodeSpeechRequest(c, u"hello", 0, 3, 0x0034, u"ENU", k);
         },
         "AD 00 15 C0 00 34 00 03 45 4E 55 00 00 11 23 68 65 6C 6C 6F 00"},
        {"two keywords end in a zero nibble",
         [](NetClient& c) {
             // The values 002, 123 and 456 fill 36 bits, four and a half bytes, so a zero nibble
             // completes the fifth.
             const Keywords k{0x123, 0x456};
             Send_UnicodeSpeechRequest(c, u"hello", 0, 3, 0x0034, u"ENU", k);
         },
         "AD 00 17 C0 00 34 00 03 45 4E 55 00 00 21 23 45 60 68 65 6C 6C 6F 00"},
        {"three keywords fill whole bytes",
         [](NetClient& c) {
             // Four 12-bit values make exactly six bytes and need no padding. Type 9 combined with
             // 0xC0 goes out as C9.
             const Keywords k{0x123, 0x456, 0x789};
             Send_UnicodeSpeechRequest(c, u"hi", 9, 3, 0x0034, u"ENU", k);
         },
         "AD 00 15 C9 00 34 00 03 45 4E 55 00 00 31 23 45 67 89 68 69 00"},
        {"only the low 12 bits of a keyword id",
         [](NetClient& c) {
             // 0xF123 goes out as 123. Unmasked, its top nibble would spill into the neighbouring
             // 12-bit field.
             const Keywords k{0xF123};
             Send_UnicodeSpeechRequest(c, u"a", 0, 3, 0x0034, u"ENU", k);
         },
         "AD 00 11 C0 00 34 00 03 45 4E 55 00 00 11 23 61 00"},
        {"keywords carry the text as UTF-8",
         [](NetClient& c) {
             // The accented letter takes two bytes, C3 A1, so the length must count encoded bytes
             // and not characters: 12 + 3 + 4 + 1 = 20, or 0x14.
             const Keywords k{0x001};
             Send_UnicodeSpeechRequest(c, u"ol\u00E1", 0, 3, 0x0034, u"PTB", k);
         },
         "AD 00 14 C0 00 34 00 03 50 54 42 00 00 10 01 6F 6C C3 A1 00"},
        {"empty language", [](NetClient& c) { Send_UnicodeSpeechRequest(c, u"a", 0, 3, 0x0034, u"", {}); },
         "AD 00 10 00 00 34 00 03 00 00 00 00 00 61 00 00"},
        {"long language keeps four letters",
         [](NetClient& c) { Send_UnicodeSpeechRequest(c, u"a", 0, 3, 0x0034, u"PTBRX", {}); },
         "AD 00 10 00 00 34 00 03 50 54 42 52 00 61 00 00"},
        {"empty text", [](NetClient& c) { Send_UnicodeSpeechRequest(c, u"", 0, 3, 0x0034, u"ENU", {}); },
         "AD 00 0E 00 00 34 00 03 45 4E 55 00 00 00"},
        {"text beyond the basic plane as two units",
         [](NetClient& c) { Send_UnicodeSpeechRequest(c, u"\U0001F600", 0, 3, 0xFFFF, u"ENU", {}); },
         "AD 00 12 00 FF FF 00 03 45 4E 55 00 D8 3D DE 00 00 00"},
    });
}

TEST(NetClientExtSpeechTest, SpeechTooLongForTheLengthFieldIsRefusedWithAWarning) {
    // 14 + 2 * 32761 = 65536 bytes: one past what the length field holds.
    const std::u16string text(32761, u'a');
    // The log capture has to exist before the send to catch its warning.
    const TestSupport::LogCapture log;
    Capture capture;
    Send_UnicodeSpeechRequest(capture.Client(), text, 0, 3, 0x0034, u"ENU", {});
    // An oversized packet is dropped whole; neither a shortened text nor a wrapped length may go
    // out.
    EXPECT_TRUE(capture.Take().empty());
    EXPECT_TRUE(log.Contains("Warning"));

    // One unit less fits: 65534 bytes.
    Send_UnicodeSpeechRequest(capture.Client(), std::u16string(32760, u'a'), 0, 3, 0x0034, u"ENU", {});
    // The same connection still works after the refusal. 65534 is 0xFFFE, which the next checks
    // read from the length field.
    const Bytes sent = capture.TakeOne();
    ASSERT_EQ(sent.size(), 65534u);
    EXPECT_EQ(sent[1], 0xFF);
    EXPECT_EQ(sent[2], 0xFE);

    // The ASCII form reaches the limit at another text size: 9 + 65527 = 65536.
    Send_ASCIISpeechRequest(capture.Client(), std::u16string(65527, u'a'), 0, 3, 0x0034);
    EXPECT_TRUE(capture.Take().empty());
}

} // namespace
