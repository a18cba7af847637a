// Tests of the prompt answers, the dye reply and the profile packets.
#include "network/NetClientExtPrompts.h"

#include "NetClientExtTestCapture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace NetClientExt;
using namespace NetClientExtTest;

// The server's prompt carried 00 00 12 34 00 00 00 07 after its length.
constexpr std::uint64_t Prompt = 0x0000123400000007;

// The eight bytes of the prompt are echoed unchanged, followed by four bytes that are 1 for an
// answer and 0 for a cancel. The 8-bit form ends in a terminator, and a character it cannot hold
// becomes a single 3F, even one made of two UTF-16 units. The unicode form has a four-byte
// language field, three letters and a zero, then little-endian text with no terminator: 19 + 2 * 2
// = 23 bytes for "ab".
TEST(NetClientExtPromptsTest, PromptAnswersMatchTheirBytes) {
    ExpectBytes({
        {"8-bit prompt cancelled with an empty text",
         [](NetClient& c) { Send_ASCIIPromptResponse(c, Prompt, u"", true); },
         "9A 00 10 00 00 12 34 00 00 00 07 00 00 00 00 00"},
        {"8-bit prompt answered",
         [](NetClient& c) { Send_ASCIIPromptResponse(c, Prompt, u"s\u00ED\U0001F600", false); },
         "9A 00 13 00 00 12 34 00 00 00 07 00 00 00 01 73 ED 3F 00"},
        {"unicode prompt, little-endian text",
         [](NetClient& c) { Send_UnicodePromptResponse(c, Prompt, u"ab", u"ENU", false); },
         "C2 00 17 00 00 12 34 00 00 00 07 00 00 00 01 45 4E 55 00 61 00 62 00"},
        {"unicode prompt keeps three letters of the language",
         [](NetClient& c) { Send_UnicodePromptResponse(c, 0xFFFFFFFFFFFFFFFF, u"\u20AC", u"pt-BR", true); },
         "C2 00 15 FF FF FF FF FF FF FF FF 00 00 00 00 70 74 2D 00 AC 20"},
        {"unicode prompt with no language",
         [](NetClient& c) { Send_UnicodePromptResponse(c, Prompt, u"", u"", true); },
         "C2 00 13 00 00 12 34 00 00 00 07 00 00 00 00 00 00 00 00"},
    });
}

// Unlike the unicode prompt, the profile update writes its text high byte first and puts a count
// of units before it. Two letters give 00 02 and 12 + 4 = 16 bytes; an empty text leaves the 12.
TEST(NetClientExtPromptsTest, DyeAndProfilePacketsMatchTheirBytes) {
    ExpectBytes({
        {"dye reply", [](NetClient& c) { Send_DyeDataResponse(c, 0x40001234, 0x0481); },
         "95 40 00 12 34 00 00 04 81"},
        {"profile request", [](NetClient& c) { Send_ProfileRequest(c, 0x00000ABC); },
         "B8 00 08 00 00 00 0A BC"},
        {"profile update, big-endian text", [](NetClient& c) { Send_ProfileUpdate(c, 0x00000ABC, u"ab"); },
         "B8 00 10 01 00 00 0A BC 00 01 00 02 00 61 00 62"},
        {"empty profile update", [](NetClient& c) { Send_ProfileUpdate(c, 0x00000ABC, u""); },
         "B8 00 0C 01 00 00 0A BC 00 01 00 00"},
    });
}

// The length field is two bytes wide, so 65535 is the largest packet. A longer one must be dropped
// whole, since a wrapped length would make the receiver misread all that follows.
TEST(NetClientExtPromptsTest, TextsTooLongForTheLengthFieldAreRefusedWithAWarning) {
    // 19 + 2 * 32759 and 12 + 2 * 32762 are both 65537 bytes.
    const TestSupport::LogCapture log;
    Capture capture;
    Send_UnicodePromptResponse(capture.Client(), Prompt, std::u16string(32759, u'a'), u"ENU", false);
    Send_ProfileUpdate(capture.Client(), 1, std::u16string(32762, u'a'));
    // The 8-bit form adds 16 bytes around its text, so this comes to 65536, just one byte over the
    // limit.
    Send_ASCIIPromptResponse(capture.Client(), Prompt, std::u16string(65520, u'a'), false);
    EXPECT_TRUE(capture.Take().empty());
    EXPECT_TRUE(log.Contains("Warning"));
}

} // namespace
