// EoAssist: the bridge for external assistant windows, inert on this system.
//
// It needs the native window messages of another family of systems; here it
// only says so once per world and never creates its window, so every caller
// that checks for the window does nothing.
#pragma once

#include <cstdint>
#include <string>

class World;

class EoAssist {
public:
    // The message window; never created on this system.
    class CustomWindow {
    public:
        void SignalHitsUpdate() {}
        void SignalStaminaUpdate() {}
        void SignalManaUpdate() {}
        void SignalAddMulti(std::uint16_t /*graphic*/, std::uint16_t /*x*/, std::uint16_t /*y*/) {}
        void SignalMessage(const std::u16string& /*text*/) {}
        void PostMessage(std::uint32_t /*message*/, std::int32_t /*first*/, std::int32_t /*second*/) {}
    };

    explicit EoAssist(World& world);

    World& world;
    CustomWindow* get_CustomWindow() const { return nullptr; }
};
