// ScriptRun: one parsed script executed a bounded share at a time, once a frame: at most 50
// instructions, fewer when a command sends, cannot act yet, or a pause or wait is not over.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assistant/script/ScriptProgram.h"

class IScriptHost;

class ScriptRun {
public:
    enum class RunState : std::int32_t { Running = 0, Ended = 1, Failed = 2 };

    static constexpr std::int32_t Share = 50;
    // The started script and at most 7 nested calls.
    static constexpr std::size_t MaxFrames = 8;

    ScriptRun(std::shared_ptr<const ScriptProgram> program, IScriptHost& host);

    // One frame's share at the frame clock `now`.
    void Tick(std::int64_t now);
    // One instruction; false ends this frame's share.
    bool Step();
    void Push(std::optional<std::u16string> name, std::shared_ptr<const ScriptProgram> program);
    // The called script running now; none in the started one.
    std::optional<std::u16string> Called() const;

    std::vector<ScriptProgram::Frame> Frames;
    // Parsed called scripts by name, case ignored (keys made with ScriptText::Key), for the whole run.
    std::map<std::u16string, std::shared_ptr<const ScriptProgram>> Cache;
    IScriptHost& Host;
    std::int64_t WaitStart = -1;
    bool TimedOut = false;
    RunState State = RunState::Running;
    std::optional<ScriptError> Error;
    std::int32_t Line = 0;

private:
    void Fail(ScriptError error);
    void Call(const std::u16string& name);

    std::int64_t now_ = 0;
};
