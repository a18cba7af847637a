// The loader of animdata.mul: the frame offsets of animated item graphics.
//
// animdata.mul: blocks of a 4-byte header and eight 68-byte records; the
// record of graphic g lies at g * 68 + (g / 8) * 4 + 4.
#pragma once

#include "base/animations/AnimDataFrame.h"
#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"

#include <cstdint>
#include <memory>

class AnimDataLoader : public EOFileLoader {
public:
    static constexpr std::int64_t RecordSize = 68;
    static constexpr std::int64_t BlockHeaderSize = 4;

    using EOFileLoader::EOFileLoader;
    ~AnimDataLoader() override;

    // Opens animdata.mul when the game folder has one; without it nothing animates.
    void Load() override;

    // The record of an item graphic; zeros without a file or past its end
    // (a record cut by the end of the file keeps the bytes that are there).
    AnimDataFrame CalculateCurrentGraphic(std::uint16_t graphic) const;

    static std::int64_t RecordOffset(std::uint16_t graphic) {
        return graphic * RecordSize + (graphic / 8) * BlockHeaderSize + BlockHeaderSize;
    }

    EOFile* get_File() const { return file_.get(); }

private:
    std::unique_ptr<EOFile> file_;
};
