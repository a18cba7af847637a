// LinkedObject: the list operations of the object tree, each keeping the holder of a node, and the
// stable merge sort.
#include "game/LinkedObject.h"

// The holder is told first, so no sibling keeps a link to the dying node. The children are only
// detached, not deleted; freeing them is left to their owner.
LinkedObject::~LinkedObject() {
    if (parent_)
        parent_->Remove(this);
    for (LinkedObject* child = FirstChild; child;) {
        LinkedObject* next = child->Next;
        child->parent_ = nullptr;
        child->Previous = nullptr;
        child->Next = nullptr;
        child = next;
    }
    FirstChild = nullptr;
}

void LinkedObject::Unlink(LinkedObject* node) {
    if (!node || !node->parent_)
        return;
    LinkedObject* holder = node->parent_;
    // The holder comes from the node itself, so the right list is mended even when this method is
    // called on another object. The node's own Next stays, which lets a running walk go on from
    // it.
    node->parent_ = nullptr;
    if (node == holder->FirstChild) {
        holder->FirstChild = node->Next;
        if (holder->FirstChild)
            holder->FirstChild->Previous = nullptr;
        return;
    }
    if (node->Previous)
        node->Previous->Next = node->Next;
    if (node->Next)
        node->Next->Previous = node->Previous;
}

void LinkedObject::Remove(LinkedObject* node) {
    if (!node)
        return;
    Unlink(node);
    node->Previous = nullptr;
    node->Next = nullptr;
}

void LinkedObject::Append(LinkedObject* node) {
    // The caller must have unlinked the node first, or the last child found here could be the node
    // itself and link to itself. Each append walks the whole list.
    LinkedObject* last = GetLast();
    if (last)
        last->Next = node;
    else
        FirstChild = node;
    node->Previous = last;
    node->Next = nullptr;
    node->parent_ = this;
}

void LinkedObject::PushToBack(LinkedObject* node) {
    if (!node || node == this)
        return;
    Remove(node);
    Append(node);
}

void LinkedObject::Insert(LinkedObject* after, LinkedObject* node) {
    if (!node || node == this || node == after)
        return;
    // Done before after->Next is read: when the node already follows `after`, that link changes
    // here.
    Remove(node);
    if (after && after->parent_ != this) {
        Append(node);
        return;
    }
    node->parent_ = this;
    if (after) {
        LinkedObject* next = after->Next;
        node->Next = next;
        node->Previous = after;
        after->Next = node;
        if (next)
            next->Previous = node;
        return;
    }
    LinkedObject* first = FirstChild;
    node->Next = first;
    node->Previous = nullptr;
    if (first)
        first->Previous = node;
    FirstChild = node;
}

void LinkedObject::MoveToBack(LinkedObject* node) {
    if (!node || node == this)
        return;
    // Unlink is enough because Append overwrites both sibling links.
    Unlink(node);
    Append(node);
}

LinkedObject* LinkedObject::GetLast() const {
    LinkedObject* last = FirstChild;
    while (last && last->Next)
        last = last->Next;
    return last;
}

void LinkedObject::Clear() {
    LinkedObject* node = FirstChild;
    FirstChild = nullptr;
    while (node) {
        // Read before the link is cleared, or the walk would end at the first child.
        LinkedObject* next = node->Next;
        node->Next = nullptr;
        node->parent_ = nullptr;
        node = next;
    }
}

LinkedObject* LinkedObject::SortContents(const Comparison& comparison) {
    if (!FirstChild)
        return nullptr;
    LinkedObject* head = FirstChild;
    // k is the length of the sorted runs and doubles with each pass. Five children take three
    // passes, with 3, 2 and 1 merges; a pass with a single merge leaves the list sorted.
    for (int k = 1;; k *= 2) {
        LinkedObject* p = head;
        LinkedObject* tail = nullptr;
        head = nullptr;
        int merges = 0;
        while (p) {
            ++merges;
            LinkedObject* q = p;
            int pSize = 0;
            // Moves q to the start of the second run and counts the first, which is shorter than k
            // near the end of the list.
            for (int i = 0; i < k && q; ++i) {
                ++pSize;
                q = q->Next;
            }
            int qSize = k;
            while (pSize > 0 || (qSize > 0 && q)) {
                LinkedObject* taken;
                if (pSize == 0) {
                    taken = q;
                    q = q->Next;
                    --qSize;
                } else if (qSize == 0 || !q || comparison(*p, *q) <= 0) {
                    // A result of 0 takes the node from the first run, which keeps equal children
                    // in their old order.
                    taken = p;
                    p = p->Next;
                    --pSize;
                } else {
                    taken = q;
                    q = q->Next;
                    --qSize;
                }
                if (tail)
                    tail->Next = taken;
                else
                    head = taken;
                taken->Previous = tail;
                tail = taken;
            }
            p = q;
        }
        // The last node taken may still point at an old neighbour, which would make the list loop.
        tail->Next = nullptr;
        if (merges <= 1)
            break;
    }
    FirstChild = head;
    return head;
}
