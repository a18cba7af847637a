// AssistantRoutineSet: reading routines.json and the answer text.
#include "assistant/script/AssistantRoutines.h"

#include <algorithm>
#include <limits>

#include "assistant/script/AssistantStore.h"
#include "config/JsonException.h"
#include "config/JsonNode.h"
#include "core/Utf.h"

namespace {

using Range = AssistantResource::Range;

// The last member of that key (a later duplicate wins), or none; none also for a non-object.
const JsonNode* Member(const JsonNode& object, std::string_view key) {
    // Arrays, strings and numbers have no members here, so a root or entry of the wrong kind reads
    // the same as one that lacks the key.
    if (object.GetKind() != JsonNode::Kind::Object)
        return nullptr;
    const JsonNode* found = nullptr;
    for (const auto& [name, value] : object.Members())
        if (name == key)
            found = &value;
    return found;
}

// Null passes through as null, so a missing key and a value of another kind look alike. The
// pointer is into the node, which must outlive it.
const std::vector<JsonNode>* ArrayOf(const JsonNode* value) {
    return value && value->GetKind() == JsonNode::Kind::Array ? &value->Items() : nullptr;
}

std::optional<std::u16string> StringOf(const JsonNode* value) {
    if (!value || value->GetKind() != JsonNode::Kind::String)
        return std::nullopt;
    return Utf::ToUtf16(value->GetString());
}

// Any JSON integer (no fraction, no exponent) that fits 64 bits.
std::optional<std::int64_t> Integer(const JsonNode& value) {
    if (value.GetKind() == JsonNode::Kind::Integer)
        return value.GetInteger<std::int64_t>();
    // An unsigned value above INT64_MAX is refused, since the cast below would turn it negative.
    if (value.GetKind() == JsonNode::Kind::Unsigned && value.GetInteger<std::uint64_t>() <= std::uint64_t(INT64_MAX))
        return std::int64_t(value.GetInteger<std::uint64_t>());
    return std::nullopt;
}

// Empty means no usable id. ValidId refuses the empty string, so callers need only test for empty.
std::u16string IdOf(const JsonNode& object) {
    const auto id = StringOf(Member(object, "id"));
    return id && AssistantRoutineSet::ValidId(*id) ? *id : std::u16string();
}

bool Blank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), ScriptText::IsWhiteSpace);
}

// The RoutineText constructor fills both sides or neither, so false means that no language had a
// visible character.
bool TextGiven(const RoutineText& text) {
    return !text.English.empty() || !text.Portuguese.empty();
}

std::optional<AssistantChoice> ReadChoice(const JsonNode& value) {
    AssistantChoice choice{IdOf(value), AssistantRoutineSet::Texts(Member(value, "name"), AssistantRoutineSet::MaxName)};
    if (choice.Id.empty() || !TextGiven(choice.Name))
        return std::nullopt;
    return choice;
}

std::optional<AssistantOption> ReadOption(const JsonNode& value) {
    AssistantOption option{IdOf(value), AssistantRoutineSet::Texts(Member(value, "name"), AssistantRoutineSet::MaxName),
                           {}};
    if (option.Id.empty() || !TextGiven(option.Name))
        return std::nullopt;
    if (const auto* choices = ArrayOf(Member(value, "choices")))
        for (const JsonNode& item : *choices) {
            // Counts accepted choices only, so skipped entries take up no place.
            if (option.Choices.size() >= AssistantRoutineSet::MaxChoices)
                break;
            auto choice = ReadChoice(item);
            // The first choice of an id stays, and later ones that differ only in case are
            // dropped.
            if (choice && option.IndexOf(choice->Id) < 0)
                option.Choices.push_back(std::move(*choice));
        }
    // Also covers an absent or wrongly typed "choices". ChoicesOf needs at least one choice to
    // fall back on.
    if (option.Choices.size() < 2)
        return std::nullopt;
    return option;
}

} // namespace

RoutineText::RoutineText(std::u16string english, std::u16string portuguese) {
    const bool noEnglish = Blank(english);
    const bool noPortuguese = Blank(portuguese);
    // Both flags are taken before either side is set. With english "  " and portuguese "Minerar",
    // both sides become "Minerar"; two blank texts leave both empty.
    English = noEnglish ? (noPortuguese ? std::u16string() : portuguese) : english;
    Portuguese = noPortuguese ? (noEnglish ? std::u16string() : english) : portuguese;
}

std::int32_t AssistantOption::IndexOf(std::u16string_view id) const {
    for (std::size_t i = 0; i < Choices.size(); ++i)
        if (ScriptText::Same(Choices[i].Id, id))
            return std::int32_t(i);
    return -1;
}

AssistantResource::AssistantResource(std::u16string id, std::vector<Range> land, std::vector<Range> statics,
                                     std::int32_t reach, std::int32_t rest)
    : Id(std::move(id)), Land(std::move(land)), Statics(std::move(statics)), Reach(std::clamp(reach, 0, 10)),
      Rest(rest <= 0 ? 1 : std::min(rest, 86400)) {}

// The ranges may overlap and stand in any order; an empty list matches nothing.
bool AssistantResource::In(const std::vector<Range>& ranges, std::uint16_t graphic) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [graphic](const Range& r) { return r.first <= graphic && graphic <= r.second; });
}

std::shared_ptr<const AssistantRoutineSet> AssistantRoutineSet::Empty() {
    static const auto empty = std::make_shared<const AssistantRoutineSet>();
    return empty;
}

std::string AssistantRoutineSet::WithoutTrailingCommas(std::string_view text) {
    // Past white space and comments from `i`: the next character that counts, or the end.
    const auto significant = [text](std::size_t i) {
        while (i < text.size()) {
            const char c = text[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++i;
            } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
                const std::size_t end = text.find('\n', i);
                // Stops on the line break itself, which the next round skips as white space.
                i = end == std::string_view::npos ? text.size() : end;
            } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
                const std::size_t end = text.find("*/", i + 2);
                // A block comment that is never closed runs to the end of the text.
                i = end == std::string_view::npos ? text.size() : end + 2;
            } else {
                break;
            }
        }
        return i;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            // A string as written, escapes included.
            std::size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. The step of 2 can pass the end of an unclosed string, hence the min below.
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, text.size());
            out.append(text.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            // Copied whole, together with white space and comments that follow. Otherwise a lone
            // quote inside a comment would open a string and hide the real commas after it.
            const std::size_t end = significant(i);
            out.append(text.substr(i, end - i));
            i = end;
        } else if (c == ',') {
            const std::size_t next = significant(i + 1);
            // A comma with nothing after it is kept, leaving the broken text for the parser to
            // judge.
            if (next >= text.size() || (text[next] != ']' && text[next] != '}'))
                out.push_back(c);
            ++i;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

std::shared_ptr<const AssistantRoutineSet> AssistantRoutineSet::Parse(std::string_view text) {
    // A blank text counts as publishing nothing, so it gives the shared empty set without an
    // Error.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
        return Empty();
    auto set = std::make_shared<AssistantRoutineSet>();
    JsonNode root;
    try {
        root = JsonNode::Parse(WithoutTrailingCommas(text), true);
    } catch (const JsonException& e) {
        set->Error = e.what();
        return set;
    }
    const JsonNode* schema = Member(root, "schema");
    // Integer gives none for "1" or 1.5, and none differs from 1, so only a whole number 1 passes.
    // A root that is not an object stops here too, as Member finds nothing in it.
    if (!schema || Integer(*schema) != 1) {
        set->Error = "not schema 1";
        return set;
    }
    if (const auto* resources = ArrayOf(Member(root, "resources")))
        for (const JsonNode& item : *resources) {
            // Once the set is full, reading stops, even for an entry that would have replaced an
            // earlier one.
            if (set->Resources.size() >= MaxResources)
                break;
            if (auto resource = ReadResource(item)) {
                // emplace leaves an existing key alone, so the old entry goes first. The last
                // resource of an id wins, while among routines the first does.
                set->Resources.erase(resource->Id);
                // A copy is needed because make_shared empties the resource before emplace builds
                // its key; passing resource->Id directly would key the entry by a moved-from
                // string.
                const std::u16string id = resource->Id;
                set->Resources.emplace(id, std::make_shared<const AssistantResource>(std::move(*resource)));
            }
        }
    if (const auto* routines = ArrayOf(Member(root, "routines")))
        for (const JsonNode& item : *routines) {
            if (set->Routines.size() >= MaxRoutines)
                break;
            auto routine = ReadRoutine(item);
            if (routine && !set->Routine(routine->Id))
                set->Routines.push_back(std::move(*routine));
        }
    return set;
}

std::shared_ptr<const AssistantRoutineSet> AssistantRoutineSet::ReadFile(const std::filesystem::path& path) {
    const auto text = AssistantStore::ReadBytes(path, MaxFileBytes);
    // A file that could not be read gives no Error, just like a blank one; a file with bad content
    // does give one.
    return text ? Parse(*text) : Empty();
}

std::optional<std::u16string> AssistantRoutineSet::ReadScript(const std::filesystem::path& folder,
                                                              std::u16string_view file) {
    // Checked before the path is joined. A valid name has no slash, colon or extra dot, so the
    // result stays directly in the folder.
    if (!ValidScriptFile(file))
        return std::nullopt;
    return AssistantStore::ReadText(folder / Utf::ToUtf8(file));
}

const AssistantRoutine* AssistantRoutineSet::Routine(std::u16string_view id) const {
    // The pointer is into Routines, so it holds only while the set lives and the list is
    // unchanged.
    for (const AssistantRoutine& routine : Routines)
        if (ScriptText::Same(routine.Id, id))
            return &routine;
    return nullptr;
}

std::shared_ptr<const AssistantResource> AssistantRoutineSet::Resource(std::u16string_view id) const {
    // NoCaseLess is transparent, so the view is looked up without building a string. The returned
    // pointer keeps the resource alive after the set is gone.
    const auto found = Resources.find(id);
    return found == Resources.end() ? nullptr : found->second;
}

std::optional<std::int32_t> AssistantRoutineSet::Number(const JsonNode* value) {
    if (!value)
        return std::nullopt;
    const auto number = Integer(*value);
    // Tested at 64 bits before narrowing, so 3000000000 gives none instead of wrapping to a
    // negative number.
    if (!number || *number < INT32_MIN || *number > INT32_MAX)
        return std::nullopt;
    return std::int32_t(*number);
}

// A plain number stands for a range of one graphic. [3, [5, 9], [9, 5]] gives (3, 3) and (5, 9);
// the reversed pair is skipped.
std::vector<Range> AssistantRoutineSet::Ranges(const JsonNode* value) {
    std::vector<Range> ranges;
    const auto* items = ArrayOf(value);
    if (!items)
        return ranges;
    for (const JsonNode& item : *items) {
        if (ranges.size() >= MaxRanges)
            break;
        std::optional<std::int64_t> low, high;
        if (item.GetKind() == JsonNode::Kind::Array) {
            if (item.Items().size() != 2)
                continue;
            low = Integer(item.Items()[0]);
            high = Integer(item.Items()[1]);
        } else {
            low = high = Integer(item);
        }
        // The bounds are checked before the casts, because 65537 would otherwise wrap to graphic
        // 1.
        if (low && high && 0 <= *low && *low <= *high && *high <= 65535)
            ranges.emplace_back(std::uint16_t(*low), std::uint16_t(*high));
    }
    return ranges;
}

std::u16string AssistantRoutineSet::Clean(std::u16string_view text, std::size_t limit) {
    std::u16string out = ScriptText::Trim(text);
    // Control characters become spaces one for one, so "Iron", a line break and "Ore" stay two
    // words on one line.
    for (char16_t& c : out)
        if (c <= 31 || (c >= 127 && c <= 159))
            c = u' ';
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

RoutineText AssistantRoutineSet::Texts(const JsonNode* value, std::size_t limit) {
    if (!value)
        return {};
    // A plain string serves both languages. An object is read by its "en" and "pt-BR" members, and
    // any other kind gives empty texts.
    if (const auto both = StringOf(value)) {
        const std::u16string text = Clean(*both, limit);
        return RoutineText(text, text);
    }
    if (value->GetKind() != JsonNode::Kind::Object)
        return {};
    // A missing side goes in as empty text, and the RoutineText constructor then fills it from the
    // other.
    return RoutineText(Clean(StringOf(Member(*value, "en")).value_or(u""), limit),
                       Clean(StringOf(Member(*value, "pt-BR")).value_or(u""), limit));
}

std::optional<AssistantResource> AssistantRoutineSet::ReadResource(const JsonNode& value) {
    std::u16string id = IdOf(value);
    if (id.empty())
        return std::nullopt;
    auto land = Ranges(Member(value, "land"));
    auto statics = Ranges(Member(value, "statics"));
    // One list is enough, but without either the resource could match no graphic.
    if (land.empty() && statics.empty())
        return std::nullopt;
    // The defaults stand in for a missing or unusable number; the constructor then limits what was
    // given. A "reach" of 25 becomes 10, while a "rest" of "x" becomes 600.
    return AssistantResource(std::move(id), std::move(land), std::move(statics),
                             Number(Member(value, "reach")).value_or(2), Number(Member(value, "rest")).value_or(600));
}

std::optional<AssistantRoutine> AssistantRoutineSet::ReadRoutine(const JsonNode& value) {
    AssistantRoutine routine;
    routine.Id = IdOf(value);
    const auto script = StringOf(Member(value, "script"));
    // Only the form of the file name is checked here. The script itself is read separately through
    // ReadScript.
    if (routine.Id.empty() || !script || !ValidScriptFile(*script))
        return std::nullopt;
    routine.Script = *script;
    routine.Name = Texts(Member(value, "name"), MaxName);
    if (!TextGiven(routine.Name))
        return std::nullopt;
    // Unlike the name, this may stay empty.
    routine.About = Texts(Member(value, "about"), MaxAbout);
    if (const auto* options = ArrayOf(Member(value, "options")))
        for (const JsonNode& item : *options) {
            if (routine.Options.size() >= MaxOptions)
                break;
            auto option = ReadOption(item);
            // ChoicesOf keys its answers by option id, so two options of the same id could not
            // both hold an answer.
            const bool repeated = option && std::any_of(routine.Options.begin(), routine.Options.end(),
                                                        [&](const auto& o) { return ScriptText::Same(o.Id, option->Id); });
            if (option && !repeated)
                routine.Options.push_back(std::move(*option));
        }
    return routine;
}

// Bad entries are skipped one by one. "mine.ore=iron;bad;mine.ore=gold" gives the single answer
// "mine.ore" -> "gold".
AssistantChoices AssistantRoutineSet::ParseChoices(std::u16string_view text) {
    AssistantChoices answers;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u';', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view entry = text.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = entry.find(u'=');
        const std::size_t dot = entry.find(u'.');
        // The last test refuses an empty option and a dot after the equals sign. In "a.=x" the dot
        // is at 1 and the equals sign at 2, so 2 >= 2 skips it; "a=b.c" gives 4 >= 1.
        if (equals == std::u16string_view::npos || dot == std::u16string_view::npos || dot == 0 || dot + 1 >= equals)
            continue;
        const std::u16string_view routine = entry.substr(0, dot);
        const std::u16string_view option = entry.substr(dot + 1, equals - dot - 1);
        const std::u16string_view choice = entry.substr(equals + 1);
        // Valid ids hold no dot, equals sign or semicolon, so the separators stay unambiguous.
        // "a.b.c=d" fails here, as its option would be "b.c".
        if (!ValidId(routine) || !ValidId(option) || !ValidId(choice))
            continue;
        const std::u16string key = std::u16string(entry.substr(0, equals));
        // Erasing first lets the later answer win and brings in its spelling of the key as well.
        answers.erase(key);
        answers.emplace(key, std::u16string(choice));
    }
    return answers;
}

// Nothing is checked or escaped. Keys must already have the form "routine.option"; the bare option
// ids that ChoicesOf returns would be skipped by ParseChoices.
std::u16string AssistantRoutineSet::SaveChoices(const AssistantChoices& answers) {
    std::u16string text;
    for (const auto& [key, choice] : answers) {
        if (!text.empty())
            text += u';';
        text += key + u'=' + choice;
    }
    return text;
}

AssistantChoices AssistantRoutineSet::ChoicesOf(const AssistantRoutine& routine, const AssistantChoices* saved) {
    AssistantChoices answers;
    for (const AssistantOption& option : routine.Options) {
        // Guards the index below, which needs a first choice, for routines not built by
        // ReadRoutine.
        if (option.Choices.empty())
            continue;
        std::int32_t index = -1;
        if (saved)
            if (const auto found = saved->find(routine.Id + u"." + option.Id); found != saved->end())
                index = option.IndexOf(found->second);
        // An index of -1, for no saved answer or an unknown one, becomes 0, the default. The id is
        // taken from the option, so a saved "IRON" comes back as "iron" if the option spells it
        // so.
        answers.emplace(option.Id, option.Choices[std::size_t(std::max(index, 0))].Id);
    }
    return answers;
}

bool AssistantRoutineSet::ValidId(std::u16string_view id) {
    return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
               c == u'_';
    });
}

bool AssistantRoutineSet::ValidScriptFile(std::u16string_view file) {
    // Leaves at least one character before the extension and keeps the unsigned subtractions below
    // from wrapping.
    if (file.size() <= 4)
        return false;
    const std::u16string_view extension = file.substr(file.size() - 4);
    // "Mine.TXT" passes, but "a.b.txt" does not, because the remaining "a.b" is no id.
    return ScriptText::Same(extension, u".txt") && ValidId(file.substr(0, file.size() - 4));
}
