// Reads and writes the JSON files of the settings and the profiles.
#include "config/ConfigurationResolver.h"

#include "core/FileSystemHelper.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

std::string ConfigurationResolver::RepairBackslashes(std::string_view text) {
    // A backslash next to another one stays as written (the writer's escaped
    // backslash, or a run the user typed); a lone one is a path separator, even
    // where it would start a valid escape: C:\new is a folder, not a line feed.
    std::string repaired;
    repaired.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        repaired += text[i];
        if (text[i] != '\\')
            continue;
        const bool before = i > 0 && text[i - 1] == '\\';
        const bool after = i + 1 < text.size() && text[i + 1] == '\\';
        if (!before && !after)
            repaired += '\\';
    }
    return repaired;
}

JsonNode ConfigurationResolver::ParseDocument(std::string_view text, bool /*repair*/) {
    try {
        return JsonNode::Parse(text);
    } catch (const JsonException&) {
        if (text.find('\\') == std::string_view::npos)
            throw;
    }
    return JsonNode::Parse(RepairBackslashes(text));
}

std::optional<std::string> ConfigurationResolver::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        Log::Warn(path.string() + " not found.");
        return std::nullopt;
    }
    if (std::filesystem::is_directory(path, error))
        throw std::runtime_error("is a folder, not a file");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(std::string("cannot open the file: ") + std::strerror(errno));
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad())
        throw std::runtime_error("cannot read the file");
    std::string text = std::move(content).str();
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

void ConfigurationResolver::WriteFile(const std::filesystem::path& path, std::string_view text,
                                      bool ownerOnly) {
    const std::filesystem::path parent = path.parent_path();
    if (!parent.empty() && !std::filesystem::exists(parent))
        std::filesystem::create_directories(parent);

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const mode_t mode = ownerOnly ? 0600 : 0666;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        ThrowErrno("cannot create " + temporary.string());
    try {
        // A leftover temporary file may carry wider rights than asked for.
        if (ownerOnly && ::fchmod(fd, 0600) != 0)
            ThrowErrno("cannot restrict " + temporary.string());
        if (!FileSystemHelper::WriteAll(fd, text))
            ThrowErrno("cannot write " + temporary.string());
        if (::fsync(fd) != 0)
            ThrowErrno("cannot flush " + temporary.string());
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0)
            ThrowErrno("cannot close " + temporary.string());
    } catch (...) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        ThrowErrno("cannot replace " + path.string());
    }
}

void ConfigurationResolver::SetAside(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error))
        return;
    std::filesystem::path bad = path;
    bad += ".bad";
    std::filesystem::rename(path, bad, error);
    if (error)
        Log::Warn("Cannot keep " + path.string() + " as " + bad.string() + ": " + error.message());
    else
        Log::Warn(path.string() + " could not be read; it was kept as " + bad.string());
}
