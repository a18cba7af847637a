// Decoding a custom house design of 30 planes (about 7,500 pieces) through the packet handlers.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <vector>

#include "game/Item.h"
#include "game/World.h"
#include "support/PacketHandlerKit.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t HouseSerial = 0x40000500;

// Builds the packet once for all iterations. The last header byte, 30, is the number of planes and
// has to match the loop below.
Bytes Design() {
    TestSupport::PacketBuilder p = TestSupport::PacketBuilder::Variable(0xD8);
    p.U8(0).U8(0).U32(HouseSerial).U32(1).U32(0).U8(30);
    for (int plane = 0; plane < 30; ++plane) {
        // Mode 1: 250 records of 4 bytes, 1,000 bytes inflated.
        Bytes raw;
        for (int i = 0; i < 250; ++i) {
            // Offsets run from -7 to 7 and from -8 to 8, stored as bytes, so -7 becomes 0xF9.
            // Record 249 lands on 2, 8.
            raw.insert(raw.end(), {0x00, std::uint8_t(0x10 + i % 64), std::uint8_t(i % 15 - 7),
                                   std::uint8_t(i / 15 - 8)});
        }
        // compress needs room for the worst case and then writes the real length back into size,
        // which trims the buffer.
        uLongf size = compressBound(uLong(raw.size()));
        Bytes packed(size);
        compress(packed.data(), &size, raw.data(), uLong(raw.size()));
        packed.resize(size);
        const auto d = std::uint32_t(raw.size());
        const auto c = std::uint32_t(packed.size());
        // The first byte holds mode 1 above a plane number from 1 to 15: plane 0 gives 0x11 and
        // plane 29 gives 0x1F. Both lengths have 12 bits, with their high nibbles sharing the
        // fourth byte, so neither may reach 4096; 1000 is 0x3E8, stored as 0xE8 and 3.
        p.U8(std::uint8_t(1 << 4 | (plane % 15 + 1)))
            .U8(std::uint8_t(d & 0xFF))
            .U8(std::uint8_t(c & 0xFF))
            .U8(std::uint8_t(((d >> 8) & 0xF) << 4 | ((c >> 8) & 0xF)));
        p.Raw(packed);
    }
    return p.Build();
}

void CustomHouseDecode(benchmark::State& state) {
    TestSupport::PacketHandlerKit kit;
    kit.world.EnterWorld();
    Item& item = kit.world->GetOrCreateItem(HouseSerial);
    item.IsMulti = true;
    item.X = 1000;
    item.Y = 1000;
    // The same range as the offsets in Design, so every piece falls within the house.
    item.MultiInfo = Item::MultiBounds{-7, -8, 7, 8};
    const Bytes packet = Design();
    for (auto _ : state)
        benchmark::DoNotOptimize(kit.Feed(packet));
    state.counters["bytes"] = double(packet.size());
}
BENCHMARK(CustomHouseDecode)->Unit(benchmark::kMillisecond);

} // namespace
