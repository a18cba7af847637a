// The settings shared by all characters (globalprofile.json).
#pragma once

#include <cstdint>

class GlobalProfile {
public:
    // How many journal log files are kept; a negative value deletes none.
    std::int32_t MaxJournalFiles = 100;
    // Journal log lines carry the speaker's serial.
    bool JournalFileWithSerial = false;

    friend bool operator==(const GlobalProfile&, const GlobalProfile&) = default;
};
