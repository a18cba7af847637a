// AssistantRunner: start, stop, pauses and the per-frame step of the one script run.
#include "assistant/script/AssistantRunner.h"

#include <algorithm>
#include <cmath>

// Keeps at most one script run and decides in each frame whether it goes on. Start parses the
// text, ends the current run and creates a ScriptRun, which Tick then steps until it ends, fails
// or the game's state stops it. The endings here all go through Stop, which keeps the last line,
// drops the run, records the reason and calls Stopped. Version goes up on a start, a stop, a pause
// and a change of hold.
std::optional<ScriptError> AssistantRunner::Check(const std::optional<std::u16string>& text,
                                                  const IScriptHost& host) {
    try {
        ScriptProgram::Parse(text ? std::u16string_view(*text) : std::u16string_view(), host);
    } catch (const ScriptError& error) {
        return error;
    }
    return std::nullopt;
}

std::optional<ScriptError> AssistantRunner::Start(std::u16string title, const std::optional<std::u16string>& text,
                                                  IScriptHost& host, bool deadNow, std::int64_t now) {
    std::shared_ptr<const ScriptProgram> program;
    try {
        program = std::make_shared<const ScriptProgram>(ScriptProgram::Parse(text ? std::u16string_view(*text) : std::u16string_view(), host));
    } catch (const ScriptError& error) {
        return error;
    }
    Stop(AssistantStop::Player);
    Run = std::make_unique<ScriptRun>(std::move(program), host);
    PausedUntil = NotPaused;
    Held = false;
    DeadBefore = deadNow;
    Title = std::move(title);
    Text = text;
    StartedAt = now;
    Line = 0;
    Reason = AssistantStop::None;
    Error.reset();
    ++Version;
    return std::nullopt;
}

void AssistantRunner::Stop(AssistantStop reason) {
    if (!Run)
        return;
    // Copied out first, because Line stays readable after the run is gone.
    Line = Run->Line;
    if (Run->State == ScriptRun::RunState::Running)
        Run->State = ScriptRun::RunState::Ended;
    // Dropped before the callback, so that what the callback starts is not lost.
    Run.reset();
    Held = false;
    Reason = reason;
    ++Version;
    if (Stopped)
        Stopped(reason);
}

void AssistantRunner::Pause(std::int64_t now, double seconds) {
    if (!Run)
        return;
    // Seconds as milliseconds, kept within a range that cannot overflow the clock's sums.
    const double ms = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, 1e12) * 1000.0;
    // A shorter pause does not cut a longer one: paused until 5000, a pause of 1 second at 3000
    // gives 4000 and leaves 5000.
    PausedUntil = std::max(PausedUntil, now + static_cast<std::int64_t>(ms));
    ++Version;
}

void AssistantRunner::Hold(bool held) {
    if (!Run || held == Held)
        return;
    Held = held;
    ++Version;
}

void AssistantRunner::Tick(std::int64_t now, bool inGame, bool enabled, bool allowed, bool dead) {
    if (!Run)
        return;
    if (!inGame)
        return Stop(AssistantStop::Left);
    if (!enabled)
        return Stop(AssistantStop::SwitchedOff);
    if (!allowed)
        return Stop(AssistantStop::NotAllowed);
    // Only the change from alive to dead stops the run, so a script started while dead goes on.
    if (dead && !DeadBefore)
        return Stop(AssistantStop::Death);
    // Tested after the stop conditions, so a paused or held run can still be stopped.
    if (now < PausedUntil || Held)
        return;
    DeadBefore = dead;
    Run->Tick(now);
    Line = Run->Line;
    if (Run->State == ScriptRun::RunState::Failed) {
        // Copied before Stop destroys the run that holds it.
        Error = Run->Error;
        Stop(AssistantStop::Error);
    } else if (Run->State == ScriptRun::RunState::Ended) {
        Stop(AssistantStop::Finished);
    }
}
