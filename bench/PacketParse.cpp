// ParsePackets over 1 MB of mixed small packets, and over 1 MB of 3000-byte packets, fed in
// 4096-byte frames; packets/s, MB/s and heap allocations per packet after warm-up. The long packets
// show the copy out of the receive ring: one that lies whole in the ring is read in place.
#include "packets/PacketHandlers.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "base/io/StackDataReader.h"
#include "game/NullWorldServices.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "packets/PacketLogger.h"
#include "support/PacketBuilder.h"

#include "CountingNew.h"

using CountingNew::allocations;

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t StreamSize = 1 << 20;
constexpr std::size_t FrameSize = 4096;

// Pings, deletes, talk of a few lengths, ignored and unknown ids, cut across frame edges.
Bytes MixedStream(std::size_t& packets) {
    const Bytes mix[] = {
        PacketBuilder::Fixed(0x73).U8(1).Build(),
        PacketBuilder::Fixed(0x1D).U32(0x40001234).Build(),
        PacketBuilder::Variable(0xAE).U32(0x00000100).U16(0x0481).Utf16(u"hail, traveller").Build(),
        PacketBuilder::Fixed(0x32).U8(0).Build(),
        PacketBuilder::Variable(0xDE).U32(0x00000100).U8(1).U32(7).Build(),
        PacketBuilder::Fixed(0x4F).U8(9).Build(),
        PacketBuilder::Variable(0x1C).Zero(40).Build(),
    };
    Bytes stream;
    packets = 0;
    for (std::size_t i = 0; stream.size() < StreamSize; ++i) {
        const Bytes& packet = mix[i % std::size(mix)];
        stream.insert(stream.end(), packet.begin(), packet.end());
        ++packets;
    }
    return stream;
}

// Talk of 3000 bytes: most lie whole in the ring, a few wrap round its end.
Bytes LongStream(std::size_t& packets) {
    const Bytes talk = PacketBuilder::Variable(0x1C).Zero(3000 - 3).Build();
    Bytes stream;
    packets = 0;
    while (stream.size() < StreamSize) {
        stream.insert(stream.end(), talk.begin(), talk.end());
        ++packets;
    }
    return stream;
}

void Parse(benchmark::State& state, Bytes (*makeStream)(std::size_t&)) {
    NetClient client;
    client.Load(0x07003200, 0);
    NullWorldServices services;
    World world(services, client);
    PacketLogger logger; // off, as in normal play
    PacketHandlers handlers(nullptr, &logger);
    std::int64_t read = 0;
    const auto reading = [&read](World&, StackDataReader& reader) { read += reader.ReadUInt8(); };
    for (std::uint8_t id : {0x73, 0x1D, 0xAE, 0x1C})
        handlers.Add(id, reading);

    std::size_t perPass = 0;
    const Bytes stream = makeStream(perPass);
    const auto pass = [&] {
        int handled = 0;
        for (std::size_t at = 0; at < stream.size(); at += FrameSize)
            handled += handlers.ParsePackets(
                client, world, std::span(stream).subspan(at, std::min(FrameSize, stream.size() - at)));
        return handled;
    };
    pass(); // warm-up: the rings and the packet buffer reach their sizes

    const long before = allocations.load();
    std::int64_t handled = 0;
    for (auto _ : state)
        handled += pass();
    const long during = allocations.load() - before;
    benchmark::DoNotOptimize(read);

    state.SetItemsProcessed(handled);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
    state.counters["packets/s"] =
        benchmark::Counter(static_cast<double>(handled), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(state.iterations() * stream.size()) / 1e6,
                                                benchmark::Counter::kIsRate);
    state.counters["allocs/packet"] =
        static_cast<double>(during) / static_cast<double>(std::max<std::int64_t>(handled, 1));
    if (static_cast<std::size_t>(handled) != perPass * state.iterations())
        state.SkipWithError("not every packet was handled");
    else if (during != 0)
        state.SkipWithError("the dispatcher allocated in steady state");
}
void ParsePackets1MBOfMixedSmallPackets(benchmark::State& state) {
    Parse(state, MixedStream);
}
BENCHMARK(ParsePackets1MBOfMixedSmallPackets)->Unit(benchmark::kMillisecond);

void ParsePackets1MBOf3000BytePackets(benchmark::State& state) {
    Parse(state, LongStream);
}
BENCHMARK(ParsePackets1MBOf3000BytePackets)->Unit(benchmark::kMillisecond);

} // namespace
