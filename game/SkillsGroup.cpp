// SkillsGroup: a named group of up to 60 skill indices, kept in the skills' sorted order.
#include "game/SkillsGroup.h"

#include <algorithm>
#include <stdexcept>

#include "base/clilocs/SkillEntry.h"
#include "core/Utf.h"
#include "base/text/ResGeneral.h"

// Keeps skill indices in a fixed array whose first Count slots are in use. Add appends to them,
// Sort rebuilds their order without dropping an index, and Save writes them out in the order they
// then have.
SkillsGroup::SkillsGroup() : Name(ResGeneral::get_NoName()) {
    Skills.fill(FreeSlot);
}

bool SkillsGroup::Contains(std::uint8_t index) const {
    // The search ends at Count, so the 255 that fills free slots is not taken for a member.
    return std::find(Skills.begin(), Skills.begin() + Count, index) != Skills.begin() + Count;
}

void SkillsGroup::Add(std::uint8_t index) {
    // Tested before the room check, so adding a skill again to a full group does nothing and does
    // not throw.
    if (Contains(index))
        return;
    if (Count >= MaxSkills)
        throw std::runtime_error("a group holds more than " + std::to_string(MaxSkills) + " skills");
    Skills[Count++] = index;
}

void SkillsGroup::Sort(const std::vector<std::shared_ptr<SkillEntry>>& sorted) {
    std::array<std::uint8_t, MaxSkills> ordered;
    ordered.fill(FreeSlot);
    // Marks copied slots, so an index listed twice in `sorted` is not copied twice from one slot
    // and next cannot pass Count.
    std::array<bool, MaxSkills> placed{};
    std::int32_t next = 0;
    for (const auto& entry : sorted) {
        if (!entry || entry->Index < 0 || entry->Index > 0xFF)
            continue;
        for (std::int32_t slot = 0; slot < Count; ++slot) {
            if (!placed[slot] && Skills[slot] == entry->Index) {
                placed[slot] = true;
                ordered[next++] = Skills[slot];
                break;
            }
        }
    }
    // Slots 5, 70, 2 with a list of 2, 5 become 2, 5, 70.
    for (std::int32_t slot = 0; slot < Count; ++slot)
        if (!placed[slot])
            ordered[next++] = Skills[slot];
    Skills = ordered;
}

void SkillsGroup::Save(pugi::xml_node parent) const {
    pugi::xml_node group = parent.append_child("group");
    group.append_attribute("name") = Utf::ToUtf8(Name).c_str();
    pugi::xml_node ids = group.append_child("skillids");
    for (std::int32_t slot = 0; slot < Count; ++slot)
        if (Skills[slot] != FreeSlot)
            ids.append_child("skill").append_attribute("id") = std::to_string(Skills[slot]).c_str();
}
