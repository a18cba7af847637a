// SpellsMagery: the magery spells by index, the circle names and the capitals of the power words.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/SpellSchool.h"

class SpellsMagery : public SpellSchool<SpellBookType::Magery> {
public:
    static constexpr std::array<std::u16string_view, 8> CircleNames = {
        u"First Circle", u"Second Circle", u"Third Circle",   u"Fourth Circle",
        u"Fifth Circle", u"Sixth Circle",  u"Seventh Circle", u"Eighth Circle",
    };

    // Entry n - 1: the capitals and spaces of spell n's power words ("U J" for "Uus Jux"); as
    // many entries as the largest index. Built on first use.
    static const std::vector<std::u16string>& get_SpecialReagentsChars();
};
