// Reading the data-file override file.
#include "base/files/EOFilesOverrideMap.h"

#include "core/Log.h"
#include "base/io/TextFileReader.h"
#include "core/Unicode.h"
#include "core/Utf.h"

#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

// Folds names for both AddLine and TryGetValue, so the two must keep using it or stored keys stop
// matching.
std::string LowerInvariant(std::string_view text) {
    return Utf::ToUtf8(Unicode::ToLower(Utf::ToUtf16(text)));
}

} // namespace

EOFilesOverrideMap::EOFilesOverrideMap(std::filesystem::path path) : path_(std::move(path)) {}

void EOFilesOverrideMap::Load() {
    std::error_code ec;
    // The error_code overload keeps a failed file check from throwing; it counts as no override
    // file.
    if (path_.empty() || !std::filesystem::is_regular_file(path_, ec)) {
        Log::Trace("No Override File found, ignoring.");
        return;
    }
    Log::Trace("Loading Override File:\t\t" + path_.string());
    for (const std::string& line : TextFileReader::ReadAllLines(path_)) {
        // Caught per line, so a rejected entry is logged and the lines after it are still read.
        try {
            AddLine(line);
        } catch (const std::exception& e) {
            Log::Warn("Something went wrong when trying to parse EOFileOverride file.");
            Log::Warn(e.what());
        }
    }
}

void EOFilesOverrideMap::AddLine(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && (line[first] == ';' || line[first] == '#'))
        return;

    // The whole line, leading blanks included, must split into exactly two parts.
    const std::size_t equals = line.find('=');
    // "a=b" passes; "a" and "a=b=c" are dropped without a log entry, so a path cannot contain an
    // equals sign.
    if (equals == std::string::npos || line.find('=', equals + 1) != std::string::npos)
        return;
    // Neither half is trimmed: "a.mul = x" is stored under "a.mul " with its blank, and looking up
    // "a.mul" misses it.
    const std::string name = LowerInvariant(std::string_view(line).substr(0, equals));
    const std::string path = line.substr(equals + 1);

    Log::Trace("Override entry: " + name + " => " + path + ".");
    // On a duplicate name emplace keeps the first path; the throw ends up as a warning in Load.
    if (!map_.emplace(name, path).second)
        throw std::runtime_error("An item with the same key has already been added. Key: " + name);
}

// On a miss, path is left untouched.
bool EOFilesOverrideMap::TryGetValue(std::string_view name, std::filesystem::path& path) const {
    const auto it = map_.find(LowerInvariant(name));
    if (it == map_.end())
        return false;
    path = std::filesystem::path(it->second);
    return true;
}
