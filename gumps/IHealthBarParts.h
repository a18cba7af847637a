// IHealthBarParts: what a health bar takes from the product above the windows: its plate and meters
// in the product look, the notoriety colours, the pet bar, the name cut and the status window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class World;

namespace Game::UI::Controls {
class Control;
}

namespace Game::UI::Gumps {

class IHealthBarParts {
public:
    using Control = Game::UI::Controls::Control;

    virtual ~IHealthBarParts() = default;

    // The plate behind the whole bar; its colour stripe and the war-mode look are set afterwards.
    virtual std::shared_ptr<Control> MakePlate(std::int32_t width, std::int32_t height) = 0;
    virtual void SetPlate(Control& plate, std::uint32_t colour, bool warMode) = 0;
    // A value bar without its own text.
    virtual std::shared_ptr<Control> MakeMeter(std::int32_t x, std::int32_t y, std::int32_t width,
                                               std::int32_t height) = 0;
    virtual void SetMeter(Control& meter, std::int32_t value, std::int32_t maximum, std::uint32_t colour) = 0;
    // The fill of the meter, 0..1.
    virtual float MeterFraction(const Control& meter) const = 0;
    virtual void SetMeterFraction(Control& meter, float fraction) = 0;
    // The dimmed look of a bar whose mobile is out of reach.
    virtual void SetMeterInactive(Control& meter, bool inactive) = 0;
    virtual std::uint32_t NotorietyColour(std::uint8_t notoriety) const = 0;
    // The serial is one of the player's pets on the pet bar.
    virtual bool IsPet(std::uint32_t serial) const = 0;
    // The text cut to the pixel width in Unicode font 1, ending in "..." when cut.
    virtual std::u16string Fit(const std::u16string& text, std::int32_t width) const = 0;

    // The status window of the player.
    virtual bool HasStatusWindow() const = 0;
    virtual void OpenStatusWindow(::World& world, std::int32_t x, std::int32_t y) = 0;
    virtual void CloseStatusWindow() = 0;
};

} // namespace Game::UI::Gumps
