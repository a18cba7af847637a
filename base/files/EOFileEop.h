// A packed game data container: items stored under the 64-bit lookup3 hash of their names.
//
// Layout (little-endian): a 28-byte header (magic 0x0050594D, version,
// signature, first block offset i64, block capacity, item count), then a
// chain of blocks: slot count i32, next block offset i64 (0 ends the chain),
// and 34-byte slots (item header offset i64, header length, stored length,
// decompressed length, name hash u64, unused u32, compression i16).
#pragma once

#include "base/files/EOFile.h"

#include <string>
#include <string_view>
#include <unordered_map>

class EOFileEop : public EOFile {
public:
    // `pattern` names item i, e.g. "build/gumpartlegacymul/{0:D8}.tga" ({0},
    // {0:Dn} and {0:Xn} are understood). With `hasExtra` each item that is not
    // ZlibBwt begins with its width and height (two i32).
    EOFileEop(const std::filesystem::path& path, std::string pattern, bool hasExtra);

    // Reads the block chain into the hash table and builds the numbered
    // table. A damaged container throws "Bad eop file" (wrong magic, a block
    // chain that loops, a slot count that is negative or that the file cannot
    // hold); a hash found twice throws as well.
    void FillEntries() override;

    const std::unordered_map<std::uint64_t, EOFileIndex>& get_Hashes() const { return hashes_; }

    // b in the high 32 bits, c in the low; the empty name gives 0xDEADBEEF00000000.
    static std::uint64_t CreateHash(std::string_view name);

private:
    void ReadBlocks(std::int64_t& totalSlots);

    std::string pattern_;
    bool hasExtra_ = false;
    std::unordered_map<std::uint64_t, EOFileIndex> hashes_;
};
