// ShopGumpBase: the base of the vendor windows and the choice between them.
#include "gumps/ShopGumpBase.h"

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "gumps/ShopGump.h"

namespace Game::UI::Gumps {

// Offers the product's factory the first chance to make the vendor window, unless the profile asks
// for the classic look. A null result falls through to ShopGump, so a factory may decline. Without
// a loaded profile classic counts as off, and x and y reach the standard window alone.
std::shared_ptr<ShopGumpBase> ShopGumpBase::Create(::World& world, std::uint32_t serial, bool isBuyGump,
                                                   std::int32_t x, std::int32_t y,
                                                   const ProductShop& product) {
    const Profile* profile = ProfileManager::Current.get();
    const bool classic = profile && profile->VesmarClassicShop;
    if (!classic && product)
        if (std::shared_ptr<ShopGumpBase> window = product(world, serial, isBuyGump))
            return window;
    return ShopGump::Create(world, serial, isBuyGump, x, y);
}

ShopGumpBase::ShopGumpBase(::World& world, std::uint32_t serial, bool isBuyGump)
    : Gump(world, serial, 0), isBuyGump_(isBuyGump) {}

} // namespace Game::UI::Gumps
