// VesmarHealthBarParts: the health bars' plate, meters, notoriety colours and name cut in the
// product look, and the pet bar of the run's features.
#pragma once

#include <functional>
#include <utility>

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
    // The player's status window of the run; without one there is none to find, open or close.
    struct StatusWindow {
        std::function<bool()> Has;
        std::function<void(::World& world, std::int32_t x, std::int32_t y)> Open;
        std::function<void()> Close;
    };
    void set_StatusWindow(StatusWindow status) { status_ = std::move(status); }
    bool HasStatusWindow() const override { return status_.Has && status_.Has(); }
    void OpenStatusWindow(::World& world, std::int32_t x, std::int32_t y) override {
        if (status_.Open)
            status_.Open(world, x, y);
    }
    void CloseStatusWindow() override {
        if (status_.Close)
            status_.Close();
    }

private:
    std::function<const VesmarPets*()> pets_;
    StatusWindow status_;
};
