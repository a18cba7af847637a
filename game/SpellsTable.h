// SpellsTable: the built-in spell catalogue, one row per spell, and the school maps built from it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>

#include "game/Reagents.h"
#include "game/SpellBookType.h"
#include "game/SpellDefinition.h"
#include "game/TargetFlags.h"

class SpellsTable {
public:
    // A school's spells by index within the school (1 to its size, no gaps).
    using SpellMap = std::map<std::int32_t, SpellDefinition>;

    struct Row {
        SpellBookType School;
        std::int32_t Index;
        std::u16string_view Name;
        std::u16string_view PowerWords;
        std::int32_t ManaCost;
        std::int32_t MinSkill;
        TargetFlags TargetKind;
        std::int32_t TithingCost;
        // Up to four reagents; the first ReagentCount are used.
        std::array<Reagents, 4> ReagentList;
        std::int32_t ReagentCount;
    };

    static std::span<const Row> Rows();
    // The school's map; built with every other school on first use and never changed.
    static const SpellMap& School(SpellBookType school);
    // The global number and the two icons of index n of a school.
    static std::int32_t Id(SpellBookType school, std::int32_t n);
    static std::int32_t IconGraphic(SpellBookType school, std::int32_t n);
    static std::int32_t SmallIconGraphic(SpellBookType school, std::int32_t n);
};
