// Fuzz target: routines.json texts of up to the file's size limit, read into a routine set, and
// the same bytes read as the profile's answer text.
//
// The contract: no crash, hang or exception; a set that has an Error holds nothing; every limit
// holds (routines, resources, options, choices, ranges, text lengths) with valid, unique ids and
// script file names; every option's default and every saved answer is one of its choices; an
// answer text reads back as it was saved.
#include "assistant/script/AssistantRoutines.h"
#include "core/Utf.h"
#include "support/FuzzCheck.h"

#include <set>
#include <string_view>

namespace {

// Puts each item's id, as id() picks it out, through ScriptText::Key into a set. Ids are thus
// compared by key and not by exact spelling, and the first insert that finds its key taken breaks
// the promise.
template <typename List, typename Id>
void RequireUnique(const List& list, Id id, std::string_view promise) {
    std::set<std::u16string> seen;
    for (const auto& item : list)
        Fuzz::Require(seen.insert(ScriptText::Key(id(item))).second, promise);
}

// Shared by names and descriptions; the limit counts UTF-16 units and holds for each language on
// its own.
void RequireText(const RoutineText& text, std::size_t limit) {
    Fuzz::Require(text.English.size() <= limit && text.Portuguese.size() <= limit, "texts are cut to their limit");
    // Both sides are blank or neither is. Two blank sides pass, so a text that must exist needs
    // its own check.
    Fuzz::Require(text.English.empty() == text.Portuguese.empty(), "a blank side falls back to the other");
    // The bounds shut out 0 to 31 and 127 to 159: 32, 126 and 160 pass, while 31, 127 and 159
    // fail.
    for (const std::u16string* side : {&text.English, &text.Portuguese})
        for (const char16_t c : *side)
            Fuzz::Require(c > 31 && (c < 127 || c > 159), "no control characters");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A text of exactly MaxFileBytes is still read; only longer ones are skipped.
    if (size > AssistantRoutineSet::MaxFileBytes)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto set = AssistantRoutineSet::Parse(text);
    Fuzz::Require(set != nullptr, "a set always comes back");
    // With an error set both lists are empty, so the loops below do nothing, but the answer text
    // and comma checks still run on the same bytes.
    if (set->Error)
        Fuzz::Require(set->Routines.empty() && set->Resources.empty(), "a file that does not read gives nothing");
    Fuzz::Require(set->Routines.size() <= AssistantRoutineSet::MaxRoutines, "at most 32 routines");
    Fuzz::Require(set->Resources.size() <= AssistantRoutineSet::MaxResources, "at most 64 resources");
    RequireUnique(set->Routines, [](const AssistantRoutine& r) { return r.Id; }, "routine ids are unique");
    // Read once and used twice: as saved answers for each routine, and for the round trip near the
    // end.
    const AssistantChoices saved = AssistantRoutineSet::ParseChoices(Utf::ToUtf16(text));
    for (const AssistantRoutine& routine : set->Routines) {
        Fuzz::Require(AssistantRoutineSet::ValidId(routine.Id), "routine ids are identifiers");
        Fuzz::Require(AssistantRoutineSet::ValidScriptFile(routine.Script), "scripts are files of the folder");
        // Testing English alone is enough, because RequireText on the same name ties the
        // Portuguese side to it.
        Fuzz::Require(!routine.Name.English.empty(), "a routine has a name");
        RequireText(routine.Name, AssistantRoutineSet::MaxName);
        RequireText(routine.About, AssistantRoutineSet::MaxAbout);
        Fuzz::Require(routine.Options.size() <= AssistantRoutineSet::MaxOptions, "at most 6 options");
        RequireUnique(routine.Options, [](const AssistantOption& o) { return o.Id; }, "option ids are unique");
        for (const AssistantOption& option : routine.Options) {
            Fuzz::Require(option.Choices.size() >= 2 && option.Choices.size() <= AssistantRoutineSet::MaxChoices,
                          "2 to 8 choices");
            RequireUnique(option.Choices, [](const AssistantChoice& c) { return c.Id; }, "choice ids are unique");
            RequireText(option.Name, AssistantRoutineSet::MaxName);
            for (const AssistantChoice& choice : option.Choices) {
                Fuzz::Require(AssistantRoutineSet::ValidId(choice.Id), "choice ids are identifiers");
                RequireText(choice.Name, AssistantRoutineSet::MaxName);
            }
        }
        // The null pass stands for a profile without answers and yields the defaults. The second
        // pass offers answers whose ids and values may match nothing in the routine, and the
        // result must still be valid.
        for (const AssistantChoices* answers : {static_cast<const AssistantChoices*>(nullptr), &saved}) {
            const AssistantChoices chosen = AssistantRoutineSet::ChoicesOf(routine, answers);
            // The count rules out extra answers, and the lookup by option id below rules out one
            // filed under a wrong id.
            Fuzz::Require(chosen.size() == routine.Options.size(), "every option has an answer");
            for (const AssistantOption& option : routine.Options)
                Fuzz::Require(option.IndexOf(chosen.at(option.Id)) >= 0, "an answer is one of the choices");
        }
    }
    for (const auto& [id, resource] : set->Resources) {
        // The pointer is tested first, since the rest of this condition and the checks after it
        // dereference it.
        Fuzz::Require(resource && ScriptText::Same(id, resource->Id) && AssistantRoutineSet::ValidId(id),
                      "resources are kept by their id");
        Fuzz::Require(!resource->Land.empty() || !resource->Statics.empty(), "a resource has ranges");
        Fuzz::Require(resource->Reach >= 0 && resource->Reach <= 10, "reach within 0..10");
        Fuzz::Require(resource->Rest >= 1 && resource->Rest <= 86400, "rest within 1..86400");
        for (const auto* ranges : {&resource->Land, &resource->Statics}) {
            Fuzz::Require(ranges->size() <= AssistantRoutineSet::MaxRanges, "at most 256 ranges");
            // Equal ends are a range of one value: 5 to 5 passes, 6 to 5 fails.
            for (const auto& [low, high] : *ranges)
                Fuzz::Require(low <= high, "a range runs upwards");
        }
    }
    // The comparison starts from the parsed answers and not from the raw text, which need not be
    // in the form SaveChoices writes.
    Fuzz::Require(AssistantRoutineSet::ParseChoices(AssistantRoutineSet::SaveChoices(saved)) == saved,
                  "an answer text reads back as it was saved");
    // Runs on the raw bytes whether or not they parsed as a set, and checks the length only, not
    // which characters went.
    Fuzz::Require(AssistantRoutineSet::WithoutTrailingCommas(text).size() <= text.size(),
                  "dropping commas never adds");
    return 0;
}
