// SpellsBushido: the bushido spells by index within the school.
#pragma once

#include "game/SpellSchool.h"

class SpellsBushido : public SpellSchool<SpellBookType::Bushido> {};
