// Presses in the running client, driven by SDL events: the login window's Quit ends the program, and
// a press that comes in the same frame as the pointer's arrival (from the world, or from a window
// that has just closed under it) reaches the button under it.
#include <gtest/gtest.h>

#include "app/ShardRoad.h"
#include "config/CRVEnviroment.h"
#include "config/Settings.h"
#include "features/comms/VesmarCommsGump.h"
#include "game/GameActions.h"
#include "gumps/JournalGump.h"
#include "login/LoginBackground.h"
#include "login/LoginGump.h"
#include "login/LoginScene.h"
#include "ui/controls/VesmarButton.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::VesmarButton;
using TestSupport::TestLoginShard;

constexpr std::int32_t CommsButton = 4;

// A control's X and Y count from its parent, so the parent's place is added to get the point where
// the pointer must go. With a parent at 100, X 20 and Width 60, the centre is at 150.
Platform::Point Centre(const Control& control) {
    return {control.get_ParentX() + control.X + control.Width / 2,
            control.get_ParentY() + control.Y + control.Height / 2};
}

class WindowPressRoadTest : public AppTest::ShardRoadTest {
protected:
    // A step that returns false is tried again in a later frame, so the steps below check their
    // conditions first and act only once these hold.
    WindowPressRoadTest()
        : ShardRoadTest("window-press-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    template <typename T>
    static std::shared_ptr<T> Open() {
        const auto windows = Windows();
        const auto window = windows ? windows->GetGump<T>() : nullptr;
        // A disposed window counts as closed even if the manager still lists it, which lets a step
        // see a window's closing in the very frame it happens.
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // Left or right button down and up at once, as a quick click.
    static void Click(GameController& game, std::uint32_t button) {
        // The event carries no position of its own, so the pointer has to be placed with PointAt
        // beforehand. No frame passes between the press and the release.
        Platform::Event event;
        event.button = std::uint8_t(button);
        for (const std::uint32_t type :
             {Platform::EventType::MouseButtonDown, Platform::EventType::MouseButtonUp}) {
            event.type = type;
            game.HandleSdlEvent(event);
        }
    }
    // A second of game time between clicks, so that none pairs with the one before.
    void Later() { clock->now += 1000 * Platform::GameTime::TicksPerMillisecond; }
};

TEST_F(WindowPressRoadTest, QuitOnTheLoginWindowEndsTheProgram) {
    // Both are switched off before the client runs, because the login window has to stay up for
    // the click.
    Settings::Current->AutoLogin = false;
    CRVEnviroment::SkipLogin = false;
    std::shared_ptr<VesmarButton> quit;
    road.Then("the login window over its background", [&](GameController& game) {
        auto* login = dynamic_cast<LoginScene*>(game.CurrentScene());
        if (!login || !std::dynamic_pointer_cast<Game::UI::Gumps::LoginGump>(login->get_CurrentWindow()))
            return false;
        // Quit belongs to the background behind the login window, so it is looked for there. The
        // loop does not stop at the first match: with several buttons the last one found is kept.
        for (const auto& window : Windows()->get_Gumps())
            if (std::dynamic_pointer_cast<Game::UI::Gumps::LoginBackground>(window))
                for (const auto& button : window->FindControls<VesmarButton>())
                    quit = button;
        if (!quit)
            return false;
        const Platform::Point at = Centre(*quit);
        // The click waits for the next step, so here the pointer has rested on the button before
        // the press, unlike in the test below.
        PointAt(game, at.x, at.y);
        return true;
    });
    road.Then("a click on Quit", [&](GameController& game) {
        Click(game, 1);
        return true;
    });
    // This step cannot succeed. If the program went on after Quit, the road would stay stuck here;
    // when it ends, only the two steps before are done.
    road.Then("the program has ended before this step", [](GameController&) { return false; });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_EQ(road.Done.size(), 2u);
}

TEST_F(WindowPressRoadTest, APressInTheFrameThePointerArrivesReachesTheButtonUnderIt) {
    road.Then("in the world with the bar's Communication button", [&](GameController& game) {
        if (!GameWorld(game) || !TopBarButton(CommsButton))
            return false;
        Later();
        const Platform::Rectangle& view = game.Context().CurrentGameScene()->Camera.Bounds;
        // The middle of the world view is a starting point away from the bar, so that the later
        // move onto the button is a real arrival.
        PointAt(game, view.x + view.width / 2, view.y + view.height / 2);
        return true;
    });
    road.Then("from the world, the pointer moves onto the button and clicks in one frame",
              [&](GameController& game) {
                  // The step waits until no control is under the pointer. Otherwise the button
                  // might already be known as the one pointed at, and the press would prove
                  // nothing about arriving.
                  if (Windows()->MouseOverControl.Get())
                      return false;
                  const Platform::Point at = Centre(*TopBarButton(CommsButton));
                  // The move and the click go out in one step, with no frame between them to
                  // refresh the control under the pointer. The press itself has to find the
                  // button.
                  PointAt(game, at.x, at.y);
                  Click(game, 1);
                  return true;
              });
    road.Then("the communication window opens", [&](GameController&) {
        const auto comms = Open<VesmarCommsGump>();
        if (!comms)
            return false;
        // Closed again so that the last step can only find a window opened by the second click.
        comms->Dispose();
        return true;
    });
    road.Then("the journal opens over the world", [&](GameController& game) {
        if (Open<VesmarCommsGump>())
            return false;
        // Asking for the journal and using it are split over two tries: the first opens it and
        // returns false, a later one finds it and puts the pointer on it.
        if (!Open<JournalGump>()) {
            GameActions::OpenJournal(*GameWorld(game));
            return false;
        }
        Later();
        const Platform::Point at = Centre(*Open<JournalGump>());
        PointAt(game, at.x, at.y);
        return true;
    });
    road.Then("a right click closes it, and the pointer moves onto the button and clicks in that frame",
              [&](GameController& game) {
                  const auto over = Windows()->MouseOverControl.Get();
                  // The pointer may be over a control inside the journal, so its root window is
                  // compared and not the control itself.
                  if (!over || over->get_RootParent() != Open<JournalGump>())
                      return false;
                  // The right click has to close the journal at once, before the pointer moves on.
                  // The control last pointed at is then gone when the left press arrives in the
                  // same frame.
                  Click(game, 3);
                  EXPECT_FALSE(Open<JournalGump>());
                  Later();
                  const Platform::Point at = Centre(*TopBarButton(CommsButton));
                  PointAt(game, at.x, at.y);
                  Click(game, 1);
                  return true;
              });
    road.Then("the communication window opens again",
              [&](GameController&) { return Open<VesmarCommsGump>() != nullptr; });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

} // namespace
