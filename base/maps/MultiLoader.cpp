// Opening the multi file and reading the component lists of multis.
#include "base/maps/MultiLoader.h"

#include "base/files/EOFileEop.h"
#include "base/files/EOFileFolder.h"
#include "base/files/EOFileMul.h"
#include "core/Log.h"
#include "base/io/ZLib.h"

#include <string>
#include <system_error>

namespace {

// Little-endian reads that give 0 past the end, so that a record cut off by
// the end of the data reads as zeros.
struct Cursor {
    // The cursor owns no bytes, so the buffer behind this view must outlive it.
    std::span<const std::uint8_t> bytes;
    std::uint64_t position = 0;

    // The position moves on even when the read fails. With 3 bytes left, a read of 4 gives 0, not
    // a partial value, and leaves the position 1 past the end, where Remaining() is 0.
    std::uint64_t Number(std::size_t width) {
        std::uint64_t value = 0;
        // The position is compared first because the unsigned subtraction would wrap once it has
        // passed the end.
        if (position <= bytes.size() && width <= bytes.size() - position) {
            for (std::size_t i = 0; i < width; ++i)
                value |= static_cast<std::uint64_t>(bytes[position + i]) << (8 * i);
        }
        position += width;
        return value;
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Number(2)); }
    std::int16_t I16() { return static_cast<std::int16_t>(Number(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Number(4)); }
    std::uint64_t Remaining() const { return position < bytes.size() ? bytes.size() - position : 0; }
};

// This only logs. GetMultis returns straight after each call, while its list is still empty, which
// keeps the message true.
void Damaged(std::int32_t graphic, const std::string& why) {
    Log::Warn("multi " + std::to_string(graphic) + ": " + why + "; the multi has no components");
}

} // namespace

void MultiLoader::Load() {
    const EOFileFolder& folder = get_Folder();
    std::error_code ec;
    const auto packed = folder.GetEOFilePath("MultiCollection.eop");
    const auto mul = folder.GetEOFilePath("multi.mul");
    const auto idx = folder.GetEOFilePath("multi.idx");
    // Both conditions count: a packed installation that lacks the container still falls back to
    // the mul pair.
    if (folder.get_IsEOPInstallation() && std::filesystem::is_regular_file(packed, ec)) {
        multiFile_ = std::make_unique<EOFileEop>(packed, "build/multicollection/{0:D6}.bin", false);
        // Must change together with multiFile_, since GetMultis chooses the record layout by this
        // flag alone.
        packed_ = true;
    } else if (std::filesystem::is_regular_file(mul, ec) && std::filesystem::is_regular_file(idx, ec)) {
        multiFile_ = std::make_unique<EOFileMul>(mul, idx);
        packed_ = false;
    } else {
        Log::Warn("No multi file found (MultiCollection.eop or multi.mul with multi.idx); multis have no "
                  "components");
        return;
    }
    multiFile_->FillEntries();
}

std::vector<MultiInfo> MultiLoader::GetMultis(std::int32_t graphic) const {
    std::vector<MultiInfo> list;
    if (!multiFile_)
        return list;
    const EOFileIndex& entry = multiFile_->GetValidRefEntry(graphic);
    if (entry.Length <= 0)
        return list;
    // An entry can name a file of its own. Its offset is then checked and read against that file,
    // not multiFile_.
    const EOFile& file = entry.File != nullptr ? *entry.File : *multiFile_;
    const std::span<const std::uint8_t> all = file.View();
    // The offset is tested before the subtraction so that it cannot wrap. In a file of 100 bytes,
    // offset 90 with length 10 passes and length 11 is refused.
    if (entry.Offset < 0 || static_cast<std::uint64_t>(entry.Offset) > all.size() ||
        static_cast<std::uint64_t>(entry.Length) > all.size() - static_cast<std::uint64_t>(entry.Offset)) {
        Damaged(graphic, "its entry lies outside " + file.get_FilePath().string());
        return list;
    }
    std::span<const std::uint8_t> data =
        all.subspan(static_cast<std::size_t>(entry.Offset), static_cast<std::size_t>(entry.Length));

    if (!packed_) {
        const std::int32_t size =
            get_Folder().get_Version() < NewRecordVersion ? OldRecordSize : NewRecordSize;
        // A remainder shorter than one record is dropped: 40 bytes of 12-byte records give 3
        // components.
        const std::size_t count = data.size() / static_cast<std::size_t>(size);
        list.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Cursor c{data, i * static_cast<std::size_t>(size)};
            MultiInfo info;
            info.Graphic = c.U16();
            info.X = c.I16();
            info.Y = c.I16();
            info.Z = c.I16();
            // Here a set bit means visible, while in the packed layout below a flags value of 0
            // does.
            info.IsVisible = c.U32() != 0;
            list.push_back(info);
        }
        return list;
    }

    // Declared outside the branch because data points into it until the method ends.
    std::vector<std::uint8_t> inflated;
    if (entry.CompressionFlag != 0) {
        // This length sizes the buffer, so it is bounded before the allocation.
        if (entry.DecompressedLength <= 0 || entry.DecompressedLength > MaxEntryLength) {
            Damaged(graphic,
                    "its unpacked length " + std::to_string(entry.DecompressedLength) + " is not sane");
            return list;
        }
        inflated.resize(static_cast<std::size_t>(entry.DecompressedLength));
        if (ZLib::Decompress(data.data(), static_cast<std::int32_t>(data.size()), inflated.data(),
                             entry.DecompressedLength) != 0) {
            Damaged(graphic, "its data does not inflate");
            return list;
        }
        data = inflated;
    }
    // Starts behind the skipped u32. Data under 8 bytes has no room for the count, so n is 0 and
    // the list stays empty without a warning.
    Cursor c{data, 4};
    const std::int64_t n = c.Remaining() >= 4 ? static_cast<std::int32_t>(c.U32()) : 0;
    // A record takes at least 14 bytes, so this bounds the reserve below: with 30 bytes left, 2
    // components pass and 3 do not. The skipped values are not counted here, which is why the loop
    // can still run out of data.
    if (n < 0 || static_cast<std::uint64_t>(n) > c.Remaining() / PackedRecordSize) {
        Damaged(graphic, "it claims " + std::to_string(n) + " components in " +
                             std::to_string(c.Remaining()) + " bytes");
        return list;
    }
    list.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        MultiInfo info;
        // A record cut off by the end, and all after it, read as zeros.
        if (c.Remaining() < PackedRecordSize) {
            // Zero flags mean visible in this layout, so a record of zeros is visible too.
            info.IsVisible = true;
            list.push_back(info);
            c.position = data.size();
            continue;
        }
        info.Graphic = c.U16();
        info.X = c.I16();
        info.Y = c.I16();
        info.Z = c.I16();
        const std::uint16_t flags = c.U16();
        info.IsVisible = flags == 0 || flags == 0x100;
        const std::uint32_t extra = c.U32();
        // Widened before multiplying: in 32 bits a count of 0x40000000 would wrap to a skip of 0.
        // A skip past the end is caught by the Remaining() test of the next round.
        c.position += std::uint64_t{extra} * 4;
        list.push_back(info);
    }
    return list;
}
