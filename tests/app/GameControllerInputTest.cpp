// The real input side under the event filter: Mouse and Input::Keyboard fed by synthetic events,
// the double-click bookkeeping in Mouse's fields, and the production wiring's input.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientServices.h"
#include "app/GameControllerSupport.h"
#include "app/GameMouseDevice.h"
#include "network/NetClient.h"
#include "platform/GameWindow.h"
#include "support/FakeMouseDevice.h"
#include "ui/InputDriver.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

using namespace ControllerTest;
namespace T = Platform::EventType;

namespace {

// The state is put back before the controller installs its input, and after it is gone.
struct InputFixture : TestSupport::ScopedInputState, Fixture {
    std::shared_ptr<TestSupport::FakeMouseDevice> device;
    RecordingScene* scene = nullptr;

    // Windows, when given, take the place of the recording ones.
    explicit InputFixture(
        const std::string& name, std::shared_ptr<IWindows> windows = nullptr,
        std::shared_ptr<TestSupport::FakeMouseDevice> d = std::make_shared<TestSupport::FakeMouseDevice>())
        : Fixture(name, nullptr,
                  [d, windows](GameServices& table) {
                      table.input = std::make_shared<InputDriver>(d);
                      if (windows)
                          table.windows = windows;
                  }),
          device(std::move(d)) {
        auto s = std::make_unique<RecordingScene>(*services, "Game", true);
        scene = s.get();
        game->SetScene(std::move(s));
    }
    size_t Count(const std::string& call) const {
        return size_t(std::count(services->calls.begin(), services->calls.end(), call));
    }
    void Send(uint32_t type, int button = 0) { game->HandleSdlEvent(ButtonEvent(type, button)); }
    void Key(uint32_t type, int32_t key, uint16_t mod) {
        Platform::Event e;
        e.type = type;
        e.key = key;
        e.mod = mod;
        game->HandleSdlEvent(e);
    }
};

// A window manager whose press handler cancels the double click, as a control that takes the click.
struct CancellingWindows : NullWindows {
    bool cancel = false;
    void OnMouseButtonDown(int) override {
        if (cancel)
            Mouse::Current().CancelDoubleClick = true;
    }
};

} // namespace

TEST(GameControllerInput, PointerButtonsAndCaptureFollowTheEvents) {
    InputFixture f("input-mouse");
    f.device->screen = {{200, 100}, 400, 300, 800, 600, 1.0f};
    f.device->onDesktop = {250, 130};
    f.Send(T::MouseMotion);
    EXPECT_EQ(Mouse::Current().Position,
              (Platform::Point{100, 60})); // outside: desktop minus window, doubled
    f.Send(T::WindowMouseEnter);
    EXPECT_TRUE(Mouse::Current().InWindow);
    f.device->inWindow = {20, 30};
    f.Send(T::MouseMotion);
    EXPECT_EQ(Mouse::Current().Position, (Platform::Point{40, 60}));

    FrameClock::Now = 1000;
    f.Send(T::MouseButtonDown, 1);
    EXPECT_TRUE(Mouse::Current().LButtonPressed);
    EXPECT_TRUE(Mouse::Current().ButtonHeld);
    EXPECT_EQ(Mouse::Current().LClickPosition, (Platform::Point{40, 60}));
    EXPECT_EQ(Mouse::Current().LastLeftButtonClickTime, 1000u);
    f.device->inWindow = {25, 30};
    f.Send(T::MouseMotion);
    EXPECT_EQ(Mouse::Current().get_LDragOffset(), (Platform::Point{10, 0}));
    f.Send(T::MouseButtonUp, 1);
    EXPECT_FALSE(Mouse::Current().ButtonHeld);
    EXPECT_EQ(f.device->captures, (std::vector<bool>{true, false}));

    // A double click the scene takes leaves the marker in Mouse's own field.
    f.scene->doubleClick = true;
    FrameClock::Now = 1350;
    f.Send(T::MouseButtonDown, 1);
    EXPECT_EQ(Mouse::Current().LastLeftButtonClickTime, UINT32_MAX);
    f.Send(T::WindowMouseLeave);
    EXPECT_FALSE(Mouse::Current().InWindow);
}

TEST(GameControllerInput, AHandlerThatCancelsTheDoubleClickStoresZero) {
    auto windows = std::make_shared<CancellingWindows>();
    InputFixture f("input-cancel", windows);
    windows->cancel = true;
    FrameClock::Now = 4000;
    f.Send(T::MouseButtonDown, 3);
    EXPECT_EQ(Mouse::Current().LastRightButtonClickTime, 0u);
    EXPECT_TRUE(Mouse::Current().CancelDoubleClick);
    windows->cancel = false;
    FrameClock::Now = 5000;
    f.Send(T::MouseButtonDown, 3);
    EXPECT_FALSE(Mouse::Current().CancelDoubleClick); // cleared by the press
    EXPECT_EQ(Mouse::Current().LastRightButtonClickTime, 5000u);
}

TEST(GameControllerInput, KeysSetTheModifiersAndTheLastKey) {
    InputFixture f("input-keys");
    f.Key(T::KeyDown, 97, 0x0001);
    EXPECT_TRUE(Input::Keyboard::Current().Shift);
    EXPECT_EQ(Input::Keyboard::Current().LastKey, 97);
    f.Key(T::KeyDown, 113, 0x0240); // AltGr
    EXPECT_FALSE(Input::Keyboard::Current().Shift || Input::Keyboard::Current().Ctrl ||
                 Input::Keyboard::Current().Alt);
    EXPECT_EQ(Input::Keyboard::Current().LastKey, 97);
    f.Key(T::KeyUp, 97, 0x0080);
    EXPECT_TRUE(Input::Keyboard::Current().Ctrl);
    EXPECT_EQ(Input::Keyboard::Current().LastKey, 0);
    EXPECT_EQ(f.Count("FocusKeyDown 113"), 1u); // the event itself goes on unchanged
}

TEST(GameControllerInput, TheProductionInputReadsTheRunningGamesWindow) {
    TestSupport::ScopedInputState state;
    NetClient connection;
    {
        GameServices services = ClientServices::Create(connection);
        EXPECT_NE(dynamic_cast<InputDriver*>(services.input.get()), nullptr);
        EXPECT_NE(dynamic_cast<GameMouseDevice*>(Mouse::Current().get_Device().get()), nullptr);
        // No game is running: no client area, and the position stays.
        Mouse::Current().Position = {7, 8};
        services.input->UpdateMouse();
        EXPECT_EQ(Mouse::Current().Position, (Platform::Point{7, 8}));
    }
    EXPECT_EQ(Mouse::Current().get_Device(), nullptr);

    Fixture f("input-device");
    GameMouseDevice device([&] { return f.game.get(); });
    const IMouseDevice::Screen screen = device.GetScreen();
    const Platform::Rectangle window = f.game->Window().WindowBounds();
    EXPECT_EQ(screen.backBufferWidth, 64);
    EXPECT_EQ(screen.backBufferHeight, 48);
    EXPECT_EQ(screen.windowWidth, window.width);
    EXPECT_EQ(screen.windowHeight, window.height);
    EXPECT_EQ(screen.dpiScale, f.game->get_DpiScale());
}
