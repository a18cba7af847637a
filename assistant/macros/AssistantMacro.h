// AssistantMacro: a macro, the plain steps of a script marked "#macro" with an optional endless
// repeat; its reading from a script text (which refuses texts with conditions or loops of their
// own and texts of more than MaxSteps steps), its text form and the editor's step operations.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/macros/MacroStep.h"

class AssistantMacro {
public:
    static constexpr std::size_t MaxSteps = 500;

    static bool IsMacro(const std::optional<std::u16string>& text);
    static bool TryParse(const std::optional<std::u16string>& text, AssistantMacro& macro);
    static bool IsLoopStart(const MacroStep& step) { return step.Verb == u"while" && step.Args == u"1"; }
    static bool IsLoopEnd(const MacroStep& step) { return step.Verb == u"endwhile" && step.Args.empty(); }
    static AssistantMacro Of(std::vector<MacroStep> steps, bool repeat);

    std::u16string ToText() const;
    // The index where the steps went in, or -1 (nothing inserted) when they would pass MaxSteps.
    std::ptrdiff_t Insert(std::ptrdiff_t at, const std::vector<MacroStep>& steps);
    std::ptrdiff_t Insert(std::ptrdiff_t at, const MacroStep& step);
    bool Remove(std::ptrdiff_t at);
    // Swaps the step with the one `delta` places away; its new index, or -1.
    std::ptrdiff_t Move(std::ptrdiff_t index, std::ptrdiff_t delta);
    // False (and nothing changed) for an empty line, a bad index or a block word.
    bool Replace(std::ptrdiff_t at, std::u16string_view line);

    std::vector<MacroStep> Steps;
    bool Repeat = false;
};
