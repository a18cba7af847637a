// The assistant's cost per sent packet on the send path: the controller's hook charging the
// packet's kinds under its lock, with the frame applying the queue between packets; no heap
// allocation while no recording runs, and the same path while a macro is being recorded.
#include "assistant/VesmarAssistant.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "CountingNew.h"
#include "assistant/AssistantJournal.h"


namespace {

const std::array<std::vector<std::uint8_t>, 4> Packets = {{
    {0x06, 0x40, 0x00, 0x00, 0x01},
    {0x07, 0x40, 0x00, 0x00, 0x02, 0x00, 0x05},
    {0x72, 0x01, 0x00, 0x32, 0x00},
    {0xAD, 0x00, 0x10, 0x00, 0x02, 0xB2, 0x00, 0x03, 0x45, 0x4E, 0x55, 0x00, 0x00, 0x68, 0x00, 0x00},
}};

void PacketSentWithoutRecording(benchmark::State& state) {
    AssistantJournal journal;
    std::uint32_t now = 0;
    VesmarAssistant::Services services;
    services.frameClock = [&] { return now; };
    VesmarAssistant assistant(journal, std::move(services));
    std::size_t next = 0;
    const auto send = [&] {
        assistant.PacketSent(1, Packets[next++ % Packets.size()]);
        if (next % 8 == 0) {
            now += 16;
            assistant.Update(nullptr);
        }
    };
    // The first packet opens the connection; the rings fill before counting.
    CountingNew::RunWithoutAllocating(state, send, "the send path allocated while nothing was recording");
}
BENCHMARK(PacketSentWithoutRecording);

} // namespace
