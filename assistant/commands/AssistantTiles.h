// AssistantTiles: the harvest state of the command host: the current harvest place (a map tile
// that holds a resource), the search for the nearest one in a fixed nearest-first order with a
// memo of the last fruitless search, and the places resting after they ran out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "assistant/script/AssistantRoutines.h"

// One harvest place.
struct ResourceTile {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int8_t Z = 0;
    std::uint16_t Graphic = 0;
    // A static, else the land.
    bool IsStatic = false;

    bool operator==(const ResourceTile&) const = default;
};

template <>
struct std::hash<ResourceTile> {
    std::size_t operator()(const ResourceTile& t) const noexcept {
        std::size_t h = std::hash<std::int64_t>()((std::int64_t(t.X) << 32) ^ std::uint32_t(t.Y));
        const std::size_t rest = (std::size_t(std::uint8_t(t.Z)) << 17) | (std::size_t(t.Graphic) << 1) | t.IsStatic;
        return h ^ (rest + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    }
};

// The place of a resource on tile (x, y), or none.
using ResourceLookup = std::function<std::optional<ResourceTile>(std::int32_t x, std::int32_t y,
                                                                  const AssistantResource& resource)>;

class AssistantTiles {
public:
    struct Offset {
        std::int8_t Dx;
        std::int8_t Dy;
    };

    static constexpr std::int32_t MaxRange = 18;
    static constexpr std::size_t MaxResting = 4096;
    static constexpr std::int64_t MissMemo = 1000;
    static constexpr std::int64_t Unset = std::numeric_limits<std::int64_t>::min();

    // Every offset within 18 tiles, by distance, then dy, then dx; built once.
    static const std::vector<Offset>& StaticInit();
    static const std::vector<Offset>& NearestFirst() { return StaticInit(); }

    // Keeps the current place when it still holds, else searches the square of half-width
    // `range` (0..18) around (x, y), skipping resting places; true when a place is current.
    bool Find(const std::shared_ptr<const AssistantResource>& resource, std::int32_t x, std::int32_t y,
              std::int32_t range, std::int64_t now, const ResourceLookup& test);
    // The current place rests for `seconds` (at least 1) and stops being current.
    void Rest(std::int64_t now, std::int32_t seconds);
    // Tiles from (x, y) to the place (the larger difference); -1 without a place.
    std::int32_t Distance(std::int32_t x, std::int32_t y) const;
    bool Resting(std::int32_t x, std::int32_t y, std::int64_t now) const;

    // Map position -> time until which it rests.
    std::unordered_map<std::uint64_t, std::int64_t> RestUntil;
    std::shared_ptr<const AssistantResource> Resource;
    ResourceTile Place;
    bool HasPlace = false;
    std::shared_ptr<const AssistantResource> MissResource;
    std::int32_t MissX = 0;
    std::int32_t MissY = 0;
    std::int32_t MissRange = 0;
    std::int64_t MissTime = Unset;

private:
    static std::uint64_t KeyOf(std::int32_t x, std::int32_t y) {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }
};
