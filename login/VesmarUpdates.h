// The update watcher's checks of manifest entries: a safe relative path and a SHA-256 text.
#pragma once

#include <string_view>

class VesmarUpdates {
public:
    // A relative path made of "/"-separated segments that stays below the
    // folder it is joined to: not empty, no leading "/", no "\" or ":", no
    // empty, "." or ".." segment, and no NUL or other control character.
    static bool SafePath(std::string_view path);
    // Exactly 64 lower-case hexadecimal digits.
    static bool IsSha256(std::string_view text);
};
