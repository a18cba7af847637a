// GumpType: the persisted window kinds, written to gumps.xml as decimal numbers.
#pragma once

#include <cstdint>

// The numbers are the file's contract: never renumber one. The gaps (13, 14, 17) have no window.
enum class GumpType : std::int32_t {
    None = 0,
    Buff = 1,
    Container = 2,
    CounterBar = 3,
    HealthBar = 4,
    InfoBar = 5,
    Journal = 6,
    MacroButton = 7,
    MiniMap = 8,
    PaperDoll = 9,
    VesmarSkills = 10,
    Spellbook = 11,
    Status = 12,
    UseSpellButton = 15,
    SkillButton = 16,
    WorldMap = 18,
    Debug = 19,
    NetworkStats = 20,
    NameOverHeadHandler = 21,
};
