/*
 * Checks both directions of the update channel byte for byte. Incoming bodies start at the kind
 * byte: Parse turns them into a message or null, and OnPacket passes the message on to a receiver
 * or logs why it was dropped. Outgoing frames are made by Frame, which writes the header and
 * leaves room for the payload, and by TokenRequest and Resume. A recording receiver stands in for
 * the watcher, so these tests need neither a connection nor a world.
 */
#include "login/VesmarUpdatePacket.h"

#include <gtest/gtest.h>

#include "login/VesmarUpdateReceiver.h"
#include "support/LogCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Packet = VesmarUpdatePacket;

// Copies the bytes, because the span points into the writer and the callers pass temporaries.
Bytes Written(const StackDataWriter& writer) {
    const auto span = writer.get_BufferWritten();
    return Bytes(span.begin(), span.end());
}

// Records what the channel handed over.
class RecordingReceiver : public VesmarUpdateReceiver {
public:
    void OnPublished(const std::string& stamp) override {
        check();
        calls.push_back("published " + stamp);
    }
    void OnToken(std::uint16_t seconds, std::span<const std::uint8_t> token) override {
        check();
        calls.push_back("token " + std::to_string(seconds) + " " + std::to_string(token.size()));
        // The span is valid during the call, so the token is copied for the later comparison.
        tokens.emplace_back(token.begin(), token.end());
    }
    void ResumeRefused(std::uint8_t reason) override {
        check();
        calls.push_back("refused " + std::to_string(reason));
    }

    std::vector<std::string> calls;
    std::vector<Bytes> tokens;
    // Runs before a call is recorded, so a test can make it throw and leave the lists unchanged.
    std::function<void()> check = [] {};
};

TEST(VesmarUpdatePacketTest, ParseReadsTheShardsMessagesAndRefusesWhatDoesNotFit) {
    struct Case {
        const char* name;
        Bytes body;
        std::optional<Packet::Message> message;
    };
    // Published is kind 1, a length and that many characters from 0x20 to 0x7E. Token is kind 3,
    // two bytes of seconds with the high byte first (0x01 0x2C is 300), a length and the token.
    // Bytes after a complete message are ignored, but a length of 0 or one beyond the body is
    // refused. Kinds 2 and 4 are sent by the client and so are not accepted here.
    const Case cases[] = {
        {"empty", {}, std::nullopt},
        {"published", {1, 3, 'a', ' ', '~'}, Packet::Published{"a ~"}},
        {"published with bytes after", {1, 1, 'x', 0, 0xFF}, Packet::Published{"x"}},
        {"published below 0x20", {1, 2, 'a', 0x1F}, std::nullopt},
        {"published above 0x7E", {1, 2, 'a', 0x7F}, std::nullopt},
        {"published n 0", {1, 0}, std::nullopt},
        {"published n 1 without its byte", {1, 1}, std::nullopt},
        {"published kind only", {1}, std::nullopt},
        {"published short", {1, 3, 'a', 'b'}, std::nullopt},
        {"token", {3, 0x01, 0x2C, 2, 0xAA, 0xBB}, Packet::Token{300, {0xAA, 0xBB}}},
        {"token with bytes after", {3, 0, 1, 1, 0xAA, 0xBB}, Packet::Token{1, {0xAA}}},
        {"token seconds 0", {3, 0, 0, 1, 0xAA}, std::nullopt},
        {"token n 0", {3, 0, 1, 0}, std::nullopt},
        {"token short", {3, 0, 1, 2, 0xAA}, std::nullopt},
        {"token header short", {3, 0, 1}, std::nullopt},
        {"refused", {5, 7}, Packet::Refused{7}},
        {"refused with bytes after", {5, 0, 9}, Packet::Refused{0}},
        {"refused kind only", {5}, std::nullopt},
        {"client's token request", {2}, std::nullopt},
        {"client's resume", {4, 0, 0, 0, 1, 1, 0xAA}, std::nullopt},
        {"unknown kind", {0, 1, 2}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Packet::Parse(c.body), c.message);
    }

    // The largest token, 255 bytes.
    Bytes body = {3, 0xFF, 0xFF, 255};
    // Four bytes of kind, seconds and length, then the longest token that a one-byte length can
    // announce.
    body.resize(4 + 255, 0x5A);
    const auto message = Packet::Parse(body);
    ASSERT_TRUE(message && std::holds_alternative<Packet::Token>(*message));
    EXPECT_EQ(std::get<Packet::Token>(*message).Seconds, 65535);
    EXPECT_EQ(std::get<Packet::Token>(*message).Value, Bytes(255, 0x5A));
}

TEST(VesmarUpdatePacketTest, ClientFramesAreByteExact) {
    // The second and third bytes hold the length of the whole frame, header included: 6 here.
    EXPECT_EQ(Written(Packet::TokenRequest()), (Bytes{0xBF, 0x00, 0x06, 0x52, 0x55, 0x02}));

    Bytes token(16);
    for (std::size_t i = 0; i < token.size(); ++i)
        token[i] = static_cast<std::uint8_t>(0xF0 + i);
    Bytes expected = {0xBF, 0x00, 0x1B, 0x52, 0x55, 0x04, 0x12, 0x34, 0x56, 0x78, 16};
    expected.insert(expected.end(), token.begin(), token.end());
    EXPECT_EQ(Written(Packet::Resume(0x12345678, token)), expected);
    // Eleven bytes come before the token (six of header and kind, four of serial, one of length),
    // so 255 more make 266. The 16-byte token above makes 27, or 0x1B.
    EXPECT_EQ(Written(Packet::Resume(1, Bytes(255, 1))).size(), 266u);

    // Starts at a value that Frame cannot return, to show that it was set. The payload begins at
    // 6, where the writer stands, yet the three reserved zero bytes already count as written.
    std::int32_t offset = -1;
    StackDataWriter frame = Packet::Frame(9, 3, offset);
    EXPECT_EQ(offset, 6);
    EXPECT_EQ(frame.get_Position(), 6);
    EXPECT_EQ(Written(frame), (Bytes{0xBF, 0x00, 0x09, 0x52, 0x55, 0x09, 0, 0, 0}));
}

TEST(VesmarUpdatePacketTest, ResumeNeedsATokenOfOneTo255Bytes) {
    // The sizes just outside the range on either side; 256 would not fit the one-byte length.
    for (std::size_t size : {std::size_t{0}, std::size_t{256}}) {
        SCOPED_TRACE(size);
        try {
            Packet::Resume(1, Bytes(size, 1));
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "a resume token is 1 to 255 bytes (Parameter 'token')");
        }
    }
    std::int32_t offset = 0;
    // Six bytes of header and kind are added to the payload: 0xFFFF - 5 would give 65536, one too
    // many for the two-byte length, while 0xFFFF - 6 gives exactly 65535.
    EXPECT_THROW(Packet::Frame(2, 0xFFFF - 5, offset), std::invalid_argument);
    EXPECT_EQ(Written(Packet::Frame(2, 0xFFFF - 6, offset)).size(), 0xFFFFu);
}

TEST(VesmarUpdatePacketTest, OnPacketHandsMessagesOverAndLogsWhatItDrops) {
    TestSupport::LogCapture log;
    RecordingReceiver receiver;
    Packet::OnPacket(receiver, Bytes{1, 4, '2', '0', '2', '5'});
    Packet::OnPacket(receiver, Bytes{3, 0, 60, 2, 0xAB, 0xCD});
    Packet::OnPacket(receiver, Bytes{5, 7});
    // A refusal without its reason cannot be parsed: it causes the warning below and no call to
    // the receiver.
    Packet::OnPacket(receiver, Bytes{5});
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"published 2025", "token 60 2", "refused 7"}));
    EXPECT_EQ(receiver.tokens, std::vector<Bytes>{Bytes({0xAB, 0xCD})});
    EXPECT_EQ(log.Texts("Info"),
              std::vector<std::string>{"Updates: the resume token was refused (reason 7)"});
    EXPECT_EQ(log.Texts("Warning"),
              std::vector<std::string>{"Vesmar: an update packet (0xBF 0x5255) the client can't read"});

    // A failure while handling drops the packet with its text.
    receiver.check = [] { throw std::runtime_error("the watcher is gone"); };
    Packet::OnPacket(receiver, Bytes{1, 1, 'x'});
    EXPECT_EQ(log.Texts("Error"),
              std::vector<std::string>{"Vesmar: handling an update packet: the watcher is gone"});
}

} // namespace
