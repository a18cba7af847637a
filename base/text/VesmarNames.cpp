// Names of game concepts (enum members, skills, keys) as shown to the player.
#include "base/text/VesmarNames.h"

#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"

#include <array>
#include <string>
#include <unordered_map>

namespace {

// Turns enum values, ids and English names into the words shown to the player, in Portuguese under
// the culture pt-BR. Lookups try a Portuguese table, by position or by search, and fall back to
// English text; for enum members without a name that is the bare number. Spell sub-types take a
// longer path: sub-type to spell id, spell id to cliloc id, then the text of the loaded cliloc
// table. Results are not kept, so after a change of language the names have to be asked for again.
constexpr std::array<std::u16string_view, 8> MageryCirclesEnglish = {
    u"First Circle", u"Second Circle", u"Third Circle",   u"Fourth Circle",
    u"Fifth Circle", u"Sixth Circle",  u"Seventh Circle", u"Eighth Circle",
};
constexpr std::array<std::u16string_view, 8> MageryCirclesPortuguese = {
    u"Primeiro círculo", u"Segundo círculo", u"Terceiro círculo", u"Quarto círculo",
    u"Quinto círculo",   u"Sexto círculo",   u"Sétimo círculo",   u"Oitavo círculo",
};

// Read by position next to InfoBarVarsNames in InfoBarVarNames, so each text must stand at the
// index of its English counterpart, and there must be at least as many texts here as names there.
// A new info bar variable needs an entry at the same place in both.
constexpr std::array<std::u16string_view, 25> InfoBarPortuguese = {
    u"Vida",
    u"Mana",
    u"Vigor",
    u"Peso",
    u"Seguidores",
    u"Ouro",
    u"Dano",
    u"Armadura",
    u"Sorte",
    u"Resist. ao fogo",
    u"Resist. ao frio",
    u"Resist. a veneno",
    u"Resist. à energia",
    u"Custo de reagentes red.",
    u"Dano mágico aum.",
    u"Conjuração rápida",
    u"Recup. de conjuração",
    u"Chance de acerto aum.",
    u"Chance de defesa aum.",
    u"Custo de mana red.",
    u"Dano aumentado",
    u"Veloc. de golpe aum.",
    u"Limite de atributos",
    u"Nome (notoriedade)",
    u"Pontos de dízimo",
};

// The index is the numeric value of MouseButtonType: 0 is "Nenhum", 5 is "Botão 5". A value
// outside 0 to 5 takes the member name instead.
constexpr std::array<std::u16string_view, 6> MouseButtonsPortuguese = {
    u"Nenhum", u"Botão esquerdo", u"Botão do meio", u"Botão direito", u"Botão 4", u"Botão 5",
};

// The rows are found by comparing the layer, not by position, so their order has no effect on
// LayerSlot. A layer without a row gets the English form even under Portuguese.
struct LayerRow {
    Layer layer;
    std::u16string_view portuguese;
};

// The paperdoll's equipment slots, in the paperdoll's order.
constexpr std::array<LayerRow, 15> LayerSlots = {{
    {Layer::Helmet, u"Espaço: cabeça"},
    {Layer::Earrings, u"Espaço: brincos"},
    {Layer::Necklace, u"Espaço: colar"},
    {Layer::Ring, u"Espaço: anel"},
    {Layer::Bracelet, u"Espaço: bracelete"},
    {Layer::Tunic, u"Espaço: túnica"},
    {Layer::OneHanded, u"Espaço: uma mão"},
    {Layer::TwoHanded, u"Espaço: duas mãos"},
    {Layer::Talisman, u"Espaço: talismã"},
    {Layer::Robe, u"Espaço: manto"},
    {Layer::Gloves, u"Espaço: luvas"},
    {Layer::Pants, u"Espaço: calças"},
    {Layer::Arms, u"Espaço: braços"},
    {Layer::Cloak, u"Espaço: capa"},
    {Layer::Shoes, u"Espaço: sapatos"},
}};

// Used by two tables with different kinds of text: SocketErrorMembers holds unspaced member names
// that still go through AddSpaceBeforeCapital, while ConnectionErrorsPortuguese holds finished
// sentences that are returned as they stand.
struct CodeRow {
    std::int32_t code;
    std::u16string_view text;
};

// The platform's socket error members by number.
constexpr std::array<CodeRow, 47> SocketErrorMembers = {{
    {-1, u"SocketError"},
    {0, u"Success"},
    {995, u"OperationAborted"},
    {997, u"IOPending"},
    {10004, u"Interrupted"},
    {10013, u"AccessDenied"},
    {10014, u"Fault"},
    {10022, u"InvalidArgument"},
    {10024, u"TooManyOpenSockets"},
    {10035, u"WouldBlock"},
    {10036, u"InProgress"},
    {10037, u"AlreadyInProgress"},
    {10038, u"NotSocket"},
    {10039, u"DestinationAddressRequired"},
    {10040, u"MessageSize"},
    {10041, u"ProtocolType"},
    {10042, u"ProtocolOption"},
    {10043, u"ProtocolNotSupported"},
    {10044, u"SocketNotSupported"},
    {10045, u"OperationNotSupported"},
    {10046, u"ProtocolFamilyNotSupported"},
    {10047, u"AddressFamilyNotSupported"},
    {10048, u"AddressAlreadyInUse"},
    {10049, u"AddressNotAvailable"},
    {10050, u"NetworkDown"},
    {10051, u"NetworkUnreachable"},
    {10052, u"NetworkReset"},
    {10053, u"ConnectionAborted"},
    {10054, u"ConnectionReset"},
    {10055, u"NoBufferSpaceAvailable"},
    {10056, u"IsConnected"},
    {10057, u"NotConnected"},
    {10058, u"Shutdown"},
    {10060, u"TimedOut"},
    {10061, u"ConnectionRefused"},
    {10064, u"HostDown"},
    {10065, u"HostUnreachable"},
    {10067, u"ProcessLimit"},
    {10091, u"SystemNotReady"},
    {10092, u"VersionNotSupported"},
    {10093, u"NotInitialized"},
    {10101, u"Disconnecting"},
    {10109, u"TypeNotFound"},
    {11001, u"HostNotFound"},
    {11002, u"TryAgain"},
    {11003, u"NoRecovery"},
    {11004, u"NoData"},
}};

// Covers only part of the codes in SocketErrorMembers. A code missing here, such as 10013, shows
// its English member name under Portuguese too.
constexpr std::array<CodeRow, 16> ConnectionErrorsPortuguese = {{
    {10054, u"Conexão redefinida"},
    {10053, u"Conexão interrompida"},
    {10061, u"Conexão recusada"},
    {10060, u"Tempo esgotado"},
    {11001, u"Servidor não encontrado"},
    {10065, u"Servidor inacessível"},
    {10064, u"Servidor fora do ar"},
    {10051, u"Rede inacessível"},
    {10050, u"Rede fora do ar"},
    {10052, u"Rede redefinida"},
    {10057, u"Não conectado"},
    {10058, u"Conexão encerrada"},
    {10101, u"Desconectando"},
    {11002, u"Tente de novo"},
    {10055, u"O Windows ficou sem memória de rede por mais de 10 segundos"},
    {-1, u"Erro de conexão"},
}};

// Both ends are inclusive, and the offset is added to the value itself, not to its distance from
// first. Ranges within one table must not overlap, since the first match wins.
struct SpellRange {
    std::int32_t first;
    std::int32_t last;
    std::int32_t offset;
};

// Spell id -> cliloc id of its name, by school.
constexpr std::array<SpellRange, 9> SpellClilocs = {{
    {1, 64, 3002010},    // magery
    {101, 117, 1060408}, // necromancy
    {201, 210, 1060384}, // chivalry
    {401, 406, 1060194}, // bushido
    {501, 508, 1060109}, // ninjitsu
    {601, 616, 1070425}, // spellweaving
    {678, 693, 1031000}, // mysticism
    {701, 706, 1114911}, // mastery, first group
    {707, 745, 1155189}, // mastery, second group
}};

// Macro sub-type -> spell id.
constexpr std::array<SpellRange, 8> MacroSpells = {{
    {62, 125, -61},
    {126, 142, -25},
    {143, 152, 58},
    {153, 158, 248},
    {159, 166, 342},
    {167, 182, 434},
    {183, 198, 495},
    {199, 204, 502},
}};

// Pairs with SkillNamesPortuguese by position, and the text here is the lookup key in Skills(). An
// entry inserted in one array only would shift the translations of all the skills after it. The 58
// entries match the 58 cliloc ids from 1044060 to 1044117.
constexpr std::array<std::u16string_view, 58> SkillNamesEnglish = {
    u"Alchemy",
    u"Anatomy",
    u"Animal Lore",
    u"Item Identification",
    u"Arms Lore",
    u"Parrying",
    u"Begging",
    u"Blacksmithy",
    u"Bowcraft/Fletching",
    u"Peacemaking",
    u"Camping",
    u"Carpentry",
    u"Cartography",
    u"Cooking",
    u"Detecting Hidden",
    u"Discordance",
    u"Evaluating Intelligence",
    u"Healing",
    u"Fishing",
    u"Forensic Evaluation",
    u"Herding",
    u"Hiding",
    u"Provocation",
    u"Inscription",
    u"Lockpicking",
    u"Magery",
    u"Resisting Spells",
    u"Tactics",
    u"Snooping",
    u"Musicianship",
    u"Poisoning",
    u"Archery",
    u"Spirit Speak",
    u"Stealing",
    u"Tailoring",
    u"Animal Taming",
    u"Taste Identification",
    u"Tinkering",
    u"Tracking",
    u"Veterinary",
    u"Swordsmanship",
    u"Mace Fighting",
    u"Fencing",
    u"Wrestling",
    u"Lumberjacking",
    u"Mining",
    u"Meditation",
    u"Stealth",
    u"Remove Trap",
    u"Necromancy",
    u"Focus",
    u"Chivalry",
    u"Bushido",
    u"Ninjitsu",
    u"Spellweaving",
    u"Mysticism",
    u"Imbuing",
    u"Throwing",
};

// The same texts as clilocs 1044060 to 1044117 of the embedded Portuguese file.
constexpr std::array<std::u16string_view, 58> SkillNamesPortuguese = {
    u"Alquimia",
    u"Anatomia",
    u"Conhecimento Animal",
    u"Identificar Itens",
    u"Conhecimento de Armas",
    u"Aparar",
    u"Mendigar",
    u"Ferraria",
    u"Arcos e Flechas",
    u"Pacificação",
    u"Acampamento",
    u"Carpintaria",
    u"Cartografia",
    u"Culinária",
    u"Detectar Escondidos",
    u"Discórdia",
    u"Avaliar Inteligência",
    u"Cura",
    u"Pesca",
    u"Perícia Forense",
    u"Pastoreio",
    u"Esconder-se",
    u"Provocação",
    u"Inscrição",
    u"Arrombamento",
    u"Magia",
    u"Resistência a Magia",
    u"Táticas",
    u"Bisbilhotar",
    u"Música",
    u"Envenenamento",
    u"Arquearia",
    u"Falar com Espíritos",
    u"Roubo",
    u"Alfaiataria",
    u"Domar Animais",
    u"Identificar Sabores",
    u"Engenhocas",
    u"Rastreamento",
    u"Veterinária",
    u"Espadas",
    u"Maças",
    u"Esgrima",
    u"Luta Livre",
    u"Lenhador",
    u"Mineração",
    u"Meditação",
    u"Furtividade",
    u"Desarmar Armadilhas",
    u"Necromancia",
    u"Foco",
    u"Cavalaria",
    u"Bushido",
    u"Ninjitsu",
    u"Tecelagem de Magia",
    u"Misticismo",
    u"Imbuição",
    u"Arremesso",
};

// The index is the numeric value of MacroType, so value 15 reads "Lançar magia". A new enum member
// in the middle needs its text at the same place, or every later action shows its neighbour's
// name. Actions handled by Fixed do not get as far as this table, but their entries still hold the
// positions of the others.
constexpr std::array<std::u16string_view, 85> MacroTypePortuguese = {
    u"Nenhum",
    u"Falar",
    u"Emote",
    u"Sussurrar",
    u"Gritar",
    u"Andar",
    u"Guerra/Paz",
    u"Colar",
    u"Abrir",
    u"Fechar",
    u"Minimizar",
    u"Maximizar",
    u"Abrir porta",
    u"Usar skill",
    u"Última skill",
    u"Lançar magia",
    u"Última magia",
    u"Último objeto",
    u"Reverência",
    u"Saudação",
    u"Sair do jogo",
    u"Todos os nomes",
    u"Último alvo",
    u"Mirar em si",
    u"Desarmar",
    u"Esperar alvo",
    u"Próximo alvo",
    u"Atacar o último",
    u"Pausa",
    u"Transparência circular",
    u"Fechar gump",
    u"Correr sempre",
    u"Salvar janelas",
    u"Fechar gumps abertos",
    u"Habilidade primária",
    u"Habilidade secundária",
    u"Equipar última arma",
    u"Definir alcance",
    u"Mudar alcance",
    u"Aumentar alcance",
    u"Diminuir alcance",
    u"Alcance máximo",
    u"Alcance mínimo",
    u"Alcance padrão",
    u"Ativar cor de alcance",
    u"Desativar cor de alcance",
    u"Alternar cor de alcance",
    u"Invocar virtude",
    u"Selecionar próximo",
    u"Selecionar anterior",
    u"Selecionar mais próximo",
    u"Atacar alvo selecionado",
    u"Usar no alvo selecionado",
    u"Alvo atual",
    u"Ligar/desligar sistema de alvo",
    u"Alternar gump de efeitos",
    u"Atadura em si",
    u"Atadura no alvo",
    u"Alternar voo (gárgula)",
    u"Zoom",
    u"Alternar visibilidade do chat",
    u"INVÁLIDO",
    u"Aura",
    u"Ligar/desligar aura",
    u"Coletar",
    u"Definir bolsa de coleta",
    u"Ligar/desligar nomes",
    u"Usar item na mão",
    u"Usar poção",
    u"Fechar todas as barras de vida",
    u"Macro do Reriv",
    u"Alternar telhados",
    u"Alternar tocos",
    u"Alternar vegetação",
    u"Alternar pisos de caverna",
    u"Fechar barras de vida inativas",
    u"Fechar corpos",
    u"Usar objeto",
    u"Olhar para o mouse",
    u"Usar slot de contador",
    u"Assistente: rodar script",
    u"Assistente: rodar rotina",
    u"Assistente: parar",
    u"Assistente: ligar/desligar",
    u"Barra de pets: abrir/fechar",
};

// Sub-types are searched by value, so the rows may stand in any order. Skills and spells can be
// left out, because MacroSubTypeName derives their names in other ways.
struct SubTypeRow {
    MacroSubType subType;
    std::u16string_view portuguese;
};

constexpr std::array<SubTypeRow, 71> SubTypePortuguese = {{
    {MacroSubType::MSC_NONE, u"Nenhum"},
    {MacroSubType::NW, u"NO"},
    {MacroSubType::N, u"N"},
    {MacroSubType::NE, u"NE"},
    {MacroSubType::E, u"L"},
    {MacroSubType::SE, u"SE"},
    {MacroSubType::S, u"S"},
    {MacroSubType::SW, u"SO"},
    {MacroSubType::W, u"O"},
    {MacroSubType::Configuration, u"Configurações"},
    {MacroSubType::Paperdoll, u"Boneco"},
    {MacroSubType::Status, u"Status"},
    {MacroSubType::Journal, u"Diário"},
    {MacroSubType::Skills, u"Skills"},
    {MacroSubType::MageSpellbook, u"Livro de magia"},
    {MacroSubType::Chat, u"Chat"},
    {MacroSubType::Backpack, u"Mochila"},
    {MacroSubType::Overview, u"Visão geral"},
    {MacroSubType::WorldMap, u"Mapa-múndi"},
    {MacroSubType::Mail, u"Correio"},
    {MacroSubType::PartyManifest, u"Lista do grupo"},
    {MacroSubType::PartyChat, u"Chat do grupo"},
    {MacroSubType::NecroSpellbook, u"Livro de necromancia"},
    {MacroSubType::PaladinSpellbook, u"Livro de paladino"},
    {MacroSubType::CombatBook, u"Livro de combate"},
    {MacroSubType::BushidoSpellbook, u"Livro de bushido"},
    {MacroSubType::NinjitsuSpellbook, u"Livro de ninjitsu"},
    {MacroSubType::Guild, u"Guilda"},
    {MacroSubType::SpellWeavingSpellbook, u"Livro de tecelagem de magia"},
    {MacroSubType::QuestLog, u"Registro de missões"},
    {MacroSubType::MysticismSpellbook, u"Livro de misticismo"},
    {MacroSubType::RacialAbilitiesBook, u"Livro de hab. raciais"},
    {MacroSubType::BardSpellbook, u"Livro de bardo"},
    {MacroSubType::LeftHand, u"Mão esquerda"},
    {MacroSubType::RightHand, u"Mão direita"},
    {MacroSubType::BothHands, u"As duas mãos"},
    {MacroSubType::Honor, u"Honra"},
    {MacroSubType::Sacrifice, u"Sacrifício"},
    {MacroSubType::Valor, u"Valor"},
    {MacroSubType::Hostile, u"Hostil"},
    {MacroSubType::Party, u"Grupo"},
    {MacroSubType::Follower, u"Seguidor"},
    {MacroSubType::Object, u"Objeto"},
    {MacroSubType::Mobile, u"Criatura"},
    {MacroSubType::ConfusionBlastPotion, u"Poção de confusão"},
    {MacroSubType::CurePotion, u"Poção antiveneno"},
    {MacroSubType::AgilityPotion, u"Poção de agilidade"},
    {MacroSubType::StrengthPotion, u"Poção de força"},
    {MacroSubType::PoisonPotion, u"Poção de veneno"},
    {MacroSubType::RefreshPotion, u"Poção de vigor"},
    {MacroSubType::HealPotion, u"Poção de vida"},
    {MacroSubType::ExplosionPotion, u"Poção de explosão"},
    {MacroSubType::DefaultZoom, u"Zoom padrão"},
    {MacroSubType::ZoomIn, u"Aproximar"},
    {MacroSubType::ZoomOut, u"Afastar"},
    {MacroSubType::BestHealPotion, u"Melhor p. de vida"},
    {MacroSubType::BestCurePotion, u"Melhor p. antiveneno"},
    {MacroSubType::BestRefreshPotion, u"Melhor p. de vigor"},
    {MacroSubType::BestStrengthPotion, u"Melhor p. de força"},
    {MacroSubType::BestAgiPotion, u"Melhor p. de agilidade"},
    {MacroSubType::BestExplosionPotion, u"Melhor p. de explosão"},
    {MacroSubType::BestConflagPotion, u"Melhor conflagração"},
    {MacroSubType::EnchantedApple, u"Maçã encantada"},
    {MacroSubType::TownPetals, u"Pétalas da cidade"},
    {MacroSubType::OrangePetals, u"Pétalas de laranjeira"},
    {MacroSubType::TrappedBox, u"Caixa com armadilha"},
    {MacroSubType::SmokeBomb, u"Bomba de fumaça"},
    {MacroSubType::HealStone, u"Pedra de cura"},
    {MacroSubType::SpellStone, u"Pedra de magia"},
    {MacroSubType::LookForwards, u"Olhar para frente"},
    {MacroSubType::LookBackwards, u"Olhar para trás"},
}};

// The inclusive range of sub-type values that MacroSubTypeName treats as skills. It has to follow
// the numbering of MacroSubType: a skill outside it would be shown by its English member name. It
// ends below 62, where the spell values of MacroSpells begin.
constexpr int FirstSkillSubType = 33;
constexpr int LastSkillSubType = 56;

std::u16string Number(std::int32_t value) {
    const std::string digits = std::to_string(value);
    // std::to_string yields only ASCII digits and a minus sign, so widening char by char gives
    // correct UTF-16.
    return std::u16string(digits.begin(), digits.end());
}

// An empty member name stands for a value without a name; the number is shown so that the player
// does not get a blank entry. An unnamed value 200 gives "200".
std::u16string MemberOrNumber(std::u16string_view member, std::int32_t value) {
    return member.empty() ? Number(value) : std::u16string(member);
}

// Texts that replace the member name in both languages, not just in Portuguese. An empty result
// tells MacroActionName that the action has no such text, so a case added here must not return an
// empty string.
std::u16string Fixed(MacroType action) {
    switch (action) {
    case MacroType::ArmDisarm:
        return Vesmar::Text(u"Disarm", u"Desarmar");
    case MacroType::AssistantRunScript:
        return Vesmar::Text(u"Assistant: run script", u"Assistente: rodar script");
    case MacroType::AssistantRunRoutine:
        return Vesmar::Text(u"Assistant: run routine", u"Assistente: rodar rotina");
    case MacroType::AssistantStop:
        return Vesmar::Text(u"Assistant: stop", u"Assistente: parar");
    case MacroType::AssistantToggle:
        return Vesmar::Text(u"Assistant: on/off", u"Assistente: ligar/desligar");
    case MacroType::PetBarToggle:
        return Vesmar::Text(u"Pet bar: open/close", u"Barra de pets: abrir/fechar");
    default:
        return {};
    }
}

} // namespace

// Built once on first use and shared afterwards. Pass it to Translate together with a key's
// English name; a key that is not listed, such as a letter, comes back unchanged.
const VesmarNames::Table& VesmarNames::KeyNames() {
    static const Table table = {
        {u"None", u"Nenhuma"},  {u"Return", u"Enter"},  {u"Space", u"Espaço"}, {u"BACKQUOTE", u"CRASE"},
        {u"Right", u"Direita"}, {u"Left", u"Esquerda"}, {u"Down", u"Baixo"},   {u"Up", u"Cima"},
    };
    return table;
}

const VesmarNames::Table& VesmarNames::Skills() {
    static const Table table = [] {
        Table t;
        // The loop runs over the English array and reads the Portuguese one at the same index, so
        // the two must have equal length. emplace keeps the first entry if a key occurs twice.
        for (std::size_t i = 0; i < SkillNamesEnglish.size(); ++i)
            t.emplace(SkillNamesEnglish[i], SkillNamesPortuguese[i]);
        return t;
    }();
    return table;
}

bool VesmarNames::get_Portuguese() {
    return Vesmar::IsPortuguese();
}

// Keeps "no text" apart from "empty text": nullopt stays nullopt, while an empty string goes
// through Translate like any other.
std::optional<std::u16string> VesmarNames::TranslateOrAbsent(const Table& table,
                                                             std::optional<std::u16string_view> text) {
    if (!text)
        return std::nullopt;
    return Translate(table, *text);
}

// Outside Portuguese the table is not consulted. A text without an entry comes back as it was
// given, so callers can pass names that may have no translation.
std::u16string VesmarNames::Translate(const Table& table, std::u16string_view text) {
    if (get_Portuguese()) {
        const auto it = table.find(text);
        if (it != table.end())
            return it->second;
    }
    return std::u16string(text);
}

std::u16string VesmarNames::Skill(std::u16string_view name) {
    return Translate(Skills(), name);
}

// Gives the loaded text only when the embedded translations set the id; otherwise the caller's
// fallback. The culture is not checked here, so a caller that wants English has to decide that
// before calling.
std::u16string VesmarNames::Cliloc(std::int32_t id, std::u16string_view fallback) {
    // SpellCliloc returns 0 for a spell outside its ranges, and that 0 ends here as the fallback.
    if (id <= 0)
        return std::u16string(fallback);
    const auto source = Vesmar::ClilocSource();
    if (!source || !source->IsTranslated(id))
        return std::u16string(fallback);
    return source->GetString(id);
}

// Spell 1 lies in 1 to 64 and gives 1 + 3002010 = 3002011; spell 101 gives 101 + 1060408 =
// 1060509. An id in a gap, such as 65, gives 0, which Cliloc answers with its fallback.
std::int32_t VesmarNames::SpellCliloc(std::int32_t spellId) {
    for (const SpellRange& r : SpellClilocs)
        if (spellId >= r.first && spellId <= r.last)
            return spellId + r.offset;
    return 0;
}

// The eight macro ranges land exactly on the first eight spell ranges of SpellClilocs: 62 to 125
// become 1 to 64, 126 to 142 become 101 to 117, and 199 to 204 become 701 to 706. Spells 707 to
// 745 have no macro sub-type here. A result of 0 means that the sub-type is no spell; when a range
// changes, keep both tables in step.
std::int32_t VesmarNames::MacroSpellId(std::int32_t subType) {
    for (const SpellRange& r : MacroSpells)
        if (subType >= r.first && subType <= r.last)
            return subType + r.offset;
    return 0;
}

// The index counts from 0, so 0 is "First Circle" and 7 "Eighth Circle".
std::u16string VesmarNames::MageryCircle(int index) {
    if (get_Portuguese() && index >= 0 && index < static_cast<int>(MageryCirclesPortuguese.size()))
        return std::u16string(MageryCirclesPortuguese[static_cast<std::size_t>(index)]);
    // An index outside 0 to 7 gets here in both languages, and at() then throws std::out_of_range;
    // a negative one turns into a huge size_t and fails the same way.
    return std::u16string(MageryCirclesEnglish.at(static_cast<std::size_t>(index)));
}

std::u16string VesmarNames::MacroActionName(MacroType action) {
    // Asked first because these texts must win over both the Portuguese table and the English
    // member name.
    std::u16string fixed = Fixed(action);
    if (!fixed.empty())
        return fixed;
    const auto value = static_cast<std::int32_t>(action);
    // The bounds check lets a MacroType value of 85 or more, which has no text in the table yet,
    // fall through to its member name or number.
    if (get_Portuguese() && value >= 0 && value < static_cast<std::int32_t>(MacroTypePortuguese.size()))
        return std::u16string(MacroTypePortuguese[static_cast<std::size_t>(value)]);
    return MemberOrNumber(MacroTypeName(action), value);
}

// The result has the same length and order as the input, so a position picked in the list of names
// is also the position of its MacroType in `offered`.
std::vector<std::u16string> VesmarNames::MacroActionNames(const std::vector<MacroType>& offered) {
    std::vector<std::u16string> names;
    names.reserve(offered.size());
    for (MacroType action : offered)
        names.push_back(MacroActionName(action));
    return names;
}

// English returns the member name at once. Portuguese tries three sources in turn: the table of
// fixed texts, the skill names, then the spell clilocs. A sub-type that none of them covers keeps
// its English member name.
std::u16string VesmarNames::MacroSubTypeName(MacroSubType subType) {
    const auto value = static_cast<std::int32_t>(subType);
    // The leading :: selects the free function. Without it the name would mean this method, which
    // would call itself without end.
    const std::u16string english = MemberOrNumber(::MacroSubTypeName(subType), value);
    if (!get_Portuguese())
        return english;
    for (const SubTypeRow& row : SubTypePortuguese)
        if (row.subType == subType)
            return std::u16string(row.portuguese);
    // The member name must become a key of Skills() once the spaces are in, as "Animal Lore" is;
    // if it does not, Translate returns the spaced English name.
    if (value >= FirstSkillSubType && value <= LastSkillSubType)
        return Skill(StringHelper::AddSpaceBeforeCapital(english, false));
    // A value of 126 becomes spell 101 and then cliloc 1060509. If that id has no translation, or
    // no cliloc source is set yet, the spaced member name is shown.
    const std::int32_t spell = MacroSpellId(value);
    if (spell > 0)
        return Cliloc(SpellCliloc(spell), StringHelper::AddSpaceBeforeCapital(english, true));
    return english;
}

// Keeps the order and length of `subTypes`, so names and sub-types can be matched by index.
std::vector<std::u16string> VesmarNames::MacroSubTypeNames(const std::vector<MacroSubType>& subTypes) {
    std::vector<std::u16string> names;
    names.reserve(subTypes.size());
    for (MacroSubType subType : subTypes)
        names.push_back(MacroSubTypeName(subType));
    return names;
}

std::vector<std::u16string> VesmarNames::InfoBarVarNames() {
    // Read once before the loop, so a language change on another thread cannot give a list in two
    // languages.
    const bool portuguese = get_Portuguese();
    std::vector<std::u16string> names;
    names.reserve(InfoBarVarsNames.size());
    for (std::size_t i = 0; i < InfoBarVarsNames.size(); ++i)
        names.emplace_back(portuguese ? InfoBarPortuguese[i] : InfoBarVarsNames[i]);
    return names;
}

// Under Portuguese, value 1 gives "Botão esquerdo". English, and values beyond the table, use the
// member name, or the number when there is none.
std::u16string VesmarNames::MouseButton(MouseButtonType button) {
    const auto value = static_cast<std::int32_t>(button);
    if (get_Portuguese() && value >= 0 && value < static_cast<std::int32_t>(MouseButtonsPortuguese.size()))
        return std::u16string(MouseButtonsPortuguese[static_cast<std::size_t>(value)]);
    return MemberOrNumber(MouseButtonTypeName(button), value);
}

std::u16string VesmarNames::MouseWheel(bool up) {
    return up ? Vesmar::Text(u"WheelUp", u"Roda acima") : Vesmar::Text(u"WheelDown", u"Roda abaixo");
}

// The Portuguese rows already contain the word for slot, as in "Espaço: anel", so they are
// returned whole. Only the English form gets " slot" added, and a layer without a name gives its
// number, as in "40 slot".
std::u16string VesmarNames::LayerSlot(Layer layer) {
    if (get_Portuguese()) {
        for (const LayerRow& row : LayerSlots)
            if (row.layer == layer)
                return std::u16string(row.portuguese);
    }
    return MemberOrNumber(LayerName(layer), static_cast<std::int32_t>(layer)) + u" slot";
}

// Tries the Portuguese texts, then the English member names, then the number. 10054 gives "Conexão
// redefinida" under Portuguese and the spaced form of "ConnectionReset" in English; an unlisted
// 12345 gives "12345" in both.
std::u16string VesmarNames::ConnectionError(std::int32_t code) {
    // Zero is answered before the tables, because SocketErrorMembers lists it as "Success", which
    // would be a misleading reason for a lost connection.
    if (code == 0)
        return Vesmar::Text(u"The server closed the connection", u"O servidor fechou a conexão");
    if (get_Portuguese()) {
        for (const CodeRow& row : ConnectionErrorsPortuguese)
            if (row.code == code)
                return std::u16string(row.text);
    }
    for (const CodeRow& row : SocketErrorMembers)
        if (row.code == code)
            return StringHelper::AddSpaceBeforeCapital(row.text, true);
    return Number(code);
}
