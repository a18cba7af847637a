// LightPassPieces: what the dry-area and wall-shading passes share: their reused lists that only
// grow, and the tile data of the pieces they may treat as cover or wall.
#pragma once

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "base/maps/StaticTiles.h"
#include "game/GameObject.h"
#include "game/Multi.h"
#include "game/Static.h"

namespace LightPassPieces {

// Writes at count and moves it on; the list keeps its size between frames and doubles when full.
template <typename T>
void Append(std::vector<T>& list, std::int32_t& count, const T& value) {
    if (std::size_t(count) >= list.size())
        list.resize(std::max<std::size_t>(list.size() * 2, 1));
    list[std::size_t(count++)] = value;
}

// Static tile data of a static or a multi piece that the house designer shows; none otherwise.
inline const StaticTiles* ShownTileData(const GameObject& object) {
    const std::type_info& type = typeid(object);
    if (type == typeid(Static))
        return &static_cast<const Static&>(object).get_ItemData();
    if (type == typeid(Multi)) {
        const auto& piece = static_cast<const Multi&>(object);
        if ((piece.State & CHMOF_IGNORE_IN_RENDER) != 0 || piece.IsHousePreview)
            return nullptr;
        return &piece.get_ItemData();
    }
    return nullptr;
}

} // namespace LightPassPieces
