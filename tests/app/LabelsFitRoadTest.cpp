// The texts and controls of the running client's windows read whole and apart, in English and in
// Portuguese: every page of the settings window, turned by a click on its page button, the ignore
// list it opens and the login window with its options row show no caption cut by its control, no
// control past an edge of its window or the side of its scroll area and no two controls drawn over
// each other, and the General page's HP mode drop-down stays beside its caption; the login screen's
// texts follow the language picker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BootFixture.h"
#include "app/Bootstrap.h"
#include "app/LoginRoad.h"
#include "app/OptionsRoad.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "gumps/IgnoreManagerGump.h"
#include "login/LanguagePicker.h"
#include "login/LoginBackground.h"
#include "login/LoginGump.h"
#include "login/LoginScene.h"
#include "support/ControlLayout.h"
#include "support/LabelFit.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/VesmarSlider.h"

namespace {

using Game::UI::Controls::NiceButton;
using TestSupport::ControlLayout;
using TestSupport::LabelFit;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// Every text cut or past its edge and every control hidden or drawn over another, each line led by
// where it was seen.
void Look(const Game::UI::Controls::Control& window, const std::string& where,
          std::vector<std::string>& faults,
          const std::vector<const Game::UI::Controls::Control*>& underBar = {}) {
    for (std::string& fault : ControlLayout::WindowFaults(window, where, underBar))
        faults.push_back(std::move(fault));
}

// A caption and the drop-down it names share their row, the drop-down right after it.
void CaptionBeside(const Game::UI::Gumps::OptionsGump& window, const std::u16string& caption,
                   const char* choice, std::vector<std::string>& faults) {
    const auto box = window.Option<Game::UI::Controls::Control>(choice);
    if (!box || !box->get_Parent()) {
        faults.push_back(std::string("no ") + choice);
        return;
    }
    for (const auto& label : box->get_Parent()->FindControls<Game::UI::Controls::Label>())
        if (label->get_Text() == caption) {
            if (label->Y != box->Y || box->X < label->X + label->Width ||
                box->X > label->X + label->Width + 10)
                faults.push_back("\"" + Utf::ToUtf8(caption) + "\" at " + std::to_string(label->X) + "," +
                                 std::to_string(label->Y) + " and its drop-down at " +
                                 std::to_string(box->X) + "," + std::to_string(box->Y) + " are apart");
            return;
        }
    faults.push_back("no caption \"" + Utf::ToUtf8(caption) + "\" beside " + choice);
}

class OptionsLabelsFitRoadTest : public AppTest::OptionsWindowRoadTest,
                                 public ::testing::WithParamInterface<const char*> {
protected:
    OptionsLabelsFitRoadTest()
        : OptionsWindowRoadTest("options-labels-fit", Account(TestLoginShard::Dressed("Ardan", false))) {}

    void SetUp() override {
        OptionsWindowRoadTest::SetUp();
        Settings::Current->Language = GetParam();
        Vesmar::ApplyLanguage(Settings::Current->Language);
    }
};

TEST_P(OptionsLabelsFitRoadTest, EveryPageOfTheSettingsWindowShowsItsTextsWhole) {
    World* world = nullptr;
    std::vector<std::string> faults;
    road.Then("the game scene", [&](GameController& game) {
        world = GameWorld(game);
        return world != nullptr;
    });
    road.Then("the settings window opens", [&](GameController&) {
        GameActions::OpenSettings(*world, OptionsGump::General);
        if (!Options())
            return false;
        // Moved clear of the top bar, as a player would drag it, so that its page list is reachable.
        Options()->Y = 40;
        // The page list is one column of buttons 140 wide, the ignore list's entry among them.
        for (const auto& button : Options()->FindControls<NiceButton>())
            if (button->X < 160 && button->Width != 140)
                faults.push_back("\"" + Utf::ToUtf8(button->Label->get_Text()) + "\" is " +
                                 std::to_string(button->Width) + " wide in the column of page buttons");
        return true;
    });
    for (std::int32_t page = OptionsGump::General; page <= OptionsGump::Experimental; ++page) {
        road.Then("a click on the button of page " + std::to_string(page),
                  [this, page](GameController& game) {
                      for (const auto& button : Options()->FindControls<NiceButton>())
                          if (button->Action == 0 && button->Parameter == page)
                              return ClickOn(game, *button);
                      ADD_FAILURE() << "no button for page " << page;
                      return true;
                  });
        road.Then("page " + std::to_string(page) + " reads whole", [&faults, page](GameController&) {
            const auto window = Options();
            if (window->ActivePage != page)
                return false;
            // The button that saves the defaults is as wide as its section less 18 pixels, which
            // reaches under the page's scroll bar by design.
            Look(*window, "page " + std::to_string(page), faults,
                 {window->Option<Game::UI::Controls::Control>("SetAsNewDefault").get()});
            if (page == OptionsGump::General)
                CaptionBeside(*window, ResGumps::get_HP_Mode(), "MobileHPShowWhen", faults);
            return true;
        });
    }
    road.Then("a click on the ignore list's button", [this](GameController& game) {
        for (const auto& button : Options()->FindControls<NiceButton>())
            if (button->Parameter == OptionsGump::IgnoreListButton)
                return ClickOn(game, *button);
        ADD_FAILURE() << "no button for the ignore list";
        return true;
    });
    road.Then("the ignore list reads whole", [&faults](GameController&) {
        const auto window = Windows()->GetGump<Game::UI::Gumps::IgnoreManagerGump>();
        if (!window)
            return false;
        Look(*window, "ignore list", faults);
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsLabelsFitRoadTest, ::testing::Values("ENU", "PTB"));

class LoginLabelsFitRoadTest : public AppTest::BootFixture {
protected:
    void SetUp() override {
        SetUpBoot("login-labels-fit");
        SampleGameFolder::Write(folder / "game");
    }

    // The window's texts and controls, and the music volume's value inside the panel's inner edge.
    static void LookAtLogin(const Game::UI::Gumps::LoginGump& window, const std::string& language,
                            std::vector<std::string>& faults) {
        Look(window, language, faults);
        const auto& slider = *window.MusicSlider;
        const std::int32_t end = slider.X + slider.BarWidth + 4 + LabelFit::Natural(slider.Label);
        if (end > 532 || window.AutoLoginBox->X < 88)
            faults.push_back(language + ": the options row spans " + std::to_string(window.AutoLoginBox->X) +
                             ".." + std::to_string(end));
        // Below 40 pixels the row has squeezed the bar to a stub.
        if (slider.BarWidth < 40)
            faults.push_back(language + ": the music volume's bar is only " +
                             std::to_string(slider.BarWidth) + " pixels wide");
    }
};

TEST_F(LoginLabelsFitRoadTest, TheLoginWindowShowsItsTextsWholeInEnglishAndInPortuguese) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {}}};
    TestLoginShard shard(options);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Settings::Current->LoginMusicVolume = 70;

    std::vector<std::string> faults;
    std::shared_ptr<Game::UI::Gumps::LoginGump> english;
    bool portuguese = false;
    AppTest::LoginRoad road({.frame = [&](GameController& game) {
        auto* login = dynamic_cast<LoginScene*>(game.CurrentScene());
        const auto window =
            login ? std::dynamic_pointer_cast<Game::UI::Gumps::LoginGump>(login->get_CurrentWindow())
                  : nullptr;
        if (!window || !window->MusicSlider)
            return false;
        if (!english) {
            english = window;
            LookAtLogin(*window, "ENU", faults);
            auto* picker = dynamic_cast<Game::UI::Gumps::LanguagePicker*>(window->Picker.get());
            if (!picker)
                return true;
            picker->Select("PTB");
            return false;
        }
        // The scene shows the window again in its next update.
        if (window == english)
            return false;
        portuguese = true;
        LookAtLogin(*window, "PTB", faults);
        // The picture behind the window is not built again: its texts follow the switch all the same.
        const auto fresh = Game::UI::Gumps::LoginBackground::Create(login->get_World(), *login);
        if (LabelFit::Texts(*login->get_Background()) != LabelFit::Texts(*fresh))
            faults.push_back("PTB: the login background keeps texts of the language before");
        fresh->Dispose();
        return true;
    }});
    road.Install();
    const std::vector<std::string> arguments{"-eldmooronlinedirectory",
                                             (folder / "game").string(),
                                             "-clientversion",
                                             SampleGameFolder::ClientVersionText,
                                             "-ip",
                                             "127.0.0.1",
                                             "-port",
                                             std::to_string(shard.LoginPort()),
                                             "-language",
                                             "ENU"};
    ASSERT_EQ(Bootstrap::Boot(nullptr, arguments), Bootstrap::BootResult::Closed);

    ASSERT_TRUE(english) << "no login window came";
    EXPECT_TRUE(portuguese) << "the window was not shown again in Portuguese";
    EXPECT_EQ(english->MusicSlider->get_Value(), 70);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

} // namespace
