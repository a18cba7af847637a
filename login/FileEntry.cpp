// One file of the update manifest: its path, size, SHA-256 and whether it must be executable.
#include "login/FileEntry.h"

namespace VesmarInstall {

std::string FileEntry::ToString() const {
    return "FileEntry { Path = " + Path + ", Size = " + std::to_string(Size) + ", Sha256 = " + Sha256 +
           ", Exec = " + (Exec ? "True" : "False") + " }";
}

} // namespace VesmarInstall
