// The most-recently-used set of link addresses the user opened (capacity 1024).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

class VisitedUrlCache {
public:
    static constexpr std::size_t Capacity = 1024;

    struct Node {
        std::u16string Url;
        Node* Prev = nullptr;
        Node* Next = nullptr;
    };

    VisitedUrlCache() = default;
    ~VisitedUrlCache();
    VisitedUrlCache(const VisitedUrlCache&) = delete;
    VisitedUrlCache& operator=(const VisitedUrlCache&) = delete;

    // True when the address (exact match) was marked; a hit becomes the most recent.
    bool IsVisited(const std::u16string& url);
    // Makes the address the most recent, dropping the least recent when full.
    void Mark(const std::u16string& url);
    void MoveToFront(Node* node);

    std::size_t Count() const { return map_.size(); }
    // The least recently used address, or nullptr when empty.
    const std::u16string* Oldest() const { return tail_ ? &tail_->Url : nullptr; }

private:
    std::unordered_map<std::u16string, Node*> map_;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
};
