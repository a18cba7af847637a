// Every control of the running client drawn from the sample game folder: over the local test shard,
// in Portuguese and in English, the program opens every window of the top bar, the status bar, the
// skills, every tab of the communication window, every page of the settings window and the shard's
// own windows (the spellbook, both vendor windows, the trade, the menus, the board and a message,
// the dye picker, the context menu and the profile), and no control removes itself or draws less for
// a missing picture; the paperdoll shows the backpack inside its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ControlsDrawn.h"
#include "app/DialogPackets.h"
#include "app/OptionsRoad.h"
#include "app/WorldViewRoad.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/shop/VesmarShopGump.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/BulletinBoardGump.h"
#include "gumps/BulletinBoardItem.h"
#include "gumps/BulletinBoardObject.h"
#include "gumps/ColorPickerGump.h"
#include "gumps/GrayMenuGump.h"
#include "gumps/MenuGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/PopupMenuGump.h"
#include "gumps/ProfileGump.h"
#include "gumps/ShopGump.h"
#include "gumps/SpellbookGump.h"
#include "gumps/TopBarGump.h"
#include "gumps/TradingGump.h"
#include "gumps/controls/PaperDollInteractable.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "support/LogCapture.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/Button.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ScissorControl.h"
#include "ui/controls/VesmarRadioButton.h"

namespace {

using Game::UI::Controls::Control;
using namespace Game::UI::Gumps;
using TestSupport::TestLoginShard;
using Equipment = Game::UI::Controls::PaperDollInteractable::GumpPicEquipment;

class ControlsDrawnRoadTest : public AppTest::WorldViewRoadTest,
                              public ::testing::WithParamInterface<const char*> {
protected:
    ControlsDrawnRoadTest() : WorldViewRoadTest("controls-drawn-road", Session()) {}

    static TestLoginShard::Options Session() {
        TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
        character.equipment.push_back(TestLoginShard::SpellbookOf(TestLoginShard::SampleSpellbook()));
        TestLoginShard::Options options = AccountWithBackpack(std::move(character));
        options.containers.push_back(TestLoginShard::SampleSpellbook());
        options.playerStatus = true;
        options.paperdolls = true;
        options.vendor = TestLoginShard::SampleVendor();
        return options;
    }
    void SetUp() override {
        WorldViewRoadTest::SetUp();
        Settings::Current->Language = GetParam();
        Vesmar::ApplyLanguage(Settings::Current->Language);
    }
    static std::shared_ptr<OptionsGump> Options() {
        const auto window = Windows()->GetGump<OptionsGump>();
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    static std::shared_ptr<VesmarCommsGump> Comms() {
        const auto window = Windows()->GetGump<VesmarCommsGump>();
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    static std::shared_ptr<PaperDollGump> Paperdoll() {
        for (const auto& window : Windows()->get_Gumps())
            if (auto paperdoll = std::dynamic_pointer_cast<PaperDollGump>(window);
                paperdoll && !paperdoll->get_IsDisposed())
                return paperdoll;
        return nullptr;
    }
    // The pack's picture points that lie inside the figure's panel, in the window's pixels.
    static std::vector<Platform::Point> PackInPanel(const PaperDollGump& paperdoll) {
        std::vector<Platform::Point> points;
        for (const auto& clip : paperdoll.FindControls<Game::UI::Controls::ScissorControl>()) {
            const Platform::Rectangle panel{clip->get_ParentX() + clip->X, clip->get_ParentY() + clip->Y,
                                            clip->Width, clip->Height};
            for (const auto& figure : clip->FindControls<Game::UI::Controls::PaperDollInteractable>())
                for (const auto& piece : figure->FindControls<Equipment>()) {
                    if (piece->Layer != 21)
                        continue;
                    const std::int32_t left = piece->get_ParentX() + piece->X;
                    const std::int32_t top = piece->get_ParentY() + piece->Y;
                    for (std::int32_t y = std::max(top, panel.y);
                         y < std::min(top + piece->Height, panel.y + panel.height); ++y)
                        for (std::int32_t x = std::max(left, panel.x);
                             x < std::min(left + piece->Width, panel.x + panel.width); ++x)
                            if (InterfaceArt::PickGump(piece->get_Graphic(), x - left, y - top))
                                points.push_back({x, y});
                }
        }
        return points;
    }

    // Once the wanted frames are drawn, the windows on screen are looked over.
    bool After(int wanted) {
        if (++frames < wanted)
            return false;
        frames = 0;
        AppTest::FindIncompleteControls(*Windows(), incomplete);
        return true;
    }
    // A step that asks for a window and, once it has been drawn, closes it unless it is kept.
    template <typename T>
    void Opens(const std::string& name, std::function<void(GameController&)> ask, bool keep = false) {
        road.Then(name, [this, name, ask, keep, asked = false](GameController& game) mutable {
            if (!asked) {
                ask(game);
                asked = true;
                return false;
            }
            const auto window = Windows()->GetGump<T>();
            if (!window || window->get_IsDisposed() || !After(10))
                return false;
            opened.push_back(name);
            if (!keep)
                window->Dispose();
            return true;
        });
    }
    static void Say(GameController& game, std::u16string_view text) {
        GameActions::Say(*GameWorld(game), text);
    }
    void Reported(const TestSupport::LogCapture& log) {
        // The item menu's art-less item stays without art on purpose (the menu leaves it out).
        const std::string artless = "itemid: " + std::to_string(0x0AAA);
        for (const TestSupport::LogCapture::Line& line : log.Lines())
            if (AppTest::ReportsMissingPicture(line.text) && line.text.find(artless) == std::string::npos)
                ADD_FAILURE() << line.text;
        for (const std::string& control : incomplete)
            ADD_FAILURE() << control;
    }

    int frames = 0;
    std::set<std::string> incomplete;
    std::vector<std::string> opened;
};

TEST_P(ControlsDrawnRoadTest, EveryWindowTabAndSettingsPageKeepsEveryControlAndThePaperdollShowsTheBackpack) {
    TestSupport::LogCapture log;
    World* world = nullptr;
    road.Then("in the world", [&](GameController& game) {
        world = GameWorld(game);
        return world && After(30);
    });
    // The bar's windows: the mini map, the paperdoll, the backpack, the journal, the communication,
    // the world map, the news, the hotbar, the assistant, the pets and the store.
    for (const std::int32_t kind : {0, 1, 2, 3, 4, 6, 10, 12, 13, 15, 16}) {
        road.Then("the bar's button " + std::to_string(kind),
                  [&, kind, clicked = false](GameController& game) mutable {
                      if (!clicked) {
                          // A button the bar folded away behind "More" is pressed as that menu presses it.
                          if (const auto button = TopBarButton(kind))
                              clicked = ClickOn(game, *button);
                          else if (const auto bar = Windows()->GetGump<TopBarGump>()) {
                              bar->OnButtonClick(kind);
                              clicked = true;
                          }
                          return false;
                      }
                      return After(15);
                  });
    }
    road.Then("the status bar and the skills", [&, asked = false](GameController&) mutable {
        if (!asked) {
            GameActions::OpenStatusBar(*world);
            GameActions::OpenSkills(*world);
            asked = true;
        }
        return After(15);
    });
    bool choices = false;
    for (std::int32_t tab = VesmarCommsGump::Channels; tab <= VesmarCommsGump::Online; ++tab) {
        road.Then("the communication tab " + std::to_string(tab),
                  [&, tab, clicked = false](GameController& game) mutable {
                      const auto comms = Comms();
                      if (!comms)
                          return false;
                      Windows()->MakeTopMostGump(comms.get());
                      if (!clicked) {
                          clicked = ClickOn(game, *comms->get_Tabs()[std::size_t(tab)]);
                          return false;
                      }
                      if (comms->Tab != tab || !After(10))
                          return false;
                      if (tab == VesmarCommsGump::Voice) {
                          const auto& voice = comms->get_VoiceView();
                          choices = voice.PushToTalk && voice.OpenMic &&
                                    !voice.PushToTalk->get_IsDisposed() && !voice.OpenMic->get_IsDisposed();
                      }
                      return true;
                  });
    }
    road.Then("the settings window opens", [&](GameController&) {
        if (const auto comms = Comms())
            comms->Dispose();
        GameActions::OpenSettings(*world, OptionsGump::General);
        if (!Options())
            return false;
        Options()->Y = 40;
        return true;
    });
    for (std::int32_t page = OptionsGump::General; page <= OptionsGump::Experimental; ++page) {
        road.Then("the settings page " + std::to_string(page),
                  [this, page, clicked = false](GameController& game) mutable {
                      const auto window = Options();
                      if (!clicked) {
                          for (const auto& button : window->FindControls<Game::UI::Controls::NiceButton>())
                              if (button->Action == 0 && button->Parameter == page)
                                  clicked = ClickOn(game, *button);
                          return false;
                      }
                      return window->ActivePage == page && After(5);
                  });
    }
    std::vector<Platform::Point> pack;
    std::vector<std::uint32_t> drawn;
    road.Then("the paperdoll in front, its backpack drawn", [&](GameController& game) {
        if (const auto options = Options())
            options->Dispose();
        const auto paperdoll = Paperdoll();
        if (!paperdoll)
            return false;
        paperdoll->X = 300;
        paperdoll->Y = 120;
        Windows()->MakeTopMostGump(paperdoll.get());
        if (!After(10))
            return false;
        pack = PackInPanel(*paperdoll);
        for (const Platform::Point point : pack) {
            const auto pixel =
                TargetPixels(game.get_RenderTargets().InterfaceTarget(), {point.x, point.y, 1, 1});
            if (!pixel.empty())
                drawn.push_back(pixel.front());
        }
        return true;
    });
    std::vector<std::string> reports;
    bool droppedSeen = false;
    road.Then("a control without its picture is reported", [&](GameController&) {
        for (const TestSupport::LogCapture::Line& line : log.Lines())
            if (AppTest::ReportsMissingPicture(line.text))
                reports.push_back(line.text);
        Game::UI::Controls::Button lacking(0, 0xFFF0, 0xFFF0);
        droppedSeen =
            lacking.get_IsDisposed() && log.Contains("a Button removed itself: gump 65520 is missing");
        return true;
    });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    EXPECT_TRUE(droppedSeen) << "the log names a control that removes itself";
    for (const std::string& report : reports)
        ADD_FAILURE() << report;
    for (const std::string& control : incomplete)
        ADD_FAILURE() << control;
    EXPECT_TRUE(choices) << "the voice tab's mode has its two choices";
    EXPECT_GE(pack.size(), 200u) << "the backpack lies inside the figure's panel";
    const auto brown = std::count_if(drawn.begin(), drawn.end(), [](std::uint32_t p) {
        const int r = int(p & 0xFF), g = int(p >> 8 & 0xFF), b = int(p >> 16 & 0xFF);
        return r > g && g > b && r - b > 70;
    });
    EXPECT_GT(brown, std::ptrdiff_t(drawn.size() * 3 / 4)) << "the pack's own colour is drawn there";
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_P(ControlsDrawnRoadTest, EveryWindowTheShardSendsKeepsEveryControl) {
    TestSupport::LogCapture log;
    const TestLoginShard::Vendor vendor = TestLoginShard::SampleVendor();
    const std::uint32_t book = TestLoginShard::SampleSpellbook().serial;
    road.Then("in the world beside the vendor, the book in hand", [&](GameController& game) {
        const World* world = GameWorld(game);
        return world && world->FindMobile(vendor.serial) && world->FindItem(book) && After(30);
    });
    Opens<SpellbookGump>("the spellbook",
                         [book](GameController& game) { GameActions::DoubleClick(*GameWorld(game), book); });
    Opens<VesmarShopGump>("the product shop",
                          [](GameController& game) { Say(game, TestLoginShard::BuyCommand); });
    Opens<ShopGump>("the vendor's buy window", [](GameController& game) {
        ProfileManager::Current->VesmarClassicShop = true;
        Say(game, TestLoginShard::BuyCommand);
    });
    Opens<ShopGump>("the vendor's sell window",
                    [](GameController& game) { Say(game, TestLoginShard::SellCommand); });
    Opens<TradingGump>("the trade", [](GameController& game) { Say(game, TestLoginShard::TradeCommand); });
    Opens<MenuGump>("the item menu", [](GameController& game) { Say(game, TestLoginShard::MenuCommand); });
    Opens<GrayMenuGump>("the text menu",
                        [](GameController& game) { Say(game, TestLoginShard::TextMenuCommand); });
    Opens<BulletinBoardGump>(
        "the bulletin board", [](GameController& game) { Say(game, TestLoginShard::BoardCommand); }, true);
    Opens<BulletinBoardItem>("a board message", [](GameController&) {
        const auto board = Windows()->GetGump<BulletinBoardGump>();
        if (board && !board->Lines().empty())
            board->Lines()[0]->InvokeMouseDoubleClick({0, 0}, MouseButtonType::Left);
    });
    Opens<ColorPickerGump>("the dye picker",
                           [](GameController& game) { Say(game, TestLoginShard::DyeCommand); });
    Opens<PopupMenuGump>("the context menu",
                         [this](GameController&) { shard.SendToGame(0, AppTest::ContextMenuPacket()); });
    Opens<ProfileGump>("the profile", [this](GameController& game) {
        shard.SendToGame(0, AppTest::ProfilePacket(GameWorld(game)->Player->Serial));
    });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    EXPECT_EQ(opened.size(), 12u);
    Reported(log);
    EXPECT_TRUE(shard.Faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ControlsDrawnRoadTest, ::testing::Values("PTB", "ENU"));

} // namespace
