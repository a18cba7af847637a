// The visited-link set: a dictionary over a doubly linked list, most recent first.
#include "base/fonts/VisitedUrlCache.h"

// Keeps up to Capacity addresses in an owned linked list, with map_ pointing at its nodes for
// lookup. A hit in IsVisited or Mark relinks the node at head_, so tail_ is the next one dropped.
// The map holds bare pointers, so the nodes are freed here by hand.
VisitedUrlCache::~VisitedUrlCache() {
    for (Node* node = head_; node != nullptr;) {
        Node* next = node->Next;
        delete node;
        node = next;
    }
}

bool VisitedUrlCache::IsVisited(const std::u16string& url) {
    const auto it = map_.find(url);
    if (it == map_.end())
        return false;
    MoveToFront(it->second);
    return true;
}

void VisitedUrlCache::Mark(const std::u16string& url) {
    if (const auto it = map_.find(url); it != map_.end()) {
        MoveToFront(it->second);
        return;
    }
    if (map_.size() >= Capacity && tail_ != nullptr) {
        Node* oldest = tail_;
        tail_ = oldest->Prev;
        if (tail_ != nullptr)
            tail_->Next = nullptr;
        else
            head_ = nullptr;
        // The erase reads the address out of the node, so it must come before the delete.
        map_.erase(oldest->Url);
        delete oldest;
    }
    Node* node = new Node{url, nullptr, head_};
    if (head_ != nullptr)
        head_->Prev = node;
    head_ = node;
    if (tail_ == nullptr)
        tail_ = node;
    map_.emplace(url, node);
}

void VisitedUrlCache::MoveToFront(Node* node) {
    if (node == nullptr || node == head_)
        return;
    if (node->Prev != nullptr)
        node->Prev->Next = node->Next;
    // A node without a Next is the tail, so tail_ must step back.
    if (node->Next != nullptr)
        node->Next->Prev = node->Prev;
    else
        tail_ = node->Prev;
    node->Prev = nullptr;
    node->Next = head_;
    if (head_ != nullptr)
        head_->Prev = node;
    head_ = node;
}
