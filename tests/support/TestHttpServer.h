// A loopback HTTP(S) file server for tests: byte ranges, scripted answers, recorded requests.
//
//     TestHttpServer server;                       // http on 127.0.0.1
//     server.Serve("/files/abc", content);         // 200, or 206 / 416 for a Range
//     server.Script("/files/abc", {Answer::Status(503), Answer::CutAfter(100)});
//
// Each request for a target takes its next scripted answer; when none is
// left, the served file answers (404 when there is none). Connections are
// kept alive between answers. Everything runs on the server's own thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class TestHttpServer {
public:
    enum class Kind { Http, Https };

    struct Request {
        std::string method;
        std::string target;
        // Names in lower case.
        std::map<std::string, std::string> headers;

        std::string Header(const std::string& lowerCaseName) const {
            const auto found = headers.find(lowerCaseName);
            return found == headers.end() ? std::string() : found->second;
        }
    };

    struct Answer {
        enum class Kind { File, WholeFile, Status, Body, Stall, CutAfter, StallAfter };
        Kind kind = Kind::File;
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::size_t bytes = 0;
        // How long the server sits on the request before it answers (its one thread waits too).
        std::chrono::milliseconds delay{0};

        // The same answer, given only after `wait`.
        Answer Late(std::chrono::milliseconds wait) && {
            delay = wait;
            return std::move(*this);
        }

        // The served file, honouring a Range header (206, or 416 past its end).
        static Answer File() { return Make(Kind::File); }
        // The served file whole, with 200, whatever the Range.
        static Answer WholeFile() { return Make(Kind::WholeFile); }
        static Answer Status(int status, std::string body = "") {
            Answer answer = Make(Kind::Status);
            answer.status = status;
            answer.body = std::move(body);
            return answer;
        }
        // A body of its own, with extra header lines.
        static Answer Body(std::string body, std::vector<std::pair<std::string, std::string>> headers = {},
                           int status = 200) {
            Answer answer = Status(status, std::move(body));
            answer.kind = Kind::Body;
            answer.headers = std::move(headers);
            return answer;
        }
        // Reads the request and never answers.
        static Answer Stall() { return Make(Kind::Stall); }
        // The file's answer with its full length announced, but only the
        // first `bytes` of its body; then the connection closes.
        static Answer CutAfter(std::size_t bytes) { return Make(Kind::CutAfter, bytes); }
        // The same, but the connection then stays silent.
        static Answer StallAfter(std::size_t bytes) { return Make(Kind::StallAfter, bytes); }

    private:
        static Answer Make(Kind kind, std::size_t bytes = 0) {
            Answer answer;
            answer.kind = kind;
            answer.bytes = bytes;
            return answer;
        }
    };

    // Https serves a self-signed certificate for `certificateHost`. The
    // server listens on `address` (a loopback address: 127.0.0.1 or ::1).
    explicit TestHttpServer(Kind kind = Kind::Http, const std::string& certificateHost = "127.0.0.1",
                            const std::string& address = "127.0.0.1");
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::uint16_t Port() const;
    // "http://<address>:<port>" + target (https for Https; an IPv6 address in brackets).
    std::string Url(const std::string& target) const;
    // The certificate for the client to trust; empty for Http.
    std::string CertificatePem() const;

    void Serve(const std::string& target, std::string content);
    // Appends to the target's scripted answers.
    void Script(const std::string& target, std::vector<Answer> answers);

    std::vector<Request> Requests() const;
    std::size_t RequestCount(const std::string& target) const;
    std::size_t ConnectionCount() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace TestSupport
