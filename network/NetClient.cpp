// The client's one connection to the shard.
#include "network/NetClient.h"

#include "core/Log.h"
#include "base/text/StringHelper.h"
#include "network/SocketErrors.h"
#include "network/TcpSocketWrapper.h"
#include "network/WebSocketWrapper.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <fmt/format.h>
#include <stdexcept>

namespace {

// Carries packets between the game and one replaceable transport. Send copies a packet, runs the
// hooks, enciphers it and queues it; Flush later moves the queue to the transport in chunks.
// CollectAvailableData reads a block, decrypts it where the cipher kind asks for it, and
// decompresses it once game mode is on. Transport callbacks only post events, which
// CollectAvailableData turns into handler calls. sendLock_ guards the transport swap, the queue
// and the enciphering, while handlers and hooks run outside it. Connect prepares a login stream,
// and EnableCompression switches it to game mode.
std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<SocketWrapper> MakeTransport(int kind, std::chrono::milliseconds connectTimeout) {
    switch (kind) {
    case 0:
        return std::make_unique<TcpSocketWrapper>(connectTimeout);
    case 1:
        return std::make_unique<WebSocketWrapper>(connectTimeout);
    default:
        throw std::invalid_argument("wrapperType");
    }
}

// The socket error nested inside an error, as its code and text.
std::optional<std::pair<int, std::string>> InnerSocketError(const std::exception& error) {
    // rethrow_if_nested does nothing when there is no nested error, so inner stays null. Otherwise
    // the nested error is captured here and thrown again below, where its type can be matched.
    // Only one level of nesting is examined.
    std::exception_ptr inner;
    try {
        std::rethrow_if_nested(error);
    } catch (...) {
        inner = std::current_exception();
    }
    if (!inner)
        return std::nullopt;
    try {
        std::rethrow_exception(inner);
    } catch (const SocketException& socket) {
        return std::pair<int, std::string>(socket.Code(), socket.what());
    } catch (...) {
    }
    return std::nullopt;
}

// The copy of a packet that the hooks may rewrite and the cipher works on, one
// per nesting level of Send on this thread: a hook that sends must not touch
// the bytes of the packet it was handed. The copy may hold a login's password,
// so it is wiped when the level ends.
class SendScratch {
public:
    // Takes the buffer of the current nesting level and raises the depth; the destructor lowers it
    // again. Objects must therefore end in reverse order of creation, which local variables
    // guarantee.
    SendScratch() : bytes_(Acquire()) {}
    ~SendScratch() {
        // Also the bytes a filter cut off: they still lie in the buffer.
        bytes_.resize(std::max(bytes_.size(), touched_));
        // If a 10-byte packet was cut to 4, touched_ is still 10, so the buffer is brought back to
        // 10 bytes and all 10 are zeroed. clear() then keeps the capacity for the next packet at
        // this level.
        std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0});
        bytes_.clear();
        --Levels().depth;
    }
    SendScratch(const SendScratch&) = delete;
    SendScratch& operator=(const SendScratch&) = delete;

    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    // Remembers how far the bytes reach now, for the wipe.
    void Touched() { touched_ = std::max(touched_, bytes_.size()); }

private:
    struct Stack {
        // A deque keeps the outer levels' buffers in place while it grows.
        std::deque<std::vector<std::uint8_t>> buffers;
        std::size_t depth = 0;
    };
    static Stack& Levels() {
        // One stack per thread, so concurrent senders never share a buffer and no lock is needed.
        thread_local Stack stack;
        return stack;
    }
    static std::vector<std::uint8_t>& Acquire() {
        Stack& stack = Levels();
        if (stack.depth == stack.buffers.size())
            stack.buffers.emplace_back();
        return stack.buffers[stack.depth++];
    }

    std::vector<std::uint8_t>& bytes_;
    std::size_t touched_ = 0;
};

} // namespace

namespace {
// A view only: the connection belongs to the game's context.
NetClient* currentConnection = nullptr;
} // namespace

NetClient& NetClient::Socket() {
    // Throws rather than returning a null reference, so callers need a connection set through
    // set_Current beforehand.
    if (!currentConnection)
        throw std::logic_error("NetClient: no game context holds a connection");
    return *currentConnection;
}

void NetClient::set_Current(NetClient* connection) {
    currentConnection = connection;
}

NetClient::NetClient() : clock_(&SteadyMilliseconds), transportFactory_(&MakeTransport) {}

NetClient::~NetClient() {
    // Transports raise into the shared queue; nothing here needs them after.
    transport_.reset();
}

void NetClient::SetMonotonicClock(MonotonicClock clock) {
    // An empty function restores the steady clock, so clock_ can be called without a check.
    clock_ = clock ? std::move(clock) : &SteadyMilliseconds;
}

void NetClient::SetTransportFactory(TransportFactory factory) {
    transportFactory_ = factory ? std::move(factory) : &MakeTransport;
}

void NetClient::set_PluginReceive(PluginReceive hook) {
    // The new hook is built before the lock is taken. After the swap next holds the old one, and
    // as guard is destroyed first, the old hook is released outside the lock; a reader that
    // already holds the shared pointer keeps it alive.
    auto next = std::make_shared<const PluginReceive>(std::move(hook));
    std::lock_guard guard(pluginLock_);
    pluginReceive_.swap(next);
}

std::shared_ptr<const NetClient::PluginReceive> NetClient::get_PluginReceive() const {
    std::lock_guard guard(pluginLock_);
    return pluginReceive_;
}

void NetClient::set_PluginSend(PluginSend hook) {
    auto next = std::make_shared<const PluginSend>(std::move(hook));
    std::lock_guard guard(pluginLock_);
    pluginSend_.swap(next);
}

std::shared_ptr<const NetClient::PluginSend> NetClient::get_PluginSend() const {
    std::lock_guard guard(pluginLock_);
    return pluginSend_;
}

void NetClient::SetSendHooks(SendHooks hooks) {
    auto next = std::make_shared<const SendHooks>(std::move(hooks));
    std::lock_guard guard(sendLock_);
    hooks_.swap(next);
    // The old hooks go when the last Send that copied them returns.
}

std::shared_ptr<const ::PacketsTable> NetClient::PacketsTable() const {
    std::lock_guard guard(sendLock_);
    return packetsTable_;
}

std::uint8_t NetClient::Load(std::int32_t clientVersion, std::uint8_t encryption,
                             const CipherTables& tables) {
    // Table and cipher are built before the lock, so an exception here leaves the previous pair in
    // use. With encryption 0 the cipher stays null, and swapping it in makes Send queue packets
    // unenciphered.
    std::shared_ptr<const ::PacketsTable> table = std::make_shared<const ::PacketsTable>(clientVersion);
    std::unique_ptr<EncryptionHelper> cipher;
    if (encryption != 0) {
        Log::Trace("Calculating encryption by client version...");
        cipher = std::make_unique<EncryptionHelper>(static_cast<std::uint32_t>(clientVersion), tables);
    }
    {
        std::lock_guard guard(sendLock_);
        packetsTable_.swap(table);
        encryption_.swap(cipher);
    }
    // The replaced table and cipher go here, outside the lock.
    if (encryption == 0)
        return 0;
    const EncryptionType kind = encryption_->Kind();
    const std::string name(EncryptionTypeName(kind));
    Log::Trace("encryption: " + name);
    // The kind worked out from the client version wins over the one passed in. A difference is
    // only logged, and the caller gets the kind really in use.
    if (static_cast<std::uint8_t>(kind) != encryption)
        Log::Warn("Encryption found: " + name);
    return static_cast<std::uint8_t>(kind);
}

void NetClient::Connect(std::string_view address, std::uint16_t port) {
    // Counted before the address is checked, so an attempt that throws also uses up a number. The
    // sent hook receives this number with each packet.
    ++connectionNumber_;
    ClearSendQueue();
    huffman_.Reset();
    statistics_.Reset();

    if (address.empty())
        throw std::invalid_argument("ip");

    const bool isWebSocket = StringHelper::EqualsIgnoreAsciiCase(address.substr(0, 2), "ws");
    std::string text = isWebSocket ? std::string(address) : fmt::format("tcp://{}", address);
    text += fmt::format(":{}", port);
    const std::optional<SocketWrapper::Uri> uri = SocketWrapper::Uri::Parse(text);
    if (!uri)
        throw UriFormatError("NetClient::Connect() invalid Uri " + text);

    Log::Trace("Connecting to " + uri->text);
    // A kind that is already set takes precedence over the one the address suggests.
    if (!transportKind_)
        transportKind_ = isWebSocket ? TransportKind::WebSocket : TransportKind::Tcp;
    SetupSocket(static_cast<int>(*transportKind_));
    transport_->Connect(*uri);
}

void NetClient::SetupSocket(int kind) {
    std::unique_ptr<SocketWrapper> next = transportFactory_(kind, connectTimeout_);
    // Each transport gets its own serial, and its callbacks carry it. DeliverTransportEvents
    // compares it with the current one and so ignores late events of a replaced transport.
    const std::uint64_t serial = ++transportSerial_;
    // The callbacks hold the queue weakly and capture no pointer to the client, so one that fires
    // after the queue is gone does nothing.
    std::weak_ptr<EventQueue> queue = events_;
    auto post = [queue, serial](bool connected, int code) {
        if (auto events = queue.lock()) {
            std::lock_guard guard(events->lock);
            events->events.push_back({serial, connected, code});
        }
    };
    next->add_OnConnected([post](SocketWrapper&) { post(true, 0); });
    next->add_OnDisconnected([post](SocketWrapper&) { post(false, 0); });
    next->add_OnError([post](SocketWrapper&, int code) { post(false, code); });

    std::unique_ptr<SocketWrapper> previous;
    {
        std::lock_guard guard(sendLock_);
        // Swapped under sendLock_ because IsConnected and ProcessSend use transport_ under the
        // same lock, possibly while another thread is sending.
        previous = std::exchange(transport_, std::move(next));
    }
    // The previous transport goes outside the lock: a WebSocket may take a
    // moment to finish its closing handshake.
    if (previous && dynamic_cast<TcpSocketWrapper*>(previous.get()))
        previous->Disconnect();
    previous.reset();
}

void NetClient::CloseTransport() {
    if (transport_)
        transport_->Disconnect();
}

// Calls no handlers itself; callers either raise the disconnect afterwards or, like Drop, queue it
// beforehand. The transport object stays in place, so its serial remains current and events
// already queued for it are still delivered.
void NetClient::Disconnect() {
    gameMode_ = false;
    statistics_.Reset();
    CloseTransport();
}

void NetClient::Drop(int code) {
    if (!transport_)
        return;
    {
        std::lock_guard guard(events_->lock);
        // Queued under the current serial instead of raised here, so the handlers run from the
        // next DeliverTransportEvents and not inside the caller.
        events_->events.push_back({transportSerial_, false, code});
    }
    Disconnect();
}

void NetClient::EnableCompression() {
    {
        // One step for senders: a packet either is dropped with the login
        // queue or is enciphered in game mode after it, never enciphered in
        // game mode and then dropped (the game cipher would run ahead).
        std::lock_guard guard(sendLock_);
        ClearSendQueueLocked();
        gameMode_ = true;
    }
    // Game mode data starts at the root of the code tree, so no partial code from earlier may
    // remain.
    huffman_.Reset();
}

void NetClient::ClearSendQueue() {
    std::lock_guard guard(sendLock_);
    ClearSendQueueLocked();
}

// The caller must hold sendLock_. Besides the queue, this forgets the unsent rest of the current
// chunk, which has already left the queue and would otherwise go out first.
void NetClient::ClearSendQueueLocked() {
    sendQueue_.Clear();
    chunkOffset_ = 0;
    chunkRemaining_ = 0;
    stallStart_ = 0;
}

bool NetClient::IsConnected() const {
    // The lock keeps SetupSocket from replacing the transport between the null test and the call.
    std::lock_guard guard(sendLock_);
    return transport_ && transport_->get_IsConnected();
}

void NetClient::DeliverTransportEvents() {
    std::vector<PendingEvent> events;
    {
        std::lock_guard guard(events_->lock);
        // Taking the whole list out lets handlers run without the queue's lock, so they may cause
        // new events. Those wait for the next call.
        events.swap(events_->events);
    }
    for (const PendingEvent& event : events) {
        // A handler may reconnect, which makes the rest stale.
        if (event.transport != transportSerial_)
            continue;
        if (event.connected) {
            statistics_.Reset();
            RaiseConnected();
        } else {
            RaiseDisconnected(event.code);
        }
    }
}

void NetClient::RaiseConnected() {
    std::vector<std::pair<int, ConnectedHandler>> handlers;
    {
        std::lock_guard guard(handlersLock_);
        // Handlers run from a copy, without handlersLock_, so one may add or remove handlers. Such
        // a change takes effect from the next event; a handler removed during this round still
        // runs in it.
        handlers = connectedHandlers_;
    }
    for (auto& [token, handler] : handlers)
        handler(*this);
}

void NetClient::RaiseDisconnected(int code) {
    std::vector<std::pair<int, DisconnectedHandler>> handlers;
    {
        std::lock_guard guard(handlersLock_);
        handlers = disconnectedHandlers_;
    }
    for (auto& [token, handler] : handlers)
        handler(*this, code);
}

int NetClient::add_Connected(ConnectedHandler handler) {
    std::lock_guard guard(handlersLock_);
    // Both handler lists draw from the same counter, so a token is unique across them, and passing
    // it to the wrong remove function removes nothing.
    connectedHandlers_.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

void NetClient::remove_Connected(int token) {
    std::lock_guard guard(handlersLock_);
    std::erase_if(connectedHandlers_, [token](const auto& entry) { return entry.first == token; });
}

int NetClient::add_Disconnected(DisconnectedHandler handler) {
    std::lock_guard guard(handlersLock_);
    disconnectedHandlers_.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

void NetClient::remove_Disconnected(int token) {
    std::lock_guard guard(handlersLock_);
    std::erase_if(disconnectedHandlers_, [token](const auto& entry) { return entry.first == token; });
}

// Every path disconnects first and then tells the handlers, so they see the connection already
// closed and may reconnect. Socket errors, direct or nested one level down, end here with their
// own code; anything else is reported as NotASocketError and then thrown on.
void NetClient::HandleFailure(const std::exception& error, const char* direction,
                              std::exception_ptr current) {
    if (const auto* socket = dynamic_cast<const SocketException*>(&error)) {
        Log::Error(std::string("socket error when ") + direction + ":\n" + socket->what());
        Disconnect();
        RaiseDisconnected(socket->Code());
        return;
    }
    if (const auto inner = InnerSocketError(error)) {
        Log::Error(std::string("main exception:\n") + error.what());
        Log::Error(std::string("socket error when ") + direction + ":\n" + inner->second);
        Disconnect();
        RaiseDisconnected(inner->first);
        return;
    }
    Log::Error(std::string("fatal error when ") + direction + ":\n" + error.what());
    Disconnect();
    RaiseDisconnected(SocketErrors::NotASocketError);
    // Rethrows the captured exception because error is only a base reference; throwing that would
    // slice off the real type.
    std::rethrow_exception(current);
}

std::span<const std::uint8_t> NetClient::CollectAvailableData() {
    // Connects and drops that happened since the last frame reach the handlers before new bytes
    // are read.
    DeliverTransportEvents();
    if (!transport_)
        return {};

    std::span<const std::uint8_t> result;
    try {
        const int count = transport_->Read(receiveBuffer_);
        if (count > 0) {
            statistics_.AddBytesReceived(count);
            // Decryption works in place and must come before decompression, because the Huffman
            // decoder needs the plain compressed bytes. Both keep state between blocks, so each
            // received block must pass through exactly once and in order.
            ProcessEncryption(receiveBuffer_.data(), static_cast<std::size_t>(count));
            result = DecompressBuffer(static_cast<std::size_t>(count));
        }
    } catch (const std::exception& error) {
        HandleFailure(error, "receving", std::current_exception());
        result = {};
    }
    // What the read itself reported (a peer close) comes in the same frame.
    DeliverTransportEvents();
    return result;
}

void NetClient::ProcessEncryption(std::uint8_t* bytes, std::size_t count) {
    // Only the Twofish kind enciphers what the server sends.
    if (gameMode_ && encryption_ && encryption_->Kind() == EncryptionType::TWOFISH_MD5)
        encryption_->Twofish().Decrypt(bytes, count);
}

std::span<const std::uint8_t> NetClient::DecompressBuffer(std::size_t count) {
    // Outside game mode the data is not compressed, so the result is a view of receiveBuffer_
    // itself, overwritten by the next read.
    if (!gameMode_)
        return {receiveBuffer_.data(), count};
    // The decoder zeroes what it leaves unused: offer it only what this
    // block can decode to.
    const std::size_t room = std::min(decompressionBuffer_.size(), Network::Huffman::MaxDecodedSize(count));
    // Goes in as the capacity and comes back as the decoded length. A block of 100 bytes is
    // offered at most 404 bytes of room, 4 per byte plus 4.
    std::int32_t size = static_cast<std::int32_t>(room);
    if (!huffman_.Decompress({receiveBuffer_.data(), count}, {decompressionBuffer_.data(), room}, size)) {
        Log::Error("huffman decompression failed: the decoded data does not fit");
        Disconnect();
        RaiseDisconnected(SocketErrors::NotASocketError);
        return {};
    }
    return {decompressionBuffer_.data(), static_cast<std::size_t>(size)};
}

// Only queues the packet; Flush does the sending. An empty packet, or one sent while disconnected,
// is dropped silently. ignorePluginFilter skips the filter alone, so the log and sent hooks still
// run.
void NetClient::Send(std::span<const std::uint8_t> packet, bool ignorePluginFilter, bool skipEncryption) {
    if (packet.empty() || !IsConnected())
        return;

    std::shared_ptr<const SendHooks> hooks;
    {
        std::lock_guard guard(sendLock_);
        // Holding the shared pointer keeps the hooks alive if SetSendHooks replaces them
        // meanwhile, and lets them run without sendLock_, so a hook may itself call Send.
        hooks = hooks_;
    }

    // Hooks may rewrite the packet, and the cipher works in place.
    SendScratch copy;
    std::vector<std::uint8_t>& scratch = copy.Bytes();
    scratch.assign(packet.begin(), packet.end());
    copy.Touched();
    if (!ignorePluginFilter && hooks->filter) {
        const std::size_t before = scratch.size();
        const bool keep = hooks->filter(scratch);
        // Noted again before any cut, so that bytes added by the filter are wiped as well.
        copy.Touched();
        if (!keep || scratch.empty())
            return;
        if (scratch.size() > before)
            scratch.resize(before); // a filter may shorten, never lengthen
    }
    // Both hooks see the packet after filtering but before enciphering, as the cipher overwrites
    // these same bytes further down.
    if (hooks->log)
        hooks->log(scratch);
    if (hooks->sent)
        hooks->sent(connectionNumber_.load(), scratch);

    const auto length = static_cast<std::int32_t>(scratch.size());
    try {
        // Enciphering and queueing share one lock because the cipher state advances with each
        // packet. If two threads could encipher in one order and queue in the other, the server
        // would decipher both wrongly.
        std::lock_guard guard(sendLock_);
        if (!skipEncryption && encryption_)
            encryption_->Encrypt(!gameMode_, scratch.data(), scratch.size());
        sendQueue_.Enqueue(scratch, 0, length);
    } catch (const EncryptionError& error) {
        // Never queue a packet that the server would read as noise.
        Log::Error(std::string("Encryption: packet dropped: ") + error.what());
        return;
    }
    // Counted when queued, not when the transport accepts the bytes; a packet dropped by an
    // encryption error is not counted.
    statistics_.AddBytesSent(length);
    statistics_.AddPacketsSent(1);
}

void NetClient::Flush() {
    ProcessSend();
    statistics_.Update();
}

void NetClient::ProcessSend() {
    bool stalled = false;
    // Problems are only noted while sendLock_ is held and are handled after it is released, since
    // disconnect handlers may reconnect or send, which takes the same lock.
    std::exception_ptr failure;
    {
        std::lock_guard guard(sendLock_);
        if (!transport_ || !transport_->get_IsConnected())
            return;
        try {
            bool partial = false;
            int lastSent = 0;
            for (;;) {
                // A chunk left over from an earlier call goes first, and the queue is read only
                // when it is used up. This keeps the byte order intact.
                if (chunkRemaining_ == 0) {
                    if (sendQueue_.get_Length() == 0)
                        break;
                    const std::int32_t taken =
                        sendQueue_.Dequeue(sendChunk_, 0, static_cast<std::int32_t>(sendChunk_.size()));
                    if (taken == 0)
                        break;
                    chunkOffset_ = 0;
                    chunkRemaining_ = taken;
                }
                int sent = transport_->Send(sendChunk_.data(), chunkOffset_, chunkRemaining_);
                // A negative result counts as nothing sent, and the offset can never pass the end
                // of the chunk.
                sent = std::clamp(sent, 0, chunkRemaining_);
                // If 600 of 1000 bytes are accepted, the offset becomes 600 and 400 remain; the
                // loop stops and the next Flush continues at byte 600.
                chunkOffset_ += sent;
                chunkRemaining_ -= sent;
                if (chunkRemaining_ > 0) {
                    partial = true;
                    lastSent = sent;
                    break;
                }
                stallStart_ = 0;
            }
            if (partial) {
                const std::int64_t now = clock_();
                // Any progress restarts the stall clock, and a full chunk sent clears it. With
                // nothing sent, the first refusal records the time, where 0 means no stall is
                // running, and later ones compare against it. A refusal exactly SendStallTimeoutMs
                // later is still tolerated; only a longer wait gives up.
                if (lastSent > 0) {
                    stallStart_ = now;
                } else if (stallStart_ == 0) {
                    stallStart_ = now;
                } else if (now - stallStart_ > SendStallTimeoutMs) {
                    chunkOffset_ = 0;
                    chunkRemaining_ = 0;
                    stallStart_ = 0;
                    stalled = true;
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }

    if (stalled) {
        Log::Error("socket refused to send for too long");
        Disconnect();
        RaiseDisconnected(SocketErrors::NoBufferSpace);
    }
    if (failure) {
        try {
            // Thrown again to get at the type. An exception not derived from std::exception is not
            // caught here and leaves Flush without a disconnect.
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            HandleFailure(error, "sending", failure);
        }
    }
}

// The first answer is cached, including the loopback fallback, and later calls return it without
// asking the transport.
std::uint32_t NetClient::get_LocalIP() {
    if (localAddress_)
        return *localAddress_;
    std::uint32_t value = 0;
    try {
        std::optional<SocketWrapper::EndPoint> endPoint =
            transport_ ? transport_->get_LocalEndPoint() : std::nullopt;
        if (endPoint) {
            const boost::asio::ip::address address = endPoint->address();
            std::array<unsigned char, 4> bytes{};
            if (address.is_v4()) {
                bytes = address.to_v4().to_bytes();
            } else {
                // Mapped to IPv4: the last four bytes.
                const auto v6 = address.to_v6().to_bytes();
                std::copy(v6.end() - 4, v6.end(), bytes.begin());
            }
            // The first address byte lands in the lowest bits: bytes 1, 2, 3, 4 give 0x04030201.
            // The last byte is cast first so that a value of 128 or more is not shifted into the
            // sign bit of an int.
            value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("error while retriving local endpoint address: \n") + error.what());
        value = 0;
    }
    // Zero stands for no transport, no endpoint, an error or an all-zero address; each yields the
    // loopback address.
    localAddress_ = value == 0 ? LoopbackAddress : value;
    return *localAddress_;
}
