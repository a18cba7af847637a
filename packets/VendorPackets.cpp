// VendorPackets: vendor buy and sell lists and their closing, buffs and debuffs, the quest arrow,
// waypoints and the party and guild positions of the special packet 0xF0.
#include "packets/VendorPackets.h"

#include <memory>
#include <string>
#include <utility>

#include "base/clilocs/ClilocLoader.h"
#include "base/io/StackDataReader.h"
#include "base/maps/TileDataLoader.h"
#include "base/text/InvariantNumber.h"
#include "base/text/StringHelper.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "game/BuffTable.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "game/managers/WorldMapEntityManager.h"
#include "network/NetClient.h"
#include "network/NetClientExtPositions.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketWindow.h"

namespace {

// Turns vendor, buff, quest arrow and map position packets into windows, item prices and names,
// the player's buff icons and map entries. Windows are found by kind and serial, and a vendor's
// buy and sell windows share one kind, so each shop handler first looks for or closes what is
// there before it adds another. A buy list puts prices and names on items already in the world,
// while a sell list carries its own lines and fills the window before adding it. Names from both
// lists come from several sources, tried in turn until one fits. The answer to one special command
// is queued and tied to the connection it came from.
constexpr WindowKind ShopKind = WindowKind::Shop;
constexpr WindowKind BuffKind = WindowKind::Buff;
constexpr WindowKind QuestArrowKind = WindowKind::QuestArrow;
constexpr std::uint8_t BuyLayer = 0x1A;
constexpr std::uint8_t ResaleLayer = 0x1B;
// A container with this graphic is walked forward in the order of its items' X; others are walked
// from the last item back.
constexpr std::uint16_t OrderedStockGraphic = 0x2AF8;
constexpr std::uint32_t ArrowSerialVersion = 0x07000900; // 7.0.9.0
constexpr std::uint32_t AnswerDelay = 5000;

// The graphic may come straight from a packet, so one beyond the table gives an empty name instead
// of a read past its end.
std::u16string TileName(std::uint16_t graphic) {
    const auto& tiles = TileDataLoader::StaticData;
    return graphic < tiles.size() ? tiles[graphic].Name : std::u16string();
}

// The vendor's name text in the player's language: the item-name table's, else as sent.
std::u16string ItemName(const ClilocLoader* clilocs, const std::u16string& text) {
    // Without a cliloc loader, a name table or a matching entry, the text is returned as sent.
    const ItemNames* names = clilocs ? clilocs->get_ItemNames() : nullptr;
    if (names)
        if (std::optional<std::u16string> translated = names->Translate(text))
            return std::move(*translated);
    return text;
}

// Only builds the window; the caller has to add it to the registry.
std::shared_ptr<PacketWindow> NewShop(std::uint32_t vendor, bool buy, std::int32_t x, std::int32_t y) {
    auto shop = std::make_shared<PacketWindow>(ShopKind, vendor);
    shop->IsBuyWindow = buy;
    shop->X = x;
    shop->Y = y;
    return shop;
}

} // namespace

// Keeps references, so the registry and both slots must outlive this object.
VendorPackets::VendorPackets(IWindowRegistry& windows,
                             const PacketServiceSlot<IObjectPacketServices>& objects,
                             const PacketServiceSlot<ISessionPacketServices>& session)
    : windows_(windows), objects_(objects), session_(session) {}

void VendorPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0x3B, *this, &VendorPackets::CloseVendorInterface);
    handlers.Add(0x74, *this, &VendorPackets::BuyList);
    handlers.Add(0x9E, *this, &VendorPackets::SellList);
    handlers.Add(0xBA, *this, &VendorPackets::DisplayQuestArrow);
    handlers.Add(0xDF, *this, &VendorPackets::BuffDebuff);
    handlers.Add(0xE5, *this, &VendorPackets::DisplayWaypoint);
    handlers.Add(0xE6, *this, &VendorPackets::RemoveWaypoint);
    handlers.Add(0xF0, *this, &VendorPackets::ClientSpecial);
}

// The records hold a price and a text but no serial. They are matched to the container's items
// purely by position, so those items must already be in the world and be walked in the order the
// server used.
void VendorPackets::BuyList(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    Item* container = world.FindItem(reader.ReadUInt32BE());
    // The packet names the stock container; the vendor is the mobile that holds it.
    Mobile* vendor = container ? world.FindMobile(container->Container) : nullptr;
    if (!vendor)
        return;

    // A buy window of the same vendor is kept, so a second list for another of its containers does
    // not open another one. A sell window, or a shop of another vendor, is disposed first.
    const auto open = Windows().FindFirst(ShopKind);
    const auto shop = std::dynamic_pointer_cast<PacketWindow>(open);
    if (!shop || shop->get_LocalSerial() != vendor->Serial || !shop->IsBuyWindow) {
        if (open)
            open->Dispose();
        Windows().Add(NewShop(vendor->Serial, true, 150, 5));
    }

    // Checked after the window is dealt with: a container on another layer still leaves the shop
    // open, but no prices or names are read for it.
    if (container->Layer != BuyLayer && container->Layer != ResaleLayer)
        return;
    const std::uint8_t count = reader.ReadUInt8();
    const bool forward = container->Graphic == OrderedStockGraphic;
    LinkedObject* node = nullptr;
    // Sorts by rising X and starts at the node the sort returns. The comparison is a signed
    // difference: X 3 against 5 gives -2, so 3 comes first. A node that is no GameObject counts as
    // 0.
    if (forward)
        node = container->SortContents([](const LinkedObject& a, const LinkedObject& b) {
            const auto* first = dynamic_cast<const GameObject*>(&a);
            const auto* second = dynamic_cast<const GameObject*>(&b);
            return (first ? int(first->X) : 0) - (second ? int(second->X) : 0);
        });
    else
        node = container->GetLast();

    const ClilocLoader* clilocs = ObjectServices().Clilocs();
    // Ends at the count or at the last node, whichever comes first. The step in the loop header
    // also runs after a continue, so node and record stay in pace.
    for (std::uint8_t i = 0; i < count && node; ++i, node = forward ? node->Next : node->Previous) {
        const std::uint32_t price = reader.ReadUInt32BE();
        const std::uint8_t length = reader.ReadUInt8();
        const std::u16string text = reader.ReadRawString(length);
        auto* item = dynamic_cast<Item*>(node);
        // Tested after the record is read; skipping it earlier would give this record's price to
        // the next item.
        if (!item)
            continue;
        item->Price = price;

        std::u16string name;
        std::u16string data;
        std::int32_t number = 0;
        const std::u16string tileName = item->get_ItemData().Name;
        // The name comes from the first source that has one: the item's property list, a cliloc
        // number in the text, the text itself, then the tile name.
        if (world.ObjectPropertiesListManager->TryGetNameAndData(item->Serial, name, data)) {
            item->Name = std::move(name);
        } else if (clilocs && InvariantNumber::TryParse(text, number)) {
            // Tile name and amount are passed as tab-separated arguments: for 20 pieces of a tile
            // called apple, a tab, the name with a colon and a space, a tab, and 20.
            const std::u16string arguments =
                u"\t" + tileName + u": \t" + InvariantNumber::FormatUnsigned(item->Amount);
            item->Name = clilocs->Translate(number, arguments, true);
        } else if (!text.empty()) {
            item->Name = ItemName(clilocs, text);
        } else {
            item->Name = tileName;
        }
    }
}

void VendorPackets::SellList(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint32_t vendorSerial = reader.ReadUInt32BE();
    if (!world.FindMobile(vendorSerial))
        return;
    const std::uint16_t count = reader.ReadUInt16BE();
    const Profile* profile = ProfileManager::Current.get();
    // An empty list opens nothing without a profile or with the classic shop, and a shop already
    // open stays. With the other shop style it goes on and opens an empty window.
    if (count == 0 && (!profile || profile->VesmarClassicShop))
        return;

    // Closes the vendor's buy window as well, since both share kind and serial. It has to come
    // before the Add below, or the new window could be closed in place of the old one.
    Windows().Close(ShopKind, vendorSerial);
    const auto shop = NewShop(vendorSerial, false, 100, 0);
    const ClilocLoader* clilocs = ObjectServices().Clilocs();
    // The count is the server's: entries past the packet's end are not there.
    for (std::uint16_t i = 0; i < count && reader.Position() < reader.Length(); ++i) {
        PacketWindow::ShopLine line;
        line.Serial = reader.ReadUInt32BE();
        line.Graphic = reader.ReadUInt16BE();
        line.Hue = reader.ReadUInt16BE();
        line.Amount = reader.ReadUInt16BE();
        line.Price = reader.ReadUInt16BE();
        const std::u16string text = reader.ReadRawString(reader.ReadUInt16BE());

        std::int32_t number = 0;
        std::u16string data;
        // A text that is a number is a cliloc id, and the line is marked as such. If there is no
        // loader, a placeholder for the number is used.
        if (InvariantNumber::TryParse(text, number)) {
            line.Name = clilocs ? clilocs->GetString(number) : ClilocLoader::MissingText(number);
            line.ClilocName = true;
        } else if (!text.empty()) {
            line.Name = ItemName(clilocs, text);
        } else if (!world.ObjectPropertiesListManager->TryGetNameAndData(line.Serial, line.Name, data)) {
            // The last resort, after the property list had no name for the serial either.
            line.Name = TileName(line.Graphic);
        }
        shop->Stock.push_back(std::move(line));
    }
    Windows().Add(shop);
}

void VendorPackets::CloseVendorInterface(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    // Kind and serial are the whole key, so this closes a buy and a sell window alike.
    Windows().Close(ShopKind, reader.ReadUInt32BE());
}

// The icons are kept on the player, whether or not the buff window is open; the window is just
// told to rebuild. An icon the table does not know is ignored before anything changes.
void VendorPackets::BuffDebuff(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    reader.Skip(4);
    const BuffIconType icon = reader.ReadUInt16BE();
    const std::optional<std::uint16_t> graphic = BuffTable::GraphicOf(icon);
    if (!graphic)
        return;
    const auto window = Windows().Find(BuffKind, 0);
    auto& icons = world.Player->BuffIcons;
    const std::uint16_t count = reader.ReadUInt16BE();
    // A count of 0 means that the buff has ended, and no records follow it.
    if (count == 0) {
        icons.erase(icon);
        if (window)
            window->RequestUpdateContents();
        return;
    }

    const ClilocLoader* clilocs = ObjectServices().Clilocs();
    // Gives an empty text without a loader, so the icon is still stored, with its duration but
    // without words.
    const auto translate = [clilocs](std::uint32_t number, const std::u16string& arguments) {
        return clilocs ? clilocs->Translate(std::int32_t(number), arguments, true) : std::u16string();
    };
    for (std::uint16_t i = 0; i < count && reader.Position() < reader.Length(); ++i) {
        reader.Skip(12);
        const std::uint16_t duration = reader.ReadUInt16BE();
        reader.Skip(3);
        const std::uint32_t titleNumber = reader.ReadUInt32BE();
        const std::uint32_t descriptionNumber = reader.ReadUInt32BE();
        const std::uint32_t thirdNumber = reader.ReadUInt32BE();
        reader.Skip(2);
        // The title's arguments arrive in two reads and are joined, because the description and
        // the third text fall back on them when they have none of their own.
        std::u16string titleArguments = reader.ReadString(TextEncoding::Utf16LE, 2);
        titleArguments += reader.ReadString(TextEncoding::Utf16LE);
        reader.Skip(2);
        const std::u16string descriptionArguments = reader.ReadString(TextEncoding::Utf16LE);
        reader.Skip(2);
        const std::u16string thirdArguments = reader.ReadString(TextEncoding::Utf16LE);

        std::u16string description;
        if (descriptionNumber != 0) {
            description =
                u"\n" + translate(descriptionNumber,
                                  descriptionArguments.empty() ? titleArguments : descriptionArguments);
            // The line break is put in front before the test, so a size below 2 means the
            // translation was empty. Clearing it avoids a blank line in the tooltip.
            if (description.size() < 2)
                description.clear();
        }
        std::u16string third;
        if (thirdNumber != 0) {
            third = translate(thirdNumber, thirdArguments.empty() ? titleArguments : thirdArguments);
            // The break is added only in front of visible text; a blank translation starts no new
            // line.
            if (!StringHelper::TrimWhiteSpace(third).empty())
                third = u"\n" + third;
        }
        std::u16string text = u"<left>";
        text += translate(titleNumber, titleArguments);
        text += description;
        text += third;
        text += u"</left>";

        // The duration is in seconds and the stored expiry is a point in time in milliseconds: 30
        // at time 100000 gives 130000. A duration of 0 means no end, not an end right now.
        const std::int64_t expiry =
            duration == 0 ? BuffIcon::NoDuration : std::int64_t(duration) * 1000 + world.Services().Now();
        // Has to be asked before the assignment, which inserts the icon. The window is rebuilt for
        // a new icon only; a renewed one is replaced in the map without that. Several records in
        // one packet share the icon, so the last one stays.
        const bool added = !icons.contains(icon);
        icons[icon] = BuffIcon(icon, *graphic, expiry, std::move(text));
        if (added && window)
            window->RequestUpdateContents();
    }
}

void VendorPackets::DisplayQuestArrow(World& world, StackDataReader& reader) {
    const bool active = reader.ReadUInt8() != 0;
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    const std::uint32_t serial =
        world.Services().ClientVersion() >= ArrowSerialVersion ? reader.ReadUInt32BE() : 0;
    const auto arrow = Windows().Find(QuestArrowKind, serial);
    if (!active) {
        if (arrow)
            arrow->Dispose();
        return;
    }
    if (arrow) {
        // An arrow already shown is retargeted in place instead of being opened again.
        if (const auto shown = std::dynamic_pointer_cast<PacketWindow>(arrow)) {
            shown->TargetX = x;
            shown->TargetY = y;
        }
        return;
    }
    auto created = std::make_shared<PacketWindow>(QuestArrowKind, serial);
    created->TargetX = x;
    created->TargetY = y;
    Windows().Add(std::move(created));
}

void VendorPackets::DisplayWaypoint(World&, StackDataReader& reader) {
    // Steps over 18 bytes of fixed fields to reach the text.
    reader.Skip(4 + 2 + 2 + 1 + 1 + 2 + 2 + 4);
    (void)reader.ReadString(TextEncoding::Utf16LE);
}

void VendorPackets::RemoveWaypoint(World&, StackDataReader& reader) {
    (void)reader.ReadUInt32BE();
}

void VendorPackets::ClientSpecial(World& world, StackDataReader& reader) {
    WorldMapEntityManager& positions = *world.WorldMapEntityManager;
    const std::uint8_t command = reader.ReadUInt8();
    // Cut short: the dispatcher reports it; nothing is done on default fields.
    if (reader.IsFailed())
        return;
    switch (command) {
    case 0:
        Log::Trace("Client special packet accepted: map positions enabled");
        positions.Acknowledged = true;
        positions.SetEnable(true);
        return;
    case 1:
    case 2: {
        const bool guild = command == 2;
        // Party lists have positions without saying so; a guild list has a byte that tells. When
        // it is 0, the list consists of bare serials.
        const bool located = !guild || reader.ReadUInt8() != 0;
        // A serial of 0 ends the list. Missing fields read as 0, so a packet cut short ends the
        // loop as well.
        for (;;) {
            const std::uint32_t serial = reader.ReadUInt32BE();
            if (serial == 0)
                break;
            // No position follows here, so the next four bytes are already the next serial.
            if (!located)
                continue;
            const std::uint16_t x = reader.ReadUInt16BE();
            const std::uint16_t y = reader.ReadUInt16BE();
            const std::uint8_t facet = reader.ReadUInt8();
            // Guild entries have one more byte than party entries; party members are passed on
            // with 0.
            const std::uint8_t hits = guild ? reader.ReadUInt8() : 0;
            positions.AddOrUpdate(serial, x, y, hits, facet, guild, {}, true);
        }
        // Comes after the loop, when the entries in the list have been updated; run earlier, it
        // would take them for outdated ones.
        positions.RemoveUnupdatedWEntity();
        return;
    }
    case 0xFE: {
        // The answer belongs to this connection: after a relay or reconnect it is not sent.
        NetClient& net = world.Net();
        // The number is copied into the action while the client is held by reference, so the two
        // can differ when the action runs: queued under connection 3 and run under 4, the answer
        // is dropped. The client itself must outlive the queued action.
        const std::int32_t connection = net.ConnectionNumber();
        SessionServices().EnqueueAction(AnswerDelay, [&net, connection] {
            if (net.ConnectionNumber() != connection) {
                Log::Trace("Reriv ACK dropped: the connection changed");
                return;
            }
            Log::Info("Reriv ACK sent");
            NetClientExt::Send_RerivACK(net);
        });
        return;
    }
    default:
        return;
    }
}
