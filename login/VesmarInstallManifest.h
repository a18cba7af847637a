// Reading the published update manifest, and the order of dotted versions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "login/InstallError.h"
#include "login/Manifest.h"

namespace VesmarInstall {

// Whether version `a` is newer than `b`, part by part at ".", a missing or
// unreadable part counting as 0: "0.4.62" is newer than "0.4.9" and equal to "0.4.62.0".
bool Newer(std::string_view a, std::string_view b);

// The manifest in `bytes` (UTF-8 JSON), fetched from `address`. Throws
// InstallError: InvalidData for a "format" other than 1 (the "too old" text,
// in the interface language) and for an entry whose path, hash or size the
// checks refuse; KeyNotFound, WrongKind, Format or Json for a document that
// does not have the manifest's shape.
Manifest ParseManifest(std::string_view bytes, std::string_view address);

// `reference` resolved against `base` (RFC 3986); nothing when the result is no address.
std::optional<std::string> ResolveAddress(std::string_view base, std::string_view reference);

} // namespace VesmarInstall
