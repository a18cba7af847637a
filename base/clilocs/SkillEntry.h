// One skill of the game's skill file: index, shown and loaded name, and whether it can be used.
#pragma once

#include <cstdint>
#include <string>

class SkillEntry {
public:
    SkillEntry(std::int32_t index, std::u16string name, bool hasAction)
        : Index(index), Name(name), LoadedName(std::move(name)), HasAction(hasAction) {}

    // The skill index that packets carry.
    std::int32_t Index;
    // Shown; the loaded name until a rename changes it.
    std::u16string Name;
    // From the file or the built-in table; restores Name.
    std::u16string LoadedName;
    bool HasAction;

    const std::u16string& ToString() const { return Name; }
};
