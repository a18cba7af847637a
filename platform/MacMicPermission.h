// MacMicPermission: AVFoundation's microphone authorization status, asked without prompting.
#pragma once

#include <optional>

namespace Platform {

// AVAuthorizationStatus for the audio media type; none when AVFoundation is not loaded.
std::optional<int> MacMicAuthorizationStatus();

} // namespace Platform
