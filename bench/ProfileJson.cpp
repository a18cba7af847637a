// Load and save of a full profile.json: in memory and through the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "config/ConfigurationResolver.h"
#include "config/ProfileJsonContext.h"

namespace {

// Times the way of one sample profile to JSON text and back, first in memory and then through a
// real file. All four benchmarks use the same sample, so their figures can be compared. The file
// benchmarks make their folder before the timed loop and remove it after.
Profile SampleProfile() {
    Profile profile;
    profile.VesmarHotbarBars = std::string(2000, 'h');
    // Quotes, backslashes and the line break need escaping in JSON, so both writing and parsing go
    // through their escape handling, and the last letters are outside ASCII.
    profile.VesmarAssistantRoutes = "route \"one\"\n\\path\\ çé";
    profile.DefaultScale = 1.25f;
    return profile;
}

std::filesystem::path BenchFolder() {
    // The process id keeps two runs at the same time out of each other's files.
    auto folder =
        std::filesystem::temp_directory_path() / ("vesmar-bench-profile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void ProfileSerialize(benchmark::State& state) {
    const Profile profile = SampleProfile();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ConfigurationResolver::Serialize(profile, ProfileJsonContext::get_Profile()));
}
BENCHMARK(ProfileSerialize);

void ProfileParse(benchmark::State& state) {
    // The text is made once before the loop, so only parsing is timed.
    const std::string text =
        ConfigurationResolver::Serialize(SampleProfile(), ProfileJsonContext::get_Profile());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ConfigurationResolver::Parse(text, ProfileJsonContext::get_Profile(), false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ProfileParse);

void ProfileLoadFile(benchmark::State& state) {
    const auto path = BenchFolder() / "profile.json";
    ConfigurationResolver::Save(SampleProfile(), path, ProfileJsonContext::get_Profile());
    for (auto _ : state)
        benchmark::DoNotOptimize(ConfigurationResolver::Load(path, ProfileJsonContext::get_Profile(), false));
    // Removes the whole folder, not just the file. BenchFolder makes it again on the next call.
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(ProfileLoadFile);

// Includes the flush to disk and the rename that keep the file whole.
void ProfileSaveFile(benchmark::State& state) {
    const auto path = BenchFolder() / "profile.json";
    const Profile profile = SampleProfile();
    for (auto _ : state)
        ConfigurationResolver::Save(profile, path, ProfileJsonContext::get_Profile());
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(ProfileSaveFile);

} // namespace
