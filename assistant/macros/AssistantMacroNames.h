// AssistantMacroNames: a macro step in the words a player reads, in English or Portuguese; the
// waits as the editor shows seconds and reads them back; and the ready-made kinds of new step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "assistant/macros/MacroStep.h"

class AssistantMacroNames {
public:
    // A ready-made step: its names and its script line.
    struct Kind {
        std::u16string English;
        std::u16string Portuguese;
        std::u16string Line;
        bool operator==(const Kind&) const = default;
        std::size_t Hash() const;
        std::u16string ToString() const;
    };

    // The name a spell or skill as written in a step has in the game; none keeps it as written.
    using Namer = std::function<std::optional<std::u16string>(std::u16string_view)>;

    static std::u16string Describe(const MacroStep& step, bool portuguese, const Namer& spellName = {},
                                   const Namer& skillName = {});
    static std::u16string Word(std::u16string_view token, bool portuguese);
    static std::u16string Thing(const MacroStep& step, std::u16string_view token, bool portuguese);
    static std::u16string KindOfThing(const MacroStep& step, std::u16string_view token, bool portuguese);
    static std::u16string Seconds(std::int64_t ms, bool portuguese);
    static std::u16string SecondsField(std::int64_t ms, bool portuguese);
    // 0 to 3600 seconds, a comma or a point before the fraction.
    static bool TryParseSeconds(std::u16string_view text, std::int32_t& ms);
    static std::span<const Kind> Kinds();
};
