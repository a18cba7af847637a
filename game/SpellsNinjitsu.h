// SpellsNinjitsu: the ninjitsu spells by index within the school.
#pragma once

#include "game/SpellSchool.h"

class SpellsNinjitsu : public SpellSchool<SpellBookType::Ninjitsu> {};
