// Windows within reach in the running client over the local test shard, at a small and a large client
// size: the world view and its chat line fit the client area; the communication window (opened by
// its top-bar button), the options and the trade window (opened by the shard) open inside the client
// area below the top bar with their close button or OK in reach, and each closes by a right click;
// the communication window also by its top-bar button. A window saved past the client area comes
// back inside at the next login.
#include <gtest/gtest.h>

#include "app/ShardRoad.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/widgets/VesmarClose.h"
#include "game/GameActions.h"
#include "gumps/JournalGump.h"
#include "gumps/OptionsGump.h"
#include "gumps/SystemChatControl.h"
#include "gumps/TopBarGump.h"
#include "gumps/TradingGump.h"
#include "gumps/WorldViewportGump.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Gumps::OptionsGump;
using Game::UI::Gumps::TopBarGump;
using Game::UI::Gumps::TradingGump;
using TestSupport::TestLoginShard;

struct ClientSize {
    std::int32_t width;
    std::int32_t height;
};

// A control's rectangle on the screen.
Platform::Rectangle ScreenRect(const Control& control) {
    return {control.get_ParentX() + control.X, control.get_ParentY() + control.Y, control.Width,
            control.Height};
}

bool Inside(const Platform::Rectangle& part, const Platform::Rectangle& client) {
    return part.x >= 0 && part.y >= 0 && part.x + part.width <= client.width &&
           part.y + part.height <= client.height;
}

class WindowsInReachRoadTest : public AppTest::ShardRoadTest {
protected:
    WindowsInReachRoadTest() : ShardRoadTest("windows-in-reach-road", AccountBesideVendor()) {}

    template <typename T>
    static std::shared_ptr<T> Open(std::uint32_t serial = 0) {
        const auto windows = Windows();
        const auto window = windows ? windows->GetGump<T>(serial) : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    static std::int32_t BarBottom() {
        const auto bar = Open<TopBarGump>();
        return bar ? bar->Y + bar->Height : 0;
    }
    static bool SizedTo(GameController& game, ClientSize size) {
        return ClientSizedTo(game, size.width, size.height);
    }
    // Points at (x, y) inside the window, and once the window is under the mouse, clicks the right
    // button there.
    bool RightClickOn(GameController& game, const Control& window, Platform::Point at) {
        const auto over = Windows()->MouseOverControl.Get();
        if (!over || (over.get() != &window && over->get_RootParent().get() != &window)) {
            PointAt(game, at.x, at.y);
            return false;
        }
        Platform::Event event;
        event.type = Platform::EventType::MouseButtonDown;
        event.button = 3;
        game.HandleSdlEvent(event);
        event.type = Platform::EventType::MouseButtonUp;
        game.HandleSdlEvent(event);
        return true;
    }
    // A visible point of the window below the top bar, left of its right edge.
    static Platform::Point VisiblePoint(const Control& window, const Platform::Rectangle& client) {
        return {std::min(window.X + window.Width, client.width) - 40, std::max(window.Y, BarBottom()) + 12};
    }
    static std::shared_ptr<Game::UI::Controls::VesmarButton> ButtonOf(const Control& window,
                                                                      std::int32_t id) {
        for (const auto& button : window.FindControls<Game::UI::Controls::VesmarButton>())
            if (button->ButtonId == id && !button->get_IsDisposed())
                return button;
        return nullptr;
    }

    void Drive(ClientSize size);
};

void WindowsInReachRoadTest::Drive(ClientSize size) {
    const TestLoginShard::Vendor vendor = TestLoginShard::SampleVendor();
    road.Then("in the world with the top bar at the client size", [size](GameController& game) {
        return GameWorld(game) && Open<TopBarGump>() && SizedTo(game, size);
    });
    road.Then("the world view and its chat line fit the client area", [](GameController& game) {
        const auto view = Open<WorldViewportGump>();
        GameScene* scene = game.Context().CurrentGameScene();
        if (!view || !scene)
            return false;
        const Platform::Rectangle client = game.get_ClientBounds();
        const Platform::Rectangle camera = scene->Camera.Bounds;
        if (!Inside(camera, client))
            return false;
        EXPECT_EQ(camera.x, view->X + WorldViewportGump::Inset);
        EXPECT_EQ(camera.y, view->Y + WorldViewportGump::Inset);
        const auto& chat = view->get_ChatLine();
        EXPECT_TRUE(Inside(ScreenRect(*chat->get_Background()), client)) << "the chat line is whole";
        EXPECT_TRUE(Inside(ScreenRect(*chat->get_TextBox()), client)) << "the chat input is whole";
        return true;
    });

    // The communication window, by its top-bar button.
    road.Then("the top bar's button opens the communication window", [this](GameController& game) {
        if (Open<VesmarCommsGump>())
            return true;
        const auto button = TopBarButton(4);
        EXPECT_TRUE(button);
        if (button)
            ClickOn(game, *button);
        return false;
    });
    road.Then("it lies below the top bar with its close button in reach", [](GameController& game) {
        const auto comms = Open<VesmarCommsGump>();
        const Platform::Rectangle client = game.get_ClientBounds();
        EXPECT_GE(comms->Y, BarBottom());
        EXPECT_LE(comms->X + comms->Width, client.width) << "its right column and close button";
        if (comms->Width <= client.width) {
            EXPECT_GE(comms->X, 0);
        }
        const auto close = comms->FindControls<VesmarClose>();
        EXPECT_EQ(close.size(), 1u);
        for (const auto& mark : close)
            EXPECT_TRUE(Inside(ScreenRect(*mark), client));
        return true;
    });
    road.Then("a right click closes it", [this](GameController& game) {
        const auto comms = Open<VesmarCommsGump>();
        if (!comms)
            return true;
        RightClickOn(game, *comms, VisiblePoint(*comms, game.get_ClientBounds()));
        return false;
    });
    road.Then("the top bar's button opens it again", [this](GameController& game) {
        if (Open<VesmarCommsGump>())
            return true;
        ClickOn(game, *TopBarButton(4));
        return false;
    });
    road.Then("and closes it", [this](GameController& game) {
        if (!Open<VesmarCommsGump>())
            return true;
        ClickOn(game, *TopBarButton(4));
        return false;
    });

    // The options.
    road.Then("the options open", [](GameController& game) {
        GameActions::OpenSettings(*GameWorld(game), 0);
        return true;
    });
    road.Then("below the top bar with OK in reach", [](GameController& game) {
        const auto options = Open<OptionsGump>();
        if (!options || options->Width == 0)
            return false;
        const Platform::Rectangle client = game.get_ClientBounds();
        EXPECT_GE(options->Y, BarBottom()) << "the page buttons clear of the top bar";
        EXPECT_GE(options->X + options->Width, 0);
        const auto ok = ButtonOf(*options, 4);
        EXPECT_TRUE(ok);
        if (!ok)
            return true;
        const Platform::Rectangle at = ScreenRect(*ok);
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.x + at.width, client.width) << "OK within the right edge";
        if (options->Height <= client.height - BarBottom()) {
            EXPECT_TRUE(Inside(ScreenRect(*options), client));
        }
        return true;
    });
    road.Then("a right click closes the options", [this](GameController& game) {
        const auto options = Open<OptionsGump>();
        if (!options)
            return true;
        RightClickOn(game, *options,
                     {options->X + options->Width / 2, std::max(options->Y, BarBottom()) + 200});
        return false;
    });

    // The trade window, opened by the shard.
    road.Then("the trade command is spoken", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::TradeCommand);
        return true;
    });
    road.Then("the trade window opens inside the client area, clear of the top bar",
              [vendor](GameController& game) {
                  const auto trade = Open<TradingGump>(vendor.serial);
                  if (!trade || trade->Width == 0)
                      return false;
                  EXPECT_GE(trade->Y, BarBottom());
                  EXPECT_TRUE(Inside(ScreenRect(*trade), game.get_ClientBounds()));
                  return true;
              });
    road.Then("a right click closes the trade", [this, vendor](GameController& game) {
        const auto trade = Open<TradingGump>(vendor.serial);
        if (!trade)
            return !Received(0x6F).empty();
        RightClickOn(game, *trade, {trade->X + trade->Width / 2, trade->Y + 12});
        return false;
    });
}

class WindowsInReachAtSizeRoadTest : public WindowsInReachRoadTest,
                                     public ::testing::WithParamInterface<ClientSize> {};

TEST_P(WindowsInReachAtSizeRoadTest, WindowsOpenWithinReachAndCloseByRightClickAndTheirTopBarButton) {
    Drive(GetParam());
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, WindowsInReachAtSizeRoadTest,
                         ::testing::Values(ClientSize{640, 480}, ClientSize{1280, 1024}),
                         [](const ::testing::TestParamInfo<ClientSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(WindowsInReachRoadTest, AWindowSavedPastTheClientAreaComesBackInside) {
    road.Then("in the world at the large size, the journal open far right and low", [](GameController& game) {
        if (!GameWorld(game) || !SizedTo(game, {1280, 1024}))
            return false;
        if (!Open<JournalGump>()) {
            GameActions::OpenJournal(*GameWorld(game));
            return false;
        }
        Open<JournalGump>()->set_Location(
            {1280 - Open<JournalGump>()->Width, 1024 - Open<JournalGump>()->Height});
        return true;
    });
    LeaveWorld();
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");

    NextRun();
    road.Then("the next login at the small size brings the journal back inside", [](GameController& game) {
        const auto journal = Open<JournalGump>();
        if (!GameWorld(game) || !journal || !SizedTo(game, {640, 480}))
            return false;
        const Platform::Rectangle client = game.get_ClientBounds();
        if (!Inside(ScreenRect(*journal), client))
            return false;
        EXPECT_GE(journal->Y, 0);
        return true;
    });
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
}

} // namespace
