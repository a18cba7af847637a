// The vendor window's list at its largest: grouping 500 sell offers by their property texts, and
// filtering and sorting 500 offers by name and by price (goal: under 1 ms each).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Utf.h"
#include "features/shop/VesmarShopMath.h"

namespace {

// Makes 500 offers by fixed arithmetic, so every run works on the same list, and times grouping,
// filtering and sorting on it. The offers and the property texts are prepared outside the timed
// loops.
std::vector<VesmarShopLine> Offers() {
    static const char16_t* const names[] = {u"Espada longa", u"Escudo de madeira", u"Poção de cura", u"Maçã",
                                            u"Arco"};
    std::vector<VesmarShopLine> lines;
    for (std::uint32_t i = 0; i < 500; ++i) {
        VesmarShopLine line;
        line.Serial = 0x40000000 + i;
        line.Graphic = std::uint16_t(0x0F00 + i % 7);
        // Prices lie between 10 and 409. The first 400 offers all differ in price and the last 100
        // repeat them, so a sort by price also meets ties.
        line.Price = 10 + (i * 37) % 400;
        line.Amount = i % 3 == 0 ? 5 : 1;
        // Five divides 40, so the name depends on i % 40 alone: there are 40 different names, each
        // borne by 12 or 13 offers.
        line.Name = std::u16string(names[i % 5]) + u" " + Utf::ToUtf16(std::to_string(i % 40));
        lines.push_back(std::move(line));
    }
    return lines;
}

void BM_GroupFiveHundredOffers(benchmark::State& state) {
    const std::vector<VesmarShopLine> offers = Offers();
    // Graphics run from 0x0F00 to 0x0F06, so one offer in seven counts as stackable, 71 in all.
    const auto stackable = [](std::uint16_t graphic) { return graphic == 0x0F06; };
    // The window hands out the cached texts; they are made once here.
    std::vector<std::u16string> texts;
    for (std::uint32_t i = 0; i < 20; ++i)
        texts.push_back(u"Weight: 5 stones\nDurability " + Utf::ToUtf16(std::to_string(i)) +
                        u" / 20\nExceptional");
    const auto properties = [&texts](std::uint32_t serial) -> std::optional<std::u16string> {
        // Twenty texts serve 500 offers, 25 offers to each. The result is returned by value, so
        // the timing includes a copy of the text for every call.
        return texts[serial % 20];
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(VesmarShopMath::Group(offers, stackable, properties));
}
BENCHMARK(BM_GroupFiveHundredOffers)->Unit(benchmark::kMicrosecond);

void BM_FilterAndSortFiveHundredOffers(benchmark::State& state) {
    const std::vector<VesmarShopLine> offers = Offers();
    // Comes from the Arg values below: 1 sorts by name, 2 by price.
    const std::int32_t column = std::int32_t(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(VesmarShopMath::FilterAndSort(offers, u"ESPADA 1", column, false));
}
BENCHMARK(BM_FilterAndSortFiveHundredOffers)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SortFiveHundredOffersByName(benchmark::State& state) {
    const std::vector<VesmarShopLine> offers = Offers();
    for (auto _ : state)
        benchmark::DoNotOptimize(VesmarShopMath::FilterAndSort(offers, u"", 1, true));
}
BENCHMARK(BM_SortFiveHundredOffersByName)->Unit(benchmark::kMicrosecond);

} // namespace
