// The published update manifest: the game data files, the file store and the client builds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "login/ClientBuild.h"
#include "login/FileEntry.h"

namespace VesmarInstall {

struct Manifest {
    // The release's publication stamp, carried as text.
    std::string Published;
    // The file store's base address, already resolved against the manifest's own.
    std::string FilesUrl;
    // The game data files, in manifest order.
    std::vector<FileEntry> Data;
    // By platform key ("macos-x64").
    std::map<std::string, ClientBuild> Clients;

    friend bool operator==(const Manifest&, const Manifest&) = default;
};

} // namespace VesmarInstall
