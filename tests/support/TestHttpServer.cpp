// A loopback HTTP(S) file server for tests: byte ranges, scripted answers, recorded requests.
#include "support/TestHttpServer.h"

#include "support/TestCertificate.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

namespace TestSupport {

using Answer = TestHttpServer::Answer;

// Serves files from memory over loopback HTTP or HTTPS, with all network work on one thread.
// Accept makes a Connection for each socket; the connection reads a request, gets the bytes and an
// After from Respond, writes them, and then reads again, closes, or parks itself in held. Test
// threads set files and scripts and read the records under the lock, which Respond and Accept take
// too. The constructor listens before it starts the thread, so the port is known at once; the
// destructor joins the thread before it drops the held connections.
struct TestHttpServer::State {
    explicit State(Kind kind) : kind(kind) {}

    Kind kind;
    std::string certificatePem;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    // Declared before the acceptor, which is built on it and so must be destroyed first.
    asio::io_context ioc;
    tcp::acceptor acceptor{ioc};
    std::thread thread;

    mutable std::mutex lock;
    std::map<std::string, std::string> files;
    // Each answer is used once, from the front; when a target's queue is empty, its file is
    // served.
    std::map<std::string, std::deque<Answer>> scripts;
    std::vector<Request> requests;
    std::size_t connections = 0;

    // The void pointer lets plain and TLS connections share one list. A connection with no pending
    // operation lives only through its entry here, which keeps its socket open.
    std::vector<std::shared_ptr<void>> held; // I/O thread only: silent connections

    void Accept();

    // What to send for a request, and what to do with the connection then.
    enum class After { KeepAlive, Close, Hold };
    // Empty bytes together with Hold mean that nothing is written.
    struct Reply {
        std::string bytes;
        After after = After::KeepAlive;
    };
    Reply Respond(const Request& request);
};

namespace {

std::string Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

std::string Head(int status, std::size_t length,
                 const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    for (const auto& [name, value] : extra)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    return head;
}

// "bytes=N-" or "bytes=N-M"; nothing for anything else.
std::optional<std::pair<std::size_t, std::optional<std::size_t>>> ParseRange(const std::string& value) {
    if (value.rfind("bytes=", 0) != 0)
        return std::nullopt;
    const std::size_t dash = value.find('-', 6);
    // A dash right after the prefix is a suffix range such as "bytes=-500"; it counts as no range,
    // so the whole file is sent.
    if (dash == std::string::npos || dash == 6)
        return std::nullopt;
    // A bound with no leading digits, or one too large, makes stoull throw, which also counts as
    // no range.
    try {
        const std::size_t first = std::stoull(value.substr(6, dash - 6));
        if (dash + 1 == value.size())
            return std::make_pair(first, std::optional<std::size_t>());
        return std::make_pair(first, std::optional<std::size_t>(std::stoull(value.substr(dash + 1))));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The head and body the file gives for the request.
std::pair<std::string, std::string> FileAnswer(const std::string& content, const std::string& range,
                                               bool honourRange) {
    const auto parsed = honourRange ? ParseRange(range) : std::nullopt;
    if (!parsed)
        return {Head(200, content.size()), content};
    const std::size_t first = parsed->first;
    if (first >= content.size())
        return {Head(416, 0, {{"Content-Range", "bytes */" + std::to_string(content.size())}}), ""};
    // The end is inclusive and clipped to the content: "bytes=4-99" of 10 bytes gives last = 9, a
    // body of 6 bytes and "bytes 4-9/10".
    const std::size_t last = std::min(parsed->second.value_or(content.size() - 1), content.size() - 1);
    std::string body = content.substr(first, last - first + 1);
    const std::string contentRange =
        "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(content.size());
    return {Head(206, body.size(), {{"Content-Range", contentRange}}), std::move(body)};
}

} // namespace

// Records the request, takes the next scripted answer or else the plain file, and turns it into
// bytes. Runs on the I/O thread.
TestHttpServer::State::Reply TestHttpServer::State::Respond(const Request& request) {
    std::optional<TestHttpServer::Answer> answer;
    std::optional<std::string> file;
    {
        // Held only while answer and file are copied out, so a delay below does not block the
        // test's own calls.
        std::lock_guard guard(lock);
        requests.push_back(request);
        if (auto script = scripts.find(request.target); script != scripts.end() && !script->second.empty()) {
            answer = std::move(script->second.front());
            script->second.pop_front();
        }
        if (const auto found = files.find(request.target); found != files.end())
            file = found->second;
    }
    const TestHttpServer::Answer chosen = answer.value_or(TestHttpServer::Answer::File());
    // This sleeps on the I/O thread, so all other connections wait too.
    if (chosen.delay.count() > 0)
        std::this_thread::sleep_for(chosen.delay);
    const std::string range = request.Header("range");
    switch (chosen.kind) {
    case Answer::Kind::Status:
        return {Head(chosen.status, chosen.body.size()) + chosen.body};
    case Answer::Kind::Body:
        return {Head(chosen.status, chosen.body.size(), chosen.headers) + chosen.body};
    case Answer::Kind::Stall:
        return {"", After::Hold};
    // These kinds need the file, and share the lookup and the 404 below.
    case Answer::Kind::File:
    case Answer::Kind::WholeFile:
    case Answer::Kind::CutAfter:
    case Answer::Kind::StallAfter:
        break;
    }
    if (!file)
        return {Head(404, 0)};
    // WholeFile ignores the range and answers 200 with everything, like a server without range
    // support.
    auto [head, body] = FileAnswer(*file, range, chosen.kind != Answer::Kind::WholeFile);
    // The head still announces the full length: with bytes = 4 and a 10-byte file the client reads
    // "Content-Length: 10", gets 4 bytes and then sees the connection close.
    if (chosen.kind == Answer::Kind::CutAfter)
        return {head + body.substr(0, std::min(chosen.bytes, body.size())), After::Close};
    if (chosen.kind == Answer::Kind::StallAfter)
        return {head + body.substr(0, std::min(chosen.bytes, body.size())), After::Hold};
    return {head + body};
}

namespace {

// One client connection, over a plain socket or a TLS stream. Each pending operation holds a
// shared pointer to it, so when a callback returns without starting another, the connection is
// destroyed and its socket closed, unless held keeps it.
template <typename Stream>
class Connection : public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(TestHttpServer::State& server, Stream stream) : server_(server), stream_(std::move(stream)) {}

    void Start() {
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            Read();
        } else {
            // Over TLS no request can be read before the handshake; if that fails, the connection
            // is dropped.
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](error_code ec) {
                                        if (!ec)
                                            self->Read();
                                    });
        }
    }

private:
    void Read() {
        // The request is emptied for the next parse, but buffer_ is kept, as it may already hold
        // the start of the next request.
        request_ = {};
        http::async_read(stream_, buffer_, request_,
                         [self = this->shared_from_this()](error_code ec, std::size_t) {
                             if (!ec)
                                 self->Handle();
                         });
    }

    void Handle() {
        TestHttpServer::Request request;
        request.method = std::string(request_.method_string());
        request.target = std::string(request_.target());
        for (const auto& field : request_) {
            std::string name(field.name_string());
            // Lower case makes lookups such as Respond's "range" independent of the client's
            // spelling. Of a repeated field the last value stays.
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            request.headers[name] = std::string(field.value());
        }
        // Shared because the write only refers to the bytes: the callback's copy keeps them alive
        // until the write is done.
        auto reply = std::make_shared<TestHttpServer::State::Reply>(server_.Respond(request));
        if (reply->bytes.empty() && reply->after == TestHttpServer::State::After::Hold) {
            server_.held.push_back(this->shared_from_this());
            return;
        }
        asio::async_write(stream_, asio::buffer(reply->bytes),
                          [self = this->shared_from_this(), reply](error_code ec, std::size_t) {
                              if (ec)
                                  return;
                              switch (reply->after) {
                              case TestHttpServer::State::After::KeepAlive:
                                  self->Read();
                                  break;
                              case TestHttpServer::State::After::Close: {
                                  error_code ignored;
                                  // Closes the TCP socket itself, with no TLS shutdown first, so
                                  // the client sees the stream break off.
                                  beast::get_lowest_layer(self->stream_).close(ignored);
                                  break;
                              }
                              case TestHttpServer::State::After::Hold:
                                  self->server_.held.push_back(self);
                                  break;
                              }
                          });
    }

    TestHttpServer::State& server_;
    Stream stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
};

} // namespace

void TestHttpServer::State::Accept() {
    acceptor.async_accept([this](error_code ec, tcp::socket socket) {
        // An error ends the accepting, since no new accept is started.
        if (ec)
            return;
        {
            std::lock_guard guard(lock);
            // Counted before the TLS handshake, so a client that rejects the certificate counts as
            // well.
            ++connections;
        }
        socket.set_option(tcp::no_delay(true));
        if (kind == Kind::Http)
            std::make_shared<Connection<tcp::socket>>(*this, std::move(socket))->Start();
        else
            std::make_shared<Connection<asio::ssl::stream<tcp::socket>>>(
                *this, asio::ssl::stream<tcp::socket>(std::move(socket), tls))
                ->Start();
        // Each accept takes one socket, so the next must be asked for here.
        Accept();
    });
}

TestHttpServer::TestHttpServer(Kind kind, const std::string& certificateHost, const std::string& address)
    : state_(std::make_shared<State>(kind)) {
    if (kind == Kind::Https) {
        const TestCertificate certificate = TestCertificate::Make(certificateHost);
        state_->certificatePem = certificate.certificatePem;
        state_->tls.use_certificate_chain(asio::buffer(certificate.certificatePem));
        state_->tls.use_private_key(asio::buffer(certificate.privateKeyPem), asio::ssl::context::pem);
    }
    // Port 0 lets the system pick a free port, which Port reads back. The address must be numeric:
    // make_address throws on a host name.
    const tcp::endpoint endPoint(asio::ip::make_address(address), 0);
    if (!endPoint.address().is_loopback())
        throw std::invalid_argument("TestHttpServer listens on loopback only: " + address);
    state_->acceptor.open(endPoint.protocol());
    state_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    state_->acceptor.bind(endPoint);
    state_->acceptor.listen();
    // Queued before the thread starts, because run returns at once when there is no work.
    state_->Accept();
    // The plain pointer is enough, as the destructor joins the thread before the state can go.
    state_->thread = std::thread([state = state_.get()] { state->ioc.run(); });
}

TestHttpServer::~TestHttpServer() {
    // Stops the loop without waiting for open connections. Only after the join may held be
    // cleared, since the I/O thread uses it without the lock.
    state_->ioc.stop();
    state_->thread.join();
    state_->held.clear();
}

std::uint16_t TestHttpServer::Port() const {
    return state_->acceptor.local_endpoint().port();
}

std::string TestHttpServer::Url(const std::string& target) const {
    const asio::ip::address address = state_->acceptor.local_endpoint().address();
    // An IPv6 address needs brackets in a URL, so that its colons are not taken for the port's:
    // "::1" becomes "[::1]".
    const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    return std::string(state_->kind == Kind::Https ? "https" : "http") + "://" + host + ":" +
           std::to_string(Port()) + target;
}

std::string TestHttpServer::CertificatePem() const {
    return state_->certificatePem;
}

void TestHttpServer::Serve(const std::string& target, std::string content) {
    std::lock_guard guard(state_->lock);
    // Replaces earlier content of the target; a reply being written has its own copy.
    state_->files[target] = std::move(content);
}

void TestHttpServer::Script(const std::string& target, std::vector<Answer> answers) {
    std::lock_guard guard(state_->lock);
    // Appended after answers still waiting, so several calls for one target line up in order.
    for (Answer& answer : answers)
        state_->scripts[target].push_back(std::move(answer));
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    std::lock_guard guard(state_->lock);
    // Returns a copy, which the I/O thread cannot change while the test looks at it.
    return state_->requests;
}

std::size_t TestHttpServer::RequestCount(const std::string& target) const {
    std::lock_guard guard(state_->lock);
    std::size_t count = 0;
    for (const Request& request : state_->requests)
        count += request.target == target ? 1 : 0;
    return count;
}

std::size_t TestHttpServer::ConnectionCount() const {
    std::lock_guard guard(state_->lock);
    return state_->connections;
}

} // namespace TestSupport
