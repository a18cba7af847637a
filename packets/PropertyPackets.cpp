// PropertyPackets: property lists: the request queue and its per-frame flush (with the house design
// requests), the revision answer 0xDC and the list 0xD6 with its colour wrappers and side numbers.
#include "packets/PropertyPackets.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/clilocs/ClilocLoader.h"
#include "base/io/StackDataReader.h"
#include "base/text/InvariantNumber.h"
#include "core/Log.h"
#include "features/misc/VesmarTooltipText.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "network/NetClientExtMenus.h"
#include "network/NetClientExtVendors.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketWindow.h"

namespace {

// Keeps the client's property lists up to date. A revision notice that differs from the stored one
// queues its serial, and SendReraVedodaRequests later turns the queue into requests. The list that
// comes back is translated line by line, coloured, cleared of repeats and stored, with the first
// line as the name and the rest as the data. That name also goes to the item itself and, for
// vendor stock, to the matching line of an open shop window.
constexpr std::uint32_t BatchedRequestVersion = 0x05000900; // 5.0.9.0
// Versions hold one part per byte, so plain comparison orders them: 0x06, 0x00, 0x0E, 0x03 is
// 6.0.14.3.
constexpr std::uint32_t BlueLineVersion = 0x06000E03;       // 6.0.14.3
constexpr std::uint32_t StrengthRequirement = 1061170;
// An item counts as vendor stock when the item directly holding it has a layer from 26 to 28, both
// ends included.
constexpr std::uint8_t FirstVendorLayer = 26;
constexpr std::uint8_t LastVendorLayer = 28;

constexpr std::u16string_view CloseTag = u"</basefont>";

// The opening tag a line of this number is wrapped in; empty for none.
std::u16string_view ColourTag(std::uint32_t number, std::u16string_view argument, const World& world) {
    switch (number) {
    case StrengthRequirement: {
        // Red only when the requirement exceeds the player's strength: "80" against 60 is
        // coloured, "60" against 60 is not. Without a player, or with an argument that is no
        // number, the line stays plain.
        std::int32_t required = 0;
        const bool tooWeak = world.Player && InvariantNumber::TryParse(argument, required) &&
                             required > std::int32_t(world.Player->Strength);
        return tooWeak ? u"<basefont color=#FF0000>" : u"";
    }
    case 1062613:
        return u"<basefont color=#FFCC33>";
    case 1080418:
        return world.Services().ClientVersion() >= BlueLineVersion ? u"<basefont color=#40a4fe>" : u"";
    case 1159561:
        return u"<basefont color=#b66dff>";
    default:
        return u"";
    }
}

// The second of exactly two non-empty pieces between '#' signs, as a signed number; else 0.
std::int32_t SideNumber(std::u16string_view argument) {
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    while (start <= argument.size()) {
        // Without a further '#', find returns npos and the minimum cuts it to the end of the text;
        // start then passes the size and the loop ends. Thus "#12#34" gives the pieces "12" and
        // "34", and the result 34, while "#12" gives one piece and 0.
        const std::size_t end = std::min(argument.find(u'#', start), argument.size());
        if (end > start)
            pieces.push_back(argument.substr(start, end - start));
        start = end + 1;
    }
    std::int32_t side = 0;
    if (pieces.size() != 2 || !InvariantNumber::TryParse(pieces[1], side))
        return 0;
    return side;
}

// A line as it will be shown, colour tags included, with the number it came from and its side
// number, 0 when it has none.
struct Line {
    std::u16string text;
    std::uint32_t number = 0;
    std::int32_t side = 0;
};

} // namespace

PropertyPackets::PropertyPackets(IWindowRegistry& windows,
                                 const PacketServiceSlot<IObjectPacketServices>& objects)
    : windows_(windows), objects_(objects) {}

void PropertyPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0xD6, *this, &PropertyPackets::ReraVedoda);
    handlers.Add(0xDC, *this, &PropertyPackets::OPLInfo);
}

void PropertyPackets::AddReraVedodaRequest(std::uint32_t serial) {
    // A serial waits in the queue once, however many notices arrive before the flush, and keeps
    // its first place.
    if (std::find(reraVedodaRequests_.begin(), reraVedodaRequests_.end(), serial) ==
        reraVedodaRequests_.end())
        reraVedodaRequests_.push_back(serial);
}

void PropertyPackets::SendReraVedodaRequests(World& world) {
    NetClient& net = world.Net();
    // An unset hook counts as not held. While held, the serials stay queued for a later call.
    const bool held = AssistantBackgroundHeld && AssistantBackgroundHeld();
    if (world.ClientFeatures.get_AllowsTooltips() && !reraVedodaRequests_.empty() && !held) {
        if (world.Services().ClientVersion() < BatchedRequestVersion) {
            for (const std::uint32_t serial : reraVedodaRequests_)
                NetClientExt::Send_ReraVedodaRequest_Old(net, serial);
            reraVedodaRequests_.clear();
        } else {
            NetClientExt::Send_ReraVedodaRequest(net, reraVedodaRequests_);
        }
    }
    // Outside the test above: house design requests go out even when tooltips are off or the hook
    // holds the property requests back.
    if (!CustomHouseRequests.empty()) {
        for (const std::uint32_t serial : CustomHouseRequests)
            NetClientExt::Send_CustomHouseDataRequest(net, serial);
        CustomHouseRequests.clear();
    }
}

void PropertyPackets::OPLInfo(World& world, StackDataReader& reader) {
    if (!world.ClientFeatures.get_AllowsTooltips())
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint32_t revision = reader.ReadUInt32BE();
    // Nothing is sent from here; the serial waits for the next SendReraVedodaRequests.
    if (!world.ObjectPropertiesListManager->IsRevisionEquals(serial, revision))
        AddReraVedodaRequest(serial);
}

void PropertyPackets::ReraVedoda(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    if (reader.ReadUInt16BE() > 1)
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    reader.Skip(2);
    const std::uint32_t revision = reader.ReadUInt32BE();

    // May stay null when the serial is in neither table. The list is stored all the same, only
    // without an object to name.
    Entity* object = nullptr;
    bool isMobile = false;
    if (const auto mobile = world.Mobiles.find(serial); mobile != world.Mobiles.end() && mobile->second) {
        object = mobile->second.get();
        isMobile = true;
    } else {
        // A serial in the mobile range that is missing from Mobiles is only warned about, then
        // still looked up among the items.
        if (SerialHelper::IsMobile(serial))
            Log::Warn("Searching a mobile into World.Items from ReraVedoda packet");
        if (const auto item = world.Items.find(serial); item != world.Items.end() && item->second)
            object = item->second.get();
    }

    const ClilocLoader* clilocs = ObjectServices().Clilocs();
    std::vector<Line> lines;
    while (reader.Position() < reader.Length()) {
        const std::uint32_t number = reader.ReadUInt32BE();
        if (number == 0)
            break;
        const std::uint16_t length = reader.ReadUInt16BE();
        // The length counts bytes and UTF-16 takes two per unit, so a length of 12 reads 6 units.
        const std::u16string argument =
            length > 0 ? reader.ReadString(TextEncoding::Utf16LE, length / 2) : std::u16string();
        // Skipped only after the argument has been read, so the reader already stands at the next
        // line's number. Without a loader every line is skipped and an empty list is stored.
        if (!clilocs || !clilocs->GetString(std::int32_t(number), std::nullopt))
            continue;
        std::u16string text = clilocs->Translate(std::int32_t(number), argument);
        text = VesmarTooltipText::Line(text, lines.empty(), isMobile);
        const std::u16string_view tag = ColourTag(number, argument, world);
        if (!tag.empty())
            text = std::u16string(tag) + text + std::u16string(CloseTag);

        // Compared after colouring, as the stored texts carry their tags too. The later copy wins
        // and moves to the end: A, B, A becomes B, A.
        const auto same = std::find_if(lines.begin(), lines.end(), [&](const Line& line) {
            return line.number == number && line.text == text;
        });
        if (same != lines.end())
            lines.erase(same);
        lines.push_back({std::move(text), number, SideNumber(argument)});
    }

    Item* vendorItem = nullptr;
    if (auto* item = isMobile ? nullptr : dynamic_cast<Item*>(object)) {
        const auto holder = world.Items.find(item->Container);
        if (holder != world.Items.end() && holder->second && holder->second->Layer >= FirstVendorLayer &&
            holder->second->Layer <= LastVendorLayer)
            vendorItem = item;
    }

    std::u16string name;
    std::u16string data;
    std::int32_t nameNumber = 0;
    std::vector<std::int32_t> numbers;
    numbers.reserve(lines.size());
    for (const Line& line : lines)
        numbers.push_back(std::int32_t(line.number));
    if (!lines.empty()) {
        name = lines.front().text;
        if (object && !isMobile) {
            object->Name = name;
            // A side number of 1 or more replaces the line's own number as the name's number; 0 or
            // a negative one leaves it.
            nameNumber = lines.front().side >= 1 ? lines.front().side : std::int32_t(lines.front().number);
        }
        // Starts at 1 because the first line is the name: lines A, B, C give the name A and the
        // data B and C, parted by one line feed.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (i > 1)
                data += u'\n';
            data += lines[i].text;
        }
    }
    world.ObjectPropertiesListManager->Add(serial, revision, name, data, nameNumber, std::move(numbers));

    // Comes after the Add, so a spellbook window that refreshes now finds the new list.
    Windows().Refresh(WindowKind::Spellbook, serial);
    if (vendorItem)
        if (const auto shop = std::dynamic_pointer_cast<PacketWindow>(
                Windows().Find(WindowKind::Shop, vendorItem->get_RootContainer())))
            for (PacketWindow::ShopLine& line : shop->Stock)
                if (line.Serial == vendorItem->Serial) {
                    // The record is changed before the callback, which receives the line with its
                    // new name. The callback is tested first because calling an empty
                    // std::function throws.
                    line.Name = name;
                    if (shop->LineNamed)
                        shop->LineNamed(line);
                }
}
