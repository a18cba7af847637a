// Windows within reach in the running client over the local test shard, at a small and a large client
// size: the world view and its chat line fit the client area; the communication window (opened by
// its top-bar button), the options and the trade window (opened by the shard) open inside the client
// area below the top bar with their close button or OK in reach, and each closes by a right click;
// the communication window also by its top-bar button. A window saved past the client area comes
// back inside at the next login. At the small size every control of the windows larger than the
// area is reached by dragging, and the player's layout is kept through resizes of the game window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

#include "app/ShardRoad.h"
#include "assistant/windows/VesmarAssistantGump.h"
#include "base/text/Vesmar.h"
#include "config/ConfigurationResolver.h"
#include "config/ProfileJsonContext.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/widgets/VesmarClose.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "gumps/BuffGump.h"
#include "gumps/BuffGumpControlEntry.h"
#include "gumps/GumpType.h"
#include "gumps/JournalGump.h"
#include "gumps/MiniMapGump.h"
#include "gumps/OptionsGump.h"
#include "gumps/SystemChatControl.h"
#include "gumps/TopBarGump.h"
#include "gumps/TradingGump.h"
#include "gumps/WorldViewportGump.h"
#include "platform/Event.h"
#include "platform/GameWindow.h"
#include "scenes/GameScene.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Button.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include <pugixml.hpp>

namespace {

using Game::UI::Controls::Control;
using Game::UI::Gumps::BuffGump;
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

    // Reaching every control of a window by dragging: the window is dragged through SDL input to each
    // corner place the client area asks for (on an axis where it is larger than the area, its start
    // at the area's start and its end at the area's end), and at each the pointer rests on every
    // control then in view until the window manager has it under the mouse, which is where a press goes.
    struct Reach {
        enum class Phase { Start, Hover, Grab, Press, Drag, Release, Arrived };
        Phase phase = Phase::Start;
        // Only these controls, when given; else every control taking presses.
        std::function<std::vector<std::shared_ptr<Control>>(const Control&)> only;
        std::vector<std::weak_ptr<Control>> controls;
        std::vector<std::string> names;
        std::vector<bool> reached;
        std::vector<Platform::Point> targets;
        std::size_t target = 0;
        std::size_t current = 0;
        Platform::Point grab, to;
        // Ends once every control was reached, where the window then lies.
        bool stopOnceReached = false;
        // The places to drag the window to, in place of the corners.
        std::vector<Platform::Point> places;
        // What the reach waits for, for the failure message.
        std::string where;
    };
    // One frame of the reach; true once every control was reached (a control never in view is a failure).
    bool ReachEvery(GameController& game, Reach& reach, const std::shared_ptr<Control>& window);
    bool ReachFrame(GameController& game, Reach& reach, const std::shared_ptr<Control>& window);
    // A point of the window in view where a press drags it, from which the drag by delta stays in view.
    static std::optional<Platform::Point>
    GrabPoint(GameController& game, const std::shared_ptr<Control>& window, Platform::Point delta);
    // Inside the client area and off the top bar (unless it is the window looked at).
    static bool InView(GameController& game, Platform::Point at, const Control* window = nullptr);
    // A reach's step: its name and the controls it reaches.
    void ReachStep(std::string name, std::function<std::shared_ptr<Control>()> window,
                   std::shared_ptr<Reach> reach = std::make_shared<Reach>()) {
        road.Then(std::move(name), [this, window = std::move(window), reach](GameController& game) {
            return ReachEvery(game, *reach, window());
        });
    }

    void Drive(ClientSize size);
    // What the last reach waited for.
    std::string reachWhere;
};

// Where a control takes the mouse on the screen, as the window manager's hit test finds it.
Platform::Rectangle HitRect(const Control& control) {
    return {control.get_ParentX() + control.Offset.x + control.X,
            control.get_ParentY() + control.Offset.y + control.Y, control.Width, control.Height};
}

bool Holds(const Platform::Rectangle& outer, const Platform::Rectangle& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

Platform::Rectangle Intersection(const Platform::Rectangle& a, const Platform::Rectangle& b) {
    const std::int32_t left = std::max(a.x, b.x);
    const std::int32_t top = std::max(a.y, b.y);
    const std::int32_t right = std::min(a.x + a.width, b.x + b.width);
    const std::int32_t bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The controls of the open page that take a press without moving the window, lying whole inside
// every control they belong to, as the hit test asks (a list's rows scrolled away are reached by
// scrolling, not dragging).
void CollectPressable(const Control& parent, const Platform::Rectangle& clip,
                      std::vector<std::shared_ptr<Control>>& found) {
    for (const std::shared_ptr<Control>& child : parent.get_Children()) {
        if (child->get_IsDisposed() || !child->IsVisible ||
            (child->Page != 0 && child->Page != parent.ActivePage))
            continue;
        // A control disabled for now (no voice device in the test) counts too: it must come in view.
        const Platform::Rectangle rect = HitRect(*child);
        // A data box only lays out its rows.
        if (rect.width > 0 && rect.height > 0 && Holds(clip, rect) && child->AcceptsMouse &&
            !child->CanMove && !dynamic_cast<const Game::UI::Controls::DataBox*>(child.get()))
            found.push_back(child);
        const Platform::Rectangle inner = Intersection(clip, rect);
        if (child->IsEnabled && inner.width > 0 && inner.height > 0)
            CollectPressable(*child, inner, found);
    }
}

std::string Describe(const Control& control) {
    const Platform::Rectangle at = HitRect(control);
    const std::shared_ptr<Control> root = control.get_RootParent();
    const Platform::Point origin = root ? Platform::Point{root->X, root->Y} : Platform::Point{at.x, at.y};
    return std::string(typeid(control).name()) + " at " + std::to_string(at.x - origin.x) + "," +
           std::to_string(at.y - origin.y) + " " + std::to_string(at.width) + "x" +
           std::to_string(at.height) + " of its window";
}

bool WindowsInReachRoadTest::InView(GameController& game, Platform::Point at, const Control* window) {
    const Platform::Rectangle client = game.get_ClientBounds();
    if (at.x < 0 || at.y < 0 || at.x >= client.width || at.y >= client.height)
        return false;
    const auto bar = Open<TopBarGump>();
    return !bar || bar.get() == window ||
           !(at.x >= bar->X && at.x < bar->X + bar->Width && at.y >= bar->Y && at.y < bar->Y + bar->Height);
}

std::optional<Platform::Point> WindowsInReachRoadTest::GrabPoint(GameController& game,
                                                                 const std::shared_ptr<Control>& window,
                                                                 Platform::Point delta) {
    for (std::int32_t y = window->Y + 3; y < window->Y + window->Height; y += 7)
        for (std::int32_t x = window->X + 3; x < window->X + window->Width; x += 7) {
            if (!InView(game, {x, y}, window.get()) ||
                !InView(game, {x + delta.x, y + delta.y}, window.get()))
                continue;
            const auto hit = Windows()->GetMouseOverControl({x, y});
            if (hit && hit->CanMove && (hit == window || hit->get_RootParent() == window))
                return Platform::Point{x, y};
        }
    return std::nullopt;
}

bool WindowsInReachRoadTest::ReachEvery(GameController& game, Reach& reach,
                                        const std::shared_ptr<Control>& window) {
    const bool done = ReachFrame(game, reach, window);
    reachWhere = reach.where;
    return done;
}

bool WindowsInReachRoadTest::ReachFrame(GameController& game, Reach& reach,
                                        const std::shared_ptr<Control>& window) {
    using Phase = Reach::Phase;
    if (!window || window->get_IsDisposed()) {
        reach.where = "the window closed";
        return false;
    }
    const Platform::Rectangle client = game.get_ClientBounds();
    const Platform::Point at{window->X, window->Y};
    switch (reach.phase) {
    case Phase::Start: {
        std::vector<std::shared_ptr<Control>> found;
        if (reach.only)
            found = reach.only(*window);
        else
            CollectPressable(*window, HitRect(*window), found);
        for (const auto& control : found) {
            reach.controls.push_back(control);
            reach.names.push_back(Describe(*control));
        }
        reach.reached.assign(found.size(), false);
        EXPECT_TRUE(reach.only || !found.empty()) << "the window has controls to reach";
        std::vector<std::int32_t> xs{0}, ys{BarBottom()};
        if (window->Width > client.width)
            xs.push_back(client.width - window->Width);
        if (window->Height > client.height - BarBottom())
            ys.push_back(client.height - window->Height);
        for (const std::int32_t y : ys)
            for (const std::int32_t x : xs)
                reach.targets.push_back({x, y});
        if (!reach.places.empty())
            reach.targets = reach.places;
        reach.phase = Phase::Grab;
        return false;
    }
    case Phase::Grab: {
        const Platform::Point delta{reach.targets[reach.target].x - at.x,
                                    reach.targets[reach.target].y - at.y};
        if (delta.x == 0 && delta.y == 0) {
            reach.phase = Phase::Hover;
            reach.current = 0;
            return false;
        }
        const std::optional<Platform::Point> grab = GrabPoint(game, window, delta);
        if (!grab) {
            reach.where = "a place to grab the window for a drag by " + std::to_string(delta.x) + "," +
                          std::to_string(delta.y);
            return false;
        }
        reach.grab = *grab;
        reach.to = {grab->x + delta.x, grab->y + delta.y};
        PointAt(game, grab->x, grab->y);
        reach.phase = Phase::Press;
        return false;
    }
    case Phase::Press: {
        const auto over = Windows()->MouseOverControl.Get();
        if (!over || (over != window && over->get_RootParent() != window) || !over->CanMove) {
            reach.where = "the pointer on the window's grab point";
            PointAt(game, reach.grab.x, reach.grab.y);
            return false;
        }
        // A second of game time: a press right after the last one would pair with it.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        Button(game, Platform::EventType::MouseButtonDown);
        reach.phase = Phase::Drag;
        return false;
    }
    case Phase::Drag:
        PointAt(game, reach.to.x, reach.to.y);
        reach.where = "the drag";
        if (Windows()->get_IsDragging())
            reach.phase = Phase::Release;
        return false;
    case Phase::Release:
        Button(game, Platform::EventType::MouseButtonUp);
        reach.phase = Phase::Arrived;
        return false;
    case Phase::Arrived:
        reach.where = "the window let go at " + std::to_string(reach.targets[reach.target].x) + "," +
                      std::to_string(reach.targets[reach.target].y) + ", it is at " + std::to_string(at.x) +
                      "," + std::to_string(at.y);
        if (at.x != reach.targets[reach.target].x || at.y != reach.targets[reach.target].y)
            return false;
        reach.phase = Phase::Hover;
        reach.current = 0;
        return false;
    case Phase::Hover:
        break;
    }
    for (; reach.current < reach.controls.size(); ++reach.current) {
        const std::shared_ptr<Control> control = reach.controls[reach.current].lock();
        if (!control || control->get_IsDisposed()) {
            reach.where = reach.names[reach.current] + " went away";
            return false;
        }
        const Platform::Rectangle rect = HitRect(*control);
        const Platform::Point centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        if (reach.reached[reach.current] || !InView(game, centre))
            continue;
        if (!control->IsEnabled) {
            // Not pressable now: whole in view is its reach.
            reach.reached[reach.current] = InView(game, {rect.x, rect.y}) &&
                                           InView(game, {rect.x + rect.width - 1, rect.y + rect.height - 1});
            continue;
        }
        const auto over = Windows()->MouseOverControl.Get();
        bool under = false;
        for (auto c = over; c && !under; c = c->get_Parent())
            under = c == control;
        if (under) {
            reach.reached[reach.current] = true;
            if (reach.stopOnceReached &&
                std::all_of(reach.reached.begin(), reach.reached.end(), [](bool r) { return r; }))
                return true;
            continue;
        }
        reach.where = "the pointer on " + reach.names[reach.current] +
                      " (under it: " + (over ? Describe(*over) : std::string("nothing")) + ")";
        PointAt(game, centre.x, centre.y);
        return false;
    }
    if (++reach.target < reach.targets.size()) {
        reach.phase = Phase::Grab;
        return false;
    }
    for (std::size_t i = 0; i < reach.controls.size(); ++i)
        EXPECT_TRUE(reach.reached[i]) << reach.names[i] << " never came in view";
    return true;
}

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
    road.Then("it lies below the top bar, from the left edge where wider", [](GameController& game) {
        const auto comms = Open<VesmarCommsGump>();
        const Platform::Rectangle client = game.get_ClientBounds();
        EXPECT_GE(comms->Y, BarBottom());
        if (comms->Width <= client.width) {
            EXPECT_GE(comms->X, 0);
            EXPECT_LE(comms->X + comms->Width, client.width) << "its right column and close button";
        } else {
            EXPECT_EQ(comms->X, 0) << "its left column whole";
        }
        EXPECT_EQ(comms->FindControls<VesmarClose>().size(), 1u);
        return true;
    });
    // The close button within both edges, at once or once a drag brings it, and under the pointer there.
    auto closeReach = std::make_shared<Reach>();
    closeReach->stopOnceReached = true;
    closeReach->only = [](const Control& window) {
        std::vector<std::shared_ptr<Control>> close;
        for (const auto& mark : window.FindControls<VesmarClose>())
            close.push_back(mark);
        return close;
    };
    road.Then("its close button is in reach", [this, closeReach](GameController& game) {
        const auto comms = Open<VesmarCommsGump>();
        if (!ReachEvery(game, *closeReach, comms))
            return false;
        for (const auto& mark : comms->FindControls<VesmarClose>())
            EXPECT_TRUE(Inside(ScreenRect(*mark), game.get_ClientBounds()));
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
    road.Then("below the top bar, from the left edge where wider", [](GameController& game) {
        const auto options = Open<OptionsGump>();
        if (!options || options->Width == 0)
            return false;
        const Platform::Rectangle client = game.get_ClientBounds();
        EXPECT_GE(options->Y, BarBottom()) << "the page buttons clear of the top bar";
        if (options->Width > client.width) {
            EXPECT_EQ(options->X, 0) << "the page buttons' names whole";
        }
        if (options->Height <= client.height - BarBottom()) {
            EXPECT_TRUE(Inside(ScreenRect(*options), client));
        }
        EXPECT_TRUE(ButtonOf(*options, 4));
        return true;
    });
    // OK within both edges, at once or once a drag brings it, and under the pointer there.
    auto okReach = std::make_shared<Reach>();
    okReach->stopOnceReached = true;
    okReach->only = [](const Control& window) {
        std::vector<std::shared_ptr<Control>> ok;
        if (const auto button = ButtonOf(window, 4))
            ok.push_back(button);
        return ok;
    };
    road.Then("OK is in reach on both axes", [this, okReach](GameController& game) {
        const auto options = Open<OptionsGump>();
        if (!ReachEvery(game, *okReach, options))
            return false;
        const Platform::Rectangle at = ScreenRect(*ButtonOf(*options, 4));
        EXPECT_TRUE(Inside(at, game.get_ClientBounds()) && at.y >= BarBottom())
            << "OK at " << at.x << "," << at.y;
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
    ASSERT_EQ(road.Failed, "") << reachWhere;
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
        Open<JournalGump>()->set_OwnPlace(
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

// Options, the communication window on each of its tabs and the assistant window are larger than
// a 640 x 480 client: each opens from the area's start, every control of it is reached by dragging,
// and Options' OK, reached so, applies a change made on its first page.
class LargeWindowsInReachRoadTest : public WindowsInReachRoadTest,
                                    public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        WindowsInReachRoadTest::SetUp();
        Settings::Current->Language = GetParam();
        Vesmar::ApplyLanguage(Settings::Current->Language);
    }
    // The window opens from the area's start on each axis where it is larger than the area.
    static bool OpensFromTheStart(GameController& game, const std::shared_ptr<Control>& window) {
        if (!window || window->Width == 0)
            return false;
        const Platform::Rectangle client = game.get_ClientBounds();
        EXPECT_GT(window->Width, client.width) << "the window is larger than the area";
        EXPECT_EQ(window->X, 0) << "its left edge at the area's left";
        if (window->Height > client.height - BarBottom()) {
            EXPECT_EQ(window->Y, BarBottom()) << "its top just below the top bar";
        } else {
            EXPECT_TRUE(Inside(ScreenRect(*window), client));
        }
        return true;
    }
    // Clicks the bar's button of the kind, through "More" on a narrow bar.
    bool ClickBar(GameController& game, std::int32_t kind) {
        if (const auto button = TopBarButton(kind))
            return ClickOn(game, *button);
        if (const auto bar = Open<TopBarGump>(); bar && bar->get_More() && !TopBarButton(kind))
            ClickOn(game, *bar->get_More());
        return false;
    }
};

TEST_P(LargeWindowsInReachRoadTest, EveryControlOfTheLargeWindowsIsReachedByDraggingAtTheSmallSize) {
    bool pathfind = false;
    road.Then("in the world at 640 x 480 with the top bar", [](GameController& game) {
        return GameWorld(game) && Open<TopBarGump>() && SizedTo(game, {640, 480});
    });

    road.Then("the options open", [](GameController& game) {
        GameActions::OpenSettings(*GameWorld(game), 0);
        return true;
    });
    road.Then("from the area's start",
              [](GameController& game) { return OpensFromTheStart(game, Open<OptionsGump>()); });
    road.Then("a check box of the first page is pressed", [&](GameController& game) {
        const auto box = Open<OptionsGump>()->Option<Game::UI::Controls::VesmarCheckbox>("EnablePathfind");
        if (!box)
            return false;
        pathfind = ProfileManager::Current->EnablePathfind;
        if (box->get_IsChecked() != pathfind)
            return true;
        ClickOn(game, *box);
        return false;
    });
    ReachStep("every control of the options is reached by dragging", [] { return Open<OptionsGump>(); });
    road.Then("OK, in view now, is pressed and applies the change", [&](GameController& game) {
        const auto options = Open<OptionsGump>();
        if (!options)
            return ProfileManager::Current->EnablePathfind == !pathfind;
        ClickOn(game, *ButtonOf(*options, 4));
        return false;
    });

    road.Then("the top bar's button opens the communication window",
              [this](GameController& game) { return Open<VesmarCommsGump>() || (ClickBar(game, 4), false); });
    road.Then("it opens from the area's start",
              [](GameController& game) { return OpensFromTheStart(game, Open<VesmarCommsGump>()); });
    for (std::int32_t tab = 0; tab < 4; ++tab) {
        auto toTab = std::make_shared<Reach>();
        toTab->stopOnceReached = true;
        toTab->only = [tab](const Control&) {
            return std::vector<std::shared_ptr<Control>>{
                Open<VesmarCommsGump>()->get_Tabs()[std::size_t(tab)]};
        };
        ReachStep(
            "tab " + std::to_string(tab) + " of the communication window is in reach",
            [] { return Open<VesmarCommsGump>(); }, toTab);
        road.Then("tab " + std::to_string(tab) + " is pressed", [this, tab](GameController& game) {
            const auto comms = Open<VesmarCommsGump>();
            if (comms->Tab == tab)
                return true;
            ClickOn(game, *comms->get_Tabs()[std::size_t(tab)]);
            return false;
        });
        ReachStep("every control of tab " + std::to_string(tab) + " is reached by dragging",
                  [] { return Open<VesmarCommsGump>(); });
    }
    road.Then("the top bar's button closes it", [this](GameController& game) {
        return !Open<VesmarCommsGump>() || (ClickBar(game, 4), false);
    });

    road.Then("the top bar's button opens the assistant window", [this](GameController& game) {
        return Open<VesmarAssistantGump>() || (ClickBar(game, 13), false);
    });
    road.Then("it opens from the area's start",
              [](GameController& game) { return OpensFromTheStart(game, Open<VesmarAssistantGump>()); });
    ReachStep("every control of the assistant window is reached by dragging",
              [] { return Open<VesmarAssistantGump>(); });
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "") << reachWhere;
}

INSTANTIATE_TEST_SUITE_P(Languages, LargeWindowsInReachRoadTest, ::testing::Values("PTB", "ENU"));

// The player's layout through resizes of the game window, made as a window manager makes them (the
// platform window takes the new size and its size event reaches the client): windows dragged right and
// low at 1920 x 1080 and a world view made large by its grip are shown inside at 1024 x 768 and
// come back to their places at 1920 x 1080; gumps.xml and the profile keep those places and the
// view's size. The top bar dragged to (1100, 900) at 1280 x 1024 is in reach at the next login at
// 640 x 480, where its reset works.
class LayoutKeptRoadTest : public WindowsInReachRoadTest {
protected:
    // The size the window manager gives the game window, once the client has it.
    static bool ResizedTo(GameController& game, ClientSize size) {
        const Platform::Rectangle client = game.get_ClientBounds();
        if (client.width == size.width && client.height == size.height)
            return true;
        const Platform::Rectangle window = game.Window().WindowBounds();
        if (window.width != size.width || window.height != size.height)
            game.Window().SetSize(size.width, size.height);
        return false;
    }
    // A step dragging the window through SDL input to the places in turn.
    void DragStep(std::string name, std::function<std::shared_ptr<Control>()> window,
                  std::vector<Platform::Point> to) {
        auto reach = std::make_shared<Reach>();
        reach->only = [](const Control&) { return std::vector<std::shared_ptr<Control>>{}; };
        reach->places = std::move(to);
        ReachStep(std::move(name), std::move(window), reach);
    }
    static Platform::Point At(const Control& window) { return {window.X, window.Y}; }
    static Platform::Point ViewSize(GameController& game) {
        const Platform::Rectangle camera = game.Context().CurrentGameScene()->Camera.Bounds;
        return {camera.width, camera.height};
    }
    // Waits for the world and the top bar at 1920 x 1080; character is the character's folder then.
    void InWorldAt1920(std::filesystem::path& character) {
        road.Then("in the world at 1920 x 1080", [folder = &character](GameController& game) {
            if (!GameWorld(game) || !Open<TopBarGump>() || !ResizedTo(game, {1920, 1080}))
                return false;
            *folder = ProfileManager::CharacterFolder;
            return true;
        });
    }
    // Points at the world view's grip, quarters / 4 of its width and height in, until the grip is
    // under the pointer, and presses it there; pressedAt is where, sizeBefore the view's size then.
    void PressGrip(const std::string& where, int quarters, Platform::Point& pressedAt,
                   Platform::Point& sizeBefore) {
        road.Then("the pointer is on the grip's " + where, [pressed = &pressedAt, size = &sizeBefore, quarters,
                                                            this](GameController& game) {
            const auto grip = Open<WorldViewportGump>()->get_Grip();
            const Platform::Rectangle at = ScreenRect(*grip);
            *pressed = {at.x + at.width * quarters / 4, at.y + at.height * quarters / 4};
            PointAt(game, pressed->x, pressed->y);
            const auto over = Windows()->MouseOverControl.Get();
            reachWhere = "under the pointer: " + (over ? Describe(*over) : std::string("nothing"));
            *size = ViewSize(game);
            return over == grip;
        });
        road.Then("the grip is pressed on its " + where, [this](GameController& game) {
            clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
            Button(game, Platform::EventType::MouseButtonDown);
            return Open<WorldViewportGump>()->get_IsResizing();
        });
    }
};

TEST_F(LayoutKeptRoadTest, AResizeAndBackKeepsThePlayersLayoutWhichIsSavedAndTheTopBarStaysInReach) {
    const Platform::Point journalAt{1400, 700}, mapAt{1200, 560}, chosenView{1300, 900};
    std::filesystem::path character;
    InWorldAt1920(character);
    road.Then("the journal and the mini map are opened", [](GameController& game) {
        World& world = *GameWorld(game);
        GameActions::OpenJournal(world);
        GameActions::OpenMiniMap(world);
        return true;
    });
    road.Then("and open", [](GameController&) {
        return Open<JournalGump>() && Open<MiniMapGump>() && Open<MiniMapGump>()->Width > 0;
    });
    DragStep("the journal is dragged right and low", [] { return Open<JournalGump>(); }, {journalAt});
    DragStep("the mini map is dragged right", [] { return Open<MiniMapGump>(); }, {mapAt});
    // The grip's centre lies on the frame's corner: its bottom-right quarter lies outside the window.
    Platform::Point pressedAt, sizeBefore;
    PressGrip("quarter outside the frame", 3, pressedAt, sizeBefore);
    road.Then("dragged down and right, the view grows", [&](GameController& game) {
        PointAt(game, pressedAt.x + 100, pressedAt.y + 60);
        const Platform::Point size = ViewSize(game);
        return size.x > sizeBefore.x && size.y > sizeBefore.y;
    });
    road.Then("and let go there", [](GameController& game) {
        Button(game, Platform::EventType::MouseButtonUp);
        return !Open<WorldViewportGump>()->get_IsResizing();
    });
    PressGrip("quarter inside the frame", 1, pressedAt, sizeBefore);
    road.Then("dragged until the view has the size", [&](GameController& game) {
        const Platform::Point pointer = Mouse::Current().Position;
        const Platform::Point size = ViewSize(game);
        PointAt(game, pointer.x + chosenView.x - size.x, pointer.y + chosenView.y - size.y);
        return ViewSize(game) == chosenView;
    });
    road.Then("and let go", [&](GameController& game) {
        Button(game, Platform::EventType::MouseButtonUp);
        return !Open<WorldViewportGump>()->get_IsResizing() &&
               Open<WorldViewportGump>()->get_ChosenSize() == chosenView;
    });
    Platform::Point viewAt;
    road.Then("the layout is the player's", [&](GameController& game) {
        // The drags waited for where the windows are shown; their own places are what is kept and saved.
        EXPECT_EQ(Open<JournalGump>()->get_OwnPlace(), journalAt) << "the journal's own place";
        EXPECT_EQ(Open<MiniMapGump>()->get_OwnPlace(), mapAt) << "the mini map's own place";
        viewAt = At(*Open<WorldViewportGump>());
        return ViewSize(game) == chosenView;
    });

    road.Then("the game window is made 1024 x 768", [](GameController& game) {
        return ResizedTo(game, {1024, 768});
    });
    road.Then("every window is shown inside, the view shrunk to fit", [&](GameController& game) {
        const Platform::Rectangle client = game.get_ClientBounds();
        if (!Inside(ScreenRect(*Open<JournalGump>()), client) ||
            !Inside(ScreenRect(*Open<MiniMapGump>()), client))
            return false;
        EXPECT_LE(ViewSize(game).x, client.width);
        EXPECT_LE(ViewSize(game).y, client.height);
        EXPECT_TRUE(Inside(game.Context().CurrentGameScene()->Camera.Bounds, client));
        EXPECT_EQ(Open<JournalGump>()->get_OwnPlace(), journalAt)
            << "shown inside, the journal keeps its own place";
        EXPECT_EQ(Open<MiniMapGump>()->get_OwnPlace(), mapAt)
            << "shown inside, the mini map keeps its own place";
        return true;
    });
    road.Then("the game window is made 1920 x 1080 again", [](GameController& game) {
        return ResizedTo(game, {1920, 1080});
    });
    road.Then("every window is back at its place and the view at its size", [&](GameController& game) {
        if (ViewSize(game) != chosenView)
            return false;
        EXPECT_EQ(At(*Open<JournalGump>()), journalAt);
        EXPECT_EQ(At(*Open<MiniMapGump>()), mapAt);
        EXPECT_EQ(At(*Open<WorldViewportGump>()), viewAt);
        return true;
    });

    road.Then("the game window is made 1280 x 1024", [](GameController& game) {
        return ResizedTo(game, {1280, 1024});
    });
    // A drag keeps a quarter of the wide bar inside; narrower at (900, 900), it goes on to (1100, 900).
    DragStep("the top bar is dragged to (1100, 900)",
             [] { return std::static_pointer_cast<Control>(Open<TopBarGump>()); }, {{900, 900}, {1100, 900}});
    road.Then("where it stays", [](GameController&) {
        return At(*Open<TopBarGump>()) == (Platform::Point{1100, 900}) &&
               ProfileManager::Current->TopbarGumpPosition == (Point2{1100, 900});
    });
    LeaveWorld();
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "") << reachWhere;

    // What the logout wrote: the places the player chose, not those the smaller area showed.
    pugi::xml_document gumps;
    ASSERT_TRUE(gumps.load_file((character / "gumps.xml").c_str()));
    std::map<std::string, Platform::Point> saved;
    for (const pugi::xml_node gump : gumps.child("gumps").children("gump"))
        saved[gump.attribute("type").value()] = {gump.attribute("x").as_int(), gump.attribute("y").as_int()};
    bool journal = false, map = false;
    for (const auto& [type, place] : saved) {
        journal = journal || place == journalAt;
        map = map || place == mapAt;
    }
    EXPECT_TRUE(journal) << "the journal's place in gumps.xml";
    EXPECT_TRUE(map) << "the mini map's place in gumps.xml";
    const std::optional<Profile> profile =
        ConfigurationResolver::TryLoad(character / "profile.json", ProfileJsonContext::get_Profile(), false);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GameWindowSize, (Point2{chosenView.x, chosenView.y})) << "the view's chosen size";

    NextRun();
    road.Then("the next login at 640 x 480 has the top bar in reach", [](GameController& game) {
        const auto bar = Open<TopBarGump>();
        if (!GameWorld(game) || !bar || !SizedTo(game, {640, 480}))
            return false;
        const Platform::Rectangle client = game.get_ClientBounds();
        if (!Inside(ScreenRect(*bar), client))
            return false;
        EXPECT_EQ(bar->get_OwnPlace(), (Platform::Point{1100, 900})) << "its own place kept";
        return true;
    });
    road.Then("the journal and the mini map too", [](GameController& game) {
        const auto journal = Open<JournalGump>();
        const auto map = Open<MiniMapGump>();
        const Platform::Rectangle client = game.get_ClientBounds();
        return journal && map && Inside(ScreenRect(*journal), client) && Inside(ScreenRect(*map), client);
    });
    road.Then("a right click on the bar resets it to the top", [this](GameController& game) {
        const auto bar = Open<TopBarGump>();
        if (At(*bar) == (Platform::Point{0, 0}))
            return true;
        if (const std::optional<Platform::Point> on = GrabPoint(game, bar, {0, 0})) {
            clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
            RightClickOn(game, *bar, *on);
        }
        return false;
    });
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "") << reachWhere;
}

// The buff bar, turned to grow left and dragged right and low at 1920 x 1080, is shown inside at
// 1024 x 768, where the shard adds a buff that pushes it left; back at 1920 x 1080, in gumps.xml and
// after the next login it stands where the player put it.
TEST_F(LayoutKeptRoadTest, TheBuffBarStandsWhereThePlayerPutItThroughABuffAddedWhileTheAreaIsSmaller) {
    const Platform::Point barAt{1700, 980};
    const std::uint32_t player = shard.Accounts()[0].characters[0].serial;
    // The buff kinds with art in the sample data; the fourth icon lies 21 left of the background.
    const std::uint16_t kinds[] = {1001, 1002, 1005, 1006};
    const auto bar = [] { return Open<BuffGump>(); };
    // Where the bar's background, the part the player drags, stands on the screen.
    const auto backgroundAt = [bar] {
        const auto window = bar();
        return window && window->get_Background() ? Platform::Point{window->X + window->get_Background()->X,
                                                                    window->Y + window->get_Background()->Y}
                                                  : Platform::Point{-1, -1};
    };
    std::filesystem::path character;
    InWorldAt1920(character);
    road.Then("the buff bar is opened", [](GameController& game) {
        game.Context().GameWindows().OpenBuffs(100, 200);
        return true;
    });
    road.Then("its button turns it until it grows left", [this, bar](GameController& game) {
        const auto window = bar();
        if (!window || !window->get_DirectionButton())
            return false;
        if (window->Direction == 3)
            return true;
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        ClickOn(game, *window->get_DirectionButton());
        return false;
    });
    road.Then("the shard gives three buffs", [&](GameController&) {
        for (std::size_t i = 0; i < 3; ++i)
            shard.SendToGame(0, TestLoginShard::Buff(player, kinds[i], 0, 1075843));
        return true;
    });
    road.Then("their icons show, inside the background", [bar](GameController&) {
        const auto window = bar();
        return window && window->get_IconBox() &&
               window->get_IconBox()->FindControls<BuffGump::BuffControlEntry>().size() == 3 &&
               window->LayoutOffset == (Platform::Point{0, 0});
    });
    DragStep("the buff bar is dragged right and low",
             [bar] { return std::static_pointer_cast<Control>(bar()); }, {barAt});
    road.Then("where it stands", [&](GameController&) { return backgroundAt() == barAt; });

    road.Then("the game window is made 1024 x 768", [](GameController& game) {
        return ResizedTo(game, {1024, 768});
    });
    road.Then("the bar is shown inside",
              [bar](GameController& game) { return Inside(ScreenRect(*bar()), game.get_ClientBounds()); });
    road.Then("the shard gives a fourth buff", [&](GameController&) {
        shard.SendToGame(0, TestLoginShard::Buff(player, kinds[3], 0, 1075843));
        return true;
    });
    road.Then("its icon pushes the bar left", [bar](GameController& game) {
        const auto window = bar();
        if (!window || window->LayoutOffset.x >= 0)
            return false;
        EXPECT_EQ(window->LayoutOffset, (Platform::Point{-21, 0}));
        EXPECT_TRUE(Inside(ScreenRect(*window), game.get_ClientBounds()));
        return true;
    });
    road.Then("the game window is made 1920 x 1080 again", [](GameController& game) {
        return ResizedTo(game, {1920, 1080});
    });
    road.Then("the bar stands where the player put it", [&](GameController&) {
        EXPECT_EQ(backgroundAt(), barAt);
        return true;
    });
    LeaveWorld();
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "") << reachWhere;

    pugi::xml_document gumps;
    ASSERT_TRUE(gumps.load_file((character / "gumps.xml").c_str()));
    bool saved = false;
    for (const pugi::xml_node gump : gumps.child("gumps").children("gump"))
        if (gump.attribute("type").as_int() == static_cast<int>(GumpType::Buff)) {
            saved = true;
            EXPECT_EQ((Platform::Point{gump.attribute("x").as_int(), gump.attribute("y").as_int()}), barAt)
                << "the bar's place in gumps.xml";
        }
    EXPECT_TRUE(saved) << "gumps.xml holds the buff bar";

    NextRun();
    road.Then("the next login at 1920 x 1080 brings the bar back", [&](GameController& game) {
        return GameWorld(game) && bar() && bar()->get_Background() && ResizedTo(game, {1920, 1080});
    });
    road.Then("where the player put it", [&](GameController&) {
        EXPECT_EQ(backgroundAt(), barAt);
        return true;
    });
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "") << reachWhere;
}

} // namespace
