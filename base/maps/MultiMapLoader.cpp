// Opening Multimap.rle and the facet pictures, and decoding them into overview pictures.
#include "base/maps/MultiMapLoader.h"

#include "base/art/ExpandColor15.h"
#include "base/art/HuesLoader.h"
#include "core/Log.h"
#include "base/files/EOFileFolder.h"
#include "base/io/LittleEndian.h"
#include "base/maps/MapLoader.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <regex>
#include <system_error>

namespace {

// The full top byte keeps even a black colour apart from 0, the value of pixels that nothing was
// drawn on.
std::uint32_t Opaque(std::uint16_t color) {
    return ExpandColor15(color) | 0xFF000000u;
}

bool EndsWithMul(const std::string& name) {
    // Without this test the unsigned size() - 4 would wrap and substr would throw for a short
    // name.
    if (name.size() < 4)
        return false;
    return StringHelper::EqualsIgnoreAsciiCase(std::string_view(name).substr(name.size() - 4), ".mul");
}

} // namespace

void MultiMapLoader::Load() {
    std::error_code ec;
    const std::filesystem::path rle = get_Folder().GetEOFilePath("Multimap.rle");
    if (std::filesystem::is_regular_file(rle, ec))
        rleFile_ = std::make_unique<EOFile>(rle);

    const std::filesystem::path& folder = get_Folder().get_BasePath();
    const std::regex facet("facet0.*\\.mul", std::regex::icase);
    std::vector<std::filesystem::path> paths;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, because the loop stops as soon as ec is set; one entry whose type
        // cannot be read must not end the listing.
        std::error_code typeError;
        if (it->is_directory(typeError) || !EndsWithMul(it->path().filename().string()))
            continue;
        const std::string full = it->path().string();
        std::smatch match;
        if (std::regex_search(full, match, facet))
            paths.push_back(folder / match.str());
    }
    // Directory order is unspecified, and LoadFacet uses the position in facetFiles_ as the
    // facet's index, so the order has to be fixed here.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        if (std::filesystem::is_regular_file(path, ec))
            facetFiles_.push_back(std::make_unique<EOFile>(path));
    }
}

// Counts how many land cells of the file fall on each output pixel, then turns the counts into
// colours relative to the highest one. The failures return before any size or pixel is set, so the
// result stays as constructed.
MultiMapInfo MultiMapLoader::LoadMap(std::int32_t width, std::int32_t height, std::int32_t startX,
                                     std::int32_t startY, std::int32_t endX, std::int32_t endY) const {
    MultiMapInfo result;
    if (!rleFile_ || rleFile_->get_Length() == 0) {
        Log::Warn("MultiMap.rle is not loaded!");
        return result;
    }
    const std::span<const std::uint8_t> bytes = rleFile_->View();
    // A file too short for its two sizes gives 0 and ends in the same warning as a bad size. A
    // value above the signed range turns negative and is refused as well.
    const auto w = bytes.size() >= 8 ? static_cast<std::int32_t>(LittleEndian::Read(bytes, 0, 4)) : 0;
    const auto h = bytes.size() >= 8 ? static_cast<std::int32_t>(LittleEndian::Read(bytes, 4, 4)) : 0;
    if (w <= 0 || h <= 0) {
        Log::Warn("Failed to load bounds from MultiMap.rle");
        return result;
    }
    // Multiplied in 64 bits, as two large int32 sides would overflow before the limit could catch
    // them.
    if (width <= 0 || height <= 0 || std::int64_t{width} * height > MaxPixels) {
        Log::Warn("MultiMap.rle: a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels cannot be made");
        return result;
    }

    // The caller's coordinates are halved because one cell of the file stands for 2 x 2 of them.
    const std::int64_t x0 = startX >> 1, x1 = endX >> 1, y0 = startY >> 1, y1 = endY >> 1;
    // Scale factors with 8 fraction bits. A width of 200 for startX 0 and endX 800 spans 400
    // cells, so sx is 128 and cell 10 lands in column (10 * 128) >> 8 = 5. The divisor 1 for an
    // empty span only avoids dividing by zero, since no cell passes the range test then.
    const std::int64_t sx = std::int64_t{width} * 256 / (x1 - x0 == 0 ? 1 : x1 - x0);
    const std::int64_t sy = std::int64_t{height} * 256 / (y1 - y0 == 0 ? 1 : y1 - y0);
    std::vector<std::uint8_t> counts(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::uint32_t highest = 1;
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (std::size_t p = 8; p < bytes.size(); ++p) {
        const std::uint8_t run = bytes[p];
        const bool land = (run & 0x80) != 0;
        // Runs carry no position, so cells outside the wanted area must still be stepped over one
        // by one to keep x and y right. A run may cross the end of a row.
        for (std::uint32_t i = 0; i < (run & 0x7Fu); ++i) {
            if (land && x >= x0 && x < x1 && y >= y0 && y < y1) {
                const std::int64_t column = ((x - x0) * sx) >> 8;
                const std::int64_t row = (y * sy - y0 * sy) >> 8;
                if (column >= 0 && column < width && row >= 0 && row < height) {
                    std::uint8_t& count = counts[static_cast<std::size_t>(row * width + column)];
                    // Counts stop at 255 instead of wrapping to 0, which would turn the densest
                    // pixels blank.
                    if (count < 255) {
                        // Raised just before the count passes it, so highest stays the largest
                        // count, or 1 when there is no land. It thus never is 0 as a divisor and
                        // bounds the index into colors.
                        if (count == highest)
                            ++highest;
                        ++count;
                    }
                }
            }
            if (++x == w) {
                x = 0;
                ++y;
            }
        }
    }

    // The more land falls on a pixel, the lower its ramp colour. Without hue
    // 349 in the table a grey ramp stands in.
    std::array<std::uint16_t, 32> ramp{};
    const HuesLoader* hues = get_Folder().get_Hues();
    // Hue numbers start at 1 and lie in groups of 8, so hue 349 is entry 4 of group 43.
    const std::size_t group = (RampHue - 1) / 8;
    if (hues != nullptr && group < hues->get_Groups().size()) {
        ramp = hues->get_Groups()[group].Entries[(RampHue - 1) % 8].Colors;
    } else {
        // The same 5-bit level in all three channels, from black at 0 to 0x7FFF at 31.
        for (std::uint16_t i = 0; i < 32; ++i)
            ramp[i] = static_cast<std::uint16_t>(i << 10 | i << 5 | i);
    }
    std::vector<std::uint32_t> colors(highest + 1, 0);
    // With highest 4, a count of 4 takes ramp entry 0 and a count of 1 takes 31 * 3 / 4 = 23.
    for (std::uint32_t c = 1; c <= highest; ++c)
        colors[c] = Opaque(ramp[31 * (highest - c) / highest]);

    result.Pixels.resize(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        result.Pixels[i] = counts[i] == 0 ? 0 : colors[counts[i]];
    result.Width = width;
    result.Height = height;
    return result;
}

// Copies an area of the facet at its own scale, without resizing. The file stores rows one after
// another, each with its byte count, so the rows above the area have to be walked through as well.
MultiMapInfo MultiMapLoader::LoadFacet(std::int32_t index, std::int32_t width, std::int32_t height,
                                       std::int32_t startX, std::int32_t startY, std::int32_t endX,
                                       std::int32_t endY) const {
    MultiMapInfo result;
    if (!rleFile_ || index < 0 || index > MapLoader::MapsCount || !HasFacet(index))
        return result;
    const std::span<const std::uint8_t> bytes = facetFiles_[static_cast<std::size_t>(index)]->View();
    if (bytes.size() < 4)
        return result;
    const auto fileWidth = static_cast<std::int32_t>(LittleEndian::Read(bytes, 0, 2));
    const auto fileHeight = static_cast<std::int32_t>(LittleEndian::Read(bytes, 2, 2));
    if (fileWidth <= 0 || fileHeight <= 0)
        return result;

    // An end of 0 or less means that width or height serves as the end coordinate. Otherwise they
    // are not used: startX 100 and endX 300 give 200 columns whatever the width.
    const std::int64_t right = endX > 0 ? endX : width;
    const std::int64_t bottom = endY > 0 ? endY : height;
    const std::int64_t outWidth = right - startX;
    const std::int64_t outHeight = bottom - startY;
    if (outWidth <= 0 || outHeight <= 0 || outWidth * outHeight > MaxPixels) {
        Log::Warn("facet picture " + std::to_string(index) + ": the area " + std::to_string(outWidth) +
                  " x " + std::to_string(outHeight) + " cannot be made");
        return result;
    }
    // Pixels start at 0, so whatever the file does not cover, or a damaged file cuts off, stays
    // blank while the rows already read are kept.
    result.Pixels.assign(static_cast<std::size_t>(outWidth * outHeight), 0);
    result.Width = static_cast<std::int32_t>(outWidth);
    result.Height = static_cast<std::int32_t>(outHeight);

    std::size_t p = 4;
    for (std::int64_t y = 0; y < fileHeight; ++y) {
        // p never exceeds the file's size here, so the subtraction cannot wrap: the size was
        // checked for the first 4 bytes, and each row's end is checked before p moves there.
        if (bytes.size() - p < 4) {
            Log::Warn("facet picture " + std::to_string(index) + " ends at row " + std::to_string(y) +
                      " of " + std::to_string(fileHeight));
            break;
        }
        const auto count = static_cast<std::int32_t>(LittleEndian::Read(bytes, p, 4));
        p += 4;
        if (count < 0 || static_cast<std::size_t>(count) > bytes.size() - p) {
            Log::Warn("facet picture " + std::to_string(index) + ": row " + std::to_string(y) + " claims " +
                      std::to_string(count) + " bytes that the file does not hold");
            break;
        }
        const std::size_t rowEnd = p + static_cast<std::size_t>(count);
        std::int64_t x = 0;
        // A run is 3 bytes: a length and a 15-bit colour.
        for (std::size_t r = 0; r < static_cast<std::size_t>(count) / 3; ++r, p += 3) {
            const std::uint8_t length = bytes[p];
            const std::uint32_t color =
                Opaque(static_cast<std::uint16_t>(LittleEndian::Read(bytes, p + 1, 2)));
            if (y >= startY && y < bottom) {
                // Clipping keeps the pixel index inside the picture. With startX 100, a run of 20
                // from x 90 fills 100 to 109, which are output columns 0 to 9.
                const std::int64_t from = std::max<std::int64_t>(x, startX);
                const std::int64_t to = std::min<std::int64_t>(x + length, right);
                for (std::int64_t px = from; px < to; ++px)
                    result.Pixels[static_cast<std::size_t>((y - startY) * outWidth + (px - startX))] = color;
            }
            // Advances by the whole length, not the clipped part, since the next run starts where
            // this one ends in the file.
            x += length;
        }
        // Skips bytes that make no whole run: a row of 7 bytes has 2 runs and 1 byte left over,
        // which would otherwise be read as part of the next row's count.
        p = rowEnd;
    }
    return result;
}
