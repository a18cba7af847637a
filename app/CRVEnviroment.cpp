// Process-wide environment values: the program folder and the run-time modes.
#include "app/CRVEnviroment.h"

#include <optional>

namespace {
// An empty optional means the folder has not been taken yet.
std::optional<std::filesystem::path>& Folder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
} // namespace

const std::filesystem::path& CRVEnviroment::ProgramFolder() {
    auto& folder = Folder();
    // Taken once: a later change of the working directory does not move the folder until
    // SetProgramFolderForTests resets it.
    if (!folder)
        folder = std::filesystem::current_path();
    return *folder;
}

void CRVEnviroment::SetProgramFolderForTests(const std::filesystem::path& folder) {
    if (folder.empty())
        Folder().reset();
    else
        Folder() = folder;
}
