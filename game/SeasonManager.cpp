// SeasonManager: the table look-ups.
#include "game/SeasonManager.h"

namespace {

std::uint16_t Lookup(const std::array<std::vector<std::uint16_t>, SeasonManager::SeasonCount>& tables,
                     std::int32_t season, std::uint16_t graphic) {
    if (season < 0 || season >= SeasonManager::SeasonCount)
        return graphic;
    const std::vector<std::uint16_t>& table = tables[std::size_t(season)];
    if (graphic >= table.size() || table[graphic] == 0)
        return graphic;
    return table[graphic];
}

} // namespace

std::uint16_t SeasonManager::GetSeasonGraphic(std::int32_t season, std::uint16_t graphic) {
    return Lookup(StaticTables, season, graphic);
}

std::uint16_t SeasonManager::GetLandSeasonGraphic(std::int32_t season, std::uint16_t graphic) {
    return Lookup(LandTables, season, graphic);
}
