// A MUL data file whose entry table comes from a separate index file of 12-byte records.
#pragma once

#include "base/files/EOFile.h"

#include <memory>

class EOFileMul : public EOFile {
public:
    EOFileMul(const std::filesystem::path& dataPath, const std::filesystem::path& indexPath);
    explicit EOFileMul(const std::filesystem::path& dataPath);

    // Index record n (offset u32, length i32, extra i32) becomes entry n; a
    // trailing partial record is ignored. Without an index file the data file
    // itself is read as the index.
    void FillEntries() override;
    void Dispose() override;

private:
    std::unique_ptr<EOFile> indexFile_;
};
