// Outgoing packets: the ping, the use request and the reply to the system talk check.
#include "network/NetClientExtPing.h"

#include "core/Log.h"
#include "network/NetClient.h"
#include "network/NetClientExt.h"

#include <array>
#include <fmt/format.h>
#include <mutex>
#include <vector>

namespace NetClientExt {

namespace {

// The configured talk reply lives in one process-wide object, which the setters fill and
// Send_ACKTalk reads under the same lock. The hexadecimal setter only parses and leaves the size
// check and the storing to SetTalkReply, so both kinds of input meet the same rule. Ping and use
// requests keep no state here.
struct TalkReply {
    std::mutex lock;
    std::array<std::uint8_t, TalkReplySize> bytes{};
    bool present = false;
};

TalkReply& Reply() {
    static TalkReply reply;
    return reply;
}

} // namespace

bool SetTalkReply(std::span<const std::uint8_t> bytes) {
    auto& reply = Reply();
    // Empty input passes this test because it means "clear". A refusal returns before the lock is
    // taken, leaving the stored reply untouched.
    if (!bytes.empty() && bytes.size() != TalkReplySize) {
        Log::Warn(fmt::format("Talk reply setting refused: it must hold {} bytes, not {}", TalkReplySize,
                              bytes.size()));
        return false;
    }
    std::lock_guard guard(reply.lock);
    reply.present = !bytes.empty();
    reply.bytes.fill(0);
    if (reply.present)
        std::copy(bytes.begin(), bytes.end(), reply.bytes.begin());
    return true;
}

bool SetTalkReplyHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    // Holds the first digit of a pair, or -1 between bytes. For "4A" it becomes 4, then 4 << 4 |
    // 10 gives 0x4A. Blanks leave it alone, so "4 A" gives the same byte.
    int high = -1;
    for (const char c : hex) {
        if (c == ' ' || c == '\t')
            continue;
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            digit = -1;
        if (digit < 0) {
            Log::Warn("Talk reply setting refused: it is not hexadecimal");
            return false;
        }
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    if (high >= 0) {
        Log::Warn("Talk reply setting refused: it is not whole bytes");
        return false;
    }
    // Text that is empty or only blanks arrives here as no bytes and so clears the reply.
    return SetTalkReply(bytes);
}

void Send_Ping(NetClient& client, std::uint8_t pingIndex) {
    SendPacket(client, 0x73, [&](StackDataWriter& w) { w.WriteUInt8(pingIndex); });
}

void SendPing(NetClient& client) {
    if (!client.IsConnected())
        return;
    // BeginPing comes after the connection test, so no ping is begun in the statistics while
    // disconnected.
    Send_Ping(client, client.Statistics().BeginPing());
}

void Send_DoubleClick(NetClient& client, std::uint32_t serial) {
    SendPacket(client, 0x06, [&](StackDataWriter& w) { w.WriteUInt32BE(serial); });
}

void Send_ACKTalk(NetClient& client) {
    std::array<std::uint8_t, TalkReplySize> bytes;
    {
        auto& reply = Reply();
        std::lock_guard guard(reply.lock);
        if (!reply.present) {
            Log::Warn("Talk check from the server left unanswered: no talk reply is configured");
            return;
        }
        // Copied so that the lock is released before sending; a setter on another thread can then
        // neither wait for the send nor alter bytes on their way out.
        bytes = reply.bytes;
    }
    SendPacket(client, 0x03, [&](StackDataWriter& w) { w.Write(bytes); });
}

} // namespace NetClientExt
