// AssistantLibrary: the eight ready-made scripts built into the client. Each is a routine card
// (id "lib-<word>", name, description and options with fixed choices, no script file) with a
// builder that writes the script text from the player's answers in the player's language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/script/AssistantRoutines.h"

struct AssistantLibraryEntry {
    using Builder = std::u16string (*)(const AssistantChoices& answers, bool portuguese);

    AssistantRoutine Routine;
    Builder Build = nullptr;
};

class AssistantLibrary {
public:
    // The entries in their fixed order, built once.
    static const std::vector<AssistantLibraryEntry>& Entries();
    // The entry of that routine id, case ignored; none when absent.
    static const AssistantLibraryEntry* Entry(std::u16string_view id);
    // The script of an entry: each option's answer from `answers` when it names one of its
    // choices (case ignored), else its default.
    static std::u16string Script(const AssistantLibraryEntry& entry, const AssistantChoices& answers, bool portuguese);

    // The item graphics of a "what" answer.
    static std::vector<std::uint16_t> Kinds(std::u16string_view what);
    // "0x" and at least four upper-case hex digits.
    static std::u16string Hex(std::uint32_t value);

    // The lines that make sure the kept name `alias` holds a container, asking the player for one
    // when it does not (after forgetting it when `forget`); `option` is turned back to "keep"
    // once the player has shown one.
    static std::u16string AskContainer(std::u16string_view alias, bool forget, const std::optional<std::u16string>& option,
                                       std::u16string_view prompt, std::u16string_view missing);
    // Moves up to 20 stacks of every graphic of `kinds` from `source` to `destination`.
    static std::u16string MoveAll(const std::vector<std::uint16_t>& kinds, std::u16string_view source,
                                  std::u16string_view destination);

    static constexpr std::uint16_t Gold = 0x0EED;
};
