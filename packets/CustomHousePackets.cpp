// CustomHousePackets: the custom house design packet 0xD8: planes of zlib-compressed tile records placed as
// the house's custom components, then the designer, the mini map, the roof limits and the boat steps.
#include "packets/CustomHousePackets.h"

#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <vector>

#include "base/io/StackDataReader.h"
#include "base/io/ZLib.h"
#include "base/maps/StaticTiles.h"
#include "core/Log.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/BoatMovingManager.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/HouseManager.h"
#include "packets/PacketHandlers.h"
#include "scenes/GameScene.h"

namespace {

// Rebuilds a house's custom design from one packet. CustomHouse finds or creates the house, clears
// its old components and walks the planes, handing each compressed block to
// ReadUnsafeCustomHouseData, which inflates it and adds one component per non-empty tile. The
// views that depend on the design are refreshed only after the last plane. Planes inflating to at
// most 1024 bytes use a stack buffer of this size, larger ones the heap.
constexpr std::int32_t StackPlaneSize = 1024;
constexpr WindowKind MiniMapKind = WindowKind::MiniMap;

std::int32_t LevelHeight(std::int32_t level) {
    // Levels repeat in groups of four, 20 apart from 7: levels 1 to 4 give 7, 27, 47 and 67, and
    // level 5 gives 7 again.
    return level == 0 ? 0 : ((level - 1) % 4) * 20 + 7;
}

} // namespace

CustomHousePackets::CustomHousePackets(IWindowRegistry& windows,
                                       const PacketServiceSlot<ISessionPacketServices>& session)
    : windows_(windows), session_(session) {}

void CustomHousePackets::Register(PacketHandlers& handlers) {
    handlers.Add(0xD8, *this, &CustomHousePackets::CustomHouse);
}

void CustomHousePackets::CustomHouse(World& world, StackDataReader& reader) {
    reader.ReadUInt8();
    reader.ReadUInt8();
    const std::uint32_t serial = reader.ReadUInt32BE();
    const auto found = world.Items.find(serial);
    Item* item = found != world.Items.end() ? found->second.get() : nullptr;
    const std::uint32_t revision = reader.ReadUInt32BE();
    // The item must already be known as a multi, since its position and bounds place the tiles;
    // otherwise the packet is dropped.
    if (!item || !item->IsMulti || !item->MultiInfo)
        return;
    reader.Skip(4);

    House* house = world.HouseManager->TryGetHouse(serial);
    if (house) {
        house->ClearComponents(true);
        house->Revision = std::int32_t(revision);
        house->HasCustomDesign = true;
    } else {
        // Stored in Houses at once, with the raw pointer kept for the rest of the call while the
        // map owns the house.
        auto made = std::make_unique<House>(world, serial, std::int32_t(revision), true);
        house = made.get();
        world.HouseManager->Houses[serial] = std::move(made);
    }

    const Item::MultiBounds bounds = *item->MultiInfo;
    // Bounds that are all zero give the planes no area to be laid out in, so none are read.
    if (bounds.MinX == 0 && bounds.MinY == 0 && bounds.MaxX == 0 && bounds.MaxY == 0) {
        Log::Warn(
            "[CustomHouse (0xD8) - Invalid multi dimentions. Maybe missing some installation required files");
        return;
    }

    const std::int32_t planes = reader.ReadUInt8();
    house->ClearCustomHouseComponents(0);
    const std::span<const std::uint8_t> packet = reader.Data();
    for (std::int32_t plane = 0; plane < planes; ++plane) {
        const std::int32_t start = reader.Position();
        const std::uint32_t header = reader.ReadUInt32BE();
        // A failed read that did not move the position means the data is used up, whatever count
        // the packet announced.
        if (reader.IsFailed() && reader.Position() == start)
            break; // no header left: the missing planes read as empty
        // Mode and level take the top two nibbles; each 12-bit length has its low byte higher up
        // and its high nibble in the last byte. Header 0x21408010 gives mode 2, level 1, inflated
        // 0x140 or 320, and compressed 0x080 or 128.
        const std::int32_t mode = std::int32_t(header >> 28);
        const std::int32_t level = std::int32_t((header >> 24) & 0xF);
        const std::int32_t inflated = std::int32_t(((header >> 16) & 0xFF) | ((header & 0xF0) << 4));
        const std::int32_t compressed = std::int32_t(((header >> 8) & 0xFF) | ((header & 0x0F) << 8));
        if (compressed == 0)
            continue;
        const std::int32_t position = reader.Position();
        // Added in 64 bits so the sum cannot overflow. The loop stops instead of skipping the
        // plane, because the next header would lie beyond the end too.
        if (std::int64_t(position) + compressed > std::int64_t(packet.size())) {
            Log::Warn(
                fmt::format("CustomHouse (0xD8): plane {} of house {:08X} runs past the end of the packet",
                            plane, serial));
            break;
        }
        ReadUnsafeCustomHouseData(world, packet.subspan(std::size_t(position), std::size_t(compressed)),
                                  inflated, level, mode, bounds.MinX, bounds.MinY, bounds.MaxY, *item,
                                  *house);
        // Advances by the announced size even if the block gave no tiles, so one damaged plane
        // does not shift those after it.
        reader.Skip(compressed);
    }

    if (HouseCustomizationManager* designer = world.HouseCustomizationManager.get()) {
        designer->GenerateFloorPlace();
        designer->UpdateWindow();
    }
    Windows().Refresh(MiniMapKind, 0);
    // The roof limits matter only when the player stands in this very house and a game scene is
    // showing.
    if (world.Player && world.HouseManager->EntityIntoHouse(serial, world.Player.get()))
        if (auto* scene = dynamic_cast<GameScene*>(SessionServices().CurrentScene()))
            scene->WorldList().UpdateMaxDrawZ(true);
    world.BoatMovingManager->ClearSteps(serial);
}

void CustomHousePackets::ReadUnsafeCustomHouseData(World& world, std::span<const std::uint8_t> block,
                                                   std::int32_t inflatedLength, std::int32_t level,
                                                   std::int32_t mode, std::int32_t minX, std::int32_t minY,
                                                   std::int32_t maxY, Item& item, House& house) {
    const bool movable = item.get_ItemData().get_IsMultiMovable();
    std::array<std::uint8_t, StackPlaneSize> small{};
    std::vector<std::uint8_t> large;
    std::uint8_t* buffer = small.data();
    // The length field has 12 bits, so the heap buffer needs 4095 bytes at most.
    if (inflatedLength > StackPlaneSize) {
        large.resize(std::size_t(inflatedLength));
        buffer = large.data();
    }
    // Only the bytes the stream really gave count; a damaged stream gives an empty plane.
    const std::int32_t length =
        ZLib::Inflate(block.data(), std::int32_t(block.size()), buffer, inflatedLength);
    if (length <= 0)
        return;

    // Offsets are relative to the house item. Graphic 0 marks an empty cell and adds nothing,
    // though in mode 2 it still takes up its place in the grid.
    const auto place = [&](std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z) {
        if (graphic == 0)
            return;
        std::unique_ptr<Multi> component = Multi::Create(world, graphic);
        component->Hue = 0;
        component->IsCustom = true;
        component->IsMovable = movable;
        component->X = std::uint16_t(item.X + x);
        component->Y = std::uint16_t(item.Y + y);
        component->Z = std::int8_t(item.Z + z);
        component->IsPositionChanged = true;
        // Done while component still owns the object, since the push_back below moves it into the
        // house.
        component->AddToTile(component->X, component->Y);
        house.Components.push_back(std::move(component));
    };
    // High byte first: 0x12 0x34 reads as 0x1234. The loops below make sure both bytes lie within
    // length.
    const auto graphicAt = [&](std::int32_t at) { return std::uint16_t(buffer[at] << 8 | buffer[at + 1]); };
    const std::int32_t height = LevelHeight(level);

    switch (mode) {
    case 0:
        // Five-byte records carry graphic, x, y and z, the offsets signed, so 0xFE means -2. A
        // trailing partial record is ignored: 12 bytes give two tiles.
        for (std::int32_t at = 0; at + 5 <= length; at += 5)
            place(graphicAt(at), std::int8_t(buffer[at + 2]), std::int8_t(buffer[at + 3]),
                  std::int8_t(buffer[at + 4]));
        break;
    case 1:
        // Four-byte records leave z out, and the plane's level supplies the height.
        for (std::int32_t at = 0; at + 4 <= length; at += 4)
            place(graphicAt(at), std::int8_t(buffer[at + 2]), std::int8_t(buffer[at + 3]), height);
        break;
    case 2: {
        // Records are bare graphics, and the index gives the position, filling y first and then
        // moving on in x. With minX and minY -3 and maxY 3, level 1 starts at -2, -2 with 6 rows,
        // so index 7 lands on x -1, y -1.
        std::int16_t firstX = std::int16_t(minX);
        std::int16_t firstY = std::int16_t(minY);
        std::int32_t rows = std::int16_t(maxY - minY + 1);
        // Level 0 has one row more than the bounds, levels 1 to 4 are inset by one tile, and
        // higher levels use the bounds as they are: 8, 6 and 7 rows for y from -3 to 3.
        if (level == 0) {
            rows = std::int16_t(maxY - minY + 2);
        } else if (level <= 4) {
            firstX = std::int16_t(firstX + 1);
            firstY = std::int16_t(firstY + 1);
            rows = std::int16_t(maxY - minY);
        }
        // A grid without rows has nowhere to put its tiles.
        if (rows <= 0)
            break;
        for (std::int32_t index = 0; index * 2 + 2 <= length; ++index) {
            const auto x = std::int8_t(firstX + index / rows);
            const auto y = std::int8_t(firstY + index % rows);
            place(graphicAt(index * 2), x, y, height);
        }
        break;
    }
    // Other modes place nothing, and the caller still skips their bytes.
    default:
        break;
    }
}
