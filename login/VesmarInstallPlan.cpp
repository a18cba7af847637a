// Planning an installation: which files of the manifest are current and which must be fetched.
#include "login/VesmarInstallPlan.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

#include <openssl/evp.h>

#include "login/NoFollow.h"
#include "login/VesmarUpdates.h"

namespace VesmarInstall {

namespace {

// The number is an argument so that errno is read at the call, before building the exception can
// change it.
[[noreturn]] void ThrowErrno(const char* what, const std::filesystem::path& path, int number) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(number, std::generic_category()));
}

class Descriptor {
public:
    // Takes over the descriptor, and a negative one from a failed open is allowed: the destructor
    // leaves it alone, so the caller can test Get() and throw.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same number twice, and by then it could belong to another open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Quietly, and only where no link on the way could carry it out of the root.
void RemoveLeftoverNext(const std::filesystem::path& root, const std::filesystem::path& dest) {
    // += appends to the file name without a separator, so "a.bin" gives "a.bin.next" in the same
    // folder.
    std::filesystem::path next = dest;
    next += ".next";
    std::error_code error;
    // symlink_status looks at the entry itself, so a link whose target is gone still counts as
    // present.
    if (std::filesystem::symlink_status(next, error).type() == std::filesystem::file_type::not_found)
        return;
    if (NoFollow::IsLinkFree(root, next))
        NoFollow::RemoveFile(next, error);
}

} // namespace

std::int64_t Modified(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        ThrowErrno("cannot read the modification time", path, errno);
    return static_cast<std::int64_t>(info.st_mtime);
}

std::string Hash(const std::filesystem::path& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowErrno("cannot open the file", path, errno);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    // The file is read in pieces of 1 MiB, so memory use does not grow with its size.
    constexpr std::size_t BufferSize = 1 << 20;
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(BufferSize);
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer.get(), BufferSize);
        // A signal can interrupt the read before any byte arrives, and then it is simply repeated.
        // A count of 0 is the end of the file.
        if (count < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno("cannot read the file", path, errno);
        }
        if (count == 0)
            break;
        EVP_DigestUpdate(context.get(), buffer.get(), static_cast<std::size_t>(count));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1)
        throw std::runtime_error("SHA-256 failed");
    // Each byte gives two digits, the high half first: 0xA7 becomes "a7". The case matters because
    // callers compare the result with the manifest's hash as plain text.
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        text += Digits[digest[i] >> 4];
        text += Digits[digest[i] & 0x0F];
    }
    return text;
}

// The checks run from cheap to costly: stat, then the record, then the hash. Without a key or a
// record, as PlanApp calls it, nothing is looked up or written.
bool Current(const std::filesystem::path& path, const FileEntry& entry, const std::optional<std::string>& key,
             Record* record, bool repair) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // No such file, or a file where a folder should be, means the entry has to be fetched. Any
        // other error, such as a denied permission, stops the planning instead of passing for a
        // missing file.
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        ThrowErrno("cannot examine the file", path, errno);
    }
    if (!S_ISREG(info.st_mode) || static_cast<std::int64_t>(info.st_size) != entry.Size)
        return false;
    // Taken before the content is hashed: if the file is written to in a later second, the
    // recorded time no longer matches and the next check hashes it again.
    const auto modified = static_cast<std::int64_t>(info.st_mtime);
    if (!repair && key && record) {
        const auto found = record->find(*key);
        if (found != record->end() && found->second.Sha256 == entry.Sha256 &&
            found->second.Modified == modified)
            return true;
    }
    // On a mismatch the old record entry stays as it was; only a match changes the record.
    if (Hash(path) != entry.Sha256)
        return false;
    // This changes the record in memory only; it lasts once SaveRecord has written it.
    if (key && record)
        (*record)[*key] = Installed{entry.Size, entry.Sha256, modified};
    return true;
}

std::vector<Job> PlanData(const std::filesystem::path& root, const Manifest& manifest, Record& record,
                          bool repair, Progress& progress) {
    std::vector<Job> jobs;
    const std::filesystem::path data = root / "data";
    for (const FileEntry& entry : manifest.Data) {
        // The key always uses "/" after the prefix and is the same text that Dropped builds, so
        // both find the same record entry.
        std::string key = std::string(DataPrefix) + entry.Path;
        std::filesystem::path dest = data / entry.Path;
        if (Current(dest, entry, key, &record, repair))
            RemoveLeftoverNext(root, dest);
        else
            jobs.push_back(Job{std::move(key), std::move(dest), entry});
        // Counts files that are current and files that need fetching alike, so a full pass adds
        // the number of entries in manifest.Data.
        progress.Examined.fetch_add(1);
    }
    return jobs;
}

std::vector<Job> PlanApp(const AppLayout& layout, const ClientBuild& build, Progress& progress) {
    std::vector<Job> jobs;
    for (const FileEntry& entry : build.Files) {
        // A file that the layout has no place for gives no job but still counts as examined.
        if (const std::optional<std::filesystem::path> dest = layout.Map(entry.Path)) {
            // No record is passed and repair is true, so a changed program file is found even if
            // its size and time are unchanged.
            if (!Current(*dest, entry, std::nullopt, nullptr, true))
                jobs.push_back(Job{entry.Path, *dest, entry});
        }
        progress.Examined.fetch_add(1);
    }
    return jobs;
}

// Only names the keys; neither the files nor the record are touched. With "data/a" and "data/b" in
// the record and only "a" in the manifest, the result is "data/b".
std::vector<std::string> Dropped(const Manifest& manifest, const Record& record) {
    std::unordered_set<std::string> listed;
    listed.reserve(manifest.Data.size());
    for (const FileEntry& entry : manifest.Data)
        listed.insert(std::string(DataPrefix) + entry.Path);
    std::vector<std::string> dropped;
    for (const auto& [key, installed] : record) {
        if (!key.starts_with(DataPrefix) || listed.contains(key))
            continue;
        // A key that is not a safe path below "data" is never a file to delete.
        if (VesmarUpdates::SafePath(std::string_view(key).substr(DataPrefix.size())))
            dropped.push_back(key);
    }
    return dropped;
}

} // namespace VesmarInstall
