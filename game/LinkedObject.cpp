// LinkedObject: the list operations of the object tree and the stable merge sort.
#include "game/LinkedObject.h"

void LinkedObject::Unlink(LinkedObject* node) {
    if (!node)
        return;
    if (node == FirstChild) {
        FirstChild = node->Next;
        if (FirstChild)
            FirstChild->Previous = nullptr;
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

void LinkedObject::PushToBack(LinkedObject* node) {
    if (!node)
        return;
    Remove(node);
    if (FirstChild) {
        LinkedObject* last = GetLast();
        last->Next = node;
        node->Next = nullptr;
        node->Previous = last;
    } else {
        FirstChild = node;
    }
}

void LinkedObject::Insert(LinkedObject* after, LinkedObject* node) {
    if (!node)
        return;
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
    if (!node)
        return;
    Unlink(node);
    LinkedObject* last = GetLast();
    if (last)
        last->Next = node;
    else
        FirstChild = node;
    node->Previous = last;
    node->Next = nullptr;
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
        LinkedObject* next = node->Next;
        node->Next = nullptr;
        node = next;
    }
}

LinkedObject* LinkedObject::SortContents(const Comparison& comparison) {
    if (!FirstChild)
        return nullptr;
    LinkedObject* head = FirstChild;
    for (int k = 1;; k *= 2) {
        LinkedObject* p = head;
        LinkedObject* tail = nullptr;
        head = nullptr;
        int merges = 0;
        while (p) {
            ++merges;
            LinkedObject* q = p;
            int pSize = 0;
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
        tail->Next = nullptr;
        if (merges <= 1)
            break;
    }
    FirstChild = head;
    return head;
}
