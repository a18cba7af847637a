// The WebSocket transport (ws and wss) over Boost.Beast.
#include "network/WebSocketWrapper.h"

#include "core/ArrayPool.h"
#include "core/Log.h"
#include "network/CircularBuffer.h"
#include "network/SocketErrors.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <fmt/format.h>
#include <openssl/ssl.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

namespace {

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Runs one WebSocket connection on its own I/O thread, which the calling thread reaches through
// posted tasks, atomics and a locked ring. Connect posts StartConnect and blocks on a promise
// while name lookup, TCP connect, TLS for wss and the WebSocket handshake follow one another;
// Finish settles that promise. The read loop and the heartbeat start only after the connected
// event. Send and Disconnect post their work, Read drains the ring, and EndLoop marks the
// connection closed and reports why. While the I/O thread runs, streams, timers and the send queue
// are its own, so new code must post to touch them.
enum class State { None, Connecting, Open, CloseSent, Closed };

// How long a replaced transport may finish its closing handshake.
constexpr std::chrono::milliseconds CloseGrace{1000};

// What the I/O thread hands back through the promise. A timed-out attempt usually carries an error
// as well, so timedOut has to be looked at first.
struct ConnectOutcome {
    error_code error;
    bool timedOut = false;
};

// Tells numeric addresses from names, because the TLS server name extension takes host names only.
bool IsIpLiteral(const std::string& host) {
    error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

} // namespace

struct WebSocketWrapper::Impl {
    // One queued message. The count travels beside the vector because it, not the vector's size,
    // says how many bytes go out.
    struct PendingSend {
        std::vector<std::uint8_t> bytes;
        std::size_t count;
    };

    Impl(WebSocketWrapper& owner, std::chrono::milliseconds keepAliveInterval)
        : owner(owner), keepAliveInterval(keepAliveInterval) {}

    // The plain and the TLS stream are different types, so callers pass a generic lambda that is
    // compiled for both. Without a stream the call does nothing, and a handler that f would have
    // started does not run either.
    template <typename F>
    void WithStream(F&& f) {
        if (secure)
            f(*secure);
        else if (plain)
            f(*plain);
    }

    // Gives the TCP layer under whichever stream exists, or null before Connect has made one.
    beast::tcp_stream* Lowest() {
        if (secure)
            return &beast::get_lowest_layer(*secure);
        if (plain)
            return &beast::get_lowest_layer(*plain);
        return nullptr;
    }

    // Closing makes the operations still pending on the socket complete with an error, which is
    // how a blocked connect step or read is brought to its end. Errors are ignored since the
    // socket may already be closed.
    void CloseSocket() {
        if (beast::tcp_stream* lowest = Lowest()) {
            error_code ignored;
            lowest->socket().shutdown(tcp::socket::shutdown_both, ignored);
            lowest->socket().close(ignored);
        }
    }

    // --- connecting (I/O thread) ---

    void StartConnect(const Uri& uri, std::shared_ptr<std::promise<ConnectOutcome>> promise) {
        // Set before anything asynchronous starts, so every path into Finish finds the promise.
        outcome = std::move(promise);
        timedOut = false;
        connectTimer.expires_after(owner.ConnectTimeout());
        // One timer covers lookup, TCP connect and both handshakes. It does not settle the promise
        // itself: it cancels the running step, whose handler then calls Finish with the error.
        connectTimer.async_wait([this](error_code ec) {
            if (ec)
                return;
            // Raised before the cancelling, so the Finish that follows passes it on and the caller
            // sees a time-out rather than an aborted operation.
            timedOut = true;
            resolver.cancel();
            CloseSocket();
        });
        // The lambda keeps its own copy of uri, because the reference does not outlive this call
        // while the lookup does.
        resolver.async_resolve(uri.host, std::to_string(uri.port),
                               [this, uri](error_code ec, tcp::resolver::results_type results) {
                                   if (ec)
                                       return Finish(ec);
                                   OnResolved(uri, results);
                               });
    }

    void OnResolved(const Uri& uri, const tcp::resolver::results_type& results) {
        // Tries the resolved end points in turn and reports an error only if none of them accepts.
        Lowest()->async_connect(results, [this, uri](error_code ec, const tcp::endpoint&) {
            if (ec)
                return Finish(ec);
            error_code ignored;
            // Sends small messages at once instead of letting TCP gather them. A failure is
            // ignored, since the connection works without the option.
            Lowest()->socket().set_option(tcp::no_delay(true), ignored);
            {
                // get_LocalEndPoint may read this from another thread, hence the lock. When the
                // query fails, local stays empty.
                std::lock_guard guard(lock);
                const tcp::endpoint endPoint = Lowest()->socket().local_endpoint(ignored);
                if (!ignored)
                    local = endPoint;
            }
            if (secure) {
                // The TLS handshake must be complete before the WebSocket upgrade request can
                // travel through it.
                secure->next_layer().async_handshake(ssl::stream_base::client, [this, uri](error_code ec) {
                    if (ec)
                        return Finish(ec);
                    Handshake(uri);
                });
            } else {
                Handshake(uri);
            }
        });
    }

    void Handshake(const Uri& uri) {
        const bool defaultPort =
            (uri.scheme == "wss" && uri.port == 443) || (uri.scheme == "ws" && uri.port == 80);
        // An IPv6 host contains colons and needs brackets, or its end could not be told from the
        // port. The port is added only when it is not the scheme's default: wss on 443 sends the
        // bare host, wss on 8443 sends host:8443.
        std::string host = uri.host.find(':') != std::string::npos ? "[" + uri.host + "]" : uri.host;
        if (!defaultPort)
            host += fmt::format(":{}", uri.port);
        WithStream([&](auto& ws) {
            // The websocket stream brings its own timeouts, and a timer left on the TCP layer
            // would work against them.
            Lowest()->expires_never();
            // A quiet peer stays connected: the keep-alive is ours (KeepAlive),
            // and it waits for no answer.
            websocket::stream_base::timeout timeouts{};
            timeouts.handshake_timeout = owner.ConnectTimeout();
            timeouts.idle_timeout = websocket::stream_base::none();
            timeouts.keep_alive_pings = false;
            ws.set_option(timeouts);
            // A message above this limit ends the read with message_too_big, which EndLoop handles
            // in a branch of its own.
            ws.read_message_max(MaxMessageBytes);
            ws.binary(true);
            ws.async_handshake(host, uri.target, [this](error_code ec) {
                if (ec)
                    return Finish(ec);
                // Reading starts once Connect has raised the connected event, so
                // a server that closes at once is never reported before it.
                state = State::Open;
                Finish({});
            });
        });
    }

    void Finish(error_code ec) {
        connectTimer.cancel();
        // A promise may be settled only once, and a second set_value would throw; after the first
        // call outcome is empty and later ones stop here.
        if (!outcome)
            return;
        outcome->set_value(ConnectOutcome{ec, timedOut});
        outcome.reset();
    }

    // --- receiving (I/O thread) ---

    void StartRead() {
        {
            // The destructor waits on loopRunning, so it is raised before the first read that
            // could end the loop.
            std::lock_guard guard(loopLock);
            loopRunning = true;
        }
        ReadNext();
        KeepAlive();
    }

    // An unsolicited pong every interval while open: a heartbeat the peer
    // need not answer. A failed one is left to the receive loop to report.
    void KeepAlive() {
        keepAliveTimer.expires_after(keepAliveInterval);
        keepAliveTimer.async_wait([this](error_code ec) {
            // A cancelled timer or a state other than Open ends the chain. After Disconnect the
            // state is CloseSent, so no further pong is started.
            if (ec || state != State::Open)
                return;
            WithStream([this](auto& ws) {
                ws.async_pong({}, [this](error_code ec) {
                    // The next interval is armed only when this pong has been written, so two
                    // pongs are never under way together.
                    if (!ec)
                        KeepAlive();
                });
            });
        });
    }

    void ReadNext() {
        WithStream([this](auto& ws) {
            // Each completed read starts the next, so one read at most is outstanding and messages
            // enter the ring in the order received.
            ws.async_read(readBuffer, [this, &ws](error_code ec, std::size_t) {
                if (ec)
                    return EndLoop(ec);
                // Text and control frames carry nothing of the game stream.
                if (ws.got_binary()) {
                    std::unique_lock guard(lock);
                    const auto data = readBuffer.cdata(); // one contiguous block
                    // The limit is 16 times 1048576, or 16777216 bytes. With 16000000 waiting, a
                    // message of 1000000 would make 17000000 and ends the loop; reaching the limit
                    // exactly is still accepted.
                    if (static_cast<std::size_t>(ring.get_Length()) + data.size() > MaxPendingBytes) {
                        // EndLoop raises an event, and a handler that called Read would block on
                        // this same mutex if it were still held.
                        guard.unlock();
                        return EndLoop(websocket::error::buffer_overflow);
                    }
                    ring.Enqueue({static_cast<const std::uint8_t*>(data.data()), data.size()}, 0,
                                 static_cast<std::int32_t>(data.size()));
                }
                // Runs for text messages too, which drops them. Without it the next message would
                // be appended behind the old bytes and these would be queued twice.
                readBuffer.consume(readBuffer.size());
                ReadNext();
            });
        });
    }

    void EndLoop(error_code ec) {
        // Set before the events below, so their handlers already see the connection as ended. The
        // ring is left alone, and bytes received earlier can still be Read.
        state = State::Closed;
        keepAliveTimer.cancel();
        // An end that this side asked for raises no error event, whatever code the read returned.
        const bool ours = canceled || closeRequested;
        if (ec == asio::error::operation_aborted) {
            Log::Trace(std::string("WebSocket OperationCanceledException on websocket ") +
                       (canceled ? "(was requested)" : "(remote cancelled)"));
        } else if (ours) {
            // Our own close finished; the caller knows the connection ended.
        } else if (ec == websocket::error::closed || ec == asio::error::eof ||
                   ec == ssl::error::stream_truncated) {
            owner.InvokeOnError(SocketErrors::ConnectionReset);
        } else if (ec == websocket::error::buffer_overflow) {
            Log::Error("WebSocket: the server sent more than " + std::to_string(MaxPendingBytes) +
                       " bytes ahead of the client");
            CloseSocket();
            owner.InvokeOnError(SocketErrors::NoBufferSpace);
        } else if (ec == websocket::error::message_too_big) {
            // The frame's header gave the length away; its bytes were never taken.
            Log::Trace(
                fmt::format("WebSocket error in StartReceiveAsync SocketException ({}): WebSocket message "
                            "frame too large: more than {} bytes",
                            SocketErrors::MessageTooLong, MaxMessageBytes));
            owner.InvokeOnError(SocketErrors::NotASocketError);
        } else {
            Log::Trace("WebSocket error in StartReceiveAsync " + ec.message());
            owner.InvokeOnError(SocketErrors::NotASocketError);
        }
        std::lock_guard guard(loopLock);
        // Lowered last, after the events have been raised, and under the lock so the waiting
        // destructor cannot miss the change.
        loopRunning = false;
        loopEnded.notify_all();
    }

    // --- sending (I/O thread) ---

    void Queue(PendingSend send) {
        sends.push_back(std::move(send));
        // The stream allows one write at a time. While one is running the message just joins the
        // queue, and that write's completion picks it up.
        if (!writing)
            WriteNext();
    }

    void WriteNext() {
        if (sends.empty() || !Lowest()) {
            writing = false;
            return;
        }
        writing = true;
        WithStream([this](auto& ws) {
            PendingSend& front = sends.front();
            // The buffer has to live until the handler runs, so the message stays at the front of
            // the deque; messages pushed behind it do not move it.
            ws.async_write(asio::buffer(front.bytes.data(), front.count), [this](error_code ec, std::size_t) {
                ArrayPool<std::uint8_t>::Shared().Return(std::move(sends.front().bytes));
                sends.pop_front();
                if (ec) {
                    // The receive loop reports the broken connection.
                    for (PendingSend& left : sends)
                        ArrayPool<std::uint8_t>::Shared().Return(std::move(left.bytes));
                    // After a failed write nothing further is sent. The queue is emptied once its
                    // buffers are back in the pool.
                    sends.clear();
                    writing = false;
                    return;
                }
                WriteNext();
            });
        });
    }

    void Close() {
        WithStream([this](auto& ws) {
            ws.async_close(websocket::close_reason(websocket::close_code::normal, "Disconnect"),
                           [this](error_code) {
                               // Set before the socket closes, so a read aborted by that closing
                               // is logged as requested. The handshake's own error does not matter
                               // here.
                               canceled = true;
                               CloseSocket();
                           });
        });
    }

    WebSocketWrapper& owner;
    // Declared ahead of the resolver and the timers, which are built from it and must be destroyed
    // before it.
    asio::io_context ioc;
    // Keeps run() from returning whenever no operation is pending, for instance before the first
    // task is posted.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    std::vector<std::string> trusted;
    // The secure stream refers to this context, so it is declared first and outlives the stream.
    std::unique_ptr<ssl::context> sslContext;
    std::unique_ptr<PlainStream> plain;
    std::unique_ptr<SecureStream> secure;
    tcp::resolver resolver{ioc};
    asio::steady_timer connectTimer{ioc};
    std::chrono::milliseconds keepAliveInterval;
    asio::steady_timer keepAliveTimer{ioc};
    beast::flat_buffer readBuffer;
    std::shared_ptr<std::promise<ConnectOutcome>> outcome;
    bool timedOut = false;
    std::deque<PendingSend> sends;
    bool writing = false;

    std::atomic<State> state{State::None};
    std::atomic<bool> canceled{false};
    std::atomic<bool> closeRequested{false};

    // The receive ring and the local end point, shared with the main thread.
    mutable std::mutex lock;
    CircularBuffer ring;
    std::optional<EndPoint> local;

    // Separate from lock, so waiting for the loop to end does not hold up Read.
    std::mutex loopLock;
    std::condition_variable loopEnded;
    bool loopRunning = false;
};

WebSocketWrapper::WebSocketWrapper(std::chrono::milliseconds connectTimeout,
                                   std::chrono::milliseconds keepAliveInterval)
    : SocketWrapper(connectTimeout), impl_(std::make_unique<Impl>(*this, keepAliveInterval)) {}

// Joins the I/O thread, so it has to run on a different one.
WebSocketWrapper::~WebSocketWrapper() {
    Impl& impl = *impl_;
    if (impl.thread.joinable()) {
        // After Disconnect the peer gets up to CloseGrace, 1000 ms, to answer. In other states, or
        // when the loop is not running, there is no wait.
        if (impl.state == State::CloseSent) {
            std::unique_lock guard(impl.loopLock);
            impl.loopEnded.wait_for(guard, CloseGrace, [&] { return !impl.loopRunning; });
        }
        impl.canceled = true;
        // Drops whatever is still pending; a handler already running finishes before join returns.
        impl.ioc.stop();
        impl.thread.join();
    }
    // Streams go before the io_context they belong to.
    impl.plain.reset();
    impl.secure.reset();
}

bool WebSocketWrapper::get_IsConnected() const {
    const State state = impl_->state.load();
    return state == State::Open || state == State::CloseSent;
}

bool WebSocketWrapper::get_IsCanceled() const {
    return impl_->canceled.load();
}

std::optional<SocketWrapper::EndPoint> WebSocketWrapper::get_LocalEndPoint() const {
    std::lock_guard guard(impl_->lock);
    return impl_->local;
}

// Must be called before Connect, which reads the list once while it builds the TLS context.
void WebSocketWrapper::AddTrustedCertificate(std::string pem) {
    impl_->trusted.push_back(std::move(pem));
}

// Blocks the caller until the attempt is decided. Failures do not throw to the caller but arrive
// through InvokeOnError, on the calling thread.
void WebSocketWrapper::Connect(const Uri& address) {
    Impl& impl = *impl_;
    if (get_IsConnected())
        return;
    if (impl.thread.joinable()) {
        // A wrapper connects once; NetClient makes a new one per connect.
        Log::Error("Error WebSocket -1 while connecting to " + address.text + " transport already used");
        InvokeOnError(SocketErrors::NotASocketError);
        return;
    }

    impl.canceled = false;
    impl.closeRequested = false;
    {
        std::lock_guard guard(impl.lock);
        impl.ring = CircularBuffer();
        impl.local.reset();
    }

    const bool secure = address.scheme == "wss";
    try {
        if (secure) {
            impl.sslContext = std::make_unique<ssl::context>(ssl::context::tls_client);
            impl.sslContext->set_default_verify_paths();
            for (const std::string& pem : impl.trusted)
                impl.sslContext->add_certificate_authority(asio::buffer(pem));
            // Makes the handshake fail when the server's chain leads to none of the authorities
            // loaded above.
            impl.sslContext->set_verify_mode(ssl::verify_peer);
            impl.secure = std::make_unique<SecureStream>(impl.ioc, *impl.sslContext);
            impl.secure->next_layer().set_verify_callback(ssl::host_name_verification(address.host));
            if (!IsIpLiteral(address.host))
                SSL_set_tlsext_host_name(impl.secure->next_layer().native_handle(), address.host.c_str());
        } else {
            impl.plain = std::make_unique<PlainStream>(impl.ioc);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Unknown Error tls while connecting to ") + address.text + " " + e.what());
        InvokeOnError(SocketErrors::NotASocketError);
        return;
    }

    impl.state = State::Connecting;
    impl.work.emplace(asio::make_work_guard(impl.ioc));
    impl.thread = std::thread([&impl] { impl.ioc.run(); });

    // Shared with the posted task, so the I/O thread can still settle it if this call has stopped
    // waiting.
    auto promise = std::make_shared<std::promise<ConnectOutcome>>();
    std::future<ConnectOutcome> future = promise->get_future();
    asio::post(impl.ioc, [&impl, address, promise] { impl.StartConnect(address, promise); });
    // The I/O thread's own timer ends the attempt; this wait is only a guard.
    ConnectOutcome outcome;
    // Five seconds beyond the timer: with a time-out of 10 seconds the wait gives up after 15.
    if (future.wait_for(ConnectTimeout() + std::chrono::seconds(5)) == std::future_status::ready)
        outcome = future.get();
    else
        outcome.timedOut = true;

    if (outcome.error || outcome.timedOut) {
        impl.state = State::Closed;
        // Posted because the I/O thread may still be using the stream.
        asio::post(impl.ioc, [&impl] { impl.CloseSocket(); });
        int code;
        std::string kind;
        std::string description;
        if (outcome.timedOut) {
            code = SocketErrors::TimedOut;
            kind = "timeout";
            description = SocketErrors::Describe(code);
        } else {
            code = SocketErrors::FromErrorCode(outcome.error);
            kind = outcome.error.category().name();
            description = outcome.error.message();
        }
        Log::Error("Error " + kind + fmt::format(" {}", code) + " while connecting to " + address.text + " " +
                   description);
        InvokeOnError(code);
        return;
    }

    Log::Trace("Connected WebSocket: " + address.text);
    try {
        InvokeOnConnected();
    } catch (const std::exception& e) {
        Log::Error(std::string("Unknown Error handler while connecting to ") + address.text + " " + e.what());
        InvokeOnError(SocketErrors::NotASocketError);
    }
    // Posted only after the connected handlers have returned. A handler may have called
    // Disconnect, and then the state is no longer Open and no reading starts.
    asio::post(impl.ioc, [&impl] {
        if (impl.state == State::Open)
            impl.StartRead();
    });
}

// The result means queued, not delivered: a later write failure shows up only through the receive
// loop. The caller may reuse its buffer at once, and 0 means that nothing was taken.
int WebSocketWrapper::Send(const std::uint8_t* buffer, int offset, int count) {
    if (count <= 0 || !get_IsConnected())
        return 0;
    std::vector<std::uint8_t> bytes = ArrayPool<std::uint8_t>::Shared().Rent(static_cast<std::size_t>(count));
    std::memcpy(bytes.data(), buffer + offset, static_cast<std::size_t>(count));
    Impl& impl = *impl_;
    asio::post(impl.ioc, [&impl, send = Impl::PendingSend{std::move(bytes),
                                                          static_cast<std::size_t>(count)}]() mutable {
        impl.Queue(std::move(send));
    });
    return count;
}

// Does not wait for data. The request is capped at INT32_MAX because the ring counts in 32-bit
// integers.
int WebSocketWrapper::Read(std::span<std::uint8_t> buffer) {
    Impl& impl = *impl_;
    std::lock_guard guard(impl.lock);
    const auto wanted = static_cast<std::int32_t>(std::min<std::size_t>(buffer.size(), INT32_MAX));
    return impl.ring.Dequeue(buffer, 0, wanted);
}

void WebSocketWrapper::Disconnect() {
    Impl& impl = *impl_;
    State expected = State::Open;
    // Only the step from Open succeeds, so a second call, or one made while connecting or after
    // the end, does nothing.
    if (!impl.state.compare_exchange_strong(expected, State::CloseSent))
        return;
    // Raised before Close is posted, so the loop end that this close brings about is not reported
    // as an error.
    impl.closeRequested = true;
    asio::post(impl.ioc, [&impl] { impl.Close(); });
}
