// Program entry of Vesmar Shard.
#include <string>
#include <vector>

#include "app/Bootstrap.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The copy above is what start-up reads; the process list must not show the password.
    Bootstrap::ScrubSecretArguments(argc, argv);
    return Bootstrap::Main(args);
}
