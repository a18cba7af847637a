// The assistant window on the real road: the production program logs into the local test shard,
// the top bar's button opens the one window and closes it, and through clicks and keys of the real
// input path a script is typed in the editor, checked, saved to the store folder, run until its
// speech reaches the shard, and stopped; a routine of the game folder's routines.json and a
// ready-made script start from their cards with the answers picked; the settings reach the profile,
// and the Rules tab shows the shard's rules. On the Macros tab a macro is recorded from what the
// player does, shows its recorded rows while it runs, is bound to a key kept in macros.xml, and
// plays back to the shard.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/macros/AssistantMacroKeys.h"
#include "assistant/windows/VesmarAssistantGump.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/comms/VesmarCommsTab.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "gumps/TopBarGump.h"
#include "support/ScopedCulture.h"
#include "ui/KeyCodes.h"
#include "ui/controls/HotkeyBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"

namespace {

namespace fs = std::filesystem;
using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarCheckbox;
using Game::UI::Controls::VesmarCombobox;
using Game::UI::Gumps::TopBarGump;
using TestSupport::TestLoginShard;

// Drives the assistant window as a player would, with fixture helpers that find the live window,
// its buttons, tabs and rows, and click them through the input path. Steps return false until
// their control or result is there and are then tried again, so a helper's null or false means not
// yet. State passes between steps in the program itself and in a few captured locals, which is why
// the order of steps matters. Results are read back from the window, the controller, the profile,
// the saved files and the packets the shard received.
constexpr std::uint16_t Ctrl = 0x0040;

// The rules are part of the login options because the Rules tab step of the first test reads the
// shard's policy and expects a list that isn't empty.
TestLoginShard::Options Shard() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::AccountWithBackpack(TestLoginShard::Dressed("Ardan", false));
    options.assistantRules = TestLoginShard::AssistantRules();
    return options;
}

class AssistantWindowRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantWindowRoadTest() : ShardRoadTest("assistant-window-road", Shard()) {}

    // The files are written before a test body calls Client::Run, so the routine is in place by
    // the time the program starts.
    void SetUp() override {
        ShardRoadTest::SetUp();
        // A routine published with the game files, with its script.
        const fs::path routines = folder / "game" / "assistant";
        fs::create_directories(routines);
        // The order of the choices matters: the test picks by index, so 0 is short and 1 is long.
        // The temporary stream closes at the end of the statement, which puts the text on disk.
        std::ofstream(routines / "routines.json", std::ios::binary) << R"({
            "schema": 1,
            "routines": [{
                "id": "greeter", "script": "greeter.txt",
                "name": {"en": "Greeter", "pt-BR": "Saudador"},
                "about": {"en": "Greets whoever is near.", "pt-BR": "Cumprimenta quem estiver perto."},
                "options": [{"id": "words", "name": {"en": "Words", "pt-BR": "Palavras"},
                             "choices": [{"id": "short", "name": {"en": "Short", "pt-BR": "Curtas"}},
                                         {"id": "long", "name": {"en": "Long", "pt-BR": "Longas"}}]}]
            }]
        })";
        // The long pause keeps the routine running after its speech, so there is still a run for
        // Stop everything to end.
        std::ofstream(routines / "greeter.txt", std::ios::binary) << "say \"routine greets\"\npause 60000\n";
    }

    // A disposed window counts as closed even if the manager still returns it. Steps ask again
    // instead of keeping the pointer, since the window closes and opens again during a road.
    static std::shared_ptr<VesmarAssistantGump> Window() {
        const auto windows = Windows();
        const auto open = windows ? windows->GetGump<VesmarAssistantGump>() : nullptr;
        return open && !open->get_IsDisposed() ? open : nullptr;
    }
    static VesmarAssistant& Assistant(GameController& game) { return game.Context().Assistant()->Get(); }
    // Clicks the bar's assistant button, through "More" on a narrow bar.
    bool ClickBar(GameController& game, bool& more) {
        // On a wide bar the button is there and this click ends the step. On a narrow one the
        // first try presses More and returns false, and a later try finds the button.
        if (const auto button = TopBarButton(13))
            return ClickOn(game, *button);
        // The caller keeps this flag between tries, so once More has been clicked it isn't clicked
        // again while the button is still to come.
        if (!more)
            if (const auto bar = Windows()->GetGump<TopBarGump>())
                more = ClickOn(game, *bar->get_More());
        return false;
    }
    // A disabled button is treated as missing, so a step that clicks it waits until the window
    // enables it.
    static std::shared_ptr<VesmarButton> ButtonOf(std::int32_t id) {
        const auto window = Window();
        if (!window)
            return nullptr;
        for (const auto& button : window->FindControls<VesmarButton>())
            if (button->ButtonId == id && button->IsEnabled)
                return button;
        return nullptr;
    }
    bool ClickButton(GameController& game, std::int32_t id) {
        const auto button = ButtonOf(id);
        return button && ClickOn(game, *button);
    }
    bool ClickTab(GameController& game, const std::u16string& caption) {
        const auto window = Window();
        if (!window)
            return false;
        // Captions are compared as shown, so the caller passes the text of the language the tabs
        // were built in.
        for (const auto& tab : window->FindControls<VesmarCommsTab>())
            if (tab->get_Text() == caption)
                return ClickOn(game, *tab);
        return false;
    }
    // The row of the window's first list with the text.
    bool ClickRow(GameController& game, const std::u16string& text) {
        const auto window = Window();
        if (!window)
            return false;
        // Rows are looked for inside scroll areas, and the first exact match in that order is
        // clicked; a second row with the same text is out of reach.
        for (const auto& area : window->FindControls<ScrollArea>())
            for (const auto& row : area->FindControls<VesmarCommsRow>())
                if (row->get_Label()->get_Text() == text)
                    return ClickOn(game, *row);
        return false;
    }
    static bool HasLabel(const std::u16string& text) {
        const auto window = Window();
        if (!window)
            return false;
        const auto labels = window->FindControls<Label>();
        return std::any_of(labels.begin(), labels.end(), [&](const auto& label) { return label->get_Text() == text; });
    }
    // Counts packets under both speech ids, not occurrences within one, so a result of 1 means the
    // text was sent once.
    std::size_t Spoken(const std::string& text) const {
        std::size_t n = 0;
        for (const Bytes& packet : Received(0xAD))
            n += PacketHolds(packet, text) ? 1 : 0;
        for (const Bytes& packet : Received(0x03))
            n += PacketHolds(packet, text) ? 1 : 0;
        return n;
    }
    // Binary mode keeps line ends as they are on disk, for exact searches. A file that can't be
    // opened gives an empty string, which lets a waiting step try again.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(AssistantWindowRoadTest, TheTopBarOpensTheWindowWhereScriptsRoutinesAndSettingsWork) {
    bool more = false;
    road.Then("in the world with the top bar", [&](GameController& game) {
        return GameWorld(game) && Windows() && Windows()->GetGump<TopBarGump>();
    });
    road.Then("the bar's assistant button is clicked", [&](GameController& game) { return ClickBar(game, more); });
    road.Then("the one window opens on the Routines tab", [&](GameController&) {
        const auto window = Window();
        return window && window->get_Tab() == VesmarAssistantGump::Tab::Routines;
    });
    road.Then("My scripts is clicked", [&](GameController& game) { return ClickTab(game, u"My scripts"); });
    road.Then("the tab shows", [&](GameController& game) {
        EXPECT_EQ(game.Context().CurrentGameScene()->get_World().Player ? 1 : 0, 1);
        // Later steps use Window() and its editor without a null check; this wait is what makes
        // that hold.
        return Window()->get_Tab() == VesmarAssistantGump::Tab::Scripts && Window()->get_Editor();
    });
    road.Then("the editor is clicked", [&](GameController& game) { return ClickOn(game, Window()->get_Editor()->Box()); });
    road.Then("a script is typed", [&](GameController& game) {
        // Keys go to the focused control, so nothing is typed until the click has moved the focus.
        // Returning true after one pass keeps the text from being typed twice.
        if (!Window()->get_Editor()->Box().IsFocused)
            return false;
        // Ctrl and End put the caret after whatever text the editor holds, so the two lines become
        // the end of the script.
        PressKey(game, KeyCodes::End, Ctrl);
        Type(game, "say \"hello shard\"");
        PressKey(game, KeyCodes::Return);
        Type(game, "pause 60000");
        return true;
    });
    road.Then("the text is the window's", [&](GameController&) {
        return Window()->get_ScriptText().find(u"say \"hello shard\"\npause 60000") != std::u16string::npos &&
               Window()->get_Dirty();
    });
    road.Then("Check is clicked", [&](GameController& game) { return ClickButton(game, 4); });
    road.Then("no errors", [&](GameController&) { return Window()->get_Notice() == u"No errors found."; });
    road.Then("Save is clicked", [&](GameController& game) { return ClickButton(game, 3); });
    road.Then("the script is in the store folder", [&](GameController& game) {
        // No name was typed, so the file carries the name a new script starts with.
        const fs::path file = Assistant(game).get_Store().Folder() / "New script.txt";
        return Window()->get_Notice() == u"Saved." && fs::exists(file) &&
               Read(file).find("say \"hello shard\"\npause 60000") != std::string::npos;
    });
    road.Then("Run is clicked", [&](GameController& game) { return ClickButton(game, 5); });
    road.Then("its speech reaches the shard", [&](GameController& game) {
        // The pause after the say keeps Run true here; a script that had ended would leave the
        // next step no run to stop.
        return Assistant(game).Runner().Run && Spoken("hello shard") == 1;
    });
    road.Then("Stop is clicked once the window shows it", [&](GameController& game) { return ClickButton(game, 6); });
    road.Then("the script stopped for the player", [&](GameController& game) {
        // The reason separates a stop by the player from a script that ran out or failed.
        return !Assistant(game).Runner().Run && Assistant(game).Runner().Reason == AssistantStop::Player &&
               !Window()->get_Notice().empty() && !Window()->get_NoticeIsError();
    });

    road.Then("Routines is clicked", [&](GameController& game) { return ClickTab(game, u"Routines"); });
    road.Then("the routine's card shows and an answer is picked", [&](GameController& game) {
        if (!HasLabel(u"Greets whoever is near."))
            return false;
        auto boxes = Window()->FindControls<VesmarCombobox>();
        EXPECT_EQ(boxes.size(), 1u);
        if (boxes.empty())
            return false;
        // The event is raised directly with the zero-based index, without opening the list: 1 is
        // the second choice, long, which the controller then returns under the option id words.
        std::int32_t answer = 1;
        boxes[0]->OnOptionSelected.Raise(boxes[0].get(), answer);
        const AssistantRoutine* routine = Assistant(game).get_Routines()->Routine(u"greeter");
        return routine && Assistant(game).RoutineChoices(*routine).at(u"words") == u"long";
    });
    road.Then("Start is clicked", [&](GameController& game) { return ClickButton(game, 11); });
    road.Then("the routine's speech reaches the shard", [&](GameController& game) {
        return Assistant(game).get_RunningRoutine() == std::optional<std::u16string>(u"greeter") &&
               Spoken("routine greets") == 1;
    });
    road.Then("Stop everything is clicked", [&](GameController& game) { return ClickButton(game, 10); });
    road.Then("nothing runs", [&](GameController& game) { return !Assistant(game).Runner().Run; });

    road.Then("Library is clicked", [&](GameController& game) { return ClickTab(game, u"Library"); });
    road.Then("the skill card is clicked", [&](GameController& game) { return ClickRow(game, u"Train a skill"); });
    road.Then("Meditation is picked", [&](GameController&) {
        if (!HasLabel(u"Train a skill"))
            return false;
        auto boxes = Window()->FindControls<VesmarCombobox>();
        if (boxes.empty())
            return false;
        // Index 1 selects Meditation, which the script started next carries as useskill 46 and the
        // shard sees as "46 0".
        std::int32_t meditation = 1;
        boxes[0]->OnOptionSelected.Raise(boxes[0].get(), meditation);
        return true;
    });
    road.Then("Start is clicked", [&](GameController& game) { return ClickButton(game, 13); });
    road.Then("the script runs with the answer and its skill use reaches the shard", [&](GameController& game) {
        // The filled-in script text is checked while the run is alive; the step then waits for the
        // packet, since the skill use can leave some frames after the start.
        const AssistantRunner& runner = Assistant(game).Runner();
        if (!runner.Run)
            return false;
        EXPECT_NE(runner.Text.value_or(u"").find(u"useskill 46"), std::u16string::npos);
        for (const Bytes& packet : Received(0x12))
            if (PacketHolds(packet, "46 0"))
                return true;
        return false;
    });
    road.Then("Stop everything is clicked", [&](GameController& game) { return ClickButton(game, 10); });
    road.Then("nothing runs", [&](GameController& game) { return !Assistant(game).Runner().Run; });

    road.Then("Settings is clicked", [&](GameController& game) { return ClickTab(game, u"Settings"); });
    // The sample game files hold no check box art, so the ticks are not on this road.
    road.Then("the pace and the life threshold are picked", [&](GameController&) {
        const auto window = Window();
        const auto boxes = window ? window->FindControls<VesmarCombobox>() : std::vector<std::shared_ptr<VesmarCombobox>>();
        // Two boxes mark the settings tab as built; another count means it isn't there yet and the
        // step waits. The first box is the pace, the second the life threshold.
        if (boxes.size() != 2)
            return false;
        std::int32_t fast = 2;
        boxes[0]->OnOptionSelected.Raise(boxes[0].get(), fast);
        // Also an index: entry 2 of this list stands for a threshold of 50, as the next step reads
        // back, while the pace is stored in the profile as the index itself.
        std::int32_t half = 2;
        boxes[1]->OnOptionSelected.Raise(boxes[1].get(), half);
        return true;
    });
    road.Then("the controller and the profile have them", [&](GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        return assistant.get_Pace() == AssistantGate::ScriptPace(2) && assistant.get_StopBelowLife() == 50 &&
               ProfileManager::Current->VesmarAssistantPace == 2 && ProfileManager::Current->VesmarAssistantStopLife == 50;
    });
    road.Then("Rules is clicked", [&](GameController& game) { return ClickTab(game, u"Rules"); });
    road.Then("the shard's rules show", [&](GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        // Built from the live policy with the texts' own function, so the check follows the rules
        // received. Finding the last one shows that the list was drawn to its end, and the empty
        // test guards back().
        const std::vector<std::u16string> rules = AssistantTexts::Rules(assistant.Gate().get_Policy(), false);
        return !rules.empty() && HasLabel(AssistantTexts::Source(assistant.Gate().get_Policy(), false)) &&
               HasLabel(rules.back());
    });
    // A flag of its own, kept in the mutable lambda between tries: the earlier one may still be
    // true from opening the window, and then More would not be clicked again.
    road.Then("the bar's button closes the window", [&, again = false](GameController& game) mutable {
        return ClickBar(game, again);
    });
    road.Then("the window is gone", [&](GameController&) { return !Window(); });
    road.Then("the bar's button opens it again", [&, again = false](GameController& game) mutable {
        return ClickBar(game, again);
    });
    // The earlier window is gone, so the tab has to come from state kept beyond it.
    road.Then("on the tab it had", [&](GameController&) {
        return Window() && Window()->get_Tab() == VesmarAssistantGump::Tab::Rules;
    });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "") << "done: " << road.Done.size();
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(AssistantWindowRoadTest, AMacroIsRecordedFromThePlayersActionsBoundToAKeyAndPlayedBack) {
    bool more = false;
    std::uint32_t backpack = 0;
    std::size_t usesBefore = 0;
    road.Then("in the world with the backpack", [&](GameController& game) {
        World* world = GameWorld(game);
        const Item* pack = world ? world->Player->FindItemByLayer(PlayerMobile::BackpackLayer) : nullptr;
        backpack = pack ? pack->Serial : 0;
        return pack && Windows()->GetGump<TopBarGump>();
    });
    road.Then("the window opens", [&](GameController& game) { return ClickBar(game, more); });
    road.Then("Macros is clicked", [&](GameController& game) { return ClickTab(game, u"Macros"); });
    road.Then("+ New is clicked", [&](GameController& game) {
        return Window()->get_Tab() == VesmarAssistantGump::Tab::Macros && ClickButton(game, 21);
    });
    road.Then("a new macro", [&](GameController&) { return Window()->get_MacroName().has_value(); });
    road.Then("Record is clicked", [&](GameController& game) { return ClickButton(game, 22); });
    road.Then("the player opens the backpack while it records", [&](GameController& game) {
        if (!Assistant(game).Recorder().Recording)
            return false;
        // Taken before the double click, so that use counts as one above it. From 0, recording
        // makes 1 and playback makes 2, and the last step asks for more than 0 + 1.
        usesBefore = Received(0x06).size();
        GameActions::DoubleClick(*GameWorld(game), backpack);
        return true;
    });
    road.Then("the recorded row shows while recording", [&](GameController&) {
        const auto window = Window();
        if (!window)
            return false;
        for (const auto& area : window->FindControls<ScrollArea>())
            for (const auto& row : area->FindControls<VesmarCommsRow>())
                if (row->get_Tag() && row->get_Tag()->get_Text() == u"recorded")
                    return true;
        return false;
    });
    road.Then("Stop recording is clicked", [&](GameController& game) { return ClickButton(game, 23); });
    road.Then("the outcome shows and the macro holds the step", [&](GameController& game) {
        const auto window = Window();
        return !Assistant(game).Recorder().Recording && window && window->get_Macro() &&
               !window->get_Macro()->Steps.empty() && !window->get_Notice().empty() && !window->get_NoticeIsError();
    });
    road.Then("a key is bound in the key box", [&](GameController& game) {
        auto* box = Window()->get_KeyBox();
        // The box's key and modifiers are set before the event is raised, since the handler gets
        // the box and finds no key in the event itself.
        box->KeyCode = 'm';
        box->Modifiers = Ctrl;
        std::monostate none;
        box->HotkeyChanged.Raise(box, none);
        EXPECT_EQ(Window()->get_Notice(), u"Key saved. It runs this macro, with the assistant on.");
        return AssistantMacroKeys::HasKey(AssistantMacroKeys::Of(*GameWorld(game), *Window()->get_MacroName()));
    });
    road.Then("macros.xml holds the binding", [&](GameController&) {
        // The binding is stored under a prefix and the macro's name, and the prefix is this word
        // even while the window speaks English.
        return Read(ProfileManager::CharacterFolder / "macros.xml").find("Assistente: New macro") != std::string::npos;
    });
    road.Then("Run is clicked", [&](GameController& game) { return ClickButton(game, 24); });
    road.Then("the macro's use reaches the shard", [&](GameController&) {
        return Received(0x06).size() > usesBefore + 1;
    });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "") << "done: " << road.Done.size();
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(AssistantWindowRoadTest, TheEmptyScriptListsTextStaysClearOfTheNameLabelInBothLanguages) {
    bool more = false;
    // Declared outside the steps so that the Portuguese set in one of them stays in force for the
    // ones after it.
    std::optional<TestSupport::ScopedCulture> culture;
    // The empty list's text ends left of the name's label, wrapped inside the list when it must.
    const auto apart = [](const std::u16string& empty, const std::u16string& name) {
        const auto window = Window();
        if (!window || window->get_Tab() != VesmarAssistantGump::Tab::Scripts)
            return false;
        std::shared_ptr<Label> emptyText, nameLabel;
        for (const auto& label : window->FindControls<Label>()) {
            if (label->get_Text() == empty)
                emptyText = label;
            if (label->get_Text() == name)
                nameLabel = label;
        }
        // Until both labels are there the step waits, so the measurements below are made on a
        // complete tab.
        if (!emptyText || !nameLabel)
            return false;
        // A label of width 0 would pass the next check without proving it. With a text at 10 and
        // 150 wide, the name may start at 160 or further right.
        EXPECT_GT(emptyText->Width, 0);
        EXPECT_LE(emptyText->X + emptyText->Width, nameLabel->X)
            << "\"" << Utf::ToUtf8(empty) << "\" runs into \"" << Utf::ToUtf8(name) << "\"";
        return true;
    };
    road.Then("in the world with the top bar", [&](GameController& game) {
        return GameWorld(game) && Windows() && Windows()->GetGump<TopBarGump>();
    });
    road.Then("the bar's assistant button is clicked",
              [&](GameController& game) { return ClickBar(game, more); });
    road.Then("My scripts is clicked", [&](GameController& game) { return ClickTab(game, u"My scripts"); });
    road.Then("in English the empty list's text and Name lie apart",
              [&](GameController&) { return apart(u"No script kept yet.", u"Name"); });
    road.Then("in Portuguese, Routines is clicked", [&](GameController& game) {
        // A retry keeps the culture already set. The click still looks for the English caption,
        // and the next step finds its tab by the Portuguese text.
        if (!culture)
            culture.emplace("pt-BR");
        return ClickTab(game, u"Routines");
    });
    road.Then("and Meus scripts", [&](GameController& game) {
        return Window()->get_Tab() == VesmarAssistantGump::Tab::Routines && ClickTab(game, u"Meus scripts");
    });
    road.Then("the Portuguese text and Nome lie apart",
              [&](GameController&) { return apart(u"Nenhum script guardado ainda.", u"Nome"); });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "") << "done: " << road.Done.size();
}

} // namespace
