// LinkedObject: the intrusive node of the object tree (sibling links and a first child).
//
// A node sits in at most one sibling list and may head a list of children.
// Linking and unlinking never create or destroy nodes: whoever owns the
// nodes (the world's tables for items and mobiles) keeps them alive.
//
// Each node knows the list that holds it, so that taking a node out always
// mends that list, whatever the caller believes holds it; a node that no
// list holds is never cut out of anything through its stale links.
#pragma once

#include <functional>

class LinkedObject {
public:
    // Negative, 0 or positive, as the first child sorts before, with or after the second.
    using Comparison = std::function<int(const LinkedObject&, const LinkedObject&)>;

    LinkedObject() = default;
    LinkedObject(const LinkedObject&) = delete;
    LinkedObject& operator=(const LinkedObject&) = delete;
    // A node going away leaves the list that holds it and lets its children go.
    virtual ~LinkedObject();

    LinkedObject* Previous = nullptr;
    LinkedObject* Next = nullptr;
    LinkedObject* FirstChild = nullptr;

    // The list that holds this node; none for a node of no list.
    LinkedObject* get_Parent() const { return parent_; }

    // Appends the node as the last child, taking it out of its list first.
    void PushToBack(LinkedObject* node);
    // Unlinks the node from the list that holds it and clears both its sibling links.
    void Remove(LinkedObject* node);
    // Unlinks the node from the list that holds it and leaves its own links as they were.
    void Unlink(LinkedObject* node);
    // Inserts the node after `after`, or in front without one; a node of a list leaves it first.
    // An `after` that is not a child of this list appends the node.
    void Insert(LinkedObject* after, LinkedObject* node);
    void MoveToBack(LinkedObject* node);
    LinkedObject* GetLast() const;
    // Detaches every child; their Previous links stay as they were.
    void Clear();
    // A stable bottom-up merge sort of the children; returns the new first child.
    LinkedObject* SortContents(const Comparison& comparison);

private:
    void Append(LinkedObject* node);

    LinkedObject* parent_ = nullptr;
};
