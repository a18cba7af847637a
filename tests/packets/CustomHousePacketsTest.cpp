// Tests of the custom house design packet through ParsePackets: plane headers, the three record modes and
// level heights, the grid of mode 2, wraps, damaged and cut planes, and the follow-ups.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "game/House.h"
#include "game/Item.h"
#include "game/Multi.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t HouseSerial = 0x40000500;

Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    compress(out.data(), &size, raw.data(), uLong(raw.size()));
    out.resize(size);
    return out;
}

// One plane: its header (mode, level, both lengths) and block. `inflated` < 0 takes the raw size.
Bytes Plane(std::uint8_t mode, std::uint8_t level, const Bytes& raw, const Bytes* block = nullptr,
            int inflated = -1) {
    const Bytes packed = block ? *block : Deflate(raw);
    const auto d = std::uint32_t(inflated < 0 ? raw.size() : std::size_t(inflated));
    const auto c = std::uint32_t(packed.size());
    Bytes out{std::uint8_t(mode << 4 | level), std::uint8_t(d & 0xFF), std::uint8_t(c & 0xFF),
              std::uint8_t(((d >> 8) & 0xF) << 4 | ((c >> 8) & 0xF))};
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

Bytes Design(const std::vector<Bytes>& planes, std::uint8_t count = 0xFF) {
    PacketBuilder p = PacketBuilder::Variable(0xD8);
    p.U8(0).U8(0).U32(HouseSerial).U32(7).U32(0).U8(count == 0xFF ? std::uint8_t(planes.size()) : count);
    for (const Bytes& plane : planes)
        p.Raw(plane);
    return p.Build();
}

class CustomHousePacketsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit.world.EnterWorld();
        Item& item = kit.world->GetOrCreateItem(HouseSerial);
        item.IsMulti = true;
        item.X = 100;
        item.Y = 100;
        item.MultiInfo = Item::MultiBounds{-3, -4, 3, 5};
        house = &item;
    }
    // The custom components as (x, y, z, graphic), in placing order.
    std::vector<std::tuple<int, int, int, int>> Placed() {
        std::vector<std::tuple<int, int, int, int>> out;
        if (House* h = kit.world->HouseManager->TryGetHouse(HouseSerial))
            for (const auto& c : h->Components)
                if (c->IsCustom && !c->IsDestroyed)
                    out.emplace_back(c->X, c->Y, c->Z, c->Graphic);
        return out;
    }

    TestSupport::PacketHandlerKit kit;
    Item* house = nullptr;
};

TEST_F(CustomHousePacketsTest, ModesPlaceTheirRecordsAtTheirHeights) {
    Bytes grid(13 * 2, 0);
    grid[12 * 2 + 1] = 0x11; // index 12 of 11 rows: column 1, row 1
    kit.Feed(Design({
        Plane(0, 0, {0x00, 0x21, 0x01, 0xFE, 0x05, 0xAA, 0xBB}), // one record, two bytes over
        Plane(1, 5, {0x00, 0x22, 0x00, 0x00}),
        Plane(1, 8, {0x00, 0x23, 0x01, 0x01}),
        Plane(2, 0, grid),
    }));
    EXPECT_EQ(Placed(),
              (std::vector<std::tuple<int, int, int, int>>{
                  {101, 98, 5, 0x21}, {100, 100, 7, 0x22}, {101, 101, 67, 0x23}, {98, 97, 0, 0x11}}));
    House* h = kit.world->HouseManager->TryGetHouse(HouseSerial);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Revision, 7);
    EXPECT_TRUE(h->HasCustomDesign);

    // The same design again replaces the pieces rather than adding to them.
    kit.Feed(Design({Plane(1, 5, {0x00, 0x22, 0x00, 0x00})}));
    EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(CustomHousePacketsTest, TheGridOfTheFirstFloorsStartsInsideTheBoundsAndHeightsWrap) {
    house->Z = 120;
    // Levels 1-4: one tile in on both axes, 9 - (-4) = 9 rows; index 9 is column 1, row 0.
    Bytes grid(10 * 2, 0);
    grid[9 * 2 + 1] = 0x31;
    kit.Feed(Design({Plane(2, 4, grid)}));
    EXPECT_EQ(Placed(), (std::vector<std::tuple<int, int, int, int>>{{99, 97, 120 + 67 - 256, 0x31}}));

    // Equal minY and maxY leave the first floors without rows: nothing placed, nothing fails.
    house->MultiInfo = Item::MultiBounds{-2, 3, 2, 3};
    kit.Feed(Design({Plane(2, 2, Bytes(8, 0x11))}));
    EXPECT_TRUE(Placed().empty());
}

TEST_F(CustomHousePacketsTest, EmptyDamagedAndCutPlanesKeepWhatCameBefore) {
    const Bytes garbage{1, 2, 3, 4, 5};
    kit.Feed(Design({
        Plane(1, 1, {0x00, 0x41, 0x00, 0x00}),
        // Compressed length 0 with a decompressed length of 300: only the header is consumed.
        Bytes{0x10, 0x2C, 0x00, 0x10},
        Plane(1, 1, {0x00, 0x42, 0x00, 0x00}, &garbage, 4),
        // A stream shorter than it claims: only its real records count.
        Plane(1, 1, {0x00, 0x43, 0x01, 0x00}, nullptr, 8),
    }));
    EXPECT_EQ(Placed(),
              (std::vector<std::tuple<int, int, int, int>>{{100, 100, 7, 0x41}, {101, 100, 7, 0x43}}));

    auto minimap = kit.windows.Open(WindowKind::MiniMap, 0);
    Bytes cut = Plane(1, 1, {0x00, 0x44, 0x00, 0x00});
    cut.resize(cut.size() - 3);
    kit.Feed(Design({Plane(1, 1, {0x00, 0x45, 0x00, 0x00}), cut}));
    EXPECT_EQ(Placed(), (std::vector<std::tuple<int, int, int, int>>{{100, 100, 7, 0x45}}));
    EXPECT_TRUE(kit.log.Contains("runs past the end of the packet"));
    EXPECT_EQ(minimap->refreshes, 1) << "the follow-ups still run";

    // More planes announced than sent: the missing ones are empty.
    kit.Feed(Design({Plane(1, 1, {0x00, 0x46, 0x00, 0x00})}, 5));
    EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(CustomHousePacketsTest, AHouseWithoutItsMultiOrBoundsPlacesNothing) {
    house->MultiInfo.reset();
    kit.Feed(Design({Plane(1, 1, {0x00, 0x41, 0x00, 0x00})}));
    EXPECT_EQ(kit.world->HouseManager->TryGetHouse(HouseSerial), nullptr);

    house->MultiInfo = Item::MultiBounds{};
    kit.Feed(Design({Plane(1, 1, {0x00, 0x41, 0x00, 0x00})}));
    EXPECT_NE(kit.world->HouseManager->TryGetHouse(HouseSerial), nullptr);
    EXPECT_TRUE(Placed().empty());
    EXPECT_TRUE(kit.log.Contains("Invalid multi dimentions"));
}

} // namespace
