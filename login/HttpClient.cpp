// The installer's HTTP client: libcurl over OpenSSL, the racing connect, time limits, cancellation.
#include "login/HttpClient.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include "config/Version.h"
#include "core/Clock.h"
#include "login/CancelledError.h"
#include "login/HttpError.h"
#include "login/InstallError.h"
#include "login/VesmarInstallConnect.h"
#include "network/SocketErrors.h"

namespace VesmarInstall {

namespace {

constexpr std::size_t MaxIdleHandles = 8;
constexpr long PollSliceMs = 1000;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::optional<std::string> UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr)
        return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

struct Target {
    std::string scheme;
    std::string host; // without brackets
    std::uint16_t port = 0;
    bool literal = false;
    bool loopback = false;
};

std::optional<Target> ParseTarget(std::string_view address) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url)
        return std::nullopt;
    const std::string text(address);
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const std::optional<std::string> scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    std::optional<std::string> host = UrlPart(url.get(), CURLUPART_HOST);
    const std::optional<std::string> port = UrlPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty() || !port)
        return std::nullopt;
    Target target;
    target.scheme = *scheme;
    if (host->size() >= 2 && host->front() == '[' && host->back() == ']')
        *host = host->substr(1, host->size() - 2);
    // A zone id ("fe80::1%25eth0") is no loopback and no name either.
    if (host->find('%') != std::string::npos)
        return std::nullopt;
    target.host = *host;
    const unsigned long number = std::stoul(*port);
    if (number == 0 || number > 65535)
        return std::nullopt;
    target.port = static_cast<std::uint16_t>(number);
    in_addr v4{};
    in6_addr v6{};
    if (::inet_pton(AF_INET, target.host.c_str(), &v4) == 1) {
        target.literal = true;
        target.loopback = (ntohl(v4.s_addr) >> 24) == 127;
    } else if (::inet_pton(AF_INET6, target.host.c_str(), &v6) == 1) {
        target.literal = true;
        target.loopback = IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return target;
}

std::optional<Target> AllowedTarget(std::string_view address) {
    std::optional<Target> target = ParseTarget(address);
    if (!target)
        return std::nullopt;
    if (target->scheme == "https" || (target->scheme == "http" && target->loopback))
        return target;
    return std::nullopt;
}

std::string Duration(std::chrono::milliseconds duration) {
    const auto count = duration.count();
    return count % 1000 == 0 ? std::to_string(count / 1000) + " s" : std::to_string(count) + " ms";
}

void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// One easy handle in a multi handle of its own; the multi handle keeps the
// connections between requests. Used by one request at a time.
struct HttpClient::Handle {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;

    Handle() : easy(curl_easy_init()), multi(curl_multi_init()) {
        if (easy == nullptr || multi == nullptr) {
            Release();
            throw std::bad_alloc();
        }
    }
    ~Handle() { Release(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void Release() {
        if (multi != nullptr)
            curl_multi_cleanup(multi);
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        multi = nullptr;
        easy = nullptr;
    }
};

// The state of one request, shared with libcurl's callbacks. Nothing may
// be thrown through libcurl: the callbacks keep what went wrong here.
struct HttpClient::Transfer {
    Transfer(const Settings& settings, const Target& target, const Cancellation& cancellation,
             const HeadLengthHandler& onHead, const BodyHandler& onBody, CURL* easy)
        : settings(settings), target(target), cancellation(cancellation), onHead(onHead), onBody(onBody),
          easy(easy) {}

    const Settings& settings;
    const Target& target;
    const Cancellation& cancellation;
    const HeadLengthHandler& onHead;
    const BodyHandler& onBody;
    CURL* easy;

    bool headDone = false;
    bool stopped = false; // a handler asked to stop
    int status = 0;
    std::exception_ptr handlerFailure;
    std::exception_ptr connectFailure;
    std::int64_t lastActivity = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    void Touch() { lastActivity = Clock::MonotonicMilliseconds(); }

    // False when the transfer must end here.
    bool Head() {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        if (code < 200)
            return true; // an interim answer; the final one follows
        headDone = true;
        status = static_cast<int>(code);
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        const std::optional<std::int64_t> declared =
            length >= 0 ? std::optional<std::int64_t>(length) : std::nullopt;
        try {
            if (!onHead(status, declared)) {
                stopped = true;
                return false;
            }
        } catch (...) {
            handlerFailure = std::current_exception();
            return false;
        }
        return true;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        transfer.Touch();
        const std::string_view line(data, length);
        if ((line == "\r\n" || line == "\n") && !transfer.headDone && !transfer.Head())
            return 0;
        return length;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        transfer.Touch();
        if (!transfer.headDone && !transfer.Head())
            return 0;
        try {
            if (!transfer.onBody(std::span<const char>(data, length))) {
                transfer.stopped = true;
                return 0;
            }
        } catch (...) {
            transfer.handlerFailure = std::current_exception();
            return 0;
        }
        return length;
    }

    // Our own connect step in place of libcurl's: the racing connect to the
    // address's host, whatever address libcurl holds.
    static curl_socket_t OnOpenSocket(void* user, curlsocktype purpose, curl_sockaddr*) {
        auto& transfer = *static_cast<Transfer*>(user);
        if (purpose != CURLSOCKTYPE_IPCXN)
            return CURL_SOCKET_BAD;
        try {
            Cancellation step = Cancellation::LinkedTo(transfer.cancellation);
            step.CancelAfter(transfer.settings.ConnectTimeout);
            const ConnectContext context{transfer.target.host, transfer.target.port,
                                         transfer.settings.resolver, transfer.settings.Stagger};
            ConnectedSocket socket = ConnectRacing(context, step);
            transfer.Touch();
            return socket.Release();
        } catch (...) {
            transfer.connectFailure = std::current_exception();
            return CURL_SOCKET_BAD;
        }
    }

    static int OnSocketOptions(void*, curl_socket_t, curlsocktype) { return CURL_SOCKOPT_ALREADY_CONNECTED; }
};

HttpClient::Settings HttpClient::DefaultSettings() {
    Settings settings;
    settings.UserAgent = "Vesmar-Shard-Client/" + Version::Number();
    return settings;
}

HttpClient::HttpClient(Settings settings) : settings_(std::move(settings)) {
    InitialiseCurl();
}

HttpClient::~HttpClient() = default;

bool HttpClient::IsAllowedAddress(std::string_view url) {
    return AllowedTarget(url).has_value();
}

std::unique_ptr<HttpClient::Handle> HttpClient::Borrow() {
    {
        std::lock_guard guard(lock_);
        if (!idle_.empty()) {
            std::unique_ptr<Handle> handle = std::move(idle_.back());
            idle_.pop_back();
            return handle;
        }
    }
    return std::make_unique<Handle>();
}

void HttpClient::GiveBack(std::unique_ptr<Handle> handle) {
    std::lock_guard guard(lock_);
    if (idle_.size() < MaxIdleHandles)
        idle_.push_back(std::move(handle));
}

int HttpClient::Get(const std::string& url, std::int64_t rangeFrom, const Cancellation& cancellation,
                    const HeadHandler& onHead, const BodyHandler& onBody) {
    return Get(url, rangeFrom, cancellation,
               HeadLengthHandler([&onHead](int status, std::optional<std::int64_t>) { return onHead(status); }),
               onBody);
}

int HttpClient::Get(const std::string& url, std::int64_t rangeFrom, const Cancellation& cancellation,
                    const HeadLengthHandler& onHead, const BodyHandler& onBody) {
    const std::optional<Target> target = AllowedTarget(url);
    if (!target)
        throw InstallError(InstallError::Kind::InvalidData,
                           "Only https addresses are requested (plain http only on this computer): " + url);
    cancellation.ThrowIfCancelled();

    std::unique_ptr<Handle> handle = Borrow();
    CURL* easy = handle->easy;
    curl_easy_reset(easy);
    Transfer transfer{settings_, *target, cancellation, onHead, onBody, easy};

    const std::string range = rangeFrom > 0 ? std::to_string(rangeFrom) + "-" : std::string();
    // libcurl resolves before it asks for a socket; pin the name so that it
    // does not, since the connect step resolves by itself.
    struct SlistDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    std::unique_ptr<curl_slist, SlistDeleter> pinned;
    if (!target->literal) {
        const std::string pin = target->host + ":" + std::to_string(target->port) + ":127.0.0.1";
        pinned.reset(curl_slist_append(nullptr, pin.c_str()));
        if (!pinned)
            throw std::bad_alloc();
    }

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_blob trusted{settings_.TrustedCertificates.data(), settings_.TrustedCertificates.size(),
                      CURL_BLOB_NOCOPY};
    if (!settings_.TrustedCertificates.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &trusted);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.UserAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(BlockSize));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.ConnectTimeout.count()));
    if (!range.empty())
        curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    if (pinned)
        curl_easy_setopt(easy, CURLOPT_RESOLVE, pinned.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Transfer::OnOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &Transfer::OnSocketOptions);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &transfer);

    CURLM* multi = handle->multi;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
        throw HttpError(std::nullopt, "Could not start the request for " + url);

    std::optional<CURLcode> result;
    bool idle = false;
    std::optional<CURLMcode> broken;
    {
        const Cancellation::Registration wake = cancellation.OnCancel([multi] { curl_multi_wakeup(multi); });
        transfer.Touch();
        bool sent = false;
        const std::int64_t inactivity = settings_.InactivityTimeout.count();
        while (true) {
            int running = 0;
            if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
                broken = code;
                break;
            }
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE)
                    result = message->data.result;
            }
            if (result || cancellation.IsCancelled())
                break;
            // The connect time-out covers everything before the request
            // goes out (the TLS handshake included); silence counts after it.
            if (!sent) {
                long size = 0;
                curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &size);
                if (size > 0) {
                    sent = true;
                    transfer.Touch();
                }
            }
            const std::int64_t quiet = Clock::MonotonicMilliseconds() - transfer.lastActivity;
            if (sent && quiet >= inactivity) {
                idle = true;
                break;
            }
            std::int64_t wait = sent ? std::min<std::int64_t>(inactivity - quiet, PollSliceMs) : PollSliceMs;
            if (const std::optional<std::chrono::milliseconds> left = cancellation.TimeLeft())
                wait = std::min<std::int64_t>(wait, left->count());
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::max<std::int64_t>(wait, 0)), nullptr);
        }
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    GiveBack(std::move(handle));

    if (transfer.handlerFailure)
        std::rethrow_exception(transfer.handlerFailure);
    if (broken)
        throw HttpError(std::nullopt,
                        std::string("The request for ") + url + " failed: " + curl_multi_strerror(*broken));
    if (!result) {
        if (idle)
            throw CancelledError(Cancellation::Cause::TimedOut, "No data came from " + target->host +
                                                                    " for " +
                                                                    Duration(settings_.InactivityTimeout));
        cancellation.ThrowIfCancelled();
    }
    const CURLcode code = result.value_or(CURLE_OK);
    if (code == CURLE_OK || (transfer.stopped && code == CURLE_WRITE_ERROR)) {
        if (!transfer.headDone)
            throw HttpError(std::nullopt, "No answer came from " + target->host);
        return transfer.status;
    }
    if (transfer.connectFailure) {
        try {
            std::rethrow_exception(transfer.connectFailure);
        } catch (const SocketException& e) {
            throw HttpError(std::nullopt, e.what(), transfer.connectFailure);
        }
    }
    cancellation.ThrowIfCancelled();
    std::string message = curl_easy_strerror(code);
    if (transfer.errorText[0] != '\0')
        message += std::string(": ") + transfer.errorText;
    if (code == CURLE_OPERATION_TIMEDOUT)
        throw CancelledError(Cancellation::Cause::TimedOut, message);
    throw HttpError(std::nullopt, message + " (" + target->host + ")");
}

std::string HttpClient::GetBytes(const std::string& url, const Cancellation& cancellation,
                                 std::size_t limit) {
    std::string body;
    bool tooLong = false;
    const int status = Get(
        url, 0, cancellation, [](int answer) { return answer >= 200 && answer <= 299; },
        [&](std::span<const char> block) {
            if (block.size() > limit - body.size()) {
                tooLong = true;
                return false;
            }
            body.append(block.data(), block.size());
            return true;
        });
    if (status < 200 || status > 299)
        throw HttpError(status, "The server answered " + std::to_string(status) + " for " + url);
    if (tooLong)
        throw InstallError(InstallError::Kind::InvalidData,
                           "The answer of " + url + " is longer than " + std::to_string(limit) + " bytes");
    return body;
}

} // namespace VesmarInstall
