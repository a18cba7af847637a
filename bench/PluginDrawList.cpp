// The checks of a plug-in draw list of a thousand records (buffers made once, then refilled and
// drawn as a plug-in does every frame), without a GPU; records per second.
#include "assistant/plugins/PluginDrawCommands.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "assistant/plugins/PluginDrawRecord.h"
#include "assistant/plugins/PluginResources.h"

namespace {

// Builds a list of raw draw records once and times only its check, which must pass all of them.
// Put copies a value into a record's bytes at a given offset, and the type of the value decides
// how many bytes are written: a plain number fills four, an address must be cast to 64 bits to
// fill eight. Record makes the blank record that the Put calls then complete.
template <typename T>
void Put(PluginDrawRecord& record, std::size_t offset, T value) {
    std::memcpy(record.bytes + offset, &value, sizeof value);
}

PluginDrawRecord Record(std::int32_t kind, std::uint64_t id) {
    PluginDrawRecord record;
    // Clearing first makes every field that is not set later read as zero instead of leftover
    // memory.
    std::memset(record.bytes, 0, sizeof record.bytes);
    Put(record, 0, kind);
    Put(record, 8, id);
    return record;
}

void DrawListOfAThousandRecords(benchmark::State& state) {
    // The records carry the addresses of these two arrays as plain integers, so the arrays must
    // stay alive for as long as the list is checked.
    static std::int32_t elements[8] = {0, 2, 0, 0, 12, 4, 1, 0};
    static std::uint8_t bytes[4096] = {};
    std::vector<PluginDrawRecord> list;
    PluginDrawRecord vertices = Record(PluginDrawRecord::CreateVertexBuffer, 1);
    Put(vertices, 16, 256);
    Put(vertices, 20, 16);
    Put(vertices, 24, 2);
    Put(vertices, 32, reinterpret_cast<std::uint64_t>(elements));
    list.push_back(vertices);
    PluginDrawRecord indices = Record(PluginDrawRecord::CreateIndexBuffer, 2);
    Put(indices, 20, 384);
    list.push_back(indices);
    list.push_back(Record(PluginDrawRecord::SetVertexBuffer, 1));
    list.push_back(Record(PluginDrawRecord::SetIndexBuffer, 2));
    // Four records are in the list already and each turn adds two, so 498 turns end at exactly
    // 1000.
    while (list.size() < 1000) {
        PluginDrawRecord data = Record(PluginDrawRecord::SetVertexData, 1);
        Put(data, 16, reinterpret_cast<std::uint64_t>(bytes));
        // The length is the full size of the array behind the address; the two must change
        // together.
        Put(data, 24, 4096);
        list.push_back(data);
        PluginDrawRecord draw = Record(PluginDrawRecord::DrawIndexed, 0);
        Put(draw, 28, 4);
        Put(draw, 36, 2);
        list.push_back(draw);
    }
    PluginResources resources;
    std::int64_t records = 0;
    for (auto _ : state) {
        const std::int32_t passed = PluginDrawCommands::Check(
            list.data(), std::int32_t(list.size()), resources, [](std::int32_t, const std::string&) {});
        benchmark::DoNotOptimize(passed);
        // Check returns how many records passed. The messages go to an empty callback, so this
        // count is the only sign of a refused record.
        if (passed != std::int32_t(list.size()))
            state.SkipWithError("a record of the list was refused");
        records += std::int64_t(list.size());
    }
    state.SetItemsProcessed(records);
    state.counters["records/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(DrawListOfAThousandRecords);
