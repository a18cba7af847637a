// PacketHandlers: the item-movement packets: containers, spellbooks and vendors opened, drag answers,
// target and placement cursors, and the secure trade.
#include <array>
#include <cstdio>
#include <fmt/format.h>
#include <memory>
#include <utility>

#include "config/ProfileManager.h"
#include "core/Log.h"
#include "base/io/StackDataReader.h"
#include "game/IContainerPlacement.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/ServerErrorMessages.h"
#include "game/World.h"
#include "game/managers/ContainerManager.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketWindow.h"

namespace {

// Turns the server's item-movement packets into changes to the world, the held item and the open
// windows. Registration ties each packet id to a method, which gets a reader standing after the
// header and reads its fields in wire order. Windows are made as PacketWindow records and found
// again by type name and serial. The opening and denial handlers also change world items, while
// the drag answers share the one ItemHold: the flags they clear decide what a later denial does.
constexpr std::uint16_t SpellbookArt = 0xFFFF;
constexpr std::uint16_t VendorArt = 0x0030;
constexpr std::uint16_t OrderedStockGraphic = 0x2AF8;
// One byte for each version part, 0x3C being 60, so a plain integer comparison puts versions in
// order.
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

// Gives null for a null window and for one of another class, so callers test the result before
// they touch record fields.
std::shared_ptr<PacketWindow> AsPacketWindow(const std::shared_ptr<IWindowRegistry::Window>& window) {
    return std::dynamic_pointer_cast<PacketWindow>(window);
}

} // namespace

// An id has one slot in the table: adding the same id again later would replace the handler set
// here.
void PacketHandlers::RegisterItemMovementPackets() {
    Add(0x24, &PacketHandlers::OpenContainer);
    Add(0x27, &PacketHandlers::DenyMoveItem);
    Add(0x28, &PacketHandlers::EndDraggingItem);
    Add(0x29, &PacketHandlers::DropItemAccepted);
    Add(0x6C, &PacketHandlers::TargetCursor);
    Add(0x6F, &PacketHandlers::SecureTrading);
    Add(0x99, &PacketHandlers::MultiPlacement);
}

// Falls back to the art it was given at each step: older client, no profile, option off, art not
// in the table, no placement, or no size known for the large art. For example, 0x3E becomes 0x06E9
// only if GumpSize finds 0x06E9.
std::uint16_t PacketHandlers::LargeContainerArt(World& world, std::uint16_t art) {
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

// The art value picks the kind of window: 0xFFFF a spellbook, 0x0030 a vendor's shop, anything
// else a container. Spellbooks and containers go on to the shared end, which marks the item
// opened; the vendor branch returns before it.
void PacketHandlers::OpenContainer(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    std::uint16_t art = reader.ReadUInt16BE();
    const Profile* profile = ProfileManager::Current.get();
    const IContainerPlacement* placement = ObjectServices().Placement();

    if (art == SpellbookArt) {
        if (!world.FindItem(serial))
            return;
        // An earlier book for the same serial is closed first, so the new one takes its place.
        Windows().Close("SpellbookGump", serial);
        auto book = std::make_shared<PacketWindow>("SpellbookGump", serial);
        const auto saved = placement ? placement->SavedPosition(serial) : std::nullopt;
        book->X = saved ? saved->X : 64;
        book->Y = saved ? saved->Y : 64;
        Windows().Add(book);
        ObjectServices().PlaySound(85);
    } else if (art == VendorArt) {
        Mobile* vendor = world.FindMobile(serial);
        if (!vendor)
            return;
        Windows().Close("ShopGump", serial);
        auto shop = std::make_shared<PacketWindow>("ShopGump", serial);
        shop->IsBuyWindow = true;
        shop->X = 150;
        shop->Y = 5;
        // Layer 0x1A is listed before 0x1B. On each, the first item not destroyed is taken as the
        // stock container.
        for (const std::uint8_t layer : {std::uint8_t(0x1A), std::uint8_t(0x1B)}) {
            const Item* stock = nullptr;
            for (LinkedObject* node = vendor->FirstChild; node && !stock; node = node->Next)
                if (const auto* item = dynamic_cast<const Item*>(node);
                    item && !item->IsDestroyed && item->Layer == layer)
                    stock = item;
            // An empty or absent layer is passed over; the shop window still opens, if need be
            // with no stock.
            if (!stock || !stock->FirstChild)
                continue;
            // The fields are put into a stock record of the window; nodes that are not items are
            // left out.
            const auto add = [&](const LinkedObject* node) {
                if (const auto* item = dynamic_cast<const Item*>(node))
                    shop->Stock.push_back(
                        {item->Serial, item->Graphic, item->Hue, item->Amount, item->Price, item->Name});
            };
            // This graphic keeps the list order. Other stock is walked backwards from GetLast(),
            // so children A, B, C would be listed C, B, A.
            if (stock->Graphic == OrderedStockGraphic) {
                for (const LinkedObject* node = stock->FirstChild; node; node = node->Next)
                    add(node);
            } else {
                for (const LinkedObject* node = stock->GetLast(); node; node = node->Previous)
                    add(node);
            }
        }
        Windows().Add(shop);
        // Leaves here because the shared end below looks the serial up as an item, and this one is
        // a mobile's.
        return;
    } else {
        Item* item = world.FindItem(serial);
        if (!item) {
            Log::Error("[OpenContainer]: item not found");
        } else {
            // Loot type 1 only records the request and returns: no container window, and the
            // corpse is not marked opened. Type 2 records it and opens the window as well.
            if (item->get_IsCorpse() && profile &&
                (profile->GridLootType == 1 || profile->GridLootType == 2)) {
                RequestedGridLoot = serial;
                if (profile->GridLootType == 1)
                    return;
            }
            art = LargeContainerArt(world, art);
            bool playSound = true;
            std::int32_t x = 0, y = 0;
            // A window already open is replaced at its old place, without the sound. A position
            // from the placement service wins over the one read from the old record.
            const auto open = Windows().Find("ContainerGump", serial);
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
                // Without a placement service nothing is calculated, and the manager's present X
                // and Y are used as they stand. Without a manager the window opens at 0, 0.
                if (placement && world.ContainerManager)
                    world.ContainerManager->CalculateContainerPosition(*placement, serial, art);
                if (world.ContainerManager) {
                    x = world.ContainerManager->X;
                    y = world.ContainerManager->Y;
                }
            }
            auto window = std::make_shared<PacketWindow>("ContainerGump", serial);
            window->Graphic = art;
            window->PlayOpenSound = playSound;
            window->X = x;
            window->Y = y;
            window->RequestUpdateContents();
            Windows().Add(window);
            // Comes after the position lookups above, which use the same serial.
            ObjectServices().ForgetSavedPosition(serial);
        }
    }

    // Looked up again because the spellbook and container branches both end here; a container that
    // was not found stops at this check.
    Item* item = world.FindItem(serial);
    if (!item)
        return;
    item->Opened = true;
    // Other containers drop the contents held from before; corpses and spellbooks keep theirs. The
    // art may be the large form by now, but no large art equals 0xFFFF, so the test still holds.
    if (!item->get_IsCorpse() && art != SpellbookArt)
        ClearContainerAndRemoveItems(world, item, false);
}

// Puts a refused item back where the hold says it came from, then clears the hold. The reason code
// is read last and its message shown even when there was nothing to put back.
void PacketHandlers::DenyMoveItem(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    ItemHold& hold = ObjectServices().Hold();
    const Item* heldInWorld = world.FindItem(hold.Serial);
    // A sent drop counts only while the item is missing from the world or may not be drawn;
    // otherwise it is already back and the hold is left alone.
    if (hold.IsHeld || (hold.DropSent && (!heldInWorld || !heldInWorld->AllowedToDraw))) {
        if (world.LiftedItem == hold.Serial)
            world.LiftedItem = 0;
        // Such a record cannot be restored: a serial of 0x80000001, say, has the top bit set. The
        // hold is still cleared below.
        if (hold.Serial == 0 || (hold.Serial & 0x80000000) || hold.Graphic == 0xFFFF) {
            Log::Error(
                fmt::format("Wrong data: serial = {:08X}  -  graphic = {:04X}", hold.Serial, hold.Graphic));
        } else if (!hold.SeenInWorld) {
            // Layer 0 with a valid container means the item lay inside it. Worn items and those
            // from the ground take the other branch.
            if (hold.Layer == 0 && SerialHelper::IsValid(hold.Container)) {
                std::puts("=== DENY === ADD TO CONTAINER");
                AddItemToContainer(world, hold.Serial, hold.Graphic, hold.Amount, hold.X, hold.Y, hold.Hue,
                                   hold.Container);
                Windows().Refresh("ContainerGump", hold.Container);
            } else {
                // The item may have left the world while held, so it is created if need be and its
                // fields are filled from the hold.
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
                // The source decides the place: none means the ground, a mobile means worn on it,
                // and any other entity leads to removal of the item.
                Entity* source = world.Get(hold.Container);
                if (!source) {
                    std::puts("=== DENY === ADD TO TERRAIN");
                    // Detached from any container before it is set on the tile.
                    world.RemoveItemFromContainer(item);
                    item.IsPositionChanged = true;
                    item.AddToTile(item.X, item.Y);
                } else if (SerialHelper::IsMobile(hold.Container)) {
                    std::puts("=== DENY === ADD TO PAPERDOLL");
                    world.PutIntoContainer(item, *source);
                    Windows().Refresh("PaperDollGump", hold.Container);
                } else {
                    std::puts("=== DENY === SOMETHING WRONG");
                    world.RemoveItem(hold.Serial, true);
                }
            }
        }
        // Reads the serial from the hold, so it must stand before Clear.
        Windows().Close("SplitMenuGump", hold.Serial);
        hold.Clear();
    } else {
        Log::Warn("There was a problem with ItemHold object. It was cleared before :|");
    }

    const std::uint8_t code = reader.ReadUInt8();
    // Codes 0 to 4 have a message; higher ones are passed over in silence.
    if (code < 5)
        ObjectServices().ShowSystemMessage(
            world, ServerErrorMessages::GetError(ObjectServices().Clilocs(), 0x27, code), 0x3B2, 3);
}

// Resets only the four state flags and leaves the serial, graphic and origin in the hold. A denial
// that arrives afterwards finds neither IsHeld nor DropSent and just logs a warning. Nothing is
// read from the packet.
void PacketHandlers::EndDraggingItem(World& world, StackDataReader&) {
    if (!world.get_InGame())
        return;
    ItemHold& hold = ObjectServices().Hold();
    hold.IsHeld = false;
    hold.IsParked = false;
    hold.KeepParked = false;
    hold.DropSent = false;
}

// An accepted drop ends the drag in the same way as packet 0x28.
void PacketHandlers::DropItemAccepted(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    EndDraggingItem(world, reader);
    std::puts("PACKET - ITEM DROP OK!");
}

// Has no in-game check of its own. The fields go into locals first because their order on the wire
// matters, and the cursor is set before OnServerTarget is told.
void PacketHandlers::TargetCursor(World& world, StackDataReader& reader) {
    const std::uint8_t kind = reader.ReadUInt8();
    const std::uint32_t cursorId = reader.ReadUInt32BE();
    const std::uint8_t flags = reader.ReadUInt8();
    ObjectServices().SetTargeting(world, kind, cursorId, flags);
    ObjectServices().OnServerTarget(world);
}

void PacketHandlers::MultiPlacement(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    // Positions count from the id byte: the cursor id fills bytes 2 to 5, bytes 6 to 17 are
    // skipped, and five 16-bit fields follow from byte 18 to byte 27.
    reader.Seek(2);
    const std::uint32_t cursorId = reader.ReadUInt32BE();
    reader.Seek(18);
    const std::uint16_t graphic = reader.ReadUInt16BE();
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    const std::uint16_t z = reader.ReadUInt16BE();
    const std::uint16_t hue = reader.ReadUInt16BE();
    ObjectServices().SetTargetingMulti(world, cursorId, graphic, x, y, z, hue);
}

// The action byte picks the step and the id names the trade window: 0 opens it, 1 closes it, 2
// updates the accept marks, 3 and 4 the money.
void PacketHandlers::SecureTrading(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint8_t action = reader.ReadUInt8();
    const std::uint32_t id = reader.ReadUInt32BE();
    const auto trade = [&] { return Windows().Find("TradingGump", id); };
    switch (action) {
    case 0: {
        const std::uint32_t first = reader.ReadUInt32BE();
        const std::uint32_t second = reader.ReadUInt32BE();
        // Both trade containers must be known already, or no window opens.
        if (!world.Get(first) || !world.Get(second))
            return;
        const bool hasName = reader.ReadUInt8() != 0;
        std::u16string name;
        // The flag alone is not enough: with no bytes left the name stays empty.
        if (hasName && reader.Position() < reader.Length())
            name = reader.ReadRawString();
        auto window = std::make_shared<PacketWindow>("TradingGump", id);
        window->Name = std::move(name);
        window->FirstContainer = first;
        window->SecondContainer = second;
        Windows().Add(window);
        break;
    }
    case 1:
        Windows().Close("TradingGump", id);
        break;
    case 2: {
        const bool mine = reader.ReadUInt32BE() != 0;
        const bool his = reader.ReadUInt32BE() != 0;
        const auto window = trade();
        if (!window)
            return;
        if (const auto record = AsPacketWindow(window)) {
            // The counter grows only on a real change: if both marks flip it rises by 2, and a
            // repeated packet adds nothing.
            if (record->ImAccepting != mine) {
                record->ImAccepting = mine;
                ++record->CheckboxUpdates;
            }
            if (record->HeIsAccepting != his) {
                record->HeIsAccepting = his;
                ++record->CheckboxUpdates;
            }
        }
        // Asked for even when neither mark changed, and for windows that are not PacketWindow
        // records.
        window->RequestUpdateContents();
        break;
    }
    case 3:
    case 4: {
        const auto record = AsPacketWindow(trade());
        if (!record)
            return;
        // Action 4 writes Gold and Platinum, action 3 HisGold and HisPlatinum; the two amounts
        // have the same layout in both.
        const std::uint32_t gold = reader.ReadUInt32BE();
        const std::uint32_t platinum = reader.ReadUInt32BE();
        (action == 4 ? record->Gold : record->HisGold) = gold;
        (action == 4 ? record->Platinum : record->HisPlatinum) = platinum;
        break;
    }
    default:
        break;
    }
}
