// AssistantRoutineSet: the routines and harvest resources that a shard publishes in routines.json,
// read leniently (a bad entry is skipped, a bad file gives an empty set with its reason), and the
// short answer text in which the player's picks of all routines are kept in the profile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assistant/script/ScriptValue.h"

class JsonNode;

// Ordinal order with case ignored, for maps keyed by ids.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return ScriptText::Compare(a, b) < 0; }
};

// Option id -> choice id, or "routine.option" -> choice id in the answer text.
using AssistantChoices = std::map<std::u16string, std::u16string, NoCaseLess>;

// An English and a Portuguese text; each side falls back to the other when blank.
class RoutineText {
public:
    RoutineText() = default;
    RoutineText(std::u16string english, std::u16string portuguese);
    // The same text in both languages.
    explicit RoutineText(std::u16string both) : RoutineText(both, both) {}

    const std::u16string& Of(bool portuguese) const { return portuguese ? Portuguese : English; }

    std::u16string English;
    std::u16string Portuguese;
};

struct AssistantChoice {
    std::u16string Id;
    RoutineText Name;
};

struct AssistantOption {
    std::u16string Id;
    RoutineText Name;
    // 2 to 8; the first is the default answer.
    std::vector<AssistantChoice> Choices;

    // The index of the choice of that id (case ignored), or -1.
    std::int32_t IndexOf(std::u16string_view id) const;
};

struct AssistantRoutine {
    std::u16string Id;
    // The file name of its script in the routines folder; empty for a ready-made script.
    std::u16string Script;
    std::vector<AssistantOption> Options;
    RoutineText Name;
    RoutineText About;
};

// One harvest resource: the land and static graphics that hold it, how far away a place can be
// worked from, and how long an exhausted place rests.
class AssistantResource {
public:
    // Both ends included.
    using Range = std::pair<std::uint16_t, std::uint16_t>;

    // Reach is kept within 0..10; rest at most 86400 s, and 1 s when 0 or less.
    AssistantResource(std::u16string id, std::vector<Range> land, std::vector<Range> statics, std::int32_t reach,
                      std::int32_t rest);

    static bool In(const std::vector<Range>& ranges, std::uint16_t graphic);

    std::u16string Id;
    std::vector<Range> Land;
    std::vector<Range> Statics;
    std::int32_t Reach;
    std::int32_t Rest;
};

class AssistantRoutineSet {
public:
    static constexpr std::size_t MaxRoutines = 32;
    static constexpr std::size_t MaxResources = 64;
    static constexpr std::size_t MaxOptions = 6;
    static constexpr std::size_t MaxChoices = 8;
    static constexpr std::size_t MaxRanges = 256;
    static constexpr std::size_t MaxName = 40;
    static constexpr std::size_t MaxAbout = 400;

    static constexpr std::uintmax_t MaxFileBytes = 1048576;

    // The set of a file that publishes nothing.
    static std::shared_ptr<const AssistantRoutineSet> Empty();
    // The set read from the UTF-8 text of routines.json; a text that does not read gives an empty
    // set with its Error. Never throws for bad input.
    static std::shared_ptr<const AssistantRoutineSet> Parse(std::string_view text);
    // routines.json read and parsed; the empty set when it is missing, larger than 1 MiB or
    // cannot be read.
    static std::shared_ptr<const AssistantRoutineSet> ReadFile(const std::filesystem::path& path);
    // The script of a routine, named by `file` in the routines folder: none unless `file` is a
    // valid script file name (never a path) and the file reads as a script.
    static std::optional<std::u16string> ReadScript(const std::filesystem::path& folder, std::u16string_view file);
    // The text with every comma that stands before "]" or "}" (outside strings and comments)
    // removed, for a parser that refuses trailing commas.
    static std::string WithoutTrailingCommas(std::string_view text);

    // The first routine of that id, case ignored; none when absent.
    const AssistantRoutine* Routine(std::u16string_view id) const;
    std::shared_ptr<const AssistantResource> Resource(std::u16string_view id) const;

    // The saved answers of an answer text ("routine.option=choice;...").
    static AssistantChoices ParseChoices(std::u16string_view text);
    // The answer text of a map, entries in key order.
    static std::u16string SaveChoices(const AssistantChoices& answers);
    // The answer of every option of `routine`: the saved one when it names one of the option's
    // choices, else the option's first choice.
    static AssistantChoices ChoicesOf(const AssistantRoutine& routine, const AssistantChoices* saved);

    // 1 to 32 ASCII letters, digits, "-" and "_".
    static bool ValidId(std::u16string_view id);
    // An id followed by ".txt" (any case): a file directly in the routines folder.
    static bool ValidScriptFile(std::u16string_view file);

    // The file's pieces, public for their tests.
    static std::optional<std::int32_t> Number(const JsonNode* value);
    static std::vector<AssistantResource::Range> Ranges(const JsonNode* value);
    static RoutineText Texts(const JsonNode* value, std::size_t limit);
    static std::u16string Clean(std::u16string_view text, std::size_t limit);
    static std::optional<AssistantResource> ReadResource(const JsonNode& value);
    static std::optional<AssistantRoutine> ReadRoutine(const JsonNode& value);

    std::vector<AssistantRoutine> Routines;
    std::map<std::u16string, std::shared_ptr<const AssistantResource>, NoCaseLess> Resources;
    // Why the file was not used (for the log); none when it was.
    std::optional<std::string> Error;
};
