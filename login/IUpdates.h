// IUpdates: what the in-game updater learns from the event filter.
#pragma once

#include <cstdint>

class IUpdates {
public:
    virtual ~IUpdates() = default;

    // The frame time of the last key press, mouse motion, button press or wheel event; the updater
    // waits for a quiet spell before it restarts the client.
    virtual void set_LastInputTime(uint32_t now) = 0;
};
