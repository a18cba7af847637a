// Parsing the product map patch and hashing it into its key.
#include "base/maps/VesmarMapPatch.h"

#include "base/io/LittleEndian.h"

#include <cstdio>

// Checks the bytes of a patch file and turns them into two tables of block positions, and
// separately hashes such bytes into a text key. TryRead moves one cursor through the land blocks
// and then the statics blocks, filling local tables that reach the caller only when the whole file
// fits. The tables hold offsets and not data, so they are useful only together with the same
// bytes. Key does not depend on TryRead and accepts bytes of any content.
bool VesmarMapPatch::TryRead(std::span<const std::uint8_t> bytes, std::vector<VesmarPatchBlock>& landBlocks,
                             std::vector<VesmarPatchBlock>& staticBlocks) {
    landBlocks.clear();
    staticBlocks.clear();
    const std::size_t length = bytes.size();
    // The length test comes first, so the short-circuit keeps the later reads inside the header.
    if (length < HeaderSize || bytes[0] != 'Q' || bytes[1] != 'X' || bytes[2] != 'M' || bytes[3] != 'P' ||
        LittleEndian::UInt32(bytes, 4) != Version)
        return false;
    // Unsigned comparison: a negative count is far too large.
    const std::uint32_t land = LittleEndian::UInt32(bytes, 8);
    const std::uint32_t statics = LittleEndian::UInt32(bytes, 12);
    // Bounds the counts before memory is reserved for them: a 1000-byte file can claim at most
    // 1000 / 204 = 4 land blocks.
    if (land > length / LandBlockSize || statics > length / StaticsHeaderSize)
        return false;

    std::vector<VesmarPatchBlock> landOut;
    std::vector<VesmarPatchBlock> staticsOut;
    landOut.reserve(land);
    std::size_t p = HeaderSize;
    for (std::uint32_t i = 0; i < land; ++i) {
        // p never passes length, so this unsigned subtraction cannot wrap.
        if (length - p < LandBlockSize)
            return false;
        const auto block = static_cast<std::int32_t>(LittleEndian::UInt32(bytes, p));
        if (block < 0)
            return false;
        landOut.push_back({block, static_cast<std::int32_t>(LittleEndian::UInt32(bytes, p + 4)),
                           static_cast<std::int64_t>(p + 8), 0});
        p += LandBlockSize;
    }
    for (std::uint32_t i = 0; i < statics; ++i) {
        if (length - p < StaticsHeaderSize)
            return false;
        const auto block = static_cast<std::int32_t>(LittleEndian::UInt32(bytes, p));
        const std::uint32_t count = LittleEndian::UInt32(bytes, p + 8);
        // The test order matters: count is limited to 1024 before it is multiplied, and the check
        // above ensures that the header's 12 bytes can be subtracted.
        if (block < 0 || count > MaxStatics || length - p - StaticsHeaderSize < count * StaticRecordSize)
            return false;
        staticsOut.push_back({block, static_cast<std::int32_t>(LittleEndian::UInt32(bytes, p + 4)),
                              static_cast<std::int64_t>(p + StaticsHeaderSize),
                              static_cast<std::int32_t>(count)});
        // A block with 3 records advances the cursor by 12 + 3 * 7 = 33 bytes.
        p += StaticsHeaderSize + count * StaticRecordSize;
    }
    if (p != length)
        return false;
    landBlocks = std::move(landOut);
    staticBlocks = std::move(staticsOut);
    return true;
}

std::string VesmarMapPatch::Key(std::span<const std::uint8_t> bytes) {
    // Empty input skips the loop, so its key is this start value, "cbf29ce484222325".
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        // The unsigned product wraps modulo 2^64, which the hash relies on.
        hash *= 0x100000001b3ULL;
    }
    // Sixteen digits and the terminating NUL; the zero padding keeps the length fixed for small
    // hashes.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
