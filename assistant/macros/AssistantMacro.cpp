// AssistantMacro: reading and writing a macro's script text, and its step operations.
#include "assistant/macros/AssistantMacro.h"

#include <algorithm>

#include "assistant/script/ScriptValue.h"

namespace {

// The steps of every line after the marker, empty lines dropped.
std::vector<MacroStep> StepsAfterMarker(std::u16string_view text) {
    std::vector<MacroStep> steps;
    std::size_t start = 0;
    // The first line is passed over without a look, so the caller must have checked with IsMacro
    // that it is the marker.
    bool marker = true;
    // Start may equal the size when the text ends with a line end. That last pass sees an empty
    // line, which adds no step.
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        if (!marker) {
            if (auto step = MacroStep::Parse(text.substr(start, end - start)))
                steps.push_back(std::move(*step));
        }
        marker = false;
        if (end == text.size())
            break;
        // "\r\n" is one line end; a lone "\r" or "\n" is one too.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
        // The two extra steps leave room for a loop's start and end, which TryParse takes out.
        // Stopping at 503 is enough to refuse the text, since at least 501 remain after that.
        if (steps.size() > AssistantMacro::MaxSteps + 2)
            break;
    }
    return steps;
}

} // namespace

bool AssistantMacro::IsMacro(const std::optional<std::u16string>& text) {
    if (!text)
        return false;
    const std::u16string_view all = *text;
    // Without a "\n" the search gives npos, which is cut down to the size, so a text of one line
    // is its own first line.
    const std::u16string first = ScriptText::Trim(all.substr(0, std::min(all.find(u'\n'), all.size())));
    return ScriptText::Same(first, u"#macro") || ScriptText::Same(first, u"# macro");
}

// The target is assigned only at the end, so a refused text leaves the caller's macro as it was.
bool AssistantMacro::TryParse(const std::optional<std::u16string>& text, AssistantMacro& macro) {
    if (!IsMacro(text))
        return false;
    std::vector<MacroStep> steps = StepsAfterMarker(*text);
    bool repeat = false;
    const auto isStep = [](const MacroStep& step) { return !step.get_IsNote(); };
    // Notes are passed over when looking for the loop, so a note above "while 1" does not hide it.
    // A note, "while 1", one step and "endwhile" become the note and the step, with Repeat set.
    const auto first = std::find_if(steps.begin(), steps.end(), isStep);
    const auto last = std::find_if(steps.rbegin(), steps.rend(), isStep);
    if (first != steps.end() && last != steps.rend()) {
        const auto lastAt = std::prev(last.base());
        if (first < lastAt && IsLoopStart(*first) && IsLoopEnd(*lastAt)) {
            repeat = true;
            const auto firstIndex = first - steps.begin();
            // The end is erased first, as removing the start would shift it one place down.
            steps.erase(lastAt);
            steps.erase(steps.begin() + firstIndex);
        }
    }
    // Counted after the loop pair is gone, with notes included: 500 steps inside a loop are
    // accepted.
    if (steps.size() > MaxSteps)
        return false;
    // Any block word still here belongs to a condition, an inner loop or an unpaired outer one,
    // which a flat list of steps cannot hold.
    for (const MacroStep& step : steps)
        if (!step.get_IsNote() && MacroStep::IsBlockWord(step.Verb))
            return false;
    macro = Of(std::move(steps), repeat);
    return true;
}

AssistantMacro AssistantMacro::Of(std::vector<MacroStep> steps, bool repeat) {
    AssistantMacro macro;
    macro.Steps = std::move(steps);
    macro.Repeat = repeat;
    return macro;
}

// The loop is kept as a flag and not as steps, so its two lines and the indent of four spaces are
// added here. TryParse turns them back into the flag.
std::u16string AssistantMacro::ToText() const {
    std::u16string text = u"#macro\n";
    if (Repeat)
        text += u"while 1\n";
    for (const MacroStep& step : Steps)
        text += (Repeat ? u"    " : u"") + step.get_Line() + u"\n";
    if (Repeat)
        text += u"endwhile\n";
    return text;
}

std::ptrdiff_t AssistantMacro::Insert(std::ptrdiff_t at, const std::vector<MacroStep>& steps) {
    if (Steps.size() + steps.size() > MaxSteps)
        return -1;
    // An index outside the list is moved to its nearest end: -1 inserts at the front, a large one
    // appends. The list passed in must not be Steps itself, because a vector's range insert does
    // not allow its own elements as the source.
    at = std::clamp<std::ptrdiff_t>(at, 0, std::ptrdiff_t(Steps.size()));
    Steps.insert(Steps.begin() + at, steps.begin(), steps.end());
    return at;
}

std::ptrdiff_t AssistantMacro::Insert(std::ptrdiff_t at, const MacroStep& step) {
    return Insert(at, std::vector<MacroStep>{step});
}

bool AssistantMacro::Remove(std::ptrdiff_t at) {
    if (at < 0 || at >= std::ptrdiff_t(Steps.size()))
        return false;
    Steps.erase(Steps.begin() + at);
    return true;
}

std::ptrdiff_t AssistantMacro::Move(std::ptrdiff_t index, std::ptrdiff_t delta) {
    const auto count = std::ptrdiff_t(Steps.size());
    // Bounding delta by the count before adding keeps the sum from overflowing.
    if (index < 0 || index >= count || delta == 0 || delta > count || delta < -count)
        return -1;
    const std::ptrdiff_t to = index + delta;
    if (to < 0 || to >= count)
        return -1;
    std::swap(Steps[std::size_t(index)], Steps[std::size_t(to)]);
    return to;
}

bool AssistantMacro::Replace(std::ptrdiff_t at, std::u16string_view line) {
    std::optional<MacroStep> step = MacroStep::Parse(line);
    // The line is parsed into a local first, so the old step is lost only once all the tests have
    // passed. Notes skip the block word test, as in TryParse.
    if (!step || at < 0 || at >= std::ptrdiff_t(Steps.size()) ||
        (!step->get_IsNote() && MacroStep::IsBlockWord(step->Verb)))
        return false;
    Steps[std::size_t(at)] = std::move(*step);
    return true;
}
