// One entry of a data file's table: where an item's bytes lie and how they are stored.
#pragma once

#include <cstdint>

class EOFile;

// How an entry's stored bytes are packed.
enum class CompressionType : std::uint16_t {
    None = 0,
    Zlib = 1,
    // zlib, then the block-sorting stage of BwtDecompress.
    ZlibBwt = 3,
};

struct EOFileIndex {
    // The file to read the bytes from; nullptr means the file that owns the table.
    // Not owning: data files live as long as their loader.
    EOFile* File = nullptr;
    std::int64_t Offset = 0;
    std::int32_t Length = 0;
    // 0 for MUL entries.
    std::int32_t DecompressedLength = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t CompressionFlag = 0;
    // A hue the gump decoder applies; 0 for none.
    std::uint16_t Hue = 0;
    // The current frame offset of an animated static.
    std::int8_t AnimOffset = 0;

    CompressionType Compression() const { return static_cast<CompressionType>(CompressionFlag); }
    // Names stored bytes: a length, and an offset that is not the MUL mark
    // 0xFFFFFFFF for a missing item.
    bool IsValid() const { return Offset >= 0 && Offset != 0xFFFFFFFFLL && Length > 0; }
};
