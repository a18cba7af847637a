// The loader of multi component lists (multi.mul with multi.idx, or MultiCollection.eop).
//
// multi.mul records: u16 graphic, i16 x, y, z, u32 flags (visible when not
// 0), and from client 7.0.9.0 on 4 more bytes. Packed entries (zlib when
// marked): a skipped u32, i32 n, then n records of u16 graphic, i16 x, y, z,
// u16 flags (visible when 0 or 0x100), u32 k and k skipped u32 values.
#pragma once

#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"

#include <cstdint>
#include <memory>
#include <vector>

// One component of a multi, placed at the multi's position plus its offsets.
struct MultiInfo {
    std::uint16_t Graphic = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Z = 0;
    bool IsVisible = false;

    bool operator==(const MultiInfo&) const = default;
};

class MultiLoader : public EOFileLoader {
public:
    static constexpr std::int32_t OldRecordSize = 12;
    static constexpr std::int32_t NewRecordSize = 16;
    static constexpr std::int32_t PackedRecordSize = 14;
    // Client 7.0.9.0 brought the 16-byte records.
    static constexpr std::int32_t NewRecordVersion = 0x07000900;
    // No multi comes near this size; a larger entry is damaged.
    static constexpr std::int32_t MaxEntryLength = 16 * 1024 * 1024;

    using EOFileLoader::EOFileLoader;

    // Opens the packed container in a packed installation, else multi.mul
    // with multi.idx; a folder with neither leaves the loader without a file
    // (one warning) and every multi empty.
    void Load() override;

    // The components in file order; empty for a multi without an entry or
    // with a damaged one (one warning).
    std::vector<MultiInfo> GetMultis(std::int32_t graphic) const;

    EOFile* get_MultiFile() const { return multiFile_.get(); }
    bool get_IsPacked() const { return packed_; }

private:
    std::unique_ptr<EOFile> multiFile_;
    bool packed_ = false;
};
