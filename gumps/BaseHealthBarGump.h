// BaseHealthBarGump: the rules every health bar shares: it follows one mobile by serial, snaps into
// anchor groups of bars, saves and restores itself in gumps.xml (kind 4), answers the target cursor,
// renames a pet through its name box, acts on the mobile when double-clicked and closes on death
// as the profile asks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/AnchorableGump.h"
#include "gumps/IHealthBarParts.h"

class Entity;

namespace Game::UI::Controls {
class StbTextBox;
}

namespace Game::UI::Gumps {

class BaseHealthBarGump : public AnchorableGump {
public:
    static constexpr std::int32_t AnchorKindBars = 2;
    static constexpr std::int32_t KeypadEnter = 0x40000058;

    // A bar of the serial; built by its class's Create.
    BaseHealthBarGump(::World& world, std::uint32_t serial, std::shared_ptr<IHealthBarParts> parts);
    // The form gumps.xml restores; Restore builds it.
    BaseHealthBarGump(::World& world, std::shared_ptr<IHealthBarParts> parts);

    std::u16string Name;
    bool CanRename = false;
    bool IsDead = false;
    bool OutOfRange = false;
    bool TargetedOnPress = false;

    GumpType get_GumpType() const override { return GumpType::HealthBar; }
    void Save(pugi::xml_node& element) const override;
    void Restore(const pugi::xml_node& element) override;

    // Dead or away, and not a pet the player may rename: the macro that closes inactive bars takes it.
    bool get_IsInactive() const;
    // False, doing nothing, for a bar of an anchor group or the player's own bar; otherwise the bar
    // closes.
    bool CheckIfAnchoredElseDispose();
    virtual void BuildGump() = 0;

    // Called by the death packet: every bar of the serial without a name box closes when the
    // profile closes bars of the dead and the serial is no friend of the player.
    static void CloseOnDeath(::World& world, std::uint32_t serial, const IHealthBarParts* parts);
    static bool ClosesOnDeath(::World& world, std::uint32_t serial, const IHealthBarParts* parts);
    static bool IsOwnPet(::World& world, std::uint32_t serial, const IHealthBarParts* parts);
    // The profile's hue of a notoriety value.
    static std::uint16_t NotorietyHue(std::uint8_t notoriety);

    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseOver(std::int32_t x, std::int32_t y) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void Dispose() override;

protected:
    // The release on the name box: answers the target or starts editing.
    void TextBoxOnMouseUp(MouseButtonType button);
    // Ends editing and gives the keyboard back to the chat line.
    void LeaveNameBox();
    bool IsPlayerBar() const;
    const std::shared_ptr<IHealthBarParts>& Parts() const { return parts_; }

    std::shared_ptr<Controls::StbTextBox> textBox_;

private:
    std::shared_ptr<IHealthBarParts> parts_;
};

} // namespace Game::UI::Gumps
