// SkillButtonGump: a floating, anchorable 88 x 44 button with a skill's name that uses the skill.
#pragma once

#include <cstdint>
#include <string>

#include "gumps/AnchorableGump.h"

class SkillButtonGump : public AnchorableGump {
public:
    static constexpr std::int32_t ButtonWidth = 88;
    static constexpr std::int32_t ButtonHeight = 44;
    static constexpr std::uint16_t FrameArt = 9400;

    explicit SkillButtonGump(::World& world);

    // The player's skill it uses; set it (or Restore does) before BuildGump.
    std::int32_t SkillIndex = -1;
    std::u16string SkillName;

    void BuildGump();

    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    GumpType get_GumpType() const override { return GumpType::SkillButton; }
    void Save(pugi::xml_node& element) const override;
    // A missing or non-numeric "id" throws; an id outside the player's skills closes the button.
    void Restore(const pugi::xml_node& element) override;
};
