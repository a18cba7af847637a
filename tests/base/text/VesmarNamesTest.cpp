/*
 * Checks the display names that VesmarNames gives for spells, macros, layers, connection errors,
 * mouse buttons and skills in English and Portuguese. A name can come from a fixed table or from
 * the loaded cliloc source, with a fallback when neither has a translation. Both the interface
 * culture and the cliloc source are shared state held by Vesmar, so tests set them first and the
 * fixture clears them afterwards. The last test compares the skill table with the embedded
 * Portuguese clilocs.
 */
#include "base/text/VesmarNames.h"
#include "FakeClilocs.h"
#include "core/Utf.h"
#include "base/text/Vesmar.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Gives the tests short calls for switching language and undoes both shared settings when a test
// ends.
class VesmarNamesTest : public ::testing::Test {
protected:
    void Portuguese() { Vesmar::SetInterfaceCulture("pt-BR"); }
    void English() { Vesmar::SetInterfaceCulture(""); }
    void TearDown() override {
        English();
        // A source left in place would supply names to later tests that expect the fallback for
        // missing game data.
        Vesmar::SetClilocSource(nullptr);
    }
};

TEST_F(VesmarNamesTest, SpellClilocRanges) {
    // The ids fall into blocks, each pair marking an edge. Inside a block the distance is
    // constant: spells 1 and 64 give 3002011 and 3002074, both 3002010 above the id, and 707 and
    // 745 are both 1155189 below their cliloc. Ids in the gaps and past the end give 0.
    const std::pair<int, int> cases[] = {{1, 3002011},   {64, 3002074},  {0, 0},         {65, 0},
                                         {100, 0},       {101, 1060509}, {210, 1060594}, {678, 1031678},
                                         {706, 1115617}, {707, 1155896}, {745, 1155934}, {746, 0}};
    for (const auto& [spell, cliloc] : cases)
        EXPECT_EQ(VesmarNames::SpellCliloc(spell), cliloc) << spell;
}

TEST_F(VesmarNamesTest, MacroSpellIdRanges) {
    // The sub types run on without gaps while the spell ids jump between schools: 142 is spell 117
    // and 143 is already 201. Sub types 62 to 204 are the spells, so 61 and 205 give 0.
    const std::pair<int, int> cases[] = {{62, 1},    {125, 64},  {142, 117}, {143, 201},
                                         {158, 406}, {159, 501}, {182, 616}, {183, 678},
                                         {204, 706}, {61, 0},    {205, 0},   {-1, 0}};
    for (const auto& [subType, spell] : cases)
        EXPECT_EQ(VesmarNames::MacroSpellId(subType), spell) << subType;
}

TEST_F(VesmarNamesTest, MacroSubTypeNamesByLanguage) {
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::AnimalLore), u"AnimalLore");
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::E), u"E");
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::MagicArrow), u"MagicArrow");
    // A value without a name is shown as its number.
    EXPECT_EQ(VesmarNames::MacroSubTypeName(static_cast<MacroSubType>(300)), u"300");
    Portuguese();
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::AnimalLore), u"Conhecimento Animal");
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::EvaluatingIntelligence), u"Avaliar Inteligência");
    // The compass letters are translated too: E becomes L, and SW below becomes SO.
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::E), u"L");
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::BothHands), u"As duas mãos");
    // In Portuguese a spell without a cliloc still gets a readable name, split into words, where
    // English shows the bare "MagicArrow".
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::MagicArrow), u"Magic Arrow"); // no data loaded
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::MscTotalCount), u"MscTotalCount");
    auto source = std::make_shared<FakeClilocs>();
    // Magic Arrow is spell 5, so its name is looked up under 3002010 + 5.
    source->texts[3002015] = u"Flecha Mágica";
    Vesmar::SetClilocSource(source);
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::MagicArrow), u"Flecha Mágica");
    // The source is loaded but has no text for this spell, so the English name is used for it
    // alone.
    EXPECT_EQ(VesmarNames::MacroSubTypeName(MacroSubType::Clumsy), u"Clumsy");
    EXPECT_EQ(VesmarNames::MacroSubTypeNames({MacroSubType::N, MacroSubType::SW}),
              (std::vector<std::u16string>{u"N", u"SO"}));
}

TEST_F(VesmarNamesTest, EnumerationsKeepTheirListedNamesAndValues) {
    // Counts and values are pinned together: 85 macro type names go with a last value of 84.
    // Inserting a member ahead of one of the checked ones shifts its number and fails here.
    EXPECT_EQ(MacroTypeNames.size(), 85u);
    EXPECT_EQ(MacroSubTypeNames.size(), 243u);
    EXPECT_EQ(InfoBarVarsNames.size(), 25u);
    EXPECT_EQ(LayerNames.size(), 30u);
    EXPECT_EQ(static_cast<int>(MacroType::PetBarToggle), 84);
    EXPECT_EQ(static_cast<int>(MacroSubType::DispellField), 95);
    EXPECT_EQ(static_cast<int>(MacroSubType::ArcaneEmpowermen), 182);
    EXPECT_EQ(static_cast<int>(MacroSubType::TownPetals), 234);
    EXPECT_EQ(static_cast<int>(Layer::Bank), 29);
    EXPECT_EQ(static_cast<int>(MouseButtonType::Size), 6);
    // This is the free function and not the one in VesmarNames; it gives the name exactly as
    // listed.
    EXPECT_EQ(MacroSubTypeName(MacroSubType::SurpriceAttack), u"SurpriceAttack");
}

TEST_F(VesmarNamesTest, MacroActionNames) {
    EXPECT_EQ(VesmarNames::MacroActionName(MacroType::WarPeace), u"WarPeace");
    // The English label may differ from the member's name, as here and in the next check.
    EXPECT_EQ(VesmarNames::MacroActionName(MacroType::ArmDisarm), u"Disarm");
    EXPECT_EQ(VesmarNames::MacroActionName(MacroType::AssistantToggle), u"Assistant: on/off");
    EXPECT_EQ(VesmarNames::MacroActionName(static_cast<MacroType>(99)), u"99");
    Portuguese();
    EXPECT_EQ(VesmarNames::MacroActionName(MacroType::WarPeace), u"Guerra/Paz");
    EXPECT_EQ(VesmarNames::MacroActionName(MacroType::INVALID), u"INVÁLIDO");
    EXPECT_EQ(VesmarNames::MacroActionName(MacroType::PetBarToggle), u"Barra de pets: abrir/fechar");
    EXPECT_EQ(VesmarNames::MacroActionNames({MacroType::Say, MacroType::Delay}),
              (std::vector<std::u16string>{u"Falar", u"Pausa"}));
}

TEST_F(VesmarNamesTest, ClilocFallsBackUntilTranslated) {
    // The second argument is the fallback, returned when the id has no text in the source.
    EXPECT_EQ(VesmarNames::Cliloc(0, u"x"), u"x");
    EXPECT_EQ(VesmarNames::Cliloc(2100000, u"x"), u"x"); // no game data yet
    auto source = std::make_shared<FakeClilocs>();
    source->texts[2100000] = u"Vesmar Menu";
    Vesmar::SetClilocSource(source);
    EXPECT_EQ(VesmarNames::Cliloc(2100000, u"x"), u"Vesmar Menu");
    // With a source loaded, an id it lacks and a negative id still give the fallback.
    EXPECT_EQ(VesmarNames::Cliloc(1000000, u"x"), u"x");
    EXPECT_EQ(VesmarNames::Cliloc(-5, u"x"), u"x");
}

TEST_F(VesmarNamesTest, SmallTablesByLanguage) {
    // The index counts from zero, so 3 is the fourth circle.
    EXPECT_EQ(VesmarNames::MageryCircle(3), u"Fourth Circle");
    EXPECT_EQ(VesmarNames::LayerSlot(Layer::Shirt), u"Shirt slot");
    EXPECT_EQ(VesmarNames::LayerSlot(Layer::Helmet), u"Helmet slot");
    // The codes around 10000 are Winsock error numbers; 0 and -1 have texts of their own, and an
    // unlisted code is shown as its number.
    EXPECT_EQ(VesmarNames::ConnectionError(10060), u"Timed Out");
    EXPECT_EQ(VesmarNames::ConnectionError(10055), u"No Buffer Space Available");
    EXPECT_EQ(VesmarNames::ConnectionError(-1), u"Socket Error");
    EXPECT_EQ(VesmarNames::ConnectionError(10048), u"Address Already In Use");
    EXPECT_EQ(VesmarNames::ConnectionError(0), u"The server closed the connection");
    EXPECT_EQ(VesmarNames::ConnectionError(12345), u"12345");
    EXPECT_EQ(VesmarNames::MouseButton(MouseButtonType::XButton1), u"XButton1");
    EXPECT_EQ(VesmarNames::MouseButton(MouseButtonType::Size), u"Size");
    EXPECT_EQ(VesmarNames::MouseWheel(false), u"WheelDown");
    EXPECT_EQ(VesmarNames::InfoBarVarNames().at(0), u"HP");
    EXPECT_EQ(VesmarNames::Skill(u"Hiding"), u"Hiding");

    Portuguese();
    EXPECT_EQ(VesmarNames::MageryCircle(3), u"Quarto círculo");
    // An entry without a Portuguese text keeps the English one. The same holds below for error
    // 10048 and the button value Size.
    EXPECT_EQ(VesmarNames::LayerSlot(Layer::Shirt), u"Shirt slot");
    EXPECT_EQ(VesmarNames::LayerSlot(Layer::Helmet), u"Espaço: cabeça");
    EXPECT_EQ(VesmarNames::ConnectionError(0), u"O servidor fechou a conexão");
    EXPECT_EQ(VesmarNames::ConnectionError(10060), u"Tempo esgotado");
    EXPECT_EQ(VesmarNames::ConnectionError(10048), u"Address Already In Use");
    EXPECT_EQ(VesmarNames::MouseButton(MouseButtonType::Left), u"Botão esquerdo");
    EXPECT_EQ(VesmarNames::MouseButton(MouseButtonType::Size), u"Size");
    EXPECT_EQ(VesmarNames::MouseWheel(false), u"Roda abaixo");
    // The list keeps its 25 places in both languages, so callers can go on using an index after
    // the language changes.
    EXPECT_EQ(VesmarNames::InfoBarVarNames().at(12), u"Resist. à energia");
    EXPECT_EQ(VesmarNames::InfoBarVarNames().size(), 25u);
    EXPECT_EQ(VesmarNames::Skill(u"Bowcraft/Fletching"), u"Arcos e Flechas");
    EXPECT_EQ(VesmarNames::Skill(u"Hiding"), u"Esconder-se");
    EXPECT_EQ(VesmarNames::Skill(u"animal lore"), u"animal lore"); // keys are case-sensitive
    EXPECT_EQ(VesmarNames::Translate(VesmarNames::KeyNames(), u"BACKQUOTE"), u"CRASE");
    // An absent key stays absent and does not become an empty text.
    EXPECT_FALSE(VesmarNames::TranslateOrAbsent(VesmarNames::KeyNames(), std::nullopt));
    EXPECT_EQ(VesmarNames::TranslateOrAbsent(VesmarNames::KeyNames(), u"Up"), u"Cima");
}

// The skill table and the embedded Portuguese clilocs 1044060 + index agree.
TEST_F(VesmarNamesTest, SkillTableMatchesTheEmbeddedClilocs) {
    const auto lines = Vesmar::Clilocs("PTB");
    ASSERT_TRUE(lines);
    std::map<std::int32_t, std::u16string> clilocs;
    for (const std::u16string& line : *lines) {
        const std::size_t tab = line.find(u'\t');
        // Comment lines, blank lines and lines without a tab hold no entry. They are skipped
        // before the number is parsed, because stoi throws on text that does not start with one.
        if (line.empty() || line[0] == u'#' || tab == std::u16string::npos)
            continue;
        clilocs[std::stoi(Utf::ToUtf8(line.substr(0, tab)))] = line.substr(tab + 1);
    }
    ASSERT_EQ(VesmarNames::Skills().size(), 58u);
    Portuguese();
    // Names and indices are parallel arrays. Hiding has index 21, so its Portuguese name must
    // equal cliloc 1044081.
    const char16_t* englishByIndex[] = {u"Alchemy", u"Bowcraft/Fletching", u"Hiding", u"Bushido",
                                        u"Throwing"};
    const int indices[] = {0, 8, 21, 52, 57};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(VesmarNames::Skill(englishByIndex[k]), clilocs.at(1044060 + indices[k]));
    // Counts equal pairs over 58 skills and 58 clilocs. A skill whose text is in no cliloc lowers
    // the count, and a text held by two clilocs raises it. A missing id makes at() throw.
    int matched = 0;
    for (const auto& [english, portuguese] : VesmarNames::Skills())
        for (int i = 0; i < 58; ++i)
            if (clilocs.at(1044060 + i) == portuguese)
                ++matched;
    EXPECT_EQ(matched, 58);
}

} // namespace
