// The TCP and WebSocket transports against the test shard on loopback.
#include "network/SocketErrors.h"
#include "network/TcpSocketWrapper.h"
#include "network/WebSocketWrapper.h"

#include "ByteSequence.h"
#include "ShardPump.h"
#include "support/LogCapture.h"
#include "support/TestShard.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::TestShard;

// Records every event a transport raises, and on which thread.
struct EventLog {
    explicit EventLog(SocketWrapper& transport) {
        transport.add_OnConnected([this](SocketWrapper&) { Add("connected"); });
        transport.add_OnDisconnected([this](SocketWrapper&) { Add("disconnected"); });
        transport.add_OnError([this](SocketWrapper&, int code) { Add(fmt::format("error {}", code)); });
    }
    void Add(std::string event) {
        std::lock_guard guard(lock);
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Events() {
        std::lock_guard guard(lock);
        return events;
    }
    std::mutex lock;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
};

// A WebSocket peer that completes the opening handshake and then neither reads
// nor writes: what the client sends afterwards stays waiting on its socket.
class QuietPeer {
public:
    QuietPeer() {
        thread_ = std::thread([this] {
            boost::asio::ip::tcp::socket socket(ioc_);
            acceptor_.accept(socket);
            ws_.emplace(std::move(socket));
            ws_->accept();
        });
    }
    ~QuietPeer() {
        if (thread_.joinable())
            thread_.join();
    }
    std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }
    // Once the handshake is done, the peer's socket belongs to the caller.
    void WaitForHandshake() { thread_.join(); }
    Bytes Waiting() {
        auto& socket = boost::beast::get_lowest_layer(*ws_).socket();
        Bytes bytes(socket.available());
        if (!bytes.empty())
            socket.receive(boost::asio::buffer(bytes), boost::asio::socket_base::message_peek);
        return bytes;
    }

private:
    boost::asio::io_context ioc_;
    boost::asio::ip::tcp::acceptor acceptor_{ioc_, {boost::asio::ip::make_address("127.0.0.1"), 0}};
    std::optional<boost::beast::websocket::stream<boost::beast::tcp_stream>> ws_;
    std::thread thread_;
};

class TransportTest : public ::testing::Test {
protected:
    TestSupport::LogCapture logOut;
};

Bytes ReadUntil(SocketWrapper& transport, std::size_t total, std::size_t bufferSize = 4096) {
    Bytes all;
    Bytes buffer(bufferSize);
    ShardPump::Until([&] { return all.size() >= total; },
                     [&] {
                         const int n = transport.Read(buffer);
                         all.insert(all.end(), buffer.begin(), buffer.begin() + n);
                     });
    return all;
}

TEST(SocketErrorsTable, MapsErrnoToTheSocketNumbers) {
    const std::pair<int, int> cases[] = {{ECONNRESET, 10054},   {ENOBUFS, 10055},      {ENOTCONN, 10057},
                                         {ETIMEDOUT, 10060},    {ECONNREFUSED, 10061}, {EAGAIN, 10035},
                                         {EWOULDBLOCK, 10035},  {EINTR, 10004},        {EMSGSIZE, 10040},
                                         {EHOSTUNREACH, 10065}, {EPIPE, 10058},        {ENOENT, -1}};
    for (auto [error, code] : cases)
        EXPECT_EQ(SocketErrors::FromErrno(error), code) << error;
    EXPECT_EQ(SocketErrors::FromAddrInfo(EAI_AGAIN), 11002);
    EXPECT_EQ(SocketErrors::FromAddrInfo(EAI_NONAME), 11001);
}

TEST(SocketWrapperTransient, OnlyRetryableCodesAreTransient) {
    for (int code : {997, 10004, 10035, 10055, 11002})
        EXPECT_TRUE(SocketWrapper::IsTransient(code)) << code;
    for (int code : {0, -1, 10054, 10057, 10061})
        EXPECT_FALSE(SocketWrapper::IsTransient(code)) << code;
}

TEST(SocketWrapperUri, ParsesTheAddressesNetClientBuilds) {
    struct Case {
        const char* text;
        bool ok;
        const char* scheme;
        const char* host;
        int port;
        const char* target;
    };
    const Case cases[] = {
        {"tcp://127.0.0.1:2593", true, "tcp", "127.0.0.1", 2593, "/"},
        {"WSS://Shard.Example:443", true, "wss", "Shard.Example", 443, "/"},
        {"ws://host/game?x=1:2594", true, "ws", "host", 80, "/game?x=1:2594"},
        {"ws://[::1]:8080/a", true, "ws", "::1", 8080, "/a"},
        {"tcp://bad host:1", false, "", "", 0, ""},
        {"tcp://:1", false, "", "", 0, ""},
        {"tcp://host:99999", false, "", "", 0, ""},
        {"tcp://user@host:1", false, "", "", 0, ""},
        {"no scheme:1", false, "", "", 0, ""},
    };
    for (const Case& c : cases) {
        const auto uri = SocketWrapper::Uri::Parse(c.text);
        ASSERT_EQ(uri.has_value(), c.ok) << c.text;
        if (!uri)
            continue;
        EXPECT_EQ(uri->scheme, c.scheme);
        EXPECT_EQ(uri->host, c.host);
        EXPECT_EQ(uri->port, c.port);
        EXPECT_EQ(uri->target, c.target);
    }
}

TEST_F(TransportTest, TcpReadTakesAtMostTheBufferAndLeavesTheRest) {
    TestShard shard;
    shard.ScriptFor(0).Send(Sequence(10000));
    TcpSocketWrapper tcp;
    EventLog log(tcp);
    tcp.Connect(ShardPump::UriOf(fmt::format("tcp://127.0.0.1:{}", shard.Port())));
    ASSERT_EQ(log.Events(), (std::vector<std::string>{"connected"}));
    ASSERT_TRUE(shard.WaitForScriptDone(0));

    Bytes buffer(4096);
    int first = 0;
    ShardPump::Until([&] { return first > 0; }, [&] { first = tcp.Read(buffer); });
    EXPECT_EQ(first, 4096) << "10000 bytes wait, the buffer holds 4096";
    EXPECT_EQ(ReadUntil(tcp, 10000 - 4096).size(), 10000u - 4096u);

    tcp.Connect(ShardPump::UriOf(fmt::format("tcp://127.0.0.1:{}", shard.Port())));
    EXPECT_EQ(log.Events().size(), 1u) << "a connected transport ignores a second connect";
}

TEST_F(TransportTest, TcpPeerCloseRaisesDisconnectedOnce) {
    TestShard shard;
    shard.ScriptFor(0).Close();
    TcpSocketWrapper tcp;
    EventLog log(tcp);
    tcp.Connect(ShardPump::UriOf(fmt::format("tcp://127.0.0.1:{}", shard.Port())));
    ASSERT_TRUE(shard.WaitForScriptDone(0));
    Bytes buffer(16);
    ShardPump::Until([&] { return log.Events().size() == 2; }, [&] { tcp.Read(buffer); });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tcp.Read(buffer), 0);
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected", "disconnected"}));
    EXPECT_FALSE(tcp.get_IsConnected());
}

TEST_F(TransportTest, TcpRefusedConnectRaisesTheRefusedCode) {
    TcpSocketWrapper tcp;
    EventLog log(tcp);
    tcp.Connect(ShardPump::UriOf(fmt::format("tcp://127.0.0.1:{}", ShardPump::ClosedPort())));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"error 10061"}));
    EXPECT_FALSE(tcp.get_IsConnected());
    EXPECT_NE(logOut.Text().find("error while connecting "), std::string::npos);
}

TEST_F(TransportTest, ConnectGivesUpAfterTheConnectTimeout) {
    ShardPump::SilentListener silent;
    const std::string port = std::to_string(silent.Port());
    TcpSocketWrapper tcp(std::chrono::milliseconds(300));
    WebSocketWrapper ws(std::chrono::milliseconds(300));
    EventLog tcpLog(tcp);
    EventLog wsLog(ws);
    tcp.Connect(ShardPump::UriOf("tcp://127.0.0.1:" + port));
    ws.Connect(ShardPump::UriOf("ws://127.0.0.1:" + port));
    EXPECT_EQ(tcpLog.Events(), (std::vector<std::string>{"error 10060"}));
    EXPECT_EQ(wsLog.Events(), (std::vector<std::string>{"error 10060"}));
}

TEST_F(TransportTest, TcpSendOnAFullBufferReturnsZero) {
    // A peer that never reads: the kernel accepts, nobody takes the bytes.
    TcpSocketWrapper tcp(std::chrono::milliseconds(300));
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    tcp.Connect(ShardPump::UriOf(fmt::format("tcp://127.0.0.1:{}", ntohs(address.sin_port))));
    ASSERT_TRUE(tcp.get_IsConnected());

    const Bytes block(65536, 0xAB);
    int sent = 1;
    for (int i = 0; i < 10000 && sent > 0; ++i)
        sent = tcp.Send(block.data(), 0, static_cast<int>(block.size()));
    EXPECT_EQ(sent, 0) << "a full send buffer is transient";
    ::close(listener);
}

TEST_F(TransportTest, WebSocketMessagesReachTheRingWholeAndInOrder) {
    TestShard shard(TestShard::Kind::WebSocket);
    const Bytes ten = Sequence(10);
    Bytes big(6000, 0x5A);
    shard.ScriptFor(0).Send(ten).SendText("ignored").SendFragmented(Sequence(100), 7).Send(big);
    WebSocketWrapper ws;
    EventLog log(ws);
    ws.Connect(ShardPump::UriOf(fmt::format("ws://127.0.0.1:{}", shard.Port())));
    ASSERT_EQ(log.Events(), (std::vector<std::string>{"connected"}));
    ASSERT_TRUE(shard.WaitForScriptDone(0));

    Bytes expected = ten;
    const Bytes hundred = Sequence(100);
    expected.insert(expected.end(), hundred.begin(), hundred.end());
    expected.insert(expected.end(), big.begin(), big.end());

    // The shard has sent everything, but the client's I/O thread may still be appending: read
    // until all of it came, within the time-out, and look at each read. The big message reaches
    // the ring whole, so the read that first takes any of it finds at least 4096 bytes waiting
    // and takes exactly the buffer's 4096.
    Bytes all;
    Bytes buffer(4096);
    std::vector<int> reads;
    ASSERT_TRUE(ShardPump::Until([&] { return all.size() >= expected.size(); },
                                 [&] {
                                     const int n = ws.Read(buffer);
                                     if (n <= 0)
                                         return;
                                     reads.push_back(n);
                                     all.insert(all.end(), buffer.begin(), buffer.begin() + n);
                                 }));
    EXPECT_EQ(all, expected) << "the text message leaves the ring unchanged";
    std::size_t at = 0;
    for (const int n : reads) {
        EXPECT_LE(n, 4096);
        if (at + static_cast<std::size_t>(n) > ten.size() + hundred.size()) {
            EXPECT_EQ(n, 4096) << "6000 bytes arrived at once; the buffer takes 4096";
            break;
        }
        at += static_cast<std::size_t>(n);
    }
}

TEST_F(TransportTest, WebSocketServerFarAheadOfTheReaderEndsWith10055) {
    TestShard shard(TestShard::Kind::WebSocket);
    TestShard::Script& script = shard.ScriptFor(0);
    const std::size_t messages = WebSocketWrapper::MaxPendingBytes / WebSocketWrapper::MaxMessageBytes + 1;
    for (std::size_t i = 0; i < messages; ++i)
        script.Send(Bytes(WebSocketWrapper::MaxMessageBytes, static_cast<std::uint8_t>(i)));
    WebSocketWrapper ws(std::chrono::milliseconds(2000));
    EventLog log(ws);
    ws.Connect(ShardPump::UriOf(fmt::format("ws://127.0.0.1:{}", shard.Port())));
    ASSERT_TRUE(
        ShardPump::Until([&] { return log.Events().size() == 2; }, [] {}, std::chrono::milliseconds(20000)));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected", "error 10055"}));
    EXPECT_FALSE(ws.get_IsConnected());
    Bytes buffer(4096);
    EXPECT_EQ(ws.Read(buffer), 4096) << "what came within the bound stays readable";
    EXPECT_EQ(buffer.front(), 0);
}

TEST_F(TransportTest, WebSocketMessageOverOneMebibyteEndsTheLoopWithMinusOne) {
    TestShard shard(TestShard::Kind::WebSocket);
    shard.ScriptFor(0).Send(Sequence(10)).Send(Bytes(WebSocketWrapper::MaxMessageBytes + 1, 0x33));
    auto ws = std::make_unique<WebSocketWrapper>();
    EventLog log(*ws);
    ws->Connect(ShardPump::UriOf(fmt::format("ws://127.0.0.1:{}", shard.Port())));
    ASSERT_TRUE(ShardPump::Until([&] { return log.Events().size() == 2; }));
    EXPECT_FALSE(ws->get_IsConnected());
    EXPECT_TRUE(logOut.Contains("WebSocket error in StartReceiveAsync SocketException (10040): WebSocket "
                                "message frame too large: more than 1048576 bytes"))
        << logOut.Text();
    Bytes buffer(4096);
    EXPECT_EQ(ws->Read(buffer), 10) << "the message before it was whole and stays readable";
    // No event after the error: the transport's end joins its I/O thread, so whatever it could
    // still raise is in the log afterwards.
    ws.reset();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected", "error -1"}));
}

TEST_F(TransportTest, WebSocketQuietPeerStaysConnectedWhileKeepAlivesGoOut) {
    QuietPeer peer;
    // The old idle time-out was two keep-alive intervals; this waits ten.
    constexpr std::chrono::milliseconds interval{30};
    WebSocketWrapper ws(std::chrono::milliseconds(2000), interval);
    EventLog log(ws);
    ws.Connect(ShardPump::UriOf(fmt::format("ws://127.0.0.1:{}", peer.Port())));
    ASSERT_EQ(log.Events(), (std::vector<std::string>{"connected"})) << logOut.Text();
    peer.WaitForHandshake();

    // An unsolicited pong, masked and empty, is 6 bytes: 0x8A, 0x80 and the mask.
    constexpr std::size_t Frame = 6;
    ASSERT_TRUE(ShardPump::Until([&] { return peer.Waiting().size() >= 10 * Frame; }));
    EXPECT_TRUE(ws.get_IsConnected());
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected"}));
    const Bytes waiting = peer.Waiting();
    for (std::size_t at = 0; at + Frame <= waiting.size(); at += Frame) {
        EXPECT_EQ(waiting[at], 0x8A) << at;
        EXPECT_EQ(waiting[at + 1], 0x80) << at;
    }
    EXPECT_EQ(WebSocketWrapper::KeepAliveInterval, std::chrono::seconds(5));
}

TEST_F(TransportTest, WebSocketSendIsOneBinaryMessagePerCall) {
    TestShard shard(TestShard::Kind::WebSocket);
    WebSocketWrapper ws;
    ws.Connect(ShardPump::UriOf(fmt::format("ws://127.0.0.1:{}", shard.Port())));
    ASSERT_TRUE(ws.get_IsConnected());
    const Bytes data = Sequence(300);
    EXPECT_EQ(ws.Send(data.data(), 0, 100), 100);
    EXPECT_EQ(ws.Send(data.data(), 100, 1), 1);
    EXPECT_EQ(ws.Send(data.data(), 101, 199), 199);
    ASSERT_TRUE(shard.WaitForReceived(0, 300));
    EXPECT_EQ(shard.MessageSizes(0), (std::vector<std::size_t>{100, 1, 199}));
    EXPECT_EQ(shard.Received(0), data);
    ASSERT_TRUE(ws.get_LocalEndPoint().has_value());
    EXPECT_TRUE(ws.get_LocalEndPoint()->address().is_loopback());
}

TEST_F(TransportTest, WebSocketServerCloseRaises10054OnceOnTheLoopThread) {
    TestShard shard(TestShard::Kind::WebSocket);
    shard.ScriptFor(0).Close();
    auto ws = std::make_unique<WebSocketWrapper>();
    EventLog log(*ws);
    ws->Connect(ShardPump::UriOf(fmt::format("ws://127.0.0.1:{}", shard.Port())));
    ASSERT_TRUE(ShardPump::Until([&] { return log.Events().size() == 2; }));
    EXPECT_FALSE(ws->get_IsConnected());
    // Once: the transport's end joins its I/O thread, so a second event would be in the log now.
    ws.reset();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected", "error 10054"}));
    EXPECT_NE(log.threads[1], std::this_thread::get_id());
}

TEST_F(TransportTest, WebSocketDisconnectSendsANormalCloseAndRaisesNothing) {
    TestShard shard(TestShard::Kind::WebSocket);
    WebSocketWrapper never;
    never.Disconnect(); // never connected: nothing

    auto ws = std::make_unique<WebSocketWrapper>();
    EventLog log(*ws);
    ws->Connect(ShardPump::UriOf(fmt::format("ws://127.0.0.1:{}", shard.Port())));
    ws->Disconnect();
    ASSERT_TRUE(shard.WaitForPeerClosed(0));
    EXPECT_EQ(shard.CloseCode(0), 1000);
    ASSERT_TRUE(ShardPump::Until([&] { return ws->get_IsCanceled(); }));
    // The receive loop's end raises nothing: the transport's end joins its I/O thread, so an event
    // it raised would be in the log now.
    ws.reset();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected"}));
}

TEST_F(TransportTest, WebSocketRefusedConnectRaisesTheRefusedCode) {
    WebSocketWrapper ws;
    EventLog log(ws);
    ws.Connect(ShardPump::UriOf(fmt::format("ws://127.0.0.1:{}", ShardPump::ClosedPort())));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"error 10061"}));
    EXPECT_NE(logOut.Text().find("Error "), std::string::npos);
    EXPECT_FALSE(ws.get_IsConnected());
}

TEST_F(TransportTest, WssConnectsToATrustedServerForItsHostName) {
    TestShard shard(TestShard::Kind::SecureWebSocket, "127.0.0.1");
    shard.ScriptFor(0).WaitFor(3).Send({9, 8, 7});
    WebSocketWrapper wss;
    wss.AddTrustedCertificate(shard.CertificatePem());
    EventLog log(wss);
    wss.Connect(ShardPump::UriOf(fmt::format("wss://127.0.0.1:{}", shard.Port())));
    ASSERT_EQ(log.Events(), (std::vector<std::string>{"connected"})) << logOut.Text();
    const Bytes hello = {1, 2, 3};
    wss.Send(hello.data(), 0, 3);
    EXPECT_EQ(ReadUntil(wss, 3), (Bytes{9, 8, 7}));
    EXPECT_EQ(shard.Received(0), hello);
}

TEST_F(TransportTest, WssRefusesAnUntrustedOrMisnamedCertificate) {
    struct Case {
        const char* certificateHost;
        bool trust;
    };
    for (const Case& c : {Case{"127.0.0.1", false}, Case{"shard.example", true}}) {
        SCOPED_TRACE(c.certificateHost);
        TestShard shard(TestShard::Kind::SecureWebSocket, c.certificateHost);
        WebSocketWrapper wss(std::chrono::milliseconds(2000));
        if (c.trust)
            wss.AddTrustedCertificate(shard.CertificatePem());
        EventLog log(wss);
        logOut.Clear();
        wss.Connect(ShardPump::UriOf(fmt::format("wss://127.0.0.1:{}", shard.Port())));
        EXPECT_EQ(log.Events(), (std::vector<std::string>{"error -1"}));
        EXPECT_FALSE(wss.get_IsConnected());
        EXPECT_NE(logOut.Text().find("Error "), std::string::npos);
        EXPECT_EQ(shard.Received(0), Bytes{}) << "nothing reaches an unverified server";
    }
}

} // namespace
