// VesmarSnapshotWorldView: comparison and text form of a world view.
#include "snapshot/VesmarSnapshotWorldView.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace {

bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || a == b;
}

std::string Text(float value) {
    if (std::isnan(value))
        return "NaN";
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

const char* Text(bool value) {
    return value ? "True" : "False";
}

} // namespace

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
    out.imbue(std::locale::classic());
    out << "WorldView { X = " << X << ", Y = " << Y << ", AnimatedWater = " << Text(AnimatedWater)
        << ", Water = " << Water << ", WaterMs = " << WaterMs << ", Light = " << Light
        << ", Wind = " << Text(Wind) << ", Swimmers = " << Text(Swimmers) << ", Sail = " << Text(Sail)
        << ", SailSpeed = " << Text(SailSpeed) << ", Sky = " << Sky << ", Twilight = " << Text(Twilight)
        << ", Weather = " << Weather << ", Strength = " << Strength << ", Flash = " << Text(Flash)
        << ", Lamps = " << Text(Lamps) << ", Personal = " << Personal << ", Other = " << Other
        << ", Bolt = " << Bolt << ", Squall = " << Text(Squall) << ", StrikeX = " << StrikeX
        << ", StrikeY = " << StrikeY << ", Wet = " << Text(Wet) << ", SnowCover = " << Text(SnowCover)
        << ", QuestMarks = " << Text(QuestMarks) << " }";
    return out.str();
}
