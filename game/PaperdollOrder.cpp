// PaperdollOrder: the usual order, filtered for the world.
#include "game/PaperdollOrder.h"

namespace {

// Arms under the torso.
constexpr PaperdollOrder::Order Usual = {0,  20, 5,  4,  3,  24, 19, 13, 17, 8, 14, 15, 7,
                                         23, 22, 12, 10, 11, 16, 18, 6,  1,  2, 21, 9};

} // namespace

std::int32_t PaperdollOrder::BuildInWorld(const Entity& /*entity*/, bool /*gargoyle*/,
                                          std::uint8_t /*direction*/, Order& list) {
    std::int32_t count = 0;
    for (std::uint8_t layer : Usual)
        if (layer != 0 && layer != 21 && layer != 25)
            list[std::size_t(count++)] = layer;
    return count;
}
