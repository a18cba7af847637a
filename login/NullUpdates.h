// NullUpdates: no in-game updater until it lands.
#pragma once

#include "login/IUpdates.h"

class NullUpdates : public IUpdates {
public:
    void set_LastInputTime(uint32_t /*now*/) override {}
};
