// GameClock: the time source and sleeper of the game loop; tests inject a fake one.
#pragma once

#include <cstdint>

namespace Platform {

class GameClock {
public:
    virtual ~GameClock() = default;
    // A monotonic time in ticks of 100 ns.
    virtual int64_t NowTicks() = 0;
    virtual void Sleep(int milliseconds) = 0;
};

} // namespace Platform
