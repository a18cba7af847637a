// SpellsChivalry: the chivalry spells by index within the school.
#pragma once

#include "game/SpellSchool.h"

class SpellsChivalry : public SpellSchool<SpellBookType::Chivalry> {};
