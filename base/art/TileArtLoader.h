// The tile-art loader: the appearance tables of item graphics from tileart.eop, parsed on demand.
#pragma once

#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"
#include "base/art/TileArtInfo.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>

class TileArtLoader : public EOFileLoader {
public:
    explicit TileArtLoader(const EOFileFolder& folder);
    ~TileArtLoader() override;

    // Opens tileart.eop when the game folder has one; without it every lookup finds nothing.
    void Load() override;
    // A new record of the graphic, or false (no file, no entry, or an entry that does not inflate).
    [[nodiscard]] bool LoadEntry(std::uint16_t graphic, std::unique_ptr<TileArtInfo>& info) const;
    // The cached record, loading and caching it on first use; false (nothing cached) without one.
    [[nodiscard]] bool TryGetInfo(std::uint16_t graphic, const TileArtInfo*& info);
    void ClearResources() override;

    EOFile* get_File() const { return file_.get(); }
    std::size_t CachedCount() const { return infos_.size(); }

private:
    std::unique_ptr<EOFile> file_;
    std::unordered_map<std::uint16_t, std::unique_ptr<TileArtInfo>> infos_;
};
