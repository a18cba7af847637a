// AssistantTexts: what the assistant tells the player, in English or Brazilian Portuguese by the
// caller's flag: the names of action kinds and features, the description of the shard's rules, the
// shard's notices, why a script stopped, how a recording ended, the running and recording strips,
// durations in seconds, and the script manual.
//
// Pure functions; numbers are written the invariant way, with the decimal comma only in Portuguese
// durations.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/AssistantStop.h"

class AssistantPolicy;
class ScriptError;

class AssistantTexts {
public:
    // "1.5", "0.33", "5": rounded to the hundredth, without trailing zeros; a negative duration is 0.
    static std::u16string Seconds(std::int64_t ms, bool pt);
    // The display name of a pacing gate's action kind; "Other actions" for an unknown kind.
    static std::u16string ActionName(std::int32_t kind, bool pt);
    // The name of one feature bit the shard may turn off; empty for others.
    static std::u16string FeatureName(std::uint32_t bit, bool pt);
    // Where the rules came from.
    static std::u16string Source(const AssistantPolicy& rules, bool pt);
    // The description of the rules, one line each: what is turned off, steps, each limit, the away
    // rule and the repetition rule.
    static std::vector<std::u16string> Rules(const AssistantPolicy& rules, bool pt);
    // A notice's text when it brings no localized message: the rule's sentence and, while a script
    // runs, what the assistant does about it.
    static std::u16string Notice(std::int32_t rule, std::int32_t action, std::uint32_t seconds, bool running,
                                 bool pt);
    // Why a run stopped: "Script \"title\" finished."; the error's own text after an error (none: the
    // prefix and " stopped. " alone).
    static std::u16string Stopped(AssistantStop reason, std::u16string_view title, const ScriptError* error,
                                  bool pt, bool routine);
    // How a recording ended (2 death, 3 left the game, 4 switched off, 5 not allowed, others the
    // player); steps below 0: the recording could not be written.
    static std::u16string RecordStopped(std::int32_t reason, std::int32_t steps, std::u16string_view macro,
                                        bool pt);
    // The recording strip: "Recording \"macro\" · 3 steps".
    static std::u16string Recording(std::u16string_view macro, std::int32_t steps, bool pt);
    // The running strip: "title · 01:02:03 · line 4", or the paused states in place of the line.
    static std::u16string Running(std::u16string_view title, std::int64_t elapsedMs, std::int32_t line,
                                  bool pausedByServer, bool pt, bool paused);
    // The script manual; its "{resources}" line names the shard's resources, sorted ignoring case.
    static std::u16string Reference(bool pt, std::span<const std::u16string> resources = {});

    // The manuals as compiled in, before the resources are put in (UTF-8).
    static std::string_view EmbeddedManual(bool pt);
};
