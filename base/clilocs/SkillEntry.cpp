// SkillEntry is header-only; this unit keeps the one-pair-per-type layout.
#include "base/clilocs/SkillEntry.h"
