// Reading the patch table of verdata.mul.
#include "base/files/VerdataLoader.h"

#include "base/files/EOFileFolder.h"
#include "core/Log.h"

#include <string>
#include <system_error>

// The file pointer is null when Load found no verdata.mul, so there may be nothing to dispose.
VerdataLoader::~VerdataLoader() {
    if (file_)
        file_->Dispose();
}

void VerdataLoader::Load() {
    const std::filesystem::path path = get_Folder().GetEOFilePath("verdata.mul");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        file_.reset();
        return;
    }
    file_ = std::make_unique<EOFileMul>(path);

    try {
        file_->Seek(0, SeekOrigin::Begin);
        const std::int32_t count = file_->ReadInt32();
        if (count < 0)
            throw std::runtime_error("the record count " + std::to_string(count) + " is negative");

        // The table never promises more records than the file holds: a count
        // past the end keeps the whole records that are there.
        const std::int64_t room = (file_->get_Length() - 4) / RecordSize;
        // With 20-byte records behind a 4-byte count, a file of 104 bytes has room for (104 - 4) /
        // 20 = 5 records; a count of 8 is then lowered to 5.
        std::int64_t usable = count;
        if (usable > room) {
            Log::Warn("verdata.mul promises " + std::to_string(count) + " records but holds " +
                      std::to_string(room) + "; reading those");
            usable = room;
        }
        std::vector<EOFileIndex5D> table(static_cast<std::size_t>(usable));
        // Each read moves the file position on, so the five fields must be read in their order on
        // disk.
        for (EOFileIndex5D& record : table) {
            record.FileID = file_->ReadInt32();
            record.BlockID = file_->ReadInt32();
            record.Position = file_->ReadUInt32();
            record.Length = file_->ReadInt32();
            record.Extra = file_->ReadInt32();
        }
        // The table is filled in a local and moved here after the last read, so an exception
        // midway leaves the member as it was.
        patches_ = std::move(table);
    } catch (const std::exception& e) {
        Log::Error(std::string("error while reading verdata.mul\n") + e.what());
    }
}
