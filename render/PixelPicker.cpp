// PixelPicker: writing the run-length masks and answering hit tests from them.
#include "render/PixelPicker.h"

#include <algorithm>
#include <stdexcept>

// Appends all masks to one byte buffer and maps each key to the offset where its mask begins. Set
// encodes the pixels as alternating runs, and Get walks those runs from the start without
// unpacking the image, stopping once it is past the last pixel asked about.
PixelPicker::PixelPicker() {
    data_.reserve(InitialDataCapacity);
}

void PixelPicker::WriteVarInt(std::vector<std::uint8_t>& out, std::uint64_t value) {
    // 300 is written as 0xAC, 0x02: the low seven bits with the high bit set, then 300 >> 7 = 2.
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

std::uint64_t PixelPicker::ReadVarInt(std::size_t& at) const {
    // Most runs are shorter than 128: one byte.
    if (at < data_.size() && data_[at] < 0x80)
        return data_[at++];
    std::uint64_t value = 0;
    // Ends at the buffer's end or after 64 bits, so a number without a last byte cannot run on.
    for (int shift = 0; at < data_.size() && shift < 64; shift += 7) {
        const std::uint8_t b = data_[at++];
        value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            break;
    }
    return value;
}

void PixelPicker::Set(std::uint64_t key, std::int32_t width, std::int32_t height,
                      std::span<const std::uint32_t> pixels) {
    if (width < 0 || height < 0 || ids_.contains(key))
        return;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels.size() < count)
        throw std::invalid_argument("PixelPicker: fewer pixels than the mask's size");
    const std::size_t offset = data_.size();
    WriteVarInt(data_, static_cast<std::uint64_t>(width));
    WriteVarInt(data_, static_cast<std::uint64_t>(height));
    bool opaque = false;
    std::uint64_t run = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Each colour change closes a run. A 2 x 1 image with pixels 5, 0 is stored as 2, 1, 0, 1,
        // 1: the size, an empty transparent run, one opaque, one transparent.
        if ((pixels[i] != 0) != opaque) {
            WriteVarInt(data_, run);
            opaque = !opaque;
            run = 0;
        }
        ++run;
    }
    WriteVarInt(data_, run);
    ids_.emplace(key, offset);
}

bool PixelPicker::Get(std::uint64_t key, std::int32_t x, std::int32_t y, std::int32_t radius) const {
    const auto it = ids_.find(key);
    if (it == ids_.end())
        return false;
    std::size_t at = it->second;
    const std::int64_t width = static_cast<std::int64_t>(ReadVarInt(at));
    const std::int64_t height = static_cast<std::int64_t>(ReadVarInt(at));
    if (x < 0 || x >= width || y < 0 || y >= height)
        return false;
    const std::int64_t r = std::max(radius, 0);
    // The pixels asked about, row by row: [first, last] of each row; they rise through the image.
    const std::int64_t left = std::max<std::int64_t>(x - r, 0);
    const std::int64_t right = std::min<std::int64_t>(x + r, width - 1);
    std::int64_t row = std::max<std::int64_t>(y - r, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(y + r, height - 1);
    const std::int64_t total = width * height;

    // Pixels are numbered y * width + x, so no run starting after this one can matter.
    const std::int64_t lastAsked = lastRow * width + right;
    std::int64_t start = 0;
    bool opaque = false;
    while (start <= lastAsked && start < total && at < data_.size()) {
        const std::int64_t end = start + static_cast<std::int64_t>(ReadVarInt(at));
        // With width 10, (4, 2) and radius 1, the rows ask for 13-15, 23-25 and 33-35. An opaque
        // run 14 to 16 (end excluded) hits the first; a run 16 to 23 falls between two and hits
        // none.
        if (opaque && end > start) {
            // Skip the rows that lie wholly before this run.
            while (row <= lastRow && row * width + right < start)
                ++row;
            if (row > lastRow)
                return false;
            for (std::int64_t k = row; k <= lastRow && k * width + left < end; ++k) {
                if (k * width + right >= start)
                    return true;
            }
        }
        start = end;
        opaque = !opaque;
    }
    return false;
}

void PixelPicker::Clear() {
    ids_.clear();
    data_.clear();
}
