// The move-to-front and block-sorting stages; all tables live on the stack of one call.
#include "base/io/BwtDecompress.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace {

constexpr std::size_t headerSize = 4;
constexpr std::size_t countBytes = 256 * 4;

// The byte values ordered by falling count (the lowest value wins a tie);
// zero counts are left out.
int Frequency(const std::array<std::int32_t, 256>& counts, std::array<std::uint8_t, 256>& order) {
    std::array<std::int32_t, 256> left = counts;
    int n = 0;
    while (n < 256) {
        int best = -1;
        for (int s = 0; s < 256; ++s) {
            if (left[static_cast<std::size_t>(s)] > 0 &&
                (best < 0 || left[static_cast<std::size_t>(s)] > left[static_cast<std::size_t>(best)]))
                best = s;
        }
        if (best < 0)
            break;
        order[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(best);
        left[static_cast<std::size_t>(best)] = 0;
    }
    return n;
}

// S[1..count] move one place toward the front; the old S[0] is overwritten.
void ShiftLeft(std::array<std::uint8_t, 256>& s, int count) {
    if (count > 0)
        std::memmove(s.data(), s.data() + 1, static_cast<std::size_t>(count));
}

} // namespace

std::vector<std::uint8_t> BwtDecompress::Decompress(std::span<const std::uint8_t> data) {
    if (data.size() < headerSize + 1)
        throw Error("Unable to read beyond the end of the block-sorted data.");

    std::array<std::uint8_t, 256> list;
    std::iota(list.begin(), list.end(), 0);

    std::vector<std::uint8_t> output(data.size() - headerSize, 0);
    // Every byte after the header but the last is decoded; the last output byte stays 0.
    for (std::size_t i = headerSize, o = 0; i + 1 < data.size(); ++i, ++o) {
        const std::uint8_t k = data[i];
        const std::uint8_t value = list[k];
        std::memmove(list.data() + 1, list.data(), k);
        list[0] = value;
        output[o] = value;
    }
    return InternalDecompress(output, 0);
}

std::vector<std::uint8_t> BwtDecompress::InternalDecompress(std::span<const std::uint8_t> input,
                                                            std::int32_t expectedLength) {
    if (input.size() < countBytes)
        throw Error("The block-sorted input is shorter than its count table.");

    std::array<std::int32_t, 256> count{};
    std::array<std::int32_t, 256> next{};
    std::array<std::int32_t, 256> end{};
    std::array<std::uint8_t, 256> symbols;
    std::iota(symbols.begin(), symbols.end(), 0);

    std::int64_t total = 0;
    for (std::size_t s = 0; s < 256; ++s) {
        std::memcpy(&count[s], input.data() + 4 * s, 4);
        if (count[s] < 0)
            throw Error("The block-sorted input has a negative count.");
        total += count[s];
    }
    // Each output byte has one position byte, so the counts can never ask for
    // more output than the input holds positions: checked before allocating.
    const std::span<const std::uint8_t> positions = input.subspan(countBytes);
    if (total > static_cast<std::int64_t>(positions.size()))
        throw Error("The block-sorted counts exceed the data.");
    if (expectedLength == 0)
        expectedLength = static_cast<std::int32_t>(total);
    if (total != expectedLength)
        return {};

    std::vector<std::uint8_t> result(static_cast<std::size_t>(total));

    std::array<std::uint8_t, 256> order{};
    int n = Frequency(count, order);
    std::int32_t m = 0;
    for (int j = 0; j < n; ++j) {
        const std::uint8_t s = order[static_cast<std::size_t>(j)];
        // m < total <= positions.size(): every symbol here has a count above 0.
        symbols[positions[static_cast<std::size_t>(m)]] = s;
        next[s] = m + 1;
        m += count[s];
        end[s] = m;
    }

    std::uint8_t v = symbols[0];
    for (std::int64_t i = 0; i < total; ++i) {
        result[static_cast<std::size_t>(i)] = v;
        const std::int32_t p = next[v];
        if (p < end[v]) {
            // p < end[v] <= total <= positions.size().
            const std::uint8_t q = positions[static_cast<std::size_t>(p)];
            next[v] = p + 1;
            if (q != 0) {
                ShiftLeft(symbols, q);
                symbols[q] = v;
                v = symbols[0];
            }
        } else if (n > 0) {
            --n;
            ShiftLeft(symbols, n);
            v = symbols[0];
        }
    }
    return result;
}
