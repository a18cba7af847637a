// Reading the MUL index records into the entry table.
#include "base/files/EOFileMul.h"

#include <bit>
#include <cstring>

// Index records are copied straight from the mapping.
static_assert(std::endian::native == std::endian::little);

EOFileMul::EOFileMul(const std::filesystem::path& dataPath, const std::filesystem::path& indexPath)
    : EOFile(dataPath), indexFile_(std::make_unique<EOFile>(indexPath)) {}

EOFileMul::EOFileMul(const std::filesystem::path& dataPath) : EOFile(dataPath) {}

void EOFileMul::FillEntries() {
    constexpr std::size_t recordSize = 12;
    const FileReader& source = indexFile_ ? static_cast<const FileReader&>(*indexFile_) : *this;
    const std::span<const std::uint8_t> bytes = source.View();
    const std::size_t count = bytes.size() / recordSize;

    std::vector<EOFileIndex> table(count);
    for (std::size_t n = 0; n < count; ++n) {
        const std::uint8_t* record = bytes.data() + n * recordSize;
        std::uint32_t offset = 0;
        std::int32_t length = 0;
        std::int32_t extra = 0;
        std::memcpy(&offset, record, 4);
        std::memcpy(&length, record + 4, 4);
        std::memcpy(&extra, record + 8, 4);

        EOFileIndex& entry = table[n];
        entry.File = this;
        entry.Offset = offset;
        entry.Length = length;
        if (extra > 0) {
            // Image files keep the width in the high half and the height in the low half.
            entry.Width = static_cast<std::int16_t>(static_cast<std::uint32_t>(extra) >> 16);
            entry.Height = static_cast<std::int16_t>(extra & 0xFFFF);
        }
    }
    entries_ = std::move(table);
}

void EOFileMul::Dispose() {
    if (indexFile_)
        indexFile_->Dispose();
    EOFile::Dispose();
}
