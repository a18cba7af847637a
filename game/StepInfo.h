// StepInfo: one walk request sent to the server and not yet confirmed and shown.
#pragma once

#include <cstdint>

struct StepInfo {
    std::uint8_t Direction = 0;
    // Facing before the request (low three bits).
    std::uint8_t OldDirection = 0;
    std::uint8_t Sequence = 0;
    bool Accepted = false;
    bool Running = false;
    // Facing unchanged and the step goes down 11 or more.
    bool NoRotation = false;
    std::int64_t Time = 0;
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
    std::int8_t Z = 0;
};
