// Control: the tree's invariants, pages, depth steps, the size pass, priority hit testing, bubbling,
// the context menu, Tab order, the right-click climb, events and disposal.
#include "ui/Control.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "config/CRVEnviroment.h"
#include "support/FakeMouseDevice.h"
#include "ui/ControlTestSupport.h"

using namespace ControlTest;

namespace {

// The pointers are borrowed, so a result is good only while the tree or the test still holds the
// controls. Comparing two of these vectors checks identity and order together.
std::vector<Control*> Kids(const Control& c) {
    std::vector<Control*> out;
    for (const auto& child : c.get_Children())
        out.push_back(child.get());
    return out;
}

} // namespace

TEST(Control, EachChildHasOneParentThatHoldsIt) {
    auto a = std::make_shared<Control>();
    auto b = std::make_shared<Control>();
    auto x = std::make_shared<Control>();
    auto y = std::make_shared<Control>();
    a->Add(x, 3);
    a->Add(y);
    EXPECT_EQ(x->Page, 3);
    EXPECT_EQ(Kids(*a), (std::vector<Control*>{x.get(), y.get()}));
    // Setting the parent a control already has still moves it: x leaves index 0 and goes behind y,
    // so the list turns from x, y into y, x.
    x->set_Parent(a); // the same parent again: to the end
    EXPECT_EQ(Kids(*a), (std::vector<Control*>{y.get(), x.get()}));
    b->Add(x);
    EXPECT_EQ(Kids(*a), (std::vector<Control*>{y.get()}));
    EXPECT_EQ(x->get_Parent(), b);
    a->Insert(0, x);
    EXPECT_EQ(x->Page, 0);
    EXPECT_TRUE(b->get_Children().empty());
    EXPECT_EQ(Kids(*a), (std::vector<Control*>{x.get(), y.get()}));
    // With x taken out the list is just y, so index 1 means the end and the result is y, x.
    // Counted with x still in place, the same index would have left x in front of y.
    a->Insert(1, x); // its own child: the index counts the list without it
    EXPECT_EQ(Kids(*a), (std::vector<Control*>{y.get(), x.get()}));
    // The list holds two controls, but without x it holds one, so 1 is the highest valid index and
    // 2 throws.
    EXPECT_THROW(a->Insert(2, x), std::out_of_range);
    // y still belongs to a while b is empty. The checks below require a failed insert to leave y
    // with its old parent and the order of a untouched, so the index has to be tested before the
    // child is detached.
    EXPECT_THROW(b->Insert(1, y), std::out_of_range);
    EXPECT_EQ(Kids(*a), (std::vector<Control*>{y.get(), x.get()}));
    EXPECT_EQ(y->get_Parent(), a);
    a->Remove(y);
    a->Remove(nullptr);
    EXPECT_EQ(Kids(*a), (std::vector<Control*>{x.get()}));
    EXPECT_EQ(y->get_Parent(), nullptr);
}

TEST(Control, RootAndAbsolutePositionComeFromTheAncestors) {
    auto window = Make("w", nullptr, 100, 50, 300, 300);
    auto panel = Make("p", nullptr, 10, 20, 100, 100);
    auto leaf = Make("l", nullptr, 1, 2, 10, 10);
    window->Add(panel);
    panel->Add(leaf);
    // The root of a tree answers null here, not itself, so a caller must handle a control that has
    // no parent.
    EXPECT_EQ(window->get_RootParent(), nullptr);
    EXPECT_EQ(panel->get_RootParent(), window);
    EXPECT_EQ(leaf->get_RootParent(), window);
    // The sum takes in the ancestors only, not the leaf's own position: 100 + 10 gives 110 across
    // and 50 + 20 gives 70 down. The leaf's 1 and 2 are left out.
    EXPECT_EQ(leaf->get_ParentX(), 110);
    EXPECT_EQ(leaf->get_ParentY(), 70);
    EXPECT_EQ(window->get_ParentX(), 0);
}

// With page 1 active, children of page 0 and page 1 take part and the child of page 2 does not.
// Drawing, hit testing and the size pass must agree on this, or a control could be clicked without
// being seen.
TEST(Control, ChildrenOfAnotherPageAreNotDrawnHitOrMeasured) {
    std::vector<std::string> log;
    auto window = Make("w", &log, 0, 0, 500, 500);
    window->ActivePage = 1;
    auto always = Make("p0", &log, 0, 0, 20, 20);
    auto shown = Make("p1", &log, 0, 0, 30, 10);
    auto other = Make("p2", &log, 0, 0, 200, 200);
    window->Add(always, 0);
    window->Add(shown, 1);
    window->Add(other, 2);
    RecordingRenderLists lists;
    float depth = 0;
    window->AddToRenderLists(lists, 0, 0, depth);
    EXPECT_EQ(log, (std::vector<std::string>{"w.Draw 0,0", "p0.Draw 0,0", "p1.Draw 0,0"}));
    std::shared_ptr<Control> hit;
    // Only the 200 x 200 child of page 2 covers this point besides the window, so the window
    // itself has to be the answer.
    window->HitTest(100, 100, hit);
    EXPECT_EQ(hit, window);
    // Make clears this flag, so without raising it the update would keep 500 x 500. The new size
    // mixes two children: the width 30 comes from the one on page 1 and the height 20 from the one
    // on page 0.
    window->WantsUpdateSize = true;
    window->Update();
    EXPECT_EQ(window->Width, 30);
    EXPECT_EQ(window->Height, 20);
}

TEST(Control, EveryQueuedChildIsOneHundredthDeeper) {
    std::vector<std::string> log;
    auto window = Make("w", &log);
    auto a = Make("a", &log, 5, 6);
    auto hidden = Make("h", &log);
    hidden->IsVisible = false;
    auto b = Make("b", &log, 1, 1);
    auto inner = Make("i", &log, 2, 3);
    window->Add(a);
    window->Add(hidden);
    window->Add(b);
    b->Add(inner);
    RecordingRenderLists lists;
    // The depth goes in by reference and is carried through the whole walk. Floats of this size
    // lie about 0.001 apart, so a step of 0.01 spans some ten of them and stays distinct within
    // the four that EXPECT_FLOAT_EQ tolerates.
    float depth = -9990.0f;
    EXPECT_TRUE(window->AddToRenderLists(lists, 100, 200, depth));
    EXPECT_FLOAT_EQ(a->queuedDepth, -9989.99f);
    // b comes directly after a in depth although the hidden control stands between them in the
    // list: a child that is not queued uses up no step.
    EXPECT_FLOAT_EQ(b->queuedDepth, -9989.98f);
    EXPECT_FLOAT_EQ(inner->queuedDepth, -9989.97f);
    // The caller gets back the depth of the last control queued, so whatever it queues next can
    // carry on from there without falling among these controls.
    EXPECT_FLOAT_EQ(depth, -9989.97f);
    EXPECT_EQ(log, (std::vector<std::string>{"w.Draw 100,200", "a.Draw 105,206", "b.Draw 101,201",
                                             "i.Draw 103,204"}));
    EXPECT_TRUE(lists.commands.empty()); // no outline outside a debug run

    // The switch is static and outlives the test, so it goes back to false straight after the
    // call. The four outlines belong to w, a, b and i; the hidden control adds none.
    CRVEnviroment::DebugMode = true;
    depth = 0;
    window->AddToRenderLists(lists, 0, 0, depth);
    CRVEnviroment::DebugMode = false;
    EXPECT_EQ(lists.commands.size(), 4u); // one outline per queued control

    window->Dispose();
    CRVEnviroment::DebugMode = true;
    // A disposed control reports false and queues nothing even with outlines switched on, so the
    // count stays at the four from before.
    EXPECT_FALSE(window->AddToRenderLists(lists, 0, 0, depth));
    CRVEnviroment::DebugMode = false;
    EXPECT_EQ(lists.commands.size(), 4u);
}

TEST(Control, SizePassTakesTheVisibleExtentOnce) {
    auto window = std::make_shared<Control>();
    auto a = Make("a", nullptr, 10, 10, 50, 20);
    auto b = Make("b", nullptr, 0, 40, 30, 5);
    auto hiddenFar = Make("h", nullptr, 500, 500, 10, 10);
    hiddenFar->IsVisible = false;
    window->Add(a);
    window->Add(b);
    window->Add(hiddenFar);
    window->IsVisible = false;
    window->Update();
    // A plain control starts with the flag raised, as nothing here has set it. The update made
    // while the window was invisible must keep the request, or the window would show up later with
    // no measured size.
    EXPECT_TRUE(window->WantsUpdateSize); // an invisible control waits
    window->IsVisible = true;
    window->Update();
    // The extent is the largest far edge in each direction: 10 + 50 = 60 from a and 40 + 5 = 45
    // from b. Had the hidden child counted, both would be 510.
    EXPECT_EQ(window->Width, 60);
    EXPECT_EQ(window->Height, 45);
    EXPECT_FALSE(window->WantsUpdateSize);
    // With the flag down, a child that grows does not resize its parent. Whoever changes a child
    // has to raise WantsUpdateSize to get a new measurement.
    a->Width = 500;
    window->Update();
    EXPECT_EQ(window->Width, 60);
    window->ServerSerial = 7;
    // Another page can bring other children into the extent, so a page change has to ask for a new
    // size pass. This is checked with a serial set on the window.
    window->OnPageChanged();
    EXPECT_TRUE(window->WantsUpdateSize);
}

TEST(Control, HitTestPrefersLowPriorityThenTheLastMatch) {
    auto window = Make("w", nullptr, 100, 100, 200, 200);
    auto first = Make("first", nullptr, 10, 10, 50, 50);
    auto second = Make("second", nullptr, 20, 20, 50, 50);
    window->Add(first);
    window->Add(second);
    std::shared_ptr<Control> hit;
    // The point lies in both children, as first covers 110 to 160 and second 120 to 170 on each
    // axis. Their priorities are equal, so the child added later wins.
    window->HitTest(135, 135, hit);
    EXPECT_EQ(hit, second);
    first->set_Priority(0); // a button under a later picture stays the hit
    // The result goes in by reference, so it is cleared before each new test; a pointer left from
    // the previous point could pass for an answer.
    hit = nullptr;
    window->HitTest(135, 135, hit);
    EXPECT_EQ(hit, first);
    hit = nullptr;
    window->HitTest(115, 115, hit);
    EXPECT_EQ(hit, first);
    hit = nullptr;
    window->HitTest(99, 150, hit);
    EXPECT_EQ(hit, nullptr);
}

// The point (50, 50) lies in all three controls: the picture starts at 10 and its child at 20.
// Each case changes only the picture, so "w" means that its child was cut off too, while "c" means
// that the search still went through it.
TEST(Control, ContainsAndTheStateFlagsStopTheSubtree) {
    struct Case {
        const char* name;
        std::function<void(RecordingControl&)> change;
        const char* expected; // "p" the picture, "c" its child, "w" the window
    };
    const Case cases[] = {
        {"plain", [](RecordingControl&) {}, "c"},
        {"outside the art", [](RecordingControl& p) { p.contains = false; }, "w"},
        {"hidden", [](RecordingControl& p) { p.IsVisible = false; }, "w"},
        {"disabled", [](RecordingControl& p) { p.IsEnabled = false; }, "w"},
        {"no mouse still passes on", [](RecordingControl& p) { p.AcceptsMouse = false; }, "c"},
        {"scrolled away", [](RecordingControl& p) { p.UpdateOffset(100, 0); }, "w"},
    };
    for (const Case& c : cases) {
        auto window = Make("w", nullptr, 0, 0, 300, 300);
        auto picture = Make("p", nullptr, 10, 10, 100, 100);
        auto child = Make("c", nullptr, 10, 10, 100, 100);
        window->Add(picture);
        picture->Add(child);
        // The change comes after the tree is built because UpdateOffset has to find the child in
        // place. Scrolled by 100, the picture starts at 110 and no longer covers x = 50.
        c.change(*picture);
        std::shared_ptr<Control> hit;
        window->HitTest(50, 50, hit);
        const std::string got = hit == window ? "w" : hit == picture ? "p" : hit == child ? "c" : "-";
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// On both axes c covers 290 to 310 and g 305 to 315. The scissor covers 110 to 160, and i runs
// from 90 to 130 across and from 140 to 180 down. So (120, 170) is in i but below the scissor, and
// (95, 145) is in i but left of both the scissor and the window.
TEST(Control, AChildDrawnPastItsParentsEdgeAnswersThereUnlessAnAncestorClipsIt) {
    // The window (100, 100, 200 x 200); "c" hangs 10 pixels past its bottom-right corner and "g" past
    // c's; "i" lies across the left edges of the scissor "s" and of the window.
    struct Case {
        const char* name;
        Platform::Point at;
        const char* clipping; // the controls that clip their children
        const char* expected; // "-" nothing
    };
    const Case cases[] = {
        {"the child's part inside", {295, 295}, "", "c"},
        {"the child's part outside", {303, 303}, "", "c"},
        {"the grandchild past both edges", {312, 312}, "", "g"},
        {"outside the window, off its children", {305, 150}, "", "-"},
        {"a window that clips", {303, 303}, "w", "-"},
        {"a clipping child", {312, 312}, "c", "-"},
        {"inside the scissor", {120, 145}, "s", "i"},
        {"inside the window, past the scissor", {120, 170}, "s", "w"},
        {"past the window and the scissor", {95, 145}, "s", "-"},
        {"past the window, a scissor that does not clip", {95, 145}, "", "i"},
    };
    for (const Case& c : cases) {
        auto window = Make("w", nullptr, 100, 100, 200, 200);
        auto child = Make("c", nullptr, 190, 190, 20, 20);
        auto grand = Make("g", nullptr, 15, 15, 10, 10);
        auto scissor = Make("s", nullptr, 10, 10, 50, 50);
        auto inner = Make("i", nullptr, -20, 30, 40, 40);
        // The scissor then cannot be the hit itself, so its cases show only whether it lets the
        // search through to i.
        scissor->AcceptsMouse = false;
        window->Add(child);
        child->Add(grand);
        window->Add(scissor);
        scissor->Add(inner);
        const std::string clipping = c.clipping;
        const std::pair<const char*, std::shared_ptr<RecordingControl>> named[] = {
            {"w", window}, {"c", child}, {"g", grand}, {"s", scissor}, {"i", inner}};
        // The name is looked up as a substring, which works because each name is a single letter
        // that occurs in no other.
        for (const auto& [name, control] : named)
            control->ClipsChildren = clipping.find(name) != std::string::npos;
        std::shared_ptr<Control> hit;
        window->HitTest(c.at.x, c.at.y, hit);
        std::string got = "-";
        for (const auto& [name, control] : named)
            if (hit == control)
                got = name;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(Control, HandlersBubbleToTheParentInItsCoordinates) {
    TestSupport::ScopedInputState input;
    std::vector<std::string> log;
    auto window = Make("w", &log, 100, 50, 300, 300);
    auto child = Make("c", &log, 10, 5, 50, 50);
    window->Add(child);
    std::vector<MouseEventArgs> downs;
    child->add_MouseDown([&](Control* sender, MouseEventArgs& e) {
        EXPECT_EQ(sender, child.get());
        downs.push_back(e);
    });
    window->add_MouseDown([&](Control*, MouseEventArgs&) { ADD_FAILURE() << "only the handler bubbles"; });
    // Invoke calls take window-system positions and handlers get local ones: 115 - 100 - 10 = 5
    // and 58 - 50 - 5 = 3. On the way up the child's own position is added back, so the parent
    // sees 5 + 10 = 15 and 3 + 5 = 8. The wheel, key and button values pass up unchanged.
    child->InvokeMouseDown({115, 58}, MouseButtonType::Left);
    child->InvokeMouseOver({120, 60});
    child->InvokeMouseWheel(MouseEventType::WheelScrollUp);
    child->InvokeKeyDown(97, 3);
    child->OnButtonClick(12);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnMouseDown 5,3", "w.OnMouseDown 15,8", "c.OnMouseOver 10,5",
                                             "w.OnMouseOver 20,10", "c.OnMouseWheel 4,0",
                                             "w.OnMouseWheel 4,0", "c.OnKeyDown 97,3", "w.OnKeyDown 97,3",
                                             "c.OnButtonClick 12,0", "w.OnButtonClick 12,0"}));
    // This has to be an ASSERT, since the lines below index the first element and must not run on
    // an empty vector.
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].X, 5);
    EXPECT_EQ(downs[0].Y, 3);
    EXPECT_EQ(downs[0].Button, MouseButtonType::Left);
    EXPECT_EQ(downs[0].ButtonState, ButtonState::Pressed);
    // Unlike the mouse callbacks above, a key callback gets a null sender, so a subscriber must
    // not dereference it.
    child->KeyDown.Add([](Control* sender, KeyboardEventArgs& e) {
        EXPECT_EQ(sender, nullptr);
        EXPECT_EQ(e.KeyboardEvent, KeyboardEventArgs::Down);
    });
    child->InvokeKeyDown(98, 0);
}

// All four combinations run, and the answer is the OR of the two sources. The window's answer
// reaches the child through the base handler, which asks the parent, while the callback answers
// through e.Result.
TEST(Control, DoubleClickIsTakenByTheHandlerChainOrAnEventCallback) {
    for (const bool windowTakes : {false, true}) {
        for (const bool callbackTakes : {false, true}) {
            auto window = Make("w", nullptr, 0, 0, 100, 100);
            auto child = Make("c", nullptr, 0, 0, 10, 10);
            window->Add(child);
            window->doubleClickAnswer = windowTakes;
            child->add_MouseDoubleClick(
                [&](Control*, MouseDoubleClickEventArgs& e) { e.Result = callbackTakes; });
            EXPECT_EQ(child->InvokeMouseDoubleClick({1, 1}, MouseButtonType::Left),
                      windowTakes || callbackTakes);
        }
    }
    EXPECT_FALSE(std::make_shared<Control>()->InvokeMouseDoubleClick({0, 0}, MouseButtonType::Left));
}

TEST(Control, RightReleaseOpensTheContextMenuOfAControlThatKeepsItsRightClick) {
    struct Case {
        const char* name;
        MouseButtonType button;
        bool canClose;
        uint16_t mod;
        bool disposeOnRelease;
        bool shown;
    };
    const Case cases[] = {
        {"plain right release", MouseButtonType::Right, false, 0, false, true},
        {"ctrl held", MouseButtonType::Right, false, 0x0040, false, false},
        {"shift held", MouseButtonType::Right, false, 0x0001, false, false},
        {"alt held", MouseButtonType::Right, false, 0x0100, false, false},
        {"closes with right click", MouseButtonType::Right, true, 0, false, false},
        {"left button", MouseButtonType::Left, false, 0, false, false},
        {"disposed by the handler", MouseButtonType::Right, false, 0, true, false},
    };
    for (const Case& c : cases) {
        TestSupport::ScopedInputState input;
        // The event carries only modifier bits. It is fed to the keyboard before the release
        // because InvokeMouseUp gets no modifiers as an argument.
        Platform::Event key;
        key.mod = c.mod;
        Input::Keyboard::Current().OnKeyDown(key);
        auto window = Make("w", nullptr, 0, 0, 100, 100);
        auto child = Make("c", nullptr, 0, 0, 10, 10);
        window->Add(child);
        auto menu = std::make_shared<CountingMenu>();
        child->ContextMenu = menu;
        child->CanCloseWithRightClick = c.canClose;
        // The hook runs before the base handler, so the child is already disposed, along with its
        // window, when the handler returns. The menu must not open after that, which means the
        // state has to be checked after the handler and not only before it.
        if (c.disposeOnRelease)
            child->onMouseUp = [&] { window->Dispose(); };
        child->InvokeMouseUp({1, 1}, c.button);
        EXPECT_EQ(menu->shown, c.shown ? 1 : 0) << c.name;
    }
    // A menu may replace itself while it shows.
    auto control = std::make_shared<Control>();
    control->CanCloseWithRightClick = false;
    auto menu = std::make_shared<CountingMenu>();
    menu->onShow = [&] { control->ContextMenu = nullptr; };
    control->ContextMenu = menu;
    std::weak_ptr<CountingMenu> weak = menu;
    // From here the control holds the only owning reference, and onShow drops it in the middle of
    // Show. The caller therefore needs a reference of its own for the length of the call, or the
    // menu and the running callback would be destroyed under it. The last check shows that this
    // reference is gone afterwards.
    menu.reset();
    control->InvokeMouseUp({0, 0}, MouseButtonType::Right);
    EXPECT_TRUE(weak.expired());
}

TEST(Control, TabMovesTheFocusToTheNextChildThatTakesKeysAndWraps) {
    ScopedFocusManager scope;
    auto window = std::make_shared<Control>();
    std::vector<std::shared_ptr<Control>> c(5);
    for (auto& child : c) {
        child = std::make_shared<Control>();
        child->AcceptsKeyboard = true;
        window->Add(child);
    }
    c[1]->AcceptsKeyboard = false;
    c[3]->IsEnabled = false;
    struct Case {
        int from; // -1: a control that is no child
        int to;
    };
    // With c[1] taking no keys and c[3] disabled, the stops are 0, 2 and 4. Tab from 4 wraps to 0,
    // and a control that is not in the list also leads to the first stop.
    for (const Case k : {Case{0, 2}, Case{2, 4}, Case{4, 0}, Case{-1, 0}}) {
        scope.manager->set_KeyboardFocusControl(nullptr);
        auto stranger = std::make_shared<Control>();
        window->KeyboardTabToNextFocus(k.from < 0 ? stranger.get() : c[size_t(k.from)].get());
        EXPECT_EQ(scope.manager->focus.Get(), c[size_t(k.to)]) << k.from;
    }
    // The last round put the focus on c[0]. The flags of the others must have been cleared when
    // the focus left them, not just the manager's slot.
    EXPECT_TRUE(c[0]->IsFocused);
    EXPECT_FALSE(c[2]->IsFocused || c[4]->IsFocused);

    auto single = std::make_shared<Control>();
    auto only = std::make_shared<Control>();
    only->AcceptsKeyboard = true;
    single->Add(std::make_shared<Control>());
    single->Add(only);
    // This writes the slot directly and so skips the focus events. With a single stop, Tab wraps
    // round to the control it came from and the focus must not get lost.
    scope.manager->focus = only;
    single->KeyboardTabToNextFocus(only.get());
    EXPECT_EQ(scope.manager->focus.Get(), only);
}

TEST(Control, FocusEventsFireOnChangeOnly) {
    ScopedFocusManager scope;
    auto a = std::make_shared<Control>();
    a->AcceptsKeyboard = true;
    int enters = 0;
    int losses = 0;
    a->add_FocusEnter([&](Control*, std::monostate&) { ++enters; });
    a->add_FocusLost([&](Control*, std::monostate&) { ++losses; });
    a->SetKeyboardFocus();
    a->SetKeyboardFocus();
    // A direct call on a control that already has the focus must not fire the event again, so the
    // guard cannot rest on the manager alone.
    a->OnFocusEnter();
    EXPECT_EQ(enters, 1);
    auto b = std::make_shared<Control>();
    b->SetKeyboardFocus(); // takes no keys
    // The manager of this test would store b even though it takes no keys, so it is
    // SetKeyboardFocus that has to refuse before it gets there.
    EXPECT_EQ(scope.manager->focus.Get(), a);
    b->AcceptsKeyboard = true;
    b->SetKeyboardFocus();
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(b->IsFocused);
}

TEST(Control, FirstKeyboardControlLooksAtTheRawFlagDepthFirst) {
    auto window = std::make_shared<Control>();
    auto panel = std::make_shared<Control>();
    auto deep = std::make_shared<Control>();
    auto later = std::make_shared<Control>();
    window->Add(panel);
    panel->Add(deep);
    window->Add(later);
    later->AcceptsKeyboard = true;
    deep->AcceptsKeyboard = true;
    deep->IsVisible = false;
    // The search goes down into the panel before it looks at the next sibling, so deep comes
    // before later. Being hidden does not rule deep out, because only its own AcceptsKeyboard flag
    // counts.
    EXPECT_EQ(window->GetFirstControlAcceptKeyboardInput(), deep);
    window->AcceptsKeyboard = true;
    EXPECT_EQ(window->GetFirstControlAcceptKeyboardInput(), window);
}

TEST(Control, RightClickCloseClimbsToTheWindowUnlessAnAncestorKeepsIt) {
    struct Case {
        bool window, panel, button;
        bool closed;
    };
    // Each later case turns off one level of the chain. A single refusal, even by the clicked
    // button itself, must leave the window and the button undisposed.
    for (const Case c : {Case{true, true, true, true}, Case{false, true, true, false},
                         Case{true, false, true, false}, Case{true, true, false, false}}) {
        auto window = std::make_shared<Control>();
        auto panel = std::make_shared<Control>();
        auto button = std::make_shared<Control>();
        window->Add(panel);
        panel->Add(button);
        window->CanCloseWithRightClick = c.window;
        panel->CanCloseWithRightClick = c.panel;
        button->CanCloseWithRightClick = c.button;
        button->CloseWithRightClick();
        EXPECT_EQ(window->get_IsDisposed(), c.closed);
        EXPECT_EQ(button->get_IsDisposed(), c.closed);
    }
}

TEST(Control, DisposedChildLeavesAtTheNextUpdateAndTheNextChildIsStillUpdated) {
    auto window = std::make_shared<Control>();
    auto a = Make("a", nullptr);
    auto b = Make("b", nullptr);
    auto grandchild = Make("g", nullptr);
    window->Add(a);
    window->Add(b);
    a->Add(grandchild);
    ControlRef<Control> ref = a;
    std::weak_ptr<Control> weak = a;
    a->Dispose();
    // A second Dispose must do no harm, since a control can be disposed directly and again through
    // its parent.
    a->Dispose();
    EXPECT_TRUE(a->get_IsDisposed());
    EXPECT_TRUE(grandchild->get_IsDisposed());
    EXPECT_TRUE(a->get_Children().empty());
    EXPECT_EQ(ref.Get(), nullptr); // disposed reads as none at once
    EXPECT_TRUE(ref.Is(a.get()));
    // The disposed child stays in its parent's list until the next update, so code that walks the
    // list must expect disposed entries. FindControls already leaves them out.
    EXPECT_EQ(window->get_Children().size(), 2u);
    EXPECT_TRUE(window->FindControls<RecordingControl>() ==
                std::vector<std::shared_ptr<RecordingControl>>{b});
    // These resets make the window's list the last owner of a, so the expired weak pointer below
    // proves that the update let go of it.
    a.reset();
    grandchild.reset();
    window->Update();
    // Taking out a entry during the walk must not make the walk skip the one behind it: b moves
    // from index 1 to 0 and is still updated exactly once.
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(Kids(*window), (std::vector<Control*>{b.get()}));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(ref.Get(), nullptr);
    window->Clear();
    EXPECT_TRUE(b->get_IsDisposed());
    // Clear disposes the children but leaves them in the list as well, so b is still counted until
    // another update runs.
    EXPECT_EQ(window->get_Children().size(), 1u);
}

TEST(Control, EventsCallInSubscriptionOrderAndRemoveByToken) {
    auto c = std::make_shared<Control>();
    std::vector<int> calls;
    // The first callback captures this variable by reference and reads it only when called, so the
    // token can be assigned after that callback is subscribed.
    Control::Token second = 0;
    c->add_MouseUp([&](Control*, MouseEventArgs&) {
        calls.push_back(1);
        c->remove_MouseUp(second); // still called this round
    });
    second = c->add_MouseUp([&](Control*, MouseEventArgs&) { calls.push_back(2); });
    c->add_MouseUp([&](Control*, MouseEventArgs&) { calls.push_back(3); });
    c->InvokeMouseUp({0, 0}, MouseButtonType::Left);
    // The first round gives 1, 2, 3, because the removal takes effect only afterwards. The second
    // gives 1, 3, and removing the same token again has no effect.
    c->InvokeMouseUp({0, 0}, MouseButtonType::Left);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST(Control, UpdateOffsetReachesTheWholeSubtreeAndTooltipsTakeTheirForm) {
    auto window = std::make_shared<Control>();
    auto child = std::make_shared<Control>();
    auto leaf = std::make_shared<Control>();
    window->Add(child);
    child->Add(leaf);
    window->UpdateOffset(3, -4);
    EXPECT_EQ(leaf->Offset, (Platform::Point{3, -4}));
    leaf->SetTooltip(u"Bag", 120);
    // std::get throws when the variant holds another type, so this checks the form of the tooltip
    // as well as its value.
    EXPECT_EQ(std::get<std::u16string>(leaf->Tooltip), u"Bag");
    EXPECT_EQ(leaf->TooltipMaxWidth, 120);
    leaf->SetTooltip(u"");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(leaf->Tooltip));
    leaf->SetTooltip(0x40001234u);
    EXPECT_EQ(std::get<uint32_t>(leaf->Tooltip), 0x40001234u);
}
