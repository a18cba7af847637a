// SpellsSpellweaving: the spellweaving spells by index within the school.
#pragma once

#include "game/SpellSchool.h"

class SpellsSpellweaving : public SpellSchool<SpellBookType::Spellweaving> {};
