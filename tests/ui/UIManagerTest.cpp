// The window manager's rules with real controls: layers, modal windows, drags, the Alt rule,
// right-click close, double clicks, window lookup, focus and drawing depth.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "ui/ControlTestSupport.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/TestWindow.h"
#include "ui/UIManager.h"

using namespace ControlTest;

namespace {

// Puts the process-wide mouse, keys and profile back after each test.
class UIManagerTest : public ::testing::Test {
protected:
    // Done in the destructor so that it also runs when a failed ASSERT ends a test early.
    ~UIManagerTest() override {
        Mouse::Current().Position = {};
        Mouse::Current().LClickPosition = {};
        Mouse::Current().CancelDoubleClick = false;
        Input::Keyboard::Current().Alt = false;
        ProfileManager::Current.reset();
    }
    // Mouse::ButtonPress is not involved here, so the position of a left click is stored by hand
    // before the manager is told; drags are measured from it.
    void Press(int x, int y, int button = 1) {
        Mouse::Current().Position = {x, y};
        if (button == 1)
            Mouse::Current().LClickPosition = {x, y};
        ui.OnMouseButtonDown(button);
    }
    void MoveTo(int x, int y) {
        Mouse::Current().Position = {x, y};
        ui.OnMouseDragging();
    }
    void Release(int button = 1) { ui.OnMouseButtonUp(button); }
    size_t Count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }
    // A search from position 0 can match only at the start of a line, so a prefix such as
    // "w.OnMouseUp" is not found in the middle of another control's entry.
    bool Heard(const std::string& prefix) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    UIManager ui;
    std::vector<std::string> log;
};

} // namespace

TEST_F(UIManagerTest, TheClickedWindowComesToTheFrontButTheBackLayerStaysBehind) {
    auto back = Make("back", &log, 0, 0, 400, 400);
    back->Layer = 2;
    auto a = Make("a", &log, 0, 0, 100, 100);
    auto b = Make("b", &log, 50, 50, 100, 100);
    ui.Add(back, false);
    ui.Add(a);
    ui.Add(b);
    ui.Update();

    // 60, 60 lies inside all three windows, so only the front-most, b, may hear the press.
    Press(60, 60);
    Release();
    EXPECT_TRUE(Heard("b.OnMouseDown"));
    EXPECT_FALSE(Heard("a.OnMouseDown"));
    // 10, 10 lies outside b, which starts at 50, 50, so the press reaches a and raises it to the
    // head of the list.
    Press(10, 10);
    Release();
    EXPECT_EQ(ui.get_Gumps().front(), a);
    // Only the back window covers 300, 300. It hears the press, yet must still be last after the
    // Update, since its layer outweighs the click.
    Press(300, 300);
    Release();
    EXPECT_TRUE(Heard("back.OnMouseDown"));
    ui.Update();
    EXPECT_EQ(ui.get_Gumps().back(), back);

    // A front-layer window added behind goes to the head at the next sort.
    auto top = Make("top", &log, 500, 500, 10, 10);
    top->Layer = 0;
    ui.Add(top, false);
    ui.Update();
    EXPECT_EQ(ui.get_Gumps().front(), top);
}

TEST_F(UIManagerTest, AModalWindowTakesTheOutsideClickAndClosesOnlyWhenItSaysSo) {
    for (const bool closes : {true, false}) {
        log.clear();
        // A fresh manager for each round, because the modal window of the second round stays open
        // and the two must not meet.
        UIManager manager;
        auto normal = Make("normal", &log, 0, 0, 100, 100);
        auto modal = Make("modal", &log, 200, 200, 50, 50);
        modal->IsModal = true;
        modal->ClosesOnOutsideClick = closes;
        manager.Add(normal);
        manager.Add(modal);
        // A round in which the modal window closes sets this flag, so it is cleared before each
        // one to make the check below mean something.
        Mouse::Current().CancelDoubleClick = false;
        Mouse::Current().Position = {10, 10};
        manager.OnMouseButtonDown(1);
        manager.OnMouseButtonUp(1);
        // The click is on the normal window and outside the modal one, which covers 200 to 249.
        // The normal window must hear nothing, whether or not the modal one closes.
        EXPECT_FALSE(Heard("normal.")) << closes;
        EXPECT_EQ(modal->get_IsDisposed(), closes);
        EXPECT_EQ(Mouse::Current().CancelDoubleClick, closes);
    }
}

TEST_F(UIManagerTest, DraggingMovesAWindowFromItsMovablePartsWithoutAThreshold) {
    auto window = Make("w", &log, 100, 100, 200, 200);
    window->CanMove = true;
    // The picture covers the whole window and can be moved itself, so a press on it drags the
    // window. The button is left without CanMove, which makes it a part that does not.
    auto picture = Make("picture", &log, 0, 0, 200, 200);
    picture->CanMove = true;
    auto button = Make("button", &log, 10, 10, 20, 20);
    window->Add(picture);
    window->Add(button);
    ui.Add(window);

    Press(150, 150);
    // A single pixel is enough to start the drag.
    MoveTo(151, 150);
    MoveTo(160, 170);
    // The pointer went from 150, 150 to 160, 170, so the window moves by 10, 20 from 100, 100.
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{110, 120}));
    EXPECT_TRUE(ui.get_IsDragging());
    // Cleared so that only the release is looked at: the one that ends a drag must not reach the
    // controls as a mouse up.
    log.clear();
    Release();
    EXPECT_FALSE(Heard("picture.OnMouseUp") || Heard("w.OnMouseUp"));
    EXPECT_FALSE(ui.get_IsDragging());

    Press(125, 135); // the button, now at (120, 130)
    // The pointer moves while the button holds the press, but the window stays where it is, and
    // the release still goes to the button.
    MoveTo(130, 140);
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{110, 120}));
    Release();
    EXPECT_TRUE(Heard("button.OnMouseUp"));
}

TEST_F(UIManagerTest, TheProfileCanAskForAltToMoveWindows) {
    ProfileManager::Current = std::make_shared<Profile>();
    ProfileManager::Current->HoldAltToMoveGumps = true;
    for (const bool alt : {false, true}) {
        auto window = std::make_shared<TestWindow>(0, 0, 50, 50);
        ui.Add(window);
        Input::Keyboard::Current().Alt = alt;
        Press(10, 10);
        MoveTo(20, 25);
        Release();
        // The pointer moves by 10, 15, and so must the window when Alt is held. Without Alt it
        // stays at 0, 0 and OnMove is not called.
        EXPECT_EQ(window->X == 10 && window->Y == 15, alt);
        EXPECT_EQ(window->moves > 0, alt);
        // Takes this round's window out, so that it is not left lying under the one of the next
        // round.
        window->Dispose();
        ui.Update();
    }
}

TEST_F(UIManagerTest, ARightClickClosesTheWindowOnlyWhenPressAndReleaseMeetOneControl) {
    struct Case {
        Platform::Point release;
        bool closed;
    };
    // Both releases are inside the window. 15, 15 is on the pressed control "left", while 65, 15
    // is on "right", which starts at 50, so the second window stays open.
    for (const Case c : {Case{{15, 15}, true}, Case{{65, 15}, false}}) {
        auto window = Make("w", &log, 0, 0, 100, 50);
        window->Add(Make("left", &log, 0, 0, 50, 50));
        window->Add(Make("right", &log, 50, 0, 50, 50));
        ui.Add(window);
        Press(15, 15, 3);
        Mouse::Current().Position = c.release;
        Release(3);
        EXPECT_EQ(window->get_IsDisposed(), c.closed) << c.release.x;
        // The pressed control is forgotten after the release in both cases, closed or not.
        EXPECT_FALSE(ui.HasPressedControl(3));
        ui.Update();
    }
}

TEST_F(UIManagerTest, AHandledLeftDoubleClickCancelsTheWorldsDelayedClick) {
    int cleared = 0;
    UIManager::Host host;
    host.ClearDelayedClick = [&] { ++cleared; };
    UIManager manager(host);
    auto control = Make("c", &log, 0, 0, 50, 50);
    manager.Add(control);
    Mouse::Current().Position = {10, 10};
    // The control declines double clicks until doubleClickAnswer is set, and the manager passes
    // that answer on.
    EXPECT_FALSE(manager.OnMouseDoubleClick(1)); // not taken
    control->doubleClickAnswer = true;
    // Button 3 is taken by the control but is not the left one, so the host's delayed click must
    // stay untouched.
    EXPECT_TRUE(manager.OnMouseDoubleClick(3));
    EXPECT_EQ(cleared, 0);
    EXPECT_TRUE(manager.OnMouseDoubleClick(1));
    EXPECT_EQ(cleared, 1);
    // 90, 90 is past the control's 50 x 50 area: nothing is there to take the double click, so the
    // answer is false.
    Mouse::Current().Position = {90, 90};
    EXPECT_FALSE(manager.OnMouseDoubleClick(1));
}

TEST_F(UIManagerTest, ButtonsOutsideThePressedTableAreIgnored) {
    auto control = Make("c", &log, 0, 0, 50, 50);
    ui.Add(control);
    Mouse::Current().Position = {10, 10};
    // These numbers have no place in the table of pressed controls. The pointer is over the
    // control, so the silence in the log comes from the button number and not from a miss.
    for (const int button : {-1, 255, 1000}) {
        ui.OnMouseButtonDown(button);
        ui.OnMouseButtonUp(button);
        EXPECT_FALSE(ui.OnMouseDoubleClick(button));
        EXPECT_FALSE(ui.HasPressedControl(button));
    }
    EXPECT_FALSE(Heard("c.OnMouse"));
}

TEST_F(UIManagerTest, GetGumpFindsTheFrontMostOrTheBackMostOfASerial) {
    auto plain = std::make_shared<Control>();
    auto first = std::make_shared<TestWindow>();
    auto second = std::make_shared<TestWindow>();
    auto third = std::make_shared<TestWindow>();
    auto gone = std::make_shared<TestWindow>();
    first->LocalSerial = second->LocalSerial = gone->LocalSerial = 5;
    third->LocalSerial = 7;
    // Each Add puts its window at the head, so adding them in reverse gives the order listed
    // below.
    for (const auto& w : std::vector<std::shared_ptr<Control>>{gone, third, second, first, plain})
        ui.Add(w);
    // Disposed with no Update after it, so the lookups themselves have to pass over it.
    gone->Dispose();
    // Head to tail: plain, first, second, third, gone.
    EXPECT_EQ(ui.GetGump<TestWindow>(), first);
    // Without a serial the search takes the first match from the head; with one it takes the last.
    // Of the windows with serial 5, gone lies further back but is disposed, which leaves second.
    EXPECT_EQ(ui.GetGump<TestWindow>(5), second);
    EXPECT_EQ(ui.GetGump<TestWindow>(7), third);
    EXPECT_EQ(ui.GetGump<TestWindow>(9), nullptr);
    EXPECT_EQ(ui.GetGump<Control>(), plain);
}

TEST_F(UIManagerTest, ADisposedFocusFallsBackToTheChatLineInTheSameUpdate) {
    auto chat = std::make_shared<Control>();
    auto box = std::make_shared<Control>();
    box->AcceptsKeyboard = true;
    chat->Add(box);
    auto window = std::make_shared<Control>();
    auto field = std::make_shared<Control>();
    field->AcceptsKeyboard = true;
    window->Add(field);
    ui.Add(chat);
    ui.Add(window);

    // Added after field, so it is the next control in the window that can take the focus once
    // field is gone.
    auto spare = std::make_shared<Control>();
    spare->AcceptsKeyboard = true;
    window->Add(spare);

    ui.set_KeyboardFocusControl(field);
    EXPECT_TRUE(field->IsFocused);
    // One Update has to both notice the disposed focus and choose its successor.
    field->Dispose();
    ui.Update();
    EXPECT_EQ(ui.get_KeyboardFocusControl(), spare) << "no chat line: the front window's first control";

    ui.ChatLine = chat;
    spare->Dispose();
    // Gives the front window a candidate of its own, so that box getting the focus shows the chat
    // line being preferred and not merely the only choice.
    auto other = std::make_shared<Control>();
    other->AcceptsKeyboard = true;
    window->Add(other);
    ui.Update();
    EXPECT_EQ(ui.get_KeyboardFocusControl(), box) << "the chat line wins over the front window";
    EXPECT_TRUE(box->IsFocused);

    int keys = 0;
    box->KeyDown.Add([&](Control*, KeyboardEventArgs&) { ++keys; });
    // Keys go to whatever holds the focus, so the handler on box must be called once.
    ui.FocusKeyDown(13, 0);
    EXPECT_EQ(keys, 1);
}

TEST_F(UIManagerTest, WindowsQueueBackToFrontTenApartFromTheEndOfTheOneBehind) {
    struct Case {
        int children;
        float front;
    };
    // The back window is at -9990 and its two children take it to -9989.98; ten more gives
    // -9979.98 for the front one. With no children it is -9990 + 10 = -9980.
    for (const Case c : {Case{2, -9979.98f}, Case{0, -9980.0f}}) {
        UIManager manager;
        auto back = Make("back", nullptr, 0, 0, 10, 10);
        std::vector<std::shared_ptr<RecordingControl>> kids;
        for (int i = 0; i < c.children; ++i) {
            kids.push_back(Make("kid", nullptr, 0, 0, 5, 5));
            back->Add(kids.back());
        }
        auto front = Make("front", nullptr, 0, 0, 10, 10);
        // The back window is added first, so the front one ends up at the head; queueing runs from
        // the tail, which gives the back window the lower depth.
        manager.Add(back);
        manager.Add(front);
        manager.QueueWindows();
        EXPECT_FLOAT_EQ(back->queuedDepth, -9990.0f);
        for (size_t i = 0; i < kids.size(); ++i)
            EXPECT_FLOAT_EQ(kids[i]->queuedDepth, -9990.0f + 0.01f * float(i + 1));
        EXPECT_NEAR(front->queuedDepth, c.front, 1e-3);
    }
}

TEST_F(UIManagerTest, AControlPastItsWindowsEdgeAnswersOverTheWindowsBehindButNotOverThoseInFront) {
    // "grip" hangs past a's bottom-right corner over b.
    auto a = Make("a", &log, 0, 0, 100, 100);
    // The grip covers 92 to 107 on both axes, so 104, 104 hits it although that point is outside a
    // and inside b.
    auto grip = Make("grip", &log, 92, 92, 16, 16);
    a->Add(grip);
    auto b = Make("b", &log, 100, 100, 100, 100);
    ui.Add(b);
    ui.Add(a);
    for (const bool aInFront : {true, false}) {
        log.clear();
        // The first round leaves a in front. Raising b puts it over the overhanging grip, and the
        // same press must now go to b.
        if (!aInFront)
            ui.MakeTopMostGump(b.get());
        ui.Update();
        Press(104, 104);
        Release();
        EXPECT_EQ(Heard("grip.OnMouseDown"), aInFront);
        EXPECT_EQ(Heard("b.OnMouseDown"), !aInFront);
    }
}

TEST_F(UIManagerTest, TheWindowHearsEnterAndExitOnceWhileThePartUnderTheMouseHearsOver) {
    auto window = Make("w", &log, 0, 0, 100, 50);
    auto left = Make("left", &log, 0, 0, 50, 50);
    auto right = Make("right", &log, 50, 0, 50, 50);
    window->Add(left);
    window->Add(right);
    int enters = 0, exits = 0;
    window->MouseEnter.Add([&](Control*, MouseEventArgs&) { ++enters; });
    window->MouseExit.Add([&](Control*, MouseEventArgs&) { ++exits; });
    ui.Add(window);
    // 10 and 20 are on the left part, 60 on the right one and 200 outside. Going from left to
    // right stays within the window, so it must count as neither an exit nor a new enter.
    for (const int x : {10, 20, 60, 200}) {
        Mouse::Current().Position = {x, 10};
        ui.Update();
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(ui.MouseOverControl.Get(), nullptr);
}

namespace {

// A window's rectangle as it opens and the place the manager gives it.
struct WindowPlacementCase {
    const char* name;
    Platform::Rectangle window;
    Platform::Point placed;
    // Coming back from the saved layout rather than opening anew.
    bool restored = false;
};

} // namespace

TEST_F(UIManagerTest, AWindowPastTheClientAreaIsMovedInsideBelowTheTopStripAsFarAsItsSizeAllows) {
    // A 640 x 480 client with a 300 x 27 strip at the top left.
    const std::vector<WindowPlacementCase> cases{
        {"opening over the strip: below it", {10, 5, 100, 100}, {10, 27}},
        {"inside, beside the strip: left alone", {400, 5, 100, 100}, {400, 5}},
        {"past the right edge", {600, 100, 100, 100}, {540, 100}},
        {"past the bottom", {100, 450, 100, 100}, {100, 380}},
        {"above the top: below the strip", {100, -10, 100, 100}, {100, 27}},
        {"wholly outside, far away", {5000, 4000, 100, 100}, {540, 380}},
        {"wider than the client: from its left edge", {30, 60, 700, 300}, {0, 60}},
        {"wider than the client: where it covers the client", {-30, 60, 700, 300}, {-30, 60}},
        {"wider than the client, far left: its right edge at the client's", {-300, 60, 700, 300}, {-60, 60}},
        {"taller than the area below the strip: its top under the strip", {20, -10, 300, 500}, {20, 27}},
        {"restored over the strip: at its saved place", {10, 5, 100, 100}, {10, 5}, true},
        {"restored past the bottom: inside", {100, 450, 100, 100}, {100, 380}, true},
    };
    for (const WindowPlacementCase& c : cases) {
        UIManager::Host host;
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 640, 480}; };
        UIManager manager(host);
        auto strip = Make("strip", &log, 0, 0, 300, 27);
        // This flag makes the strip keep the top edge for itself, so that opening windows are
        // moved below its 27 pixels.
        strip->HoldsTopEdge = true;
        auto window = Make("w", &log, c.window.x, c.window.y, c.window.width, c.window.height);
        // Keeps the window at the size given in the row, on which the expected place depends.
        window->WantsUpdateSize = false;
        manager.Add(strip);
        if (c.restored)
            manager.KeepSavedPlace(window);
        manager.Add(window);
        manager.Update();
        EXPECT_EQ((Platform::Point{window->X, window->Y}), c.placed) << c.name;
        EXPECT_EQ((Platform::Point{window->Width, window->Height}),
                  (Platform::Point{c.window.width, c.window.height}))
            << c.name << ": the size is kept";
        EXPECT_EQ((Platform::Point{strip->X, strip->Y}), (Platform::Point{0, 0})) << "the strip stays";
    }
}

TEST_F(UIManagerTest, WindowsAreMovedInsideWhenTheClientAreaShrinksAndWaitWhileAResizeIsOnItsWay) {
    Platform::Rectangle client{0, 0, 1280, 1024};
    bool settled = true;
    UIManager::Host host;
    // Both hooks read the locals by reference, so assigning to client or settled is how the test
    // resizes the game window.
    host.ClientBounds = [&] { return client; };
    host.ClientSettled = [&] { return settled; };
    UIManager manager(host);
    auto window = Make("w", &log, 1000, 800, 200, 150);
    window->WantsUpdateSize = false;
    manager.Add(window);
    manager.Update();
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{1000, 800})) << "inside: left alone";

    client = {0, 0, 640, 480};
    manager.Update();
    // The window is moved by no more than it takes to fit: 640 - 200 = 440 and 480 - 150 = 330.
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{440, 330})) << "the client shrank";

    // A window opened while the game window has not reached the size asked of it waits for that size.
    settled = false;
    auto opened = Make("o", &log, 1000, 800, 200, 150);
    opened->WantsUpdateSize = false;
    manager.Add(opened);
    manager.Update();
    // The client is still 640 x 480 here, but nothing is moved while the size is unsettled.
    EXPECT_EQ((Platform::Point{opened->X, opened->Y}), (Platform::Point{1000, 800}));
    client = {0, 0, 1280, 1024};
    settled = true;
    manager.Update();
    // 1000 + 200 is within 1280 and 800 + 150 within 1024, so the window never had to leave its
    // place.
    EXPECT_EQ((Platform::Point{opened->X, opened->Y}), (Platform::Point{1000, 800}))
        << "fits the size it got";
}

TEST_F(UIManagerTest, AResizeShowsWindowsInsideWhileTheyKeepTheirOwnPlacesAndADragChoosesANewOne) {
    Platform::Rectangle client{0, 0, 1920, 1080};
    UIManager::Host host;
    host.ClientBounds = [&] { return client; };
    UIManager manager(host);
    auto strip = Make("strip", &log, 1100, 900, 300, 27);
    strip->HoldsTopEdge = true;
    strip->WantsUpdateSize = false;
    auto window = Make("w", &log, 1500, 800, 200, 150);
    window->WantsUpdateSize = false;
    window->CanMove = true;
    auto large = Make("large", &log, 1000, 100, 700, 500);
    large->WantsUpdateSize = false;
    large->CanMove = true;
    auto left = std::make_shared<TestWindow>(1700, 900);
    // The two windows are 44 wide, so 1700 and 1744 put them side by side, ready to be joined.
    auto right = std::make_shared<TestWindow>(1744, 900);
    for (const auto& w : std::vector<std::shared_ptr<Control>>{strip, window, large, left, right})
        manager.Add(w);
    // Joins the pair into one anchor group. From here on it has to be fitted as a single block of
    // 88 x 44.
    manager.get_AnchorManager().DropControl(right, left);
    ASSERT_NE(manager.get_AnchorManager().Get(left.get()), nullptr);
    manager.Update();
    const auto at = [](const Control& w) { return Platform::Point{w.X, w.Y}; };
    EXPECT_EQ(at(*window), (Platform::Point{1500, 800})) << "inside: left alone";

    client = {0, 0, 1024, 768};
    manager.Update();
    EXPECT_EQ(at(*strip), (Platform::Point{724, 741})) << "the strip is kept in reach too";
    // 1024 - 200 = 824 and 768 - 150 = 618. The large window needs a shift only sideways, to 1024
    // - 700 = 324, since 100 + 500 is within 768.
    EXPECT_EQ(at(*window), (Platform::Point{824, 618}));
    EXPECT_EQ(at(*large), (Platform::Point{324, 100}));
    EXPECT_EQ(at(*left), (Platform::Point{936, 724})) << "the group moves as one";
    // The block of 88 goes to 1024 - 88 = 936, and the right window keeps its 44 beyond that.
    // Fitted one by one, both would end at 980.
    EXPECT_EQ(at(*right), (Platform::Point{980, 724}));
    // The shown position and the window's own place are separate: a resize changes the first and
    // leaves the second for a later return.
    EXPECT_EQ(window->get_OwnPlace(), (Platform::Point{1500, 800}));

    client = {0, 0, 640, 480};
    manager.Update();
    // At 700 x 500 it exceeds the client both ways. The strip has been brought to y 453, so it
    // does not push the window down as it would at the top.
    EXPECT_EQ(at(*large), (Platform::Point{0, 0})) << "larger: from the area's start, the strip being low";
    // A drag chooses the window's own place, where it stays; the window (a gump) keeps a part inside.
    const auto drag = [&](Platform::Point from, Platform::Point to) {
        // The first step, of one pixel, starts the drag and the second takes it to its target. The
        // shift is measured from the click position, so both positions are set to the starting
        // point.
        Mouse::Current().Position = Mouse::Current().LClickPosition = from;
        manager.OnMouseButtonDown(1);
        Mouse::Current().Position = {from.x + 1, from.y};
        manager.OnMouseDragging();
        Mouse::Current().Position = to;
        manager.OnMouseDragging();
        manager.OnMouseButtonUp(1);
    };
    // 300, 300 is covered by the large window alone, as the others have been moved further right
    // or down. The shift of -100, 50 is applied to 0, 0.
    drag({300, 300}, {200, 350});
    const Platform::Point chosen = at(*large);
    EXPECT_EQ(chosen, (Platform::Point{-100, 50})) << "let go with a part outside: a quarter stays";
    EXPECT_EQ(large->get_OwnPlace(), chosen) << "the drag chose its own place";
    // A resize lays the windows out from their own places again: the drag's place must be one.
    client = {0, 0, 1024, 768};
    manager.Update();
    // The chosen x of -100 is brought to 0 because 700 now fits within 1024. The y of 50 needs no
    // change.
    EXPECT_EQ(at(*large), (Platform::Point{0, chosen.y})) << "a drag's place is kept through a resize";

    client = {0, 0, 1920, 1080};
    manager.Update();
    // The first client size is back, so the strip, the window and the group return to their
    // starting places without having been dragged. The large window goes by the place its drag
    // chose, and not by its first 1000, 100.
    EXPECT_EQ(at(*strip), (Platform::Point{1100, 900}));
    EXPECT_EQ(at(*window), (Platform::Point{1500, 800})) << "back at its own place";
    EXPECT_EQ(at(*left), (Platform::Point{1700, 900}));
    EXPECT_EQ(at(*right), (Platform::Point{1744, 900}));
    EXPECT_EQ(at(*large), (Platform::Point{0, chosen.y})) << "the place the drag chose, brought inside";
    EXPECT_EQ(large->get_OwnPlace(), chosen);
}
