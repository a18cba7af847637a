// VesmarShopSwitch: the vendor window's tab switch over the vendor's context menu.
#include "features/shop/VesmarShopSwitch.h"

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/shop/VesmarShopMath.h"
#include "game/GameActions.h"
#include "game/PopupMenuData.h"
#include "game/World.h"
#include "network/NetClientExtExtended.h"

// Carries a tab click through to the window that replaces the asking one. Request stores the
// vendor, mode, place and a deadline, then asks for the menu; TryAnswer matches the menu against
// that and either selects the entry or falls to OpenEmpty. After a selection, TakePosition hands
// the stored place to the new window. One request is held at a time, so a newer one overwrites the
// older.
void VesmarShopSwitch::Request(World& world, std::uint32_t vendorSerial, bool wantBuy, std::int32_t x,
                               std::int32_t y) {
    serial_ = vendorSerial;
    wantBuy_ = wantBuy;
    pending_ = true;
    deadline_ = world.Services().Now() + Wait;
    x_ = x;
    y_ = y;
    NetClientExt::Send_RequestPopupMenu(world.Net(), vendorSerial);
}

bool VesmarShopSwitch::TryAnswer(World& world, const PopupMenuData& menu) {
    const std::uint32_t now = world.Services().Now();
    if (!pending_ || menu.Serial == 0 || menu.Serial != serial_ || VesmarShopMath::Passed(now, deadline_))
        return false;
    pending_ = false;
    const std::int32_t entry = VesmarShopMath::TabEntry(&menu.Items, wantBuy_);
    if (entry < 0) {
        OpenEmpty(world);
        return true;
    }
    // A fresh deadline starts here, as the place now has to wait for the window that follows the
    // selection.
    deadline_ = now + Wait;
    NetClientExt::Send_PopupMenuSelection(world.Net(), serial_, menu.Items[std::size_t(entry)].Index);
    return true;
}

void VesmarShopSwitch::OpenEmpty(World& world) {
    if (Hooks.Close)
        Hooks.Close(serial_);
    const Profile* profile = ProfileManager::Current.get();
    if (profile && profile->VesmarClassicShop) {
        // The standard window shows no empty list: say so instead.
        GameActions::Print(
            world,
            wantBuy_ ? Vesmar::Text(u"This vendor sells nothing.", u"Este vendedor não vende nada.")
                     : Vesmar::Text(u"This vendor buys nothing.", u"Este vendedor não compra nada."),
            946, 0, 3, true);
    } else if (Hooks.OpenEmpty) {
        Hooks.OpenEmpty(serial_, wantBuy_, x_, y_);
    }
    // Cleared last because the hooks above need it; from here TakePosition has no place to give.
    serial_ = 0;
}

// Writes x and y before its checks, so they change even when it returns false.
bool VesmarShopSwitch::TakePosition(std::uint32_t vendorSerial, std::uint32_t now, std::int32_t& x,
                                    std::int32_t& y) {
    x = x_;
    y = y_;
    if (serial_ == 0 || serial_ != vendorSerial || pending_ || VesmarShopMath::Passed(now, deadline_))
        return false;
    serial_ = 0;
    return true;
}
