// SnapshotTable: the harness's tables: keys compared ignoring case, entries kept in insertion order.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename T>
class SnapshotTable {
public:
    static std::string Folded(std::string_view key) {
        std::string folded(key);
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return folded;
    }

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
    std::unordered_map<std::string, size_t> index_;
};
