// AssistantVendorAgents: the buy and sell agents' plans over a vendor's offers (a purchase within
// the player's gold, cut from the last pick back; a sale), their sums and the journal line of
// the order sent.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "assistant/macros/AssistantVendorList.h"

struct VendorOffer {
    std::uint32_t Serial = 0;
    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;
    std::int32_t Amount = 0;
    // Gold a unit.
    std::uint32_t Price = 0;
    bool operator==(const VendorOffer&) const = default;
};

struct VendorPick {
    std::uint32_t Serial = 0;
    std::int32_t Amount = 0;
    std::uint32_t Price = 0;
    bool operator==(const VendorPick&) const = default;
};

class AssistantVendorAgents {
public:
    // How many of a row's items the player has.
    using Have = std::function<std::int64_t(const AssistantVendorRow&)>;

    static std::vector<VendorPick> PlanBuy(std::span<const AssistantVendorRow> rows, std::span<const VendorOffer> offers,
                                           const Have& have, std::int64_t gold);
    static std::vector<VendorPick> PlanSell(std::span<const AssistantVendorRow> rows,
                                            std::span<const VendorOffer> offers);
    // Cuts the picks from the last back until their total is within the gold; free picks stay.
    static void Afford(std::vector<VendorPick>& picks, std::int64_t gold);
    static std::int64_t Total(std::span<const VendorPick> picks);
    static std::int64_t Units(std::span<const VendorPick> picks);
    static std::u16string Report(bool buying, std::int64_t units, std::int64_t total, bool portuguese);
};
