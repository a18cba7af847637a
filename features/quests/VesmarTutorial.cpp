// VesmarTutorial: the shared map mark.
#include "features/quests/VesmarTutorial.h"

#include "features/channel/VesmarRecordText.h"

std::string VesmarTutorial::MapMark::ToString() const {
    return VesmarRecordText("MapMark")
        .Field("X", std::int64_t(X))
        .Field("Y", std::int64_t(Y))
        .Field("Map", std::int64_t(Map))
        .str();
}
