// Mouse: scaling of the pointer, the minimised window, button flags, click positions, capture, drag
// offsets and the wheel datum.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/FakeMouseDevice.h"
#include "ui/Mouse.h"
#include "ui/MouseWheelEventArgs.h"

namespace {

// Drives the shared Mouse through a fake device whose pointer positions and screen sizes the tests
// set. SetUp installs the device; a test then changes it, calls Update and reads the position,
// drag offsets and flags. Presses and releases go straight to Mouse, and the device keeps the
// capture requests in the order they came. The wheel argument test stands apart from the fixture
// and needs no device.
struct MouseTest : ::testing::Test {
    TestSupport::ScopedInputState state;
    std::shared_ptr<TestSupport::FakeMouseDevice> device = std::make_shared<TestSupport::FakeMouseDevice>();
    void SetUp() override { Mouse::Current().set_Device(device); }
};

} // namespace

TEST_F(MouseTest, PositionIsScaledToTheBackBufferAndTheDpiScale) {
    struct Case {
        const char* name;
        bool inWindow;
        Platform::Vector2 pointer;
        IMouseDevice::Screen screen;
        Platform::Point expected;
    };
    // The ratio is taken first, in integers: 1500 / 800 and 1100 / 600 are both 1, so 10, 20 stays
    // as it is. With a DPI scale of 1.5, 30 * 2 / 1.5 gives 40 and 45 * 2 / 1.5 gives 60. A
    // desktop pointer has the window's origin taken off: 310.7 against 300 ends as 10, the
    // fraction dropped.
    const Case cases[] = {
        {"plain", true, {10.9f, 20.2f}, {{0, 0}, 800, 600, 800, 600, 1.0f}, {10, 20}},
        {"twice the pixels", true, {10, 20}, {{0, 0}, 800, 600, 1600, 1200, 1.0f}, {20, 40}},
        {"ratio is an integer division", true, {10, 20}, {{0, 0}, 800, 600, 1500, 1100, 1.0f}, {10, 20}},
        {"dpi divides after the ratio", true, {30, 45}, {{0, 0}, 800, 600, 1600, 1200, 1.5f}, {40, 60}},
        {"desktop minus window", false, {310.7f, 220}, {{300, 200}, 800, 600, 800, 600, 1.0f}, {10, 20}},
        {"desktop left of the window", false, {290, 190}, {{300, 200}, 800, 600, 800, 600, 1.0f}, {-10, -10}},
    };
    for (const Case& c : cases) {
        // InWindow selects which of the device's two pointers is read, and the row sets only that
        // one; reading the other would pick up a position from another row or the default.
        Mouse::Current().InWindow = c.inWindow;
        (c.inWindow ? device->inWindow : device->onDesktop) = c.pointer;
        device->screen = c.screen;
        Mouse::Current().Update();
        EXPECT_EQ(Mouse::Current().Position, c.expected) << c.name;
    }
}

TEST_F(MouseTest, AWindowWithoutClientAreaKeepsTheLastPosition) {
    Mouse::Current().InWindow = true;
    device->inWindow = {40, 30};
    Mouse::Current().Update();
    ASSERT_EQ(Mouse::Current().Position, (Platform::Point{40, 30}));
    // A zero width or height would be the divisor of the scaling ratio, so Update has to keep 40,
    // 30 although the pointer has moved to 5, 5.
    for (const auto& [w, h] : {std::pair{0, 600}, std::pair{800, 0}, std::pair{0, 0}}) {
        device->screen.windowWidth = w;
        device->screen.windowHeight = h;
        device->inWindow = {5, 5};
        Mouse::Current().LButtonPressed = true;
        Mouse::Current().Update();
        EXPECT_EQ(Mouse::Current().Position, (Platform::Point{40, 30})) << w << "x" << h;
        // The button state is still refreshed when the position is not.
        EXPECT_TRUE(Mouse::Current().ButtonHeld);
        Mouse::Current().LButtonPressed = false;
    }
    // With no device to ask, Update must still be callable and leaves the last position in place.
    Mouse::Current().set_Device(nullptr);
    Mouse::Current().Update();
    EXPECT_EQ(Mouse::Current().Position, (Platform::Point{40, 30}));
}

TEST_F(MouseTest, PressRecordsThePositionOfThePreviousUpdateAndCaptures) {
    Mouse::Current().InWindow = true;
    device->inWindow = {12, 34};
    Mouse::Current().Update();
    // The pointer moves with no Update in between, so the press must record the stored 12, 34 and
    // not the device's 50, 60. ButtonHeld waits for the next Update as well.
    device->inWindow = {50, 60};
    Mouse::Current().CancelDoubleClick = true;
    Mouse::Current().ButtonPress(MouseButtonType::Left);
    EXPECT_FALSE(Mouse::Current().CancelDoubleClick);
    EXPECT_EQ(Mouse::Current().LClickPosition, (Platform::Point{12, 34}));
    EXPECT_FALSE(Mouse::Current().ButtonHeld);
    Mouse::Current().Update();
    EXPECT_TRUE(Mouse::Current().ButtonHeld);
    // The offset is the current position less the click position: 50 - 12 = 38 and 60 - 34 = 26.
    // The middle button is not down yet, so its offset is zero.
    EXPECT_EQ(Mouse::Current().get_LDragOffset(), (Platform::Point{38, 26}));
    EXPECT_EQ(Mouse::Current().get_MDragOffset(), (Platform::Point{0, 0}));
    Mouse::Current().ButtonPress(MouseButtonType::Right);
    Mouse::Current().ButtonPress(MouseButtonType::Middle);
    EXPECT_EQ(Mouse::Current().RClickPosition, (Platform::Point{50, 60}));
    EXPECT_EQ(Mouse::Current().MClickPosition, (Platform::Point{50, 60}));
    EXPECT_TRUE(Mouse::Current().LButtonPressed && Mouse::Current().RButtonPressed &&
                Mouse::Current().MButtonPressed);
    // Every press asks for the capture, even when an earlier button already holds it.
    EXPECT_EQ(device->captures, (std::vector<bool>{true, true, true}));
}

TEST_F(MouseTest, ReleasingTheLastOfLeftRightMiddleReleasesTheCaptureEvenWithASideButtonHeld) {
    Mouse::Current().ButtonPress(MouseButtonType::XButton1);
    Mouse::Current().ButtonPress(MouseButtonType::Left);
    Mouse::Current().ButtonPress(MouseButtonType::Right);
    EXPECT_TRUE(Mouse::Current().XButtonPressed);
    // Drops the requests made by the three presses, so that what follows shows only what the
    // releases ask for.
    device->captures.clear();
    Mouse::Current().ButtonRelease(MouseButtonType::Left);
    EXPECT_TRUE(device->captures.empty()); // right still held
    Mouse::Current().ButtonRelease(MouseButtonType::Right);
    EXPECT_EQ(device->captures, std::vector<bool>{false});
    EXPECT_TRUE(Mouse::Current().XButtonPressed);
    Mouse::Current().ButtonRelease(MouseButtonType::XButton2); // the side buttons share one flag
    EXPECT_FALSE(Mouse::Current().XButtonPressed);
}

TEST_F(MouseTest, DragOffsetIsZeroWhileTheButtonIsUp) {
    Mouse::Current().InWindow = true;
    Mouse::Current().ButtonPress(MouseButtonType::Left);
    Mouse::Current().ButtonRelease(MouseButtonType::Left);
    // The pointer goes far from the place of the press, so the zero offset comes from the button
    // being up and not from a pointer that stood still.
    device->inWindow = {500, 400};
    Mouse::Current().Update();
    EXPECT_EQ(Mouse::Current().get_LDragOffset(), (Platform::Point{0, 0}));
    EXPECT_FALSE(Mouse::Current().ButtonHeld);
}

TEST_F(MouseTest, TheNamedFieldsAreTheEventFiltersState) {
    Mouse::Current().LastLeftButtonClickTime = 11;
    Mouse::Current().LastMidButtonClickTime = 22;
    Mouse::Current().LastRightButtonClickTime = 33;
    // The named fields and State share storage, with the times in the order left, middle, right:
    // 22 lands at index 1. The check below goes the other way, from State to the named field.
    EXPECT_EQ(Mouse::Current().State.PressTime, (std::array<uint32_t, 3>{11, 22, 33}));
    Mouse::Current().State.InsideWindow = true;
    EXPECT_TRUE(Mouse::Current().InWindow);
}

TEST(MouseWheelEventArgs, OnlyTheWheelDirectionsAreAccepted) {
    for (const MouseEventType ok :
         {MouseEventType::WheelScroll, MouseEventType::WheelScrollUp, MouseEventType::WheelScrollDown})
        EXPECT_EQ(MouseWheelEventArgs(ok).Direction, ok);
    // The cast carries values that are no wheel direction into the constructor, which has to throw
    // with the number in its message. Reaching ADD_FAILURE means it did not throw; the loop then
    // goes on with the next value.
    for (const int bad : {0, 1, 2, 6, -1}) {
        try {
            MouseWheelEventArgs args(static_cast<MouseEventType>(bad));
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Wrong scroll direction: " + std::to_string(bad));
        }
    }
}
