// The installer's HTTP client as every caller makes it, and the fetch of the update manifest.
#include "login/VesmarInstallHttp.h"

#include "login/VesmarInstallManifest.h"

namespace VesmarInstall {

std::unique_ptr<HttpClient> Http() {
    return std::make_unique<HttpClient>(HttpClient::DefaultSettings());
}

Manifest FetchManifest(HttpClient& client, const std::string& address, const Cancellation& cancellation,
                       std::chrono::milliseconds limit) {
    Cancellation limited = Cancellation::LinkedTo(cancellation);
    limited.CancelAfter(limit);
    const std::string bytes = client.GetBytes(address, limited, ManifestMaxBytes);
    return ParseManifest(bytes, address);
}

} // namespace VesmarInstall
