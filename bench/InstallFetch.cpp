// Downloads by four workers from a loopback file server, and a run whose files are all complete.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <vector>


#include "login/VesmarInstallFetch.h"
#include "support/BenchFolder.h"
#include "support/Sha256Hex.h"
#include "support/TestHttpServer.h"

namespace {

// 32 files of 1 MiB make a total of 33,554,432 bytes for each full run.
constexpr int FileCount = 32;
constexpr std::size_t FileSize = 1 << 20;

std::string Sha256Of(const std::string& content) {
    return TestSupport::Sha256Hex(content);
}

struct Store {
    TestSupport::TestHttpServer server;
    std::vector<VesmarInstall::Job> jobs;
    std::int64_t total = 0;
};

Store& Prepared() {
    // The store must come before the folder: the folder's callback fills it with jobs and served
    // files. Both are built once and last until the program ends.
    static Store store;
    static const TestSupport::BenchFolder folder("install_fetch", [](const std::filesystem::path& root) {
        for (int i = 0; i < FileCount; ++i) {
            std::string content(FileSize, '\0');
            for (std::size_t b = 0; b < content.size(); ++b)
                content[b] = static_cast<char>((b * 131 + static_cast<std::size_t>(i) * 7) >> 3);
            const std::string sha = Sha256Of(content);
            store.server.Serve("/files/" + sha, content);
            const std::string path = "file" + std::to_string(i) + ".mul";
            store.jobs.push_back({"data/" + path,
                                  root / "data" / path,
                                  {path, static_cast<std::int64_t>(content.size()), sha, false}});
            store.total += static_cast<std::int64_t>(content.size());
        }
    });
    return store;
}

void FourWorkersOnLoopback(benchmark::State& state) {
    Store& store = Prepared();
    VesmarInstall::HttpClient client;
    for (auto _ : state) {
        // Targets left by an earlier pass would count as complete, so they are deleted before each
        // run, outside the timing. On the first pass there may be nothing to delete, which remove
        // accepts.
        state.PauseTiming();
        for (const VesmarInstall::Job& job : store.jobs)
            std::filesystem::remove(job.Dest);
        state.ResumeTiming();
        // A new counter for each pass, since it is compared with the total of a single run.
        VesmarInstall::Progress progress;
        const VesmarInstall::FetchResults results = VesmarInstall::Fetch(
            client, store.server.Url("/files/"), store.jobs, "", progress, VesmarInstall::Cancellation());
        if (progress.Bytes != store.total)
            state.SkipWithError("the byte counter does not add up");
        benchmark::DoNotOptimize(results.data());
    }
    state.SetBytesProcessed(state.iterations() * store.total);
}
// Real time is measured because the work is done by other threads, which the CPU time of the
// calling thread would not show.
BENCHMARK(FourWorkersOnLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every target already holds its file: each is hashed, none is asked for.
void EveryFileComplete(benchmark::State& state) {
    Store& store = Prepared();
    VesmarInstall::HttpClient client;
    // An untimed run first brings in whatever is absent, so this benchmark does not depend on the
    // other having run before it.
    VesmarInstall::Progress first;
    VesmarInstall::Fetch(client, store.server.Url("/files/"), store.jobs, "", first,
                         VesmarInstall::Cancellation());
    // Taken after that first run, so the difference below holds only requests made by the timed
    // passes.
    const std::size_t before = store.server.Requests().size();
    for (auto _ : state) {
        VesmarInstall::Progress progress;
        const VesmarInstall::FetchResults results = VesmarInstall::Fetch(
            client, store.server.Url("/files/"), store.jobs, "", progress, VesmarInstall::Cancellation());
        benchmark::DoNotOptimize(results.data());
    }
    const std::size_t requests = store.server.Requests().size() - before;
    state.counters["requests"] = static_cast<double>(requests);
    // Even a single request means a complete file was not recognised, and the timing would then
    // include downloading.
    if (requests != 0)
        state.SkipWithError("a complete file was asked for");
    // These are the bytes of the files checked on disk, as nothing is downloaded here.
    state.SetBytesProcessed(state.iterations() * store.total);
}
BENCHMARK(EveryFileComplete)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
