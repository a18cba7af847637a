// The loader of hues.mul and radarcol.mul, and the hue colour lookups.
//
// hues.mul: 708-byte groups, no header, each a u32 header and 8 entries of 32
// 15-bit colours, start, end and a 20-byte name. Hue h (from 1) is entry
// (h - 1) % 8 of group (h - 1) / 8. A lookup treats 1 <= h < HueCount as a
// hue; 0 recolours nothing and larger numbers fall back per lookup.
// radarcol.mul: a flat array of 15-bit colours.
#pragma once

#include "base/files/EOFileLoader.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct HueEntry {
    std::array<std::uint16_t, 32> Colors{};
    std::uint16_t Start = 0;
    std::uint16_t End = 0;
    std::array<char, 20> Name{};
};

struct HuesGroup {
    std::uint32_t Header = 0;
    std::array<HueEntry, 8> Entries{};
};

class HuesLoader : public EOFileLoader {
public:
    static constexpr std::int32_t GroupSize = 708;
    static constexpr std::int32_t EntrySize = 88;
    static constexpr std::int32_t ColorsPerHue = 32;
    // The renderer's hue texture: 512 x 1024 texels, 16 hues a row.
    static constexpr std::size_t ShaderTexelCount = 512 * 1024;

    using EOFileLoader::EOFileLoader;

    // Reads both files; either one missing throws FileNotFoundError.
    void Load() override;

    // Colour i of hue h at texel (h - 1) * 32 + i, alpha 255, until the
    // buffer is full; texels past the table keep what the caller put there.
    void CreateShaderColors(std::span<std::uint32_t> buffer) const;

    // The ramp entry that the colour's red channel selects; the colour
    // itself for hue 0 or a hue out of range.
    std::uint16_t GetColor16(std::uint16_t color, std::uint16_t hue) const {
        if (!IsValid(hue))
            return color;
        return Ramp(hue)[(color >> 10) & 31];
    }
    // Expanded; a hue out of range is itself taken as the colour.
    std::uint32_t GetColor(std::uint16_t color, std::uint16_t hue) const;
    // Only grey pixels (red = green = blue) take the ramp entry.
    std::uint32_t GetPartialHueColor(std::uint16_t color, std::uint16_t hue) const;
    // Ramp entry `index` of the hue; 0xFF010101 for hue 0 or out of range.
    // Throws std::out_of_range for an index of 32 or more.
    std::uint32_t GetPolygoneColor(std::uint16_t index, std::uint16_t hue) const;

    std::vector<HuesGroup>& get_Groups() { return groups_; }
    const std::vector<HuesGroup>& get_Groups() const { return groups_; }
    std::int32_t get_HueCount() const { return hueCount_; }
    const std::vector<std::uint16_t>& get_RadarColors() const { return radarColors_; }

    // One group from exactly GroupSize bytes.
    static HuesGroup ReadGroup(std::span<const std::uint8_t> bytes);

private:
    bool IsValid(std::uint16_t hue) const { return hue != 0 && hue < hueCount_; }
    const std::array<std::uint16_t, 32>& Ramp(std::uint16_t hue) const {
        const std::uint32_t h = hue - 1u;
        return groups_[h >> 3].Entries[h & 7].Colors;
    }

    std::vector<HuesGroup> groups_;
    std::int32_t hueCount_ = 0;
    std::vector<std::uint16_t> radarColors_;
};
