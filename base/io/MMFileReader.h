// A data-file reader over a read-only memory mapping of a whole file.
#pragma once

#include "base/io/FileReader.h"

#include <filesystem>

class MMFileReader : public FileReader {
public:
    // Opens and maps the file. A missing file throws std::filesystem::filesystem_error;
    // a failed mapping throws "Failed to acquire memory-mapped file pointer.".
    // An empty file gets no mapping: every number read on it fails at the end.
    explicit MMFileReader(const std::filesystem::path& path);
    ~MMFileReader() override;

    void Dispose() override;

private:
    void Release();

    int fd_ = -1;
    void* view_ = nullptr;
    std::size_t viewSize_ = 0;
};
