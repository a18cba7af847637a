// Sextant coordinates: degrees and minutes of latitude and longitude from a facet's centre point, and back.
#include "game/Sextant.h"

#include <cmath>
#include <limits>
#include <memory>

#include "base/text/InvariantNumber.h"
#include "base/text/NamedPattern.h"
#include "base/text/StringHelper.h"
#include "core/Log.h"
#include "core/SaturatingConvert.h"
#include "core/Utf.h"

namespace {

// Map tiles that make 360 degrees.
constexpr std::int32_t FrameWidth = 5120;
// With these sizes a tile spans about 4.2 minutes of longitude but about 5.3 minutes of latitude,
// so the two axes need separate conversions.
constexpr std::int32_t FrameHeight = 4096;

// The facets with an eastern area beside the main one, when they have this size.
constexpr MapLoader::Size LargeFacetSize{7168, 4096};

// A sextant frame: the tiles [minX, maxX) x [minY, maxY) measured from (centreX, centreY).
struct Area {
    std::int32_t minX, minY, maxX, maxY;
    std::int32_t centreX, centreY;
};
// The areas do not cover the whole facet: (6000, 1000) lies above the eastern one and (6500, 3000)
// to its right, so neither has a frame.
constexpr Area LargeFacetAreas[] = {
    {0, 0, 5120, 4096, 1323, 1624},       // main
    {5120, 2304, 6144, 4096, 5936, 3112}, // eastern
};
constexpr std::int32_t MainCentreX = 1323;
constexpr std::int32_t MainCentreY = 1624;

// Latitude comes first. The degree mark may be missing, as in "640'S", where the first group gives
// digits back until two remain for the minutes: 6 and 40. Parse reads the groups by these names.
constexpr const char* SextantCoordsRegex =
    R"((?<LatDegrees>\d{1,3})[°o\s]*(?<LatMinutes>\d{2})'(?<LatDirection>[NS])[\s,]*(?<LongDegrees>\d{1,3})[°o\s]*(?<LongMinutes>\d{2})'(?<LongDirection>[EW]))";

// Built once; \d and \s take their Unicode meanings.
const NamedPattern& Pattern() {
    static const NamedPattern pattern(SextantCoordsRegex, "sextant");
    return pattern;
}

// Degrees from the centre; past 180 they count back from the other side.
double Angle(std::int32_t v, std::int32_t centre, std::int32_t size) {
    // The subtraction and multiplication run in 64 bits, so no 32-bit coordinate can overflow
    // them.
    double angle = static_cast<double>((std::int64_t{v} - centre) * 360) / size;
    // X 5000 from centre 1323 is 3677 tiles or about 258.5 degrees; the remainder 78.5 less 180
    // gives -101.5, which is west. Exactly 180 stays positive.
    if (angle > 180)
        angle = std::fmod(angle, 180) - 180;
    return angle;
}

// One wrap into [0, size).
double WrapOnce(double v, std::int32_t size) {
    // Enough for values less than one size outside the range: with size 5120, -10 becomes 5110 and
    // 6266 becomes 1146. Anything farther out is still outside afterwards.
    if (v < 0)
        return v + size;
    if (v >= size)
        return v - size;
    return v;
}

// The digits as a number; the pattern takes any decimal digit, a number only ASCII ones.
std::int32_t ParseNumber(std::string_view digits) {
    std::int32_t value = 0;
    // The exception is meant for Parse, whose catch block turns it into a false result.
    if (!InvariantNumber::TryParse(digits, value))
        throw std::runtime_error("\"" + std::string(digits) + "\" is not a number in ASCII digits");
    return value;
}

} // namespace

bool Sextant::ComputeMapDetails(std::int32_t mapIndex, DefaultSizes defaultSizes, std::int32_t x,
                                std::int32_t y, std::int32_t& centreX, std::int32_t& centreY,
                                std::int32_t& width, std::int32_t& height) {
    // All four outputs are set before any check, so they are defined even when the function throws
    // or returns false.
    width = FrameWidth;
    height = FrameHeight;
    centreX = 0;
    centreY = 0;
    // A bad index throws, which keeps it apart from a position without a frame. Format and
    // ReverseLookup let the exception through; Parse catches it.
    if (mapIndex < 0 || static_cast<std::size_t>(mapIndex) >= defaultSizes.size())
        throw InvalidMapIndex("Map index " + std::to_string(mapIndex) + " has no default size");
    const MapLoader::Size size = defaultSizes[static_cast<std::size_t>(mapIndex)];

    // Both the index and the exact size must match. Map 0 or 1 in another size is treated like any
    // other facet, with the main centre alone.
    if ((mapIndex == 0 || mapIndex == 1) && size == LargeFacetSize) {
        for (const Area& area : LargeFacetAreas) {
            if (x >= area.minX && x < area.maxX && y >= area.minY && y < area.maxY) {
                centreX = area.centreX;
                centreY = area.centreY;
                return true;
            }
        }
        // Returning here keeps a tile between the areas from reaching the test below, which would
        // give it the main centre.
        return false;
    }
    if (x >= 0 && x < size[0] && y >= 0 && y < size[1]) {
        centreX = MainCentreX;
        centreY = MainCentreY;
        return true;
    }
    return false;
}

Sextant::Point Sextant::ReverseLookup(std::optional<std::int32_t> mapIndex, DefaultSizes defaultSizes,
                                      std::int32_t longDegrees, std::int32_t latDegrees,
                                      std::int32_t longMinutes, std::int32_t latMinutes, bool east,
                                      bool south) {
    // Angles are counted eastward and southward from 0 to 360, so 12 degrees 26 minutes west
    // becomes about 347.57.
    double longitude = longMinutes / 60.0 + longDegrees;
    if (!east)
        longitude = 360 - longitude;
    double latitude = latDegrees + latMinutes / 60.0;
    if (!south)
        latitude = 360 - latitude;

    std::int32_t centreX = 0, centreY = 0, width = 0, height = 0;
    // The tile is not known yet, so the frame is chosen with (0, 0). The test of mapIndex must
    // come first, as it guards the dereference.
    if (!mapIndex || !ComputeMapDetails(*mapIndex, defaultSizes, 0, 0, centreX, centreY, width, height))
        return InvalidPoint;

    // 12 degrees 26 minutes east is 176.8 tiles, cut to 176 and added to 1323 for X 1499. The same
    // angle west is 4943 tiles, giving 6266, which the wrap below brings to 1146.
    const double x = std::trunc(longitude * width / 360) + centreX;
    const double y = std::trunc(height * latitude / 360) + centreY;
    return Point{SaturatingConvert::ToInt32(WrapOnce(x, width)),
                 SaturatingConvert::ToInt32(WrapOnce(y, height))};
}

bool Sextant::Format(Point position, std::optional<std::int32_t> mapIndex, DefaultSizes defaultSizes,
                     std::int32_t& longDegrees, std::int32_t& latDegrees, std::int32_t& longMinutes,
                     std::int32_t& latMinutes, bool& east, bool& south) {
    // Cleared first, so a false result leaves zeros and both flags false.
    longDegrees = latDegrees = longMinutes = latMinutes = 0;
    east = south = false;
    std::int32_t centreX = 0, centreY = 0, width = 0, height = 0;
    if (!mapIndex ||
        !ComputeMapDetails(*mapIndex, defaultSizes, position.X, position.Y, centreX, centreY, width, height))
        return false;

    const double f = Angle(position.X, centreX, width);
    const double g = Angle(position.Y, centreY, height);
    // Degrees and minutes are both cut, not rounded, so converting back can land on a neighbouring
    // tile: (1499, 1699) on the main frame gives 12 degrees 22 minutes east, which reads back as X
    // 1498.
    longDegrees = static_cast<std::int32_t>(std::fabs(f));
    latDegrees = static_cast<std::int32_t>(std::fabs(g));
    longMinutes = static_cast<std::int32_t>(std::fmod(std::fabs(f), 1) * 60);
    latMinutes = static_cast<std::int32_t>(std::fmod(std::fabs(g), 1) * 60);
    // The sign lives only in these flags, as the numbers are absolute. The centre itself counts as
    // east and south.
    east = f >= 0;
    south = g >= 0;
    return true;
}

bool Sextant::FormatString(Point position, std::optional<std::int32_t> mapIndex, DefaultSizes defaultSizes,
                           std::u16string& text) {
    text.clear();
    std::int32_t longDegrees = 0, latDegrees = 0, longMinutes = 0, latMinutes = 0;
    bool east = false, south = false;
    if (!Format(position, mapIndex, defaultSizes, longDegrees, latDegrees, longMinutes, latMinutes, east,
                south))
        return false;
    // Latitude is written before longitude, the order the pattern expects: (1499, 1699) on the
    // main frame gives "6o 35'S, 12o 22'E".
    text = InvariantNumber::ToString(latDegrees) + u"o " + InvariantNumber::ToString(latMinutes) + u"'" +
           (south ? u"S" : u"N") + u", " + InvariantNumber::ToString(longDegrees) + u"o " +
           InvariantNumber::ToString(longMinutes) + u"'" + (east ? u"E" : u"W");
    return true;
}

bool Sextant::Parse(std::optional<std::int32_t> mapIndex, DefaultSizes defaultSizes, std::u16string_view text,
                    Point& position) {
    // Set before the search, so the return without a match already leaves the invalid point.
    position = InvalidPoint;
    try {
        const std::string subject = Utf::ToUtf8(StringHelper::TrimWhiteSpace(text));
        const NamedPattern::Match match = Pattern().Find(subject);
        if (!match.Found())
            return false;
        const std::int32_t latDegrees = ParseNumber(match.Group("LatDegrees"));
        const std::int32_t latMinutes = ParseNumber(match.Group("LatMinutes"));
        const std::int32_t longDegrees = ParseNumber(match.Group("LongDegrees"));
        const std::int32_t longMinutes = ParseNumber(match.Group("LongMinutes"));
        // The pattern admits only E or W here and N or S below, so anything but E means west and
        // anything but S means north.
        const bool east = match.Group("LongDirection") == "E";
        const bool south = match.Group("LatDirection") == "S";
        position = ReverseLookup(mapIndex, defaultSizes, longDegrees, latDegrees, longMinutes, latMinutes,
                                 east, south);
        return true;
    } catch (const std::exception& e) {
        // Reached for digits outside ASCII and for a map index without a default size, among
        // others; the text is logged as it was given, before trimming.
        Log::Trace("Failed to parse sextant coords \"" + Utf::ToUtf8(text) + "\": " + e.what());
        position = InvalidPoint;
        return false;
    }
}
