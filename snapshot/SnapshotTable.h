// SnapshotTable: the harness's tables: keys compared ignoring case, entries kept in insertion order.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Unicode.h"
#include "core/Utf.h"

template <typename T>
class SnapshotTable {
public:
    // Ordinal comparison ignoring case: both sides in the invariant upper case, letter by letter.
    static std::u16string Folded(std::string_view key) { return Unicode::ToUpper(Utf::ToUtf16(key)); }

    // A key already held (ignoring case) keeps its place and takes the new value.
    void Set(std::string key, T value) {
        const auto [at, added] = index_.emplace(Folded(key), entries_.size());
        if (added)
            entries_.emplace_back(std::move(key), std::move(value));
        else
            entries_[at->second].second = std::move(value);
    }
    const T* Find(std::string_view key) const {
        const auto at = index_.find(Folded(key));
        return at == index_.end() ? nullptr : &entries_[at->second].second;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, T>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, T>> entries_;
    std::unordered_map<std::u16string, size_t> index_;
};
