// ShopGumpBase: the base of the vendor windows: the vendor's serial, buy or sell, and the two calls
// the vendor packets fill a window with; Create picks the window the profile asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gumps/Gump.h"

class Item;

namespace Game::UI::Gumps {

class ShopGumpBase : public Gump {
public:
    // The product's own vendor window, where the program has one.
    using ProductShop =
        std::function<std::shared_ptr<ShopGumpBase>(::World& world, std::uint32_t serial, bool isBuyGump)>;

    // The standard window at (x, y) when the profile asks for the classic look or no product window
    // is given; otherwise the product window (which places itself). The caller adds it.
    static std::shared_ptr<ShopGumpBase> Create(::World& world, std::uint32_t serial, bool isBuyGump,
                                                std::int32_t x, std::int32_t y,
                                                const ProductShop& product = {});

    ShopGumpBase(::World& world, std::uint32_t serial, bool isBuyGump);

    bool get_IsBuyGump() const { return isBuyGump_; }

    // One offered line; the amount is what the vendor has (buy) or the player may sell.
    virtual void AddItem(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue, std::uint16_t amount,
                         std::uint32_t price, const std::u16string& name, bool fromCliloc) = 0;
    // The name an offered item's property list gave it.
    virtual void SetNameTo(const Item& item, const std::u16string& name) = 0;

private:
    bool isBuyGump_;
};

} // namespace Game::UI::Gumps
