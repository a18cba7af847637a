// The tile-art loader: the appearance tables of item graphics from tileart.eop, parsed on demand.
#include "base/art/TileArtLoader.h"

#include "core/ArrayPool.h"
#include "base/files/EOFileEop.h"
#include "base/files/EOFileFolder.h"
#include "base/io/ZLib.h"

#include <span>

namespace {

// No real record comes near this; a larger claim is refused before renting.
constexpr std::int32_t MaxRecordLength = 1 << 20;

} // namespace

// Finds a graphic's compressed record, inflates it into a pooled buffer and parses it into a
// TileArtInfo. TryGetInfo is the cached way in: it asks LoadEntry only for graphics not yet in
// infos_ and keeps what it gets. LoadEntry itself caches nothing and hands ownership to the
// caller.
TileArtLoader::TileArtLoader(const EOFileFolder& folder) : EOFileLoader(folder) {}

TileArtLoader::~TileArtLoader() = default;

void TileArtLoader::Load() {
    const std::filesystem::path path = get_Folder().GetEOFilePath("tileart.eop");
    if (!IsFile(path))
        return;
    file_ = std::make_unique<EOFileEop>(path, "build/tileart/{0:D8}.bin", false);
    file_->FillEntries();
}

// Only the file is disposed; records already cached stay and still answer TryGetInfo.
void TileArtLoader::ClearResources() {
    if (file_)
        file_->Dispose();
}

bool TileArtLoader::LoadEntry(std::uint16_t graphic, std::unique_ptr<TileArtInfo>& info) const {
    if (!file_)
        return false;
    const EOFileIndex& entry = file_->GetValidRefEntry(graphic);
    // Lengths are tested as signed numbers here, before the casts below turn them into unsigned
    // sizes.
    if (entry.Length <= 0 || entry.DecompressedLength <= 0 || entry.DecompressedLength > MaxRecordLength)
        return false;
    const EOFile* owner = entry.File ? entry.File : file_.get();
    const std::span<const std::uint8_t> all = owner->View();
    const auto offset = static_cast<std::uint64_t>(entry.Offset);
    if (offset > all.size() || all.size() - offset < static_cast<std::uint64_t>(entry.Length))
        return false;

    // Inflated straight from the mapped file: the stored bytes need no copy.
    auto& pool = ArrayPool<std::uint8_t>::Shared();
    std::vector<std::uint8_t> inflated = pool.Rent(static_cast<std::size_t>(entry.DecompressedLength));
    bool ok = false;
    try {
        if (ZLib::Decompress(all.data() + offset, entry.Length, inflated.data(), entry.DecompressedLength) ==
            0) {
            // The parser copies its numbers into its own maps and keeps no view of the buffer, so
            // the buffer can go back to the pool. A record of an unsupported version still counts
            // as loaded, with empty tables.
            info = std::make_unique<TileArtInfo>(std::span<const std::uint8_t>(
                inflated.data(), static_cast<std::size_t>(entry.DecompressedLength)));
            ok = true;
        }
    } catch (...) {
        // Parsing can throw, and the buffer must be returned on that path too.
        pool.Return(std::move(inflated));
        throw;
    }
    pool.Return(std::move(inflated));
    return ok;
}

bool TileArtLoader::TryGetInfo(std::uint16_t graphic, const TileArtInfo*& info) {
    info = nullptr;
    if (const auto cached = infos_.find(graphic); cached != infos_.end()) {
        info = cached->second.get();
        return true;
    }
    std::unique_ptr<TileArtInfo> loaded;
    // A failure is not remembered, so the next call for this graphic tries again.
    if (!LoadEntry(graphic, loaded))
        return false;
    // Taken before the move below, which leaves loaded null. The record lives on the heap, so the
    // pointer stays good while the map grows.
    info = loaded.get();
    infos_.emplace(graphic, std::move(loaded));
    return true;
}
