// Writes the sample game folder: make-sample-data [--full] <folder>.
#include "support/FullGameFolder.h"
#include "support/SampleGameFolder.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <string_view>

// Accepts either a folder alone or --full before it, and hands the folder to the matching writer.
// Exit code 2 means wrong usage, 1 a writer that threw, and 0 success.
int main(int argc, char** argv) {
    const bool full = argc == 3 && std::string_view(argv[1]) == "--full";
    if (argc != 2 && !full) {
        std::cerr << "usage: make-sample-data [--full] <folder>\n"
                     "  --full  the game's scale (a few hundred megabytes) instead of the small sample\n";
        return 2;
    }
    // The folder is the last argument in both accepted forms.
    const char* folder = argv[argc - 1];
    // A steady clock, so a change of the system time during a long write can't distort the seconds
    // printed.
    const auto started = std::chrono::steady_clock::now();
    try {
        if (full)
            TestSupport::FullGameFolder::Write(folder);
        else
            TestSupport::SampleGameFolder::Write(folder);
    } catch (const std::exception& e) {
        std::cerr << "make-sample-data: " << e.what() << "\n";
        return 1;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << (full ? "Full-size game folder" : "Sample game folder") << " written to " << folder
              << " (client version " << TestSupport::SampleGameFolder::ClientVersionText << ") in " << seconds
              << " s\n";
    return 0;
}
