// LinkedObject: the intrusive node of the object tree (sibling links and a first child).
//
// A node sits in at most one sibling list and may head a list of children.
// Linking and unlinking never create or destroy nodes: whoever owns the
// nodes (the world's tables for items and mobiles) keeps them alive.
#pragma once

#include <functional>

class LinkedObject {
public:
    // Negative, 0 or positive, as the first child sorts before, with or after the second.
    using Comparison = std::function<int(const LinkedObject&, const LinkedObject&)>;

    LinkedObject() = default;
    LinkedObject(const LinkedObject&) = delete;
    LinkedObject& operator=(const LinkedObject&) = delete;
    virtual ~LinkedObject() = default;

    LinkedObject* Previous = nullptr;
    LinkedObject* Next = nullptr;
    LinkedObject* FirstChild = nullptr;

    // Appends the node as the last child, taking it out of this list first.
    void PushToBack(LinkedObject* node);
    // Unlinks the node and clears both its sibling links.
    void Remove(LinkedObject* node);
    // Unlinks the node and leaves its own links as they were.
    void Unlink(LinkedObject* node);
    // Inserts the node after `after`, or in front without one.
    void Insert(LinkedObject* after, LinkedObject* node);
    void MoveToBack(LinkedObject* node);
    LinkedObject* GetLast() const;
    // Detaches every child; their Previous links stay as they were.
    void Clear();
    // A stable bottom-up merge sort of the children; returns the new first child.
    LinkedObject* SortContents(const Comparison& comparison);
};
