// VesmarHealthBarParts: the health bars' plate, meters, notoriety colours and name cut in the
// product look, and the pet bar of the run's features.
#pragma once

#include <functional>

#include "gumps/IHealthBarParts.h"

class VesmarPets;

class VesmarHealthBarParts : public Game::UI::Gumps::IHealthBarParts {
public:
    // The pets of the run; none: no mobile is a pet.
    explicit VesmarHealthBarParts(std::function<const VesmarPets*()> pets = {}) : pets_(std::move(pets)) {}

    std::shared_ptr<Control> MakePlate(std::int32_t width, std::int32_t height) override;
    void SetPlate(Control& plate, std::uint32_t colour, bool warMode) override;
    std::shared_ptr<Control> MakeMeter(std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height) override;
    void SetMeter(Control& meter, std::int32_t value, std::int32_t maximum, std::uint32_t colour) override;
    float MeterFraction(const Control& meter) const override;
    void SetMeterFraction(Control& meter, float fraction) override;
    void SetMeterInactive(Control& meter, bool inactive) override;
    std::uint32_t NotorietyColour(std::uint8_t notoriety) const override;
    bool IsPet(std::uint32_t serial) const override;
    std::u16string Fit(const std::u16string& text, std::int32_t width) const override;
    // The status window belongs to another part of the product; until it lands there is none.
    bool HasStatusWindow() const override { return false; }
    void OpenStatusWindow(::World&, std::int32_t, std::int32_t) override {}

private:
    std::function<const VesmarPets*()> pets_;
};
