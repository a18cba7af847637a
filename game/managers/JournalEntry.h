// JournalEntry: one line of the journal.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct JournalEntry {
    // The sender label as the game scene built it; may be empty.
    std::u16string Name;
    std::u16string Text;
    // 0 client, 1 system, 2 object, 3 guild, alliance and party (the window's filters).
    std::int32_t TextKind = 0;
    std::uint16_t Hue = 0;
    std::uint8_t Font = 0;
    bool IsUnicode = false;
    // Local wall time when the line was added.
    std::chrono::system_clock::time_point Time;
    std::uint8_t MessageType = 0;
};
