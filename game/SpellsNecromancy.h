// SpellsNecromancy: the necromancy spells by index within the school.
#pragma once

#include "game/SpellSchool.h"

class SpellsNecromancy : public SpellSchool<SpellBookType::Necromancy> {};
