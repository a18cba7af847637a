// Reading the hue and radar colour tables, and the shader's hue texture.
#include "base/art/HuesLoader.h"

#include "base/art/ExpandColor15.h"
#include "base/files/EOFile.h"
#include "base/io/LittleEndian.h"

#include <cassert>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Copies two colour tables out of their files into memory and answers hue lookups from them. Load
// reads the hue groups through ReadGroup, then the radar colours, and stores both with the hue
// count only at the end. Closer disposes each file when its block is left, also on an exception.
// The lookups and CreateShaderColors use the loaded groups alone, so before Load the table is
// empty and any hue but 0 counts as out of range.
struct Closer {
    EOFile& file;
    ~Closer() { file.Dispose(); }
};

} // namespace

HuesGroup HuesLoader::ReadGroup(std::span<const std::uint8_t> bytes) {
    assert(bytes.size() >= static_cast<std::size_t>(GroupSize));
    HuesGroup group;
    group.Header = LittleEndian::UInt32(bytes, 0);
    for (std::size_t b = 0; b < group.Entries.size(); ++b) {
        // Entry b starts at 4 + b × 88, past the group's header; the last one ends at 4 + 8 × 88 =
        // 708, the group size.
        const std::span<const std::uint8_t> entry = bytes.subspan(4 + b * EntrySize, EntrySize);
        HueEntry& hue = group.Entries[b];
        for (std::size_t i = 0; i < hue.Colors.size(); ++i)
            hue.Colors[i] = LittleEndian::UInt16(entry, i * 2);
        hue.Start = LittleEndian::UInt16(entry, 64);
        hue.End = LittleEndian::UInt16(entry, 66);
        // The name is 20 raw bytes and need not end in a zero.
        std::memcpy(hue.Name.data(), entry.data() + 68, hue.Name.size());
    }
    return group;
}

void HuesLoader::Load() {
    const std::filesystem::path huesPath = RequiredPath("hues.mul");
    std::vector<HuesGroup> groups;
    {
        EOFile hues(huesPath);
        Closer closer{hues};
        const std::span<const std::uint8_t> bytes = hues.View();
        // A trailing partial group is ignored.
        const std::size_t count = bytes.size() / GroupSize;
        // hueCount_ is a 32-bit signed number, so a larger count is refused before the groups are
        // reserved.
        if (count * 8 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::runtime_error("hues.mul holds more hues than a hue number can name: " +
                                     huesPath.string());
        groups.reserve(count);
        for (std::size_t g = 0; g < count; ++g)
            groups.push_back(ReadGroup(bytes.subspan(g * GroupSize, GroupSize)));
    }

    const std::filesystem::path radarPath = RequiredPath("radarcol.mul");
    std::vector<std::uint16_t> radar;
    {
        EOFile file(radarPath);
        Closer closer{file};
        const std::span<const std::uint8_t> bytes = file.View();
        // Two bytes make a colour; an odd last byte is dropped.
        radar.resize(bytes.size() / 2);
        for (std::size_t i = 0; i < radar.size(); ++i)
            radar[i] = LittleEndian::UInt16(bytes, i * 2);
    }

    // The members change only once both files are read, so an exception above leaves the earlier
    // tables and count in place.
    hueCount_ = static_cast<std::int32_t>(groups.size() * 8);
    groups_ = std::move(groups);
    radarColors_ = std::move(radar);
}

void HuesLoader::CreateShaderColors(std::span<std::uint32_t> buffer) const {
    std::size_t k = 0;
    for (const HuesGroup& group : groups_) {
        for (const HueEntry& entry : group.Entries) {
            for (std::uint16_t color : entry.Colors) {
                if (k >= buffer.size())
                    return;
                buffer[k++] = ExpandColor15(color) | 0xFF000000u;
            }
        }
    }
}

std::uint32_t HuesLoader::GetColor(std::uint16_t color, std::uint16_t hue) const {
    if (hue == 0)
        return ExpandColor15(color);
    // With 3,000 hues loaded, 2,999 is the last to use its ramp; 3,000 is expanded as a colour.
    if (hue >= hueCount_)
        return ExpandColor15(hue);
    return ExpandColor15(Ramp(hue)[(color >> 10) & 31]);
}

std::uint32_t HuesLoader::GetPartialHueColor(std::uint16_t color, std::uint16_t hue) const {
    if (!IsValid(hue))
        return ExpandColor15(color);
    const std::uint16_t r = (color >> 10) & 31;
    const std::uint16_t g = (color >> 5) & 31;
    const std::uint16_t b = color & 31;
    // 0x294A has 10 in all three channels and takes ramp entry 10; 0x294B has blue 11 and keeps
    // its colour.
    if (r == g && r == b)
        return ExpandColor15(Ramp(hue)[r]);
    return ExpandColor15(color);
}

std::uint32_t HuesLoader::GetPolygoneColor(std::uint16_t index, std::uint16_t hue) const {
    if (index >= ColorsPerHue)
        throw std::out_of_range("GetPolygoneColor: colour index " + std::to_string(index) +
                                " is not below 32");
    if (!IsValid(hue))
        return 0xFF010101u;
    return ExpandColor15(Ramp(hue)[index]);
}
