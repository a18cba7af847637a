// CreateCharTradeGump: the third step of character creation for the free professions: the three
// attributes and the starting skills on paired sliders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gumps/Gump.h"

class PlayerMobile;
class ProfessionInfo;
class SkillEntry;

namespace Game::UI::Controls {
class VesmarCombobox;
class VesmarSlider;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class CharCreationGump;

class CreateCharTradeGump : public Gump {
public:
    enum ButtonId : std::int32_t { Back = 0, Next = 1 };
    // Up to 5.0.9.0 a missing choice has a text of its own.
    static constexpr std::uint32_t OldSkillsTextVersion = 0x05000900;
    static constexpr std::int32_t SkillsRuleCliloc = 1080032;
    // Locked-feature bits that open skills.
    static constexpr std::uint32_t FeatureSkills49To51 = 0x10;
    static constexpr std::uint32_t FeatureSkills52To53 = 0x40;
    static constexpr std::uint32_t FeatureSkills55To56 = 0x10000;

    struct OfferedSkill {
        std::int32_t Number = 0;
        std::u16string Name;
    };

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<CreateCharTradeGump> Create(::World& world, CharCreationGump& wizard,
                                                       std::shared_ptr<PlayerMobile> player,
                                                       std::shared_ptr<ProfessionInfo> profession);

    // The skills a new character may start with, in table order.
    static std::vector<OfferedSkill> OfferedSkills(const std::vector<std::shared_ptr<SkillEntry>>& table,
                                                   std::uint32_t lockedFeatures, std::uint8_t race);
    // Every row has a skill and no skill is chosen twice; otherwise the wizard shows why.
    bool ValidateValues();
    void OnButtonClick(std::int32_t id) override;

    std::vector<std::shared_ptr<Controls::VesmarSlider>> Attributes;
    std::vector<std::shared_ptr<Controls::VesmarCombobox>> SkillChoices;
    std::vector<std::shared_ptr<Controls::VesmarSlider>> SkillValues;
    std::vector<OfferedSkill> Offered;

private:
    CreateCharTradeGump(::World& world, CharCreationGump& wizard, std::shared_ptr<PlayerMobile> player,
                        std::shared_ptr<ProfessionInfo> profession);
    void Build();
    std::shared_ptr<Controls::VesmarSlider> AddSlider(std::int32_t width, std::int32_t minimum,
                                                      std::int32_t maximum, std::int32_t value,
                                                      std::int32_t x, std::int32_t y);

    CharCreationGump& wizard_;
    std::shared_ptr<PlayerMobile> player_;
    std::shared_ptr<ProfessionInfo> profession_;
};

} // namespace Game::UI::Gumps
