// Door: a hook of a function type named in another header.
#pragma once

#include "core/Notify.h"

class Door {
public:
    void Open() {
        if (onOpen)
            onOpen();
    }

    Notify onOpen;
};
