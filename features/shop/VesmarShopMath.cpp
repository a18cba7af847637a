// VesmarShopMath: the vendor window's pure arithmetic.
#include "features/shop/VesmarShopMath.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

#include "base/text/InvariantNumber.h"
#include "core/Unicode.h"
#include "game/PopupMenuItem.h"

bool VesmarShopLine::Holds(std::uint32_t serial) const {
    if (Serial == serial)
        return true;
    return Serials && std::find(Serials->begin(), Serials->end(), serial) != Serials->end();
}

namespace {

std::u16string Decimal(std::uint64_t value) {
    return InvariantNumber::FormatUnsigned(value);
}

bool ContainsDurability(std::u16string_view line) {
    static constexpr std::u16string_view Word = u"durab";
    if (line.size() < Word.size())
        return false;
    for (std::size_t at = 0; at + Word.size() <= line.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < Word.size() && same; ++i) {
            char16_t c = line[at + i];
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + 32);
            same = c == Word[i];
        }
        if (same)
            return true;
    }
    return false;
}

std::int32_t ClampMax(std::int64_t max) {
    return std::int32_t(std::clamp<std::int64_t>(max, 0, VesmarShopMath::MaxQuantity));
}

} // namespace

std::vector<VesmarShopLine> VesmarShopMath::Group(const std::vector<VesmarShopLine>& lines,
                                                  const Stackable& stackable,
                                                  const PropertyText& properties) {
    // Each output slot is a single line or a bucket (its members' positions in the input).
    std::vector<std::vector<std::size_t>> slots;
    std::map<std::u16string, std::size_t> buckets;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const VesmarShopLine& line = lines[i];
        std::optional<std::u16string> text;
        if (line.Amount == 1 && !(stackable && stackable(line.Graphic)) && properties)
            text = properties(line.Serial);
        if (!text) {
            slots.push_back({i});
            continue;
        }
        std::u16string key = Decimal(line.Graphic) + u'\u0001' + Decimal(line.Hue) + u'\u0001' +
                             Decimal(line.Price) + u'\u0001' + line.Name + u'\u0001' +
                             WithoutDurability(text);
        const auto [found, added] = buckets.try_emplace(std::move(key), slots.size());
        if (added)
            slots.push_back({i});
        else
            slots[found->second].push_back(i);
    }

    std::vector<VesmarShopLine> result;
    result.reserve(slots.size());
    for (const std::vector<std::size_t>& slot : slots) {
        if (slot.size() == 1) {
            result.push_back(lines[slot[0]]);
            continue;
        }
        const VesmarShopLine& first = lines[slot[0]];
        VesmarShopLine group;
        group.Serial = first.Serial;
        group.Graphic = first.Graphic;
        group.Hue = first.Hue;
        group.Price = first.Price;
        group.Name = first.Name;
        group.Amount = std::int32_t(slot.size());
        group.Serials.emplace();
        for (std::size_t member : slot)
            group.Serials->push_back(lines[member].Serial);
        result.push_back(std::move(group));
    }
    return result;
}

std::u16string VesmarShopMath::WithoutDurability(const std::optional<std::u16string>& text) {
    if (!text || text->empty())
        return {};
    std::u16string result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text->find(u'\n', start);
        std::u16string_view line = std::u16string_view(*text).substr(
            start, end == std::u16string::npos ? std::u16string::npos : end - start);
        if (!ContainsDurability(line)) {
            while (!line.empty() && line.back() == u'\r')
                line.remove_suffix(1);
            result.append(line);
            result += u'\n';
        }
        if (end == std::u16string::npos)
            break;
        start = end + 1;
    }
    return result;
}

std::vector<VesmarShopMath::Piece> VesmarShopMath::Pieces(const VesmarShopLine& line, std::int64_t quantity) {
    std::vector<Piece> pieces;
    if (quantity <= 0)
        return pieces;
    if (!line.Serials) {
        pieces.emplace_back(line.Serial, std::int32_t(std::min<std::int64_t>(
                                             quantity, std::numeric_limits<std::int32_t>::max())));
        return pieces;
    }
    const std::size_t count = std::min<std::uint64_t>(line.Serials->size(), std::uint64_t(quantity));
    for (std::size_t i = 0; i < count; ++i)
        pieces.emplace_back((*line.Serials)[i], 1);
    return pieces;
}

std::int64_t VesmarShopMath::LineTotal(std::int64_t price, std::int64_t quantity) {
    return price <= 0 || quantity <= 0 ? 0 : price * quantity;
}

std::int32_t VesmarShopMath::ClampQuantity(std::int64_t quantity, std::int64_t max) {
    const std::int32_t limit = ClampMax(max);
    return quantity < 0 ? 0 : std::int32_t(std::min<std::int64_t>(quantity, limit));
}

std::int32_t VesmarShopMath::MaxAffordable(std::int64_t price, std::int64_t stock, std::int64_t gold,
                                           std::int64_t spent) {
    const std::int32_t limit = ClampMax(stock);
    if (price <= 0)
        return limit;
    const std::int64_t left = gold - spent;
    if (left <= 0)
        return 0;
    return std::int32_t(std::min<std::int64_t>(left / price, limit));
}

std::int32_t VesmarShopMath::ParseQuantity(std::u16string_view text) {
    constexpr std::int64_t Top = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            continue;
        value = value * 10 + (c - u'0');
        if (value >= Top)
            value = Top;
    }
    return std::int32_t(value);
}

std::u16string VesmarShopMath::FormatNumber(std::int64_t value, bool portuguese) {
    return InvariantNumber::FormatSigned(value, 64, u"N0",
                                         portuguese ? NumberCulture::PtBr : NumberCulture::Invariant);
}

std::u16string VesmarShopMath::DisplayName(std::u16string_view text) {
    std::u16string result;
    bool markup = false;
    bool space = false;
    bool upper = false;
    for (char16_t c : text) {
        if (markup) {
            markup = c != u'>';
            continue;
        }
        if (c == u'<') {
            markup = true;
            continue;
        }
        if (Unicode::IsWhiteSpace(c)) {
            space = !result.empty();
            continue;
        }
        if (space)
            result += u' ';
        space = false;
        result += c;
        upper = upper || Unicode::IsUpper(c);
    }
    if (!upper && !result.empty())
        result[0] = char16_t(Unicode::ToUpper(result[0]));
    return result;
}

char16_t VesmarShopMath::FoldChar(char16_t c) {
    switch (c) {
    case u'à':
    case u'á':
    case u'â':
    case u'ã':
    case u'ä':
        return u'a';
    case u'ç':
        return u'c';
    case u'è':
    case u'é':
    case u'ê':
    case u'ë':
        return u'e';
    case u'ì':
    case u'í':
    case u'î':
    case u'ï':
        return u'i';
    case u'ñ':
        return u'n';
    case u'ò':
    case u'ó':
    case u'ô':
    case u'õ':
    case u'ö':
        return u'o';
    case u'ù':
    case u'ú':
    case u'û':
    case u'ü':
        return u'u';
    default:
        return c;
    }
}

std::u16string VesmarShopMath::Fold(std::u16string_view text) {
    std::u16string folded;
    folded.reserve(text.size());
    for (char16_t c : text) {
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        else if (c > 127)
            c = char16_t(Unicode::ToLower(c));
        folded += FoldChar(c);
    }
    return folded;
}

bool VesmarShopMath::Matches(std::u16string_view name, std::u16string_view query) {
    if (std::all_of(query.begin(), query.end(), [](char16_t c) { return Unicode::IsWhiteSpace(c); }))
        return true;
    const std::u16string folded = Fold(query);
    const std::u16string target = Fold(name);
    std::size_t start = 0;
    while (start <= folded.size()) {
        const std::size_t end = std::min(folded.find(u' ', start), folded.size());
        const std::u16string_view piece = std::u16string_view(folded).substr(start, end - start);
        if (!piece.empty() && target.find(piece) == std::u16string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

std::vector<VesmarShopLine> VesmarShopMath::FilterAndSort(const std::vector<VesmarShopLine>& lines,
                                                          std::u16string_view query, std::int32_t column,
                                                          bool ascending) {
    std::vector<std::size_t> kept;
    kept.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Matches(lines[i].Name, query))
            kept.push_back(i);
    if (column != 0) {
        const int sign = ascending ? 1 : -1;
        if (column == 2) {
            std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
                const std::uint32_t pa = lines[a].Price, pb = lines[b].Price;
                return pa != pb && (pa < pb ? -1 : 1) * sign < 0;
            });
        } else {
            std::vector<std::u16string> folded(lines.size());
            for (std::size_t i : kept)
                folded[i] = Fold(lines[i].Name);
            std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
                const int order = folded[a].compare(folded[b]);
                return order != 0 && (order < 0 ? -1 : 1) * sign < 0;
            });
        }
    }
    std::vector<VesmarShopLine> result;
    result.reserve(kept.size());
    for (std::size_t i : kept)
        result.push_back(lines[i]);
    return result;
}

std::int32_t VesmarShopMath::TabEntry(const std::vector<PopupMenuItem>* entries, bool wantBuy) {
    if (!entries)
        return -1;
    const std::int32_t wanted = wantBuy ? BuyEntryText : SellEntryText;
    for (std::size_t i = 0; i < entries->size(); ++i)
        if ((*entries)[i].Cliloc == wanted && ((*entries)[i].Flags & 1) == 0)
            return std::int32_t(i);
    return -1;
}
