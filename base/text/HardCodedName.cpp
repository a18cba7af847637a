// Names of the fixed skill words.
#include "base/text/HardCodedName.h"

#include <array>

namespace {

// The position in this table is the skill's index: 0 is "Alchemy" and 5 is "Parrying". New words
// have to keep the existing order, and Count has to grow with them: a surplus word does not
// compile, while a missing one would leave an empty name at the end.
constexpr std::array<std::string_view, HardCodedNames::Count> Names = {
    "Alchemy",
    "Anatomy",
    "AnimalLore",
    "ItemID",
    "ArmsLore",
    "Parrying",
    "Begging",
    "Blacksmith",
    "Bowcraft",
    "Peacemaking",
    "Camping",
    "Carpentry",
    "Cartography",
    "Cooking",
    "DetectHidden",
    "Enticement",
    "EvaluateIntelligence",
    "Healing",
    "Fishing",
    "ForensicEvaluation",
    "Herding",
    "Hiding",
    "Provocation",
    "Inscription",
    "Lockpicking",
    "Magery",
    "ResistingSpells",
    "Tactics",
    "Snooping",
    "Musicanship",
    "Poisoning",
    "Archery",
    "SpiritSpeak",
    "Stealing",
    "Tailoring",
    "AnimalTaming",
    "TasteIdentification",
    "Tinkering",
    "Tracking",
    "Veterinary",
    "Swordsmanship",
    "MaceFighting",
    "Fencing",
    "Wrestling",
    "Lumberjacking",
    "Mining",
    "Meditation",
    "Stealth",
    "Disarm",
    "Necromancy",
    "Focus",
    "Chivalry",
    "Bushido",
    "Ninjitsu",
    "Spellweaving",
    "Mysticism",
    "Imbuing",
    "Throwing",
};

} // namespace

// An index outside the table, negative ones included, comes back as its decimal text, so -1 gives
// "-1" and the result is never empty.
std::string HardCodedNames::Of(std::int32_t index) {
    if (index >= 0 && index < Count)
        return std::string(Names[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}
