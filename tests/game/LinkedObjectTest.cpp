// The list operations of the object tree and its stable merge sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "game/LinkedObject.h"

namespace {

// Builds small lists of nodes under a LinkedObject parent, changes them through the list
// operations and compares the resulting order and links with what is expected. Children walks
// forward over FirstChild and Next, and ExpectConsistent checks the Previous links along that same
// walk, so both directions are covered. Parent and child share one base type, which lets a node
// hold children of its own. The tests own the nodes; the lists only link them.
struct Node : LinkedObject {
    explicit Node(int key = 0, int id = 0) : key(key), id(id) {}
    int key;
    int id;
};

std::vector<const LinkedObject*> Children(const LinkedObject& parent) {
    std::vector<const LinkedObject*> out;
    // The cap of 1000 ends the walk if a broken operation links the nodes into a ring, so the test
    // fails on the comparison instead of hanging.
    for (const LinkedObject* n = parent.FirstChild; n && out.size() < 1000; n = n->Next)
        out.push_back(n);
    return out;
}

// Every child's Previous names the child before it, and the first has none.
void ExpectConsistent(const LinkedObject& parent) {
    const LinkedObject* before = nullptr;
    for (const LinkedObject* n : Children(parent)) {
        EXPECT_EQ(n->Previous, before);
        before = n;
    }
}

} // namespace

TEST(LinkedObject, PushToBackAppendsAndLeavesTheLastChildWhereItIs) {
    LinkedObject list;
    Node a, b, c;
    list.PushToBack(&a);
    list.PushToBack(&b);
    list.PushToBack(&c);
    list.PushToBack(&c);
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&a, &b, &c}));
    EXPECT_EQ(list.GetLast(), &c);
    ExpectConsistent(list);

    // Pushing the first child again moves it: a leaves the front, b becomes FirstChild with no
    // Previous, and a follows c.
    list.PushToBack(&a);
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&b, &c, &a}));
    ExpectConsistent(list);
    list.PushToBack(nullptr);
    EXPECT_EQ(Children(list).size(), 3u);
}

TEST(LinkedObject, PushToBackTakesAMiddleChildOutOfAnotherList) {
    LinkedObject first, second;
    Node a, b, c, d;
    first.PushToBack(&a);
    first.PushToBack(&b);
    first.PushToBack(&c);
    second.PushToBack(&d);
    // b sits between a and c, so leaving the first list has to join those two before b is appended
    // after d.
    second.PushToBack(&b);
    EXPECT_EQ(Children(first), (std::vector<const LinkedObject*>{&a, &c}));
    EXPECT_EQ(Children(second), (std::vector<const LinkedObject*>{&d, &b}));
    ExpectConsistent(first);
    ExpectConsistent(second);
}

TEST(LinkedObject, RemoveClearsTheLinksAndUnlinkKeepsThem) {
    LinkedObject list;
    Node only;
    list.PushToBack(&only);
    list.Remove(&only);
    EXPECT_EQ(list.FirstChild, nullptr);
    EXPECT_EQ(list.GetLast(), nullptr);
    EXPECT_EQ(only.Previous, nullptr);
    EXPECT_EQ(only.Next, nullptr);

    Node a, b, c;
    list.PushToBack(&a);
    list.PushToBack(&b);
    list.PushToBack(&c);
    // Unlink joins the neighbours a and c but leaves b pointing at both, so a walk standing on b
    // can still step on to c.
    list.Unlink(&b);
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&a, &c}));
    EXPECT_EQ(b.Previous, &a);
    EXPECT_EQ(b.Next, &c);
    ExpectConsistent(list);
    // Taking out the head moves FirstChild to c, whose Previous must then become null.
    list.Unlink(&a);
    EXPECT_EQ(list.FirstChild, &c);
    EXPECT_EQ(c.Previous, nullptr);
    list.Remove(nullptr);
    list.Unlink(nullptr);
}

TEST(LinkedObject, InsertPlacesAfterAChildOrInFront) {
    LinkedObject list;
    Node a, b, c, d;
    // A null position means the front. The list grows as b, then a b, then a b d, and the last
    // insert puts c directly after b, ahead of d.
    list.Insert(nullptr, &b);
    list.Insert(nullptr, &a);
    list.Insert(&b, &d);
    list.Insert(&b, &c);
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&a, &b, &c, &d}));
    ExpectConsistent(list);
}

TEST(LinkedObject, MoveToBackAndClear) {
    LinkedObject list;
    Node a, b, c;
    // a is in no list yet, so MoveToBack simply adds it; the later call moves it from the front to
    // behind c.
    list.MoveToBack(&a);
    list.PushToBack(&b);
    list.PushToBack(&c);
    list.MoveToBack(&a);
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&b, &c, &a}));
    ExpectConsistent(list);

    list.Clear();
    EXPECT_EQ(list.FirstChild, nullptr);
    EXPECT_EQ(b.Next, nullptr);
    EXPECT_EQ(c.Next, nullptr);
    // The former children keep their Previous links.
    EXPECT_EQ(c.Previous, &b);
    EXPECT_EQ(a.Previous, &c);
    list.Clear();
}

TEST(LinkedObject, EveryOperationKeepsTheListThatHoldsTheNode) {
    LinkedObject list, other;
    Node a, b, c, d;
    list.PushToBack(&a);
    list.Insert(&a, &b);
    list.Insert(nullptr, &c);
    list.MoveToBack(&d);
    for (const Node* n : {&a, &b, &c, &d})
        EXPECT_EQ(n->get_Parent(), &list);
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&c, &a, &b, &d}));

    // A node of another list leaves it first, whichever operation takes it.
    other.Insert(nullptr, &a);
    other.MoveToBack(&b);
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&c, &d}));
    EXPECT_EQ(Children(other), (std::vector<const LinkedObject*>{&a, &b}));
    ExpectConsistent(list);
    ExpectConsistent(other);
    // After a node of another list: appended here.
    list.Insert(&a, &b);
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&c, &d, &b}));
    EXPECT_EQ(Children(other), (std::vector<const LinkedObject*>{&a}));

    list.Unlink(&c);
    EXPECT_EQ(c.get_Parent(), nullptr);
    list.Remove(&d);
    EXPECT_EQ(d.get_Parent(), nullptr);
    other.Clear();
    EXPECT_EQ(a.get_Parent(), nullptr);
    // b moved back to the first list before the Clear, so clearing the other list must not touch
    // its parent.
    EXPECT_EQ(b.get_Parent(), &list);
}

TEST(LinkedObject, RemoveTakesTheNodeOutOfTheListThatReallyHoldsIt) {
    LinkedObject list, other;
    Node a, b, c;
    list.PushToBack(&a);
    list.PushToBack(&b);
    list.PushToBack(&c);
    // The call is made on a list that doesn't hold b: the node's own parent decides which list it
    // leaves, so a and c get joined in the list that held b.
    other.Remove(&b);
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&a, &c}));
    EXPECT_EQ(b.get_Parent(), nullptr);
    other.Unlink(&a);
    EXPECT_EQ(list.FirstChild, &c);
    EXPECT_EQ(c.Previous, nullptr);
    ExpectConsistent(list);
}

TEST(LinkedObject, ANodeNoListHoldsIsNeverCutOutThroughItsStaleLinks) {
    LinkedObject list, other;
    Node a, b, c, d;
    list.PushToBack(&a);
    list.PushToBack(&b);
    list.PushToBack(&c);
    list.Clear(); // c keeps Previous = b
    other.PushToBack(&b);
    other.PushToBack(&d);
    // Cutting c out through its links would set b's Next to c's null Next and so drop d from the
    // other list. As c has no parent, all three calls must do nothing.
    list.Remove(&c);
    list.Unlink(&c);
    other.Remove(&c);
    EXPECT_EQ(Children(other), (std::vector<const LinkedObject*>{&b, &d}));
    ExpectConsistent(other);
}

TEST(LinkedObject, ANodeGoingAwayLeavesItsListAndLetsItsChildrenGo) {
    LinkedObject list, other;
    Node a, c, x, y;
    auto middle = std::make_unique<Node>();
    list.PushToBack(&a);
    list.PushToBack(middle.get());
    list.PushToBack(&c);
    middle->PushToBack(&x);
    middle->PushToBack(&y);
    middle.reset();
    EXPECT_EQ(Children(list), (std::vector<const LinkedObject*>{&a, &c}));
    ExpectConsistent(list);
    for (const Node* child : {&x, &y}) {
        EXPECT_EQ(child->get_Parent(), nullptr);
        EXPECT_EQ(child->Previous, nullptr);
        EXPECT_EQ(child->Next, nullptr);
    }
    other.PushToBack(&y);
    other.PushToBack(&x);
    EXPECT_EQ(Children(other), (std::vector<const LinkedObject*>{&y, &x}));

    // The holder going first lets its children go too.
    auto holder = std::make_unique<LinkedObject>();
    Node z;
    holder->PushToBack(&z);
    holder.reset();
    EXPECT_EQ(z.get_Parent(), nullptr);
}

TEST(LinkedObject, SortContentsIsAStableMergeSort) {
    std::mt19937 random(29);
    for (int size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 31, 100}) {
        // Sized before any node is linked, since growing the vector later would move nodes the
        // list points at.
        std::vector<Node> nodes(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) {
            // Only the keys 0 to 3 occur, so five or more nodes must contain ties, and only ties
            // can show whether the sort is stable.
            nodes[std::size_t(i)].key = int(random() % 4);
            nodes[std::size_t(i)].id = i;
        }
        LinkedObject list;
        for (Node& n : nodes)
            list.PushToBack(&n);

        std::vector<const Node*> expected;
        for (const Node& n : nodes)
            expected.push_back(&n);
        // The reference order comes from std::stable_sort. Pointers are compared, not keys, so two
        // equal keys in swapped order still fail.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Node* l, const Node* r) { return l->key < r->key; });

        // The comparison returns a negative, zero or positive number. With keys from 0 to 3 the
        // difference stays between -3 and 3 and can't overflow.
        LinkedObject* first = list.SortContents([](const LinkedObject& l, const LinkedObject& r) {
            return static_cast<const Node&>(l).key - static_cast<const Node&>(r).key;
        });
        EXPECT_EQ(first, list.FirstChild) << size;
        std::vector<const Node*> sorted;
        for (const LinkedObject* n : Children(list))
            sorted.push_back(static_cast<const Node*>(n));
        EXPECT_EQ(sorted, expected) << size;
        ExpectConsistent(list);
        if (!expected.empty()) {
            EXPECT_EQ(list.GetLast()->Next, nullptr);
        }
    }
}

TEST(LinkedObject, SortContentsWithEqualNodesKeepsTheOrder) {
    LinkedObject list;
    EXPECT_EQ(list.SortContents([](const LinkedObject&, const LinkedObject&) { return 0; }), nullptr);
    Node nodes[6];
    for (Node& n : nodes)
        list.PushToBack(&n);
    list.SortContents([](const LinkedObject&, const LinkedObject&) { return 0; });
    std::vector<const LinkedObject*> expected;
    for (const Node& n : nodes)
        expected.push_back(&n);
    EXPECT_EQ(Children(list), expected);
}
