// ItemMovementPackets: the item-movement packets: containers, spellbooks and vendors opened, drag answers,
// target and placement cursors, and the secure trade.
#include "packets/ItemMovementPackets.h"

#include <array>
#include <fmt/format.h>
#include <memory>
#include <utility>

#include "base/io/StackDataReader.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "game/IContainerPlacement.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/ServerErrorMessages.h"
#include "game/World.h"
#include "game/managers/ContainerManager.h"
#include "game/managers/PartyManager.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketWindow.h"

namespace {

// Turns server packets into windows in the registry, changes in the world and calls on the object
// services. Handlers that open something build a PacketWindow, fill it and then add it to the
// registry, where later packets find it again by kind and serial. The drag answers share the
// cursor's hold: a denial puts the item back from the fields stored there and then clears it,
// while an acceptance just lowers its flags. The world-object handlers lend their item insertion
// and receive the corpse serial wanted for grid loot.
constexpr std::uint16_t SpellbookArt = 0xFFFF;
constexpr std::uint16_t VendorArt = 0x0030;
// Stock containers with this graphic are listed from first child to last; others are listed
// backwards.
constexpr std::uint16_t OrderedStockGraphic = 0x2AF8;
// Each part of the version takes one byte, so a plain number comparison orders versions: 0x3C is
// 60, the third part.
constexpr std::uint32_t LargeContainerVersion = 0x07003C00; // 7.0.60.0

// The large forms of the container arts.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 9> LargeArts{{
    {0x3E, 0x06E9},
    {0x44, 0x9CE3},
    {0x48, 0x06E8},
    {0x49, 0x9CDF},
    {0x4A, 0x9CDD},
    {0x4D, 0x06EA},
    {0x4E, 0x06E6},
    {0x4F, 0x06E5},
    {0x51, 0x06E7},
}};

// Gives null both for a null window and for a window of another class, so callers test the result
// once.
std::shared_ptr<PacketWindow> AsPacketWindow(const std::shared_ptr<IWindowRegistry::Window>& window) {
    return std::dynamic_pointer_cast<PacketWindow>(window);
}

} // namespace

ItemMovementPackets::ItemMovementPackets(IWindowRegistry& windows,
                                         const PacketServiceSlot<IObjectPacketServices>& objects,
                                         WorldObjectPackets& worldObjects)
    : windows_(windows), objects_(objects), worldObjects_(worldObjects) {}

void ItemMovementPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0x24, *this, &ItemMovementPackets::OpenContainer);
    handlers.Add(0x27, *this, &ItemMovementPackets::DenyMoveItem);
    handlers.Add(0x28, *this, &ItemMovementPackets::EndDraggingItem);
    handlers.Add(0x29, *this, &ItemMovementPackets::DropItemAccepted);
    handlers.Add(0x6C, *this, &ItemMovementPackets::TargetCursor);
    handlers.Add(0x6F, *this, &ItemMovementPackets::SecureTrading);
    handlers.Add(0x99, *this, &ItemMovementPackets::MultiPlacement);
}

// Returns the art unchanged unless the client version, the profile option and the table all allow
// the large form. For example, 0x3E becomes 0x06E9 when the placement knows a size for 0x06E9;
// without a placement or a size it stays 0x3E.
std::uint16_t ItemMovementPackets::LargeContainerArt(World& world, std::uint16_t art) {
    const Profile* profile = ProfileManager::Current.get();
    if (world.Services().ClientVersion() < LargeContainerVersion || !profile ||
        !profile->UseLargeContainerGumps)
        return art;
    const IContainerPlacement* placement = ObjectServices().Placement();
    for (const auto& [small, large] : LargeArts)
        if (small == art)
            return placement && placement->GumpSize(large) ? large : art;
    return art;
}

// The art number selects the branch: spellbook, vendor or ordinary container. The vendor branch
// returns by itself; the other two go on to the common end, which marks the item as opened.
void ItemMovementPackets::OpenContainer(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    std::uint16_t art = reader.ReadUInt16BE();
    // Cut short: the dispatcher reports it; nothing is done on default fields.
    if (reader.IsFailed())
        return;
    const Profile* profile = ProfileManager::Current.get();
    const IContainerPlacement* placement = ObjectServices().Placement();

    if (art == SpellbookArt) {
        if (!world.FindItem(serial))
            return;
        // The old window goes first, so a book opened twice does not leave two windows for one
        // serial.
        Windows().Close(WindowKind::Spellbook, serial);
        auto book = std::make_shared<PacketWindow>(WindowKind::Spellbook, serial);
        const auto saved = placement ? placement->SavedPosition(serial) : std::nullopt;
        book->X = saved ? saved->X : 64;
        book->Y = saved ? saved->Y : 64;
        Windows().Add(book);
        ObjectServices().PlaySound(85);
    } else if (art == VendorArt) {
        Mobile* vendor = world.FindMobile(serial);
        if (!vendor)
            return;
        Windows().Close(WindowKind::Shop, serial);
        auto shop = std::make_shared<PacketWindow>(WindowKind::Shop, serial);
        shop->IsBuyWindow = true;
        shop->X = 150;
        shop->Y = 5;
        // The two layers are gone through in this order and feed the same list, so the goods of
        // 0x1A stand before those of 0x1B.
        for (const std::uint8_t layer : {std::uint8_t(0x1A), std::uint8_t(0x1B)}) {
            const Item* stock = nullptr;
            // Takes the first live item on the layer; the test of stock in the loop condition ends
            // the search once it is found.
            for (LinkedObject* node = vendor->FirstChild; node && !stock; node = node->Next)
                if (const auto* item = dynamic_cast<const Item*>(node);
                    item && !item->IsDestroyed && item->Layer == layer)
                    stock = item;
            // A missing or empty stock container skips just this layer; if both are, the shop
            // window still opens with an empty list.
            if (!stock || !stock->FirstChild)
                continue;
            const auto add = [&](const LinkedObject* node) {
                if (const auto* item = dynamic_cast<const Item*>(node))
                    shop->Stock.push_back(
                        {item->Serial, item->Graphic, item->Hue, item->Amount, item->Price, item->Name});
            };
            // The direction decides the order the buyer sees: children A, B, C are listed as A, B,
            // C for the ordered graphic and as C, B, A otherwise.
            if (stock->Graphic == OrderedStockGraphic) {
                for (const LinkedObject* node = stock->FirstChild; node; node = node->Next)
                    add(node);
            } else {
                for (const LinkedObject* node = stock->GetLast(); node; node = node->Previous)
                    add(node);
            }
        }
        Windows().Add(shop);
        // Returns before the common end, because the serial here is a mobile and not an item to be
        // marked or emptied.
        return;
    } else {
        Item* item = world.FindItem(serial);
        if (!item) {
            Log::Error("[OpenContainer]: item not found");
        } else {
            // Grid loot type 1 replaces the corpse window: the serial is noted and the handler
            // ends, with the item not marked as opened. Type 2 notes the serial and opens the
            // ordinary window as well.
            if (item->get_IsCorpse() && profile &&
                (profile->GridLootType == 1 || profile->GridLootType == 2)) {
                worldObjects_.RequestedGridLoot = serial;
                if (profile->GridLootType == 1)
                    return;
            }
            art = LargeContainerArt(world, art);
            bool playSound = true;
            std::int32_t x = 0, y = 0;
            // Both positions are read before the old window is disposed, since the new window has
            // to appear in the same place. The placement's answer, when there is one, wins over
            // the position in the old record.
            const auto open = Windows().Find(WindowKind::Container, serial);
            const auto openAt = placement ? placement->ContainerWindowPosition(serial) : std::nullopt;
            if (open) {
                if (const auto old = AsPacketWindow(open)) {
                    x = old->X;
                    y = old->Y;
                }
                if (openAt) {
                    x = openAt->X;
                    y = openAt->Y;
                }
                open->Dispose();
                playSound = false;
            } else {
                // A fresh window takes the container manager's position. Without a placement
                // nothing is calculated, and the manager's X and Y are used as they stand.
                if (placement && world.ContainerManager)
                    world.ContainerManager->CalculateContainerPosition(*placement, serial, art);
                if (world.ContainerManager) {
                    x = world.ContainerManager->X;
                    y = world.ContainerManager->Y;
                }
            }
            auto window = std::make_shared<PacketWindow>(WindowKind::Container, serial);
            window->Graphic = art;
            window->PlayOpenSound = playSound;
            window->X = x;
            window->Y = y;
            window->RequestUpdateContents();
            Windows().Add(window);
            // Comes after the placement has been asked, so a saved position can still serve this
            // opening before it is dropped.
            ObjectServices().ForgetSavedPosition(serial);
        }
    }

    // Looked up again because the item found above is local to its branch. An unknown serial,
    // already logged there, ends here.
    Item* item = world.FindItem(serial);
    if (!item)
        return;
    item->Opened = true;
    // Ordinary containers are emptied of the items the client had in them; corpses and spellbooks
    // keep theirs. The art may be the large form by now, but no large form equals the spellbook
    // value, so the test still holds.
    if (!item->get_IsCorpse() && art != SpellbookArt)
        WorldObjectPackets::ClearContainerAndRemoveItems(world, item, false);
}

// Undoes a drag from the fields the hold saved at pickup: the item goes back into its container,
// onto its wearer or onto the ground, and the hold is cleared. The reason code matters only for
// the message at the end.
void ItemMovementPackets::DenyMoveItem(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint8_t code = reader.ReadUInt8();
    // Cut short: the dispatcher reports it; nothing is done on default fields.
    if (reader.IsFailed())
        return;
    ItemHold& hold = ObjectServices().Hold();
    const Item* heldInWorld = world.FindItem(hold.Serial);
    // The hold still needs undoing while the item is on the cursor, or when a drop was sent and
    // the item is absent from the world or not drawn. If a dropped item is already drawn again,
    // there is nothing to put back.
    if (hold.IsHeld || (hold.DropSent && (!heldInWorld || !heldInWorld->AllowedToDraw))) {
        if (world.LiftedItem == hold.Serial)
            world.LiftedItem = 0;
        // Serial 0, a serial with the top bit set (such as 0x80000001) or graphic 0xFFFF cannot be
        // rebuilt as an item. It is logged, and the hold is still cleared below.
        if (hold.Serial == 0 || (hold.Serial & 0x80000000) || hold.Graphic == 0xFFFF) {
            Log::Error(
                fmt::format("Wrong data: serial = {:08X}  -  graphic = {:04X}", hold.Serial, hold.Graphic));
        } else if (!hold.SeenInWorld) {
            // Items with SeenInWorld set skip this whole restoring step. Layer 0 with a valid
            // container means the item was lying in a container and not worn, so the common
            // insertion puts it back and the window is refreshed.
            if (hold.Layer == 0 && SerialHelper::IsValid(hold.Container)) {
                Log::Trace("Drop denied: the item goes back into its container");
                worldObjects_.AddItemToContainer(world, hold.Serial, hold.Graphic, hold.Amount, hold.X,
                                                 hold.Y, hold.Hue, hold.Container);
                Windows().Refresh(WindowKind::Container, hold.Container);
            } else {
                // The remaining cases rebuild the item from the hold first and then choose its
                // place by what the saved container serial finds in the world.
                Item& item = world.GetOrCreateItem(hold.Serial);
                item.Graphic = hold.Graphic;
                item.FixHue(hold.Hue);
                item.Amount = hold.Amount;
                item.Flags = hold.Flags;
                item.Layer = hold.Layer;
                item.X = hold.X;
                item.Y = hold.Y;
                item.Z = hold.Z;
                item.CheckGraphicChange();
                Entity* source = world.Get(hold.Container);
                // No such entity: the item lands on the tile whose coordinates were just copied
                // from the hold.
                if (!source) {
                    Log::Trace("Drop denied: the item goes back onto the ground");
                    world.RemoveItemFromContainer(item);
                    item.IsPositionChanged = true;
                    item.AddToTile(item.X, item.Y);
                } else if (SerialHelper::IsMobile(hold.Container)) {
                    Log::Trace("Drop denied: the item goes back onto its wearer");
                    world.PutIntoContainer(item, *source);
                    Windows().Refresh(WindowKind::PaperDoll, hold.Container);
                } else {
                    // Reached when the source exists but is no mobile, for instance an item with a
                    // layer other than 0 whose source is another item. It is taken out of the
                    // world.
                    Log::Trace("Drop denied: the item's source is neither ground, container nor wearer");
                    world.RemoveItem(hold.Serial, true);
                }
            }
        }
        // Done before the hold is cleared, while its serial still names the split menu to close.
        Windows().Close(WindowKind::SplitMenu, hold.Serial);
        hold.Clear();
    } else {
        Log::Warn("There was a problem with ItemHold object. It was cleared before :|");
    }

    // Codes 0 to 4 give a message, 5 and above stay silent. This runs even when there was no hold
    // to undo.
    if (code < 5)
        ObjectServices().ShowSystemMessage(
            world, ServerErrorMessages::GetError(ObjectServices().Clilocs(), 0x27, code), 0x3B2, 3);
}

// Lowers the four state flags and leaves the serial, graphic and other saved fields alone, unlike
// the Clear call in DenyMoveItem. It reads nothing, which lets DropItemAccepted call it with its
// own reader.
void ItemMovementPackets::EndDraggingItem(World& world, StackDataReader&) {
    if (!world.get_InGame())
        return;
    ItemHold& hold = ObjectServices().Hold();
    hold.IsHeld = false;
    hold.IsParked = false;
    hold.KeepParked = false;
    hold.DropSent = false;
}

void ItemMovementPackets::DropItemAccepted(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    EndDraggingItem(world, reader);
    Log::Trace("Drop accepted");
}

void ItemMovementPackets::TargetCursor(World& world, StackDataReader& reader) {
    const std::uint8_t kind = reader.ReadUInt8();
    const std::uint32_t cursorId = reader.ReadUInt32BE();
    const std::uint8_t flags = reader.ReadUInt8();
    // The cursor has to be open before the two calls below, since both the automatic targeting and
    // the party's pending heal answer the cursor set here.
    ObjectServices().SetTargeting(world, kind, cursorId, flags);
    ObjectServices().OnServerTarget(world);
    // A party member's heal or cure button cast the spell that asks this pick: it aims at the member.
    if (world.PartyManager)
        world.PartyManager->AnswerPendingHealTarget();
}

void ItemMovementPackets::MultiPlacement(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    reader.Seek(2);
    const std::uint32_t cursorId = reader.ReadUInt32BE();
    // Steps over bytes that the placement cursor does not use; the five 16-bit values after them
    // describe the preview.
    reader.Seek(18);
    const std::uint16_t graphic = reader.ReadUInt16BE();
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    const std::uint16_t z = reader.ReadUInt16BE();
    const std::uint16_t hue = reader.ReadUInt16BE();
    ObjectServices().SetTargetingMulti(world, cursorId, graphic, x, y, z, hue);
}

// One packet id carries the whole trade: action 0 opens the window, 1 closes it, 2 updates the
// accept marks, and 3 and 4 update the money offered. Other actions do nothing. The id read here
// is the key of the window in all of them.
void ItemMovementPackets::SecureTrading(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint8_t action = reader.ReadUInt8();
    const std::uint32_t id = reader.ReadUInt32BE();
    const auto trade = [&] { return Windows().Find(WindowKind::Trading, id); };
    switch (action) {
    case 0: {
        const std::uint32_t first = reader.ReadUInt32BE();
        const std::uint32_t second = reader.ReadUInt32BE();
        // Both trade containers must already be in the world; otherwise no window is made, and
        // later packets for this id find none.
        if (!world.Get(first) || !world.Get(second))
            return;
        const bool hasName = reader.ReadUInt8() != 0;
        std::u16string name;
        // The name is read only when the flag is set and bytes are left; in the other cases the
        // window gets an empty name.
        if (hasName && reader.Position() < reader.Length())
            name = reader.ReadRawString();
        auto window = std::make_shared<PacketWindow>(WindowKind::Trading, id);
        window->Name = std::move(name);
        window->FirstContainer = first;
        window->SecondContainer = second;
        Windows().Add(window);
        break;
    }
    case 1:
        Windows().Close(WindowKind::Trading, id);
        break;
    case 2: {
        const bool mine = reader.ReadUInt32BE() != 0;
        const bool his = reader.ReadUInt32BE() != 0;
        const auto window = trade();
        if (!window)
            return;
        // The counter rises once for each mark that really changed: if only mine goes from off to
        // on it grows by 1, and the same packet sent again adds 0. The callback runs in both
        // cases, if one is set.
        if (const auto record = AsPacketWindow(window)) {
            if (record->ImAccepting != mine) {
                record->ImAccepting = mine;
                ++record->CheckboxUpdates;
            }
            if (record->HeIsAccepting != his) {
                record->HeIsAccepting = his;
                ++record->CheckboxUpdates;
            }
            if (record->AcceptsChanged)
                record->AcceptsChanged();
        }
        // Outside the record test, so an open trading window of another class is asked to update
        // too.
        window->RequestUpdateContents();
        break;
    }
    case 3:
    case 4: {
        const auto record = AsPacketWindow(trade());
        if (!record)
            return;
        // Action 4 carries the player's own offer, 3 the partner's: action 3 with gold 500 sets
        // HisGold to 500 and leaves Gold alone.
        const std::uint32_t gold = reader.ReadUInt32BE();
        const std::uint32_t platinum = reader.ReadUInt32BE();
        (action == 4 ? record->Gold : record->HisGold) = gold;
        (action == 4 ? record->Platinum : record->HisPlatinum) = platinum;
        // Called after both amounts are stored, so the listener never sees new gold beside old
        // platinum.
        if (record->OffersChanged)
            record->OffersChanged();
        break;
    }
    default:
        break;
    }
}
