// Reading Prof.txt block by block.
#include "base/clilocs/ProfessionLoader.h"

#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/SkillsLoader.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/files/EOFileFolder.h"
#include "base/io/TextFileParser.h"
#include "base/text/HardCodedName.h"
#include "base/text/InvariantNumber.h"
#include "base/text/StringHelper.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace {

// Reads Prof.txt into professions_, where each top-level entry is paired with a member list if it
// is a category. Load checks the size, decodes the text and calls ParseFilePart at each "begin"
// line it meets; that gathers the block's fields in locals and builds the entry once the block
// ends. An entry that is not top-level joins a category already in the list, so a category must
// come before its members in the file. Skill names and name numbers are resolved during parsing,
// so the folder's skills and clilocs must be filled by then.
constexpr std::u16string_view Keywords[] = {
    u"begin", u"name", u"truename", u"desc", u"toplevel", u"gump", u"type",     u"children", u"skill",
    u"stat",  u"str",  u"int",      u"dex",  u"end",      u"true", u"category", u"nameid",   u"descid",
};

// Each code is the keyword's position in Keywords plus one ("stat" is at index 9 and has code 10),
// which leaves 0 for unknown words. Both lists must change together, and Str, Int and Dex must
// stay adjacent for the stat index.
enum Code {
    Begin = 1,
    Name,
    TrueName,
    Desc,
    TopLevel,
    Gump,
    Type,
    Children,
    Skill,
    Stat,
    Str,
    Int,
    Dex,
    End,
    True,
    Category,
    NameId,
    DescId,
};

// An unreadable number counts as 0, so one bad value does not stop the file.
std::int32_t Number(std::u16string_view text) {
    std::int32_t value = 0;
    return InvariantNumber::TryParse(text, value) ? value : 0;
}

bool EqualsIgnoreCase(std::u16string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Unicode::ToLower(a[i]) != Unicode::ToLower(static_cast<char16_t>(b[i])))
            return false;
    return true;
}

} // namespace

// Case is ignored. Values such as "true", "category" and "dex" are recognised through the same
// table as the line keywords.
int ProfessionLoader::GetKeyCode(std::u16string_view token) {
    const std::u16string lower = Unicode::ToLower(token);
    for (std::size_t i = 0; i < std::size(Keywords); ++i)
        if (lower == Keywords[i])
            return static_cast<int>(i) + 1;
    return 0;
}

// A missing file is no error: the list then holds just the built-in entry added at the end. An
// oversized file throws before anything is read.
void ProfessionLoader::Load() {
    const EOFileFolder& folder = get_Folder();
    const std::filesystem::path path = folder.GetEOFilePath("Prof.txt");
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        // When file_size fails it returns the largest possible value, so without the `ec` test a
        // failed query would be reported as an oversized file.
        if (!ec && size > static_cast<std::uintmax_t>(MaxFileSize)) {
            throw std::runtime_error(std::filesystem::absolute(path).string() +
                                     " exceeds the maximum 1Megabyte allowed size for a string text file, "
                                     "please, check that the file "
                                     "is correct and not corrupted -> " +
                                     std::to_string(size) + " file size");
        }
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string_view text(bytes);
        // A byte order mark would stick to the first token and hide a "begin" on the first line.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        TextFileParser parser(Utf::ToUtf16(text), u" \t,", u"#;", u"\"\"");
        while (!parser.IsEOF()) {
            const std::vector<std::u16string> tokens = parser.ReadTokens(true);
            // Lines outside a block are skipped. A false result from ParseFilePart ends the
            // reading, and the entries gathered so far stay.
            if (!tokens.empty() && GetKeyCode(tokens[0]) == Begin && !ParseFilePart(parser))
                break;
        }
    }

    // This entry keeps the skills and stats its constructor chose for the client version. It is
    // added after the file's entries, so it comes last.
    auto advanced = std::make_shared<ProfessionInfo>(folder.get_Version());
    advanced->Name = u"Advanced";
    advanced->TrueName = u"advanced";
    advanced->Localization = 1061176;
    advanced->Description = 1061226;
    advanced->Graphic = 0x15A9;
    advanced->TopLevel = true;
    advanced->DescriptionIndex = -1;
    advanced->Type = ProfessionLoaderType::Profession;
    professions_.emplace_back(std::move(advanced), std::nullopt);

    // The child names serve only to attach members while parsing. Once the file is read, a
    // category's members are found through the second half of its pair.
    for (Entry& entry : professions_) {
        entry.first->Children.reset();
        if (entry.second)
            for (const std::shared_ptr<ProfessionInfo>& member : *entry.second)
                member->Children.reset();
    }
}

// Returns false only for a block that set no type; in the other cases, even when the entry finds
// no category, the result is true.
bool ProfessionLoader::ParseFilePart(TextFileParser& parser) {
    const EOFileFolder& folder = get_Folder();
    std::u16string name;
    std::u16string trueName;
    std::int32_t nameId = 0;
    std::int32_t descId = 0;
    std::int32_t descIndex = 0;
    ProfessionLoaderType type = ProfessionLoaderType::None;
    bool topLevel = false;
    std::uint16_t gump = 0;
    std::vector<std::u16string> children;
    // 255 (EmptySkill) in the first number marks a free slot, which the skill lines look for.
    // Position 0 is a real skill and could not serve as the mark.
    ProfessionInfo::SkillSlots skills{{{255, 0}, {255, 0}, {255, 0}, {255, 0}}};
    ProfessionInfo::Stats stats{0, 0, 0};
    const auto* skillsLoader = folder.get_Skills();
    const auto* clilocs = folder.get_Clilocs();

    bool ended = false;
    while (!parser.IsEOF() && !ended) {
        const std::vector<std::u16string> tokens = parser.ReadTokens(true);
        if (tokens.empty())
            continue;
        const bool value = tokens.size() > 1;
        switch (GetKeyCode(tokens[0])) {
        case Begin:
        case End:
            ended = true;
            break;
        case Name:
            if (value)
                name = tokens[1];
            break;
        case TrueName:
            if (value)
                trueName = tokens[1];
            break;
        case Desc:
            if (value)
                descIndex = Number(tokens[1]);
            break;
        case TopLevel:
            if (value)
                topLevel = GetKeyCode(tokens[1]) == True;
            break;
        case Gump:
            if (value) {
                std::int64_t number = 0;
                // The number is parsed as 64 bits so that a value out of range is seen and becomes
                // 0. Cut to 16 bits, 70000 would turn into 4464.
                gump = InvariantNumber::TryParse(tokens[1], number) && number >= 0 && number <= 0xFFFF
                           ? static_cast<std::uint16_t>(number)
                           : 0;
            }
            break;
        case Type:
            // Any value other than "category" makes a profession; a type line without a value
            // leaves the type unset.
            if (value)
                type = GetKeyCode(tokens[1]) == Category ? ProfessionLoaderType::Category
                                                         : ProfessionLoaderType::Profession;
            break;
        case Children:
            // Several such lines in one block add up.
            if (tokens.size() >= 2)
                children.insert(children.end(), tokens.begin() + 1, tokens.end());
            break;
        case Skill: {
            if (tokens.size() < 3 || skillsLoader == nullptr)
                break;
            const auto& list = skillsLoader->get_Skills();
            std::int32_t position = -1;
            for (std::size_t i = 0; i < list.size(); ++i) {
                // A skill matches by its loaded name exactly, or by its hard-coded name without
                // regard to case. The slot stores the position in the loaded list, not the skill's
                // Index.
                if (list[i]->Name == tokens[1] ||
                    EqualsIgnoreCase(tokens[1], HardCodedNames::Of(list[i]->Index))) {
                    position = static_cast<std::int32_t>(i);
                    break;
                }
            }
            if (position < 0)
                break;
            std::size_t slot = 0;
            for (std::size_t i = 0; i < skills.size(); ++i) {
                if (skills[i][0] == ProfessionInfo::EmptySkill) {
                    slot = i;
                    break;
                }
            }
            skills[slot] = {position, Number(tokens[2])};
            break;
        }
        case Stat: {
            if (tokens.size() < 3)
                break;
            const int which = GetKeyCode(tokens[1]);
            // The codes map to stats 0, 1 and 2 in the order str, int, dex: for "dex" it is 13 -
            // 11 = 2. Other words are ignored.
            if (which >= Str && which <= Dex)
                stats[static_cast<std::size_t>(which - Str)] = Number(tokens[2]);
            break;
        }
        case NameId:
            if (value) {
                nameId = Number(tokens[1]);
                // Line order matters: a known number replaces an earlier name, and a later name
                // line replaces this one. For an unknown number the earlier name stays and is
                // still capitalized.
                if (clilocs != nullptr)
                    if (const std::u16string_view* text = clilocs->TryGetEntry(nameId))
                        name = *text;
                name = StringHelper::CapitalizeAllWords(name);
            }
            break;
        case DescId:
            if (value)
                descId = Number(tokens[1]);
            break;
        default:
            break;
        }
    }

    if (type == ProfessionLoaderType::None)
        return false;
    std::shared_ptr<ProfessionInfo> info;
    std::optional<std::vector<std::shared_ptr<ProfessionInfo>>> members;
    // A category does not take over skill or stat lines and keeps the constructor's defaults. Its
    // member list is created even when empty, because the search for a parent passes over entries
    // without one.
    if (type == ProfessionLoaderType::Category) {
        info = std::make_shared<ProfessionInfo>(folder.get_Version());
        info->Children = std::move(children);
        members.emplace();
    } else {
        info = std::make_shared<ProfessionInfo>(folder.get_Version());
        info->SkillDefVal = skills;
        info->StatsVal = stats;
    }
    info->Localization = nameId;
    info->Description = descId;
    info->Name = std::move(name);
    info->TrueName = std::move(trueName);
    info->DescriptionIndex = descIndex;
    info->TopLevel = topLevel;
    info->Graphic = gump;
    info->Type = type;

    // Top-level entries go straight into the list; for a profession the member half stays empty.
    if (topLevel) {
        professions_.emplace_back(std::move(info), std::move(members));
        return true;
    }
    for (Entry& entry : professions_) {
        const ProfessionInfo& parent = *entry.first;
        if (parent.Type != ProfessionLoaderType::Category || !entry.second || !parent.Children)
            continue;
        for (const std::u16string& child : *parent.Children) {
            // The comparison is exact, case included. The first category that names the entry
            // takes it, and the loop must end there because `info` is null after the move.
            if (child == info->TrueName) {
                entry.second->push_back(std::move(info));
                return true;
            }
        }
    }
    // An entry that no earlier category names is dropped, and reading goes on with the next block.
    return true;
}
