/*
 * Drives the HTTP client against scripted servers on loopback and checks what goes out, what comes
 * back and which exception a failure raises. A test sets a server's answers per path, then calls
 * GetBytes, Get or FetchManifest with settings that are mostly the shortened ones of Quick. The
 * expected types split by cause: HttpError for a bad status, a failed TLS check or a refused
 * connection, CancelledError for time-outs and cancelling, InstallError for a forbidden address or
 * an oversized body. A resolver is handed over as a plain pointer, so it is declared before the
 * client that uses it.
 */
#include "login/HttpClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "login/CancelledError.h"
#include "login/HttpError.h"
#include "login/InstallError.h"
#include "login/VesmarInstallHttp.h"
#include "network/SocketErrors.h"
#include "support/LoopbackListener.h"
#include "support/TestHttpServer.h"

namespace {

using namespace std::chrono_literals;
using TestSupport::TestHttpServer;
using Answer = TestHttpServer::Answer;
using VesmarInstall::Cancellation;
using VesmarInstall::CancelledError;
using VesmarInstall::HttpClient;
using VesmarInstall::HttpError;
using Endpoint = VesmarInstall::Resolver::Endpoint;

// Every name resolves to the loopback server, and every question is kept.
class LoopbackResolver : public VesmarInstall::Resolver {
public:
    // The endpoint is fixed here, and make_address throws on text that is no IP address. Resolve
    // returns it whatever host or port it is asked for.
    explicit LoopbackResolver(std::uint16_t port, const char* address = "127.0.0.1")
        : endpoint_(boost::asio::ip::make_address(address), port) {}
    std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t, const Cancellation&) override {
        // Kept before answering and without the port, so an empty list proves that no lookup took
        // place.
        asked.push_back(host);
        return {endpoint_};
    }
    std::vector<std::string> asked;

private:
    Endpoint endpoint_;
};

// With null the certificate setting stays at its default, under which the test server's
// certificate is refused.
HttpClient::Settings Quick(const TestHttpServer* trusted = nullptr) {
    HttpClient::Settings settings = HttpClient::DefaultSettings();
    // Keeps the tests that wait for silence short; those where another limit must strike first
    // raise it to an hour.
    settings.InactivityTimeout = 150ms;
    if (trusted != nullptr)
        settings.TrustedCertificates = trusted->CertificatePem();
    return settings;
}

// The address is pasted in unescaped, so it must hold no quote or backslash. The hash is 64
// characters, the length of a SHA-256 in hex.
std::string Manifest(const std::string& filesUrl) {
    return R"({"format": 1, "published": "2024-05-01", "files_url": ")" + filesUrl +
           R"(", "data": [{"path": "a.mul", "size": 3, "sha256": ")" + std::string(64, 'a') + R"("}]})";
}

TEST(HttpClientTest, TheDefaultsAreTheInstallersAndEveryRequestCarriesTheUserAgent) {
    const HttpClient::Settings defaults = HttpClient::DefaultSettings();
    EXPECT_EQ(defaults.UserAgent, "Vesmar-Shard-Client/0.4.62");
    EXPECT_EQ(defaults.ConnectTimeout, 15s);
    EXPECT_EQ(defaults.InactivityTimeout, 60s);
    EXPECT_EQ(defaults.Stagger, 250ms);
    EXPECT_EQ(VesmarInstall::Http()->GetSettings().UserAgent, defaults.UserAgent);

    TestHttpServer server;
    server.Serve("/a", "first");
    server.Serve("/b", "second");
    HttpClient client;
    EXPECT_EQ(client.GetBytes(server.Url("/a"), Cancellation(), 100), "first");
    EXPECT_EQ(client.GetBytes(server.Url("/b"), Cancellation(), 100), "second");
    // No content coding is offered, in line with the next test, where a gzip body is handed over
    // undecoded.
    for (const TestHttpServer::Request& request : server.Requests()) {
        EXPECT_EQ(request.Header("user-agent"), "Vesmar-Shard-Client/0.4.62");
        EXPECT_EQ(request.Header("accept-encoding"), "");
    }
    // Holds because both requests go through the same client object; a second client would open a
    // connection of its own.
    EXPECT_EQ(server.ConnectionCount(), 1u) << "the connection is kept for the next request";
}

TEST(HttpClientTest, BodiesArriveAsStoredAndARangeAsksFromItsFirstByte) {
    TestHttpServer server;
    // The length is given because the text holds a zero byte that would otherwise end it: 4
    // escaped bytes and the 9 of "raw bytes" make 13.
    const std::string compressed("\x1f\x8b\x08\x00raw bytes", 13);
    server.Script("/z", {Answer::Body(compressed, {{"Content-Encoding", "gzip"}})});
    server.Serve("/r", "0123456789");
    HttpClient client(Quick());
    // Thirteen bytes are too few for a whole gzip stream, so a client that tried to unpack them
    // could not return this value.
    EXPECT_EQ(client.GetBytes(server.Url("/z"), Cancellation(), 100), compressed);

    std::string body;
    // Starting at 4 in a ten-byte file asks for "bytes=4-" with no end, and the answer holds bytes
    // 4 to 9. The block is only a view, so its bytes are copied into body, however many calls it
    // takes.
    const int status = client.Get(
        server.Url("/r"), 4, Cancellation(), [](int) { return true; },
        [&](std::span<const char> block) {
            body.append(block.data(), block.size());
            return true;
        });
    EXPECT_EQ(status, 206);
    EXPECT_EQ(body, "456789");
    EXPECT_EQ(server.Requests().back().Header("range"), "bytes=4-");
}

TEST(HttpClientTest, OnlyHttpsIsRequestedAndPlainHttpOnlyOnLoopbackLiterals) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://files.example.org/f/", true},
        {"https://127.0.0.1:8443/", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.9.9.9/", true},
        {"http://[::1]:8080/x", true},
        {"http://files.example.org/f/", false},
        {"http://localhost/", false},
        {"http://128.0.0.1/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"files/", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpClient::IsAllowedAddress(c.url), c.allowed) << c.url;

    LoopbackResolver resolver(1);
    HttpClient::Settings settings = Quick();
    settings.resolver = &resolver;
    HttpClient client(settings);
    // The address is judged before any lookup; were it judged later, the resolver would have kept
    // the host name.
    EXPECT_THROW(client.GetBytes("http://files.example.org/manifest.json", Cancellation(), 100),
                 VesmarInstall::InstallError);
    EXPECT_TRUE(resolver.asked.empty()) << "nothing was sent";
}

TEST(HttpClientTest, TlsVerifiesTheChainAndTheHostName) {
    TestHttpServer trusted(TestHttpServer::Kind::Https);
    trusted.Serve("/m", "secret");
    EXPECT_EQ(HttpClient(Quick(&trusted)).GetBytes(trusted.Url("/m"), Cancellation(), 100), "secret");

    // A certificate nobody vouches for.
    try {
        HttpClient(Quick()).GetBytes(trusted.Url("/m"), Cancellation(), 100);
        ADD_FAILURE() << "an untrusted certificate was accepted";
    } catch (const HttpError& e) {
        // The handshake fails before any HTTP answer exists, so there is no status to report.
        EXPECT_FALSE(e.Status());
    }

    // A trusted certificate for another name.
    TestHttpServer other(TestHttpServer::Kind::Https, "other.test");
    other.Serve("/m", "secret");
    // The chain passes here because the certificate is trusted, which leaves the name check as the
    // one that must fail.
    EXPECT_THROW(HttpClient(Quick(&other)).GetBytes(other.Url("/m"), Cancellation(), 100), HttpError);
}

TEST(HttpClientTest, ANameGoesThroughTheOwnConnectStepAndItsResolver) {
    for (const char* address : {"127.0.0.1", "::1"}) {
        TestHttpServer server(TestHttpServer::Kind::Https, "files.test", address);
        server.Serve("/f", "named");
        LoopbackResolver resolver(server.Port(), address);
        HttpClient::Settings settings = Quick(&server);
        settings.resolver = &resolver;
        HttpClient client(settings);
        // The host in the address stays files.test, so TLS checks the certificate against that
        // name while the resolver supplies the loopback address.
        const std::string url = "https://files.test:" + std::to_string(server.Port()) + "/f";
        EXPECT_EQ(client.GetBytes(url, Cancellation(), 100), "named") << address;
        EXPECT_EQ(resolver.asked, std::vector<std::string>{"files.test"});
    }
    // A literal IPv6 address over plain HTTP, with no resolver set.
    TestHttpServer v6(TestHttpServer::Kind::Http, "", "::1");
    v6.Serve("/f", "plain");
    EXPECT_EQ(HttpClient(Quick()).GetBytes(v6.Url("/f"), Cancellation(), 100), "plain");
}

TEST(HttpClientTest, AnAnswerOutsideTheSuccessRangeIsAFailureWithItsStatus) {
    TestHttpServer server;
    // Scripted answers are used up in order, so the third request below finds neither script nor
    // file.
    server.Script("/x", {Answer::Status(404, "not here"), Answer::Status(503)});
    HttpClient client(Quick());
    for (const int expected : {404, 503}) {
        try {
            client.GetBytes(server.Url("/x"), Cancellation(), 100);
            ADD_FAILURE() << expected;
        } catch (const HttpError& e) {
            EXPECT_EQ(e.Status(), expected);
        }
    }
    EXPECT_THROW(client.GetBytes(server.Url("/x"), Cancellation(), 100), HttpError) << "no file: 404";
}

TEST(HttpClientTest, ARefusedConnectionIsAFailureWithoutStatusCarryingTheSocketError) {
    std::string url;
    {
        // Lives just long enough to yield a port; once the block ends nothing listens there and
        // the connection is refused.
        const TestHttpServer gone;
        url = gone.Url("/x");
    }
    try {
        HttpClient(Quick()).GetBytes(url, Cancellation(), 100);
        FAIL() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_FALSE(e.Status());
        // Must stop the test on null, since rethrowing a null exception_ptr is undefined.
        ASSERT_TRUE(e.Cause());
        try {
            std::rethrow_exception(e.Cause());
        } catch (const SocketException& socket) {
            EXPECT_EQ(socket.Code(), SocketErrors::ConnectionRefused);
        }
    }
}

TEST(HttpClientTest, TheConnectTimeOutEndsAConnectOrATlsHandshakeThatNeverCompletes) {
    using TestSupport::LoopbackListener;
    // One listener whose queue is full, one that takes the connection and never speaks.
    const LoopbackListener silent(LoopbackListener::Mode::Silent);
    const LoopbackListener mute(LoopbackListener::Mode::Listening);
    for (const LoopbackListener* listener : {&silent, &mute}) {
        HttpClient::Settings settings = Quick();
        // With silence allowed for an hour, these 100 ms are the limit that can end the request.
        // The https address matters for the second listener, where TCP connects and the handshake
        // is what hangs.
        settings.ConnectTimeout = 100ms;
        settings.InactivityTimeout = 1h;
        HttpClient client(settings);
        const std::string url = "https://127.0.0.1:" + std::to_string(listener->Address().port()) + "/m";
        try {
            client.GetBytes(url, Cancellation(), 100);
            ADD_FAILURE() << url;
        } catch (const CancelledError& e) {
            EXPECT_TRUE(e.IsTimeOut()) << e.what();
        }
    }
}

TEST(HttpClientTest, AServerThatFallsSilentFailsTheRequestAsTimedOut) {
    TestHttpServer server;
    server.Serve("/f", std::string(1000, 'f'));
    // Scripts go before the served file: request one stalls with no answer, request two inside the
    // body, and request three gets the 1000 stored characters.
    server.Script("/f", {Answer::Stall(), Answer::StallAfter(100)});
    HttpClient client(Quick());
    for (const char* when : {"before the answer", "in the body"}) {
        try {
            client.GetBytes(server.Url("/f"), Cancellation(), 10000);
            ADD_FAILURE() << when;
        } catch (const CancelledError& e) {
            EXPECT_TRUE(e.IsTimeOut()) << when;
        }
    }
    EXPECT_EQ(client.GetBytes(server.Url("/f"), Cancellation(), 10000).size(), 1000u)
        << "the client still works";
}

TEST(HttpClientTest, CancellingStopsARequestThatIsWaiting) {
    TestHttpServer server;
    server.Script("/f", {Answer::Stall()});
    HttpClient::Settings settings = Quick();
    // Rules out a time-out, which would raise the same exception type.
    settings.InactivityTimeout = 1h;
    HttpClient client(settings);
    Cancellation cancellation;
    std::thread canceller([&] {
        // Cancelling waits until the server has seen the request, so it hits one in progress and
        // not one yet to start.
        while (server.RequestCount("/f") == 0)
            std::this_thread::sleep_for(1ms);
        cancellation.Cancel();
    });
    try {
        client.GetBytes(server.Url("/f"), cancellation, 100);
        ADD_FAILURE() << "no failure";
    } catch (const CancelledError& e) {
        EXPECT_EQ(e.GetCause(), Cancellation::Cause::Requested);
    }
    // Failures above use ADD_FAILURE, which does not return, so this join is reached; destroying a
    // joinable thread would end the program.
    canceller.join();
}

TEST(HttpClientTest, TheManifestIsParsedAgainstItsOwnAddressWithinItsTimeLimit) {
    TestHttpServer server;
    server.Serve("/client/manifest.json", Manifest("files/"));
    HttpClient client(Quick());
    const VesmarInstall::Manifest manifest =
        VesmarInstall::FetchManifest(client, server.Url("/client/manifest.json"));
    // The relative "files/" replaces the last part of /client/manifest.json, giving
    // /client/files/.
    EXPECT_EQ(manifest.FilesUrl, server.Url("/client/files/"));
    ASSERT_EQ(manifest.Data.size(), 1u);
    EXPECT_EQ(manifest.Data[0].Path, "a.mul");

    // A server that takes the request and never answers: the limit ends it,
    // well before the client's own silence limit.
    server.Script("/client/manifest.json", {Answer::Stall()});
    HttpClient::Settings patient = Quick();
    patient.InactivityTimeout = 1h;
    HttpClient waiting(patient);
    try {
        // The 100 ms passed here must do the ending, as the client itself would wait an hour.
        VesmarInstall::FetchManifest(waiting, server.Url("/client/manifest.json"), Cancellation(), 100ms);
        ADD_FAILURE() << "no failure";
    } catch (const CancelledError& e) {
        EXPECT_TRUE(e.IsTimeOut());
    }

    server.Script("/client/manifest.json", {Answer::Status(500)});
    EXPECT_THROW(VesmarInstall::FetchManifest(client, server.Url("/client/manifest.json")), HttpError);
    // The size limit is inclusive: 5000 bytes pass under a limit of 5000 and 5001 do not. GetBytes
    // does not parse, so blanks will do as a body.
    server.Script("/client/manifest.json", {Answer::Body(std::string(5000, ' '))});
    EXPECT_NO_THROW(client.GetBytes(server.Url("/client/manifest.json"), Cancellation(), 5000));
    server.Script("/client/manifest.json", {Answer::Body(std::string(5001, ' '))});
    EXPECT_THROW(client.GetBytes(server.Url("/client/manifest.json"), Cancellation(), 5000),
                 VesmarInstall::InstallError);
}

} // namespace
