// AssistantVendorList: the buy or sell agent's list, at most MaxRows rows told apart by graphic
// and hue, with its on/off switch; its profile text and the cleaning of the names it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AssistantVendorRow {
    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;
    // Buying: how many to have; selling: how many to sell at most, 0 for all.
    std::int32_t Amount = 0;
    std::u16string Name;
    bool operator==(const AssistantVendorRow&) const = default;
};

class AssistantVendorList {
public:
    static constexpr std::size_t MaxRows = 100;
    static constexpr std::size_t MaxName = 60;

    // Lines that do not read are skipped.
    static AssistantVendorList Parse(const std::optional<std::u16string>& text);
    std::u16string Write() const;
    std::ptrdiff_t IndexOf(std::uint16_t graphic, std::uint16_t hue) const;
    // True when appended; `index` is the new row's, the existing twin's, or -1 when full.
    bool Add(const AssistantVendorRow& row, std::ptrdiff_t& index);
    static std::u16string CleanName(const std::optional<std::u16string>& name);

    std::vector<AssistantVendorRow> Rows;
    bool Enabled = false;
};
