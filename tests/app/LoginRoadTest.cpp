// The whole road in one process: start-up through Bootstrap::Boot with the auto-login settings,
// the login scene over the local test shard on loopback, the game scene, a few confirmed steps
// and the world drawn at the player's tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/BootFixture.h"
#include "app/ControlsDrawn.h"
#include "app/Bootstrap.h"
#include "app/Client.h"
#include "app/EldmoorOnline.h"
#include "app/GameController.h"
#include "app/LoginRoad.h"
#include "app/VesmarSetupSeam.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ProfessionInfo.h"
#include "base/data/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "config/Settings.h"
#include "game/Item.h"
#include "gumps/CreditsGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/controls/PaperDollInteractable.h"
#include "login/CharCreationGump.h"
#include "login/CreateCharAppearanceGump.h"
#include "login/CreateCharProfessionGump.h"
#include "login/CreateCharTradeGump.h"
#include "login/LanguagePicker.h"
#include "login/LoginGump.h"
#include "login/LoginScene.h"
#include "login/ProfessionInfoGump.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"
#include "ui/UIManager.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarRadio.h"
#include "ui/controls/VesmarSlider.h"

namespace {

using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

// A brown dirt or green grass pixel of the sample land, lit or not; never the black clear.
bool IsSampleGround(std::uint32_t abgr) {
    // Unpacks the channels with red in the lowest byte. For example 0xFF205080 gives r 128, g 80,
    // b 32, which passes as dirt: 128 is over 52, 80 over 32 and 128 at least 80.
    const int r = int(abgr & 0xFF), g = int(abgr >> 8 & 0xFF), b = int(abgr >> 16 & 0xFF);
    // Dirt and grass are told by the distance between channels, not by brightness, so shaded
    // ground still passes while the 20-step margin holds. Black and every plain grey have equal
    // channels and fail both tests.
    const bool dirt = r > b + 20 && g > b && r >= g;
    const bool grass = g > r + 20 && g > b + 20;
    return dirt || grass;
}

// Gives each test a boot folder of its own with the sample game inside, and a log to read
// afterwards. The tests share one pattern: install a LoginRoad, let Bootstrap::Boot run the game
// until the road ends it, then check what was recorded on the way.
class LoginRoadTest : public AppTest::BootFixture {
protected:
    void SetUp() override {
        SetUpBoot("login-road");
        // The tests pass this same "game" folder as the game directory argument, so the two paths
        // must stay alike.
        SampleGameFolder::Write(folder / "game");
    }

    // A member, so it exists before SetUp and before Boot, and the first lines of the start-up are
    // captured too.
    TestSupport::LogCapture log;
};

// Nothing is checked while the game runs: the road and the shard record, and the whole body after
// Boot compares their records with each other and with the log.
TEST_F(LoginRoadTest, BootLogsIntoTheTestShardEntersTheWorldWalksAndDrawsTheGround) {
    TestLoginShard::Options options;
    // The account already holds one character, so the login goes through the character list and
    // never needs the creation wizard.
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
    TestLoginShard shard(options);

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // With no frame callback the road runs its own steps. Three steps east take four requests,
    // because the first one only turns the player from south to east.
    AppTest::LoginRoad road({.stepsEast = 3, .readGround = true, .frame = {}});
    road.Install();
    // Boot returns only once the game loop has ended, here by the road's call to Exit, so
    // everything recorded is complete below this line.
    ASSERT_EQ(Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments((folder / "game").string(), shard.LoginPort(),
                                                                      "tester", "s3cret",
                                                                      SampleGameFolder::ClientVersionText)),
              Bootstrap::BootResult::Closed);
    // Holds "stuck at: ..." with the step waited for when the time limit ended the road, which
    // says more than the failed checks that would follow.
    EXPECT_EQ(road.Stuck, "");
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list. The checks of the shard's faults rely on the same thing.
    EXPECT_TRUE(shown.empty()) << shown.front();

    // The login scene walked its steps in order and handed over to the game scene.
    const std::vector<LoginStep> expected{LoginStep::Connecting, LoginStep::VerifyingAccount,
                                          LoginStep::ServerSelection, LoginStep::LoggingIntoShard,
                                          LoginStep::CharacterSelection, LoginStep::EnteringWorld};
    // Steps outside the expected list are dropped before the order is checked. That check compares
    // the enum's values, so it relies on LoginStep being declared in the order of the road.
    std::vector<LoginStep> seen;
    for (const auto& [step, at] : road.loginSteps)
        if (std::find(expected.begin(), expected.end(), step) != expected.end())
            seen.push_back(step);
    // A step may pass within one frame; those that show come in the road's order.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << road.loginSteps.size();
    // Stops the test here on an empty list, since back() in the next check needs an element.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), LoginStep::EnteringWorld);

    ASSERT_TRUE(road.gameScene) << "the game scene never came, after " << road.frames << " frames";
    EXPECT_EQ(road.startX, SampleGameFolder::StartX);
    EXPECT_EQ(road.startY, SampleGameFolder::StartY);
    // The road counts a request only when Walk accepts it, so this is one turn and three steps
    // with refused requests left out.
    EXPECT_EQ(road.stepsAsked, 4);
    EXPECT_EQ(road.endX, SampleGameFolder::StartX + 3) << "three confirmed steps east";
    EXPECT_EQ(road.endY, SampleGameFolder::StartY);

    // What the shard received, in order, on each port.
    std::vector<std::uint8_t> login, game;
    // Sorts the packets by the port they came in on and keeps only the first byte of each, the
    // packet's number. The order within each port is kept, which the checks below depend on.
    for (const TestLoginShard::Packet& packet : shard.Packets())
        (packet.server == TestLoginShard::Server::Login ? login : game).push_back(packet.bytes.at(0));
    ASSERT_GE(login.size(), 3u);
    EXPECT_EQ(login[0], 0xEF) << "the seed";
    EXPECT_EQ(login[1], 0x80) << "the first login";
    EXPECT_EQ(login[2], 0xA0) << "the shard choice";
    ASSERT_GE(game.size(), 3u);
    // The raw key comes as an entry of its own before the second login.
    const auto secondLogin = std::find(game.begin(), game.end(), 0x91);
    // The distance and the next search both start from this position, so a missing second login
    // has to end the test here.
    ASSERT_NE(secondLogin, game.end());
    EXPECT_EQ(secondLogin - game.begin(), 1) << "key, then the second login";
    // The search begins at the second login, not at the start, so finding the packet also proves
    // that it came later. The count of walk requests starts from here for the same reason.
    const auto play = std::find(secondLogin, game.end(), 0x5D);
    ASSERT_NE(play, game.end()) << "the character was played";
    EXPECT_EQ(std::count(play, game.end(), 0x02), 4) << "one turn and three steps";
    EXPECT_TRUE(shard.Faults().empty()) << shard.Faults().front();

    // The world was drawn: the ground around the player shows the sample land.
    ASSERT_EQ(road.ground.size(), 5u);
    // The road reads five points around the player and four must show land, so one of them may be
    // covered by something else.
    const auto ground = std::count_if(road.ground.begin(), road.ground.end(), IsSampleGround);
    EXPECT_GE(ground, 4) << std::hex << road.ground[0] << " " << road.ground[1] << " " << road.ground[2];

    // The log tells the same road.
    const std::string loginAt = "127.0.0.1:" + std::to_string(shard.LoginPort());
    // Each entry is the beginning of a log line, in the order expected. "Player [0x" stops before
    // the part that varies, and the ports are taken from the shard because they are not fixed
    // here.
    const std::vector<std::string> lines{"Running game...", "Files loaded in:", "Start login to: 127.0.0.1," +
                                         std::to_string(shard.LoginPort()), "Connecting to tcp://" + loginAt,
                                         "Connected!", "Connecting to tcp://127.0.0.1:" +
                                         std::to_string(shard.GamePort()), "Player [0x", "Exiting game..."};
    // Index of the expected line still being looked for. It moves on only at a match, so other
    // lines may come between, but a line logged too early is not counted. Stopping at 5, for
    // example, means that the connection to the game port was never logged in its turn.
    std::size_t next = 0;
    for (const auto& line : log.Lines()) {
        // The default settings name a plug-in that the program folder does not hold.
        if (line.text.starts_with("Plugin '") && line.text.ends_with("/Assistant/Reriv.so' not found."))
            continue;
        // Applies to every line but the skipped plug-in one, whether or not it is among the
        // expected lines.
        EXPECT_NE(line.level, "Error") << line.text;
        if (next < lines.size() && line.text.starts_with(lines[next]))
            ++next;
    }
    EXPECT_EQ(next, lines.size()) << "missing or out of order: " << lines[std::min(next, lines.size() - 1)];
}

// The frame callback replaces the road's own login steps, so the game stays at the login window:
// the first look selects a language, and later looks wait for the window to be replaced.
TEST_F(LoginRoadTest, ALanguageChosenOnTheRunningLoginWindowReachesTheInterfaceTheClilocsAndTheWindow) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {}}};
    TestLoginShard shard(options);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    // Filled by the callback during Boot and read after it. It is captured by reference, so it has
    // to be declared before the road and outlive the run.
    struct Seen {
        bool chosen = false;
        std::string languageBefore, languageAfter;
        std::string clilocFile;
        // Keeps the first window alive after the scene lets go of it. A new window therefore
        // cannot get the same address, and comparing the two pointers reliably tells that it was
        // rebuilt.
        std::shared_ptr<Game::UI::Gumps::LoginGump> chosenOn;
        std::string culture;
        bool rebuilt = false;
        std::set<std::string> incomplete;
    } seen;
    // Returning false asks for another frame, returning true ends the game loop.
    AppTest::LoginRoad road({.frame = [&seen](GameController& game) {
        auto* login = dynamic_cast<LoginScene*>(game.CurrentScene());
        if (login == nullptr)
            return false;
        const auto window = std::dynamic_pointer_cast<Game::UI::Gumps::LoginGump>(login->get_CurrentWindow());
        if (!window)
            return false;
        // Runs on every frame that has a login window, so it sees the window in both languages.
        // The set keeps one entry for a control that is found again on many frames.
        AppTest::FindIncompleteControls(*std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current()),
                                        seen.incomplete);
        ClilocLoader& clilocs = *game.Container().FileManager->get_Clilocs();
        if (!seen.chosen) {
            // Without a picker the loop ends at once with `chosen` still false, and the assertion
            // after Boot reports it without waiting for the time limit.
            auto* picker = dynamic_cast<Game::UI::Gumps::LanguagePicker*>(window->Picker.get());
            if (picker == nullptr)
                return true;
            seen.chosen = true;
            // The language is read just before and just after Select within one frame, so the
            // cliloc table has to change during the call itself and not on a later update.
            seen.languageBefore = clilocs.get_Language();
            picker->Select("PTB");
            seen.languageAfter = clilocs.get_Language();
            seen.clilocFile = clilocs.get_FileName();
            seen.culture = Vesmar::get_InterfaceCulture();
            seen.chosenOn = window;
            return false;
        }
        // The scene shows the window again in its next update.
        seen.rebuilt = window != seen.chosenOn;
        return seen.rebuilt;
    }});
    road.Install();
    // Unlike LoginRoad::Arguments this passes no account and no auto-login, so the login window
    // stays open. The starting language is fixed to ENU so that PTB is a real change.
    const std::vector<std::string> arguments{"-eldmooronlinedirectory", (folder / "game").string(), "-clientversion",
                                             SampleGameFolder::ClientVersionText, "-ip", "127.0.0.1", "-port",
                                             std::to_string(shard.LoginPort()), "-language", "ENU"};
    ASSERT_EQ(Bootstrap::Boot(nullptr, arguments), Bootstrap::BootResult::Closed);

    ASSERT_TRUE(seen.chosen) << "no login window with its language picker came";
    EXPECT_EQ(seen.languageBefore, "ENU");
    EXPECT_EQ(seen.languageAfter, "PTB");
    EXPECT_EQ(seen.clilocFile, "Cliloc.PTB") << "the sample folder's Portuguese table";
    EXPECT_FALSE(seen.culture.empty());
    EXPECT_TRUE(seen.rebuilt);
    EXPECT_EQ(Settings::Current->Language, "PTB");
    // Checks the file on disk besides the settings in memory, so the choice is known to last
    // beyond this run. The quotes make the search match the whole value only.
    EXPECT_NE(AppTest::ReadFile(folder / "settings.json").find("\"PTB\""), std::string::npos);
    // The login window drew whole from the sample folder in both languages.
    for (const TestSupport::LogCapture::Line& line : log.Lines())
        if (AppTest::ReportsMissingPicture(line.text))
            ADD_FAILURE() << line.text;
    for (const std::string& control : seen.incomplete)
        ADD_FAILURE() << control;
}

// Takes two pictures of the same rectangle, with the box empty and with text in it, and counts the
// pixels that differ.
TEST_F(LoginRoadTest, TheRunningLoginWindowDrawsTheTypedPasswordAsStars) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The password box's row in the 640 x 480 login screen.
    const Platform::Rectangle box{241, 378, 190, 30};
    // Both buffers hold 190 x 30 = 5700 pixels, the exact size of the rectangle read into them, so
    // they can be compared index by index.
    std::vector<std::uint32_t> empty(std::size_t(box.width * box.height)), typed(empty.size());
    // Counts the looks done: 0 clears the box, 1 reads the empty box and then types, 2 reads the
    // typed text. At 3 the road ends.
    int state = 0;
    std::int32_t drawnAt = 0;
    AppTest::LoginRoad road({.frame = [&](GameController& game) {
        auto* login = dynamic_cast<LoginScene*>(game.CurrentScene());
        const auto window = login ? std::dynamic_pointer_cast<Game::UI::Gumps::LoginGump>(login->get_CurrentWindow())
                                  : nullptr;
        if (!window)
            return false;
        // Two drawn frames after a change, so that the interface target shows it.
        if (state > 0 && game.FrameCount < drawnAt + 2)
            return false;
        Platform::RenderTarget2D* target = game.get_RenderTargets().InterfaceTarget();
        if (state == 0) {
            window->PasswordBox->set_Text(u"");
        } else {
            // The picture is read before the text is set, because the target still shows the
            // result of the previous look. Setting the text first would not spoil this read but
            // would hide which state it belongs to.
            target->GetData(box, state == 1 ? std::span(empty) : std::span(typed));
            if (state == 1)
                window->PasswordBox->set_Text(u"abcde");
        }
        // The wait counts from here. If the box is cleared on frame 100, the empty picture is read
        // on frame 102 at the earliest and the typed one on frame 104.
        drawnAt = game.FrameCount;
        return ++state == 3;
    }});
    road.Install();
    // No shard is started for this test. It only looks at the window and never logs in, so the
    // port is a mere placeholder for the argument.
    const std::vector<std::string> arguments{"-eldmooronlinedirectory", (folder / "game").string(),
                                             "-clientversion", SampleGameFolder::ClientVersionText,
                                             "-ip", "127.0.0.1", "-port", "1"};
    ASSERT_EQ(Bootstrap::Boot(nullptr, arguments), Bootstrap::BootResult::Closed);
    ASSERT_EQ(state, 3) << "the login window was not drawn";
    std::size_t changed = 0;
    for (std::size_t i = 0; i < empty.size(); ++i)
        changed += empty[i] != typed[i];
    EXPECT_GT(changed, 20u) << "five stars drawn into the box";
}

// Drives the creation wizard as a player would: name, sex, a hair style and four colours, the
// free profession, four skills with moved sliders and the attributes; remembers what it chose.
struct WizardDriver {
    using Wizard = Game::UI::Gumps::CharCreationGump;
    using Look = Game::UI::Gumps::CreateCharAppearanceGump;

    // One flag for each page. The driver is called every frame and a page can stay current after
    // its Next button, so without the flags its choices would be made and sent again.
    bool appearance = false, profession = false, trade = false;
    // The colour picked for each layer, kept under the layer's number so that the packet, the
    // shard's character and the worn items can all be checked against it, for example hues[5] for
    // the shirt.
    std::map<std::uint8_t, std::uint16_t> hues;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> skills;
    std::uint8_t strength = 0, dexterity = 0, intelligence = 0;
    // Counts the different wizard windows met. The test expects one, so moving between pages must
    // keep the same window. `seen` holds that window, which rules out a new one at the same
    // address.
    int wizards = 0;
    std::shared_ptr<Wizard> seen;

    // Called on every frame of the login and does the work of one page at most. While another
    // window is current it does nothing.
    void operator()(LoginScene& login) {
        const auto wizard = std::dynamic_pointer_cast<Wizard>(login.get_CurrentWindow());
        if (!wizard)
            return;
        if (wizard != seen) {
            seen = wizard;
            ++wizards;
        }
        if (wizard->ActivePage == Wizard::AppearancePage && !appearance) {
            Look& look = *wizard->AppearanceStep;
            look.NameBox->SetText(u"Brenna");
            std::monostate none;
            look.FemaleRadio->Selected.Raise(look.FemaleRadio.get(), none);
            // Index 3 is the third hair style, which the creation packet check expects as 8253.
            // The choice is both shown in the combo and raised as its event.
            std::int32_t style = 3;
            look.HairCombo->Show(style);
            look.HairCombo->OnOptionSelected.Raise(look.HairCombo.get(), style);
            for (const auto& [layer, cell] : {std::pair{Look::SkinLayer, 10}, std::pair{Look::ShirtLayer, 23},
                                              std::pair{Look::PantsLayer, 41}, std::pair{Look::HairLayer, 7}})
                for (const auto& picker : look.Pickers)
                    if (picker->Layer == layer) {
                        picker->OpenGrid();
                        // Turns a cell number into a point one pixel inside that cell: the
                        // remainder is the column and the quotient the row. In a grid of 8
                        // columns, cell 23 would be column 7 of row 2.
                        picker->PickAt(picker->CellWidth() * (cell % picker->Columns) + 1,
                                       picker->CellHeight() * (cell / picker->Columns) + 1);
                        // Taken from the picker after the click and not worked out from the cell,
                        // so the test does not depend on the contents of the palette.
                        hues[layer] = picker->Hue;
                    }
            appearance = true;
            look.OnButtonClick(Look::Next);
        } else if (wizard->ActivePage == Wizard::ProfessionPage && !profession) {
            const auto list =
                std::dynamic_pointer_cast<Game::UI::Gumps::CreateCharProfessionGump>(wizard->ProfessionStep);
            // When the step is not the expected gump, the loop runs over an empty list of the same
            // type. The flag is set only once the entry is found, so the search is repeated on the
            // next frame.
            for (const auto& item : list ? list->Items : decltype(list->Items){})
                if (item->Profession->DescriptionIndex == -1) {
                    profession = true;
                    item->OnMouseUp(5, 5, MouseButtonType::Left);
                    break;
                }
        } else if (wizard->ActivePage == Wizard::TradePage && !trade) {
            const auto step =
                std::dynamic_pointer_cast<Game::UI::Gumps::CreateCharTradeGump>(wizard->TradeStep);
            if (!step || step->Offered.size() < 4)
                return;
            // Each combo gets an index of its own, starting at 2, so no skill is chosen twice. The
            // same i + 2 finds the skill's number in Offered further down.
            for (std::size_t i = 0; i < step->SkillChoices.size(); ++i)
                step->SkillChoices[i]->Show(std::int32_t(i + 2));
            // The first skill gets the highest value on purpose: the shard's character is later
            // expected to list it first.
            step->SkillValues[0]->set_Value(50);
            step->Attributes[1]->set_Value(35);
            // The values are read back after both sliders have moved, so whatever the step did to
            // the other sliders is included in what the test expects.
            for (std::size_t i = 0; i < step->SkillChoices.size(); ++i)
                skills.emplace_back(std::uint8_t(step->Offered[i + 2].Number),
                                    std::uint8_t(step->SkillValues[i]->get_Value()));
            // The sliders stand in the order strength, intelligence, dexterity, which is not the
            // order of the fields here. The 35 set above is therefore the intelligence.
            strength = std::uint8_t(step->Attributes[0]->get_Value());
            intelligence = std::uint8_t(step->Attributes[1]->get_Value());
            dexterity = std::uint8_t(step->Attributes[2]->get_Value());
            trade = true;
            // A second press while the shard is asked sends nothing more.
            step->OnButtonClick(Game::UI::Gumps::CreateCharTradeGump::Next);
            // Exactly one creation packet is asserted after the run, which is what proves that
            // this repeated press has no effect.
            step->OnButtonClick(Game::UI::Gumps::CreateCharTradeGump::Next);
        }
    }
};

// Follows the same choices through four places: the wizard, the creation packet, the character the
// shard keeps and the items worn and drawn in the world.
TEST_F(LoginRoadTest, AnAccountWithoutCharactersCreatesOneInTheWizardAndEntersTheWorldWearingItsChoice) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {}}};
    // As the make-run shard: every character, a created one too, carries a backpack, and the
    // paperdoll answers the login's use of the character.
    options.starterPacks = true;
    options.paperdolls = true;
    TestLoginShard shard(options);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    // The paperdoll's picture of the backpack, once the window shows the character.
    const auto paperdollBackpack = [] {
        // Asked on each frame until it succeeds, so a missing manager, window or view only means
        // that it is not there yet.
        const auto windows = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
        const auto paperdoll = windows ? windows->GetGump<Game::UI::Gumps::PaperDollGump>() : nullptr;
        if (!paperdoll || !paperdoll->get_View())
            return false;
        using Piece = Game::UI::Controls::PaperDollInteractable::GumpPicEquipment;
        // The width is checked as well as the layer, so a backpack entry that has no picture size
        // does not count as shown.
        for (const auto& piece : paperdoll->get_View()->FindControls<Piece>())
            if (piece->Layer == Game::UI::Controls::PaperDollInteractable::BackpackLayer && piece->Width > 0)
                return true;
        return false;
    };
    bool backpackShown = false;

    WizardDriver driver;
    struct Worn {
        std::map<std::uint8_t, std::pair<std::uint16_t, std::uint16_t>> layers;
        std::vector<std::uint32_t> before, after;
        // -1 means that the first picture has not been taken yet. Afterwards it holds the frame on
        // which the shirt changed colour.
        std::int32_t rehuedAt = -1;
    } worn;
    const auto body = [](GameController& game, std::vector<std::uint32_t>& pixels) {
        Platform::RenderTarget2D* target = game.get_RenderTargets().WorldTarget();
        if (target == nullptr)
            return false;
        // 60 x 100 pixels around the centre, where the camera keeps the player, reaching from 90
        // above it to 10 below. On a target of 800 x 600 that is x 370 to 430 and y 210 to 310.
        const Platform::Rectangle area{target->Width() / 2 - 30, target->Height() / 2 - 90, 60, 100};
        pixels.assign(std::size_t(area.width * area.height), 0);
        target->GetData(area, std::span(pixels));
        return true;
    };
    AppTest::LoginRoad road({.stepsEast = 2, .readGround = false, .frame = {}});
    // std::function stores a copy of what it is given. Without std::ref that copy would collect
    // the choices, and the driver read after Boot would stay empty.
    road.atLogin = std::ref(driver);
    // Runs once the walk is done and is asked again every frame until it returns true. It sets the
    // road's step before each wait, so a timeout names the stage that hung.
    road.afterWalk = [&](GameController& game, GameScene& scene) {
        road.step = "the new character's paperdoll shows its backpack";
        // Once the backpack has been seen the lookup is skipped, so closing the paperdoll later
        // cannot hold up the road.
        if (!backpackShown && !(backpackShown = paperdollBackpack()))
            return false;
        PlayerMobile& player = *scene.get_World().Player;
        if (worn.rehuedAt < 0) {
            road.step = "the body drawn in the world";
            // Only layers that hold an item get an entry, and the later check that layer 16 is
            // absent depends on it. The hues are noted here, before the shirt is changed.
            for (const std::uint8_t layer : {3, 4, 5, 11, 16})
                if (const Item* item = player.FindItemByLayer(layer))
                    worn.layers[layer] = {item->Graphic, item->Hue};
            if (!body(game, worn.before))
                return false;
            // The shirt in another hue: the body drawn in the world shows it.
            if (Item* shirt = player.FindItemByLayer(5))
                shirt->Hue = 0x0021;
            // Set only after the first picture and the colour change, so the second picture is
            // taken at least three frames later, when the new hue has been drawn.
            worn.rehuedAt = game.FrameCount;
            return false;
        }
        road.step = "the body drawn again, its shirt re-hued";
        if (game.FrameCount < worn.rehuedAt + 3)
            return false;
        return body(game, worn.after);
    };
    road.Install();
    ASSERT_EQ(Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments((folder / "game").string(),
                                                                     shard.LoginPort(), "tester", "s3cret",
                                                                     SampleGameFolder::ClientVersionText)),
              Bootstrap::BootResult::Closed);
    EXPECT_EQ(road.Stuck, "");
    EXPECT_TRUE(shown.empty()) << shown.front();
    // The character list and every page of the wizard drew whole from the sample folder.
    for (const TestSupport::LogCapture::Line& line : log.Lines())
        if (AppTest::ReportsMissingPicture(line.text))
            ADD_FAILURE() << line.text;

    // No character: the list led to the wizard, the wizard to the shard, the shard into the world.
    std::vector<LoginStep> steps;
    for (const auto& [step, at] : road.loginSteps)
        steps.push_back(step);
    EXPECT_NE(std::find(steps.begin(), steps.end(), LoginStep::CharacterCreation), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), LoginStep::CreationSent), steps.end());
    // The checks below compare against the driver's choices, so they mean nothing unless all three
    // pages were filled in. The message shows which flag is missing.
    ASSERT_TRUE(driver.appearance && driver.profession && driver.trade)
        << driver.appearance << driver.profession << driver.trade;
    EXPECT_EQ(driver.wizards, 1);
    ASSERT_TRUE(road.gameScene) << "the game scene never came, after " << road.frames << " frames";
    EXPECT_EQ(road.endX, road.startX + 2) << "two confirmed steps east";
    EXPECT_TRUE(shard.Faults().empty()) << shard.Faults().front();

    // One creation packet, with the chosen values as the player picked them.
    std::vector<Bytes> created;
    for (const TestLoginShard::Packet& packet : shard.Packets())
        if (packet.server == TestLoginShard::Server::Game && packet.bytes.at(0) == 0xF8)
            created.push_back(packet.bytes);
    // Guards front() below, and also fails if the second press of Next sent another packet.
    ASSERT_EQ(created.size(), 1u);
    const Bytes& f8 = created.front();
    // The highest offset read below is 105, the second byte of the value at 104, so the exact size
    // has to be settled first.
    ASSERT_EQ(f8.size(), 106u);
    // Reads two bytes with the high one first: 0x20 followed by 0x3D gives 0x203D, which is 8253.
    const auto u16 = [&f8](std::size_t at) { return std::uint16_t(f8[at] << 8 | f8[at + 1]); };
    // Builds the string from offset 10 up to the first zero byte, so the padding behind the name
    // is left out.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f8[10])), "Brenna");
    EXPECT_EQ(f8[54], 0xFF) << "the free profession's number";
    EXPECT_EQ(u16(82), driver.hues[0]) << "the plain skin hue, without the shard's flag";
    EXPECT_LT(u16(82), 0x8000);
    EXPECT_EQ(u16(84), 8253) << "the third hair style of a woman";
    EXPECT_EQ(u16(86), driver.hues[11]);
    EXPECT_EQ(u16(102), driver.hues[5]) << "the shirt";
    EXPECT_EQ(u16(104), driver.hues[4]) << "the skirt takes the pants colour";

    // The shard made the character as asked and dressed it.
    const std::vector<TestLoginShard::Account> accounts = shard.Accounts();
    ASSERT_EQ(accounts.size(), 1u);
    ASSERT_EQ(accounts[0].characters.size(), 1u);
    const TestLoginShard::Character& character = accounts[0].characters[0];
    EXPECT_EQ(character.name, "Brenna");
    EXPECT_TRUE(character.female);
    EXPECT_EQ(character.body, 401);
    EXPECT_EQ(character.hue, driver.hues[0]);
    EXPECT_EQ(character.profession, 0xFF);
    EXPECT_EQ(std::tie(character.strength, character.dexterity, character.intelligence),
              std::tie(driver.strength, driver.dexterity, driver.intelligence));
    // The three attributes share a fixed total. With intelligence at 35, strength and dexterity
    // have to make up the other 55.
    EXPECT_EQ(int(driver.strength) + driver.dexterity + driver.intelligence, 90);
    auto sortedSkills = driver.skills;
    std::sort(sortedSkills.begin(), sortedSkills.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    // Only the values are compared over the whole list, because std::sort does not fix the order
    // of skills with equal values. The number is compared for the first skill alone.
    std::vector<std::uint8_t> sentValues, chosenValues;
    for (const auto& [number, value] : character.skills)
        sentValues.push_back(value);
    for (const auto& [number, value] : sortedSkills)
        chosenValues.push_back(value);
    EXPECT_EQ(sentValues, chosenValues);
    EXPECT_EQ(character.skills.front(), sortedSkills.front()) << "the skill moved to 50 leads";

    // In the world the character wears it on its layers, and the body drawn shows the shirt.
    ASSERT_EQ(worn.layers.count(4), 1u);
    using Piece = std::pair<std::uint16_t, std::uint16_t>;
    // A layer that was not worn is added by operator[] as a pair of zeros, so it shows up as a
    // mismatch here.
    EXPECT_EQ(worn.layers[4], Piece(5425, driver.hues[4]));
    EXPECT_EQ(worn.layers[5], Piece(5400, driver.hues[5]));
    EXPECT_EQ(worn.layers[11], Piece(8253, driver.hues[11]));
    EXPECT_EQ(worn.layers[3].first, 5904);
    EXPECT_EQ(worn.layers.count(16), 0u) << "no beard on a woman";
    // The loop below indexes both pictures by the size of the first, so the sizes have to agree.
    ASSERT_EQ(worn.before.size(), worn.after.size());
    ASSERT_FALSE(worn.before.empty());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < worn.before.size(); ++i)
        changed += worn.before[i] != worn.after[i];
    // Nothing but the shirt's hue was changed by the test between the pictures. The bound is low
    // against the 6000 pixels compared, since the shirt covers just a part of them.
    EXPECT_GT(changed, 20u) << "the re-hued shirt shows on the drawn body";
    EXPECT_TRUE(backpackShown) << "the new character's paperdoll shows its backpack";
}

} // namespace

namespace {

// Works in three looks at least two frames apart: press the button, inspect and close the page,
// then see that it is gone and the login window is still there.
TEST_F(LoginRoadTest, TheRunningLoginWindowsCreditsButtonOpensTheCreditsPageAndARightClickClosesIt) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Seen {
        // Number of the next look to take. It goes up each time the switch is reached.
        int stage = 0;
        std::int32_t at = 0;
        std::size_t lines = 0;
        std::int32_t boxY = 0, boxHeight = 0;
        bool front = false, closed = false, loginStays = false;
        std::vector<std::uint32_t> before, during;
    } seen;
    const Platform::Rectangle area{100, 100, 440, 280};
    const auto read = [&area](GameController& game, std::vector<std::uint32_t>& pixels) {
        pixels.assign(std::size_t(area.width * area.height), 0);
        game.get_RenderTargets().InterfaceTarget()->GetData(area, std::span(pixels));
    };
    AppTest::LoginRoad road({.frame = [&](GameController& game) {
                                 auto* login = dynamic_cast<LoginScene*>(game.CurrentScene());
                                 const auto window =
                                     login ? std::dynamic_pointer_cast<Game::UI::Gumps::LoginGump>(
                                                 login->get_CurrentWindow())
                                           : nullptr;
                                 const auto windows = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
                                 // The wait gives the last action time to be drawn before the
                                 // interface target is read again. As `at` starts at 0, the first
                                 // look cannot come before frame 2.
                                 if (!window || !windows || game.FrameCount < seen.at + 2)
                                     return false;
                                 std::shared_ptr<Game::UI::Gumps::CreditsGump> credits;
                                 // A disposed page may still be in the list, so it is passed over.
                                 // After the right click, finding no live page is what counts as
                                 // closed.
                                 for (const auto& gump : windows->get_Gumps())
                                     if (auto found = std::dynamic_pointer_cast<Game::UI::Gumps::CreditsGump>(gump);
                                         found && !found->get_IsDisposed())
                                         credits = found;
                                 seen.at = game.FrameCount;
                                 // The switch acts on the old value while the stored one already
                                 // names the next look, so no case has to advance it.
                                 switch (seen.stage++) {
                                 case 0:
                                     read(game, seen.before);
                                     // What the credits button (id 2) reports to its window.
                                     window->OnButtonClick(2);
                                     return false;
                                 case 1:
                                     // A page that did not open ends the road here, leaving
                                     // `lines` at 0 and `during` empty for the checks after Boot.
                                     if (!credits)
                                         return true;
                                     seen.lines = credits->Lines.size();
                                     seen.boxY = credits->Box->Y;
                                     seen.boxHeight = credits->Box->Height;
                                     seen.front = windows->get_Gumps().front() == credits;
                                     // Read before the page is closed, as the picture is meant to
                                     // show it open.
                                     read(game, seen.during);
                                     credits->CloseWithRightClick();
                                     return false;
                                 default:
                                     seen.closed = !credits;
                                     // Compares the window objects, so the login window must have
                                     // stayed in place and not been built anew.
                                     seen.loginStays = login->get_CurrentWindow() == window;
                                     return true;
                                 }
                             }});
    road.Install();
    const std::vector<std::string> arguments{"-eldmooronlinedirectory", (folder / "game").string(),
                                             "-clientversion", SampleGameFolder::ClientVersionText,
                                             "-ip", "127.0.0.1", "-port", "1"};
    ASSERT_EQ(Bootstrap::Boot(nullptr, arguments), Bootstrap::BootResult::Closed);
    ASSERT_GE(seen.stage, 2) << "the credits page did not open";
    EXPECT_EQ(seen.lines, 12u);
    EXPECT_GT(seen.boxHeight, 100) << "the lines in the game's fonts";
    // The panel is 338 high and begins at 66. A box 200 high, for example, would start at (338 -
    // 200) / 2 + 66 = 135.
    EXPECT_EQ(seen.boxY, (338 - seen.boxHeight) / 2 + 66) << "centred in the panel";
    EXPECT_TRUE(seen.front) << "in front of the login windows";
    std::size_t changed = 0;
    // Bounded by both sizes because `during` is empty when the page did not open. The count is
    // then 0 and the check below fails without reading past the end.
    for (std::size_t i = 0; i < seen.before.size() && i < seen.during.size(); ++i)
        changed += seen.before[i] != seen.during[i];
    // Out of 440 x 280 = 123200 pixels compared, so small changes on the login screen are not
    // enough to pass.
    EXPECT_GT(changed, 1000u) << "the credits page was drawn over the login screen";
    EXPECT_TRUE(seen.closed);
    EXPECT_TRUE(seen.loginStays);
}

} // namespace
