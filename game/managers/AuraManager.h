// AuraManager: whether the auras under mobiles show now (the profile's aura mode), and the toggle.
#pragma once

#include <cstdint>
#include <functional>

#include "game/Aura.h"

class World;

class AuraManager {
public:
    static constexpr std::int32_t Radius = 40;
    // Profile::AuraUnderFeetType.
    enum Mode : std::int32_t { None = 0, WarMode = 1, CtrlAndShift = 2, Always = 3 };

    explicit AuraManager(World& world) : world(world), aura(Radius) {}

    bool get_IsEnabled() const;
    // Shown now: back to the saved mode; otherwise the mode is saved and auras always show.
    void ToggleVisibility();

    World& world;
    ::Aura aura;
    std::int32_t savedMode = None;
    // The keyboard's Ctrl and Shift, from the layer that knows them; empty reads as false.
    std::function<bool()> CtrlAndShiftHeld;
};
