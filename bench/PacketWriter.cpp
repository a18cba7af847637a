// The packet writer building a 64-byte packet; counts heap allocations.
#include "base/io/StackDataWriter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "CountingNew.h"

using CountingNew::allocations;

namespace {

// A 64-byte packet in the common form: id, length, numbers, a fixed code
// page 1252 name and a UTF-16 text, then the length patched in.
void Build(const std::u16string& name, const std::u16string& text) {
    StackDataWriter writer(64);
    writer.WriteUInt8(0xBF);
    writer.WriteZero(2);
    writer.WriteUInt16BE(0x0013);
    writer.WriteUInt32BE(0x40001234);
    writer.WriteUInt8(1);
    writer.WriteASCII(name, 30);
    writer.WriteString(TextEncoding::Utf16BE, text, 10);
    writer.WriteUInt32BE(0);
    writer.Seek(1, 0);
    writer.WriteUInt16BE(static_cast<std::uint16_t>(writer.get_BytesWritten()));
    benchmark::DoNotOptimize(writer.get_BufferWritten().data());
}

void PacketWriter64Bytes(benchmark::State& state) {
    const std::u16string name = u"Vendor of fine goods";
    const std::u16string text = u"Buy now";
    Build(name, text); // the pool's first buffer is the only allocation
    const long before = allocations.load();
    for (auto _ : state)
        Build(name, text);
    const long during = allocations.load() - before;
    state.counters["allocs/iter"] = static_cast<double>(during) / static_cast<double>(state.iterations());
    if (during != 0)
        state.SkipWithError("the writer allocated in steady state");
}
BENCHMARK(PacketWriter64Bytes);

} // namespace
