// SpellsTable: the built-in spell catalogue, one row per spell, and the school maps built from it.
#include "game/SpellsTable.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace {

using enum Reagents;
using enum SpellBookType;
// Turns a compile-time table of spells into ready definitions grouped by school. Each entry is
// flattened into a public row while compiling, and the first request for a school builds the whole
// catalogue from those rows in one go. Global numbers and icons are not in the table: they are
// computed from the school and the index within it, so these two values identify a spell
// throughout. Reading the rows or computing a number does not build the catalogue. These short
// constants keep the target column of the table narrow.
constexpr TargetFlags N = TargetFlags::Neutral;
constexpr TargetFlags H = TargetFlags::Harmful;
constexpr TargetFlags B = TargetFlags::Beneficial;

// A fixed-size list that can live in a constexpr table, where a std::vector could not. Slots past
// count hold a zero value that says nothing about the spell, so readers must stop at count.
struct ReagentSet {
    // The braces give the unused slots a value; a constexpr table may not contain uninitialised
    // elements.
    std::array<Reagents, 4> list{};
    std::int32_t count = 0;
};

// Packs the reagents in the order written: {Garlic, Ginseng} fills slots 0 and 1 and leaves count
// at 2. An empty list gives count 0, whereas {None} gives count 1 with None as a real element, and
// that difference carries through to the finished definition.
constexpr ReagentSet R(std::initializer_list<Reagents> reagents) {
    ReagentSet set;
    // A fifth reagent would make at() throw for slot 4. As the table is evaluated while compiling,
    // that shows up as a build error and not as a failure at run time.
    for (const Reagents reagent : reagents)
        set.list.at(static_cast<std::size_t>(set.count++)) = reagent;
    return set;
}

// The table fills this struct by position, so the field order is the column order. Mana, skill and
// tithing share one type, and two swapped numbers would still compile: Animate Dead's 23, 40, N, 0
// means mana 23, skill 40, neutral target and no tithing.
struct Entry {
    SpellBookType school;
    // Counts from 1 within the school and is not the global number. The same index appears in
    // several schools, but must not appear twice in one.
    std::int32_t index;
    // Views of string literals, which live as long as the program, so entries and rows can be
    // copied freely without owning any text.
    std::u16string_view name;
    std::u16string_view words;
    // The Magery rows hold 0 both here and in skill, and the catalogue passes those zeros on
    // unchanged.
    std::int32_t mana;
    std::int32_t skill;
    TargetFlags target;
    // Non-zero in Chivalry and Mastery rows alone.
    std::int32_t tithing;
    ReagentSet reagents;
};

// Name, power words, mana, minimum skill, target, tithing or upkeep, reagents. Schools without
// reagents hold None alone; masteries 13 to 45 hold none at all.
constexpr Entry Entries[] = {
    {Magery, 1, u"Clumsy", u"Uus Jux", 0, 0, H, 0, R({Bloodmoss, Nightshade})},
    {Magery, 2, u"Create Food", u"In Mani Ylem", 0, 0, N, 0, R({Garlic, Ginseng, MandrakeRoot})},
    {Magery, 3, u"Feeblemind", u"Rel Wis", 0, 0, H, 0, R({Nightshade, Ginseng})},
    {Magery, 4, u"Heal", u"In Mani", 0, 0, B, 0, R({Garlic, Ginseng, SpidersSilk})},
    {Magery, 5, u"Magic Arrow", u"In Por Ylem", 0, 0, H, 0, R({SulfurousAsh})},
    {Magery, 6, u"Night Sight", u"In Lor", 0, 0, B, 0, R({SpidersSilk, SulfurousAsh})},
    {Magery, 7, u"Reactive Armor", u"Flam Sanct", 0, 0, B, 0, R({Garlic, SpidersSilk, SulfurousAsh})},
    {Magery, 8, u"Weaken", u"Des Mani", 0, 0, H, 0, R({Garlic, Nightshade})},
    {Magery, 9, u"Agility", u"Ex Uus", 0, 0, B, 0, R({Bloodmoss, MandrakeRoot})},
    {Magery, 10, u"Cunning", u"Uus Wis", 0, 0, B, 0, R({Nightshade, MandrakeRoot})},
    {Magery, 11, u"Cure", u"An Nox", 0, 0, B, 0, R({Garlic, Ginseng})},
    {Magery, 12, u"Harm", u"An Mani", 0, 0, H, 0, R({Nightshade, SpidersSilk})},
    {Magery, 13, u"Magic Trap", u"In Jux", 0, 0, N, 0, R({Garlic, SpidersSilk, SulfurousAsh})},
    {Magery, 14, u"Magic Untrap", u"An Jux", 0, 0, N, 0, R({Bloodmoss, SulfurousAsh})},
    {Magery, 15, u"Protection", u"Uus Sanct", 0, 0, B, 0, R({Garlic, Ginseng, SulfurousAsh})},
    {Magery, 16, u"Strength", u"Uus Mani", 0, 0, B, 0, R({MandrakeRoot, Nightshade})},
    {Magery, 17, u"Bless", u"Rel Sanct", 0, 0, B, 0, R({Garlic, MandrakeRoot})},
    {Magery, 18, u"Fireball", u"Vas Flam", 0, 0, H, 0, R({BlackPearl})},
    {Magery, 19, u"Magic Lock", u"An Por", 0, 0, N, 0, R({Bloodmoss, Garlic, SulfurousAsh})},
    {Magery, 20, u"Poison", u"In Nox", 0, 0, H, 0, R({Nightshade})},
    {Magery, 21, u"Telekinesis", u"Ort Por Ylem", 0, 0, N, 0, R({Bloodmoss, MandrakeRoot})},
    {Magery, 22, u"Teleport", u"Rel Por", 0, 0, N, 0, R({Bloodmoss, MandrakeRoot})},
    {Magery, 23, u"Unlock", u"Ex Por", 0, 0, N, 0, R({Bloodmoss, SulfurousAsh})},
    {Magery, 24, u"Wall of Stone", u"In Sanct Ylem", 0, 0, N, 0, R({Bloodmoss, Garlic})},
    {Magery, 25, u"Arch Cure", u"Vas An Nox", 0, 0, B, 0, R({Garlic, Ginseng, MandrakeRoot})},
    {Magery, 26, u"Arch Protection", u"Vas Uus Sanct", 0, 0, B, 0,
     R({Garlic, Ginseng, MandrakeRoot, SulfurousAsh})},
    {Magery, 27, u"Curse", u"Des Sanct", 0, 0, H, 0, R({Garlic, Nightshade, SulfurousAsh})},
    {Magery, 28, u"Fire Field", u"In Flam Grav", 0, 0, N, 0, R({BlackPearl, SpidersSilk, SulfurousAsh})},
    {Magery, 29, u"Greater Heal", u"In Vas Mani", 0, 0, B, 0,
     R({Garlic, Ginseng, MandrakeRoot, SpidersSilk})},
    {Magery, 30, u"Lightning", u"Por Ort Grav", 0, 0, H, 0, R({MandrakeRoot, SulfurousAsh})},
    {Magery, 31, u"Mana Drain", u"Ort Rel", 0, 0, H, 0, R({BlackPearl, MandrakeRoot, SpidersSilk})},
    {Magery, 32, u"Recall", u"Kal Ort Por", 0, 0, N, 0, R({BlackPearl, Bloodmoss, MandrakeRoot})},
    {Magery, 33, u"Blade Spirits", u"In Jux Hur Ylem", 0, 0, N, 0, R({BlackPearl, MandrakeRoot, Nightshade})},
    {Magery, 34, u"Dispel Field", u"An Grav", 0, 0, N, 0, R({BlackPearl, Garlic, SpidersSilk, SulfurousAsh})},
    {Magery, 35, u"Incognito", u"Kal In Ex", 0, 0, N, 0, R({Bloodmoss, Garlic, Nightshade})},
    {Magery, 36, u"Magic Reflection", u"In Jux Sanct", 0, 0, B, 0, R({Garlic, MandrakeRoot, SpidersSilk})},
    {Magery, 37, u"Mind Blast", u"Por Corp Wis", 0, 0, H, 0,
     R({BlackPearl, MandrakeRoot, Nightshade, SulfurousAsh})},
    {Magery, 38, u"Paralyze", u"An Ex Por", 0, 0, H, 0, R({Garlic, MandrakeRoot, SpidersSilk})},
    {Magery, 39, u"Poison Field", u"In Nox Grav", 0, 0, N, 0, R({BlackPearl, Nightshade, SpidersSilk})},
    {Magery, 40, u"Summon Creature", u"Kal Xen", 0, 0, N, 0, R({Bloodmoss, MandrakeRoot, SpidersSilk})},
    {Magery, 41, u"Dispel", u"An Ort", 0, 0, N, 0, R({Garlic, MandrakeRoot, SulfurousAsh})},
    {Magery, 42, u"Energy Bolt", u"Corp Por", 0, 0, H, 0, R({BlackPearl, Nightshade})},
    {Magery, 43, u"Explosion", u"Vas Ort Flam", 0, 0, H, 0, R({Bloodmoss, MandrakeRoot})},
    {Magery, 44, u"Invisibility", u"An Lor Xen", 0, 0, B, 0, R({Bloodmoss, Nightshade})},
    {Magery, 45, u"Mark", u"Kal Por Ylem", 0, 0, N, 0, R({BlackPearl, Bloodmoss, MandrakeRoot})},
    {Magery, 46, u"Mass Curse", u"Vas Des Sanct", 0, 0, H, 0,
     R({Garlic, MandrakeRoot, Nightshade, SulfurousAsh})},
    {Magery, 47, u"Paralyze Field", u"In Ex Grav", 0, 0, N, 0, R({BlackPearl, Ginseng, SpidersSilk})},
    {Magery, 48, u"Reveal", u"Wis Quas", 0, 0, N, 0, R({Bloodmoss, SulfurousAsh})},
    {Magery, 49, u"Chain Lightning", u"Vas Ort Grav", 0, 0, H, 0,
     R({BlackPearl, Bloodmoss, MandrakeRoot, SulfurousAsh})},
    {Magery, 50, u"Energy Field", u"In Sanct Grav", 0, 0, N, 0,
     R({BlackPearl, MandrakeRoot, SpidersSilk, SulfurousAsh})},
    {Magery, 51, u"Flamestrike", u"Kal Vas Flam", 0, 0, H, 0, R({SpidersSilk, SulfurousAsh})},
    {Magery, 52, u"Gate Travel", u"Vas Rel Por", 0, 0, N, 0, R({BlackPearl, MandrakeRoot, SulfurousAsh})},
    {Magery, 53, u"Mana Vampire", u"Ort Sanct", 0, 0, H, 0,
     R({BlackPearl, Bloodmoss, MandrakeRoot, SpidersSilk})},
    {Magery, 54, u"Mass Dispel", u"Vas An Ort", 0, 0, N, 0,
     R({BlackPearl, Garlic, MandrakeRoot, SulfurousAsh})},
    {Magery, 55, u"Meteor Swarm", u"Flam Kal Des Ylem", 0, 0, H, 0,
     R({Bloodmoss, MandrakeRoot, SpidersSilk, SulfurousAsh})},
    {Magery, 56, u"Polymorph", u"Vas Ylem Rel", 0, 0, N, 0, R({Bloodmoss, MandrakeRoot, SpidersSilk})},
    {Magery, 57, u"Earthquake", u"In Vas Por", 0, 0, H, 0,
     R({Bloodmoss, Ginseng, MandrakeRoot, SulfurousAsh})},
    {Magery, 58, u"Energy Vortex", u"Vas Corp Por", 0, 0, N, 0,
     R({BlackPearl, Bloodmoss, MandrakeRoot, Nightshade})},
    {Magery, 59, u"Resurrection", u"An Corp", 0, 0, B, 0, R({Bloodmoss, Ginseng, Garlic})},
    {Magery, 60, u"Air Elemental", u"Kal Vas Xen Hur", 0, 0, N, 0, R({Bloodmoss, MandrakeRoot, SpidersSilk})},
    {Magery, 61, u"Summon Daemon", u"Kal Vas Xen Corp", 0, 0, N, 0,
     R({Bloodmoss, MandrakeRoot, SpidersSilk, SulfurousAsh})},
    {Magery, 62, u"Earth Elemental", u"Kal Vas Xen Ylem", 0, 0, N, 0,
     R({Bloodmoss, MandrakeRoot, SpidersSilk})},
    {Magery, 63, u"Fire Elemental", u"Kal Vas Xen Flam", 0, 0, N, 0,
     R({Bloodmoss, MandrakeRoot, SpidersSilk, SulfurousAsh})},
    {Magery, 64, u"Water Elemental", u"Kal Vas Xen An Flam", 0, 0, N, 0,
     R({Bloodmoss, MandrakeRoot, SpidersSilk})},
    {Necromancy, 1, u"Animate Dead", u"Uus Corp", 23, 40, N, 0, R({DaemonBlood, GraveDust})},
    {Necromancy, 2, u"Blood Oath", u"In Jux Mani Xen", 13, 20, H, 0, R({DaemonBlood})},
    {Necromancy, 3, u"Corpse Skin", u"In Agle Corp Ylem", 11, 20, H, 0, R({BatWing, GraveDust})},
    {Necromancy, 4, u"Curse Weapon", u"An Sanct Gra Char", 7, 0, N, 0, R({PigIron})},
    {Necromancy, 5, u"Evil Omen", u"Pas Tym An Sanct", 11, 20, H, 0, R({BatWing, NoxCrystal})},
    {Necromancy, 6, u"Horrific Beast", u"Rel Xen Vas Bal", 11, 40, N, 0, R({BatWing, DaemonBlood})},
    {Necromancy, 7, u"Lich Form", u"Rel Xen Corp Ort", 25, 70, N, 0, R({DaemonBlood, GraveDust, NoxCrystal})},
    {Necromancy, 8, u"Mind Rot", u"Wis An Ben", 17, 30, H, 0, R({BatWing, DaemonBlood, PigIron})},
    {Necromancy, 9, u"Pain Spike", u"In Sar", 5, 20, H, 0, R({GraveDust, PigIron})},
    {Necromancy, 10, u"Poison Strike", u"In Vas Nox", 17, 50, H, 0, R({NoxCrystal})},
    {Necromancy, 11, u"Strangle", u"In Bal Nox", 29, 65, H, 0, R({DaemonBlood, NoxCrystal})},
    {Necromancy, 12, u"Summon Familiar", u"Kal Xen Bal", 17, 30, N, 0, R({BatWing, DaemonBlood, GraveDust})},
    {Necromancy, 13, u"Vampiric Embrace", u"Rel Xen An Sanct", 25, 99, N, 0,
     R({BatWing, NoxCrystal, PigIron})},
    {Necromancy, 14, u"Vengeful Spirit", u"Kal Xen Bal Beh", 41, 80, H, 0, R({BatWing, GraveDust, PigIron})},
    {Necromancy, 15, u"Wither", u"Kal Vas An Flam", 23, 60, H, 0, R({GraveDust, NoxCrystal, PigIron})},
    {Necromancy, 16, u"Wraith Form", u"Rel Xen Um", 17, 20, N, 0, R({NoxCrystal, PigIron})},
    {Necromancy, 17, u"Exorcism", u"Ort Corp Grav", 40, 80, N, 0, R({NoxCrystal, GraveDust})},
    {Chivalry, 1, u"Cleanse by Fire", u"Expor Flamus", 10, 5, B, 10, R({None})},
    {Chivalry, 2, u"Close Wounds", u"Obsu Vulni", 10, 0, B, 10, R({None})},
    {Chivalry, 3, u"Consecrate Weapon", u"Consecrus Arma", 10, 15, N, 10, R({None})},
    {Chivalry, 4, u"Dispel Evil", u"Dispiro Malas", 10, 35, N, 10, R({None})},
    {Chivalry, 5, u"Divine Fury", u"Divinum Furis", 10, 25, N, 10, R({None})},
    {Chivalry, 6, u"Enemy of One", u"Forul Solum", 20, 45, N, 10, R({None})},
    {Chivalry, 7, u"Holy Light", u"Augus Luminos", 20, 55, H, 10, R({None})},
    {Chivalry, 8, u"Noble Sacrifice", u"Dium Prostra", 20, 65, B, 30, R({None})},
    {Chivalry, 9, u"Remove Curse", u"Extermo Vomica", 20, 5, B, 10, R({None})},
    {Chivalry, 10, u"Sacred Journey", u"Sanctum Viatas", 20, 5, N, 10, R({None})},
    {Bushido, 1, u"Honorable Execution", u"", 0, 25, H, 0, R({None})},
    {Bushido, 2, u"Confidence", u"", 10, 25, B, 0, R({None})},
    {Bushido, 3, u"Evasion", u"", 10, 60, B, 0, R({None})},
    {Bushido, 4, u"Counter Attack", u"", 5, 40, H, 0, R({None})},
    {Bushido, 5, u"Lightning Strike", u"", 10, 50, H, 0, R({None})},
    {Bushido, 6, u"Momentum Strike", u"", 10, 70, H, 0, R({None})},
    {Ninjitsu, 1, u"Focus Attack", u"", 20, 60, H, 0, R({None})},
    {Ninjitsu, 2, u"Death Strike", u"", 30, 85, H, 0, R({None})},
    {Ninjitsu, 3, u"Animal Form", u"", 0, 10, B, 0, R({None})},
    {Ninjitsu, 4, u"Ki Attack", u"", 25, 80, H, 0, R({None})},
    {Ninjitsu, 5, u"Surprise Attack", u"", 20, 30, H, 0, R({None})},
    {Ninjitsu, 6, u"Backstab", u"", 30, 20, H, 0, R({None})},
    {Ninjitsu, 7, u"Shadowjump", u"", 15, 50, N, 0, R({None})},
    {Ninjitsu, 8, u"Mirror Image", u"", 10, 40, N, 0, R({None})},
    {Spellweaving, 1, u"Arcane Circle", u"Myrshalee", 20, 0, N, 0, R({None})},
    {Spellweaving, 2, u"Gift of Renewal", u"Olorisstra", 24, 0, B, 0, R({None})},
    {Spellweaving, 3, u"Immolating Weapon", u"Thalshara", 32, 10, N, 0, R({None})},
    {Spellweaving, 4, u"Attunement", u"Haeldril", 24, 0, H, 0, R({None})},
    {Spellweaving, 5, u"Thunderstorm", u"Erelonia", 32, 10, H, 0, R({None})},
    {Spellweaving, 6, u"Nature's Fury", u"Rauvvrae", 24, 0, N, 0, R({None})},
    {Spellweaving, 7, u"Summon Fey", u"Alalithra", 10, 38, N, 0, R({None})},
    {Spellweaving, 8, u"Summon Fiend", u"Nylisstra", 10, 38, N, 0, R({None})},
    {Spellweaving, 9, u"Reaper Form", u"Tarisstree", 34, 24, N, 0, R({None})},
    {Spellweaving, 10, u"Wildfire", u"Haelyn", 50, 66, H, 0, R({None})},
    {Spellweaving, 11, u"Essence of Wind", u"Anathrae", 40, 52, H, 0, R({None})},
    {Spellweaving, 12, u"Dryad Allure", u"Rathril", 40, 52, N, 0, R({None})},
    {Spellweaving, 13, u"Ethereal Voyage", u"Orlavdra", 32, 24, N, 0, R({None})},
    {Spellweaving, 14, u"Word of Death", u"Nyraxle", 50, 23, H, 0, R({None})},
    {Spellweaving, 15, u"Gift of Life", u"Illorae", 70, 38, B, 0, R({None})},
    {Spellweaving, 16, u"Arcane Empowerment", u"Aslavdra", 50, 24, B, 0, R({None})},
    {Mysticism, 1, u"Nether Bolt", u"In Corp Ylem", 4, 0, H, 0, R({BlackPearl, SulfurousAsh})},
    {Mysticism, 2, u"Healing Stone", u"Kal In Mani", 4, 0, N, 0, R({Bone, Garlic, Ginseng, SpidersSilk})},
    {Mysticism, 3, u"Purge Magic", u"An Ort Sanct", 6, 8, B, 0,
     R({FertileDirt, Garlic, MandrakeRoot, SulfurousAsh})},
    {Mysticism, 4, u"Enchant", u"In Ort Ylem", 6, 8, N, 0, R({SpidersSilk, MandrakeRoot, SulfurousAsh})},
    {Mysticism, 5, u"Sleep", u"In Zu", 8, 20, H, 0, R({Nightshade, SpidersSilk, BlackPearl})},
    {Mysticism, 6, u"Eagle Strike", u"Kal Por Xen", 9, 20, H, 0,
     R({Bloodmoss, Bone, MandrakeRoot, SpidersSilk})},
    {Mysticism, 7, u"Animated Weapon", u"In Jux Por Ylem", 11, 33, N, 0,
     R({Bone, BlackPearl, MandrakeRoot, Nightshade})},
    {Mysticism, 8, u"Stone Form", u"In Rel Ylem", 11, 33, N, 0, R({Bloodmoss, FertileDirt, Garlic})},
    {Mysticism, 9, u"Spell Trigger", u"In Vas Ort Ex", 14, 45, N, 0,
     R({DragonsBlood, Garlic, MandrakeRoot, SpidersSilk})},
    {Mysticism, 10, u"Mass Sleep", u"Vas Zu", 14, 45, H, 0, R({Ginseng, Nightshade, SpidersSilk})},
    {Mysticism, 11, u"Cleansing Winds", u"In Vas Mani Hur", 20, 58, B, 0,
     R({DragonsBlood, Garlic, Ginseng, MandrakeRoot})},
    {Mysticism, 12, u"Bombard", u"Corp Por Ylem", 20, 58, H, 0,
     R({Bloodmoss, DragonsBlood, Garlic, SulfurousAsh})},
    {Mysticism, 13, u"Spell Plague", u"Vas Rel Jux Ort", 40, 70, H, 0,
     R({DemonBone, DragonsBlood, Nightshade, SulfurousAsh})},
    {Mysticism, 14, u"Hail Storm", u"Kal Des Ylem", 50, 70, H, 0,
     R({DragonsBlood, BlackPearl, Bloodmoss, MandrakeRoot})},
    {Mysticism, 15, u"Nether Cyclone", u"Grav Hur", 50, 83, H, 0,
     R({MandrakeRoot, Nightshade, SulfurousAsh, Bloodmoss})},
    {Mysticism, 16, u"Rising Colossus", u"Kal Vas Xen Corp Ylem", 50, 83, N, 0,
     R({DemonBone, DragonsBlood, FertileDirt, Nightshade})},
    {Mastery, 1, u"Inspire", u"Uus Por", 16, 90, B, 4, R({None})},
    {Mastery, 2, u"Invigorate", u"An Zu", 22, 90, B, 5, R({None})},
    {Mastery, 3, u"Resilience", u"Kal Mani Tym", 16, 90, B, 4, R({None})},
    {Mastery, 4, u"Perseverance", u"Uus Jux Sanct", 18, 90, B, 5, R({None})},
    {Mastery, 5, u"Tribulation", u"In Jux Hur Rel", 24, 90, H, 10, R({None})},
    {Mastery, 6, u"Despair", u"Kal Des Mani Tym", 26, 90, H, 12, R({None})},
    {Mastery, 7, u"Death Ray", u"In Grav Corp", 50, 90, H, 35, R({BlackPearl, Bloodmoss, SpidersSilk})},
    {Mastery, 8, u"Ethereal Burst", u"Uus Ort Grav", 0, 90, B, 0, R({Bloodmoss, Ginseng, MandrakeRoot})},
    {Mastery, 9, u"Nether Blast", u"In Vas Xen Por", 40, 90, H, 0, R({DragonsBlood, DemonBone})},
    {Mastery, 10, u"Mystic Weapon", u"Vas Ylem Wis", 40, 90, N, 0, R({FertileDirt, Bone})},
    {Mastery, 11, u"Command Undead", u"In Corp Xen Por", 40, 90, N, 0, R({DaemonBlood, PigIron, BatWing})},
    {Mastery, 12, u"Conduit", u"Uus Corp Grav", 40, 90, H, 0, R({NoxCrystal, BatWing, GraveDust})},
    {Mastery, 13, u"Mana Shield", u"Faerkulggen", 40, 90, B, 0, R({})},
    {Mastery, 14, u"Summon Reaper", u"Lartarisstree", 50, 90, N, 0, R({})},
    {Mastery, 15, u"Enchanted Summoning", u"", 0, 90, N, 0, R({})},
    {Mastery, 16, u"Anticipate Hit", u"", 10, 90, N, 0, R({})},
    {Mastery, 17, u"Warcry", u"", 40, 90, N, 0, R({})},
    {Mastery, 18, u"Intuition", u"", 0, 90, N, 0, R({})},
    {Mastery, 19, u"Rejuvenate", u"", 10, 90, N, 35, R({})},
    {Mastery, 20, u"Holy Fist", u"", 50, 90, N, 35, R({})},
    {Mastery, 21, u"Shadow", u"", 10, 90, N, 4, R({})},
    {Mastery, 22, u"White Tiger Form", u"", 10, 90, N, 0, R({})},
    {Mastery, 23, u"Flaming Shot", u"", 30, 90, N, 0, R({})},
    {Mastery, 24, u"Playing The Odds", u"", 25, 90, N, 0, R({})},
    {Mastery, 25, u"Thrust", u"", 30, 90, N, 20, R({})},
    {Mastery, 26, u"Pierce", u"", 20, 90, N, 0, R({})},
    {Mastery, 27, u"Stagger", u"", 20, 90, N, 0, R({})},
    {Mastery, 28, u"Toughness", u"", 20, 90, N, 20, R({})},
    {Mastery, 29, u"Onslaught", u"", 20, 90, N, 0, R({})},
    {Mastery, 30, u"Focused Eye", u"", 20, 90, N, 20, R({})},
    {Mastery, 31, u"Elemental Fury", u"", 20, 90, N, 0, R({})},
    {Mastery, 32, u"Called Shot", u"", 40, 90, N, 0, R({})},
    {Mastery, 33, u"Warrior's Gifts", u"", 50, 90, N, 0, R({})},
    {Mastery, 34, u"Shield Bash", u"", 50, 90, N, 0, R({})},
    {Mastery, 35, u"Bodyguard", u"", 40, 90, N, 0, R({})},
    {Mastery, 36, u"Heighten Senses", u"", 10, 90, N, 10, R({})},
    {Mastery, 37, u"Tolerance", u"", 20, 90, N, 0, R({})},
    {Mastery, 38, u"Injected Strike", u"", 30, 90, N, 0, R({})},
    {Mastery, 39, u"Potency", u"", 0, 90, N, 0, R({})},
    {Mastery, 40, u"Rampage", u"", 20, 90, N, 0, R({})},
    {Mastery, 41, u"Fists of Fury", u"", 20, 90, N, 0, R({})},
    {Mastery, 42, u"Knockout", u"", 0, 90, N, 0, R({})},
    {Mastery, 43, u"Whispering", u"", 40, 90, N, 0, R({})},
    {Mastery, 44, u"Combat Training", u"", 40, 90, N, 0, R({})},
    {Mastery, 45, u"Boarding", u"", 0, 90, N, 0, R({})},
};

// Converts the private entries to the public row type, keeping their order, so row i comes from
// entry i. The array size is taken from the table itself, and a spell added there needs no count
// changed here.
constexpr std::array<SpellsTable::Row, std::size(Entries)> MakeRows() {
    // Value-initialised because a constexpr function has to return a fully initialised array; the
    // loop then replaces each element.
    std::array<SpellsTable::Row, std::size(Entries)> rows{};
    for (std::size_t i = 0; i < std::size(Entries); ++i) {
        const Entry& e = Entries[i];
        // Filled by position, so this order must follow the declaration of SpellsTable::Row. The
        // nested reagent set is split into the last two fields: for Clumsy, a four-slot list
        // starting with Bloodmoss and Nightshade, then the count 2.
        rows[i] = {e.school, e.index,  e.name,    e.words,         e.mana,
                   e.skill,  e.target, e.tithing, e.reagents.list, e.reagents.count};
    }
    return rows;
}

// Being constexpr, the rows exist before any run-time initialisation starts, so other static
// objects may read them whatever the order of construction.
constexpr auto TableRows = MakeRows();

// Owns the finished definitions. A std::map does not move its nodes when others are added, so a
// reference to a definition stays valid for as long as the catalogue exists.
struct Catalogue {
    std::map<SpellBookType, SpellsTable::SpellMap> schools;

    // Works in two steps: create the school maps, then convert the rows one by one. An exception
    // leaves the catalogue unbuilt, and the next request starts the construction again.
    Catalogue() {
        // Indexing with [] inserts an empty map when the key is new. A school in this list can
        // therefore be looked up even if the table has no row for it, where at() would otherwise
        // throw.
        for (const SpellBookType school :
             {Magery, Necromancy, Chivalry, Bushido, Ninjitsu, Spellweaving, Mysticism, Mastery})
            schools[school];
        for (const SpellsTable::Row& row : TableRows) {
            // A new object for each row, since the previous one was moved into its map at the end
            // of the pass.
            SpellDefinition spell;
            spell.Name = row.Name;
            spell.PowerWords = row.PowerWords;
            // Copies just the used slots. Clumsy gets two reagents and not four, a spell with
            // {None} gets a list of one None, and masteries 13 to 45 get an empty list.
            spell.ReagentList.assign(row.ReagentList.begin(), row.ReagentList.begin() + row.ReagentCount);
            // The icons and the global number come from the same functions that callers can use,
            // so both routes agree. Clumsy, Magery index 1, gets icon 7000, small icon 2240 and
            // number 1.
            spell.IconGraphic = SpellsTable::IconGraphic(row.School, row.Index);
            spell.SmallIconGraphic = SpellsTable::SmallIconGraphic(row.School, row.Index);
            spell.Id = SpellsTable::Id(row.School, row.Index);
            spell.ManaCost = row.ManaCost;
            spell.MinSkill = row.MinSkill;
            spell.TargetKind = row.TargetKind;
            spell.TithingCost = row.TithingCost;
            // emplace keeps an entry that is already there and reports added as false, so a
            // repeated index can be detected instead of replacing the earlier spell. From here on
            // spell is moved from and must not be read; the stored definition is reached through
            // at.
            const auto [at, added] = schools[row.School].emplace(row.Index, std::move(spell));
            // The check is per school: index 1 in Magery and index 1 in Necromancy go to different
            // maps, while a second Magery 1 stops the build with an error naming the index.
            if (!added)
                throw std::runtime_error("Spell catalogue: index " + std::to_string(row.Index) +
                                         " twice in one school");
            // Called on the definition in the map, after its fields are filled in, because the
            // local object was already given up to the move.
            at->second.AddToWatchedSpell();
        }
    }
};

// The static local is constructed on the first call, and the language lets one thread build it
// while others wait. Nothing run by the constructor may come back here, since re-entering that
// initialisation is undefined behaviour; the number and icon functions it uses do not touch the
// catalogue.
const Catalogue& Built() {
    static const Catalogue catalogue;
    return catalogue;
}

} // namespace

// Returns a view of the constant rows in table order, school after school from Magery to Mastery.
// It does not build the catalogue, so it neither creates definitions nor adds watched spells. The
// span stays valid for the whole program.
std::span<const SpellsTable::Row> SpellsTable::Rows() {
    return TableRows;
}

// The first call for any school builds all of them and can throw if the table repeats an index. A
// value outside the eight listed schools makes at() throw std::out_of_range. The reference leads
// to the shared map, not to a copy.
const SpellsTable::SpellMap& SpellsTable::School(SpellBookType school) {
    return Built().schools.at(school);
}

// Adds a fixed offset per school so that the catalogue's spells get distinct numbers: Magery 1 to
// 64, Necromancy 101 to 117, Chivalry 201 to 210, and so on up to Mastery 701 to 745. The index is
// not checked, so one beyond the school's size can land in the next school's range: Magery 101
// would equal Necromancy 1.
std::int32_t SpellsTable::Id(SpellBookType school, std::int32_t n) {
    switch (school) {
    case Magery:
        return n;
    case Necromancy:
        return 100 + n;
    case Chivalry:
        return 200 + n;
    case Bushido:
        return 400 + n;
    case Ninjitsu:
        return 500 + n;
    case Spellweaving:
        return 600 + n;
    case Mysticism:
        // Gives 678 to 693 for the sixteen spells. The next range starts at 701, so this school
        // can grow to index 23 before its numbers meet the masteries.
        return 677 + n;
    case Mastery:
        return 700 + n;
    }
    // Reached for a school value without a case. No spell in the catalogue has number 0, as the
    // indices start at 1.
    return 0;
}

// Each offset is one less than the school's first graphic because indices start at 1: Necromancy 1
// gives 20480 and Necromancy 17 gives 20496. As in Id, the index is taken as it comes, without a
// range check.
std::int32_t SpellsTable::IconGraphic(SpellBookType school, std::int32_t n) {
    switch (school) {
    case Magery:
        return 6999 + n;
    case Necromancy:
        return 20479 + n;
    case Chivalry:
        return 20735 + n;
    case Bushido:
        return 21535 + n;
    case Ninjitsu:
        return 21279 + n;
    case Spellweaving:
        return 22999 + n;
    case Mysticism:
        return 23999 + n;
    case Mastery:
        // The mastery icons lie in two separate runs. Indices 1 to 6 give 2373 to 2378; from 7 on
        // the second offset applies, so 7 gives 39819 and 45 gives 39857. Moving the boundary
        // would shift the icons of the masteries next to it.
        return n <= 6 ? 2372 + n : 39812 + n;
    }
    // A school without a case has no icon range and yields 0, which SmallIconGraphic passes on
    // too.
    return 0;
}

// Magery alone has its own run of small icons, 2240 to 2303 for its 64 spells. For the other
// schools the small icon is the same graphic as the large one.
std::int32_t SpellsTable::SmallIconGraphic(SpellBookType school, std::int32_t n) {
    return school == Magery ? 2239 + n : IconGraphic(school, n);
}
