// The installer's downloads: four workers, retries, resumed partial files, verification, moving into place.
#include "login/VesmarInstallFetch.h"

#include <cerrno>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <typeinfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Log.h"
#include "base/text/Vesmar.h"
#include "login/CancelledError.h"
#include "login/HttpError.h"
#include "login/InstallError.h"
#include "login/IoError.h"
#include "login/NoFollow.h"
#include "login/VesmarInstallManifest.h"
#include "login/VesmarInstallPlan.h"
#include "login/VesmarInstallRecord.h"
#include "network/SocketErrors.h"

namespace VesmarInstall {

namespace fs = std::filesystem;

namespace {

// Takes the error number as an argument so that callers can save errno before a cleanup call
// changes it.
[[noreturn]] void ThrowErrno(const char* what, const fs::path& path, int number) {
    throw fs::filesystem_error(what, path, std::error_code(number, std::generic_category()));
}

// Whatever lies at the path, a link included.
bool Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The size of a regular file at the path (not through a link); nothing for
// a missing file or anything else.
std::optional<std::int64_t> RegularSize(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either. Other errors are thrown, lest an unreadable place pass for an empty one.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        ThrowErrno("cannot examine the file", path, errno);
    }
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

// The size is compared first because it is cheap; the file is read and hashed only when the size
// fits.
bool Complete(const fs::path& path, const FileEntry& entry) {
    const std::optional<std::int64_t> size = RegularSize(path);
    return size && *size == entry.Size && Hash(path) == entry.Sha256;
}

// For deletions that must succeed before the caller goes on; TryDelete is the form that ignores
// failure.
void Remove(const fs::path& path) {
    std::error_code error;
    if (!NoFollow::RemoveFile(path, error))
        throw fs::filesystem_error("cannot delete the file", path, error);
}

void Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw fs::filesystem_error("cannot move the file", from, to,
                                   std::error_code(errno, std::generic_category()));
}

// A ".part" file held for writing by this attempt alone: a second window
// writing the same file finds it busy.
class PartFile {
public:
    PartFile(const fs::path& path, bool append) : path_(path) {
        // Appending continues a partial file at its end, while truncating starts it over.
        // O_NOFOLLOW makes the open fail if the last part of the path is a link.
        const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
        fd_ = ::open(path.c_str(), flags, 0644);
        if (fd_ < 0)
            ThrowErrno("cannot open the partial file", path, errno);
        // LOCK_NB makes a held lock fail at once instead of blocking the worker where no
        // cancellation could reach it.
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            // A held lock is reported as EBUSY because InUse looks for that value, which in turn
            // makes FetchOne try again later. The number is saved before close() can change errno.
            const int error = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd_);
            // A constructor that throws gets no destructor call, so the descriptor had to be
            // closed here.
            fd_ = -1;
            ThrowErrno("cannot hold the partial file", path, error);
        }
    }
    ~PartFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    void Write(std::span<const char> block) {
        const char* data = block.data();
        std::size_t left = block.size();
        // write() may take less than it is given: if 5,000 bytes of an 8,192-byte block are taken,
        // the next round offers the remaining 3,192. A signal before anything was written just
        // repeats the call.
        while (left > 0) {
            const ssize_t written = ::write(fd_, data, left);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                ThrowErrno("cannot write the partial file", path_, errno);
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }

    // Unlike the destructor, this reports a failed close, which can be the first sign that data
    // was not stored. The member is cleared first so that the destructor does not close the number
    // again.
    void Close() {
        const int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0)
            ThrowErrno("cannot close the partial file", path_, errno);
    }

private:
    fs::path path_;
    int fd_ = -1;
};

std::string Mismatch(const Job& job) {
    return job.Key + Vesmar::Text(": the download did not match the manifest; try again.",
                                  ": o download não confere com o manifesto; tente de novo.");
}

// Files are addressed in the store by their SHA-256, not by their key, so entries with the same
// content share one address.
std::string DownloadAddress(const std::string& filesUrl, const FileEntry& entry) {
    std::optional<std::string> address = ResolveAddress(filesUrl, entry.Sha256);
    if (!address)
        throw InstallError(InstallError::Kind::InvalidData,
                           "The file store's address is not usable: " + filesUrl);
    return std::move(*address);
}

// Gives the error only if its code is in the generic or system category, since only there can the
// number be compared with errno constants such as EBUSY. Otherwise gives null.
const std::system_error* SystemError(const std::exception& failure) {
    const auto* error = dynamic_cast<const std::system_error*>(&failure);
    if (error == nullptr)
        return nullptr;
    const std::error_category& category = error->code().category();
    return category == std::generic_category() || category == std::system_category() ? error : nullptr;
}

// The type of a stored exception can be seen only by throwing it again. A null pointer must be
// sorted out first, as it may not be rethrown.
bool IsSocketFailure(const std::exception_ptr& failure) {
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const SocketException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// One attempt; `added` counts what it added to the byte counter.
Installed Attempt(HttpClient& client, const std::string& filesUrl, const Job& job, const fs::path& target,
                  Progress& progress, const Cancellation& cancellation, std::int64_t& added) {
    const FileEntry& entry = job.Entry;
    // Every byte goes into both counters, so that `added` tells FetchOne how much to take back
    // from the shared progress before another attempt.
    const auto add = [&](std::int64_t count) {
        progress.Bytes.fetch_add(count);
        added += count;
    };

    fs::create_directories(target.parent_path());
    // A file that is already right counts with its full size, as if it had been downloaded, so the
    // progress still adds up.
    if (Complete(target, entry)) {
        add(entry.Size);
        return Keep(target, entry);
    }
    // Built from Dest, not from `target`: a copy staged earlier beside the final file can be moved
    // into place. When `target` is itself the ".next" file, the two paths are equal and the check
    // above has covered it.
    fs::path next = job.Dest;
    next += ".next";
    if (next != target && Exists(next)) {
        if (Complete(next, entry)) {
            Replace(next, target);
            add(entry.Size);
            return Keep(target, entry);
        }
        // A ".next" file that does not match the entry is of no use to this job, and failing to
        // delete it does not stop the download.
        TryDelete(next);
    }

    fs::path part = target;
    part += ".part";
    if (entry.Size == 0) {
        // Written under the partial name and renamed, like every download.
        PartFile(part, false).Close();
        if (Hash(part) != entry.Sha256) {
            TryDelete(part);
            throw InstallError(InstallError::Kind::InvalidData, Mismatch(job));
        }
        Replace(part, target);
        return Keep(target, entry);
    }

    // How many leading bytes are on disk already. For an entry of 1,000 bytes, a partial file of
    // 400 is resumed at 400, one of 1,000 is hashed and used or removed, and one of 1,200 is
    // removed, as it cannot be the start of this file.
    std::int64_t have = 0;
    if (const std::optional<std::int64_t> size = RegularSize(part))
        have = *size;
    else if (Exists(part))
        Remove(part); // a link or a folder in the partial file's place
    if (have == entry.Size) {
        if (Hash(part) == entry.Sha256) {
            Replace(part, target);
            add(entry.Size);
            return Keep(target, entry);
        }
        Remove(part);
        have = 0;
    } else if (have > entry.Size) {
        Remove(part);
        have = 0;
    }

    // Opened only once an answer is accepted, so an error answer leaves the partial file as it was
    // for a later attempt.
    std::optional<PartFile> file;
    // Counts the whole file, the resumed part included, so that it can be compared with the
    // entry's size.
    std::int64_t written = 0;
    bool rangeRefused = false;
    const int status = client.Get(
        DownloadAddress(filesUrl, entry), have, cancellation,
        [&](int answer) {
            // The server cannot serve the range asked for. This is only noted here; the partial
            // file is dropped after the request has ended.
            if (have >= 1 && answer == 416) {
                rangeRefused = true;
                return false;
            }
            if (answer < 200 || answer > 299)
                return false;
            // Only 206 continues from the offset. With 400 bytes on disk, a 206 counts those 400
            // and appends, while a 200 brings the whole file, so the count restarts at 0 and the
            // file is truncated.
            const bool resume = have > 0 && answer == 206;
            if (!resume)
                have = 0;
            add(have);
            written = have;
            file.emplace(part, resume);
            return true;
        },
        [&](std::span<const char> block) {
            file->Write(block);
            const auto length = static_cast<std::int64_t>(block.size());
            written += length;
            add(length);
            // Asks for no more once the answer runs past the entry's size, so a wrong or endless
            // body cannot fill the disk. The size check below then rejects the file.
            return written <= entry.Size;
        });
    if (rangeRefused) {
        // With the partial file gone the next call starts at 0, where a 416 no longer counts as a
        // refused range, so this does not go round in circles. Nothing has been added to the
        // counters yet.
        Remove(part);
        return Attempt(client, filesUrl, job, target, progress, cancellation, added);
    }
    if (status < 200 || status > 299)
        throw HttpError(status, "The file store answered " + std::to_string(status) + " for " + job.Key);
    // Closed before hashing so that a late write error shows up as such and not as a mismatch.
    file->Close();
    if (written != entry.Size || Hash(part) != entry.Sha256) {
        TryDelete(part);
        // A mismatch is not retried by FetchOne, which therefore takes nothing back, so the bytes
        // are withdrawn here. `written` includes the resumed part and so equals all that was
        // added.
        add(-written);
        throw InstallError(InstallError::Kind::InvalidData, Mismatch(job));
    }
    Replace(part, target);
    return Keep(target, entry);
}

// Needs a stored exception, not a null pointer; Fetch calls it from a catch block, where there is
// one.
bool IsCancellation(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const CancelledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// ETXTBSY comes from opening a running program for writing, EBUSY among others from PartFile when
// the lock is held elsewhere.
bool InUse(const std::exception& failure) {
    const std::system_error* error = SystemError(failure);
    return error != nullptr && (error->code().value() == ETXTBSY || error->code().value() == EBUSY);
}

bool Broken(const std::exception& failure) {
    if (InUse(failure))
        return true;
    // A missing status means that no answer came. So 503 is worth another attempt, while 404 is
    // not, since asking again would hardly change it.
    if (const auto* http = dynamic_cast<const HttpError*>(&failure))
        return !http->Status() || *http->Status() >= 500;
    if (dynamic_cast<const SocketException*>(&failure) != nullptr)
        return true;
    // An IoError counts only when a socket failure lies beneath it, so errors of the local disk
    // wrapped in one are not repeated.
    if (const auto* io = dynamic_cast<const IoError*>(&failure))
        return IsSocketFailure(io->Cause());
    // A time limit that ran out may go better next time; a cancellation the user asked for must
    // end the work.
    if (const auto* cancelled = dynamic_cast<const CancelledError*>(&failure))
        return cancelled->IsTimeOut();
    return false;
}

// Broken does not include these two errors, so a denied access ends the job at its first attempt.
bool Refused(const std::exception& failure) {
    const std::system_error* error = SystemError(failure);
    return error != nullptr && (error->code().value() == EACCES || error->code().value() == EPERM);
}

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The readable name is allocated with malloc() and has to be released with free(), which
    // accepts null. If the conversion fails, the raw type name is used.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

} // namespace

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        // typeid on the reference gives the type that was really thrown, not std::exception.
        std::string text = TypeName(typeid(e)) + ": " + e.what();
        std::exception_ptr cause;
        if (const auto* io = dynamic_cast<const IoError*>(&e))
            cause = io->Cause();
        else if (const auto* http = dynamic_cast<const HttpError*>(&e))
            cause = http->Cause();
        // Follows the chain of causes by calling itself, which gives "outer: text ---> inner:
        // text".
        if (cause)
            text += " ---> " + Describe(cause);
        return text;
    } catch (...) {
        return "unknown failure";
    }
}

// Busy and denied files get advice the user can act on in place of the system's wording; any other
// failure shows its own message.
std::string Tell(const std::exception& failure) {
    if (Refused(failure) || InUse(failure))
        return Vesmar::Text(
            "Could not replace a file of the game. Close the other Vesmar Shard windows and try again.",
            "Não foi possível trocar um arquivo do jogo. Feche as outras janelas do Vesmar Shard e tente de "
            "novo.");
    return failure.what();
}

void TryDelete(const fs::path& path) {
    std::error_code ignored;
    NoFollow::RemoveFile(path, ignored);
}

fs::path FreeOldName(const fs::path& path) {
    for (int n = 0; n < 100; ++n) {
        fs::path name = path;
        name += n == 0 ? std::string(".old") : "." + std::to_string(n) + ".old";
        if (!Exists(name))
            return name;
        // TryDelete does not say whether it worked, so the path is looked at again. If ".old" is
        // there and cannot be deleted, ".1.old" is tried next.
        TryDelete(name);
        if (!Exists(name))
            return name;
    }
    throw IoError(Vesmar::Text("Close the other Vesmar Shard windows and try again.",
                               "Feche as outras janelas do Vesmar Shard e tente de novo."));
}

void Replace(const fs::path& source, const fs::path& target) {
    if (::rename(source.c_str(), target.c_str()) == 0)
        return;
    // Saved at once because Exists makes a system call that can overwrite errno, and the final
    // throw needs the first error.
    const int error = errno;
    // ENOENT points to a missing source or folder, which moving the target aside would not cure,
    // so the target is left alone.
    if (error != ENOENT && Exists(target)) {
        Rename(target, FreeOldName(target));
        Rename(source, target);
        return;
    }
    throw fs::filesystem_error("cannot move the file into place", source, target,
                               std::error_code(error, std::generic_category()));
}

// Records the entry's size and hash without checking them, so it may be called only for a file
// that has just been verified.
Installed Keep(const fs::path& path, const FileEntry& entry) {
    struct stat link {};
    // A link the bundle itself holds is left as it is; its target has its own mode.
    if (entry.Exec && !(::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))) {
        // The file is checked and changed through one descriptor, so both steps concern the same
        // file even if the path is given to another one meanwhile. The existing bits are kept:
        // 0644 becomes 0755.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            ThrowErrno("cannot open the file", path, errno);
        struct stat info {};
        // Errors are collected instead of thrown on the spot so that the descriptor is closed
        // first.
        int failure = 0;
        if (::fstat(fd, &info) != 0)
            failure = errno;
        else if (!S_ISREG(info.st_mode))
            failure = EINVAL;
        else if (::fchmod(fd, (info.st_mode & 07777) | 0111) != 0)
            failure = errno;
        ::close(fd);
        if (failure != 0)
            ThrowErrno("cannot make the file executable", path, failure);
    }
    return Installed{entry.Size, entry.Sha256, Modified(path)};
}

Installed FetchOnce(HttpClient& client, const std::string& filesUrl, const Job& job, const fs::path& target,
                    Progress& progress, const Cancellation& cancellation) {
    // Required by Attempt but not used afterwards: with a single attempt there is nothing to take
    // back.
    std::int64_t added = 0;
    return Attempt(client, filesUrl, job, target, progress, cancellation, added);
}

Installed FetchOne(HttpClient& client, const std::string& filesUrl, const Job& job, const fs::path& target,
                   Progress& progress, const Cancellation& cancellation) {
    // Counts the failures so far and picks the wait: after failures one to four it is 2, 5, 10 and
    // 20 seconds, and the fifth failure is final.
    for (std::size_t retry = 0;; ++retry) {
        std::int64_t added = 0;
        try {
            return Attempt(client, filesUrl, job, target, progress, cancellation, added);
        } catch (const std::exception& failure) {
            // Rethrown unchanged, so the caller sees the real type. A failure during a
            // cancellation is not retried even if it is of a transient kind.
            if (!Broken(failure) || cancellation.IsCancelled())
                throw;
            // The next attempt counts the kept part again. If 400 of 1,000 bytes arrived, 400 are
            // taken off here and added back when the download resumes.
            progress.Bytes.fetch_add(-added);
            if (retry >= RetryDelays.size()) {
                const std::string text =
                    InUse(failure)
                        ? Vesmar::Text(": another Vesmar Shard window is using this file. Close every Vesmar "
                                       "Shard window and try again.",
                                       ": outra janela do Vesmar Shard está usando este arquivo. Feche todas "
                                       "as janelas do Vesmar Shard e tente de novo.")
                        : Vesmar::Text(
                              ": the connection to the server dropped during the download. Check your "
                              "connection and try again.",
                              ": a conexão com o servidor caiu durante o download. Confira sua "
                              "conexão e tente de novo.");
                throw IoError(job.Key + text, std::current_exception());
            }
            const std::chrono::seconds delay = RetryDelays[retry];
            Log::Warn("Vesmar: " + job.Key + " broke off (" + failure.what() + "); asking again in " +
                      std::to_string(delay.count()) + " s");
        }
        // Placed after the catch block, so the failure is released before the wait. A true result
        // means that the cancellation came, and the job ends instead of starting over.
        if (cancellation.Wait(RetryDelays[retry]))
            cancellation.ThrowIfCancelled();
    }
}

FetchResults Fetch(HttpClient& client, const std::string& filesUrl, const std::vector<Job>& jobs,
                   const std::string& suffix, Progress& progress, const Cancellation& cancellation) {
    // Shared by the workers: `queueLock` guards both the queue and the first failure,
    // `resultsLock` only the results. It lives until all workers are joined.
    struct Run {
        std::mutex queueLock;
        std::deque<Job> queue;
        std::exception_ptr firstFailure;
        std::mutex resultsLock;
        FetchResults results;
    } run;
    run.queue.assign(jobs.begin(), jobs.end());
    // One worker's failure stops the others through this object, while the caller's own remains
    // uncancelled; comparing the two later tells who cancelled.
    Cancellation linked = Cancellation::LinkedTo(cancellation);

    const auto work = [&] {
        while (true) {
            std::optional<Job> job;
            {
                // Held only to take a job, never during a download, so the workers really run side
                // by side. With fewer jobs than workers, the spare ones find the queue empty and
                // return.
                std::lock_guard guard(run.queueLock);
                if (run.queue.empty())
                    return;
                job = std::move(run.queue.front());
                run.queue.pop_front();
            }
            fs::path target = job->Dest;
            target += suffix;
            try {
                Installed installed = FetchOne(client, filesUrl, *job, target, progress, linked);
                progress.Fetched.fetch_add(1);
                std::lock_guard guard(run.resultsLock);
                run.results.emplace_back(std::move(*job), std::move(installed));
            } catch (...) {
                const std::exception_ptr failure = std::current_exception();
                // Another worker's failure cancelled this one: not a failure of its own.
                const bool echo =
                    IsCancellation(failure) && linked.IsCancelled() && !cancellation.IsCancelled();
                {
                    // Only the first real failure is kept. Emptying the queue under the same lock
                    // ensures that no worker takes another job after it.
                    std::lock_guard guard(run.queueLock);
                    run.queue.clear();
                    if (!run.firstFailure && !echo)
                        run.firstFailure = failure;
                }
                // Breaks off the downloads still running in the other workers; their cancellations
                // arrive in this same handler and are recognised as echoes.
                linked.Cancel();
                return;
            }
        }
    };

    std::vector<std::thread> workers;
    try {
        for (int i = 0; i < FetchWorkers; ++i)
            workers.emplace_back(work);
    } catch (...) {
        // Starting a thread can fail after others are running. Those must be stopped and joined,
        // because destroying a thread that is still joinable ends the program.
        linked.Cancel();
        for (std::thread& worker : workers)
            worker.join();
        throw;
    }
    for (std::thread& worker : workers)
        worker.join();

    // The caller's cancellation takes precedence over a failure that a worker recorded.
    cancellation.ThrowIfCancelled();
    if (run.firstFailure)
        std::rethrow_exception(run.firstFailure);
    // A member of a local is not moved on return by itself, so without std::move the whole list
    // would be copied.
    return std::move(run.results);
}

void ApplyData(HttpClient& client, const fs::path& root, const Manifest& manifest,
               const std::vector<Job>& jobs, Record& record, Progress& progress,
               const Cancellation& cancellation) {
    try {
        // Fetch returns either all results or none, so after a failure the record gains no entries
        // from this run. Files that did arrive are found complete by the next attempt.
        for (auto& [job, installed] : Fetch(client, manifest.FilesUrl, jobs, "", progress, cancellation))
            record[job.Key] = installed;
    } catch (...) {
        // What the plan verified by hashing is kept either way.
        try {
            SaveRecord(root, record);
        } catch (const std::exception& e) {
            // Only logged, so that the download's failure, rethrown below, is not hidden by a
            // second one.
            Log::Warn(std::string("Vesmar: could not save launcher.json: ") + e.what());
        }
        throw;
    }
    // Saved before anything is deleted, so the new files stay recorded even if a deletion throws.
    SaveRecord(root, record);

    for (const std::string& key : Dropped(manifest, record)) {
        const fs::path path = root / key;
        // With a linked folder on the way, the path could lead outside the root, and a file that
        // is not the game's would be deleted.
        if (NoFollow::IsLinkFree(root, path)) {
            fs::path next = path;
            next += ".next";
            TryDelete(next);
            // Throws on failure, which ends the loop before the key is erased, so the saved record
            // still lists the file.
            Remove(path);
        } else {
            Log::Warn("Vesmar: not deleting " + path.string() + ": a folder on its way is a link");
        }
        // The key is forgotten even when the file was left in place behind a link, so it is not
        // tried again from this record.
        record.erase(key);
    }
    SaveRecord(root, record);
}

} // namespace VesmarInstall
