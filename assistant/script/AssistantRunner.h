// AssistantRunner: the assistant's one script run: starts it from a text (refusing one that does
// not parse), pauses and holds it, steps it once a frame and stops it with a reason, which it
// reports through Stopped. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "assistant/AssistantStop.h"
#include "assistant/script/ScriptRun.h"

class AssistantRunner {
public:
    static constexpr std::int64_t NotPaused = std::numeric_limits<std::int64_t>::min();

    // On a parse error returns it and leaves the current run alone; otherwise stops the current run
    // for the player and starts the new one.
    std::optional<ScriptError> Start(std::u16string title, const std::optional<std::u16string>& text,
                                     IScriptHost& host, bool deadNow, std::int64_t now);
    void Stop(AssistantStop reason);
    // The shard's pause of some seconds.
    void Pause(std::int64_t now, double seconds);
    // The player's pause.
    void Hold(bool held);
    void Tick(std::int64_t now, bool inGame, bool enabled, bool allowed, bool dead);
    // The parse error of a text, or none when it parses; nothing runs.
    static std::optional<ScriptError> Check(const std::optional<std::u16string>& text, const IScriptHost& host);

    std::unique_ptr<ScriptRun> Run;
    std::u16string Title;
    std::optional<std::u16string> Text;
    std::optional<ScriptError> Error;
    std::function<void(AssistantStop)> Stopped;
    std::int64_t PausedUntil = NotPaused;
    std::int64_t StartedAt = 0;
    std::int32_t Line = 0;
    AssistantStop Reason = AssistantStop::None;
    std::int32_t Version = 0;
    bool DeadBefore = false;
    bool Held = false;
};
