// VesmarShopMath: the vendor window's pure arithmetic: grouping of like offers, totals, affordable
// and clamped quantities, typed quantities, gold figures, display names, the accent-folding search,
// the sorted list, the vendor menu's tab entry and the gold inside containers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/shop/VesmarShopLine.h"

struct PopupMenuItem;

class VesmarShopMath {
public:
    static constexpr std::int32_t MaxQuantity = 65535;
    static constexpr std::uint16_t GoldGraphic = 0x0EED;
    static constexpr std::int32_t BuyEntryText = 3006103;
    static constexpr std::int32_t SellEntryText = 3006104;

    // The frame clock is past the time, by unsigned difference (it wraps).
    static constexpr bool Passed(std::uint32_t now, std::uint32_t time) {
        return std::int32_t(now - time) > 0;
    }

    using Stackable = std::function<bool(std::uint16_t graphic)>;
    // The cached property text of a serial; none when nothing is cached.
    using PropertyText = std::function<std::optional<std::u16string>(std::uint32_t serial)>;
    using Piece = std::pair<std::uint32_t, std::int32_t>;

    // Like one-of-a-kind offers (same graphic, hue, price, name and property text but for their
    // durability) become one line whose members are the offers' serials; every other line stays.
    static std::vector<VesmarShopLine> Group(const std::vector<VesmarShopLine>& lines,
                                             const Stackable& stackable, const PropertyText& properties);
    static std::u16string WithoutDurability(const std::optional<std::u16string>& text);
    // The (serial, amount) pairs that sell or buy `quantity` of the line.
    static std::vector<Piece> Pieces(const VesmarShopLine& line, std::int64_t quantity);

    static std::int64_t LineTotal(std::int64_t price, std::int64_t quantity);
    static std::int32_t ClampQuantity(std::int64_t quantity, std::int64_t max);
    static std::int32_t MaxAffordable(std::int64_t price, std::int64_t stock, std::int64_t gold,
                                      std::int64_t spent);
    // Digits only, saturating at 2147483647.
    static std::int32_t ParseQuantity(std::u16string_view text);
    static std::u16string FormatNumber(std::int64_t value, bool portuguese);

    static std::u16string DisplayName(std::u16string_view text);
    static std::u16string Fold(std::u16string_view text);
    static char16_t FoldChar(char16_t c);
    static bool Matches(std::u16string_view name, std::u16string_view query);
    // Column 0 none, 1 name, 2 price; ties keep their input order in both directions.
    static std::vector<VesmarShopLine> FilterAndSort(const std::vector<VesmarShopLine>& lines,
                                                     std::u16string_view query, std::int32_t column,
                                                     bool ascending);
    // The position of the first enabled Buy (or Sell) entry; -1 without one.
    static std::int32_t TabEntry(const std::vector<PopupMenuItem>* entries, bool wantBuy);

    template <typename T>
    static std::int64_t SumGold(const std::vector<T>& items,
                                const std::function<std::uint16_t(const T&)>& graphicOf,
                                const std::function<std::int64_t(const T&)>& amountOf,
                                const std::function<std::vector<T>(const T&)>& childrenOf) {
        std::int64_t sum = 0;
        for (const T& item : items) {
            if (graphicOf(item) == GoldGraphic)
                sum += amountOf(item);
            sum += SumGold(childrenOf(item), graphicOf, amountOf, childrenOf);
        }
        return sum;
    }
};
