// IStatusParts: what the status windows take from the program above the windows: the product's value
// bars and number grouping, and the player's health bar and buff window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class World;

namespace Game::UI::Controls {
class Control;
}

namespace Game::UI::Gumps {

class IStatusParts {
public:
    using Control = Game::UI::Controls::Control;

    virtual ~IStatusParts() = default;

    // A value bar in the product look; with showText it writes value "/" maximum on itself.
    virtual std::shared_ptr<Control> MakeMeter(std::int32_t x, std::int32_t y, std::int32_t width,
                                               std::int32_t height, bool showText) = 0;
    virtual void SetMeter(Control& meter, std::int32_t value, std::int32_t maximum, std::uint32_t colour) = 0;
    // The number with the digit groups of the interface language.
    virtual std::u16string Number(std::int64_t n) const = 0;
    // The player's health bar at (x, y) in front, in place of an open one.
    virtual void OpenPlayerHealthBar(::World& world, std::int32_t x, std::int32_t y) = 0;
    virtual void ClosePlayerHealthBar(::World& world) = 0;
    // The buff window at (x, y), or the open one raised.
    virtual void OpenBuffs(std::int32_t x, std::int32_t y) = 0;
};

} // namespace Game::UI::Gumps
