// The texture-map loader: square ground textures from texmaps.mul, with TexTerr.def substitutions.
#include "base/art/TexmapsLoader.h"

#include "base/art/ExpandColor15.h"
#include "core/Log.h"
#include "base/files/EOFileFolder.h"
#include "base/files/EOFileMul.h"
#include "base/io/DefReader.h"
#include "base/io/LittleEndian.h"

#include <array>

// Serves ground textures as opaque 32-bit pixels, decoded anew on each request. Load opens the
// file pair, fills the entry table and then lets ApplyTexTerrDef overwrite entries with copies of
// others, so GetTexmap needs no knowledge of substitutions. GetTexmap derives the side from the
// entry's length, checks the range and passes it to Decode.
TexmapsLoader::TexmapsLoader(const EOFileFolder& folder) : EOFileLoader(folder) {}

TexmapsLoader::~TexmapsLoader() = default;

void TexmapsLoader::Load() {
    const std::filesystem::path data = RequiredPath("texmaps.mul");
    const std::filesystem::path index = RequiredPath("texidx.mul");
    texmapFile_ = std::make_unique<EOFileMul>(data, index);
    texmapFile_->FillEntries();
    // Must follow FillEntries, because the substitutions copy entries that are already filled.
    ApplyTexTerrDef();
}

void TexmapsLoader::ApplyTexTerrDef() {
    const std::filesystem::path path = get_Folder().GetEOFilePath("TexTerr.def");
    if (!IsFile(path))
        return;
    auto& entries = texmapFile_->get_Entries();
    // Numbers from the definition file are used as indexes, so negative ones and those past the
    // table are skipped.
    const auto inTable = [&](std::int32_t n) {
        return n >= 0 && static_cast<std::size_t>(n) < entries.size();
    };
    DefReader reader(path, 2);
    while (reader.Next()) {
        const std::int32_t target = reader.ReadInt();
        if (!inTable(target))
            continue;
        const auto group = reader.ReadGroup();
        if (!group)
            continue;
        // Every usable number copies, so the last one wins.
        for (const std::int32_t source : *group) {
            // The whole record is copied. For target 5 and group 7, 9 the entry ends as a copy of
            // 9, or of 7 if 9 is outside the table. Lines apply in file order, so a later line
            // that names 5 as its source gets the replaced entry.
            if (inTable(source))
                entries[static_cast<std::size_t>(target)] = entries[static_cast<std::size_t>(source)];
        }
    }
    reader.Dispose();
}

void TexmapsLoader::ClearResources() {
    if (texmapFile_)
        texmapFile_->Dispose();
}

TexmapInfo TexmapsLoader::GetTexmap(std::uint32_t index) const {
    if (!texmapFile_ || index > static_cast<std::uint32_t>(INT32_MAX))
        return {};
    const EOFileIndex& entry = texmapFile_->GetValidRefEntry(static_cast<std::int32_t>(index));
    if (entry.Length <= 0)
        return {};
    const EOFile* file = entry.File ? entry.File : texmapFile_.get();
    const std::int32_t side = SideOf(entry.Length);
    // The range follows from the side, not from entry.Length: 64 × 64 × 2 = 8,192 bytes, or 128 ×
    // 128 × 2 = 32,768 for any other length.
    const std::size_t bytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 2;
    const std::span<const std::uint8_t> all = file->View();
    const auto offset = static_cast<std::uint64_t>(entry.Offset);
    // Testing the offset first keeps the subtraction from wrapping around.
    if (offset > all.size() || all.size() - offset < bytes) {
        Log::Warn("texture map " + std::to_string(index) + " lies past the end of " +
                  file->get_FilePath().filename().string());
        return {};
    }
    return Decode(all.subspan(static_cast<std::size_t>(offset), bytes), side);
}

TexmapInfo TexmapsLoader::Decode(std::span<const std::uint8_t> texels, std::int32_t side) {
    const std::size_t count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    // A negative side makes count meaningless, so the side is tested before count is used.
    if (side <= 0 || texels.size() < 2 * count)
        return {};
    TexmapInfo info{std::vector<std::uint32_t>(count), side, side};
    for (std::size_t i = 0; i < count; ++i) {
        info.Pixels[i] = ExpandColor15(LittleEndian::UInt16(texels, 2 * i)) | 0xFF000000u;
    }
    return info;
}
