// VesmarQuestMock: the sample quests, their givers and rewards.
#include "snapshot/scenes/VesmarQuestMock.h"

#include <algorithm>

namespace {

using Packet = VesmarQuestPacket;

// The serial of the sample giver; the windows answer it, which with the fake world goes nowhere.
constexpr std::uint32_t Giver = 0x7FFFFFE0;
// Shared by each sample window, like Giver, so the quest scenes differ only in mode, texts and
// quests.
constexpr std::uint32_t WindowId = 0x5251;

// The three rows have different shapes: a number with an amount of 500, a number with its second
// field set and an amount of 1, and a plain text whose three numbers are all zero.
std::vector<Packet::Reward> Rewards() {
    return {
        {3821, 0, 500, u"Moedas de ouro"},
        {0x0E76, 0x481, 1, u"Bolsa do Faroleiro"},
        {0, 0, 0, u"Bênção de Santa Clara (uma hora de sorte no mar)"},
    };
}

// The delivery with `delivered` of its three crates taken to the lighthouse.
Packet::Quest DeliveryQuest(std::int32_t delivered) {
    Packet::Quest quest;
    quest.Number = VesmarQuestMock::Delivery;
    quest.Flags = 1;
    quest.Category = u"Porto de Vesmar";
    quest.Name = u"Entrega ao Farol";
    quest.Story = u"O faroleiro está sem mantimentos desde a última tempestade. Leve até ele as três caixas de "
                  u"peixe salgado que estão no armazém do porto, antes que o óleo da lanterna se acabe.";
    quest.TurnIn = u"Dona Benta, no cais";
    quest.Seconds = 3600;
    // `delivered` is spread over the crates in order, one each. With 1 the counts are 1, 0, 0;
    // with 2 they are 1, 1, 0; with 3 they are 1, 1, 1. Keep it between 0 and 3: nothing clamps
    // it, so 4 would give the last crate 2 of 1.
    quest.Objectives = {
        {2, std::min(delivered, 1), 1, u"Caixa de peixe salgado", u"Faroleiro Anselmo"},
        {2, std::min(delivered, 2) - std::min(delivered, 1), 1, u"Caixa de biscoitos", u"Faroleiro Anselmo"},
        {2, std::max(delivered - 2, 0), 1, u"Barril de óleo", u"Faroleiro Anselmo"},
    };
    quest.Rewards = Rewards();
    quest.Marks = {{1467, 1570, 0}};
    return quest;
}

// A quest of one objective and one reward.
Packet::Quest Simple(std::uint32_t number, std::u16string category, std::u16string name, std::u16string story,
                     std::u16string turnIn, Packet::Objective objective, Packet::Reward reward) {
    // Flags, Seconds and Marks are not set here and keep the defaults of Packet::Quest; only the
    // delivery fills them.
    Packet::Quest quest;
    quest.Number = number;
    quest.Category = std::move(category);
    quest.Name = std::move(name);
    quest.Story = std::move(story);
    quest.TurnIn = std::move(turnIn);
    quest.Objectives = {std::move(objective)};
    quest.Rewards = {std::move(reward)};
    return quest;
}

// Half-way state: 6 of the 10 wolves are done, so a list with this quest shows a partial count.
Packet::Quest HuntQuest() {
    return Simple(VesmarQuestMock::Hunt, u"Caça", u"Lobos da Serra",
                  u"Os lobos da serra atacam os rebanhos toda noite. Cace dez deles e traga a prova ao pastor.",
                  u"Pastor Tomé", {1, 6, 10, u"Lobo cinzento", u""}, {3821, 0, 250, u"Moedas de ouro"});
}

// Nothing done yet, 0 of 1, and the reward is a text alone, with its three numbers zero.
Packet::Quest JourneyQuest() {
    return Simple(VesmarQuestMock::Journey, u"Viagem", u"Além do Portão Lunar",
                  u"Atravesse o portão lunar da clareira e descubra o que há do outro lado.", u"Maga Isolda",
                  {5, 0, 1, u"Portão lunar da clareira", u""}, {0, 0, 0, u"Bênção da Lua"});
}

// Takes its texts and quests by value and moves them in, so the scenes can pass temporaries
// without a second copy.
Packet::Window Window(std::uint8_t mode, std::u16string npc, std::u16string says, std::vector<Packet::Quest> quests) {
    Packet::Window window;
    window.Serial = Giver;
    window.Id = WindowId;
    window.Mode = mode;
    window.Npc = std::move(npc);
    window.Says = std::move(says);
    window.Quests = std::move(quests);
    return window;
}

} // namespace

// The comparison is exact, case included. A name that matches no branch ends at nullopt, which
// differs from the window with no quests that "diario-vazio" returns.
std::optional<VesmarQuestPacket::Window> VesmarQuestMock::For(std::string_view scene) {
    if (scene == "missao-oferta")
        return Window(Packet::Offer, u"Dona Benta",
                      u"Ah, viajante! Você parece ter pernas fortes. Pode me fazer um favor?", {DeliveryQuest(0)});
    // The giver's words say two crates are missing, which fits one delivered out of three; change
    // the text and the argument together.
    if (scene == "missao-andamento")
        return Window(Packet::Underway, u"Dona Benta",
                      u"Ainda faltam duas caixas! O faroleiro não pode esperar muito.", {DeliveryQuest(1)});
    if (scene == "missao-entrega")
        return Window(Packet::Ready, u"Faroleiro Anselmo",
                      u"Que alívio! Com isto a lanterna fica acesa até o fim do inverno. Obrigado!", {DeliveryQuest(3)});
    if (scene == "missao-escolha")
        return Window(Packet::Choose, u"Capitão Rufino", u"Tenho trabalho para quem quiser. Escolha o seu.",
                      {DeliveryQuest(0), HuntQuest(), JourneyQuest()});
    // The journal has no giver, so both texts are empty. Window() takes no tracked quest, so it is
    // set afterwards, and Hunt is the number of the second quest in this list.
    if (scene == "diario") {
        Packet::Window journal = Window(Packet::Journal, u"", u"", {DeliveryQuest(1), HuntQuest(), JourneyQuest()});
        journal.Tracked = Hunt;
        return journal;
    }
    if (scene == "diario-vazio")
        return Window(Packet::Journal, u"", u"", {});
    return std::nullopt;
}

// Describes the same delivery as DeliveryQuest, with title, category, mark and number repeated by
// hand, so a change to one belongs in the other. The first objective is complete (1 of 1) and the
// second is under way (1 of 3). Count is also written by hand and equals the number of objectives.
VesmarTutorial::Step VesmarQuestMock::Tracker() {
    VesmarTutorial::Step step;
    step.Title = u"Entrega ao Farol";
    step.Category = u"Porto de Vesmar";
    step.Objectives = {{u"Pegue as caixas no armazém do porto", 1, 1}, {u"Leve as caixas ao faroleiro", 1, 3}};
    step.Marks = {{1467, 1570, 0}};
    step.Quest = Delivery;
    step.Count = 2;
    return step;
}
