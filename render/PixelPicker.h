// PixelPicker: pixel-exact hit masks of images, stored as run lengths of transparent and opaque pixels.
//
// A mask is the width, the height, then the run lengths of the pixels in row
// order, starting with a transparent run (possibly empty) and alternating; the
// last run ends at the last pixel. Every number is an unsigned variable-length
// integer: 7 bits a byte, lowest group first, the high bit set on all but the
// last byte. A pixel is opaque when its 32-bit value is not 0.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

class PixelPicker {
public:
    static constexpr std::size_t InitialDataCapacity = 262144;

    PixelPicker();

    // Keeps the first mask of a key. `pixels` must hold width x height values
    // (std::invalid_argument otherwise); a negative size stores nothing.
    void Set(std::uint64_t key, std::int32_t width, std::int32_t height,
             std::span<const std::uint32_t> pixels);
    // Whether (x, y) lies inside the key's mask and is opaque; with a radius, whether any pixel
    // of the mask within that many pixels across and down of (x, y) is. False for an unknown key.
    bool Get(std::uint64_t key, std::int32_t x, std::int32_t y, std::int32_t radius = 0) const;
    bool Has(std::uint64_t key) const { return ids_.contains(key); }
    // Forgets every mask.
    void Clear();

    // Every mask, in the order they were set.
    std::span<const std::uint8_t> get_Data() const { return data_; }
    std::size_t get_Count() const { return ids_.size(); }

    // The variable-length form of one number, appended.
    static void WriteVarInt(std::vector<std::uint8_t>& out, std::uint64_t value);

private:
    std::uint64_t ReadVarInt(std::size_t& at) const;

    std::unordered_map<std::uint64_t, std::size_t> ids_;
    std::vector<std::uint8_t> data_;
};
