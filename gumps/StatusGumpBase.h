// StatusGumpBase: the player's status window, the base of its standard and modern layouts: the layout
// chosen by client version and profile, the finder, the stat locks and their art, the player as the
// target of a left press, the swap with the player's health bar and the buff window button.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gumps/Gump.h"
#include "gumps/IStatusParts.h"

class UIManager;

namespace Game::UI::Controls {
class GumpPic;
}

namespace Game::UI::Gumps {

class StatusGumpBase : public Gump {
public:
    // The last client version that always gets the standard layout (3.0.8.121).
    static constexpr std::uint32_t OldLayoutVersion = 0x03000879;
    static constexpr std::uint32_t NoArea = 0x3FFFFFFF;
    static constexpr std::int32_t RefreshInterval = 250;

    // The standard layout up to OldLayoutVersion or with the profile's UseOldStatusGump, else the
    // modern one; placed at (x, y) and not yet added to the window manager.
    static std::shared_ptr<StatusGumpBase> AddStatusGump(::World& world, std::int32_t x, std::int32_t y,
                                                         std::shared_ptr<IStatusParts> parts);
    // The open window of the layout the profile asks for (not the client version), pulled on screen.
    static std::shared_ptr<StatusGumpBase> GetStatusGump(const UIManager& windows);
    // 0 rising, 1 falling, 2 locked; 0xFFFF for any other state.
    static std::uint16_t GetStatLockGraphic(std::uint8_t state);

    GumpType get_GumpType() const override { return GumpType::Status; }
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    // Button 0 opens the buff window.
    void OnButtonClick(std::int32_t buttonId) override;
    // The lock pictures follow the player's locks.
    void UpdateContents() override;

    // The player's health bar takes the window's place (the window closes when the two exclude
    // each other).
    void OpenHealthBar();

    std::int32_t AreaX = NoArea;
    std::int32_t AreaY = NoArea;
    const std::array<std::shared_ptr<Controls::GumpPic>, 3>& get_LockPictures() const { return locks_; }

protected:
    StatusGumpBase(::World& world, std::shared_ptr<IStatusParts> parts);

    // Numbers are written in decimal, without groups.
    static std::u16string Decimal(std::int64_t n);

    // The player's lock of stat 0 strength, 1 dexterity, 2 intelligence; 0 without a player.
    std::uint8_t LockState(std::int32_t index) const;
    void SetLockState(std::int32_t index, std::uint8_t state);
    // With the target cursor up, the player becomes the target; true when it did.
    bool TargetPlayer();
    bool RefreshDue();

    std::shared_ptr<IStatusParts> parts_;
    std::array<std::shared_ptr<Controls::GumpPic>, 3> locks_{};
    std::uint32_t refreshTime_ = 0;
};

} // namespace Game::UI::Gumps
