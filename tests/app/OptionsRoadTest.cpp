// The road of the settings window over the local test shard: after login the actions open the
// window on a page and only raise it afterwards; a sound volume changed on the Sound page and a
// click on Apply reach the audio manager and profile.json, which a fresh load reads back; the house
// contents switch reaches the shard once, and the counter bar opens through the registry. The page
// list opens the ignore list window, whose target adds a character whose speech then never shows
// over his head, and whose remove button lets the character be heard again; closing it writes
// ignore_list.xml.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/ProfileJsonContext.h"
#include "config/ConfigurationResolver.h"
#include "config/ProfileManager.h"
#include "game/AudioManager.h"
#include "game/GameActions.h"
#include "game/Mobile.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/IgnoreManager.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/CounterBarGump.h"
#include "gumps/IgnoreManagerGump.h"
#include "gumps/OptionsGump.h"
#include "base/sounds/EOSound.h"
#include "platform/Event.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarSlider.h"

namespace {

using Game::UI::Gumps::IgnoreManagerGump;
using Game::UI::Gumps::OptionsGump;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

// The serial must be that of TestLoginShard::SampleMobile: the first step waits for it in
// World::Mobiles, and the speech packets name it as the speaker.
constexpr std::uint32_t Brann = 0x00000B01;

// Static data for the fixture's constructor, which hands it to the shard before any step runs. The
// assignment replaces the whole mobile list, so the neighbour is its one entry.
TestLoginShard::Options WithNeighbour() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.mobiles = {TestLoginShard::SampleMobile()};
    return options;
}

class OptionsRoadTest : public AppTest::ShardRoadTest {
protected:
    OptionsRoadTest() : ShardRoadTest("options-road", WithNeighbour()) {}

    template <typename T>
    static std::shared_ptr<T> Open() {
        // The manager itself may be gone or not yet there, and a disposed window may still be
        // listed; both come out as null, which lets a step use the result as its condition.
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<T>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // Compares the whole text, so an entry "after psst" does not count towards "psst".
    static std::size_t Count(std::u16string_view text) {
        const auto& entries = JournalManager::Entries();
        return std::size_t(std::count_if(entries.begin(), entries.end(),
                                         [&](const auto& entry) { return entry->Text == text; }));
    }
    // The neighbour's overhead texts of the words.
    static std::size_t Overhead(World& world, std::u16string_view text) {
        // An unknown neighbour and one without a text container both give 0. A zero therefore says
        // nothing about whether speech has arrived yet; the caller has to establish that first.
        const auto found = world.Mobiles.find(Brann);
        if (found == world.Mobiles.end() || !found->second->TextContainer)
            return 0;
        std::size_t count = 0;
        // The container is a linked list of plain LinkedObject nodes, hence the cast to reach
        // Text. Each comparison adds 0 or 1 to the count.
        for (LinkedObject* node = found->second->TextContainer->FirstChild; node; node = node->Next)
            count += static_cast<TextObject*>(node)->Text == text;
        return count;
    }
    // Searches the window it is given, so the caller must already have checked that one is open.
    // Null when no button has id 2.
    static std::shared_ptr<Game::UI::Controls::VesmarButton> ApplyButton(const OptionsGump& window) {
        for (const auto& button : window.FindControls<Game::UI::Controls::VesmarButton>())
            if (button->ButtonId == 2)
                return button;
        return nullptr;
    }
};

TEST_F(OptionsRoadTest, TheSettingsWindowAppliesASoundVolumeAndTheIgnoreListSilencesACharacter) {
    // The steps below capture these locals by reference. That holds because Client::Run, which
    // plays the road, is called at the end of this same function while they are still alive.
    World* world = nullptr;
    std::shared_ptr<AudioManager> audio;
    road.Then("the game scene with the neighbour", [&](GameController& game) {
        world = GameWorld(game);
        // Later steps need the concrete AudioManager to look at the playing sounds; the cast gives
        // null for another kind of audio service, and the step then does not pass.
        audio = std::dynamic_pointer_cast<AudioManager>(game.Services().audio);
        return world && ProfileManager::Current && world->Mobiles.contains(Brann) && audio;
    });
    road.Then("the actions open the settings window on the Sound page", [&](GameController& game) {
        // Set before the window is built, so that the later 35 is a real change and a lower
        // volume.
        ProfileManager::Current->SoundVolume = 100;
        GameActions::OpenSettings(*world, OptionsGump::Sound);
        const auto window = Open<OptionsGump>();
        if (!window)
            return false;
        const Platform::Rectangle client = game.get_ClientBounds();
        EXPECT_EQ(window->ActivePage, OptionsGump::Sound);
        // The window is centred by a half width of 300 but never starts left of the client area: a
        // client 1000 wide gives 500 - 300 = 200, one 500 wide gives 250 - 300 = -50 and so 0.
        EXPECT_EQ(window->get_OwnPlace().x, std::max(0, client.width / 2 - 300));
        // Either the left edge is inside the client area or the window reaches its right edge.
        // With X = -20, Width = 700 and a client 640 wide the second half holds, since 680 >= 640.
        EXPECT_TRUE(window->X >= 0 || window->X + window->Width >= client.width) << "shown in view";
        EXPECT_TRUE(GameActions::Windows().IsOpen(IGameWindows::Kind::Options));
        return true;
    });
    road.Then("opening it again raises it on its own page", [&](GameController&) {
        // Asks for a different page on purpose: the page counts when the window is created, while
        // an open window keeps the one it shows, so ActivePage must still be Sound.
        GameActions::OpenSettings(*world, OptionsGump::Tooltip);
        const std::shared_ptr<UIManager> windows = Windows();
        std::size_t open = 0;
        // Disposed windows are left out, as the manager may still list them; the cast picks out
        // the settings windows among all gumps.
        for (const auto& window : windows->get_Gumps())
            open += dynamic_cast<OptionsGump*>(window.get()) && !window->get_IsDisposed();
        EXPECT_EQ(open, 1u);
        EXPECT_EQ(Open<OptionsGump>()->ActivePage, OptionsGump::Sound);
        // The front of the manager's list is the raised window.
        EXPECT_EQ(windows->get_Gumps().front(), Open<OptionsGump>());
        return true;
    });
    float loud = 0;
    road.Then("a bell rings while the sound volume slider goes down", [&](GameController&) {
        // The bell has to be playing before Apply, because the point is that the new volume
        // reaches a sound already under way. Its volume is kept in loud for the comparison after
        // the click.
        audio->PlaySound(SampleGameFolder::BellSound);
        if (audio->get_PlayingSounds().empty())
            return false;
        loud = audio->get_PlayingSounds().back()->get_Volume();
        Open<OptionsGump>()->Option<Game::UI::Controls::VesmarSlider>("SoundVolume")->set_Value(35);
        return true;
    });
    // Goes through a real click rather than a call of the handler, so the button's hit area and
    // its event are tested as well.
    road.Then("a click on Apply", [&](GameController& game) { return ClickOn(game, *ApplyButton(*Open<OptionsGump>())); });
    road.Then("the audio manager plays at the new volume", [&](GameController&) {
        EXPECT_EQ(ProfileManager::Current->SoundVolume, 35);
        const auto& playing = audio->get_PlayingSounds();
        // The bell may have ended by now, and then there is nothing to compare; if a sound still
        // plays, it must be quieter than before.
        EXPECT_TRUE(playing.empty() || playing.back()->get_Volume() < loud);
        return true;
    });
    road.Then("profile.json holds the new volume", [](GameController&) {
        // Reads the file anew instead of asking ProfileManager::Current, which already holds 35
        // and would hide a save that never happened. A file that cannot be loaded does not pass.
        const auto read = ConfigurationResolver::TryLoad(ProfileManager::CharacterFolder / "profile.json",
                                                         ProfileJsonContext::get_Profile(), false);
        return read && read->SoundVolume == 35;
    });

    road.Then("showing house contents tells the shard once", [](GameController&) {
        // The opposite of the current setting is taken once, before either call. The first call is
        // thus a change, and the second repeats the same value and must send nothing.
        const bool show = !ProfileManager::Current->ShowHouseContent;
        Open<OptionsGump>()->ApplyShowHouseContent(show);
        Open<OptionsGump>()->ApplyShowHouseContent(show);
        return true;
    });
    // Exactly one packet is asked for: a second one from the repeated call would make the size 2.
    road.Then("the shard hears 0xFB", [this](GameController&) { return Received(0xFB).size() == 1; });
    road.Then("switching the counter bar on opens it through the registry", [](GameController&) {
        // The profile is changed before each call, since ApplyCounterBar takes the wanted state
        // from there. Its argument is the opposite of the new setting both times: false when
        // switching on, true when switching off.
        ProfileManager::Current->CounterBarEnabled = true;
        Open<OptionsGump>()->ApplyCounterBar(false);
        const auto bar = Open<Game::UI::Gumps::CounterBarGump>();
        if (!bar)
            return false;
        EXPECT_EQ(bar->X, 200);
        EXPECT_TRUE(GameActions::Windows().IsOpen(IGameWindows::Kind::CounterBar));
        ProfileManager::Current->CounterBarEnabled = false;
        Open<OptionsGump>()->ApplyCounterBar(true);
        // Switching off hides the bar, and the pointer taken above still refers to that same bar.
        EXPECT_FALSE(bar->IsVisible);
        return true;
    });
    road.Then("the page list opens the ignore list window", [&](GameController& game) {
        const auto entries = Open<OptionsGump>()->FindControls<Game::UI::Controls::NiceButton>();
        // The page list entry is known by its Parameter. It must exist, as the click below
        // dereferences the iterator and then the pointer in it.
        const auto entry = std::find_if(entries.begin(), entries.end(), [](const auto& button) {
            return button->Parameter == OptionsGump::IgnoreListButton;
        });
        // Keeps a repeated run of this step from clicking again, which would replace the window
        // that the first click opened.
        if (!Open<IgnoreManagerGump>())
            ClickOn(game, **entry);
        return Open<IgnoreManagerGump>() != nullptr;
    });
    road.Then("the entry again replaces it with a new one", [](GameController&) {
        // Held for the whole step, so the old window can still be asked whether it was disposed.
        // It also keeps its address in use, so the comparison at the end cannot be fooled by a new
        // window at the same place.
        const auto first = Open<IgnoreManagerGump>();
        Open<OptionsGump>()->OnButtonClick(OptionsGump::IgnoreListButton);
        std::size_t open = 0;
        for (const auto& window : Windows()->get_Gumps())
            open += dynamic_cast<IgnoreManagerGump*>(window.get()) && !window->get_IsDisposed();
        EXPECT_EQ(open, 1u);
        EXPECT_TRUE(first->get_IsDisposed());
        return Open<IgnoreManagerGump>() != first;
    });
    road.Then("its add button puts up the ignore cursor", [&](GameController& game) {
        const auto window = Open<IgnoreManagerGump>();
        const auto buttons = window->FindControls<Game::UI::Controls::NiceButton>();
        // The add button is the first NiceButton of the window. Once the cursor is up the click is
        // skipped, so a repeated run leaves the targeting alone.
        if (!world->TargetManager->IsTargeting)
            ClickOn(game, *buttons.at(0));
        return world->TargetManager->IsTargeting &&
               world->TargetManager->TargetingState == TargetingKind::IgnorePlayer;
    });
    road.Then("the neighbour is picked and listed", [&](GameController&) {
        world->TargetManager->Target(Brann);
        const auto window = Open<IgnoreManagerGump>();
        // An update by hand between the pick and the count, so the rows are read from a window
        // that has seen the new entry.
        window->Update();
        const auto rows = window->get_Area()->FindControls<IgnoreManagerGump::IgnoreListControl>();
        EXPECT_TRUE(window->Changed);
        return world->IgnoreManager->IsIgnored(u"Brann") && rows.size() == 1;
    });
    road.Then("the ignored neighbour speaks, then the system", [this](GameController&) {
        // The order matters: the shard's bytes arrive in the order sent, so once the system's line
        // is in the journal the neighbour's words before it have been handled too.
        shard.SendToGame(0, TestLoginShard::Talk(Brann, 0, "Brann", "psst"));
        shard.SendToGame(0, TestLoginShard::Talk(0xFFFFFFFF, 1, "System", "after psst"));
        return true;
    });
    road.Then("the system is heard but the neighbour's words never show over him", [&](GameController&) {
        // Without this wait the zero below would also hold while the speech is still on its way.
        if (Count(u"after psst") == 0)
            return false;
        EXPECT_EQ(Overhead(*world, u"psst"), 0u);
        return true;
    });
    road.Then("the row's button removes the neighbour", [&](GameController&) {
        const auto window = Open<IgnoreManagerGump>();
        const auto rows = window->get_Area()->FindControls<IgnoreManagerGump::IgnoreListControl>();
        rows.at(0)->OnButtonClick(IgnoreManagerGump::IgnoreListControl::RemoveButton);
        return !world->IgnoreManager->IsIgnored(u"Brann");
    });
    road.Then("closing the window writes the list", [&](GameController&) {
        // Disposing is what saves the list. The check asks for the file alone, not for its
        // contents.
        Open<IgnoreManagerGump>()->Dispose();
        return std::filesystem::exists(ProfileManager::CharacterFolder / "ignore_list.xml");
    });
    road.Then("the neighbour speaks again", [this](GameController&) {
        // Other words than before, so the count of 1 cannot come from the earlier speech.
        shard.SendToGame(0, TestLoginShard::Talk(Brann, 0, "Brann", "heard now"));
        return true;
    });
    road.Then("and is heard over his head", [&](GameController&) { return Overhead(*world, u"heard now") == 1; });

    // Up to here the steps were merely queued; this call runs the client and plays them. The two
    // checks after it therefore cover the whole road.
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
