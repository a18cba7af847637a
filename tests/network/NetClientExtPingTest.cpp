/*
 * Checks the ping, the double click and the configurable talk reply. The reply is set once through
 * SetTalkReply or its hex form, and Send_ACKTalk later sends it behind a three-byte header, or
 * sends nothing when none is set. Because the setting is made without naming a client, it outlasts
 * a single Capture, and the fixture clears it after each test. The captured log shows both that
 * warnings appear and that the reply's bytes stay out of them.
 */
#include "network/NetClientExtPing.h"
#include "network/NetClient.h"
#include "network/NetStatistics.h"

#include "NetClientExtTestCapture.h"
#include "support/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace NetClientExtTest;
using namespace NetClientExt;

namespace {

// A made-up reply: type 0x01, hue 0x0203, font 0x0405, text bytes 0x41..
// and the terminator.
Bytes SampleReply() {
    // Five fixed bytes, 31 text bytes from 41 to 5F and the terminator make 37, the size
    // SetTalkReply accepts.
    Bytes reply = Hex("01 02 03 04 05");
    for (std::uint8_t b = 0x41; reply.size() < TalkReplySize - 1; ++b)
        reply.push_back(b);
    reply.push_back(0);
    return reply;
}

// Used by the tests that set a reply or need none to be set. The log member exists before the test
// body runs, so it also catches what SetTalkReply writes.
class TalkReplyTest : public ::testing::Test {
protected:
    // Without this a reply set by one test would still be there for the next, and the test that
    // expects none would depend on the order of running.
    void TearDown() override { SetTalkReply({}); }
    TestSupport::LogCapture log;
};

TEST(NetClientExtPing, BuildersSendTheirExactBytes) {
    ExpectBytes({
        {"ping 3", [](NetClient& c) { Send_Ping(c, 3); }, "73 03"},
        {"ping 0", [](NetClient& c) { Send_Ping(c, 0); }, "73 00"},
        {"double click", [](NetClient& c) { Send_DoubleClick(c, 0x40001234); }, "06 40 00 12 34"},
    });
}

TEST_F(TalkReplyTest, ConfiguredReplyIsSentAsFortyBytesAndNeverLogged) {
    const Bytes reply = SampleReply();
    ASSERT_TRUE(SetTalkReply(reply));
    Capture capture;
    log.Clear(); // only what the builder logs
    Send_ACKTalk(capture.Client());

    // 28 hex is 40, the three header bytes plus the 37 of the reply.
    Bytes expected = Hex("03 00 28");
    expected.insert(expected.end(), reply.begin(), reply.end());
    EXPECT_EQ(capture.TakeOne(), expected);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(TalkReplyTest, WithoutAReplyNothingIsSentAndOneWarningIsLogged) {
    Capture capture;
    log.Clear(); // only what the builder logs
    Send_ACKTalk(capture.Client());
    EXPECT_TRUE(capture.Take().empty());
    const std::string text = log.Text();
    EXPECT_NE(text.find("Warning"), std::string::npos);
    // Each log entry ends in a newline, so counting newlines counts the entries.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST_F(TalkReplyTest, ReplyOfAnotherSizeIsRefusedAndTheOldOneStays) {
    // The text part begins 41 42 43, so finding ABC in the log would mean that the reply's bytes
    // had been written there.
    const Bytes reply = SampleReply();
    ASSERT_TRUE(SetTalkReply(reply));
    // 38 bytes here and 36 below: one too many and one too few. Both must be refused without
    // touching the reply already set.
    Bytes wrong = reply;
    wrong.push_back(0x7A);
    EXPECT_FALSE(SetTalkReply(wrong));
    EXPECT_FALSE(SetTalkReply(Bytes(36, 0x41)));

    // The warning names the sizes only, never the bytes.
    EXPECT_EQ(log.Text().find("ABC"), std::string::npos);
    Capture capture;
    log.Clear(); // only what the builder logs
    Send_ACKTalk(capture.Client());
    EXPECT_EQ(capture.TakeOne().size(), 40u);

    // An empty reply is not a wrong size. It is accepted and clears the setting, so the next send
    // puts out nothing.
    ASSERT_TRUE(SetTalkReply({}));
    Send_ACKTalk(capture.Client());
    EXPECT_TRUE(capture.Take().empty());
}

TEST(NetStatisticsPing, SendPingCyclesTheIndexAndSendsOnlyWhileConnected) {
    Capture capture;
    // Six calls are one more than the cycle of five, so the last must be back at index 0.
    for (int i = 0; i < 6; ++i)
        SendPing(capture.Client());
    std::vector<Bytes> sent;
    for (const SentPacket& packet : capture.Take())
        sent.push_back(packet.bytes);
    EXPECT_EQ(sent, (std::vector<Bytes>{Hex("73 00"), Hex("73 01"), Hex("73 02"), Hex("73 03"), Hex("73 04"),
                                        Hex("73 00")}));

    capture.SetConnected(false);
    SendPing(capture.Client());
    EXPECT_TRUE(capture.Take().empty());
}

// The hex form allows spaces, including one at the end. It refuses a character that is no hex
// digit, as in "0g", and an odd number of digits, as in "123".
TEST_F(TalkReplyTest, HexSettingFormsTheReplyAndRefusesWhatIsNotWholeBytes) {
    const Bytes reply = SampleReply();
    std::string hex;
    for (std::uint8_t b : reply)
        hex += fmt::format("{:02x} ", b);
    ASSERT_TRUE(SetTalkReplyHex(hex));
    Capture capture;
    Send_ACKTalk(capture.Client());
    EXPECT_EQ(capture.TakeOne().size(), 40u);

    EXPECT_FALSE(SetTalkReplyHex("0g"));
    EXPECT_FALSE(SetTalkReplyHex("123"));
    EXPECT_TRUE(SetTalkReplyHex("")); // empty: no reply
    Send_ACKTalk(capture.Client());
    EXPECT_TRUE(capture.Take().empty());
    // The first eight characters are "01 02 03", so this looks for the setting's own spelling in
    // the log.
    EXPECT_EQ(log.Text().find(hex.substr(0, 8)), std::string::npos);
}

} // namespace
