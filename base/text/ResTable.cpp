// The lookup object of one compiled-in text table.
#include "base/text/ResTable.h"

#include "base/text/Vesmar.h"

// Indexes a text table by key and returns each entry's text through Vesmar::Text; it stores only
// views, so the name, entries and key texts must outlive it.
ResTable::ResTable(std::string_view name, std::span<const ResEntry> entries)
    : name_(name), entries_(entries) {
    byKey_.reserve(entries.size());
    // emplace keeps the first index when a key occurs twice.
    for (std::size_t i = 0; i < entries.size(); ++i)
        byKey_.emplace(entries[i].key, i);
}

std::u16string ResTable::Text(std::size_t index) const {
    const ResEntry& e = entries_[index];
    return Vesmar::Text(e.english, e.portuguese);
}

std::optional<std::u16string> ResTable::GetString(std::u16string_view key) const {
    const auto it = byKey_.find(key);
    if (it == byKey_.end())
        return std::nullopt;
    return Text(it->second);
}
