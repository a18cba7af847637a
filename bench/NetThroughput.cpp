// Connection throughput: Send from four threads, and receiving plus Huffman
// decoding over loopback, each in bytes per second.
#include "network/NetClient.h"

#include "support/HuffmanEncoder.h"
#include "support/TestShard.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

// Always connected; takes every byte and forgets it.
class NullTransport final : public SocketWrapper {
public:
    NullTransport() : SocketWrapper(std::chrono::milliseconds(1)) {}
    bool get_IsConnected() const override { return true; }
    std::optional<EndPoint> get_LocalEndPoint() const override { return std::nullopt; }
    void Connect(const Uri&) override { InvokeOnConnected(); }
    int Send(const std::uint8_t*, int, int count) override { return count; }
    int Read(std::span<std::uint8_t>) override { return 0; }
    void Disconnect() override {}
    void Dispose() override {}
};

NetClient& SendingClient() {
    static NetClient* client = [] {
        auto* c = new NetClient();
        c->SetTransportFactory(
            [](int, std::chrono::milliseconds) { return std::make_unique<NullTransport>(); });
        c->Connect("127.0.0.1", 1);
        c->CollectAvailableData();
        return c;
    }();
    return *client;
}

// Four threads queue 64-byte packets while one more flushes, as the frame
// loop would, so the queue stays small.
void BM_SendFourThreads(benchmark::State& state) {
    NetClient& client = SendingClient();
    static std::atomic<bool> sending{false};
    static std::thread flusher;
    if (state.thread_index() == 0) {
        sending = true;
        flusher = std::thread([&client] {
            while (sending)
                client.Flush();
            client.Flush();
        });
    }
    std::vector<std::uint8_t> packet(64, 0x5A);
    for (auto _ : state)
        client.Send(packet);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64);
    if (state.thread_index() == 0) {
        sending = false;
        flusher.join();
    }
}
BENCHMARK(BM_SendFourThreads)->Threads(4)->UseRealTime();

// The shard sends 1 MiB of compressed packets per iteration; the client
// collects and decodes it frame by frame.
void BM_CollectAndHuffmanDecode(benchmark::State& state) {
    TestSupport::TestShard shard;
    NetClient client;
    client.Connect(shard.Address(), shard.Port());
    client.CollectAvailableData();
    client.EnableCompression();

    constexpr std::size_t Decoded = 1 << 20;
    std::vector<std::uint8_t> wire;
    std::vector<std::uint8_t> packet(128);
    for (std::size_t done = 0; done < Decoded; done += packet.size()) {
        for (std::size_t i = 0; i < packet.size(); ++i)
            packet[i] = static_cast<std::uint8_t>((done + i * 13) & 0x3F);
        TestSupport::HuffmanEncoder::Append(wire, packet);
    }
    if (!shard.WaitForConnections(1)) {
        state.SkipWithError("no connection");
        return;
    }

    for (auto _ : state) {
        shard.SendNow(0, wire);
        std::size_t got = 0;
        while (got < Decoded)
            got += client.CollectAvailableData().size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Decoded));
    state.counters["wire_bytes"] = static_cast<double>(wire.size());
}
BENCHMARK(BM_CollectAndHuffmanDecode)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
