// One platform's client build in the update manifest: its version and the files of its bundle.
#pragma once

#include <string>
#include <vector>

#include "login/FileEntry.h"

namespace VesmarInstall {

struct ClientBuild {
    // Dotted, such as "0.4.62".
    std::string Version;
    // Every file of the bundle, in manifest order.
    std::vector<FileEntry> Files;

    friend bool operator==(const ClientBuild&, const ClientBuild&) = default;
};

} // namespace VesmarInstall
