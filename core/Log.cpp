// The static console log: one line per message on standard output.
#include "core/Log.h"

#include "core/Clock.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

struct LevelInfo {
    const char* label;
    const char* colour; // ANSI foreground
};

LevelInfo InfoOf(LogTypes level) {
    switch (level) {
    case LogTypes::None:
        return {"", "\033[97m"};
    case LogTypes::Info:
        return {"  Info    ", "\033[92m"};
    case LogTypes::Debug:
        return {"  Debug   ", "\033[32m"};
    case LogTypes::Trace:
        return {"  Trace   ", "\033[92m"};
    case LogTypes::Warning:
        return {"  Warning ", "\033[93m"};
    case LogTypes::Error:
        return {"  Error   ", "\033[91m"};
    case LogTypes::Panic:
        return {"  Panic   ", "\033[91m"};
    }
    return {"", ""};
}

struct Logger {
    std::mutex lock;
    std::atomic<int> indentation{0};
    std::atomic<bool> enabled{false};
    std::atomic<std::uint8_t> mask{0};
};

// The logger lives for the whole process: threads may still log during exit.
std::atomic<bool> started{false};
Logger& TheLogger() {
    static Logger* logger = new Logger();
    return *logger;
}

std::mutex configLock;
std::ostream* output = nullptr;
bool colours = false;
bool coloursChosen = false;
Log::TimeSource timeSource;

void WriteLine(LogTypes level, std::string_view text) {
    Logger& logger = TheLogger();
    std::lock_guard guard(logger.lock);
    const auto bits = static_cast<std::uint8_t>(level);
    if (!logger.enabled || (bits & logger.mask) != bits)
        return;

    std::ostream* sink;
    bool coloured;
    {
        std::lock_guard config(configLock);
        if (!coloursChosen) {
            colours = ::isatty(STDOUT_FILENO) == 1;
            coloursChosen = true;
        }
        sink = output;
        coloured = colours;
    }

    std::string line;
    line.reserve(text.size() + 40);
    if (level != LogTypes::None) {
        const auto now = timeSource ? timeSource() : Clock::WallTime();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", &utc);
        line += stamp;
        line += " | ";
        const LevelInfo info = InfoOf(level);
        if (coloured) {
            line += info.colour;
            line += info.label;
            // Back to the terminal's own foreground; other attributes stay.
            line += "\033[39m";
        } else {
            line += info.label;
        }
        line += " | ";
    }
    for (int i = logger.indentation; i > 0; --i)
        line += "\t\t";
    line += text;
    line += '\n';

    if (sink) {
        sink->write(line.data(), static_cast<std::streamsize>(line.size()));
        sink->flush();
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
}

} // namespace

void Log::Start(LogTypes mask) {
    Logger& logger = TheLogger();
    std::lock_guard guard(logger.lock);
    if (!started.exchange(true))
        logger.mask = static_cast<std::uint8_t>(mask);
    logger.enabled = true;
}

void Log::Message(LogTypes level, std::string_view text) {
    if (!started)
        return;
    try {
        WriteLine(level, text);
    } catch (...) {
        // The log reports nothing of its own failures.
    }
}

void Log::Info(std::string_view text) {
    Message(LogTypes::Info, text);
}
void Log::Trace(std::string_view text) {
    Message(LogTypes::Trace, text);
}
void Log::Warn(std::string_view text) {
    Message(LogTypes::Warning, text);
}
void Log::Error(std::string_view text) {
    Message(LogTypes::Error, text);
}
void Log::Panic(std::string_view text) {
    Message(LogTypes::Error, text);
}

void Log::PushIndent() {
    if (started)
        ++TheLogger().indentation;
}

void Log::PopIndent() {
    if (!started)
        return;
    auto& indentation = TheLogger().indentation;
    if (--indentation < 0)
        indentation = 0;
}

void Log::SetOutput(std::ostream* stream, bool useColours) {
    std::lock_guard config(configLock);
    output = stream;
    colours = stream ? useColours : ::isatty(STDOUT_FILENO) == 1;
    coloursChosen = true;
}

void Log::SetTimeSource(TimeSource source) {
    std::lock_guard guard(TheLogger().lock);
    timeSource = std::move(source);
}

void Log::ResetForTests() {
    Logger& logger = TheLogger();
    std::lock_guard guard(logger.lock);
    started = false;
    logger.enabled = false;
    logger.mask = 0;
    logger.indentation = 0;
}
