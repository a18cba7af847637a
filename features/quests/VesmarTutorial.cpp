// VesmarTutorial: the shared map mark and the current step.
#include "features/quests/VesmarTutorial.h"

#include <algorithm>

#include "config/Profile.h"
#include "features/channel/VesmarRecordText.h"

// Holds the step on show and announces changes by counting. Show, Close and Reset set the fields
// and then raise Version, which the panel compares with the number it last built from. Version is
// never set back, as a repeated number could hide a change. Show calls Ensure last, so whatever
// that opens finds the new step in place.
std::string VesmarTutorial::MapMark::ToString() const {
    return VesmarRecordText("MapMark")
        .Field("X", std::int64_t(X))
        .Field("Y", std::int64_t(Y))
        .Field("Map", std::int64_t(Map))
        .str();
}

// Done -2 of 0 becomes 0 of 1, so an objective built from empty numbers does not count as
// complete.
VesmarTutorial::Objective::Objective(std::u16string text, std::int32_t done, std::int32_t needed)
    : Text(std::move(text)), Done(std::max(done, 0)), Needed(std::max(needed, 1)) {}

// The empty check is needed because all_of is true for an empty list.
bool VesmarTutorial::Step::Complete() const {
    return !Objectives.empty() &&
           std::all_of(Objectives.begin(), Objectives.end(), [](const Objective& o) { return o.Complete(); });
}

void VesmarTutorial::Show(World& world, Step step) {
    Current = std::move(step);
    ++Version;
    if (Ensure)
        Ensure(world);
}

void VesmarTutorial::Close() {
    Current.reset();
    ++Version;
}

void VesmarTutorial::Reset() {
    Current.reset();
    Collapsed = false;
    Next = nullptr;
    Previous = nullptr;
    ++Version;
}

// No profile leaves the state alone, and an equal one does not raise Version, which spares a
// rebuild.
void VesmarTutorial::RestoreCollapsed(const Profile* profile) {
    if (profile && profile->VesmarTrackerFolded != Collapsed) {
        Collapsed = profile->VesmarTrackerFolded;
        ++Version;
    }
}
