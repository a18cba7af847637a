// The window manager behind the game controller: the production wiring fills the windows slot, and
// the controller's mouse and key events reach real windows.
#include <gtest/gtest.h>

#include "app/ClientServices.h"
#include "app/GameControllerSupport.h"
#include "network/NetClient.h"
#include "support/FakeMouseDevice.h"
#include "ui/InputDriver.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"

using namespace ControllerTest;
namespace T = Platform::EventType;
using Control = Game::UI::Controls::Control;

namespace {

// Drives a GameController with mouse and key events and checks what real controls make of them.
// WindowsFixture replaces two slots of the recording table, input by an InputDriver over a fake
// device and windows by a UIManager, and then sets a scene that reports itself as a game scene.
// Pointer positions travel through the device, not the event, so At writes them before it sends
// the motion. The first test does without the fixture and looks at the production table itself.
struct WindowsFixture : TestSupport::ScopedInputState, Fixture {
    std::shared_ptr<TestSupport::FakeMouseDevice> device;
    std::shared_ptr<UIManager> ui;

    WindowsFixture(
        const std::string& name,
        std::shared_ptr<TestSupport::FakeMouseDevice> d = std::make_shared<TestSupport::FakeMouseDevice>(),
        std::shared_ptr<UIManager> windows = std::make_shared<UIManager>())
        : Fixture(name, nullptr,
                  [d, windows](GameServices& table) {
                      // Runs inside the base constructor, before device and ui are initialised.
                      // That is why the lambda holds its own copies of the parameters instead of
                      // reading the members.
                      table.input = std::make_shared<InputDriver>(d);
                      table.windows = windows;
                  }),
          device(std::move(d)), ui(std::move(windows)) {
        game->SetScene(std::make_unique<RecordingScene>(*services, "Game", true));
        device->screen = {{0, 0}, 400, 300, 400, 300, 1.0f};
        Send(T::WindowMouseEnter);
    }
    void At(int x, int y) {
        device->inWindow = {float(x), float(y)};
        Send(T::MouseMotion);
    }
    void Send(uint32_t type, int button = 0) { game->HandleSdlEvent(ButtonEvent(type, button)); }
};

} // namespace

TEST(GameControllerWindows, TheProductionWindowsAreTheRunsWindowManager) {
    TestSupport::ScopedInputState state;
    NetClient connection;
    {
        // The inner block ends the life of the table and of every local pointer to the manager.
        // The check behind it shows that the current manager is not kept alive by the global
        // access.
        GameServices services = ClientServices::Create(connection);
        const auto ui = std::dynamic_pointer_cast<UIManager>(services.windows);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(IUIManager::get_Current(), ui);
        // A control taking the focus reaches it.
        auto window = std::make_shared<Control>();
        window->AcceptsKeyboard = true;
        window->SetKeyboardFocus();
        EXPECT_EQ(ui->get_KeyboardFocusControl(), window);
        EXPECT_FALSE(ui->get_IsMouseOverWorld()); // no profile, no game scene
    }
    EXPECT_EQ(IUIManager::get_Current(), nullptr);
}

TEST(GameControllerWindows, ClicksDragsAndKeysFromTheEventsReachTheWindows) {
    WindowsFixture f("windows-events");
    auto window = std::make_shared<Control>();
    window->X = 10;
    window->Y = 10;
    window->Width = 100;
    window->Height = 100;
    window->CanMove = true;
    window->WantsUpdateSize = false;
    auto button = std::make_shared<Control>();
    button->Width = button->Height = 20;
    button->AcceptsKeyboard = true;
    button->WantsUpdateSize = false;
    window->Add(button);
    f.ui->Add(window);
    int ups = 0;
    int keys = 0;
    button->MouseUp.Add([&](Control*, MouseEventArgs&) { ++ups; });
    button->KeyDown.Add([&](Control*, KeyboardEventArgs&) { ++keys; });

    FrameClock::Now = 1000;
    // The point lies in the window and on the 20 by 20 button, so press and release both belong to
    // the button and raise its MouseUp once.
    f.At(15, 15);
    f.Send(T::MouseButtonDown, 1);
    EXPECT_TRUE(f.ui->HasPressedControl(1));
    f.Send(T::MouseButtonUp, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(f.ui->get_KeyboardFocusControl(), button);
    Platform::Event key;
    key.type = T::KeyDown;
    key.key = 97;
    f.game->HandleSdlEvent(key);
    EXPECT_EQ(keys, 1);

    // The window's body moves it; the release after the drag clicks nothing.
    FrameClock::Now = 5000;
    // Inside the window but off the button. The move from 60,60 to 70,65 is 10 right and 5 down,
    // which takes the window from 10,10 to 20,15.
    f.At(60, 60);
    f.Send(T::MouseButtonDown, 1);
    f.At(70, 65);
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{20, 15}));
    f.Send(T::MouseButtonUp, 1);
    EXPECT_FALSE(f.ui->get_IsDragging());
    EXPECT_EQ(ups, 1);
}
