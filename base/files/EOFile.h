// A memory-mapped game data file with its table of numbered entries.
#pragma once

#include "base/files/EOFileIndex.h"
#include "base/io/MMFileReader.h"

#include <vector>

class EOFile : public MMFileReader {
public:
    explicit EOFile(const std::filesystem::path& path);

    std::vector<EOFileIndex>& get_Entries() { return entries_; }
    const std::vector<EOFileIndex>& get_Entries() const { return entries_; }

    // The entry at `index` when it names an item, else the shared empty entry.
    // Never fails. The reference is const so that nobody can write into the
    // shared empty entry; owners update real entries through get_Entries.
    const EOFileIndex& GetValidRefEntry(std::int32_t index) const;

    // Builds the entry table; a plain data file has none.
    virtual void FillEntries() {}

    void Dispose() override;

    // The entry that stands for a missing item: every field zero.
    static const EOFileIndex& EmptyEntry();

protected:
    // Over a descriptor opened for writing as well, mapped shared (see MMFileReader).
    EOFile(const std::filesystem::path& path, int descriptor);

    std::vector<EOFileIndex> entries_;
};
