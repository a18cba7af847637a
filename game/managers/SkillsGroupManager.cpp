// SkillsGroupManager: the character's skill groups and skillsgroups.xml.
#include "game/managers/SkillsGroupManager.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "base/clilocs/SkillsLoader.h"
#include "base/text/ResGeneral.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/World.h"
#include "game/WorldServices.h"

namespace {

// Loads the skill groups from the profile's XML file and writes them back through file_. When that
// file is missing or cannot be read, BuildDefault takes the groups from the MUL file or, failing
// that, from the built-in lists. Loaded and default groups alike are sorted by the order of the
// skill data, for which an empty list stands in when there is none. Load replaces Groups, so
// pointers to a group do not outlive it.
const std::vector<std::shared_ptr<SkillEntry>>& SortedSkills(const SkillsLoader* skills) {
    static const std::vector<std::shared_ptr<SkillEntry>> none;
    return skills ? skills->get_SortedSkills() : none;
}

// Little-endian reads over the whole file; past its end is an error.
class MulReader {
public:
    explicit MulReader(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

    std::size_t Size() const { return bytes_.size(); }
    std::int32_t Int32(std::size_t offset) const {
        Need(offset, 4);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
        // Put together byte by byte, so the result does not depend on the machine's byte order: 01
        // 02 00 00 gives 513 and FF FF FF FF gives -1.
        return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                         std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
    }
    // A narrow character is the byte's value taken as it is, with no code page applied; a wide one
    // is two bytes, low byte first.
    char16_t Char(std::size_t offset, bool wide) const {
        Need(offset, wide ? 2 : 1);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
        return wide ? char16_t(p[0] | p[1] << 8) : char16_t(p[0]);
    }

private:
    // The first test keeps the subtraction from wrapping: for offset 12 in a file of 10 bytes, 10
    // - 12 would be a huge unsigned number and pass.
    void Need(std::size_t offset, std::size_t size) const {
        if (offset > bytes_.size() || bytes_.size() - offset < size)
            throw std::runtime_error("the file ends early");
    }
    std::vector<char> bytes_;
};

} // namespace

// Gives 0 while there is no skill data, in which case LoadMULFile puts no skill into any group.
std::int32_t SkillsGroupManager::SkillCount() const {
    const SkillsLoader* skills = world.Services().SkillsData();
    return skills ? static_cast<std::int32_t>(skills->get_Skills().size()) : 0;
}

void SkillsGroupManager::SortAll() {
    const auto& sorted = SortedSkills(world.Services().SkillsData());
    for (auto& group : Groups)
        group->Sort(sorted);
}

// Without a profile the groups stay as they are. Otherwise they are replaced by the file's groups
// or by the defaults, and a read error is logged after the defaults are in place.
void SkillsGroupManager::Load() {
    if (!file_.HasProfile())
        return;
    Groups.clear();
    file_.set_ReadInFull(true);
    if (!file_.Exists()) {
        Log::Trace("No skillsgroups.xml file. Creating a default file.");
        MakeDefault();
        return;
    }
    std::string error;
    if (file_.ReadList({"skillsgroups", "group", "groups"}, error, {},
                       [this](const pugi::xml_node& root) { ReadGroups(root); }))
        return;
    // The user's file stays beside the new one.
    if (file_.KeepAs(".bak")) {
        MakeDefault();
    } else {
        // No copy could be kept, so the defaults are only built in memory here; MakeDefault would
        // also save them over the user's file.
        BuildDefault();
        file_.set_ReadInFull(false);
    }
    Log::Error(std::string(FileName) + ": " + error);
}

void SkillsGroupManager::ReadGroups(const pugi::xml_node& root) {
    const auto& sorted = SortedSkills(world.Services().SkillsData());
    for (const pugi::xml_node& element : root.children("group")) {
        auto group = std::make_unique<SkillsGroup>();
        group->Name = Utf::ToUtf16(element.attribute("name").value());
        // A group without this element is still added, with no skills.
        if (const pugi::xml_node ids = element.child("skillids")) {
            for (const pugi::xml_node& skill : ids.children("skill")) {
                // The bounds are those of the byte that the id is cast to.
                const auto index =
                    static_cast<std::uint8_t>(ProfileListFile::ReadInteger(skill, "id", 0, 255));
                try {
                    group->Add(index);
                } catch (const std::runtime_error& e) {
                    // Passes a refusal from Add on as a format error with the same text. The group
                    // being read is not in Groups yet, but the earlier ones are.
                    throw ProfileListFile::FormatError(e.what());
                }
            }
        }
        group->Sort(sorted);
        Groups.push_back(std::move(group));
    }
}

void SkillsGroupManager::Save() {
    file_.Save([this] { Write(); });
}

void SkillsGroupManager::AutoSave() {
    file_.AutoSave("the groups are", [this] { Write(); });
}

// Builds the whole document from Groups before handing it to file_. Save and AutoSave both pass
// this as their callback.
void SkillsGroupManager::Write() {
    pugi::xml_document document;
    pugi::xml_node root = ProfileListFile::Begin(document, "skillsgroups");
    for (const auto& group : Groups)
        group->Save(root);
    file_.Write(document);
}

// The groups are in memory before the save is tried, so a failed write is only logged and the
// defaults stay in use.
void SkillsGroupManager::MakeDefault() {
    BuildDefault();
    try {
        Save();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

// LoadMULFile adds to Groups only once the whole file has been read, so a failure leaves the list
// empty and the built-in groups never mix with half a file. The order of the calls is the order of
// the groups.
void SkillsGroupManager::BuildDefault() {
    Groups.clear();
    if (!LoadMULFile(world.Services().GameFilePath(MulFileName))) {
        MakeDefaultMiscellaneous();
        MakeDefaultCombat();
        MakeDefaultTradeSkills();
        MakeDefaultMagic();
        MakeDefaultWilderness();
        MakeDefaultThieving();
        MakeDefaultBard();
    }
    SortAll();
}

bool SkillsGroupManager::LoadMULFile(const std::filesystem::path& path) {
    std::error_code exists;
    // The overload with an error code does not throw, which matters because this test stands
    // outside the try block; a path that cannot be examined counts as no file.
    if (path.empty() || !std::filesystem::is_regular_file(path, exists))
        return false;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot open the file: ") + std::strerror(errno));
        MulReader file(
            std::vector<char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        if (in.bad())
            throw std::runtime_error("cannot read the file");

        std::int32_t count = file.Int32(0);
        // A leading -1 marks the wide form, with two bytes for each character; the real count then
        // follows in the next four bytes.
        const bool wide = count == -1;
        std::size_t offset = 4;
        if (wide) {
            count = file.Int32(4);
            offset = 8;
        }
        // Must come before the sizes below, where a count of 0 or less would wrap when taken as
        // unsigned.
        if (count <= 0)
            throw std::runtime_error("the group count is " + std::to_string(count));
        const std::size_t entrySize = wide ? 34 : 17;
        // Group 0 has no name in the file, so the table holds count - 1 names. For a count of 3
        // the skill numbers start at 4 + 17 * 2 = 38, or at 8 + 34 * 2 = 76 in the wide form.
        const std::size_t tableStart = offset + entrySize * (std::size_t(count) - 1);
        // Also stops an absurd count before memory is reserved for it.
        if (tableStart > file.Size())
            throw std::runtime_error("the group names end past the end of the file");

        // Collected apart from Groups, so that an error further down leaves the member untouched.
        std::vector<std::unique_ptr<SkillsGroup>> groups;
        groups.reserve(std::size_t(count));
        groups.push_back(std::make_unique<SkillsGroup>());
        groups.back()->Name = ResGeneral::get_Miscellaneous();
        const std::size_t charSize = wide ? 2 : 1;
        for (std::int32_t i = 1; i < count; ++i) {
            auto group = std::make_unique<SkillsGroup>();
            const std::size_t start = offset + entrySize * std::size_t(i - 1);
            std::u16string name;
            // A name ends at its first zero or after 17 characters, so one that fills its entry
            // needs no terminator.
            for (std::size_t at = start; at < start + entrySize; at += charSize) {
                const char16_t c = file.Char(at, wide);
                if (c == 0)
                    break;
                name += c;
            }
            group->Name = std::move(name);
            groups.push_back(std::move(group));
        }

        const std::int32_t skillCount = SkillCount();
        std::int32_t skill = 0;
        // Each number is the group of the next skill: with three groups and three skills, 2, 0, 2
        // puts skills 0 and 2 into group 2 and skill 1 into group 0. A tail of one to three bytes
        // makes Int32 throw, which gives up the whole file.
        for (std::size_t at = tableStart; at < file.Size(); at += 4) {
            const std::int32_t number = file.Int32(at);
            if (number < 0)
                throw std::runtime_error("skill " + std::to_string(skill) + " has group " +
                                         std::to_string(number));
            if (number >= count || skill >= skillCount)
                continue;
            groups[std::size_t(number)]->Add(static_cast<std::uint8_t>(skill));
            ++skill;
        }
        for (auto& group : groups)
            Groups.push_back(std::move(group));
        return !Groups.empty();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error while reading skillgrp.mul, using CRV defaults! exception given is: ") +
                   e.what());
        // Tells BuildDefault to use the built-in groups, so a damaged file does not stop the
        // loading.
        return false;
    }
}

void SkillsGroupManager::AddBuiltIn(std::u16string name, std::initializer_list<Pick> skills) {
    const std::int32_t count = SkillCount();
    auto group = std::make_unique<SkillsGroup>();
    group->Name = std::move(name);
    // A pick goes in only when the client has more skills than its limit: {57, 57} needs at least
    // 58. The group is added even if no pick qualifies.
    for (const Pick& pick : skills)
        if (count > pick.above)
            group->Add(pick.index);
    Groups.push_back(std::move(group));
}

void SkillsGroupManager::MakeDefaultMiscellaneous() {
    AddBuiltIn(ResGeneral::get_Miscellaneous(), {{4}, {6}, {10}, {12}, {19}, {3}, {36}});
}

// The limits follow the size of the skill data: with 52 skills, 50 and 51 are added while 52, 53
// and 57 are left out.
void SkillsGroupManager::MakeDefaultCombat() {
    AddBuiltIn(ResGeneral::get_Combat(), {{1},
                                          {31},
                                          {42},
                                          {17},
                                          {41},
                                          {5},
                                          {40},
                                          {27},
                                          {57, 57},
                                          {43},
                                          {50, 50},
                                          {51, 51},
                                          {52, 52},
                                          {53, 53}});
}

void SkillsGroupManager::MakeDefaultTradeSkills() {
    AddBuiltIn(ResGeneral::get_TradeSkills(), {{0}, {7}, {8}, {11}, {13}, {23}, {44}, {45}, {34}, {37}});
}

// The numbers need not be in display order, as BuildDefault sorts each group afterwards.
void SkillsGroupManager::MakeDefaultMagic() {
    AddBuiltIn(ResGeneral::get_Magic(),
               {{16}, {56, 56}, {25}, {46}, {55, 55}, {26}, {54, 54}, {32}, {49, 49}});
}

void SkillsGroupManager::MakeDefaultWilderness() {
    AddBuiltIn(ResGeneral::get_Wilderness(), {{2}, {35}, {18}, {20}, {38}, {39}});
}

void SkillsGroupManager::MakeDefaultThieving() {
    AddBuiltIn(ResGeneral::get_Thieving(), {{14}, {21}, {24}, {30}, {48}, {28}, {33}, {47}});
}

void SkillsGroupManager::MakeDefaultBard() {
    AddBuiltIn(ResGeneral::get_Bard(), {{15}, {29}, {9}, {22}});
}
