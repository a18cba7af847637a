// One conversion of Equipconv.def: the animation, paperdoll gump and colour of a worn item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct EquipConvData {
    std::uint16_t Graphic = 0;
    std::uint16_t PaperdollGump = 0;
    std::uint16_t Color = 0;

    friend bool operator==(const EquipConvData&, const EquipConvData&) = default;
};

template <>
struct std::hash<EquipConvData> {
    std::size_t operator()(const EquipConvData& d) const noexcept {
        return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(d.Graphic) << 32 |
                                          static_cast<std::uint64_t>(d.PaperdollGump) << 16 | d.Color);
    }
};
