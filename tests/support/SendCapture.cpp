// A connected NetClient over an in-memory transport for the handler tests.
#include "support/SendCapture.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "network/NetClient.h"
#include "network/PacketsTable.h"
#include "network/SocketWrapper.h"

namespace TestSupport {

namespace {

// Shared between the capture and the transport the connection owns.
struct Wire {
    // Guards the three fields below; the transport and the capture both take it for each access.
    std::mutex lock;
    std::vector<std::uint8_t> sent;
    std::deque<std::uint8_t> incoming;
    bool open = false;
};

// Holds the wire by shared pointer, so sent bytes and the open flag can still be read after the
// connection has dropped its transport.
class CaptureTransport final : public SocketWrapper {
public:
    explicit CaptureTransport(std::shared_ptr<Wire> wire)
        : SocketWrapper(std::chrono::milliseconds(100)), wire_(std::move(wire)) {}

    bool get_IsConnected() const override {
        std::lock_guard guard(wire_->lock);
        return wire_->open;
    }
    std::optional<EndPoint> get_LocalEndPoint() const override { return std::nullopt; }
    void Connect(const Uri&) override {
        {
            std::lock_guard guard(wire_->lock);
            wire_->open = true;
        }
        // Raised after the guard's block has ended: the mutex is not recursive, so a handler
        // asking get_IsConnected under the lock would deadlock.
        InvokeOnConnected();
    }
    int Send(const std::uint8_t* buffer, int offset, int count) override {
        std::lock_guard guard(wire_->lock);
        wire_->sent.insert(wire_->sent.end(), buffer + offset, buffer + offset + count);
        return count;
    }
    // Never waits: with nothing queued it returns 0. What does not fit stays queued, so 5000 bytes
    // read through a 4096-byte buffer come as 4096 and then 904.
    int Read(std::span<std::uint8_t> buffer) override {
        std::lock_guard guard(wire_->lock);
        const std::size_t count = std::min(buffer.size(), wire_->incoming.size());
        std::copy_n(wire_->incoming.begin(), count, buffer.begin());
        wire_->incoming.erase(wire_->incoming.begin(),
                              wire_->incoming.begin() + static_cast<std::ptrdiff_t>(count));
        return static_cast<int>(count);
    }
    void Disconnect() override {
        std::lock_guard guard(wire_->lock);
        wire_->open = false;
    }
    void Dispose() override {}

private:
    std::shared_ptr<Wire> wire_;
};

} // namespace

struct SendCapture::State {
    std::shared_ptr<Wire> wire = std::make_shared<Wire>();
    NetClient client;
    std::vector<int> disconnects;
};

// The factory and the handler must be in place before Connect, so that the connection is made over
// the wire and an early disconnect is recorded.
SendCapture::SendCapture(std::int32_t clientVersion) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.client.Load(clientVersion, 0);
    s.client.SetTransportFactory(
        [wire = s.wire](int, std::chrono::milliseconds) { return std::make_unique<CaptureTransport>(wire); });
    // Capturing the state by reference works because it sits on the heap and keeps its address.
    s.client.add_Disconnected([&s](NetClient&, int code) { s.disconnects.push_back(code); });
    s.client.Connect("127.0.0.1", 2593);
    (void)s.client.CollectAvailableData(); // the Connected event
}

// Defined here because the unique pointer needs the complete State to delete it.
SendCapture::~SendCapture() = default;

NetClient& SendCapture::Client() {
    return state_->client;
}

// Swapping the buffer out under the lock empties it, so each byte is handed out once, and the
// cutting below runs without the lock.
std::vector<SendCapture::Bytes> SendCapture::Take() {
    State& s = *state_;
    s.client.Flush();
    Bytes stream;
    {
        std::lock_guard guard(s.wire->lock);
        stream.swap(s.wire->sent);
    }
    const std::shared_ptr<const ::PacketsTable> table = s.client.PacketsTable();
    std::vector<Bytes> packets;
    std::size_t at = 0;
    while (at < stream.size()) {
        std::size_t length = static_cast<std::size_t>(table->GetPacketLength(stream[at]));
        // Variable packets carry their whole length, id included, in bytes 1 and 2, high byte
        // first: 00 0C means 12 bytes.
        if (table->GetPacketLength(stream[at]) == ::PacketsTable::Variable)
            length =
                at + 2 < stream.size() ? static_cast<std::size_t>(stream[at + 1] << 8 | stream[at + 2]) : 0;
        // A packet the table cannot frame ends the list with the rest of the stream.
        if (length == 0 || at + length > stream.size())
            length = stream.size() - at;
        packets.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(at),
                             stream.begin() + static_cast<std::ptrdiff_t>(at + length));
        // The length is at least 1 here, since a zero was replaced by the rest of the stream, so
        // the loop ends.
        at += length;
    }
    return packets;
}

// Drains the capture just as Take does; a test that needs both ids and contents must call Take
// once and read the ids from its packets.
std::vector<std::uint8_t> SendCapture::TakeIds() {
    std::vector<std::uint8_t> ids;
    for (const Bytes& packet : Take())
        ids.push_back(packet.front());
    return ids;
}

void SendCapture::Incoming(std::span<const std::uint8_t> bytes) {
    std::lock_guard guard(state_->wire->lock);
    state_->wire->incoming.insert(state_->wire->incoming.end(), bytes.begin(), bytes.end());
}

bool SendCapture::TransportOpen() const {
    std::lock_guard guard(state_->wire->lock);
    return state_->wire->open;
}

// A live reference, not a snapshot: later disconnects appear in it, and it is valid only as long
// as the capture.
const std::vector<int>& SendCapture::Disconnects() const {
    return state_->disconnects;
}

} // namespace TestSupport
