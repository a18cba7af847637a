// The product's own map patch file (vesmar-map-patch.bin): parsing and its key.
//
// Layout, little-endian: "QXMP", version 1 (u32), L and S (i32), then L land
// blocks of 204 bytes (block i32, mask, 196-byte land block) and S statics
// blocks of 12 + 7n bytes (block i32, mask, n u32 <= 1024, n records), with
// nothing after the last block. A file that breaks any rule is no patch at all.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One parsed block: where its data lies in the file and whom it is aimed at.
struct VesmarPatchBlock {
    std::int32_t Block = 0;
    // Bit 2N: map N's regular file; bit 2N + 1: its x file.
    std::int32_t Mask = 0;
    // Land: the 196-byte block; statics: the first record.
    std::int64_t Offset = 0;
    // Statics records; 0 for land blocks.
    std::int32_t Count = 0;
};

class VesmarMapPatch {
public:
    static constexpr std::uint32_t Version = 1;
    static constexpr std::size_t HeaderSize = 16;
    static constexpr std::size_t LandBlockSize = 204;
    static constexpr std::size_t StaticsHeaderSize = 12;
    static constexpr std::size_t StaticRecordSize = 7;
    static constexpr std::uint32_t MaxStatics = 1024;

    // True with both tables when the bytes are a whole patch; false and two
    // empty tables otherwise.
    [[nodiscard]] static bool TryRead(std::span<const std::uint8_t> bytes,
                                      std::vector<VesmarPatchBlock>& landBlocks,
                                      std::vector<VesmarPatchBlock>& staticBlocks);

    // FNV-1a 64 of the bytes as 16 lowercase hexadecimal digits.
    static std::string Key(std::span<const std::uint8_t> bytes);
};
