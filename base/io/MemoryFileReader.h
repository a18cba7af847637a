// A data-file reader over a byte array that the program already holds.
#pragma once

#include "base/io/FileReader.h"

#include <memory>
#include <vector>

class MemoryFileReader : public FileReader {
public:
    // The array is shared with its creator and read in place, never copied or changed.
    MemoryFileReader(std::filesystem::path path, std::shared_ptr<const std::vector<std::uint8_t>> data);

    void Dispose() override;

private:
    std::shared_ptr<const std::vector<std::uint8_t>> data_;
};
