// PacketWindow: a window the world-object, item-movement and vendor handlers open (container,
// spellbook, shop, grid loot, trade, quest arrow): its kind, serial, place and the data the handler gave it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/IWindowRegistry.h"

// The window manager builds the real window from this record when it is added; until then the
// record stands in for it and holds what the later packets change.
class PacketWindow : public IWindowRegistry::Window {
public:
    // One line of a vendor's stock, in the order the vendor lists it.
    struct ShopLine {
        std::uint32_t Serial = 0;
        std::uint16_t Graphic = 0;
        std::uint16_t Hue = 0;
        std::uint16_t Amount = 0;
        std::uint32_t Price = 0;
        std::u16string Name;
        // The name is a localized text of the number the vendor sent.
        bool ClilocName = false;
        bool operator==(const ShopLine&) const = default;
    };

    PacketWindow(WindowKind kind, std::uint32_t serial) : kind_(kind), serial_(serial) {}

    WindowKind get_Kind() const override { return kind_; }
    std::uint32_t get_LocalSerial() const override { return serial_; }
    void RequestUpdateContents() override {
        ++UpdateRequests;
        if (Refreshed)
            Refreshed();
    }
    // A trade answers to its two boxes too.
    bool Shows(std::uint32_t serial) const override {
        return serial == serial_ || (kind_ == WindowKind::Trading && serial != 0 &&
                                     (serial == FirstContainer || serial == SecondContainer));
    }
    void Dispose() override {
        disposed_ = true;
        if (Closed)
            std::exchange(Closed, nullptr)();
    }
    bool get_IsDisposed() const override { return disposed_; }
    void WindowMoved(std::int32_t x, std::int32_t y) override {
        X = x;
        Y = y;
    }

    std::int32_t X = 0;
    std::int32_t Y = 0;
    // The gump art of a container window.
    std::uint16_t Graphic = 0;
    bool PlayOpenSound = false;
    std::int32_t UpdateRequests = 0;
    // The real window opened for the record rebuilds with it, closes with it, and takes what later
    // packets change in the record.
    std::function<void()> Refreshed;
    std::function<void()> Closed;
    // The property list of a shop line's item named it.
    std::function<void(const ShopLine&)> LineNamed;
    // A trade's accept marks came (whether or not they changed), or its amounts.
    std::function<void()> AcceptsChanged;
    std::function<void()> OffersChanged;
    // A shop window.
    bool IsBuyWindow = false;
    std::vector<ShopLine> Stock;
    // A quest arrow: the tile it points at.
    std::uint16_t TargetX = 0;
    std::uint16_t TargetY = 0;
    // A trade window: the other party, both boxes, the offers and the accept marks.
    std::u16string Name;
    std::uint32_t FirstContainer = 0;
    std::uint32_t SecondContainer = 0;
    std::uint32_t Gold = 0;
    std::uint32_t Platinum = 0;
    std::uint32_t HisGold = 0;
    std::uint32_t HisPlatinum = 0;
    bool ImAccepting = false;
    bool HeIsAccepting = false;
    std::int32_t CheckboxUpdates = 0;

private:
    WindowKind kind_;
    std::uint32_t serial_;
    bool disposed_ = false;
};
