// Sextant coordinates: degrees and minutes of latitude and longitude from a facet's centre point, and back.
//
// A facet is given by its index and the map loader's default sizes (one row
// a map); no index means no map.
#pragma once

#include "base/maps/MapLoader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

class Sextant {
public:
    struct Point {
        std::int32_t X = 0;
        std::int32_t Y = 0;

        friend bool operator==(const Point&, const Point&) = default;
    };
    static constexpr Point InvalidPoint{-1, -1};

    // A map index that the default-size table does not hold: the caller's bug.
    class InvalidMapIndex : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    using DefaultSizes = std::span<const MapLoader::Size>;

    // The sextant frame of (x, y): width 5120 and height 4096 always, the
    // centre (0, 0) when the position has no frame.
    static bool ComputeMapDetails(std::int32_t mapIndex, DefaultSizes defaultSizes, std::int32_t x,
                                  std::int32_t y, std::int32_t& centreX, std::int32_t& centreY,
                                  std::int32_t& width, std::int32_t& height);

    // The invalid point without a map; the frame at (0, 0) serves every position.
    static Point ReverseLookup(std::optional<std::int32_t> mapIndex, DefaultSizes defaultSizes,
                               std::int32_t longDegrees, std::int32_t latDegrees, std::int32_t longMinutes,
                               std::int32_t latMinutes, bool east, bool south);

    static bool Format(Point position, std::optional<std::int32_t> mapIndex, DefaultSizes defaultSizes,
                       std::int32_t& longDegrees, std::int32_t& latDegrees, std::int32_t& longMinutes,
                       std::int32_t& latMinutes, bool& east, bool& south);

    // "6o 40'S, 12o 26'E"; empty and false without a frame.
    static bool FormatString(Point position, std::optional<std::int32_t> mapIndex, DefaultSizes defaultSizes,
                             std::u16string& text);

    // Reads the first sextant form in the text. Never throws: false with the
    // invalid point when there is none or it does not read.
    static bool Parse(std::optional<std::int32_t> mapIndex, DefaultSizes defaultSizes,
                      std::u16string_view text, Point& position);
};
