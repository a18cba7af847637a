// The voice library's lock-free ring: push and pop throughput, one thread and two.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "voice/src/audio/SpscRing.h"

using namespace Voice;

// Each round pushes 480 floats and then pops 480, so the ring never holds more than 480 of the
// 9600 asked for. A push with its pop counts as one item.
static void BM_RingPushPopOneThread(benchmark::State& state) {
    auto [producer, consumer] = ring_new<float>(9600);
    for (auto _ : state) {
        for (int i = 0; i < 480; ++i)
            (void)ring_push(producer, float(i));
        for (int i = 0; i < 480; ++i)
            benchmark::DoNotOptimize(ring_pop(consumer));
    }
    state.SetItemsProcessed(state.iterations() * 480);
}
BENCHMARK(BM_RingPushPopOneThread);

static void BM_RingTwoThreads(benchmark::State& state) {
    auto [producer, consumer] = ring_new<float>(9600);
    std::atomic<bool> stop{false};
    // The thread owns the consumer and keeps popping even when the ring is empty. It holds stop by
    // reference, so it must be joined before this function returns.
    std::thread reader([&, c = std::move(consumer)]() mutable {
        while (!stop.load(std::memory_order_relaxed))
            benchmark::DoNotOptimize(ring_pop(c));
    });
    int64_t pushed = 0;
    for (auto _ : state) {
        // A push whose result is true adds nothing to the item count.
        for (int i = 0; i < 480; ++i)
            pushed += ring_push(producer, float(i)) ? 0 : 1;
    }
    stop = true;
    reader.join();
    state.SetItemsProcessed(pushed);
}
BENCHMARK(BM_RingTwoThreads);
