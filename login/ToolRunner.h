// Runs a system tool to its end with an argument list (never through a shell) and gives its exit code.
#pragma once

#include <string>
#include <vector>

namespace VesmarInstall {

class ToolRunner {
public:
    virtual ~ToolRunner() = default;

    // Waits without a time limit; a tool ended by a signal gives 128 + the
    // signal's number. Throws IoError when the program cannot be started.
    virtual int Run(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // Spawns the program and waits for it; the process is always reaped.
    static ToolRunner& System();
};

} // namespace VesmarInstall
