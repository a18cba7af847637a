// VesmarSnapshotText: how the harness reads its variables: trimmed entries, integers and numbers
// the invariant way, tile and film pairs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VesmarSnapshotText {
public:
    static std::string_view Trim(std::string_view text);
    // Every part between separators, untrimmed; one part for a text without separator.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // Trimmed parts with the empty ones dropped.
    static std::vector<std::string_view> Entries(std::string_view text, char separator);
    // Surrounding white space and a leading sign allowed; none when not a 32-bit integer.
    static std::optional<int32_t> Int(std::string_view text);
    // A decimal number with "." as its point; none when it does not read or is not finite.
    static std::optional<float> Number(std::string_view text);
    // Decimal, or hexadecimal after "0x" or "0X"; none when it does not read.
    static std::optional<int64_t> Whole(std::string_view text);
    // Two integers separated by the separator, exactly; else none.
    static std::optional<std::pair<int32_t, int32_t>> Pair(std::string_view text, char separator);
    // The value of a variable; none when unset.
    static std::optional<std::string> Variable(const char* name);
};
