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

namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The code unit of a "\uXXXX" at `at` (the backslash), or -1.
int UnicodeEscapeAt(std::string_view text, std::size_t at) {
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        return -1;
    int unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        if (!IsHex(text[i]))
            return -1;
        const char c = text[i];
        unit = unit * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return unit;
}

// Whether a "\uXXXX" that the writer makes stands at `at`: a control character, a quotation
// mark or a surrogate (a character outside the basic plane is two of them).
bool WriterEscapeAt(std::string_view text, std::size_t at) {
    const int unit = UnicodeEscapeAt(text, at);
    return (unit >= 0 && unit < 0x20) || unit == '"' || (unit >= 0xD800 && unit <= 0xDFFF);
}

} // namespace

std::string ConfigurationResolver::RepairBackslashes(std::string_view text) {
    // A backslash next to another one stays as written (the writer's escaped
    // backslash, or a run the user typed); a lone one is a path separator, even
    // where it would start a valid escape: C:\new is a folder, not a line feed.
    // The writer's own escapes also stay: it writes every character that needs
    // one, other than the backslash, as \uXXXX (a control character or a
    // quotation mark) or as a \uXXXX pair of surrogates, which no path holds.
    std::string repaired;
    repaired.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        repaired += text[i];
        if (text[i] != '\\')
            continue;
        const bool before = i > 0 && text[i - 1] == '\\';
        const bool after = i + 1 < text.size() && text[i + 1] == '\\';
        if (before || after)
            continue;
        if (WriterEscapeAt(text, i))
            continue;
        repaired += '\\';
    }
    return repaired;
}

JsonNode ConfigurationResolver::ParseDocument(std::string_view text, bool repair) {
    if (repair)
        return JsonNode::Parse(RepairBackslashes(text));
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
