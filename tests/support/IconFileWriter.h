// Writes icon and cursor files: a directory of entries, then each image's header, colour table,
// colour rows and mask rows, bottom row first and padded to four bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace TestSupport {

struct IconImage {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bits = 32;
    // 0 means 2^bits; written as the header's colours-used field.
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB, as many as written
    // Top row first: palette indices, or 0xAARRGGBB for 32 bits.
    std::vector<std::uint32_t> pixels;
    // Top row first; true is a transparent pixel. Empty: all opaque.
    std::vector<bool> mask;
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;
    // The directory entry's colour count; 0 counts as 256.
    std::uint8_t colourCount = 0;
};

inline void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PadRow(std::vector<std::uint8_t>& out, std::size_t length) {
    while (length++ % 4 != 0)
        out.push_back(0);
}

inline std::vector<std::uint8_t> ImageBytes(const IconImage& image) {
    std::vector<std::uint8_t> out;
    PutLe(out, image.headerSize, 4);
    PutLe(out, static_cast<std::uint32_t>(image.width), 4);
    PutLe(out, static_cast<std::uint32_t>(image.height * 2), 4);
    PutLe(out, 1, 2);
    PutLe(out, image.bits, 2);
    PutLe(out, image.compression, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    PutLe(out, image.coloursUsed, 4);
    PutLe(out, 0, 4);
    for (const std::uint32_t colour : image.palette)
        PutLe(out, colour, 4);
    const auto w = static_cast<std::size_t>(std::max(image.width, 0));
    // Pixels not given are 0.
    const auto pixel = [&](std::int32_t y, std::size_t i) {
        const std::size_t at = static_cast<std::size_t>(y) * w + i;
        return at < image.pixels.size() ? image.pixels[at] : 0u;
    };
    for (std::int32_t y = image.height - 1; y >= 0; --y) {
        if (image.bits == 32) {
            for (std::size_t i = 0; i < w; ++i)
                PutLe(out, pixel(y, i), 4);
            continue;
        }
        if (image.bits != 1 && image.bits != 4 && image.bits != 8)
            continue; // no rows for a bit count the format does not have
        const std::size_t start = out.size();
        std::uint32_t current = 0;
        int used = 0;
        for (std::size_t i = 0; i < w; ++i) {
            current = (current << image.bits) | pixel(y, i);
            used += image.bits;
            if (used == 8) {
                out.push_back(static_cast<std::uint8_t>(current));
                current = 0;
                used = 0;
            }
        }
        if (used > 0)
            out.push_back(static_cast<std::uint8_t>(current << (8 - used)));
        PadRow(out, out.size() - start);
    }
    for (std::int32_t y = image.height - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        for (std::size_t i = 0; i < w; i += 8) {
            std::uint8_t byte = 0;
            for (std::size_t b = 0; b < 8 && i + b < w; ++b)
                if (static_cast<std::size_t>(y) * w + i + b < image.mask.size() &&
                    image.mask[static_cast<std::size_t>(y) * w + i + b])
                    byte |= static_cast<std::uint8_t>(0x80 >> b);
            out.push_back(byte);
        }
        PadRow(out, out.size() - start);
    }
    return out;
}

// A file of the images in order; `type` 1 is an icon, 2 a cursor.
inline std::vector<std::uint8_t> IconFile(const std::vector<IconImage>& images, std::uint16_t type = 1) {
    std::vector<std::uint8_t> out;
    PutLe(out, 0, 2);
    PutLe(out, type, 2);
    PutLe(out, images.size(), 2);
    std::vector<std::vector<std::uint8_t>> bodies;
    std::size_t offset = 6 + 16 * images.size();
    for (const IconImage& image : images) {
        bodies.push_back(ImageBytes(image));
        out.push_back(static_cast<std::uint8_t>(image.width));
        out.push_back(static_cast<std::uint8_t>(image.height));
        out.push_back(image.colourCount);
        out.push_back(0);
        PutLe(out, 1, 2);
        PutLe(out, image.bits, 2);
        PutLe(out, bodies.back().size(), 4);
        PutLe(out, offset, 4);
        offset += bodies.back().size();
    }
    for (const auto& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace TestSupport
