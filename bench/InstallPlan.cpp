// Planning the game data of an intact installation: 10,000 files whose record matches, none read.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

#include "login/VesmarInstallPlan.h"
#include "support/BenchFolder.h"

namespace {

constexpr int FileCount = 10000;
constexpr std::int64_t Stamp = 1700000000;

struct Installation {
    VesmarInstall::Manifest manifest;
    VesmarInstall::Record record;
};

// Every file's content differs from the hash that the manifest and the record
// give, so a file that the plan reads through shows up as a job.
Installation Fill(const std::filesystem::path& root) {
    Installation installation;
    const std::string listedHash(64, 'a');
    for (int i = 0; i < FileCount; ++i) {
        // A hundred files share a folder: file 1234 lands in folder12/file1234.mul, so the plan
        // walks 100 folders in all.
        const std::string path = "folder" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".mul";
        const std::filesystem::path file = root / "data" / path;
        std::filesystem::create_directories(file.parent_path());
        const std::string content = "content of " + std::to_string(i);
        // The stream is a temporary that closes at the end of this statement. The time has to be
        // set after that, since a later write would move it again.
        std::ofstream(file, std::ios::binary) << content;
        const timespec times[2] = {{Stamp, 0}, {Stamp, 0}};
        ::utimensat(AT_FDCWD, file.c_str(), times, 0);
        const auto size = static_cast<std::int64_t>(content.size());
        installation.manifest.Data.push_back({path, size, listedHash, false});
        // The record's key carries the data/ prefix while the manifest's path is relative to that
        // folder. Size and Stamp repeat what is on disk, which is what makes the record match.
        installation.record["data/" + path] = {size, listedHash, Stamp};
    }
    return installation;
}

// Both benchmarks share this one installation, made on the first call. The lambda assigns to
// installation, so that static has to be declared before the folder.
const Installation& Prepared(const std::filesystem::path*& root) {
    static Installation installation;
    static const TestSupport::BenchFolder folder(
        "install_plan", [](const std::filesystem::path& path) { installation = Fill(path); });
    root = &folder.Path();
    return installation;
}

void Plan(benchmark::State& state, bool repair) {
    const std::filesystem::path* root = nullptr;
    const Installation& installation = Prepared(root);
    // Each run plans with its own copy, so the shared installation stays as filled. The copy is
    // made before the loop and is not timed.
    VesmarInstall::Record record = installation.record;
    std::int64_t hashed = 0;
    for (auto _ : state) {
        VesmarInstall::Progress progress;
        const std::vector<VesmarInstall::Job> jobs =
            VesmarInstall::PlanData(*root, installation.manifest, record, repair, progress);
        hashed += static_cast<std::int64_t>(jobs.size());
        benchmark::DoNotOptimize(jobs.data());
    }
    state.counters["files"] = FileCount;
    // kAvgIterations divides the sum by the rounds: 50,000 jobs over 5 plans show as 10,000.
    state.counters["hashed_per_plan"] =
        benchmark::Counter(static_cast<double>(hashed), benchmark::Counter::kAvgIterations);
    if (!repair && hashed != 0)
        state.SkipWithError("the plan read files that the record vouches for");
}

void PlanDataMatchingRecord(benchmark::State& state) {
    Plan(state, false);
}
BENCHMARK(PlanDataMatchingRecord)->Unit(benchmark::kMillisecond);

// For comparison: the repair flag reads every file.
void PlanDataRepair(benchmark::State& state) {
    Plan(state, true);
}
BENCHMARK(PlanDataRepair)->Unit(benchmark::kMillisecond);

} // namespace
