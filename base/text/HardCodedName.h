// The fixed word of each skill index, for files that name skills by word rather than by their file name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class HardCodedName : std::int32_t {
    Alchemy,
    Anatomy,
    AnimalLore,
    ItemID,
    ArmsLore,
    Parrying,
    Begging,
    Blacksmith,
    Bowcraft,
    Peacemaking,
    Camping,
    Carpentry,
    Cartography,
    Cooking,
    DetectHidden,
    Enticement,
    EvaluateIntelligence,
    Healing,
    Fishing,
    ForensicEvaluation,
    Herding,
    Hiding,
    Provocation,
    Inscription,
    Lockpicking,
    Magery,
    ResistingSpells,
    Tactics,
    Snooping,
    Musicanship,
    Poisoning,
    Archery,
    SpiritSpeak,
    Stealing,
    Tailoring,
    AnimalTaming,
    TasteIdentification,
    Tinkering,
    Tracking,
    Veterinary,
    Swordsmanship,
    MaceFighting,
    Fencing,
    Wrestling,
    Lumberjacking,
    Mining,
    Meditation,
    Stealth,
    Disarm,
    Necromancy,
    Focus,
    Chivalry,
    Bushido,
    Ninjitsu,
    Spellweaving,
    Mysticism,
    Imbuing,
    Throwing,
};

namespace HardCodedNames {
inline constexpr std::int32_t Count = 58;
// The member's name for 0 to 57, else the decimal number.
std::string Of(std::int32_t index);
} // namespace HardCodedNames
