// The loader of the overview pictures of whole maps: Multimap.rle and the facet picture files.
//
// Multimap.rle: i32 width and height (pixels of 2 x 2 tiles), then run bytes
// (low 7 bits a length, high bit land) filling the picture row by row.
// facetNN.mul: u16 width and height, then per row an i32 byte count and
// that many bytes of 3-byte runs (u8 length, u16 15-bit colour).
#pragma once

#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"

#include <cstdint>
#include <memory>
#include <vector>

// A decoded picture: Width x Height colours row after row, red in the lowest
// byte and alpha 0xFF; 0 where nothing was drawn.
struct MultiMapInfo {
    std::vector<std::uint32_t> Pixels;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

class MultiMapLoader : public EOFileLoader {
public:
    // The ramp of this hue colours the overview picture.
    static constexpr std::uint16_t RampHue = 349;
    // The largest picture either decoder makes (a whole 7168 x 4096 facet fits).
    static constexpr std::int64_t MaxPixels = 8192LL * 4096;

    using EOFileLoader::EOFileLoader;

    void Load() override;

    bool HasFacet(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < facetFiles_.size();
    }

    // A width x height picture of the tiles from (startX, startY) to (endX, endY).
    MultiMapInfo LoadMap(std::int32_t width, std::int32_t height, std::int32_t startX, std::int32_t startY,
                         std::int32_t endX, std::int32_t endY) const;
    // Part of facet picture `index` at its own scale; endX and endY of 0 or
    // less mean width and height.
    MultiMapInfo LoadFacet(std::int32_t index, std::int32_t width, std::int32_t height, std::int32_t startX,
                           std::int32_t startY, std::int32_t endX, std::int32_t endY) const;

    const EOFile* get_RleFile() const { return rleFile_.get(); }
    const std::vector<std::unique_ptr<EOFile>>& get_FacetFiles() const { return facetFiles_; }

private:
    std::unique_ptr<EOFile> rleFile_;
    std::vector<std::unique_ptr<EOFile>> facetFiles_;
};
