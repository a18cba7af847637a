// The per-character settings record (profile.json, default.json).
#include "config/Profile.h"

#define VESMAR_PROFILE_COUNT_ONE(...) +1
static_assert(0 VESMAR_PROFILE_PROPERTIES(VESMAR_PROFILE_COUNT_ONE, VESMAR_PROFILE_COUNT_ONE) ==
              Profile::PropertyCount);
#define VESMAR_PROFILE_COUNT_NONE(...)
static_assert(0 VESMAR_PROFILE_PROPERTIES(VESMAR_PROFILE_COUNT_ONE, VESMAR_PROFILE_COUNT_NONE) ==
              Profile::WrittenKeyCount);
#undef VESMAR_PROFILE_COUNT_ONE
#undef VESMAR_PROFILE_COUNT_NONE
