// The loopback room server as a program: test-room-server --secret-file <file> [options]; runs
// until SIGINT or SIGTERM. The secret is read from a file so that it never stands in a command line.
#include "support/room/RoomServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <pthread.h>

namespace {

constexpr const char* Usage =
    "usage: test-room-server --secret-file <file> [--api-key <key>] [--port <n>]\n"
    "                        [--print-token <identity>:<room>] [--url-file <file>] [--watch <room>]\n"
    "  --secret-file  the HS256 key of the tokens, the file's first line\n"
    "  --api-key      the tokens' issuer (default testkey)\n"
    "  --port         the loopback port (0 or none: a free one, printed)\n"
    "  --print-token  prints a token of an hour for that identity and room\n"
    "  --url-file     where the server's address is written once it listens\n"
    "  --watch        prints who joins and leaves that room and whose media connects\n";

// What the watch saw of one participant: in the room, and with its media connected.
using Seen = std::map<std::string, bool>;

// Compares a fresh snapshot of the room with the one from the last call, prints the differences
// and keeps the new one in seen. Someone who joins and leaves between two calls goes unnoticed.
void Watch(const TestSupport::RoomServer& server, const std::string& room, Seen& seen) {
    Seen now;
    for (const std::string& identity : server.participants(room))
        now[identity] = server.media_connected(identity);
    for (const auto& [identity, media] : now) {
        const auto before = seen.find(identity);
        if (before == seen.end())
            std::cout << "test-room-server: " << identity << " joined " << room << std::endl;
        // Printed on the change from unconnected to connected, also for someone first seen with
        // media. A lost connection prints nothing, but is remembered, so connecting again is
        // reported again.
        if (media && (before == seen.end() || !before->second))
            std::cout << "test-room-server: " << identity << " media connected" << std::endl;
    }
    for (const auto& [identity, media] : seen)
        if (!now.contains(identity))
            std::cout << "test-room-server: " << identity << " left " << room << std::endl;
    seen = std::move(now);
}

} // namespace

// Reads the options, blocks the stop signals, starts the server and then waits in the signal loop.
// Exit code 2 means wrong usage or no secret, 1 an exception, and 0 a stop by signal.
int main(int argc, char** argv) {
    TestSupport::RoomServerOptions options;
    std::string tokenFor, urlFile, watched;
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
        } else if (arg == "--url-file" && hasValue) {
            urlFile = argv[++i];
        } else if (arg == "--watch" && hasValue) {
            watched = argv[++i];
        } else {
            std::cerr << Usage;
            return 2;
        }
    }
    if (options.apiSecret.empty()) {
        std::cerr << "test-room-server: no secret (--secret-file)\n" << Usage;
        return 2;
    }
    // Blocked before the server is made, because threads inherit the mask of the one that creates
    // them. Unblocked, a signal would end the process by default instead of waiting for
    // sigtimedwait.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        TestSupport::RoomServer server(options);
        std::cout << "room server at " << server.url() << std::endl;
        // Splits at the first colon, so a room name may hold colons but an identity can't; without
        // a colon no token is printed.
        if (const auto colon = tokenFor.find(':'); colon != std::string::npos)
            std::cout << server.token(tokenFor.substr(0, colon), tokenFor.substr(colon + 1)) << std::endl;
        if (!urlFile.empty()) {
            // Whole or not at all: a reader polls for the file.
            const std::string temporary = urlFile + ".part";
            // The unnamed stream closes at the end of this statement, so the text is written out
            // before the rename.
            std::ofstream(temporary) << server.url() << "\n";
            std::rename(temporary.c_str(), urlFile.c_str());
        }
        Seen seen;
        // 200 ms, so a watched room is compared about five times a second.
        const timespec poll{0, 200'000'000};
        // A signal returns its positive number and ends the loop; a timeout or an interruption
        // returns -1 and goes round again. With no room to watch there is no timeout. Leaving the
        // block destroys the server.
        while (sigtimedwait(&signals, nullptr, watched.empty() ? nullptr : &poll) < 0) {
            if (!watched.empty())
                Watch(server, watched, seen);
        }
    } catch (const std::exception& error) {
        std::cerr << "test-room-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
