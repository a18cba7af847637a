// Every control of the running client drawn from the sample game folder: over the local test shard,
// in Portuguese and in English, the program opens every window of the top bar, the status bar, the
// skills, every tab of the communication window and every page of the settings window, and no
// control removes itself for a missing picture; the paperdoll shows the backpack inside its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/OptionsRoad.h"
#include "app/WorldViewRoad.h"
#include "base/text/Vesmar.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsTab.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/PaperDollGump.h"
#include "gumps/TopBarGump.h"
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
using Game::UI::Gumps::OptionsGump;
using Game::UI::Gumps::PaperDollGump;
using Game::UI::Gumps::TopBarGump;
using TestSupport::TestLoginShard;
using Equipment = Game::UI::Controls::PaperDollInteractable::GumpPicEquipment;

bool Reports(const std::string& line) {
    return line.find("removed itself") != std::string::npos ||
           line.find("Texture not found") != std::string::npos;
}

class ControlsDrawnRoadTest : public AppTest::WorldViewRoadTest,
                              public ::testing::WithParamInterface<const char*> {
protected:
    ControlsDrawnRoadTest() : WorldViewRoadTest("controls-drawn-road", Session()) {}

    static TestLoginShard::Options Session() {
        TestLoginShard::Options options = AccountWithBackpack(TestLoginShard::Dressed("Ardan", false));
        options.playerStatus = true;
        options.paperdolls = true;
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

    int frames = 0;
    bool After(int wanted) { return ++frames >= wanted ? (frames = 0, true) : false; }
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
            if (Reports(line.text))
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
    EXPECT_TRUE(choices) << "the voice tab's mode has its two choices";
    EXPECT_GE(pack.size(), 200u) << "the backpack lies inside the figure's panel";
    const auto brown = std::count_if(drawn.begin(), drawn.end(), [](std::uint32_t p) {
        const int r = int(p & 0xFF), g = int(p >> 8 & 0xFF), b = int(p >> 16 & 0xFF);
        return r > g && g > b && r - b > 70;
    });
    EXPECT_GT(brown, std::ptrdiff_t(drawn.size() * 3 / 4)) << "the pack's own colour is drawn there";
    EXPECT_TRUE(shard.Faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ControlsDrawnRoadTest, ::testing::Values("PTB", "ENU"));

} // namespace
