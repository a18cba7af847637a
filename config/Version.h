// The program's own version and build configuration.
#pragma once

#include <string>

namespace Version {

// "Vesmar Shard 0.4.62 (Release)".
std::string Text();
// The dotted version alone, "0.4.62".
std::string Number();
// The CMake build type the program was configured with ("Release", "Debug").
std::string BuildType();

} // namespace Version
