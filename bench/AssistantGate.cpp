// The pacing gate per sent packet: the packet's kinds charged to their budgets and the script wait
// asked, under the built-in rules with full rings; counts heap allocations.
#include "assistant/AssistantGate.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "CountingNew.h"


namespace {

// A mix of what a script sends: double clicks, pick-ups from a pile, drops, targets, speech.
const std::array<std::vector<std::uint8_t>, 5> Packets = {{
    {0x06, 0x40, 0x00, 0x00, 0x01},
    {0x07, 0x40, 0x00, 0x00, 0x02, 0x00, 0x05},
    {0x08, 0x40, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x40, 0x00, 0x00, 0x03},
    {0x6C, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x40, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00},
    {0xAD, 0x00, 0x10, 0x00, 0x02, 0xB2, 0x00, 0x03, 0x45, 0x4E, 0x55, 0x00, 0x00, 0x68, 0x00, 0x00},
}};

void ChargeAndAskPerPacket(benchmark::State& state) {
    AssistantGate gate;
    std::int64_t now = 0;
    std::size_t next = 0;
    const auto send = [&] {
        const std::vector<std::uint8_t>& packet = Packets[next++ % Packets.size()];
        bool fromPile = false;
        const std::uint8_t kind = AssistantAction::Of(packet, fromPile);
        benchmark::DoNotOptimize(gate.WaitScript(kind, now));
        gate.BudgetOf(AssistantAction::All).Add(now);
        if (kind != AssistantAction::All)
            gate.BudgetOf(kind).Add(now);
        if (fromPile)
            gate.BudgetOf(AssistantAction::PickUpFromPile).Add(now);
        now += 3;
    };
    // Fill the rings first: the wait then reads through full windows.
    CountingNew::RunWithoutAllocating(state, send, "the gate allocated after it was built");
}
BENCHMARK(ChargeAndAskPerPacket);

} // namespace
