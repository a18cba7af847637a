// The lookup object of one compiled-in text table: every key in English and "pt-BR".
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

struct ResEntry {
    std::u16string_view key;
    std::u16string_view english;
    std::u16string_view portuguese;
};

// Immutable after construction, so lookups may run on any thread.
class ResTable {
public:
    ResTable(std::string_view name, std::span<const ResEntry> entries);

    std::string_view Name() const { return name_; }
    std::span<const ResEntry> Entries() const { return entries_; }

    // The text of an entry in the current interface culture: the "pt-BR" set
    // when that is the culture, else the English base set.
    std::u16string Text(std::size_t index) const;
    // The same by key; nothing for a key that the table lacks.
    std::optional<std::u16string> GetString(std::u16string_view key) const;

private:
    std::string_view name_;
    std::span<const ResEntry> entries_;
    std::unordered_map<std::u16string_view, std::size_t> byKey_;
};
