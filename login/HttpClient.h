// The installer's HTTP client: libcurl over OpenSSL, the racing connect, time limits, cancellation.
//
// Only https addresses are requested, and plain http only to a loopback
// address literal. TLS always verifies the certificate chain and the host
// name. Bodies arrive as stored (no decompression), so byte ranges and
// hashes refer to the stored file. Redirects are not followed and no proxy
// is used: the connect step reaches the address's own host. Safe for
// concurrent requests; each runs on its caller's thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "login/Cancellation.h"
#include "login/Resolver.h"

namespace VesmarInstall {

class HttpClient {
public:
    struct Settings {
        std::string UserAgent;
        // For the whole connect step of one new connection, TLS included.
        std::chrono::milliseconds ConnectTimeout{15000};
        // A request that receives no byte for this long fails as timed out.
        std::chrono::milliseconds InactivityTimeout{60000};
        std::chrono::milliseconds Stagger{250};
        Resolver* resolver = &Resolver::System();
        // PEM certificates to trust besides the system's (a test server's).
        std::string TrustedCertificates;
    };

    // Called once the final answer's headers are in, with its status;
    // returning false ends the transfer there.
    using HeadHandler = std::function<bool(int status)>;
    // The same, with the length the answer declares (none when it declares none).
    using HeadLengthHandler = std::function<bool(int status, std::optional<std::int64_t> declaredLength)>;
    // Each block of the body, at most BlockSize bytes; false stops reading.
    using BodyHandler = std::function<bool(std::span<const char> block)>;

    static constexpr std::size_t BlockSize = 65536;

    // The User-Agent "Vesmar-Shard-Client/<version>" and the limits above.
    static Settings DefaultSettings();

    explicit HttpClient(Settings settings = DefaultSettings());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const Settings& GetSettings() const { return settings_; }

    // A GET of `url`, asking for the bytes from `rangeFrom` to the end when
    // it is above 0. Returns the answer's status. Throws InstallError for an
    // address that may not be requested, HttpError when no answer came or
    // the transfer broke, CancelledError when cancelled or timed out, and
    // whatever a handler throws.
    int Get(const std::string& url, std::int64_t rangeFrom, const Cancellation& cancellation,
            const HeadHandler& onHead, const BodyHandler& onBody);
    int Get(const std::string& url, std::int64_t rangeFrom, const Cancellation& cancellation,
            const HeadLengthHandler& onHead, const BodyHandler& onBody);

    // The whole body of a GET. Throws HttpError (with the status) for an
    // answer outside 200 to 299, InstallError for one longer than `limit`.
    std::string GetBytes(const std::string& url, const Cancellation& cancellation, std::size_t limit);

    // An absolute https address with a host, or http to 127.0.0.0/8 or [::1].
    static bool IsAllowedAddress(std::string_view url);

private:
    struct Handle;
    struct Transfer;

    std::unique_ptr<Handle> Borrow();
    void GiveBack(std::unique_ptr<Handle> handle);

    Settings settings_;
    std::mutex lock_;
    std::vector<std::unique_ptr<Handle>> idle_;
};

} // namespace VesmarInstall
