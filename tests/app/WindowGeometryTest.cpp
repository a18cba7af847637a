// The window's placement, border, display changes and size adoption against a desktop of our own.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameControllerSupport.h"
#include "config/ProfileManager.h"
#include "platform/IDesktop.h"

using namespace ControllerTest;

namespace {

// Displays side by side, a window frame, and the window's flags as the window manager keeps them.
class FakeDesktop final : public Platform::IDesktop {
public:
    // A point belongs to the display whose bounds hold it, while usable is the smaller area a
    // window may be placed in. The default display leaves its top 40 rows out of usable, so its
    // usable corner is (0, 40) and not (0, 0).
    struct Display {
        Platform::Rectangle bounds;
        Platform::Rectangle usable;
    };
    std::vector<Display> displays = {{{0, 0, 1920, 1080}, {0, 40, 1920, 1040}}};
    // Top 30, left 4 and bottom 6, as the expectations below use them. An empty value stands for a
    // frame whose size is unknown.
    std::optional<Platform::WindowBorders> borders = Platform::WindowBorders{30, 4, 6, 4};
    bool usableKnown = true;
    bool borderless = false;
    bool maximized = false;
    bool resizable = true;
    // An index into displays. CurrentDisplayMode uses it unchecked, so a test that replaces the
    // list has to keep it in range.
    int32_t windowDisplay = 0;
    // SetBordered alone writes here. Maximize and Restore just flip their flag, so an empty list
    // shows that the border was left alone and nothing more.
    std::vector<std::string> calls;

    std::optional<Platform::WindowBorders> BordersSize() override { return borders; }
    bool IsBorderless() override { return borderless; }
    void SetBordered(bool bordered) override {
        calls.push_back(bordered ? "SetBordered true" : "SetBordered false");
        borderless = !bordered;
    }
    bool IsMaximized() override { return maximized; }
    void Maximize() override { maximized = true; }
    void Restore() override { maximized = false; }
    bool AllowUserResizing() override { return resizable; }
    // The right and bottom edges are exclusive: with a first display 1920 wide, x 1919 lies on it
    // and x 1920 on the one beside it. A point in no display gives no index.
    std::optional<int32_t> DisplayForPoint(int32_t x, int32_t y) override {
        for (size_t i = 0; i < displays.size(); ++i) {
            const Platform::Rectangle& b = displays[i].bounds;
            if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
                return int32_t(i);
        }
        return std::nullopt;
    }
    std::optional<Platform::Rectangle> DisplayUsableBounds(int32_t display) override {
        if (!usableKnown || display < 0 || size_t(display) >= displays.size())
            return std::nullopt;
        return displays[size_t(display)].usable;
    }
    int32_t WindowDisplay() override { return windowDisplay; }
    // The mode follows the full bounds, not the usable part: 1920x1080 by default, though only
    // 1040 rows are usable.
    std::optional<Platform::DisplayMode> CurrentDisplayMode() override {
        const Platform::Rectangle& b = displays[size_t(windowDisplay)].bounds;
        return Platform::DisplayMode{b.width, b.height, 60};
    }
};

struct GeometryFixture : Fixture {
    FakeDesktop* desktop;

    explicit GeometryFixture(const std::string& name) : Fixture(name) {
        auto owned = std::make_unique<FakeDesktop>();
        // The pointer has to be taken before the move, which leaves owned null. The game owns the
        // desktop from then on, so this pointer is good only while the game keeps it.
        desktop = owned.get();
        game->set_Desktop(std::move(owned));
    }
    // The current profile is static and outlives the fixture. Without the reset, a profile made by
    // one test or table row would still be there for the next one, which may count on having none.
    ~GeometryFixture() { ProfileManager::Current.reset(); }

    // Where the window stands.
    std::pair<int32_t, int32_t> Position() {
        const Platform::Rectangle b = game->Window().ClientBounds();
        return {b.x, b.y};
    }
    std::pair<int32_t, int32_t> BackBuffer() {
        // The preferred size in pixels. It differs from the logical size of get_ClientBounds once
        // the display scale is not 1.
        return {game->Graphics().preferredBackBufferWidth, game->Graphics().preferredBackBufferHeight};
    }
};

// No placement in the table below works out to this point, so finding the window here means that
// it was not moved.
constexpr std::pair<int32_t, int32_t> Unmoved{321, 123};

} // namespace

TEST(WindowGeometry, TheSavedPositionIsRestoredOnADisplayOrPutBackOnIt) {
    using Displays = std::vector<FakeDesktop::Display>;
    // The second display loses 60 columns on its left and no rows, so it tests the horizontal
    // limit, as the first one tests the vertical.
    const Displays two = {{{0, 0, 1920, 1080}, {0, 40, 1920, 1040}},
                          {{1920, 0, 1280, 1024}, {1980, 0, 1220, 1024}}};
    // A saved point is first brought inside the usable bounds, then the frame's left and top
    // borders are added. (100, 0) goes down to y 40 and ends at (104, 70); (1930, 100) goes right
    // to x 1980 and ends at (1984, 130). With the borders unknown nothing is added, and with the
    // usable bounds unknown the window stays put.
    const struct {
        const char* name;
        std::optional<Point2> saved;
        Displays displays;
        bool bordersKnown;
        bool usableKnown;
        std::pair<int32_t, int32_t> expected;
    } cases[] = {
        {"nothing saved", std::nullopt, two, true, true, Unmoved},
        {"inside the usable bounds", Point2{100, 50}, two, true, true, {104, 80}},
        {"on the second display", Point2{2100, 100}, two, true, true, {2104, 130}},
        // Left border 4, top border 30 of the frame.
        {"on no display", Point2{5000, 5000}, two, true, true, {4, 30}},
        {"above the usable bounds", Point2{100, 0}, two, true, true, {104, 70}},
        {"left of the second display's usable bounds", Point2{1930, 100}, two, true, true, {1984, 130}},
        {"negative parts count as 0", Point2{-50, -50}, two, true, true, {0, 70}},
        {"borders unknown", Point2{100, 50}, two, false, true, {100, 50}},
        {"usable bounds unknown", Point2{100, 50}, two, true, false, Unmoved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeometryFixture f("geometry-position");
        f.desktop->displays = c.displays;
        if (!c.bordersKnown)
            f.desktop->borders.reset();
        f.desktop->usableKnown = c.usableKnown;
        // The window has to stand at the marker point before the settings are applied, or a call
        // that does nothing could not be told from one that moves it.
        f.game->SetWindowPosition(Unmoved.first, Unmoved.second);
        Settings::Current->WindowPosition = c.saved;
        f.game->SetWindowPositionBySettings();
        EXPECT_EQ(f.Position(), c.expected);
    }
}

TEST(WindowGeometry, BorderlessCoversTheDisplayAndBorderedTakesItsFrameBack) {
    GeometryFixture f("geometry-borderless");
    f.services->worldViewport = true;
    ProfileManager::Current = std::make_shared<Profile>();
    ProfileManager::Current->GameWindowFullSize = true;
    // Borderless mode ignores this position. It counts again when the frame comes back: 100 + 4
    // and 50 + 30 give (104, 80).
    Settings::Current->WindowPosition = Point2{100, 50};

    f.game->SetWindowBorderless(true);
    EXPECT_EQ(f.desktop->calls, std::vector<std::string>{"SetBordered false"});
    EXPECT_EQ(f.BackBuffer(), (std::pair<int32_t, int32_t>{1920, 1080}));
    EXPECT_EQ(f.Position(), (std::pair<int32_t, int32_t>{0, 40})) << "the usable bounds' corner";
    // Only the last call is compared, so other service calls may come before it. The viewport gets
    // the same size as the back buffer.
    EXPECT_EQ(f.services->calls.back(), "ResizeWorldViewport 1920x1080");

    // Both logs are emptied so that whatever they hold afterwards comes from the repeated request
    // alone.
    f.desktop->calls.clear();
    f.services->Clear();
    f.game->SetWindowBorderless(true);
    EXPECT_TRUE(f.desktop->calls.empty()) << "already borderless";
    EXPECT_TRUE(f.services->calls.empty());

    f.game->SetWindowBorderless(false);
    EXPECT_EQ(f.desktop->calls, std::vector<std::string>{"SetBordered true"});
    // The mode's height less the top border plus the bottom one; then the saved position.
    EXPECT_EQ(f.BackBuffer(), (std::pair<int32_t, int32_t>{1920, 1080 - 30 + 6}));
    EXPECT_EQ(f.Position(), (std::pair<int32_t, int32_t>{104, 80}));

    f.desktop->calls.clear();
    f.game->SetWindowBorderless(false);
    EXPECT_TRUE(f.desktop->calls.empty()) << "already bordered";
}

TEST(WindowGeometry, ADisplayChangeKeepsTheLogicalSizeAndScalesTheMinimumSize) {
    GeometryFixture f("geometry-display");
    float scale = 1.0f;
    // The lambda reads the local variable by reference, so assigning scale below acts as the
    // display's change of scale. The game learns of it only through the event.
    f.game->DisplayScaleSource = [&] { return scale; };
    f.game->LastDpiScale = 1.0f; // as Initialize leaves it
    f.game->Window().SetMinimumSize(32, 24);
    // Taken at scale 1, where logical units and pixels agree. After the change the pixels double
    // and this logical size must come out the same.
    const Platform::Rectangle before = f.game->get_ClientBounds();

    scale = 2.0f;
    Platform::Event changed;
    changed.type = Platform::EventType::WindowDisplayScaleChanged;
    f.game->HandleSdlEvent(changed);
    EXPECT_EQ(f.BackBuffer(), (std::pair<int32_t, int32_t>{before.width * 2, before.height * 2}));
    const Platform::Rectangle after = f.game->get_ClientBounds();
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    f.game->Window().MinimumSize(minWidth, minHeight);
    // The minimum grows by new scale over last scale: 32 x 2 / 1 = 64 and 24 x 2 / 1 = 48.
    EXPECT_EQ(minWidth, 64);
    EXPECT_EQ(minHeight, 48);
    EXPECT_EQ(f.game->LastDpiScale, 2.0f);

    // The same scale again, or a display change without a new scale, changes nothing.
    changed.type = Platform::EventType::WindowDisplayChanged;
    // The last scale is already 2, so the ratio is now 1. Were LastDpiScale not updated by the
    // first event, the minimum width would double again to 128.
    f.game->HandleSdlEvent(changed);
    f.game->Window().MinimumSize(minWidth, minHeight);
    EXPECT_EQ(minWidth, 64);
}

TEST(WindowGeometry, TheSizeStepWritesTheProfilesBoundsOnlyForAResizableWindowNotMaximised) {
    // The first row meets all three conditions, and each later row breaks just one of them, so a
    // failing row points at the condition that was not honoured.
    const struct {
        bool maximized;
        bool resizable;
        bool profile;
        bool written;
    } cases[] = {
        {false, true, true, true},
        {true, true, true, false},
        {false, false, true, false},
        {false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maximized << c.resizable << c.profile);
        GeometryFixture f("geometry-size");
        f.desktop->maximized = c.maximized;
        f.desktop->resizable = c.resizable;
        if (c.profile) {
            ProfileManager::Current = std::make_shared<Profile>();
            // A size no window here takes, so bounds that were not written can be told from bounds
            // set to 800x600.
            ProfileManager::Current->WindowClientBounds = Point2{1, 1};
        }
        f.game->WindowOnClientSizeChanged(800, 600);
        EXPECT_EQ(f.BackBuffer(), (std::pair<int32_t, int32_t>{800, 600}))
            << "the size is applied in any case";
        // Without a profile there are no bounds to compare. That row shows that the size step
        // still applies the size when the current profile is null.
        if (c.profile) {
            const Point2 expected = c.written ? Point2{800, 600} : Point2{1, 1};
            EXPECT_EQ(ProfileManager::Current->WindowClientBounds, expected);
        }
    }
}
