// A program that dies of an unhandled exception, for the crash-report test.
//
// crash-helper <main|thread|named-thread> <program folder>
// The wall clock is fixed at 2024-03-05 14:07:09 UTC so that the report's
// name and date are known; the caller sets TZ=UTC.
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/Bootstrap.h"
#include "config/CRVEnviroment.h"
#include "core/Clock.h"
#include "core/Log.h"

// Exported (the helper is linked with its symbols visible) so that the
// report's first frame can be recognised.
[[noreturn]] void CrashHelperFail(const std::string& where);
[[noreturn]] void CrashHelperFail(const std::string& where) {
    try {
        throw std::logic_error("the cause");
    } catch (...) {
        std::throw_with_nested(std::runtime_error("boom on " + where));
    }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crash-helper <main|thread|named-thread> <program folder>\n");
        return 64;
    }
    const std::string mode = argv[1];
    Clock::SetWallSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1709647629)); });
    CRVEnviroment::SetProgramFolderForTests(argv[2]);
    Log::Start(255);
    CRVEnviroment::NameCurrentThread("CRV_MAIN_THREAD");
    Bootstrap::InstallUnhandledExceptionHandler();

    if (mode == "main")
        CrashHelperFail("the main thread");
    std::thread worker([named = mode == "named-thread"] {
        if (named)
            CRVEnviroment::NameCurrentThread("Downloader");
        CrashHelperFail("another thread");
    });
    worker.join();
    return 0; // not reached: the worker's exception ends the process
}
