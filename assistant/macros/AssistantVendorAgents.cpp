// AssistantVendorAgents: planning, cutting to the gold, and the report.
#include "assistant/macros/AssistantVendorAgents.h"

#include <algorithm>
#include <limits>

#include "base/text/InvariantNumber.h"
#include "features/shop/VesmarShopMath.h"

namespace {

// Upper bound for one pick. An offer holding more still gives a single pick of this size, and the
// rest of the need passes to later matching offers.
constexpr std::int64_t MaxPick = 65535;

// Picks of the row's offers, in the vendor's order, up to `limit` units.
void Pick(const AssistantVendorRow& row, std::span<const VendorOffer> offers, std::int64_t limit,
          std::vector<VendorPick>& picks) {
    // A limit of 30 over matching offers of 20 and 15 gives picks of 20 and 10.
    for (const VendorOffer& offer : offers) {
        if (limit < 1)
            break;
        if (offer.Graphic != row.Graphic || offer.Hue != row.Hue || offer.Amount <= 0)
            continue;
        const std::int64_t amount = std::min({std::int64_t(offer.Amount), limit, MaxPick});
        picks.push_back({offer.Serial, std::int32_t(amount), offer.Price});
        limit -= amount;
    }
}

} // namespace

std::vector<VendorPick> AssistantVendorAgents::PlanBuy(std::span<const AssistantVendorRow> rows,
                                                       std::span<const VendorOffer> offers, const Have& have,
                                                       std::int64_t gold) {
    std::vector<VendorPick> picks;
    for (const AssistantVendorRow& row : rows) {
        // Without a callback nothing counts as owned, so the row's full amount is bought; a
        // negative count is taken as 0.
        const std::int64_t owned = have ? std::max<std::int64_t>(have(row), 0) : 0;
        const std::int64_t need = std::int64_t(row.Amount) - owned;
        if (need >= 1)
            Pick(row, offers, need, picks);
    }
    // Picks stand in row order and the cut starts at the back, so earlier rows keep their goods
    // longest.
    Afford(picks, gold);
    return picks;
}

std::vector<VendorPick> AssistantVendorAgents::PlanSell(std::span<const AssistantVendorRow> rows,
                                                        std::span<const VendorOffer> offers) {
    std::vector<VendorPick> picks;
    // Amount 0 means sell everything that matches, whereas in PlanBuy such a row buys nothing.
    for (const AssistantVendorRow& row : rows)
        Pick(row, offers, row.Amount == 0 ? std::numeric_limits<std::int64_t>::max() : row.Amount, picks);
    return picks;
}

void AssistantVendorAgents::Afford(std::vector<VendorPick>& picks, std::int64_t gold) {
    std::int64_t excess = Total(picks) - std::max<std::int64_t>(gold, 0);
    for (auto pick = picks.rbegin(); pick != picks.rend() && excess > 0; ++pick) {
        // Dropping a free pick saves no gold, and its price would divide by zero below.
        if (pick->Price == 0 || pick->Amount <= 0)
            continue;
        const std::int64_t price = pick->Price;
        // Rounds up, so the cut covers the excess: 25 too much at 10 a unit removes 3 units. If
        // the pick holds fewer, it is emptied and the pick before it is cut next.
        const std::int64_t units = std::min<std::int64_t>((excess + price - 1) / price, pick->Amount);
        pick->Amount -= std::int32_t(units);
        excess -= price * units;
    }
    // Picks cut to nothing must not stay in the order as lines of zero units.
    std::erase_if(picks, [](const VendorPick& pick) { return pick.Amount <= 0; });
}

// The price is widened before multiplying, so a costly pick doesn't overflow 32 bits.
std::int64_t AssistantVendorAgents::Total(std::span<const VendorPick> picks) {
    std::int64_t total = 0;
    for (const VendorPick& pick : picks)
        total += std::int64_t(pick.Price) * pick.Amount;
    return total;
}

std::int64_t AssistantVendorAgents::Units(std::span<const VendorPick> picks) {
    std::int64_t units = 0;
    for (const VendorPick& pick : picks)
        units += pick.Amount;
    return units;
}

// The sale text says "up to" because it reports what was offered. One unit reads "item" in both
// languages.
std::u16string AssistantVendorAgents::Report(bool buying, std::int64_t units, std::int64_t total, bool pt) {
    const std::u16string count = InvariantNumber::ToString(units);
    const std::u16string word = units == 1 ? u"item" : (pt ? u"itens" : u"items");
    const std::u16string gold = VesmarShopMath::FormatNumber(total, pt);
    if (buying)
        return (pt ? u"Assistente: comprou " : u"Assistant: bought ") + count + u" " + word + (pt ? u" por " : u" for ") +
               gold + u" gp.";
    return (pt ? u"Assistente: ofereceu " : u"Assistant: offered ") + count + u" " + word +
           (pt ? u" ao vendedor, por até " : u" to the vendor, for up to ") + gold + u" gp.";
}
