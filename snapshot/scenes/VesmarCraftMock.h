// VesmarCraftMock: a sample blacksmith's book (seven groups, 32 recipes, five materials) and a
// maker's mark question, for the snapshot scenes.
#pragma once

#include <optional>
#include <string_view>

#include "features/craft/VesmarCraftPacket.h"

class VesmarCraftMock {
public:
    // The book of a craft scene, by its exact name; none for any other name.
    static std::optional<VesmarCraftPacket::Book> For(std::string_view scene);
    // The plain book: no notice and nothing being made.
    static VesmarCraftPacket::Book Book();
    static VesmarCraftPacket::MarkQuestion Mark();

    // The rows' group sizes, in group order.
    static constexpr std::int32_t GroupSizes[7] = {6, 5, 4, 4, 7, 3, 3};
};
