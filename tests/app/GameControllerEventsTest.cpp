// The event filter's dispatch order, double clicks, side buttons, swallowed text, window geometry
// and screenshots, driven by synthetic events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameControllerSupport.h"
#include "config/ProfileManager.h"
#include "platform/GameWindow.h"
#include "platform/GraphicsDevice.h"
#include "platform/PngCodec.h"
#include "support/LogCapture.h"

using namespace ControllerTest;
namespace T = Platform::EventType;

namespace {

// Feeds hand-made platform events to HandleSdlEvent and checks what the recording services, the
// recording scene and the Mouse state hold afterwards. EventFixture puts a RecordingScene into the
// game and then empties the call list, so loading the scene does not show up in a test's
// expectations. Press sets FrameClock::Now before it sends the button, because the double-click
// decision works from that clock; Release leaves the clock as it is. Tests that compare the whole
// call list pin the dispatch order, while those that use Count pin a single handler. The game owns
// the scene, and the scene pointer is just a handle for setting its answers.
struct EventFixture : Fixture {
    RecordingScene* scene = nullptr;
    explicit EventFixture(const std::string& name, bool gameScene = true) : Fixture(name) {
        auto s = std::make_unique<RecordingScene>(*services, "Game", gameScene);
        // The raw pointer has to be taken before the move, since s is empty once SetScene has been
        // given ownership.
        scene = s.get();
        game->SetScene(std::move(s));
        // SetScene records calls of its own, such as the scene's load; without this they would
        // stand in front of the expected lists.
        services->Clear();
    }
    void Press(int b, uint32_t now) {
        // The press time comes from this clock and not from the event, so it must be set before
        // the event is sent.
        FrameClock::Now = now;
        game->HandleSdlEvent(ButtonEvent(T::MouseButtonDown, b));
    }
    void Release(int b) { game->HandleSdlEvent(ButtonEvent(T::MouseButtonUp, b)); }
    size_t Count(const std::string& call) const {
        // Whole strings are compared, so counting "Game.OnMouseDown 1" does not pick up other
        // buttons or longer entries. The cast is there because std::count returns a signed number.
        return size_t(std::count(services->calls.begin(), services->calls.end(), call));
    }
};

} // namespace

TEST(GameControllerEvents, PressesWithin350MillisecondsFormADoubleClick) {
    struct Case {
        uint32_t gap;
        bool doubleClick;
    };
    // The limit is inclusive: a gap of 350 ms still pairs the presses, and 351 ms makes two single
    // ones.
    for (const Case c : {Case{351, false}, Case{350, true}, Case{100, true}}) {
        EventFixture f("events-double");
        // The scene claims the double click. Otherwise the second press would be passed on to
        // OnMouseDown as well and the counts below would not tell the cases apart.
        f.scene->doubleClick = true;
        f.Press(1, 1000);
        f.Release(1);
        f.Press(1, 1000 + c.gap);
        EXPECT_EQ(f.Count("Game.OnMouseDoubleClick 1"), c.doubleClick ? 1u : 0u) << c.gap;
        EXPECT_EQ(f.Count("Game.OnMouseDown 1"), c.doubleClick ? 1u : 2u) << c.gap;
        // Slot 0 belongs to button 1. A handled double click leaves the marker UINT32_MAX there,
        // while a single press leaves its own time: for a gap of 351 that is 2351.
        EXPECT_EQ(f.services->Mouse().PressTime[0], c.doubleClick ? UINT32_MAX : 1000 + c.gap) << c.gap;
    }
}

TEST(GameControllerEvents, HandledDoubleClickSwallowsItsReleaseAndTheNextPressIsSingle) {
    EventFixture f("events-release");
    f.scene->doubleClick = true;
    f.Press(1, 1000);
    f.Release(1);
    f.Press(1, 1100);
    f.services->Clear();
    f.Release(1);
    // The release still reaches the voice, mouse and capture bookkeeping, but neither the scene's
    // OnMouseUp nor the windows' UIMouseButtonUp appears, because their press was used up by the
    // double click.
    EXPECT_EQ(f.services->calls,
              (std::vector<std::string>{"VoiceMouseButton 1 up", "MouseButtonRelease 1", "MouseUpdate"}));
    // 1200 is just 100 ms after the previous press, yet it counts as single: a handled double
    // click cannot serve as the first half of another one.
    f.Press(1, 1200);
    EXPECT_EQ(f.Count("Game.OnMouseDown 1"), 1u);
    EXPECT_EQ(f.Count("Game.OnMouseDoubleClick 1"), 0u);
}

TEST(GameControllerEvents, UnhandledDoubleClickActsAsAPressAndStoresZero) {
    EventFixture f("events-unhandled");
    f.Press(3, 1000);
    f.services->Clear();
    f.Press(3, 1100);
    // The scene is asked first, then the windows. As neither takes the double click, the same
    // event goes round again as an ordinary press, in the same order.
    EXPECT_EQ(f.services->calls,
              (std::vector<std::string>{"VoiceMouseButton 3 down", "MouseButtonPress 3", "MouseUpdate",
                                        "Game.OnMouseDoubleClick 3", "UIMouseDoubleClick 3",
                                        "Game.OnMouseDown 3", "UIMouseButtonDown 3"}));
    EXPECT_EQ(f.services->Mouse().PressTime[2], 0u);
    // Also 100 ms after the press before it. Because zero was stored, it starts a new pair and its
    // own time is kept; a second double click would have left zero again.
    f.Press(3, 1200);
    EXPECT_EQ(f.services->Mouse().PressTime[2], 1200u);
}

TEST(GameControllerEvents, SuppressedDoubleClickStoresZero) {
    Fixture f("events-suppress");
    f.services->uiSuppressesDoubleClick = true;
    FrameClock::Now = 5000;
    f.game->HandleSdlEvent(ButtonEvent(T::MouseButtonDown, 1));
    // Zero takes the place of 5000, so this press cannot be the first half of a double click.
    EXPECT_EQ(f.services->Mouse().PressTime[0], 0u);
}

TEST(GameControllerEvents, PressesGoToTheGameSceneOnlyThenTheWindows) {
    EventFixture f("events-scene-kind", false);
    f.Press(2, 1000);
    // A scene that is not a game scene is skipped altogether, so there is no Game.OnMouseDown
    // entry. The middle button goes to the plug-ins with a wheel value of 0, and then to the
    // windows.
    EXPECT_EQ(f.services->calls,
              (std::vector<std::string>{"VoiceMouseButton 2 down", "MouseButtonPress 2", "MouseUpdate",
                                        "PluginProcessMouse 2 0", "UIMouseButtonDown 2"}));
    EventFixture g("events-scene-taken");
    // The scene reports the press as taken, which ends the dispatch before the windows see it.
    g.scene->mouseDown = true;
    g.Press(1, 1000);
    EXPECT_EQ(g.Count("Game.OnMouseDown 1"), 1u);
    EXPECT_EQ(g.Count("UIMouseButtonDown 1"), 0u);
    EXPECT_EQ(g.Count("PluginProcessMouse 1 0"), 0u); // left and right are not told to plug-ins
}

TEST(GameControllerEvents, SideButtonReleaseLogsButPressDoesNot) {
    EventFixture f("events-side");
    {
        TestSupport::LogCapture log;
        f.Press(4, 1000);
        EXPECT_TRUE(log.Texts("Warning").empty());
        // The warning does not stop the release: the counts below show that it still reaches both
        // the scene and the windows.
        f.Release(4);
        EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{"No mouse button handled: 4"});
    }
    EXPECT_EQ(f.Count("Game.OnMouseUp 4"), 1u);
    EXPECT_EQ(f.Count("UIMouseButtonUp 4"), 1u);
    // A fresh capture, so that the warning for button 9 is compared on its own. Unlike button 4,
    // this one already warns on the press.
    TestSupport::LogCapture log;
    f.Press(9, 2000);
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{"No mouse button handled: 9"});
}

TEST(GameControllerEvents, KeysGoToKeyboardPluginsFocusThenScene) {
    EventFixture f("events-keys");
    Platform::Event key;
    key.type = T::KeyDown;
    key.key = 97;
    f.game->HandleSdlEvent(key);
    key.type = T::KeyUp;
    f.game->HandleSdlEvent(key);
    // The two directions differ. On a press the plug-in hotkeys run before the focused control, so
    // they can hold the key back; on a release they come last and are given 0 instead of the key.
    EXPECT_EQ(f.services->calls,
              (std::vector<std::string>{"KeyboardKeyDown", "PluginProcessHotkeys 97 down", "FocusKeyDown 97",
                                        "Game.OnKeyDown 97", "KeyboardKeyUp", "FocusKeyUp 97",
                                        "Game.OnKeyUp 97", "PluginProcessHotkeys 0 up"}));
}

TEST(GameControllerEvents, SwallowedKeySuppressesTextUntilAnAllowedKeyPress) {
    EventFixture f("events-text");
    Platform::Event key;
    key.type = T::KeyDown;
    key.key = 98;
    Platform::Event text;
    text.type = T::TextInput;
    // The text buffer has a fixed size, so snprintf bounds the copy and adds the terminator. The
    // two-byte UTF-8 character shows that the text arrives with its bytes unchanged.
    std::snprintf(text.text.data(), text.text.size(), "%s", "h\xc3\xa9");

    f.services->hotkeysAllowed = false;
    f.game->HandleSdlEvent(key);
    f.game->HandleSdlEvent(text);
    // Sent twice on purpose: a key refused by the hotkeys blocks text until another key press is
    // let through, not just the next text event.
    f.game->HandleSdlEvent(text);
    EXPECT_TRUE(f.services->texts.empty());
    EXPECT_EQ(f.Count("FocusKeyDown 98"), 0u);
    f.services->hotkeysAllowed = true;
    f.game->HandleSdlEvent(key);
    f.game->HandleSdlEvent(text);
    EXPECT_EQ(f.services->texts, (std::vector<std::string>{"h\xc3\xa9"}));
}

TEST(GameControllerEvents, AKeyThatRunsAHotkeyDropsOnlyTheTextOfItsOwnPress) {
    // Events: 'H' a key down that runs a hotkey, 'k' a plain key down, 'u' a key up, 'm' a pointer move,
    // 't' a text input ("t0", "t1", ... by their order); what reaches the focused control. A hotkey
    // that brings no text leaves a later text without a key down of its own (an input method's commit)
    // alone.
    struct Case {
        std::string events;
        std::vector<std::string> typed;
    };
    // In "Htt" the hotkey's press drops t0, and t1 then passes. In "Hkt" the plain key down ends
    // the waiting drop, so t0 arrives. A key up or a pointer move ends it in the same way, as
    // "Hut" and "Hmt" show.
    const Case cases[] = {
        {"Ht", {}},      {"Htt", {"t1"}},  {"HtHt", {}},           {"Hkt", {"t0"}},
        {"HtkHt", {}},   {"kt", {"t0"}},   {"Httt", {"t1", "t2"}}, {"Hut", {"t0"}},
        {"Hmt", {"t0"}}, {"Htut", {"t1"}}, {"HuHt", {}},
    };
    for (const Case& c : cases) {
        EventFixture f("events-hotkey-text");
        int texts = 0;
        for (const char e : c.events) {
            Platform::Event event;
            if (e == 't') {
                event.type = T::TextInput;
                // The number goes up for dropped texts too, so an expected "t1" alone proves that
                // t0 was the one lost.
                std::snprintf(event.text.data(), event.text.size(), "t%d", texts++);
            } else if (e == 'u') {
                event.type = T::KeyUp;
                event.key = 'j';
            } else if (e == 'm') {
                event.type = T::MouseMotion;
            } else {
                event.type = T::KeyDown;
                event.key = 'j';
                // H and k send the same key; the scene's answer is the sole difference. It is set
                // again on each key down, so a k after an H is not taken as a hotkey.
                f.scene->keyDown = e == 'H';
            }
            f.game->HandleSdlEvent(event);
        }
        EXPECT_EQ(f.services->texts, c.typed) << c.events;
    }
}

TEST(GameControllerEvents, ConsumedByAPluginGoesNoFurtherOncePluginsAreReady) {
    EventFixture f("events-plugin");
    f.services->pluginConsumes = true;
    f.Press(1, 1000); // plug-ins not ready yet
    EXPECT_EQ(f.Count("Game.OnMouseDown 1"), 1u);
    f.game->PluginsReady = true;
    // Two seconds after the first press, so the double-click path cannot be the reason why
    // OnMouseDown stays at one.
    f.Press(1, 3000);
    EXPECT_EQ(f.Count("Game.OnMouseDown 1"), 1u);
    // True tells the caller that the event was consumed.
    EXPECT_TRUE(f.game->HandleSdlEvent(ButtonEvent(T::MouseButtonDown, 1)));
}

TEST(GameControllerEvents, WindowMouseAndFocusEvents) {
    EventFixture f("events-window");
    f.game->HandleSdlEvent(ButtonEvent(T::WindowMouseEnter, 0));
    EXPECT_TRUE(f.services->Mouse().InsideWindow);
    f.game->HandleSdlEvent(ButtonEvent(T::WindowMouseLeave, 0));
    EXPECT_FALSE(f.services->Mouse().InsideWindow);
    f.game->HandleSdlEvent(ButtonEvent(T::WindowFocusGained, 0));
    f.game->HandleSdlEvent(ButtonEvent(T::WindowFocusLost, 0));
    // Entering and leaving the window change the mouse state without calling any recorded service,
    // so the two focus calls are all there is.
    EXPECT_EQ(f.services->calls, (std::vector<std::string>{"PluginOnFocusGained", "PluginOnFocusLost"}));
    Platform::Event wheel;
    wheel.type = T::MouseWheel;
    // The plug-ins get whole steps cut toward zero, so -2.7 becomes -2 and not -3. The windows are
    // told the direction alone.
    wheel.wheelY = -2.7f;
    f.services->Clear();
    f.game->HandleSdlEvent(wheel);
    EXPECT_EQ(f.services->calls,
              (std::vector<std::string>{"MouseUpdate", "PluginProcessMouse 0 -2", "UIMouseWheel down"}));
}

TEST(GameControllerEvents, ClientBoundsAreLogicalPixels) {
    Fixture f("events-bounds");
    f.game->DisplayScaleSource = [] { return 2.0f; };
    f.game->SetWindowSize(2560, 1600);
    f.game->ScreenScale = 1.0f;
    const Platform::Rectangle physical = f.game->Window().ClientBounds();
    const Platform::Rectangle a = f.game->get_ClientBounds();
    EXPECT_EQ(a.width, physical.width / 2);
    EXPECT_EQ(a.height, physical.height / 2);
    // The window system may not grant the requested size, so the fixed numbers are checked only
    // when it did; the ratios above hold either way.
    if (physical.width == 2560 && physical.height == 1600) {
        EXPECT_EQ(a.width, 1280);
        // Both scales divide the physical size: 2560 / (2 * 1.5) is 853.3, giving 853, and 1600 /
        // 3 is 533.3, giving 533.
        f.game->ScreenScale = 1.5f;
        const Platform::Rectangle b = f.game->get_ClientBounds();
        EXPECT_EQ(b.width, 853);
        EXPECT_EQ(b.height, 533);
    }
    f.game->ScreenScale = 1.0f;
    // The value is multiplied by the display scale and divided by the second argument: 100 * 2 / 1
    // is 200, and 5 * 2 / 4 is the 2.5 of the next line.
    EXPECT_EQ(f.game->ScaleWithDpi(100, 1.0f), 200);
    EXPECT_EQ(f.game->ScaleWithDpi(5, 4.0f), 2); // 2.5 to the even neighbour
}

TEST(GameControllerEvents, ScreenshotHoldsTheBackBufferAndNeverOverwrites) {
    Fixture f("events-screenshot");
    f.game->Initialize();
    // A frozen clock gives all three screenshots the same base name, which forces the numbered
    // suffixes checked below.
    f.game->LocalTimeSource = [] {
        std::tm t{};
        t.tm_year = 2024 - 1900;
        // tm_mon counts from zero, so 2 is March and appears as 03 in the name.
        t.tm_mon = 2;
        t.tm_mday = 5;
        t.tm_hour = 15; // 12-hour clock: 03
        t.tm_min = 4;
        t.tm_sec = 9;
        return t;
    };
    // Three different channel values, so that swapped channels in the read-back or the PNG would
    // be noticed.
    f.game->Device().Clear(Platform::Color(10, 200, 30, 255));
    std::optional<std::filesystem::path> first;
    {
        TestSupport::LogCapture log;
        first = f.game->TakeScreenshot();
        ASSERT_TRUE(first.has_value());
        EXPECT_TRUE(log.Contains("Screenshot stored in: "));
    }
    EXPECT_EQ(first->filename(), "screenshot_2024-03-05_03-04-09.png");
    EXPECT_EQ(first->parent_path(), f.folder / "Data" / "Client" / "Screenshots");
    const std::string bytes = AppTest::ReadFile(*first);
    const Platform::PngImage image = Platform::PngCodec::Decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    // Rows are stored one after another, 64 pixels each, so this is the pixel at x 30, y 20.
    EXPECT_EQ(image.pixels[64 * 20 + 30], Platform::Color(10, 200, 30, 255).PackedValue());

    const auto second = f.game->TakeScreenshot();
    const auto third = f.game->TakeScreenshot();
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->filename(), "screenshot_2024-03-05_03-04-09_2.png");
    EXPECT_EQ(third->filename(), "screenshot_2024-03-05_03-04-09_3.png");
    // The later shots found the name taken and chose _2 and _3; the first file must still hold the
    // same bytes.
    EXPECT_EQ(AppTest::ReadFile(*first), bytes);
}

TEST(GameControllerEvents, ScreenshotMessageGoesToTheGameWhileAProfileShowsIt) {
    Fixture f("events-screenshot-print");
    f.game->Initialize();
    // With a current profile the message goes to the game's own output; the previous test, which
    // sets none, finds it in the log.
    ProfileManager::Current = std::make_shared<Profile>();
    const auto path = f.game->TakeScreenshot();
    ASSERT_TRUE(path);
    ASSERT_EQ(f.services->printed.size(), 1u);
    EXPECT_EQ(Utf::ToUtf8(f.services->printed[0]), "Screenshot stored in: " + path->string());
}

TEST(GameControllerEvents, PrintScreenSavesOnReleaseNotPress) {
    EventFixture f("events-printscreen");
    f.game->Initialize();
    Platform::Event key;
    key.type = T::KeyDown;
    key.key = 0x40000046;
    const auto folder = f.folder / "Data" / "Client" / "Screenshots";
    f.game->HandleSdlEvent(key);
    // The folder is created along with the first screenshot, so its absence shows that the key
    // down saved nothing.
    EXPECT_FALSE(std::filesystem::exists(folder));
    key.type = T::KeyUp;
    f.game->HandleSdlEvent(key);
    // An assertion that stops the test, because is_empty throws when the folder does not exist.
    ASSERT_TRUE(std::filesystem::exists(folder));
    EXPECT_FALSE(std::filesystem::is_empty(folder));
}
