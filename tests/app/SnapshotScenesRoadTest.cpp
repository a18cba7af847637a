// The road: the production program at its login screen with the snapshot harness on opens its
// window scenes with their sample data, through the game's own windows, over the fake world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/Client.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/ShardRoad.h"
#include "app/SnapshotRoad.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/boss/VesmarBossGump.h"
#include "features/craft/VesmarCraft.h"
#include "features/craft/VesmarCraftGump.h"
#include "features/craft/VesmarCraftMarkGump.h"
#include "features/party/VesmarPartyGump.h"
#include "features/pets/VesmarPetBarGump.h"
#include "features/quests/VesmarQuestGump.h"
#include "features/quests/VesmarTutorialGump.h"
#include "features/skills/VesmarSkillsGump.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/managers/JournalManager.h"
#include "game/managers/PartyManager.h"
#include "gumps/HealthBarGump.h"
#include "gumps/JournalGump.h"
#include "gumps/QuestionGump.h"
#include "packets/PacketHandlers.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarCraftMock.h"
#include "snapshot/scenes/VesmarQuestMock.h"
#include "support/TestLoginShard.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"

namespace {

using TestSupport::TestLoginShard;
using Game::UI::Controls::Control;

// Every label's text in the window, depth first.
void Labels(const Control& control, std::vector<std::u16string>& texts) {
    for (const auto& child : control.get_Children()) {
        // A label is also searched for children of its own, since the recursion below does not
        // depend on the cast.
        if (auto label = std::dynamic_pointer_cast<Game::UI::Controls::Label>(child))
            texts.push_back(label->get_Text());
        Labels(*child, texts);
    }
}
// Looks for the text inside one label at a time. A phrase wrapped over two labels is not found, so
// callers should pass a short piece that stays on one line.
bool Shows(const Control& control, const std::u16string& text) {
    std::vector<std::u16string> texts;
    Labels(control, texts);
    for (const std::u16string& shown : texts)
        if (shown.find(text) != std::u16string::npos)
            return true;
    return false;
}

class SnapshotScenesRoadTest : public AppTest::SnapshotRoadTest {
protected:
    SnapshotScenesRoadTest() : SnapshotRoadTest("snapshot-scenes-road", Account(TestLoginShard::Dressed("Ardan", false))) {}
};

// As in the other tests here, the queued steps follow the order of the scene names, and
// Client::Run plays them. Each step has to recognise its own scene, because the window of the
// scene before may still be open.
TEST_F(SnapshotScenesRoadTest, TheJournalPartyAndQuestionScenesOpenWithTheirSampleData) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "registro,registro-estreito,grupo,grupo-membro,pergunta-sair", 1);
    road.Then("the journal with the six lines in their hues", [](GameController&) {
        const auto journal = Open<JournalGump>();
        if (!journal)
            return false;
        const auto& entries = JournalManager::Entries();
        EXPECT_GE(entries.size(), 6u);
        std::vector<std::pair<std::u16string, std::uint16_t>> last;
        // Only the tail is compared, since other lines may have reached the journal earlier. With
        // nine entries, indices 3 to 8 are taken and matched in order with samples 0 to 5.
        for (std::size_t i = entries.size() - 6; i < entries.size(); ++i)
            last.emplace_back(entries[i]->Text, entries[i]->Hue);
        const auto& sample = VesmarSnapshot::SampleJournal();
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(last[i], std::make_pair(sample[i].Text, sample[i].Hue)) << i;
        // Pins two hues of the sample itself; the loop above would still pass if the sample and
        // the journal changed together.
        EXPECT_EQ(sample[3].Hue, 68);
        EXPECT_EQ(sample[4].Hue, 53);
        EXPECT_EQ(journal->X, 40);
        EXPECT_FALSE(journal->get_IsMinimized());
        return true;
    });
    road.Then("the narrow journal, 260 high", [](GameController&) {
        const auto journal = Open<JournalGump>();
        // The same window type serves both journal scenes, so the height is what marks this one.
        return journal && journal->Height == 260;
    });
    road.Then("the party led by the player", [](GameController& game) {
        const auto party = Open<VesmarPartyGump>();
        World* world = game.Context().CurrentWorld();
        // Waits for a member's name and not just for the window, which may be open before its rows
        // are filled.
        if (!party || !world || !world->Player || !Shows(*party, u"Beatriz da Torre"))
            return false;
        EXPECT_EQ(world->PartyManager->Leader, world->Player->Serial);
        EXPECT_TRUE(Shows(*party, u"Joaquim Ferreiro"));
        EXPECT_TRUE(Shows(*party, u"Lia"));
        return true;
    });
    road.Then("then by the member 512", [](GameController& game) {
        World* world = game.Context().CurrentWorld();
        // The party window is already open from the previous scene; the change of leader is the
        // sign that this one has begun.
        return Open<VesmarPartyGump>() && world->PartyManager->Leader == 512;
    });
    road.Then("the quit question", [](GameController&) {
        const auto question = Open<QuestionGump>();
        return question && question->get_Label();
    });
    Saved("pergunta-sair.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    // The list includes login.png although no scene asks for it: the harness also saves the login
    // screen.
    for (const char* image : {"login.png", "registro.png", "registro-estreito.png", "grupo.png", "grupo-membro.png",
                              "pergunta-sair.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

TEST_F(SnapshotScenesRoadTest, TheBossAndPetScenesShowTheirSampleStates) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "barra-vida,boss-luta,boss-nome-longo,pets,pets-compacto,pets-vazio", 1);
    road.Then("seven health bars, one of a mobile gone", [](GameController& game) {
        const std::shared_ptr<UIManager> windows = Windows();
        World* world = game.Context().CurrentWorld();
        // The player's own bar is the signal that the scene is set up; the count below is then
        // checked once.
        if (!windows || !world || !world->Player ||
            !windows->GetGump<Game::UI::Gumps::HealthBarGump>(world->Player->Serial))
            return false;
        std::int32_t bars = 0;
        // The condition is a bool added as 0 or 1, so windows of other types and disposed bars add
        // nothing.
        for (const auto& window : windows->get_Gumps())
            bars += std::dynamic_pointer_cast<Game::UI::Gumps::HealthBarGump>(window) && !window->get_IsDisposed();
        EXPECT_EQ(bars, 7);
        EXPECT_EQ(world->Player->Hits, 38);
        // The mobile must be missing from the world while the count above still stands at seven.
        EXPECT_EQ(world->FindMobile(0xF30006), nullptr);
        const auto bar = windows->GetGump<Game::UI::Gumps::HealthBarGump>(0xF30002);
        // Bars stand 150 apart from X 660, so this one, two places along, is at 960.
        EXPECT_TRUE(bar && bar->X == 660 + 2 * 150 && bar->Y == 20);
        return true;
    });
    road.Then("the boss with its title and call", [](GameController&) {
        const auto boss = Open<VesmarBossGump>();
        return boss && Shows(*boss, u"Gorvath") && Shows(*boss, u"Chamado das Profundezas");
    });
    road.Then("the long name, cut to fit", [](GameController&) {
        const auto boss = Open<VesmarBossGump>();
        // The same window type showed the previous boss, so the old name must be gone as well as
        // the new one present. Only a piece of the long name is sought, because the rest may be
        // cut.
        return boss && Shows(*boss, u"Azaroth") && !Shows(*boss, u"Gorvath");
    });
    road.Then("the pet bar with its five pets", [](GameController&) {
        const auto bar = Open<VesmarPetBarGump>();
        // One pet's name stands for a filled bar; the later empty scene uses the absence of the
        // same name.
        if (!bar || !Shows(*bar, u"Trovão"))
            return false;
        EXPECT_EQ(bar->X, 60);
        EXPECT_FALSE(bar->get_Compact());
        return true;
    });
    road.Then("compact", [](GameController&) {
        const auto bar = Open<VesmarPetBarGump>();
        return bar && bar->get_Compact();
    });
    road.Then("and empty", [](GameController&) {
        const auto bar = Open<VesmarPetBarGump>();
        // Both conditions are needed: the compact form must be undone and the pets gone, or the
        // bar of an earlier scene would pass.
        return bar && !bar->get_Compact() && !Shows(*bar, u"Trovão");
    });
    Saved("pets-vazio.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    for (const char* image : {"boss-luta.png", "boss-nome-longo.png", "pets.png", "pets-compacto.png", "pets-vazio.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

TEST_F(SnapshotScenesRoadTest, TheQuestScenesOpenTheQuestWindowWithTheSampleQuests) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "missao-oferta,missao-entrega,diario,diario-vazio", 1);
    using Packet = VesmarQuestPacket;
    // Returns the quest window only when it is in the wanted mode, otherwise null. The steps
    // capture this lambda by value because they outlive the statement that queues them.
    const auto mode = [](std::uint8_t wanted) {
        const auto quest = Open<VesmarQuestGump>();
        return quest && !quest->get_IsDisposed() && quest->get_Window().Mode == wanted ? quest : nullptr;
    };
    road.Then("the delivery offered by its giver", [mode](GameController&) {
        const auto quest = mode(Packet::Offer);
        if (!quest)
            return false;
        // Compares the whole window data with the sample, so a field that gets lost on the way
        // fails here even if no label shows it.
        EXPECT_EQ(quest->get_Window(), *VesmarQuestMock::For("missao-oferta"));
        EXPECT_TRUE(Shows(*quest, u"Entrega ao Farol"));
        EXPECT_TRUE(Shows(*quest, u"Dona Benta"));
        return true;
    });
    road.Then("handed in with the recipient's thanks", [mode](GameController&) {
        const auto quest = mode(Packet::Ready);
        return quest && Shows(*quest, u"Faroleiro Anselmo");
    });
    road.Then("the journal with the hunt selected", [mode](GameController&) {
        const auto quest = mode(Packet::Journal);
        // Both journal scenes share one mode; a filled quest list tells this one from the empty
        // one after it.
        if (!quest || quest->get_Window().Quests.empty())
            return false;
        EXPECT_EQ(quest->get_Selected(), VesmarQuestMock::Hunt);
        EXPECT_TRUE(quest->get_JournalList());
        EXPECT_TRUE(Shows(*quest, u"Lobos da Serra"));
        return true;
    });
    road.Then("and the empty journal", [mode](GameController&) {
        const auto quest = mode(Packet::Journal);
        // Checks the data and the labels separately, since a window could take the empty list and
        // still show its old rows.
        return quest && quest->get_Window().Quests.empty() && !Shows(*quest, u"Lobos da Serra");
    });
    Saved("diario-vazio.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    for (const char* image : {"missao-oferta.png", "missao-entrega.png", "diario.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

TEST_F(SnapshotScenesRoadTest, TheCraftScenesOpenTheCraftingWindowOnTheSampleBook) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "craft,craft-busca,craft-progresso,craft-marca", 1);
    // Gives null while there is no window manager, and each step tests the result before using it.
    const auto open = [] {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? VesmarCraftGump::Open(*windows) : nullptr;
    };
    road.Then("the book with the made notice, the metal shield chosen and favoured", [open](GameController&) {
        const auto craft = open();
        // The notice is what marks the first scene; the search scene expects it to be empty.
        if (!craft || craft->get_Book().Notice.empty())
            return false;
        EXPECT_EQ(craft->get_Book(), *VesmarCraftMock::For("craft"));
        EXPECT_EQ(craft->get_Category(), 0);
        // The key is made of the craft, a number and the item name, so a selection on another row
        // gives a different key.
        EXPECT_EQ(craft->get_SelectedKey(), VesmarCraft::Key(u"Ferraria", 7030, u"Escudo de metal"));
        const Profile* profile = ProfileManager::Current.get();
        // Favourites are kept in the profile as one narrow string, so the entry is searched for
        // inside it and other favourites do not disturb the check.
        EXPECT_TRUE(profile && profile->VesmarCraftFavorites.find("Escudo de metal") != std::string::npos);
        return true;
    });
    road.Then("the accented search among the makeable blades", [open](GameController&) {
        const auto craft = open();
        // The accent in the search text is deliberate: the rows are then expected to match with
        // accents folded.
        if (!craft || craft->get_SearchText() != u"espáda")
            return false;
        EXPECT_TRUE(craft->get_OnlyMakeable());
        EXPECT_TRUE(craft->get_Book().Notice.empty());
        // The swords match the search with the accent folded.
        for (const std::int32_t index : craft->Visible())
            EXPECT_TRUE(VesmarCraft::Matches(craft->RowAt(index)->Name, u"espáda"));
        // The loop above passes without a single check when no row is visible, so this line makes
        // sure that there was something to compare.
        EXPECT_FALSE(craft->Visible().empty());
        return true;
    });
    road.Then("a dagger being made", [open](GameController&) {
        const auto craft = open();
        // The busy state marks this scene, since the crafting window itself has been open since
        // the first one.
        if (!craft || !craft->get_Busy())
            return false;
        EXPECT_EQ(craft->get_Category(), 4);
        EXPECT_EQ(craft->get_SelectedKey(), VesmarCraft::Key(u"Ferraria", 3921, u"Adaga"));
        return true;
    });
    road.Then("the maker's mark question over the broadsword", [open](GameController&) {
        const auto mark = Open<VesmarCraftMarkGump>();
        const auto craft = open();
        // Both windows are required: the question gives the item's name, and the crafting window
        // behind it must have the same item selected.
        if (!mark || mark->get_IsDisposed() || !craft)
            return false;
        EXPECT_EQ(craft->get_SelectedKey(), VesmarCraft::Key(u"Ferraria", 3934, u"Espada larga"));
        EXPECT_TRUE(Shows(*mark, u"Espada larga"));
        return true;
    });
    Saved("craft-marca.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    for (const char* image : {"craft.png", "craft-busca.png", "craft-progresso.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

TEST_F(SnapshotScenesRoadTest, TheSkillsAndTrackerScenesShowTheSeededSkillsAndTheTrackerStep) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "pericias,pericias-fim,rastreador,rastreador-recolhido", 1);
    const auto skills = [] {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? VesmarSkillsGump::Open(*windows) : nullptr;
    };
    road.Then("the skills at their seeded values, the first group folded", [skills](GameController& game) {
        const auto window = skills();
        World* world = game.Context().CurrentWorld();
        // The set must be exactly group 0. The next scene folds groups 0 to 3, so a mere test for
        // group 0 would fit both.
        if (!window || window->get_Collapsed() != std::set<std::int32_t>{0} || !world || !world->Player)
            return false;
        const auto& player = world->Player->Skills;
        EXPECT_GT(player.size(), 46u);
        // The standard fixes the output of mt19937 for a given seed, so seed 7 yields the same
        // samples on every platform. One generator serves the whole loop, which makes each value
        // depend on the calls before it.
        std::mt19937 generator(7);
        for (std::size_t i = 0; i < player.size(); ++i) {
            // Drawn for every index, also where the player has no skill, because skipping a call
            // would shift the values of all later skills.
            const VesmarSnapshot::SampleSkill sample = VesmarSnapshot::SkillSample(std::int32_t(i), generator);
            if (player[i]) {
                EXPECT_EQ(player[i]->Value, sample.Value) << i;
            }
        }
        if (player.size() > 46 && player[0] && player[46]) {
            // Values are in tenths: 1000 stands for 100.0 and the cap of 1200 for 120.0.
            EXPECT_EQ(player[0]->Value, 1000);
            EXPECT_EQ(player[0]->Cap, 1200);
            const VesmarSkills* state = window->SkillsState();
            EXPECT_TRUE(state && state->IsShown(51) && !state->IsShown(50));
            // The stored tenths are divided by ten before the call, so 495 would go in as 49.5.
            // The expected result is negative: a loss of half a point.
            EXPECT_FLOAT_EQ(state->Gained(world->Player->Serial, 46, player[46]->Value / 10.0f), -0.5f);
        }
        return true;
    });
    road.Then("then groups 0 to 3 folded", [skills](GameController&) {
        const auto window = skills();
        return window && window->get_Collapsed() == std::set<std::int32_t>{0, 1, 2, 3};
    });
    road.Then("the tracker with its step", [](GameController& game) {
        const auto panel = Open<VesmarTutorialGump>();
        const VesmarTutorial& tutorial = Features(game).Tutorial;
        // The step data is tested before it is read below, as the panel may be open without a
        // current step.
        if (!panel || panel->get_IsDisposed() || !tutorial.Current)
            return false;
        EXPECT_EQ(*tutorial.Current, VesmarQuestMock::Tracker());
        EXPECT_FALSE(tutorial.Collapsed);
        EXPECT_TRUE(Shows(*panel, VesmarQuestMock::Tracker().Title));
        return true;
    });
    road.Then("then folded, in the profile too", [](GameController& game) {
        const Profile* profile = ProfileManager::Current.get();
        // The folded state has to reach both the running feature and the profile, which are held
        // apart; the step waits until the two agree.
        return Features(game).Tutorial.Collapsed && profile && profile->VesmarTrackerFolded;
    });
    Saved("rastreador-recolhido.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    // The pictures of the earlier scenes are checked after the run, while the last one was already
    // awaited by the road.
    for (const char* image : {"pericias.png", "pericias-fim.png", "rastreador.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

} // namespace
