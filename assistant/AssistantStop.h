// AssistantStop: why a script run ended, as the runner reports it and the stop texts word it.
#pragma once

#include <cstdint>

enum class AssistantStop : std::int32_t {
    None = 0,
    // The script reached its end or a stop.
    Finished = 1,
    // The player stopped it, or started another.
    Player = 2,
    Error = 3,
    Death = 4,
    // The player left the game or the connection changed; a run stopped so may be resumed.
    Left = 5,
    SwitchedOff = 6,
    // The shard's rules do not allow this kind of run.
    NotAllowed = 7,
    // The shard asked the assistant to stop everything.
    Server = 8,
    // The character's life fell below the limit of the settings.
    LowHealth = 9,
};
