// Writes the sample game folder: make-sample-data <folder>.
#include "support/SampleGameFolder.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-sample-data <folder>\n";
        return 2;
    }
    try {
        TestSupport::SampleGameFolder::Write(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make-sample-data: " << e.what() << "\n";
        return 1;
    }
    std::cout << "Sample game folder written to " << argv[1] << " (client version "
              << TestSupport::SampleGameFolder::ClientVersionText << ")\n";
    return 0;
}
