// The plug-in receive and send chains over small packets: with no plug-in (an empty walk, no
// allocation) and with one plug-in's hook (one copy in and one out per packet); packets/s and heap
// allocations per packet after warm-up.
#include "assistant/plugins/PluginHost.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "CountingNew.h"

using CountingNew::allocations;

namespace {

PluginBool Keep(std::uint8_t* data, std::int32_t* length) {
    benchmark::DoNotOptimize(data[*length - 1]);
    return 1;
}

void Run(benchmark::State& state, bool withPlugin, bool send) {
    PluginHost host({});
    if (withPlugin) {
        Plugin::Hooks hooks;
        hooks.recvNew = &Keep;
        hooks.sendNew = &Keep;
        host.AddForTests(hooks);
    }
    std::vector<std::uint8_t> packet(64, 0x1C);
    std::int64_t packets = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        if (send) {
            benchmark::DoNotOptimize(host.ProcessSendPacket(packet));
        } else {
            std::int32_t length = 64;
            benchmark::DoNotOptimize(host.ProcessRecvPacket(packet, length));
        }
        ++packets;
    }
    const long during = allocations.load() - before;
    state.SetItemsProcessed(packets);
    state.counters["packets/s"] = benchmark::Counter(double(packets), benchmark::Counter::kIsRate);
    state.counters["allocs/packet"] =
        benchmark::Counter(double(during) / double(std::max<std::int64_t>(packets, 1)));
    if (during > 0)
        state.SkipWithError("the chain allocated in steady state");
}

void ReceiveChainWithoutPlugins(benchmark::State& state) {
    Run(state, false, false);
}
void ReceiveChainWithOnePlugin(benchmark::State& state) {
    Run(state, true, false);
}
void SendChainWithoutPlugins(benchmark::State& state) {
    Run(state, false, true);
}
void SendChainWithOnePlugin(benchmark::State& state) {
    Run(state, true, true);
}

} // namespace

BENCHMARK(ReceiveChainWithoutPlugins);
BENCHMARK(ReceiveChainWithOnePlugin);
BENCHMARK(SendChainWithoutPlugins);
BENCHMARK(SendChainWithOnePlugin);
