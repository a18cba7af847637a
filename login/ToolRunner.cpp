// Runs a system tool to its end with an argument list (never through a shell) and gives its exit code.
#include "login/ToolRunner.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "login/IoError.h"

// Starts a program directly with posix_spawn, hands it this process's environment and blocks until
// it ends. System gives out one shared runner without data of its own, and its Run turns the wait
// status into one integer.
extern char** environ;

namespace VesmarInstall {

namespace {

class SpawnToolRunner final : public ToolRunner {
public:
    int Run(const std::string& program, const std::vector<std::string>& arguments) override {
        std::vector<std::string> args;
        args.reserve(arguments.size() + 1);
        args.push_back(program);
        args.insert(args.end(), arguments.begin(), arguments.end());
        // These pointers lead into the strings of args, so args must be complete before they are
        // taken and must outlive the spawn.
        std::vector<char*> argv;
        for (std::string& argument : args)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        pid_t pid = 0;
        if (const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
            error != 0)
            throw IoError("Could not start " + program + ": " + std::strerror(error));
        int status = 0;
        // A wait interrupted by a signal is repeated, so the child is still reaped.
        while (::waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR)
                throw IoError("Could not wait for " + program + ": " + std::strerror(errno));
        }
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        // Signal 9 gives 137, the same as a tool that exits with 137.
        if (WIFSIGNALED(status))
            return 128 + WTERMSIG(status);
        return -1;
    }
};

} // namespace

ToolRunner& ToolRunner::System() {
    static SpawnToolRunner runner;
    return runner;
}

} // namespace VesmarInstall
