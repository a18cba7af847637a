// The static console log: one line per message on standard output.
//
// A line is "MM/dd/yyyy HH:mm:ss | <label> | <indent><text>" in UTC; the label
// is coloured only when the output is a terminal. One lock is held per whole
// line, so lines of different threads never interleave. Messages before
// Log::Start, or at a level outside the mask, are dropped.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>

enum class LogTypes : std::uint8_t {
    None = 0,
    Info = 1,
    Debug = 2,
    Trace = 4,
    Warning = 8,
    Error = 16,
    Panic = 32,
};

class Log {
public:
    using TimeSource = std::function<std::chrono::system_clock::time_point()>;

    // Creates the logger with this mask; a second start keeps the first mask
    // and only enables the logger again.
    static void Start(LogTypes mask);
    static void Start(std::uint8_t mask) { Start(static_cast<LogTypes>(mask)); }

    static void Info(std::string_view text);
    static void Trace(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);
    // Written at the Error level: the crash handler's line.
    static void Panic(std::string_view text);

    static void PushIndent();
    static void PopIndent();

    // Test seams: where lines go (nullptr: standard output), whether labels
    // are coloured, and the clock of the time stamp (empty: Clock::WallTime).
    static void SetOutput(std::ostream* output, bool colours = false);
    static void SetTimeSource(TimeSource source);
    // Forgets the logger as if the log had never started (tests only).
    static void ResetForTests();

    static void Message(LogTypes level, std::string_view text);
};
