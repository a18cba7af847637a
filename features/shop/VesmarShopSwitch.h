// VesmarShopSwitch: the vendor window's Buy and Sell tabs: a click asks for the vendor's context
// menu, and its answer picks the wanted entry itself instead of showing the menu.
#pragma once

#include <cstdint>
#include <functional>

class PopupMenuData;
class World;

class VesmarShopSwitch {
public:
    static constexpr std::uint32_t Wait = 3000;

    // How the switch reaches the vendor windows; set by the production wiring.
    struct Windows {
        // Closes the open window of the vendor, if any.
        std::function<void(std::uint32_t serial)> Close;
        // Opens an empty vendor window of the mode at the place.
        std::function<void(std::uint32_t serial, bool buy, std::int32_t x, std::int32_t y)> OpenEmpty;
    };

    // Remembers the wanted mode and the asking window's place, and asks for the vendor's menu.
    void Request(World& world, std::uint32_t vendorSerial, bool wantBuy, std::int32_t x, std::int32_t y);
    // True when the menu answered a pending request (then nothing is to be shown); a late menu or one
    // of another object is left to show normally.
    bool TryAnswer(World& world, const PopupMenuData& menu);
    // The vendor has no usable entry: an empty window of the mode, or a message with the standard one.
    void OpenEmpty(World& world);
    // The asking window's place, once, for the window that replaces it.
    bool TakePosition(std::uint32_t vendorSerial, std::uint32_t now, std::int32_t& x, std::int32_t& y);

    bool get_Pending() const { return pending_; }
    std::uint32_t get_Serial() const { return serial_; }

    Windows Hooks;

private:
    std::uint32_t serial_ = 0;
    bool wantBuy_ = false;
    bool pending_ = false;
    std::uint32_t deadline_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};
