// The installer's HTTP client as every caller makes it, and the fetch of the update manifest.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "login/Cancellation.h"
#include "login/HttpClient.h"
#include "login/Manifest.h"

namespace VesmarInstall {

// The manifest fetch's own limit, and the most it reads.
constexpr std::chrono::milliseconds ManifestTimeLimit{20000};
constexpr std::size_t ManifestMaxBytes = 32 * 1024 * 1024;

// A new client with the installer's settings; each caller makes its own.
std::unique_ptr<HttpClient> Http();

// GETs the manifest and parses it, "files_url" resolved against `address`.
// Fails as timed out (CancelledError) once `limit` has passed; otherwise
// throws what HttpClient::GetBytes and ParseManifest throw.
Manifest FetchManifest(HttpClient& client, const std::string& address,
                       const Cancellation& cancellation = Cancellation(),
                       std::chrono::milliseconds limit = ManifestTimeLimit);

} // namespace VesmarInstall
