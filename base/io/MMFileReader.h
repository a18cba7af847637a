// A data-file reader over a read-only memory mapping of a whole file (private, or shared with a writer).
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

protected:
    // Maps the file behind an open descriptor, which the reader takes over, shared: bytes
    // written through the descriptor show in the view. Throws as the constructor above.
    MMFileReader(const std::filesystem::path& path, int descriptor);
    // Maps the file again at its current length (after a write past the old end).
    void Remap();
    int get_Descriptor() const { return fd_; }

private:
    void MapView(int flags);
    void Release();
    void Unmap();

    int fd_ = -1;
    void* view_ = nullptr;
    std::size_t viewSize_ = 0;
    bool shared_ = false;
};
