// Opening web addresses through the system's opener program.
#include "core/PlatformHelper.h"

#include "core/Log.h"

#include <cstring>
#if defined(__APPLE__)
#include <climits>
#include <cstdint>
#include <mach-o/dyld.h>
#endif
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

class SpawnProcessStarter final : public PlatformHelper::ProcessStarter {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               std::string& error) override {
        std::vector<std::string> args;
        args.reserve(arguments.size() + 1);
        args.push_back(program);
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        pid_t pid = 0;
        const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
        if (rc != 0) {
            error = "Failed to start " + program + ": " + std::strerror(rc);
            return false;
        }
        // Not waited for by the caller; reap it in the background so that it
        // leaves no zombie behind.
        std::thread([pid] {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }).detach();
        return true;
    }
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != b[i])
            return false;
    }
    return true;
}

} // namespace

PlatformHelper::ProcessStarter& PlatformHelper::SystemProcessStarter() {
    static SpawnProcessStarter starter;
    return starter;
}

bool PlatformHelper::IsWebAddress(std::string_view address) {
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return false;
    }
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos)
        return false;
    const std::string_view scheme = address.substr(0, colon);
    if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https"))
        return false;
    std::string_view authority = address.substr(colon + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos)
            return false;
        host = host.substr(1, close - 1);
    } else if (const std::size_t port = host.rfind(':'); port != std::string_view::npos) {
        host = host.substr(0, port);
    }
    if (host.empty())
        return false;
    return host.find_first_of(" \\") == std::string_view::npos;
}

void PlatformHelper::LaunchBrowser(std::string_view address) {
    LaunchBrowser(address, SystemProcessStarter());
}

void PlatformHelper::LaunchBrowser(std::string_view address, ProcessStarter& starter) {
    // Only web pages: anything else could make the opener run a local file.
    if (!IsWebAddress(address)) {
        Log::Error("Not opening the address: only absolute http and https addresses are opened.");
        return;
    }
    const std::string program = IsOSX ? "open" : "xdg-open";
    try {
        std::string error;
        if (!starter.Start(program, {std::string(address)}, error))
            Log::Error(error);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

std::optional<std::filesystem::path> PlatformHelper::ExecutablePath() {
    std::error_code error;
#if defined(__APPLE__)
    char buffer[PATH_MAX];
    std::uint32_t size = sizeof buffer;
    if (_NSGetExecutablePath(buffer, &size) == 0) {
        std::filesystem::path self = std::filesystem::weakly_canonical(buffer, error);
        if (!error)
            return self;
    }
#else
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self;
#endif
    return std::nullopt;
}

std::optional<std::filesystem::path> PlatformHelper::ExecutableFolder() {
    if (std::optional<std::filesystem::path> self = ExecutablePath())
        return self->parent_path();
    return std::nullopt;
}
