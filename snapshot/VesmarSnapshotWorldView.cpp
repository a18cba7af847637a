// VesmarSnapshotWorldView: comparison and text form of a world view.
#include "snapshot/VesmarSnapshotWorldView.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace {

// The byte comparison lets a NaN equal another with the same bits, which == never does; the ==
// lets 0 equal -0, whose bytes differ.
bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || a == b;
}

// NaN is spelled out because the stream's own text for it varies between libraries. Other values
// get the stream's default six significant digits: 0.1234567 becomes 0.123457.
std::string AsText(float value) {
    if (std::isnan(value))
        return "NaN";
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

const char* AsText(bool value) {
    return value ? "True" : "False";
}

} // namespace

// Sail and Twilight are NaN by default, so with a plain == on floats even two default views would
// differ. A new field has to be added here and in ToString.
bool VesmarSnapshotWorldView::operator==(const VesmarSnapshotWorldView& o) const {
    return X == o.X && Y == o.Y && AnimatedWater == o.AnimatedWater && Water == o.Water &&
           WaterMs == o.WaterMs && Light == o.Light && Same(Wind, o.Wind) && Swimmers == o.Swimmers &&
           Same(Sail, o.Sail) && Same(SailSpeed, o.SailSpeed) && Sky == o.Sky && Same(Twilight, o.Twilight) &&
           Weather == o.Weather && Strength == o.Strength && Same(Flash, o.Flash) && Lamps == o.Lamps &&
           Personal == o.Personal && Other == o.Other && Bolt == o.Bolt && Same(Squall, o.Squall) &&
           StrikeX == o.StrikeX && StrikeY == o.StrikeY && Same(Wet, o.Wet) && Same(SnowCover, o.SnowCover) &&
           QuestMarks == o.QuestMarks;
}

std::string VesmarSnapshotWorldView::ToString() const {
    std::ostringstream out;
    // Set before the first number is written, since a global locale with digit grouping could turn
    // 1400 into 1,400.
    out.imbue(std::locale::classic());
    out << "WorldView { X = " << X << ", Y = " << Y << ", AnimatedWater = " << AsText(AnimatedWater)
        << ", Water = " << Water << ", WaterMs = " << WaterMs << ", Light = " << Light
        << ", Wind = " << AsText(Wind) << ", Swimmers = " << AsText(Swimmers) << ", Sail = " << AsText(Sail)
        << ", SailSpeed = " << AsText(SailSpeed) << ", Sky = " << Sky << ", Twilight = " << AsText(Twilight)
        << ", Weather = " << Weather << ", Strength = " << Strength << ", Flash = " << AsText(Flash)
        << ", Lamps = " << AsText(Lamps) << ", Personal = " << Personal << ", Other = " << Other
        << ", Bolt = " << Bolt << ", Squall = " << AsText(Squall) << ", StrikeX = " << StrikeX
        << ", StrikeY = " << StrikeY << ", Wet = " << AsText(Wet) << ", SnowCover = " << AsText(SnowCover)
        << ", QuestMarks = " << AsText(QuestMarks) << " }";
    return out.str();
}
