// The loopback room server as a program: test-room-server --secret-file <file> [options]; runs
// until SIGINT or SIGTERM. The secret is read from a file so that it never stands in a command line.
#include "support/room/RoomServer.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include <pthread.h>

namespace {

constexpr const char* Usage =
    "usage: test-room-server --secret-file <file> [--api-key <key>] [--port <n>] [--print-token <identity>:<room>]\n"
    "  --secret-file  the HS256 key of the tokens, the file's first line\n"
    "  --api-key      the tokens' issuer (default testkey)\n"
    "  --port         the loopback port (0 or none: a free one, printed)\n"
    "  --print-token  prints a token of an hour for that identity and room\n";

} // namespace

int main(int argc, char** argv) {
    TestSupport::RoomServerOptions options;
    std::string tokenFor;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--secret-file" && hasValue) {
            std::ifstream file(argv[++i]);
            std::getline(file, options.apiSecret);
        } else if (arg == "--api-key" && hasValue) {
            options.apiKey = argv[++i];
        } else if (arg == "--port" && hasValue) {
            options.port = static_cast<uint16_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--print-token" && hasValue) {
            tokenFor = argv[++i];
        } else {
            std::cerr << Usage;
            return 2;
        }
    }
    if (options.apiSecret.empty()) {
        std::cerr << "test-room-server: no secret (--secret-file)\n" << Usage;
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        TestSupport::RoomServer server(options);
        std::cout << "room server at " << server.url() << std::endl;
        if (const auto colon = tokenFor.find(':'); colon != std::string::npos)
            std::cout << server.token(tokenFor.substr(0, colon), tokenFor.substr(colon + 1)) << std::endl;
        int signal = 0;
        sigwait(&signals, &signal);
    } catch (const std::exception& error) {
        std::cerr << "test-room-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
