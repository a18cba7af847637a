// The texture-map loader: square ground textures from texmaps.mul, with TexTerr.def substitutions.
//
// An entry is s × s 15-bit colours, row after row: 8,192 bytes are 64 × 64,
// any other length is read as 128 × 128. Every texel is opaque.
#pragma once

#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"
#include "base/art/TexmapInfo.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

class TexmapsLoader : public EOFileLoader {
public:
    explicit TexmapsLoader(const EOFileFolder& folder);
    ~TexmapsLoader() override;

    // Throws std::filesystem::filesystem_error naming texmaps.mul or texidx.mul when missing.
    void Load() override;
    // An empty result for a texture map without data (or whose texels the file cannot hold).
    TexmapInfo GetTexmap(std::uint32_t index) const;
    void ClearResources() override;

    EOFile* get_TexmapFile() const { return texmapFile_.get(); }

    // The side of a texture map stored in `length` bytes.
    static std::int32_t SideOf(std::int32_t length) { return length == 8192 ? 64 : 128; }
    // `texels` must hold side × side colours (2 bytes each).
    static TexmapInfo Decode(std::span<const std::uint8_t> texels, std::int32_t side);

private:
    void ApplyTexTerrDef();

    std::unique_ptr<EOFile> texmapFile_;
};
