// Speed of the base collections and the character builder on their hot paths.
#include "base/collections/Deque.h"
#include "base/collections/PooledList.h"
#include "base/text/ValueStringBuilder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <deque>

namespace {

// A steady queue: one in at the back, one out at the front (walk steps, journal).
void DequeQueue(benchmark::State& state) {
    Deque<int> deque(16);
    for (int i = 0; i < 64; ++i)
        deque.AddToBack(i);
    int next = 0;
    for (auto _ : state) {
        deque.AddToBack(next++);
        benchmark::DoNotOptimize(deque.RemoveFromFront());
    }
}
BENCHMARK(DequeQueue);

void StdDequeQueue(benchmark::State& state) {
    std::deque<int> deque(64);
    int next = 0;
    for (auto _ : state) {
        deque.push_back(next++);
        benchmark::DoNotOptimize(deque.front());
        deque.pop_front();
    }
}
BENCHMARK(StdDequeQueue);

void DequeMiddleInsertRemove(benchmark::State& state) {
    Deque<int> deque(static_cast<int>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i)
        deque.AddToBack(i);
    for (auto _ : state) {
        deque.Insert(deque.Count() / 3, 1);
        deque.RemoveAt(deque.Count() / 3);
    }
}
BENCHMARK(DequeMiddleInsertRemove)->Arg(64)->Arg(4096);

// A line of text built on a stack buffer that overflows into the pool once.
void BuilderLine(benchmark::State& state) {
    for (auto _ : state) {
        std::array<char16_t, 64> buffer;
        Utility::ValueStringBuilder builder(buffer);
        for (int i = 0; i < 10; ++i)
            builder.Append(u"word and ");
        benchmark::DoNotOptimize(builder.ToString());
    }
}
BENCHMARK(BuilderLine);

// The font loader's temporary lists: steady state allocates nothing but the pool's.
void PooledListFill(benchmark::State& state) {
    for (auto _ : state) {
        PooledList<int> list;
        for (int i = 0; i < 200; ++i)
            list.Add(i);
        benchmark::DoNotOptimize(list[199]);
    }
}
BENCHMARK(PooledListFill);

} // namespace
