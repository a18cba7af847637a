// The road: the production program at its login screen with the snapshot harness on opens its
// window scenes with their sample data, through the game's own windows, over the fake world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Client.h"
#include "app/GameController.h"
#include "app/ShardRoad.h"
#include "app/SnapshotRoad.h"
#include "features/boss/VesmarBossGump.h"
#include "features/party/VesmarPartyGump.h"
#include "features/quests/VesmarQuestGump.h"
#include "features/pets/VesmarPetBarGump.h"
#include "game/PlayerMobile.h"
#include "game/managers/JournalManager.h"
#include "game/managers/PartyManager.h"
#include "gumps/HealthBarGump.h"
#include "gumps/JournalGump.h"
#include "gumps/QuestionGump.h"
#include "snapshot/VesmarSnapshot.h"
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
        if (auto label = std::dynamic_pointer_cast<Game::UI::Controls::Label>(child))
            texts.push_back(label->get_Text());
        Labels(*child, texts);
    }
}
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

    // The road ends only once the harness saved the run's last picture.
    void Saved(const std::string& image) {
        road.Then("the last picture saved", [path = folder / "out" / image](GameController&) {
            return std::filesystem::exists(path);
        });
    }
    template <typename T>
    static std::shared_ptr<T> Open() {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? windows->GetGump<T>() : nullptr;
    }
};

TEST_F(SnapshotScenesRoadTest, TheJournalPartyAndQuestionScenesOpenWithTheirSampleData) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "registro,registro-estreito,grupo,grupo-membro,pergunta-sair", 1);
    road.Then("the journal with the six lines in their hues", [](GameController&) {
        const auto journal = Open<JournalGump>();
        if (!journal)
            return false;
        const auto& entries = JournalManager::Entries();
        EXPECT_GE(entries.size(), 6u);
        std::vector<std::pair<std::u16string, std::uint16_t>> last;
        for (std::size_t i = entries.size() - 6; i < entries.size(); ++i)
            last.emplace_back(entries[i]->Text, entries[i]->Hue);
        const auto& sample = VesmarSnapshot::SampleJournal();
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(last[i], std::make_pair(sample[i].Text, sample[i].Hue)) << i;
        EXPECT_EQ(sample[3].Hue, 68);
        EXPECT_EQ(sample[4].Hue, 53);
        EXPECT_EQ(journal->X, 40);
        EXPECT_FALSE(journal->get_IsMinimized());
        return true;
    });
    road.Then("the narrow journal, 260 high", [](GameController&) {
        const auto journal = Open<JournalGump>();
        return journal && journal->Height == 260;
    });
    road.Then("the party led by the player", [](GameController& game) {
        const auto party = Open<VesmarPartyGump>();
        World* world = game.Context().CurrentWorld();
        if (!party || !world || !world->Player || !Shows(*party, u"Beatriz da Torre"))
            return false;
        EXPECT_EQ(world->PartyManager->Leader, world->Player->Serial);
        EXPECT_TRUE(Shows(*party, u"Joaquim Ferreiro"));
        EXPECT_TRUE(Shows(*party, u"Lia"));
        return true;
    });
    road.Then("then by the member 512", [](GameController& game) {
        World* world = game.Context().CurrentWorld();
        return Open<VesmarPartyGump>() && world->PartyManager->Leader == 512;
    });
    road.Then("the quit question", [](GameController&) {
        const auto question = Open<QuestionGump>();
        return question && question->get_Label();
    });
    Saved("pergunta-sair.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    for (const char* image : {"login.png", "registro.png", "registro-estreito.png", "grupo.png", "grupo-membro.png",
                              "pergunta-sair.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

TEST_F(SnapshotScenesRoadTest, TheBossAndPetScenesShowTheirSampleStates) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "barra-vida,boss-luta,boss-nome-longo,pets,pets-compacto,pets-vazio", 1);
    road.Then("seven health bars, one of a mobile gone", [](GameController& game) {
        const std::shared_ptr<UIManager> windows = Windows();
        World* world = game.Context().CurrentWorld();
        if (!windows || !world || !world->Player ||
            !windows->GetGump<Game::UI::Gumps::HealthBarGump>(world->Player->Serial))
            return false;
        std::int32_t bars = 0;
        for (const auto& window : windows->get_Gumps())
            bars += std::dynamic_pointer_cast<Game::UI::Gumps::HealthBarGump>(window) && !window->get_IsDisposed();
        EXPECT_EQ(bars, 7);
        EXPECT_EQ(world->Player->Hits, 38);
        EXPECT_EQ(world->FindMobile(0xF30006), nullptr);
        const auto bar = windows->GetGump<Game::UI::Gumps::HealthBarGump>(0xF30002);
        EXPECT_TRUE(bar && bar->X == 660 + 2 * 150 && bar->Y == 20);
        return true;
    });
    road.Then("the boss with its title and call", [](GameController&) {
        const auto boss = Open<VesmarBossGump>();
        return boss && Shows(*boss, u"Gorvath") && Shows(*boss, u"Chamado das Profundezas");
    });
    road.Then("the long name, cut to fit", [](GameController&) {
        const auto boss = Open<VesmarBossGump>();
        return boss && Shows(*boss, u"Azaroth") && !Shows(*boss, u"Gorvath");
    });
    road.Then("the pet bar with its five pets", [](GameController&) {
        const auto bar = Open<VesmarPetBarGump>();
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
    const auto mode = [](std::uint8_t wanted) {
        const auto quest = Open<VesmarQuestGump>();
        return quest && !quest->get_IsDisposed() && quest->get_Window().Mode == wanted ? quest : nullptr;
    };
    road.Then("the delivery offered by its giver", [mode](GameController&) {
        const auto quest = mode(Packet::Offer);
        if (!quest)
            return false;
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
        if (!quest || quest->get_Window().Quests.empty())
            return false;
        EXPECT_EQ(quest->get_Selected(), VesmarQuestMock::Hunt);
        EXPECT_TRUE(quest->get_JournalList());
        EXPECT_TRUE(Shows(*quest, u"Lobos da Serra"));
        return true;
    });
    road.Then("and the empty journal", [mode](GameController&) {
        const auto quest = mode(Packet::Journal);
        return quest && quest->get_Window().Quests.empty() && !Shows(*quest, u"Lobos da Serra");
    });
    Saved("diario-vazio.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    for (const char* image : {"missao-oferta.png", "missao-entrega.png", "diario.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

} // namespace
