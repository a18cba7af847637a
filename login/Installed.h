// What the installation record knows of one installed file, and the record itself.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace VesmarInstall {

struct Installed {
    std::int64_t Size = 0;
    // As the manifest gave it: 64 lower-case hexadecimal digits.
    std::string Sha256;
    // The last write time in whole seconds since 1970-01-01 UTC.
    std::int64_t Modified = 0;

    std::string ToString() const;
    friend bool operator==(const Installed&, const Installed&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Installed& installed) {
        return out << installed.ToString();
    }
};

// launcher.json in memory: "data/" + manifest path to what was installed there.
// Keys compare byte by byte, so case matters.
using Record = std::map<std::string, Installed>;

// The start of every game data key in the record.
inline constexpr std::string_view DataPrefix = "data/";

} // namespace VesmarInstall
