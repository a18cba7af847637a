// The shard pinger: answers read from ICMP packets, the main-thread delivery and loopback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "login/Pinger.h"
#include "support/LogCapture.h"
#include "support/WallClock.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The main thread's queue: actions run when the test says so.
struct Queue {
    // Each entry keeps the requested delay beside its action, but RunAll ignores the delay, so
    // tests never wait for it.
    std::vector<std::pair<std::uint32_t, std::function<void()>>> actions;
    // The returned function holds a pointer to this queue, so the queue must stay in place and
    // outlive the pinger; the tests declare it first for that reason.
    Pinger::Post Post() {
        return [this](std::uint32_t delayMs, std::function<void()> action) {
            actions.emplace_back(delayMs, std::move(action));
        };
    }
    // The list is swapped out before running, so an action that posts another one appends to a
    // fresh list and does not invalidate the loop. The new action waits for the next RunAll.
    void RunAll() {
        auto due = std::exchange(actions, {});
        for (auto& [delay, action] : due)
            action();
    }
};

// Stands in for the real opener and always fails with EACCES, which makes the no-socket path
// repeatable even on machines where ICMP is permitted.
Pinger::Socket NoSocket() {
    return Pinger::Socket{-1, false, EACCES};
}

// The 8-byte ICMP header with id and sequence in network byte order: id 0x1234 becomes 0x12, 0x34.
// The checksum stays zero, so the parsing cases below rely on it not being verified.
Bytes Echo(std::uint8_t type, std::uint8_t code, std::uint16_t id, std::uint16_t sequence) {
    return {type,
            code,
            0,
            0,
            std::uint8_t(id >> 8),
            std::uint8_t(id),
            std::uint8_t(sequence >> 8),
            std::uint8_t(sequence)};
}

// 0x45 is IP version 4 with a header length of five 32-bit words, that is 20 bytes; this is what
// tells a parser where the ICMP part begins.
Bytes IpHeader() {
    Bytes header(20, 0);
    header[0] = 0x45;
    return header;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Unreachable codes without a status of their own, like 13, fall back to the general
// DestinationUnreachable. Type 8 is a request, not an answer, so it yields no status at all.
TEST(PingerTest, TheStatusOfAnAnswerFollowsItsTypeAndCode) {
    const struct {
        std::uint8_t type, code;
        std::optional<std::int32_t> status;
    } cases[] = {{0, 0, PingReply::Success},
                 {3, 0, PingReply::DestinationNetUnreachable},
                 {3, 1, PingReply::DestinationHostUnreachable},
                 {3, 2, PingReply::DestinationProtocolUnreachable},
                 {3, 3, PingReply::DestinationPortUnreachable},
                 {3, 13, PingReply::DestinationUnreachable},
                 {11, 0, PingReply::GeneralFailure},
                 {8, 0, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Pinger::StatusOf(c.type, c.code), c.status) << int(c.type) << "/" << int(c.code);
}

// All cases look for id 7, sequence 3. Raw packets start with an IP header and must match both; on
// datagram sockets the kernel picks the id, so only the sequence decides. An unreachable error
// carries no id of its own and is matched through the request it quotes after a second IP header,
// so a quote cut short matches nothing.
TEST(PingerTest, OnlyAnAnswerToThisEchoCounts) {
    const struct {
        const char* what;
        Bytes packet;
        bool raw;
        std::optional<std::int32_t> status;
    } cases[] = {
        {"raw reply", Join({IpHeader(), Echo(0, 0, 7, 3)}), true, PingReply::Success},
        {"raw reply, other id", Join({IpHeader(), Echo(0, 0, 8, 3)}), true, std::nullopt},
        {"datagram reply, the kernel's id", Echo(0, 0, 99, 3), false, PingReply::Success},
        {"reply, other sequence", Echo(0, 0, 7, 4), false, std::nullopt},
        {"our own request seen on loopback", Join({IpHeader(), Echo(8, 0, 7, 3)}), true, std::nullopt},
        {"host unreachable", Join({IpHeader(), Echo(3, 1, 0, 0), IpHeader(), Echo(8, 0, 7, 3)}), true,
         PingReply::DestinationHostUnreachable},
        {"unreachable for another echo", Join({IpHeader(), Echo(3, 1, 0, 0), IpHeader(), Echo(8, 0, 7, 9)}),
         true, std::nullopt},
        {"unreachable cut short", Join({IpHeader(), Echo(3, 1, 0, 0), IpHeader()}), true, std::nullopt},
        {"shorter than a header", Bytes{0, 0, 0}, false, std::nullopt},
        {"empty", Bytes{}, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pinger::ParseAnswer(c.packet, c.raw, 7, 3), c.status) << c.what;
}

TEST(PingerTest, TheEchoRequestCarriesItsIdSequenceAndAValidChecksum) {
    const auto packet = Pinger::EchoRequest(0x1234, 0xBEEF);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(Bytes(packet.begin() + 4, packet.begin() + 8), (Bytes{0x12, 0x34, 0xBE, 0xEF}));
    std::uint32_t sum = 0;
    // Adds the packet as big-endian 16-bit words, checksum included; reading i + 1 relies on an
    // even packet length.
    for (std::size_t i = 0; i < packet.size(); i += 2)
        sum += std::uint32_t(packet[i] << 8 | packet[i + 1]);
    // Folds the carries back in, as one's complement addition needs: 0x1FFFE becomes 0xFFFE + 1 =
    // 0xFFFF. A packet with a correct checksum sums to exactly that.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    EXPECT_EQ(sum, 0xFFFFu);
}

TEST(PingerTest, WithoutAnIcmpSocketEveryPingReportsAGeneralFailureOnTheMainThreadLoggedOnce) {
    // The log-once state is shared between pingers, so it is cleared first; otherwise an earlier
    // test's failure could already have used up the one message expected here.
    Pinger::ResetForTests();
    TestSupport::LogCapture log;
    Queue queue;
    Pinger first(queue.Post(), NoSocket);
    Pinger second(queue.Post(), NoSocket);
    std::vector<std::pair<std::int32_t, std::int32_t>> answers;
    // HasReply is true even for a failure: it says that an outcome arrived, and Status says which
    // one.
    auto record = [&](const PingReply& reply, std::int32_t tag) {
        EXPECT_TRUE(reply.HasReply);
        answers.emplace_back(reply.Status, tag);
    };
    first.Send({127, 0, 0, 1}, 1000, 4, record);
    second.Send({127, 0, 0, 1}, 1000, 5, record);
    EXPECT_TRUE(answers.empty()) << "answers come through the queue";
    queue.RunAll();
    EXPECT_EQ(answers, (std::vector<std::pair<std::int32_t, std::int32_t>>{{PingReply::GeneralFailure, 4},
                                                                           {PingReply::GeneralFailure, 5}}));
    const std::string text = log.Text();
    const std::size_t at = text.find("no ICMP socket can be opened");
    // Fatal on purpose: with npos, at + 1 would wrap to 0 and the next search would start over
    // from the beginning.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find("no ICMP socket can be opened", at + 1), std::string::npos);
}

TEST(PingerTest, ACancelledPingIsNeverAnswered) {
    Queue queue;
    Pinger pinger(queue.Post(), NoSocket);
    int answers = 0;
    pinger.Send({127, 0, 0, 1}, 1000, 0, [&](const PingReply&, std::int32_t) { ++answers; });
    // Cancelling after Send but before the queue runs covers an answer that may already be waiting
    // there; it must be dropped when its turn comes.
    pinger.Cancel();
    queue.RunAll();
    EXPECT_EQ(answers, 0);
}

TEST(PingerTest, AnEchoToLoopbackIsAnswered) {
    // Opened only to learn whether this machine permits ICMP sockets, so that a missing permission
    // skips the test instead of failing it.
    const Pinger::Socket probe = Pinger::OpenIcmpSocket();
    if (probe.Fd < 0)
        GTEST_SKIP() << "no ICMP socket here (" << std::strerror(probe.Error)
                     << "): datagram ones need the group in net.ipv4.ping_group_range, raw ones CAP_NET_RAW";
    ::close(probe.Fd);
    Queue queue;
    // No opener is passed, so this pinger uses a real socket.
    Pinger pinger(queue.Post());
    std::optional<PingReply> answer;
    pinger.Send({127, 0, 0, 1}, 1000, 2, [&](const PingReply& reply, std::int32_t tag) {
        EXPECT_EQ(tag, 2);
        answer = reply;
    });
    // The reply arrives at some later moment, so each attempt drains the queue again before
    // looking; without RunAll inside the loop the callback would never run.
    TestSupport::Eventually([&] {
        queue.RunAll();
        return answer.has_value();
    });
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->HasReply);
    EXPECT_EQ(answer->Status, PingReply::Success);
    // Zero is allowed, as a loopback round trip can take less than a millisecond.
    EXPECT_GE(answer->RoundTripMs, 0);
}

} // namespace
