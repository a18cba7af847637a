// VesmarSnapshotText: how the harness reads its variables.
#include "snapshot/VesmarSnapshotText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Turns text, mostly from environment variables, into numbers, pairs and lists. Trimming rests on
// the fixed set of blanks here, and digits are read with std::from_chars, so the locale plays no
// part. Text that does not read in full gives an empty optional, not an exception. Trim, Split and
// Entries return views into the caller's text, which must outlive them.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <typename T>
std::optional<T> Integer(std::string_view text) {
    text = VesmarSnapshotText::Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // One sign has been taken off, so a digit must follow: "+-5" and a lone "-" give none.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    // Read as the wider unsigned value, so that the smallest value of T reads too.
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const auto limit = static_cast<uint64_t>(std::numeric_limits<T>::max());
    // The negative side reaches one further: for int32_t, "-2147483648" passes and "2147483648"
    // does not.
    if (magnitude > limit + (negative ? 1 : 0))
        return std::nullopt;
    // The smallest value is returned by name, because its magnitude, limit + 1, does not fit T
    // before the negation.
    if (negative)
        return magnitude == limit + 1 ? std::numeric_limits<T>::min()
                                      : static_cast<T>(-static_cast<T>(magnitude));
    return static_cast<T>(magnitude);
}

} // namespace

std::string_view VesmarSnapshotText::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> VesmarSnapshotText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is a part even when empty: "a,,b," gives "a", "",
            // "b" and "".
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string_view> VesmarSnapshotText::Entries(std::string_view text, char separator) {
    std::vector<std::string_view> entries;
    for (std::string_view part : Split(text, separator)) {
        part = Trim(part);
        if (!part.empty())
            entries.push_back(part);
    }
    return entries;
}

std::optional<int32_t> VesmarSnapshotText::Int(std::string_view text) {
    return Integer<int32_t>(text);
}

std::optional<float> VesmarSnapshotText::Number(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The fixed format leaves the exponent of "1e3" unread, so the end check refuses it; isfinite
    // turns away "inf" and "nan", which from_chars accepts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int64_t> VesmarSnapshotText::Whole(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short for this branch and fails below as a decimal with an unread "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars would take a minus of its own for a signed value, so "--5" is stopped here.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::pair<int32_t, int32_t>> VesmarSnapshotText::Pair(std::string_view text, char separator) {
    const std::vector<std::string_view> parts = Split(text, separator);
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int32_t> first = Int(parts[0]);
    const std::optional<int32_t> second = Int(parts[1]);
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}

std::optional<std::string> VesmarSnapshotText::Variable(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing gives an empty string, not none, so callers can tell the two
    // apart.
    return value ? std::optional<std::string>(value) : std::nullopt;
}
