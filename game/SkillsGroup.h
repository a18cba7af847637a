// SkillsGroup: a named group of up to 60 skill indices, kept in the skills' sorted order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

class SkillEntry;

class SkillsGroup {
public:
    static constexpr std::int32_t MaxSkills = 60;
    static constexpr std::uint8_t FreeSlot = 255;

    // Named "No name", every slot free.
    SkillsGroup();

    std::u16string Name;
    std::array<std::uint8_t, MaxSkills> Skills;
    // The used slots are 0 to Count - 1.
    std::int32_t Count = 0;

    bool Contains(std::uint8_t index) const;
    // Puts a skill the group lacks into slot Count. Throws std::runtime_error when the group is full.
    void Add(std::uint8_t index);
    // Reorders the used slots as `sorted` lists the skills. Indices the list does not hold (read
    // from a file made with more skills) stay, after the others, in their own order.
    void Sort(const std::vector<std::shared_ptr<SkillEntry>>& sorted);
    // Appends a "group" element to `parent`.
    void Save(pugi::xml_node parent) const;
};
