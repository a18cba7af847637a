// The defaults of a new profession entry.
#include "base/clilocs/ProfessionInfo.h"

// Gives a new entry version-dependent defaults: below NewDefaultsVersion the third skill slot
// starts at 0 and the others at 50; from it on, all four start at 30.
ProfessionInfo::ProfessionInfo(std::int32_t clientVersion) {
    auto [skills, stats] = GetDefaults(clientVersion);
    SkillDefVal = skills;
    StatsVal = stats;
}

std::pair<ProfessionInfo::SkillSlots, ProfessionInfo::Stats>
ProfessionInfo::GetDefaults(std::int32_t clientVersion) {
    if (clientVersion < NewDefaultsVersion)
        return {SkillSlots{{{0, 50}, {0, 50}, {0, 0}, {0, 50}}}, Stats{60, 10, 10}};
    return {SkillSlots{{{0, 30}, {0, 30}, {0, 30}, {0, 30}}}, Stats{60, 15, 15}};
}
