// AssistantLimit: the text form of a limit.
#include "assistant/AssistantLimit.h"

#include "features/channel/VesmarRecordText.h"

// Writes the stored fields and then the two answers derived from them, so the text shows directly
// which of the two rules is in force.
std::string AssistantLimit::ToString() const {
    return VesmarRecordText("AssistantLimit")
        .Field("Action", std::uint64_t(Action))
        .Field("Max", std::uint64_t(Max))
        .Field("WindowMs", std::int64_t(WindowMs))
        .Field("MinGapMs", std::int64_t(MinGapMs))
        .Field("HasRate", HasRate())
        .Field("HasGap", HasGap())
        .str();
}
