// Menus and pop-ups at the smallest client size, in both languages, through the mouse: the world
// map's right-click menu, taller than the client, opens inside it and scrolls with the wheel until its
// last entry closes the map; every submenu it opens stays inside, and so does a drop-down list of the
// settings window. The shard's context menu, asked for
// at the client's bottom right corner, opens above and left of the click; a release beside its
// entries sends the shard nothing and leaves it open, a left press on the ground closes it, and a
// release on an entry sends that entry.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/DialogPackets.h"
#include "app/WorldViewRoad.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/Settings.h"
#include "game/GameActions.h"
#include "game/World.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "gumps/ListGump.h"
#include "gumps/OptionsGump.h"
#include "gumps/PopupMenuGump.h"
#include "gumps/WorldMapGump.h"
#include "gumps/controls/ContextMenuShowMenu.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarCombobox.h"

namespace {

using Game::UI::Controls::ContextMenuShowMenu;
using Game::UI::Controls::Control;
using TestSupport::TestLoginShard;
using MapMenuRow = ContextMenuShowMenu::ContextMenuItem;

constexpr std::int32_t MenuClientWidth = 640;
constexpr std::int32_t MenuClientHeight = 480;

// The test body queues steps on the road and Client::Run plays them. A step that returns false is
// tried again on a later frame and one that returns true moves the road on, so a step first looks
// for its result and otherwise acts towards it. The parameter is the language.
class MenusInReachRoadTest : public AppTest::WorldViewRoadTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    MenusInReachRoadTest()
        : WorldViewRoadTest("menus-in-reach-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    // The base set-up runs first, so that the language and window size written here stand over
    // what it leaves in the settings. The language is both stored and applied, since the close
    // entry is later looked up by its text.
    void SetUp() override {
        WorldViewRoadTest::SetUp();
        Settings::Current->Language = GetParam();
        Vesmar::ApplyLanguage(Settings::Current->Language);
        Settings::Current->IsWindowMaximized = false;
        Settings::Current->WindowSize = Point2{MenuClientWidth, MenuClientHeight};
    }

    // A box on the client, by its left, top, width and height.
    void Inside(const std::string& what, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
        // An edge may touch the client's edge: x 440 with width 200 ends at 640 and passes, x 441
        // is recorded. Boxes are noted instead of failing at once, so the road goes on and one run
        // reports them together.
        if (x < 0 || y < 0 || x + w > MenuClientWidth || y + h > MenuClientHeight)
            outside.insert(std::string(GetParam()) + ": " + what + " at (" + std::to_string(x) + ", " +
                           std::to_string(y) + ") " + std::to_string(w) + "x" + std::to_string(h));
    }
    // Null when no context menu is open or it is of another type. A disposed menu is still
    // returned, so the steps that may meet one test get_IsDisposed themselves.
    static std::shared_ptr<ContextMenuShowMenu> MapMenu() {
        return std::dynamic_pointer_cast<ContextMenuShowMenu>(Windows()->get_ContextMenu());
    }
    static std::shared_ptr<PopupMenuGump> Popup() {
        auto popup = Windows()->GetGump<PopupMenuGump>();
        return popup && !popup->get_IsDisposed() ? popup : nullptr;
    }
    static std::shared_ptr<WorldMapGump> Map() {
        const auto map = Windows()->GetGump<WorldMapGump>();
        return map && !map->get_IsDisposed() ? map : nullptr;
    }
    static void Press(GameController& game, std::uint32_t type, std::uint8_t button) {
        Platform::Event event;
        event.type = type;
        event.button = button;
        game.HandleSdlEvent(event);
    }
    static void Wheel(GameController& game, float y) {
        Platform::Event event;
        event.type = Platform::EventType::MouseWheel;
        event.wheelY = y;
        game.HandleSdlEvent(event);
    }
    // The menu's shown rows by the wheel until the row is among them; true once it is.
    bool ScrollTo(GameController& game, ContextMenuShowMenu& menu, const MapMenuRow& row) {
        // One notch at most is turned per call; on false the caller leaves its step and calls
        // again on a later frame.
        if (row.IsVisible)
            return true;
        // The row is found by address, since the caller holds a reference and the menu shared
        // pointers. It must be one of the menu's rows: otherwise the index is the row count and
        // the wheel keeps turning down.
        const std::size_t at = std::size_t(
            std::find_if(menu.Rows.begin(), menu.Rows.end(), [&](const auto& r) { return r.get() == &row; }) -
            menu.Rows.begin());
        // The wheel event built here carries no position, so the pointer must lie on the menu
        // before the wheel turns.
        PointAt(game, menu.X + 10, menu.Y + 10);
        // First is the index of the topmost shown row. With First at 5, row 2 gets a turn of 1
        // towards the start and row 12 a turn of -1 towards the end.
        Wheel(game, std::int32_t(at) < menu.First ? 1.0f : -1.0f);
        return false;
    }
    // The shard's context menu choices (0xBF 0x15).
    std::vector<Bytes> Choices() const {
        // Bytes 3 and 4 follow the packet id and the two-byte length and hold the subcommand. The
        // minimum of 11 bytes lets the test read byte 10 without a further check.
        std::vector<Bytes> choices;
        for (const Bytes& packet : Received(0xBF))
            if (packet.size() >= 11 && packet[3] == 0x00 && packet[4] == 0x15)
                choices.push_back(packet);
        return choices;
    }

    std::set<std::string> outside;
    int frames = 0;
};

TEST_P(MenusInReachRoadTest, EveryMenuOpensInsideTheClientAndSendsOnlyARealChoice) {
    road.Then("in the world at 640x480", [](GameController& game) {
        return GameWorld(game) && ClientSizedTo(game, MenuClientWidth, MenuClientHeight);
    });
    road.Then("the world map open", [this](GameController& game) {
        if (!Map()) {
            GameActions::OpenWorldMap(*GameWorld(game));
            return false;
        }
        return ++frames > 10;
    });
    road.Then("the map's menu opened by a right click on the map", [this](GameController& game) {
        if (const auto menu = MapMenu(); menu && !menu->get_IsDisposed())
            return true;
        const auto map = Map();
        PointAt(game, map->X + map->Width / 2, map->Y + map->Height / 2);
        Press(game, Platform::EventType::MouseButtonDown, 3);
        Press(game, Platform::EventType::MouseButtonUp, 3);
        return false;
    });
    // The step captures this by reference, so it must outlive Client::Run. It counts rows that
    // hold a submenu, so index 0 in a report is the first such row, not the menu's first row.
    std::size_t sub = 0;
    road.Then("each of the map menu's submenus shown beside its row", [&, this](GameController& game) {
        const auto menu = MapMenu();
        Inside("the map's menu", menu->X, menu->Y, menu->Background->Width, menu->Background->Height);
        // Scrolls: shows some of its rows at once (0 shows all of them).
        EXPECT_GT(menu->ShownRows, 0) << "the map's menu scrolls at 640x480";
        EXPECT_GT(menu->Rows.size(), std::size_t(menu->ShownRows)) << "the map's menu scrolls at 640x480";
        std::vector<std::shared_ptr<MapMenuRow>> rows;
        for (const auto& row : menu->Rows)
            if (row->SubMenu)
                rows.push_back(row);
        if (sub == rows.size())
            return true;
        MapMenuRow& row = *rows[sub];
        if (!ScrollTo(game, *menu, row))
            return false;
        // The submenu depends on the pointer resting on its row. The control under the pointer is
        // brought up to date after a move, so the step moves the pointer, leaves, and goes on once
        // the row is found there.
        if (Windows()->MouseOverControl.Get().get() != &row) {
            PointAt(game, row.get_ParentX() + row.X + 10, row.get_ParentY() + row.Y + row.Height / 2);
            return false;
        }
        if (!row.SubMenu->IsVisible)
            return false;
        const auto& shown = *row.SubMenu;
        Inside("the submenu of row " + std::to_string(sub), std::int64_t(row.get_ParentX()) + shown.X,
               std::int64_t(row.get_ParentY()) + shown.Y, shown.Background->Width, shown.Background->Height);
        ++sub;
        return false;
    });
    road.Then("the map closed through its menu's last entry", [this](GameController& game) {
        if (!Map())
            return true;
        const auto menu = MapMenu();
        if (!menu || menu->get_IsDisposed())
            return false;
        // The entry is found by its text in the running language, not by its place, so the same
        // search works for both parameters.
        const std::u16string close = ResGumps::get_SaveClose();
        for (const auto& row : menu->Rows) {
            if (!row->Label || row->Label->get_Text() != close)
                continue;
            if (ScrollTo(game, *menu, *row)) {
                Inside("the map's close entry", row->get_ParentX() + row->X, row->get_ParentY() + row->Y,
                       row->Width, row->Height);
                ClickOn(game, *row);
            }
            return false;
        }
        ADD_FAILURE() << "the map's menu holds no entry \"Save & close\"";
        return true;
    });

    // A drop-down list of the settings window.
    road.Then("a drop-down list of the settings window open", [this](GameController& game) {
        const auto options = Windows()->GetGump<Game::UI::Gumps::OptionsGump>();
        if (!options || options->get_IsDisposed()) {
            GameActions::OpenSettings(*GameWorld(game));
            return false;
        }
        // The list is looked for first, so the box is not clicked again once its list is open.
        // Both windows are then disposed, which keeps them out of the way of the later steps.
        if (const auto list = Windows()->GetGump<Game::UI::Gumps::ListGump>();
            list && !list->get_IsDisposed()) {
            Inside("the drop-down list", list->X, list->Y, list->Width, list->Height);
            list->Dispose();
            options->Dispose();
            return true;
        }
        const auto box = options->Option<Game::UI::Controls::VesmarCombobox>("MobileHPType");
        if (!box)
            return false;
        Inside("the drop-down box", box->get_ParentX() + box->X, box->get_ParentY() + box->Y, box->Width,
               box->Height);
        ClickOn(game, *box);
        return false;
    });

    // The shard's context menu, answering a click at the client's bottom right corner.
    const auto ask = [this](GameController& game) {
        World& world = *GameWorld(game);
        // No real click is made: the place it would have left, (630, 470), is written before the
        // packet is sent, so it already stands when the client handles the menu.
        world.DelayedObjectClickManager->X = MenuClientWidth - 10;
        world.DelayedObjectClickManager->Y = MenuClientHeight - 10;
        shard.SendToGame(Connection(), AppTest::ContextMenuPacket());
    };
    // The menu arrives some frames after the request; without this flag a further request would go
    // out on each frame spent waiting.
    bool asked = false;
    int waited = 0;
    road.Then("the context menu at the corner, above and left of the click", [&, this](GameController& game) {
        const auto popup = Popup();
        if (!popup) {
            if (!asked)
                ask(game);
            asked = true;
            return false;
        }
        Inside("the context menu", popup->X, popup->Y, popup->Width, popup->Height);
        // Stricter than Inside, which would let the menu reach 640: a menu 100 wide has to start
        // at x 530 or less.
        EXPECT_LE(popup->X + popup->Width, MenuClientWidth - 10) << "it opens left of the click";
        EXPECT_LE(popup->Y + popup->Height, MenuClientHeight - 10) << "it opens above the click";
        return true;
    });
    // The point lies in the first entry's row, 4 pixels inside the menu's right edge; the entry's
    // hit box has to end before it for the release to miss.
    const auto beside = [](const PopupMenuGump& popup) {
        const auto box = popup.FindControls<Game::UI::Controls::HitBox>().front();
        return Platform::Point{popup.X + popup.Width - 4, popup.Y + box->Y + box->Height / 2};
    };
    road.Then("a release beside the entries", [&, this](GameController& game) {
        const auto popup = Popup();
        const Platform::Point at = beside(*popup);
        // The move and the press fall on different frames, so that the control under the pointer
        // is up to date when the button goes down.
        if (Mouse::Current().Position.x != at.x || Mouse::Current().Position.y != at.y) {
            PointAt(game, at.x, at.y);
            return false;
        }
        Button(game, Platform::EventType::MouseButtonDown);
        Button(game, Platform::EventType::MouseButtonUp);
        return true;
    });
    // Frames count while the menu is open; had the release closed it, the count would stop and the
    // step would not finish. It ends on the 31st counted frame.
    road.Then("the menu still open after the release beside the entries",
              [&](GameController&) { return Popup() && ++waited > 30; });
    road.Then("a left press on the ground closes the menu", [this](GameController& game) {
        if (!Popup())
            return true;
        // On the first pass the pointer still rests on the menu, so it is moved to (120, 300), far
        // from the corner; the press follows once the world is under it.
        if (Windows()->get_IsMouseOverWorld()) {
            Button(game, Platform::EventType::MouseButtonDown);
            Button(game, Platform::EventType::MouseButtonUp);
            return false;
        }
        PointAt(game, 120, 300);
        return false;
    });
    bool askedAgain = false;
    road.Then("a release on the menu's first entry", [&, this](GameController& game) {
        const auto popup = Popup();
        if (!popup) {
            if (!askedAgain)
                ask(game);
            askedAgain = true;
            return false;
        }
        return ClickOn(game, *popup->FindControls<Game::UI::Controls::HitBox>().front());
    });
    road.Then("the shard hears the entry", [this](GameController&) { return !Choices().empty(); });

    // A menu taller than the client shows what fits and scrolls to its last entry.
    bool askedTall = false;
    road.Then("a tall context menu inside the client", [&, this](GameController&) {
        const auto popup = Popup();
        if (!popup) {
            if (!askedTall)
                shard.SendToGame(Connection(), AppTest::ContextMenuPacket(40));
            askedTall = true;
            return false;
        }
        Inside("the tall context menu", popup->X, popup->Y, popup->Width, popup->Height);
        return true;
    });
    road.Then("the tall menu scrolled by the wheel to its last entry", [this](GameController& game) {
        const auto popup = Popup();
        const auto labels = popup->FindControls<Game::UI::Controls::Label>();
        if (labels.back()->IsVisible) {
            Inside("the tall menu's last entry", std::int64_t(popup->X) + labels.back()->X,
                   std::int64_t(popup->Y) + labels.back()->Y, labels.back()->Width, labels.back()->Height);
            popup->Dispose();
            return true;
        }
        PointAt(game, popup->X + popup->Width / 2, popup->Y + popup->Height / 2);
        Wheel(game, -1.0f);
        return false;
    });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);
    const std::vector<Bytes> choices = Choices();
    // One packet for the whole road also proves that the release beside the entries and the press
    // on the ground sent no choice.
    ASSERT_EQ(choices.size(), 1u) << "only the release on an entry chose";
    EXPECT_EQ(choices[0][10], 1) << "the first entry's index";
}

INSTANTIATE_TEST_SUITE_P(Languages, MenusInReachRoadTest, ::testing::Values("PTB", "ENU"));

} // namespace
