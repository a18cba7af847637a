// Opening animdata.mul and reading the record of one animated graphic.
#include "base/animations/AnimDataLoader.h"

#include "base/files/EOFileFolder.h"

#include <algorithm>
#include <cstring>
#include <system_error>

AnimDataLoader::~AnimDataLoader() {
    if (file_)
        file_->Dispose();
}

void AnimDataLoader::Load() {
    // A second Load lets go of the old file first, so a folder without animdata.mul leaves the
    // loader empty.
    if (file_)
        file_->Dispose();
    file_.reset();
    const std::filesystem::path path = get_Folder().GetEOFilePath("animdata.mul");
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        file_ = std::make_unique<EOFile>(path);
}

AnimDataFrame AnimDataLoader::CalculateCurrentGraphic(std::uint16_t graphic) const {
    AnimDataFrame record;
    if (!file_)
        return record;
    const std::span<const std::uint8_t> bytes = file_->View();
    const std::int64_t offset = RecordOffset(graphic);
    // This also keeps the subtraction below positive.
    if (offset >= static_cast<std::int64_t>(bytes.size()))
        return record;
    // Graphic 9 starts at 9 * 68 + 4 + 4 = 620. In a file of 640 bytes 20 are copied, and
    // FrameCount stays 0.
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(RecordSize, bytes.size() - offset));
    std::memcpy(&record, bytes.data() + offset, count);
    return record;
}
