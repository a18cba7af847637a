// A loopback game server for tests: TCP or WebSocket, scripted replies.
#include "support/TestShard.h"

#include "support/HuffmanEncoder.h"
#include "support/TestCertificate.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

namespace TestSupport {

using Step = TestShard::Script::Step;

// Runs a loopback server on one background thread while a test drives it from another. The test
// queues steps in a Script per connection; on accept the shard copies that script into a new
// connection, which plays the steps, records what the client sends and wakes waiting test calls.
// Scripts and records are shared between the two threads under one mutex. Connection objects
// belong to the I/O thread while it runs, so SendNow and CloseNow post their work to it. A script
// or responder has to be set before the client it is meant for connects.
TestShard::Script& TestShard::Script::WaitFor(std::size_t totalBytes) {
    steps.push_back({Step::Kind::WaitFor, totalBytes, {}});
    return *this;
}
TestShard::Script& TestShard::Script::Send(std::vector<std::uint8_t> bytes) {
    steps.push_back({Step::Kind::Send, 0, std::move(bytes)});
    return *this;
}
TestShard::Script& TestShard::Script::SendFragmented(std::vector<std::uint8_t> bytes,
                                                     std::size_t fragmentBytes) {
    // A size of 0 is raised to 1, because WriteFragment moves its offset on by this amount and
    // would never reach the end of a non-empty payload.
    steps.push_back({Step::Kind::SendFragmented, fragmentBytes == 0 ? 1 : fragmentBytes, std::move(bytes)});
    return *this;
}
TestShard::Script& TestShard::Script::SendText(std::string text) {
    steps.push_back({Step::Kind::SendText, 0, std::vector<std::uint8_t>(text.begin(), text.end())});
    return *this;
}
TestShard::Script& TestShard::Script::StartCompression() {
    steps.push_back({Step::Kind::StartCompression, 0, {}});
    return *this;
}
TestShard::Script& TestShard::Script::Close() {
    steps.push_back({Step::Kind::Close, 0, {}});
    return *this;
}

namespace {

struct Record {
    std::vector<std::uint8_t> received;
    std::vector<std::size_t> messages;
    bool peerClosed = false;
    bool scriptDone = false;
    int closeCode = 0;
};

} // namespace

struct TestShard::State {
    class Connection;

    explicit State(Kind kind) : kind(kind), compressor(&HuffmanEncoder::Compress) {}

    Kind kind;
    Compressor compressor;
    ResponderFactory responderFactory;
    std::string certificatePem;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context ioc;
    tcp::acceptor acceptor{ioc};
    std::thread thread;

    // Guards scripts, records, compressor and responderFactory. kind and certificatePem need no
    // lock: they are set before the thread starts and only read afterwards.
    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<Script> scripts;
    std::vector<Record> records;

    std::vector<std::shared_ptr<Connection>> connections; // I/O thread only

    void Accept();

    // The predicate runs with the lock held, so it may read records directly but must not call a
    // method that takes the lock. A condition already met returns true at once.
    template <typename Predicate>
    bool WaitUntil(std::chrono::milliseconds timeout, Predicate predicate) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, timeout, [&] { return predicate(); });
    }
};

// One accepted connection; every member runs on the shard's I/O thread.
class TestShard::State::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(State& shard, std::size_t index, std::vector<Step> steps, std::unique_ptr<Responder> responder)
        : shard_(shard), index_(index), steps_(std::move(steps)), responder_(std::move(responder)) {}
    virtual ~Connection() = default;

    virtual void Start() = 0;

    // Steps inserted while earlier ones still wait go after them, so sends leave in the order asked.
    void Insert(Step step) {
        // An insertion goes ahead of script steps that have not run. With a script held at WaitFor
        // (next_ 0), A goes in at 0 and starts, making next_ 1 and insertEnd_ 1. B and C, asked
        // for during that write, go in at 1 and 2, so the order is A, B, C, WaitFor.
        const std::size_t at = std::max(next_, insertEnd_);
        steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(at), std::move(step));
        insertEnd_ = at + 1;
        Advance();
    }

protected:
    // Must call done even when the write fails, or busy_ stays set and the script stalls. step
    // refers into steps_, which can grow before the write ends, so whatever is needed from it must
    // be read before returning.
    virtual void Write(const Step& step, std::vector<std::uint8_t> payload, std::function<void()> done) = 0;
    virtual void Shut() = 0;

    void OnReceived(const std::uint8_t* bytes, std::size_t count, bool isMessage) {
        {
            std::lock_guard guard(shard_.lock);
            Record& record = shard_.records[index_];
            record.received.insert(record.received.end(), bytes, bytes + count);
            if (isMessage)
                record.messages.push_back(count);
            received_ = record.received.size();
        }
        shard_.changed.notify_all();
        if (responder_ && !closed_) {
            // Called without the lock, so a responder may use the shard's query methods. The span
            // points into the read buffer, which is reused, so bytes to be kept must be copied.
            Responder::Answer answer = responder_->OnReceived({bytes, count});
            if (!answer.bytes.empty())
                steps_.push_back({Step::Kind::SendRaw, 0, std::move(answer.bytes)});
            if (answer.close)
                steps_.push_back({Step::Kind::Close, 0, {}});
        }
        Advance();
    }

    void OnPeerClosed(int closeCode) {
        // OnClosed runs before the flag is published, so a test released by WaitForPeerClosed
        // knows the responder has been told. peerClosed_ keeps it to one call.
        if (responder_ && !peerClosed_)
            responder_->OnClosed();
        peerClosed_ = true;
        {
            std::lock_guard guard(shard_.lock);
            shard_.records[index_].peerClosed = true;
            shard_.records[index_].closeCode = closeCode;
        }
        shard_.changed.notify_all();
    }

    // Runs steps until one has to wait: a WaitFor short of bytes, a write in flight or a Close.
    // Arriving bytes, a finished write and Insert call it again, and next_ lets it resume where it
    // stopped. While busy_ is set no step is taken, so writes never overlap, which asio and Beast
    // streams require.
    void Advance() {
        while (!busy_ && next_ < steps_.size()) {
            const Step& step = steps_[next_];
            switch (step.kind) {
            case Step::Kind::WaitFor:
                // The count is a running total for the connection, not since the previous step:
                // WaitFor(4) then WaitFor(69) needs 65 more bytes if just 4 have come.
                if (received_ < step.count)
                    return;
                ++next_;
                continue;
            case Step::Kind::StartCompression:
                compress_ = true;
                ++next_;
                continue;
            case Step::Kind::Close:
                ++next_;
                // From here on send steps are not written and the responder is no longer asked,
                // though arriving bytes are still recorded.
                closed_ = true;
                Shut();
                MarkDoneIfFinished();
                return;
            case Step::Kind::Send:
            case Step::Kind::SendRaw:
            case Step::Kind::SendFragmented:
            case Step::Kind::SendText: {
                if (closed_)
                    return;
                std::vector<std::uint8_t> payload = step.bytes;
                // Text and responder answers go out as given. Other payloads are compressed whole,
                // before any splitting, so fragment sizes count compressed bytes.
                if (compress_ && step.kind != Step::Kind::SendText && step.kind != Step::Kind::SendRaw)
                    payload = Compress(payload);
                busy_ = true;
                ++next_;
                Write(step, std::move(payload), [self = shared_from_this()] {
                    self->busy_ = false;
                    self->Advance();
                });
                return;
            }
            }
        }
        MarkDoneIfFinished();
    }

    State& shard_;

private:
    // The function is copied under the lock and run outside it, so a replacement takes effect at
    // the next compressed reply, on live connections too.
    std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& bytes) {
        Compressor compressor;
        {
            std::lock_guard guard(shard_.lock);
            compressor = shard_.compressor;
        }
        if (!compressor)
            throw std::logic_error("TestShard: compression started without a compressor");
        return compressor(bytes);
    }

    // Done means the last write has completed, not just been started. An empty script is done on
    // the first Advance, and steps added later do not clear the flag.
    void MarkDoneIfFinished() {
        if (busy_ || next_ < steps_.size())
            return;
        {
            std::lock_guard guard(shard_.lock);
            shard_.records[index_].scriptDone = true;
        }
        shard_.changed.notify_all();
    }

    std::size_t index_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    // Just past the last step inserted; the next insertion goes there while it is still ahead.
    std::size_t insertEnd_ = 0;
    // This thread's copy of the recorded total, so Advance can test a WaitFor without taking the
    // lock.
    std::size_t received_ = 0;
    bool busy_ = false;
    bool compress_ = false;
    bool closed_ = false;
    bool peerClosed_ = false;
    std::unique_ptr<Responder> responder_;
};

namespace {

// Sends plain bytes: every sending step is written the same way, so fragment sizes and the text
// kind have no effect here.
class TcpConnection final : public TestShard::State::Connection {
public:
    TcpConnection(TestShard::State& shard, std::size_t index, std::vector<Step> steps,
                  std::unique_ptr<TestShard::Responder> responder, tcp::socket socket)
        : Connection(shard, index, std::move(steps), std::move(responder)), socket_(std::move(socket)) {}

    void Start() override {
        socket_.set_option(tcp::no_delay(true));
        Read();
        Advance();
    }

private:
    // Keeps one read outstanding: each completion records its chunk and starts the next, and any
    // error, end of stream included, ends the chain. Shut ends it as well, so peerClosed is also
    // set when the shard closes.
    void Read() {
        socket_.async_read_some(asio::buffer(buffer_), [self = Self()](error_code ec, std::size_t count) {
            if (ec)
                return self->OnPeerClosed(0);
            self->OnReceived(self->buffer_.data(), count, false);
            self->Read();
        });
    }

    void Write(const Step&, std::vector<std::uint8_t> payload, std::function<void()> done) override {
        // The bytes sit in a shared vector because async_write reads them after this function has
        // returned. done runs on an error too, so a broken socket does not stall the script.
        auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::move(payload));
        asio::async_write(socket_, asio::buffer(*bytes),
                          [bytes, done = std::move(done)](error_code, std::size_t) { done(); });
    }

    void Shut() override {
        error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    std::shared_ptr<TcpConnection> Self() {
        return std::static_pointer_cast<TcpConnection>(shared_from_this());
    }

    tcp::socket socket_;
    std::array<std::uint8_t, 65536> buffer_{};
};

// Serves both ws and wss, which differ in the layer under the websocket stream. The TLS handshake
// (wss only), the HTTP upgrade and the read loop follow each other, each started by the completion
// of the one before.
template <bool Secure>
class WsConnection final : public TestShard::State::Connection {
public:
    using Stream = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

    WsConnection(TestShard::State& shard, std::size_t index, std::vector<Step> steps,
                 std::unique_ptr<TestShard::Responder> responder, tcp::socket socket) requires(!Secure)
        : Connection(shard, index, std::move(steps), std::move(responder)), ws_(std::move(socket)) {}
    WsConnection(TestShard::State& shard, std::size_t index, std::vector<Step> steps,
                 std::unique_ptr<TestShard::Responder> responder, tcp::socket socket) requires Secure
        : Connection(shard, index, std::move(steps), std::move(responder)),
          ws_(std::move(socket), shard.tls) {}

    void Start() override {
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
        ws_.read_message_max(64 * 1024 * 1024);
        Begin(ws_);
    }

private:
    void Begin(websocket::stream<beast::tcp_stream>&) { Accept(); }
    void Begin(websocket::stream<beast::ssl_stream<beast::tcp_stream>>& ws) {
        ws.next_layer().async_handshake(asio::ssl::stream_base::server, [self = Self()](error_code ec) {
            if (ec)
                return self->OnPeerClosed(0);
            self->Accept();
        });
    }

    void Accept() {
        ws_.async_accept([self = Self()](error_code ec) {
            if (ec)
                return self->OnPeerClosed(0);
            self->ws_.binary(true);
            // Reading and the script begin here rather than in Start, because messages can flow
            // only after the upgrade.
            self->Read();
            self->Advance();
        });
    }

public:
private:
    void Read() {
        ws_.async_read(buffer_, [self = Self()](error_code ec, std::size_t) {
            if (ec)
                return self->OnPeerClosed(ec == websocket::error::closed ? self->ws_.reason().code : 0);
            const auto data = self->buffer_.cdata();
            self->OnReceived(static_cast<const std::uint8_t*>(data.data()), data.size(), true);
            // Emptied after OnReceived, which reads straight from it; left full, the next message
            // would be appended to this one.
            self->buffer_.consume(self->buffer_.size());
            self->Read();
        });
    }

    void Write(const Step& step, std::vector<std::uint8_t> payload, std::function<void()> done) override {
        auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::move(payload));
        if (step.kind == Step::Kind::SendFragmented) {
            WriteFragment(bytes, 0, step.count, std::move(done));
            return;
        }
        // Text or binary is a setting of the stream, not of one write, so the completion puts it
        // back to binary.
        ws_.text(step.kind == Step::Kind::SendText);
        ws_.async_write(asio::buffer(*bytes),
                        [self = Self(), bytes, done = std::move(done)](error_code, std::size_t) {
                            self->ws_.binary(true);
                            done();
                        });
    }

    void WriteFragment(std::shared_ptr<std::vector<std::uint8_t>> bytes, std::size_t offset, std::size_t size,
                       std::function<void()> done) {
        // Five bytes with size 2 go out as 2, 2 and 1, with last false, false and true. An empty
        // payload gives one empty final frame. An error ends the message early but still calls
        // done.
        const std::size_t count = std::min(size, bytes->size() - offset);
        const bool last = offset + count >= bytes->size();
        ws_.binary(true);
        // Otherwise Beast may split a write itself, and the frame sizes would not be the ones
        // asked for.
        ws_.auto_fragment(false);
        ws_.async_write_some(last, asio::buffer(bytes->data() + offset, count),
                             [self = Self(), bytes, offset, count, size, last,
                              done = std::move(done)](error_code ec, std::size_t) mutable {
                                 if (ec || last)
                                     return done();
                                 self->WriteFragment(bytes, offset + count, size, std::move(done));
                             });
    }

    void Shut() override {
        ws_.async_close(websocket::close_code::normal, [self = Self()](error_code) {});
    }

    std::shared_ptr<WsConnection> Self() {
        return std::static_pointer_cast<WsConnection>(shared_from_this());
    }

    websocket::stream<Stream> ws_;
    beast::flat_buffer buffer_;
};

} // namespace

void TestShard::State::Accept() {
    acceptor.async_accept([this](error_code ec, tcp::socket socket) {
        if (ec)
            return;
        std::vector<Step> steps;
        std::size_t index;
        ResponderFactory factory;
        {
            std::lock_guard guard(lock);
            // records and connections both grow once per accept, in the same order, so one index
            // serves both.
            index = records.size();
            records.emplace_back();
            // Copied, so later changes to the script do not reach this connection. An index past
            // the end of scripts gets no steps and the connection just records.
            if (index < scripts.size())
                steps = scripts[index].steps;
            factory = responderFactory;
        }
        // A test may wake here before the connection is in the list. A SendNow it posts still
        // finds it, since posted work runs on this same thread after the handler.
        changed.notify_all();
        std::unique_ptr<Responder> responder = factory ? factory(index) : nullptr;
        std::shared_ptr<Connection> connection;
        if (kind == Kind::Tcp)
            connection = std::make_shared<TcpConnection>(*this, index, std::move(steps), std::move(responder),
                                                         std::move(socket));
        else if (kind == Kind::WebSocket)
            connection = std::make_shared<WsConnection<false>>(*this, index, std::move(steps),
                                                               std::move(responder), std::move(socket));
        else
            connection = std::make_shared<WsConnection<true>>(*this, index, std::move(steps),
                                                              std::move(responder), std::move(socket));
        connections.push_back(connection);
        connection->Start();
        Accept();
    });
}

TestShard::TestShard(Kind kind, const std::string& certificateHost, std::uint16_t port)
    : state_(std::make_shared<State>(kind)) {
    if (kind == Kind::SecureWebSocket) {
        const TestCertificate certificate = TestCertificate::Make(certificateHost);
        state_->certificatePem = certificate.certificatePem;
        state_->tls.use_certificate_chain(asio::buffer(certificate.certificatePem));
        state_->tls.use_private_key(asio::buffer(certificate.privateKeyPem), asio::ssl::context::pem);
    }
    const tcp::endpoint endPoint(asio::ip::make_address("127.0.0.1"), port);
    state_->acceptor.open(endPoint.protocol());
    state_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    state_->acceptor.bind(endPoint);
    state_->acceptor.listen();
    // The accept is pending before the thread starts; with no work queued, run() would return at
    // once. The thread can hold a raw pointer because the destructor joins it before the state
    // goes.
    state_->Accept();
    state_->thread = std::thread([state = state_.get()] { state->ioc.run(); });
}

TestShard::~TestShard() {
    // The order matters: stop makes run() return, join ends the thread, and only then may
    // connections be touched from here.
    state_->ioc.stop();
    state_->thread.join();
    state_->connections.clear();
}

std::uint16_t TestShard::Port() const {
    return state_->acceptor.local_endpoint().port();
}

std::string TestShard::Address() const {
    switch (state_->kind) {
    case Kind::Tcp:
        return "127.0.0.1";
    case Kind::WebSocket:
        return "ws://127.0.0.1";
    case Kind::SecureWebSocket:
        return "wss://127.0.0.1";
    }
    return {};
}

std::string TestShard::CertificatePem() const {
    return state_->certificatePem;
}

// Creates the missing scripts up to this index, so ScriptFor(2) on a fresh shard makes three. The
// reference is filled outside the lock and can be invalidated by a call that grows the list, so
// finish one script before asking for the next.
TestShard::Script& TestShard::ScriptFor(std::size_t connection) {
    std::lock_guard guard(state_->lock);
    if (state_->scripts.size() <= connection)
        state_->scripts.resize(connection + 1);
    return state_->scripts[connection];
}

void TestShard::SetResponder(ResponderFactory factory) {
    std::lock_guard guard(state_->lock);
    state_->responderFactory = std::move(factory);
}

void TestShard::SetCompressor(Compressor compressor) {
    std::lock_guard guard(state_->lock);
    state_->compressor = std::move(compressor);
}

// Counts accepted connections, closed ones included; a WebSocket among them may still be in its
// handshake.
bool TestShard::WaitForConnections(std::size_t count, std::chrono::milliseconds timeout) {
    return state_->WaitUntil(timeout, [&] { return state_->records.size() >= count; });
}

bool TestShard::WaitForReceived(std::size_t connection, std::size_t totalBytes,
                                std::chrono::milliseconds timeout) {
    return state_->WaitUntil(timeout, [&] {
        return connection < state_->records.size() &&
               state_->records[connection].received.size() >= totalBytes;
    });
}

bool TestShard::WaitForScriptDone(std::size_t connection, std::chrono::milliseconds timeout) {
    return state_->WaitUntil(timeout, [&] {
        return connection < state_->records.size() && state_->records[connection].scriptDone;
    });
}

bool TestShard::WaitForPeerClosed(std::size_t connection, std::chrono::milliseconds timeout) {
    return state_->WaitUntil(timeout, [&] {
        return connection < state_->records.size() && state_->records[connection].peerClosed;
    });
}

std::size_t TestShard::ConnectionCount() const {
    std::lock_guard guard(state_->lock);
    return state_->records.size();
}

std::vector<std::uint8_t> TestShard::Received(std::size_t connection) const {
    std::lock_guard guard(state_->lock);
    return connection < state_->records.size() ? state_->records[connection].received
                                               : std::vector<std::uint8_t>{};
}

std::vector<std::size_t> TestShard::MessageSizes(std::size_t connection) const {
    std::lock_guard guard(state_->lock);
    return connection < state_->records.size() ? state_->records[connection].messages
                                               : std::vector<std::size_t>{};
}

int TestShard::CloseCode(std::size_t connection) const {
    std::lock_guard guard(state_->lock);
    return connection < state_->records.size() ? state_->records[connection].closeCode : 0;
}

// The bytes are compressed if StartCompression has run on that connection. An index not yet
// accepted when the posted work runs is ignored.
void TestShard::SendNow(std::size_t connection, std::vector<std::uint8_t> bytes) {
    asio::post(state_->ioc, [state = state_.get(), connection, bytes = std::move(bytes)]() mutable {
        if (connection < state->connections.size())
            state->connections[connection]->Insert({Step::Kind::Send, 0, std::move(bytes)});
    });
}

// Bytes given earlier to SendNow leave before the close, while script sends not yet started are
// dropped.
void TestShard::CloseNow(std::size_t connection) {
    asio::post(state_->ioc, [state = state_.get(), connection] {
        if (connection < state->connections.size())
            state->connections[connection]->Insert({Step::Kind::Close, 0, {}});
    });
}

} // namespace TestSupport
