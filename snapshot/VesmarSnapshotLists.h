// VesmarSnapshotLists: the sample objects' lists of the harness's variables (swimmers, the boat,
// lamps) and the lines of a world items file; a short entry or a number that does not read is an error.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

class VesmarSnapshotLists {
public:
    static constexpr const char* DefaultLamps =
        "2848,-4,3,29;2850,5,-3,29;3555,2,6,29;3633,-7,-5,1;2852,9,7,29;2848,-12,-2,29";
    static constexpr const char* DefaultBoat = "1,-22,4,1,0";
    static constexpr const char* DefaultSwimmers = "400,-5,5,3,0;401,-7,4,1,1;17,-8,8,2,0;234,-6,9,5,1;150,-"
                                                   "13,9,2,0;16,-10,5,3,0;12,-12,13,1,1;200,-4,7,2,1";

    // What a bad entry raises; the view that read it stops.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Swimmer {
        uint16_t body = 0;
        // The mount's graphic of a rider ("r" and a hexadecimal graphic); none for a plain body.
        std::optional<uint16_t> mount;
        int32_t dx = 0;
        int32_t dy = 0;
        uint8_t direction = 0;
        bool swims = false;
    };
    struct Boat {
        uint16_t multi = 0;
        int32_t dx = 0;
        int32_t dy = 0;
        float headingX = 0;
        float headingY = 0;
    };
    struct Lamp {
        uint16_t graphic = 0;
        int32_t dx = 0;
        int32_t dy = 0;
        uint8_t light = 0;
    };
    struct WorldItem {
        uint16_t graphic = 0;
        bool multi = false;
        uint16_t x = 0;
        uint16_t y = 0;
        int8_t z = 0;
        uint16_t hue = 0;
    };

    // Each list: ";" between entries (empty ones dropped), "," between fields; an empty text gives the
    // default.
    static std::vector<Swimmer> Swimmers(std::string_view text);
    static Boat ParseBoat(std::string_view text);
    static std::vector<Lamp> Lamps(std::string_view text);
    // Lines cut at "#", trimmed, blank ones skipped; fields graphic ("m" marks a multi), x, y, z, hue.
    static std::vector<WorldItem> WorldItems(std::string_view text);
};
