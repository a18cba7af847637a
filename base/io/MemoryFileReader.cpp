// The in-memory data-file reader.
#include "base/io/MemoryFileReader.h"

// Attaches the base reader to a shared byte vector, or to nothing if the pointer is null, and
// holds its reference until Dispose.
MemoryFileReader::MemoryFileReader(std::filesystem::path path,
                                   std::shared_ptr<const std::vector<std::uint8_t>> data)
    : FileReader(std::move(path)), data_(std::move(data)) {
    if (data_)
        Attach(data_->data(), data_->size());
}

void MemoryFileReader::Dispose() {
    FileReader::Dispose();
    data_.reset();
}
