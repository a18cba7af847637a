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
#include <utility>
#include <vector>

class EOFileEop : public EOFile {
public:
    // Items by name hash: the items in one array in the order read, and an
    // open-addressed index over it, so that filling allocates per container
    // and not per item. Iterators are pointers into the array.
    class HashTable {
    public:
        using value_type = std::pair<const std::uint64_t, EOFileIndex>;
        using const_iterator = const value_type*;

        const_iterator begin() const { return items_.data(); }
        const_iterator end() const { return items_.data() + items_.size(); }
        // end() when no item has the hash.
        const_iterator find(std::uint64_t hash) const;
        std::size_t size() const { return items_.size(); }
        bool empty() const { return items_.empty(); }

        // The new item's entry (all zero) to fill in; null, and nothing
        // added, when the hash is already there.
        EOFileIndex* Insert(std::uint64_t hash);
        // Starts loading the index slot of a hash that find or Insert will
        // want soon: the index is too large for the caches, and a fill
        // otherwise waits for memory at every item.
        void Prefetch(std::uint64_t hash) const;
        void Reserve(std::size_t count);

    private:
        struct Slot {
            std::uint32_t tag;  // the hash's low half, to skip most items that differ
            std::uint32_t item; // index in items_ + 1; 0 is a free slot
        };
        void Rehash(std::size_t slots);

        std::vector<value_type> items_;
        std::vector<Slot> slots_; // a power of two, at most three quarters full
    };

    // `pattern` names item i, e.g. "build/gumpartlegacymul/{0:D8}.tga" ({0},
    // {0:Dn} and {0:Xn} are understood). With `hasExtra` each item that is not
    // ZlibBwt begins with its width and height (two i32).
    EOFileEop(const std::filesystem::path& path, std::string pattern, bool hasExtra);

    // Reads the block chain into the hash table and builds the numbered
    // table. A damaged container throws "Bad eop file" (wrong magic, a block
    // chain that loops, a slot count that is negative or that the file cannot
    // hold); a hash found twice throws as well.
    void FillEntries() override;

    const HashTable& get_Hashes() const { return hashes_; }

    // b in the high 32 bits, c in the low; the empty name gives 0xDEADBEEF00000000.
    static std::uint64_t CreateHash(std::string_view name);

private:
    class NumberedTable;
    void ReadBlocks(std::int64_t& totalSlots, NumberedTable& numbered);

    std::string pattern_;
    bool hasExtra_ = false;
    HashTable hashes_;
};
