// The one-time disposal of a data-file loader and its look-up of required files.
#include "base/files/EOFileLoader.h"

#include "base/files/EOFileFolder.h"

#include <system_error>

bool EOFileLoader::IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::filesystem::path EOFileLoader::RequiredPath(std::string_view name) const {
    std::filesystem::path path = folder_.GetEOFilePath(name);
    if (!IsFile(path))
        throw FileNotFoundError(path);
    return path;
}

void EOFileLoader::Dispose() {
    if (isDisposed_)
        return;
    isDisposed_ = true;
    ClearResources();
}
