// HealthBarGump: the health bar in the product's plate-and-meter look: the mobile's name (a box
// for a pet the player may rename), its hits, and for the player and party members mana, stamina
// and the heal and cure buttons; greyed while the mobile is away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/BaseHealthBarGump.h"
#include "platform/Rectangle.h"

namespace Game::UI::Controls {
class Label;
class VesmarBarButton;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class HealthBarGump : public BaseHealthBarGump {
public:
    static constexpr std::int32_t BarWidth = 140;
    static constexpr std::uint16_t AwayHue = 912;
    static constexpr std::uint16_t RenameHue = 14;
    static constexpr std::uint32_t Grey = 0xFF74706A;          // #6A7074
    static constexpr std::uint32_t Poisoned = 0xFFD05B9A;      // #9A5BD0
    static constexpr std::uint32_t Wounded = 0xFF40C0E0;       // #E0C040
    static constexpr std::uint32_t Healthy = 0xFF5AA04F;       // #4FA05A
    static constexpr std::uint32_t ManaColour = 0xFFD0783D;    // #3D78D0
    static constexpr std::uint32_t StaminaColour = 0xFF3A8AC9; // #C98A3A
    static constexpr std::int32_t GreaterHeal = 29;
    static constexpr std::int32_t Cure = 11;
    static constexpr std::uint32_t HealTargetDelay = 50;

    // A bar of the serial, built; disposed at once when the world has no such object.
    static std::shared_ptr<HealthBarGump> Create(::World& world, std::uint32_t serial,
                                                 std::shared_ptr<IHealthBarParts> parts);
    HealthBarGump(::World& world, std::uint32_t serial, std::shared_ptr<IHealthBarParts> parts)
        : BaseHealthBarGump(world, serial, std::move(parts)) {}
    // The form gumps.xml restores.
    HealthBarGump(::World& world, std::shared_ptr<IHealthBarParts> parts)
        : BaseHealthBarGump(world, std::move(parts)) {}

    // One line of Unicode font 1.
    static std::int32_t LineHeight();
    // A bar that shows hits only.
    static Platform::Rectangle get_SingleBounds() { return {0, 0, BarWidth, 21 + LineHeight()}; }
    static std::int32_t get_FullHeight() { return LineHeight() + 35; }

    // A mobile with the rename flag that is neither the player nor a party member.
    bool IsRenamableNow(const Entity* entity) const;
    void SetName(const std::u16string& name, std::int32_t width);
    std::int32_t get_NameWidth() const;
    std::uint16_t NameHue(const Entity* entity) const;

    void BuildGump() override;
    // Draws what changed since the last refresh.
    void Refresh();

    std::int32_t get_GroupMatrixWidth() const override { return Width; }
    std::int32_t get_GroupMatrixHeight() const override { return Height; }
    void Update() override;
    void UpdateContents() override;
    void OnButtonClick(std::int32_t buttonId) override;

    bool ShowsAllMeters = false;
    bool WarMode = false;

    // The parts, for tests and the name plates: none before the bar is built.
    const std::shared_ptr<Controls::Label>& get_NameLabel() const { return label_; }
    const std::shared_ptr<Controls::StbTextBox>& get_NameBox() const { return textBox_; }
    const std::shared_ptr<Control>& get_HitsMeter() const { return hits_; }
    const std::shared_ptr<Control>& get_ManaMeter() const { return mana_; }
    const std::shared_ptr<Control>& get_StaminaMeter() const { return stamina_; }
    const std::shared_ptr<Control>& get_Plate() const { return plate_; }
    const std::shared_ptr<Controls::VesmarBarButton>& get_HealButton() const { return heal_; }
    const std::shared_ptr<Controls::VesmarBarButton>& get_CureButton() const { return cure_; }
    std::uint32_t get_PlateColour() const { return plateColour_; }

private:
    void ResetShown();

    std::shared_ptr<Control> plate_;
    std::shared_ptr<Controls::Label> label_;
    std::shared_ptr<Control> hits_, mana_, stamina_;
    std::shared_ptr<Controls::VesmarBarButton> heal_, cure_;
    std::uint32_t plateColour_ = Grey;
    bool plateWar_ = false;
    // What the meters show; -1 redraws everything at the next refresh.
    std::int32_t hitsShown_ = -1, hitsMaxShown_ = -1, poisonShown_ = -1, woundShown_ = -1;
    std::int32_t manaShown_ = -1, manaMaxShown_ = -1, staminaShown_ = -1, staminaMaxShown_ = -1;
};

} // namespace Game::UI::Gumps
