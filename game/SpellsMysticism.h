// SpellsMysticism: the mysticism spells by index within the school.
#pragma once

#include "game/SpellSchool.h"

class SpellsMysticism : public SpellSchool<SpellBookType::Mysticism> {};
