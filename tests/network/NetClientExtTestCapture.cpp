// Test capture of what the outgoing packet builders hand to the connection.
#include "NetClientExtTestCapture.h"

#include "FakeTransport.h"
#include "network/NetClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace NetClientExtTest {

// Every byte needs two hex digits. Spaces only separate, so "9B 00*257" yields 258 bytes.
Bytes Hex(std::string_view text) {
    Bytes bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // std::stoi throws if the text does not start with a hex digit, so a plain typo there ends
        // the test with an exception.
        const auto value = static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
        i += 2;
        std::size_t count = 1;
        if (i < text.size() && text[i] == '*') {
            // The decimal count runs up to the next space or the end of the text.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != ' ')
                ++end;
            count = std::stoul(std::string(text.substr(i + 1, end - i - 1)));
            i = end;
        }
        bytes.insert(bytes.end(), count, value);
    }
    return bytes;
}

// A real connection over a recording transport. The packets come from the
// assistant's hook (one per Send), their flag from whether the plug-in
// filter saw them, and the wire bytes from the transport after Flush.
struct Capture::State {
    NetClient client;
    // Borrowed: the client owns the transport. It stays null until the factory has run.
    FakeTransport* transport = nullptr;
    std::vector<SentPacket> packets;
    // Set by the filter hook and cleared by the sent hook, so it describes the packet now being
    // sent.
    bool filtered = false;
    std::size_t wireTaken = 0;
};

Capture::Capture(std::int32_t clientVersion, const CipherTables* tables, std::uint8_t encryption)
    : state_(new State) {
    // The hooks keep this reference. State lives on the heap until the destructor, and Capture
    // can't be copied, so it stays valid.
    State& s = *state_;
    if (tables)
        s.client.Load(clientVersion, encryption, *tables);
    else
        s.client.Load(clientVersion, 0);
    s.client.SetTransportFactory([&s](int kind, std::chrono::milliseconds) {
        auto transport = std::make_unique<FakeTransport>(kind);
        // The pointer is kept before ownership passes to the client.
        s.transport = transport.get();
        return transport;
    });
    NetClient::SendHooks hooks;
    hooks.filter = [&s](std::vector<std::uint8_t>&) {
        s.filtered = true;
        // Returning true lets the packet through; the filter here is only a witness.
        return true;
    };
    hooks.sent = [&s](std::int32_t, std::span<const std::uint8_t> packet) {
        // The filter has to run before this hook for the flag to be right. Clearing it afterwards
        // stops one packet from marking the next.
        s.packets.push_back({{packet.begin(), packet.end()}, !s.filtered});
        s.filtered = false;
    };
    s.client.SetSendHooks(std::move(hooks));
    // The factory and the hooks must be in place by now, or the client would not use the recording
    // transport.
    s.client.Connect("127.0.0.1", 2593);
    s.client.CollectAvailableData();
}

Capture::~Capture() {
    delete state_;
}

NetClient& Capture::Client() {
    return state_->client;
}

void Capture::SetConnected(bool connected) {
    if (state_->transport)
        state_->transport->connected = connected;
}

// AllSent returns everything since the start, so wireTaken marks how much was already handed out.
// If 10 bytes were taken and 15 are there, the last 5 are returned.
Bytes Capture::TakeWire() {
    state_->client.Flush();
    Bytes all = state_->transport ? state_->transport->AllSent() : Bytes{};
    Bytes fresh(all.begin() + static_cast<std::ptrdiff_t>(state_->wireTaken), all.end());
    state_->wireTaken = all.size();
    return fresh;
}

std::vector<SentPacket> Capture::Take() {
    // Flushing comes first, so that the wire holds all the packets it is compared with.
    const Bytes wire = TakeWire();
    // Leaves the list empty, so the next call starts with new packets.
    auto packets = std::exchange(state_->packets, {});
    // Without a cipher the wire is the packets, in order.
    if (!state_->client.Encryption()) {
        Bytes joined;
        for (const auto& p : packets)
            joined.insert(joined.end(), p.bytes.begin(), p.bytes.end());
        EXPECT_EQ(wire, joined) << "the transport got other bytes than NetClient::Send";
    }
    return packets;
}

Bytes Capture::TakeOne() {
    auto sent = Take();
    EXPECT_EQ(sent.size(), 1u);
    // EXPECT_EQ doesn't stop the function, so an empty result must be handled before front() is
    // used.
    return sent.empty() ? Bytes{} : sent.front().bytes;
}

void ExpectBytes(const std::vector<BuilderCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new connection per case keeps packets and state from carrying over.
        Capture capture(c.clientVersion);
        c.send(capture.Client());
        EXPECT_EQ(capture.TakeOne(), Hex(c.expected));
    }
}

} // namespace NetClientExtTest
