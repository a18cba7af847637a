// AssistantValues: the rows of the values window: what the script language would read now (the
// running script's line, the player's readings, the kept names, the timers, the last journal lines).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AssistantHost;

// A row without a value is a heading.
struct AssistantValueRow {
    std::u16string Label;
    std::optional<std::u16string> Value;
    bool operator==(const AssistantValueRow&) const = default;
};

class AssistantValues {
public:
    using Names = std::vector<std::pair<std::u16string, std::u16string>>;
    using Timers = std::vector<std::pair<std::u16string, std::int64_t>>;

    // The truth readings the window lists, in order.
    static const std::vector<std::u16string>& StaticInit();

    static std::vector<AssistantValueRow>
    Rows(AssistantHost& host, std::uint32_t found, const Names& names, const Timers& timers,
         const std::vector<std::u16string>& journalLines, bool portuguese, bool running,
         const std::optional<std::u16string>& scriptName, const std::optional<std::u16string>& lineText,
         std::int32_t line, bool timedOut);
    // Line `number` (from 1) of a script text; none beyond the last.
    static std::optional<std::u16string> LineOf(const std::optional<std::u16string>& text,
                                                std::int32_t number);
    // One reading without arguments as shown: "?" for a name it cannot read.
    static std::u16string Read(AssistantHost& host, std::u16string_view name);
    static std::pair<std::u16string, std::u16string> Triple(AssistantHost& host, std::u16string_view a,
                                                            std::u16string_view b, std::u16string_view c);
    // At most `max` rows of the entries, then one row that counts the rest.
    template <class Value, class Format>
    static void List(std::vector<AssistantValueRow>& rows,
                     const std::vector<std::pair<std::u16string, Value>>& entries, std::size_t max,
                     Format format, bool portuguese) {
        if (entries.empty()) {
            rows.push_back({u"", portuguese ? u"nenhum" : u"none"});
            return;
        }
        for (std::size_t i = 0; i < entries.size() && i < max; ++i)
            rows.push_back({entries[i].first, format(entries[i].second)});
        if (entries.size() > max)
            rows.push_back({u"", More(entries.size() - max, portuguese)});
    }
    // "0x" and eight upper-case hexadecimal digits.
    static std::u16string Serial(std::uint32_t serial);

private:
    static std::u16string More(std::size_t left, bool portuguese);
};
