// JournalManager: the journal lines and the journal log file.
//
// Only what the world calls so far; the journal comes with the journal work.
#pragma once

class JournalManager {
public:
    // Flushes and closes the log file and forgets it (none is opened yet).
    void CloseWriter() {}
};
