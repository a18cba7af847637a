// The self-update: staging a verified copy of the new bundle, swapping it in and starting it.
#include "login/VesmarInstallSelfUpdate.h"

#include <set>
#include <system_error>

#include <sys/stat.h>

#include "core/Log.h"
#include "base/text/Vesmar.h"
#include "login/InstallError.h"
#include "login/IoError.h"
#include "login/NoFollow.h"
#include "login/VesmarInstall.h"
#include "login/VesmarInstallFetch.h"
#include "login/VesmarInstallPlan.h"

namespace VesmarInstall {

namespace fs = std::filesystem;

namespace {

// lstat does not follow links, so a link with a missing target still counts as existing and gets
// cleared or refused like anything else. Any failure of lstat reads as absent.
bool Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A link to a folder does not pass: work on the staged copy must not end up in a folder elsewhere.
bool IsRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

void RemoveTree(const fs::path& path) {
    std::error_code error;
    if (!NoFollow::RemoveTree(path, error))
        throw fs::filesystem_error("cannot delete the folder", path, error);
}

// The build's files in the staged copy, and every folder on their way, so
// that a link the bundle uses as a folder on such a way is no stray.
struct Listed {
    std::set<fs::path> files;
    std::set<fs::path> ways;

    // For root /r and file /r/a/b/c the ways are /r/a/b and /r/a; the root itself is left out.
    // has_relative_path ends the climb at the top if the file is not below the root.
    void Add(const fs::path& root, const fs::path& file) {
        files.insert(file);
        for (fs::path folder = file.parent_path(); folder != root && folder.has_relative_path();
             folder = folder.parent_path())
            ways.insert(folder);
    }
    bool Keeps(const fs::path& path) const { return files.contains(path) || ways.contains(path); }
};

// Every entry under `folder` that is not a folder (a link counts as a file
// and is not followed) and that the list does not keep.
std::vector<fs::path> Strays(const fs::path& folder, const Listed& listed) {
    // The paths are gathered first, so StageApp deletes them only after the walk has ended.
    std::vector<fs::path> strays;
    // Without the follow option the walk does not enter linked folders, so nothing outside the
    // bundle is listed.
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::none);
         it != fs::recursive_directory_iterator(); ++it) {
        // Folders are never strays, so one that the new build no longer uses stays behind, empty
        // or not.
        if (it->symlink_status().type() == fs::file_type::directory)
            continue;
        if (!listed.Keeps(it->path()))
            strays.push_back(it->path());
    }
    return strays;
}

} // namespace

void Run(const std::string& program, const std::vector<std::string>& arguments, ToolRunner& runner) {
    const int code = runner.Run(program, arguments);
    if (code != 0)
        throw IoError(fs::path(program).filename().string() + " failed (" + std::to_string(code) + ")");
}

// Every doubt, including any exception on the way, answers false. That costs StageApp a fresh copy
// but never lets an unchecked one through.
bool StagedMatches(const AppLayout& staged, const fs::path& stagedPath, const ClientBuild& build) {
    try {
        if (!IsRealFolder(stagedPath))
            return false;
        Listed listed;
        for (const FileEntry& entry : build.Files) {
            const std::optional<fs::path> path = staged.Map(entry.Path);
            if (!path)
                continue;
            listed.Add(stagedPath, *path);
            std::error_code error;
            // The size is compared first, so a file of the wrong length is refused without being
            // read. `error` is tested after file_size has set it.
            if (!fs::is_regular_file(*path, error) ||
                static_cast<std::int64_t>(fs::file_size(*path, error)) != entry.Size || error ||
                Hash(*path) != entry.Sha256)
                return false;
        }
        // An extra file is a mismatch too: the copy must hold the build's files and nothing more.
        return Strays(stagedPath, listed).empty();
    } catch (const std::exception&) {
        return false;
    }
}

void StageApp(HttpClient& client, const Manifest& manifest, const ClientBuild& build, const AppLayout& layout,
              const std::vector<Job>& jobs, Progress& progress, const Cancellation& cancellation,
              ToolRunner& runner) {
    // macOS runs a quarantined app from a read-only place with this folder in its path, where the
    // bundle cannot be replaced. This is checked before anything is copied or fetched.
    if (layout.Bundle.string().find("/AppTranslocation/") != std::string::npos)
        throw IoError(
            Vesmar::Text("Move Vesmar Shard to the Applications folder so it can update itself.",
                         "Mova o Vesmar Shard para a pasta Aplicativos para ele poder se atualizar."));
    const fs::path staged = StagedBundle(layout);
    // The same folder with the staged bundle in place of the running one, so Map gives places
    // inside the copy.
    const AppLayout stagedLayout{layout.Dir, staged};

    if (Exists(staged)) {
        // A complete copy left by an earlier run is used again. The size of all jobs is added at
        // once, so the byte count moves on as if they had been downloaded.
        if (StagedMatches(stagedLayout, staged, build)) {
            progress.Bytes.fetch_add(TotalSize(jobs));
            return;
        }
        // CopyBundle needs a destination that does not exist.
        RemoveTree(staged);
    }

    // Starting from the running bundle means that only the files in `jobs` have to be fetched; the
    // unchanged ones come with the copy.
    CopyBundle(layout.Bundle, staged, runner);

    std::vector<Job> retargeted;
    retargeted.reserve(jobs.size());
    for (const Job& job : jobs) {
        // The jobs were planned against the running bundle. They are pointed at the copy, so the
        // running app stays untouched until the swap.
        if (std::optional<fs::path> dest = stagedLayout.Map(job.Entry.Path))
            retargeted.push_back(Job{job.Key, std::move(*dest), job.Entry});
    }
    Fetch(client, manifest.FilesUrl, retargeted, "", progress, cancellation);

    // Every file of the build is hashed, not just the fetched ones, because the copied files may
    // have changed since the plan was made.
    Listed listed;
    for (const FileEntry& entry : build.Files) {
        const std::optional<fs::path> path = stagedLayout.Map(entry.Path);
        if (!path)
            continue;
        listed.Add(staged, *path);
        std::error_code error;
        if (!fs::is_regular_file(*path, error) || Hash(*path) != entry.Sha256) {
            // A copy that is not what was published is never kept for a swap.
            std::error_code ignored;
            if (!NoFollow::RemoveTree(staged, ignored))
                Log::Warn("Vesmar: could not delete the staged update " + staged.string() + ": " +
                          ignored.message());
            throw InstallError(InstallError::Kind::InvalidData,
                               entry.Path + ": the update did not come out as published");
        }
        Keep(*path, entry);
    }
    // Files of the old build that the new one dropped came along with the copy. Left there, they
    // would end up in the new app and make StagedMatches refuse this copy next time.
    for (const fs::path& stray : Strays(staged, listed)) {
        std::error_code error;
        if (!NoFollow::RemoveFile(stray, error))
            throw fs::filesystem_error("cannot delete a file the update does not list", stray, error);
    }
}

void MoveFolder(const fs::path& from, const fs::path& to) {
    // On POSIX systems a rename silently replaces an empty folder, so an existing destination is
    // refused beforehand.
    if (Exists(to))
        throw fs::filesystem_error("cannot move the folder over an existing one", from, to,
                                   std::make_error_code(std::errc::file_exists));
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        throw fs::filesystem_error("cannot move the folder", from, to, error);
}

void SwapApp(const AppLayout& layout, const FolderMove& move) {
    const fs::path staged = StagedBundle(layout);
    const fs::path old = OldBundle(layout);
    // Checked before anything is moved, so a missing staged copy leaves the app where it is.
    if (!IsRealFolder(staged))
        throw IoError("There is no staged update at " + staged.string());
    // An old bundle left by an earlier swap has to go first, since MoveFolder refuses an existing
    // destination.
    if (Exists(old))
        RemoveTree(old);
    // Outside the try because there is nothing to put back if this first move fails.
    move(layout.Bundle, old);
    try {
        move(staged, layout.Bundle);
    } catch (...) {
        // The app's place is empty at this point, so the old bundle is moved back. A failure of
        // that is only logged, and the `throw` below still passes on the error that stopped the
        // swap.
        try {
            move(old, layout.Bundle);
        } catch (const std::exception& e) {
            Log::Error(std::string("Vesmar: could not move the app back into place: ") + e.what());
        }
        throw;
    }
}

void SelfUpdate(HttpClient& client, const Manifest& manifest, const ClientBuild& build,
                const AppLayout& layout, const std::vector<Job>& jobs, Progress& progress,
                const Cancellation& cancellation, ToolRunner& runner,
                PlatformHelper::ProcessStarter& starter) {
    // The order matters: staging does the long work that can fail or be cancelled without touching
    // the running app, the swap needs the finished copy, and the relaunch must come last to start
    // the new build.
    StageApp(client, manifest, build, layout, jobs, progress, cancellation, runner);
    SwapApp(layout);
    Relaunch(layout, starter);
}

} // namespace VesmarInstall
