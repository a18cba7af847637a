// RegistryShopWindows: the product vendor window in the running program.
#include "app/RegistryShopWindows.h"

#include <memory>

#include "app/GameContext.h"
#include "app/RegistryTradeWindows.h"
#include "app/WiringKit.h"
#include "features/VesmarFeatures.h"
#include "features/shop/VesmarShopGump.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketWindow.h"
#include "ui/WindowFactories.h"

// Joins the shop and the registry in both directions: the vendor factory asks the shop for its
// window, and the shop's tab switch closes and opens vendor windows as registry records. The shop
// must already exist in the features, because its hooks are set here.
void RegistryShopWindows::Install(const WiringKit& kit) {
    WindowFactories& factories = *kit.factories;
    GameContext& context = kit.context;
    VesmarFeatures& features = *kit.features;
    const std::shared_ptr<VesmarShop> shop = features.Shop;
    RegistryTradeWindows::SetShop(
        factories, context,
        [weak = std::weak_ptr<VesmarShop>(shop)](World& world, std::uint32_t serial,
                                                 bool buy) -> std::shared_ptr<Game::UI::Gumps::ShopGumpBase> {
            // Once the shop is gone the factory gives no window.
            const std::shared_ptr<VesmarShop> live = weak.lock();
            return live ? live->Open(world, serial, buy) : nullptr;
        });
    shop->Switch.Hooks.Close = [&context](std::uint32_t serial) {
        context.Handlers().Windows().Close(WindowKind::Shop, serial);
    };
    shop->Switch.Hooks.OpenEmpty = [&context](std::uint32_t serial, bool buy, std::int32_t x,
                                              std::int32_t y) {
        auto record = std::make_shared<PacketWindow>(WindowKind::Shop, serial);
        // The record must be complete before it is added, because the window is built from it.
        // Going through the registry puts the switched window under the same kind and serial key
        // that Close uses above.
        record->IsBuyWindow = buy;
        record->X = x;
        record->Y = y;
        context.Handlers().Windows().Add(std::move(record));
    };
}
