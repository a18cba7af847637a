// One file that a plan says must be fetched: its record key, where it goes and what it must be.
#pragma once

#include <filesystem>
#include <ostream>
#include <cstdint>
#include <string>
#include <vector>

#include "login/FileEntry.h"

namespace VesmarInstall {

struct Job {
    // "data/" + path for game data; the manifest path for a bundle file.
    std::string Key;
    std::filesystem::path Dest;
    FileEntry Entry;

    std::string ToString() const;
    friend bool operator==(const Job&, const Job&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Job& job) { return out << job.ToString(); }
};

// The bytes the jobs' files hold, by their manifest sizes.
std::int64_t TotalSize(const std::vector<Job>& jobs);

} // namespace VesmarInstall
