// SkillsGroupManager: the character's skill groups and skillsgroups.xml.
//
// Without the file (or with one that is not XML, which is kept as
// "skillsgroups.xml.bak") the groups come from the game folder's skillgrp.mul,
// or from seven built-in groups, and are saved at once.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "game/ProfileListFile.h"
#include "game/SkillsGroup.h"

class World;

class SkillsGroupManager {
public:
    explicit SkillsGroupManager(World& world) : world(world) {}

    World& world;
    std::vector<std::unique_ptr<SkillsGroup>> Groups;

    // A file that breaks off part-way keeps the groups read before the fault, logs it and marks
    // the list as not read in full until Save writes it.
    void Load();
    // The user's own save. Throws ProfileListFile::WriteError; the old file then stays.
    void Save();
    // The save with the windows: skipped, with a Warning, while the list was not read in full.
    void AutoSave();
    bool get_ReadInFull() const { return file_.get_ReadInFull(); }

    // Groups from skillgrp.mul or the built-in ones, sorted and saved.
    void MakeDefault();
    // Appends the file's groups; false (nothing appended) when it is missing or unreadable.
    bool LoadMULFile(const std::filesystem::path& path);

    void MakeDefaultMiscellaneous();
    void MakeDefaultCombat();
    void MakeDefaultTradeSkills();
    void MakeDefaultMagic();
    void MakeDefaultWilderness();
    void MakeDefaultThieving();
    void MakeDefaultBard();

    static constexpr const char* FileName = "skillsgroups.xml";
    static constexpr const char* MulFileName = "skillgrp.mul";

private:
    std::int32_t SkillCount() const;
    // MakeDefault without the save.
    void BuildDefault();
    // The groups of the file's root element; a bad one throws ProfileListFile::FormatError.
    void ReadGroups(const pugi::xml_node& root);
    void SortAll();
    void Write();
    // Appends a group of the skills, each only when the skill count is above its condition.
    struct Pick {
        std::uint8_t index;
        std::int32_t above = -1;
    };
    void AddBuiltIn(std::u16string name, std::initializer_list<Pick> skills);

    ProfileListFile file_{FileName};
};
