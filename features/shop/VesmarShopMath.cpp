// VesmarShopMath: the vendor window's pure arithmetic.
#include "features/shop/VesmarShopMath.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "base/text/InvariantNumber.h"
#include "core/Unicode.h"
#include "game/PopupMenuItem.h"

// Does the number and text work behind the vendor window as functions that keep no state between
// calls. Group folds like single items into one line carrying several serials, and Pieces later
// spreads a quantity of such a line back over those serials. Names and search text both pass
// through Fold before they are compared, in Matches as in FilterAndSort. ClampQuantity and
// MaxAffordable bound their results to 0 through MaxQuantity, while ParseQuantity stops at the
// 32-bit maximum and leaves the tighter bound to its caller.
bool VesmarShopLine::Holds(std::uint32_t serial) const {
    if (Serial == serial)
        return true;
    return Serials && std::find(Serials->begin(), Serials->end(), serial) != Serials->end();
}

namespace {

void AppendDecimal(std::u16string& text, std::uint64_t value) {
    // Twenty places fit the largest 64-bit value, 18446744073709551615. Digits come out lowest
    // first, so they are stored and then appended backwards; the do loop makes 0 yield one digit.
    char16_t digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        text += digits[--count];
}

// The query's pieces, folded; none for a query of white space only.
std::vector<std::u16string> QueryPieces(std::u16string_view query) {
    std::vector<std::u16string> pieces;
    const std::u16string folded = VesmarShopMath::Fold(query);
    std::size_t start = 0;
    while (start <= folded.size()) {
        // Without another space, find gives npos and the minimum turns it into the text's end;
        // start then becomes size + 1 and the loop stops. Runs of spaces give empty stretches,
        // which are skipped: "iron  sword" yields "iron" and "sword".
        const std::size_t end = std::min(folded.find(u' ', start), folded.size());
        if (end > start)
            pieces.push_back(folded.substr(start, end - start));
        start = end + 1;
    }
    // The split knows the plain space alone, so a query of one tab would leave a tab as a piece
    // and hide names without it. Clearing the list makes such a query match everything, like an
    // empty one.
    if (std::all_of(query.begin(), query.end(), [](char16_t c) { return Unicode::IsWhiteSpace(c); }))
        pieces.clear();
    return pieces;
}

// An empty piece list gives true, so no query means no filtering. The pieces may appear in any
// order and inside longer words.
bool HasEvery(const std::u16string& foldedName, const std::vector<std::u16string>& pieces) {
    return std::all_of(pieces.begin(), pieces.end(), [&](const std::u16string& piece) {
        return foldedName.find(piece) != std::u16string::npos;
    });
}

// Searches for the stem without regard to ASCII case, so both "Durability 40 / 50" and
// "Durabilidade 40 / 50" are found.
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

// Bounds a limit to 0 through 65535, which also makes the narrowing to 32 bits lossless.
std::int32_t ClampMax(std::int64_t max) {
    return std::int32_t(std::clamp<std::int64_t>(max, 0, VesmarShopMath::MaxQuantity));
}

} // namespace

std::vector<VesmarShopLine> VesmarShopMath::Group(const std::vector<VesmarShopLine>& lines,
                                                  const Stackable& stackable,
                                                  const PropertyText& properties) {
    // Each output slot is a single line or a bucket (its members' positions in the input).
    std::vector<std::vector<std::size_t>> slots;
    std::unordered_map<std::u16string, std::size_t> buckets;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const VesmarShopLine& line = lines[i];
        std::optional<std::u16string> text;
        // Property text is fetched only for a single, non-stackable item. A line left without text
        // gets its own slot and is not merged; text that is present but empty still takes part in
        // grouping.
        if (line.Amount == 1 && !(stackable && stackable(line.Graphic)) && properties)
            text = properties(line.Serial);
        if (!text) {
            slots.push_back({i});
            continue;
        }
        std::u16string key;
        AppendDecimal(key, line.Graphic);
        // The separator keeps neighbouring fields apart: graphic 12 with hue 3 and graphic 1 with
        // hue 23 would otherwise both begin "123".
        key += u'\u0001';
        AppendDecimal(key, line.Hue);
        key += u'\u0001';
        AppendDecimal(key, line.Price);
        key += u'\u0001';
        key += line.Name;
        key += u'\u0001';
        key += WithoutDurability(text);
        // slots.size() is the index the new slot is about to get, so it must be read before the
        // push_back below. Slots are made in input order, which puts a group where its first
        // member stood.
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
        // Three like swords priced 50 become one line of Amount 3, still priced 50 each, with
        // three entries in Serials. The first member lends the group its Serial, so that serial is
        // in the list as well.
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

// Drops the lines that mention durability and ends each kept line with a newline, the last one
// too. Trailing carriage returns go, so texts that differ in line endings alone compare equal. For
// example, "Sword\r\nDurability 5 / 9" becomes "Sword\n".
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

// A plain line gives one piece with the whole quantity, cut to the 32-bit range but not to the
// line's stock. A grouped line gives one piece of amount 1 per serial, from the front: quantity 2
// of three serials takes the first two, and quantity 5 takes three.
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

// A zero or negative price or quantity counts as 0, so a total cannot turn negative through its
// inputs.
std::int64_t VesmarShopMath::LineTotal(std::int64_t price, std::int64_t quantity) {
    return price <= 0 || quantity <= 0 ? 0 : price * quantity;
}

std::int32_t VesmarShopMath::ClampQuantity(std::int64_t quantity, std::int64_t max) {
    const std::int32_t limit = ClampMax(max);
    return quantity < 0 ? 0 : std::int32_t(std::min<std::int64_t>(quantity, limit));
}

// With price 300, stock 10, gold 1000 and 200 already spent, 800 is left and 800 / 300 gives 2. A
// price of zero or less is limited by stock alone, which also keeps the division below from
// dividing by zero.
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

// Other characters are skipped rather than ending the number, so "1.200" reads as 1200 and text
// without digits as 0. A minus sign is skipped too.
std::int32_t VesmarShopMath::ParseQuantity(std::u16string_view text) {
    constexpr std::int64_t Top = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            continue;
        value = value * 10 + (c - u'0');
        // Capping after each digit keeps the next multiplication by ten far inside 64 bits,
        // however long the text is.
        if (value >= Top)
            value = Top;
    }
    return std::int32_t(value);
}

std::u16string VesmarShopMath::FormatNumber(std::int64_t value, bool portuguese) {
    return InvariantNumber::FormatSigned(value, 64, u"N0",
                                         portuguese ? NumberCulture::PtBr : NumberCulture::Invariant);
}

// Drops everything between angle brackets, trims the ends and reduces inner white space to single
// spaces. The first letter is raised only if the text has no capital at all: "<b>iron  sword</b>"
// becomes "Iron sword", while "ring of Power" stays as it is. An unclosed bracket swallows the
// rest.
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
    // The accents the search ignores; every other letter (å, æ, ø, ý, ÿ among them) stays.
    static constexpr std::pair<std::u16string_view, char16_t> Folds[] = {
        {u"àáâãä", u'a'}, {u"ç", u'c'},     {u"èéêë", u'e'}, {u"ìíîï", u'i'},
        {u"ñ", u'n'},     {u"òóôõö", u'o'}, {u"ùúûü", u'u'}};
    // Expects a lower-case letter: capitals such as À sort below à and would return unchanged
    // here, which is why Fold lowers the case first.
    if (c < u'à')
        return c;
    for (const auto& [from, to] : Folds)
        if (from.find(c) != std::u16string_view::npos)
            return to;
    return c;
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
    return HasEvery(Fold(name), QueryPieces(query));
}

std::vector<VesmarShopLine> VesmarShopMath::FilterAndSort(const std::vector<VesmarShopLine>& lines,
                                                          std::u16string_view query, std::int32_t column,
                                                          bool ascending) {
    const std::vector<std::u16string> pieces = QueryPieces(query);
    std::vector<std::size_t> kept;
    kept.reserve(lines.size());
    // Indexed by input position, like the entries of kept, so the name sort can reuse the folded
    // names.
    std::vector<std::u16string> folded(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        folded[i] = Fold(lines[i].Name);
        if (HasEvery(folded[i], pieces))
            kept.push_back(i);
    }
    if (column != 0) {
        // The sign flips the comparison for descending order, while equal keys return false either
        // way. Reversing an ascending result instead would also reverse the ties. Descending with
        // prices 5 and 9 gives -1 * -1 = 1, so 5 does not go before 9.
        const int sign = ascending ? 1 : -1;
        if (column == 2) {
            std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
                const std::uint32_t pa = lines[a].Price, pb = lines[b].Price;
                return pa != pb && (pa < pb ? -1 : 1) * sign < 0;
            });
        } else {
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

// An entry with the lowest Flags bit set is passed over. The result is a position in the vector,
// not the entry's own Index, which TryAnswer reads from the entry it finds.
std::int32_t VesmarShopMath::TabEntry(const std::vector<PopupMenuItem>* entries, bool wantBuy) {
    if (!entries)
        return -1;
    const std::int32_t wanted = wantBuy ? BuyEntryText : SellEntryText;
    for (std::size_t i = 0; i < entries->size(); ++i)
        if ((*entries)[i].Cliloc == wanted && ((*entries)[i].Flags & 1) == 0)
            return std::int32_t(i);
    return -1;
}
