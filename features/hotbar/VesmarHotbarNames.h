// VesmarHotbarNames: the texts of hotbar slots: action names, the two name lines, key labels in
// their short and full forms, the target names and the tooltips.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "features/hotbar/HotbarSlot.h"
#include "features/hotbar/VesmarHotbar.h"

class World;

class VesmarHotbarNames {
public:
    // The skill names come from the world's player (none: empty).
    static std::u16string Of(const HotbarSlot& slot, const World* world);
    // The text on one line when it fits, else whole words on the first line and the rest fitted
    // into the second.
    static std::array<std::u16string, 2> TwoLines(std::u16string_view text, std::int32_t width);
    static std::array<std::u16string, 2>
    TwoLines(std::u16string_view text, std::int32_t width,
             const std::function<std::int32_t(std::u16string_view)>& measure);
    // "CS+F1", or "CSF1" when too wide, then fitted.
    static std::u16string KeyLabel(const HotbarKey& key, std::int32_t width);
    static std::u16string KeyName(std::int32_t code);
    static std::u16string KeyFull(const HotbarKey& key);
    static std::u16string Target(HotbarTarget mode);
    static std::u16string Tooltip(const HotbarSlot& slot, const VesmarHotbar::SlotState& state,
                                  const World* world);
};
