// The creation wizard: its steps and pages, the appearance step's tables, colours, pickers and
// preview, the profession list, the attributes and skills step, and the one packet it sends.
#include "login/CharCreationGump.h"

#include <gtest/gtest.h>

#include <numeric>

#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ProfessionInfo.h"
#include "base/clilocs/SkillEntry.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/Settings.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/MessageBoxGump.h"
#include "login/CharacterCreationValues.h"
#include "login/CreateCharAppearanceGump.h"
#include "login/CreateCharProfessionGump.h"
#include "login/CreateCharTradeGump.h"
#include "login/LoadingGump.h"
#include "login/LoginScene.h"
#include "login/VesmarCreationRules.h"
#include "network/NetClient.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"
#include "support/TestPaths.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarSlider.h"

namespace {

using Game::UI::Gumps::CharCreationGump;
using Game::UI::Gumps::CreateCharAppearanceGump;
using Game::UI::Gumps::CreateCharProfessionGump;
using Game::UI::Gumps::CreateCharTradeGump;
using Game::UI::Gumps::LoadingGump;
using Look = CreateCharAppearanceGump;
using Bytes = std::vector<std::uint8_t>;
using Hues = std::vector<std::uint16_t>;

constexpr std::uint32_t Version = 0x07003200; // 7.0.50.0

// Hands the wizard a skill table through the world's services. The pointer is null until SetUp
// fills it.
class SkillServices : public TestSupport::RecordingWorldServices {
public:
    const SkillsLoader* skills = nullptr;
    const SkillsLoader* SkillsData() const override { return skills; }
};

// Packet numbers are big-endian: the bytes 0x03 0xEA read as 1002. A position past the end throws
// and so fails the test.
std::uint16_t U16(const Bytes& packet, std::size_t at) {
    return std::uint16_t(packet.at(at) << 8 | packet.at(at + 1));
}

// Builds a profession without reading any data file. Index -1 stands for the free choice, which
// leads to the skills step, and the default attributes add up to 90.
std::shared_ptr<ProfessionInfo> Profession(std::int32_t index, ProfessionInfo::SkillSlots skills,
                                           ProfessionInfo::Stats stats = {50, 20, 20}) {
    auto info = std::make_shared<ProfessionInfo>(std::int32_t(Version));
    info->DescriptionIndex = index;
    info->Type = ProfessionLoaderType::Profession;
    info->SkillDefVal = skills;
    info->StatsVal = stats;
    return info;
}

class CharCreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fresh settings and a known account name are in place before Make builds the scene, so
        // nothing carries over from another test.
        Settings::Current = std::make_shared<Settings>();
        LoginScene::Account = u"alice";
        std::vector<std::shared_ptr<SkillEntry>> table;
        // The skills are numbered 0 to 57, and each test refers to them by these numbers.
        for (std::int32_t i = 0; i < 58; ++i)
            table.push_back(std::make_shared<SkillEntry>(i, u"Skill " + Utf16(i), false));
        skills.ReplaceDefinitions(table);
        services.skills = &skills;
        Make(Version);
    }
    void TearDown() override {
        // The scene goes first, while the account and settings it was built with still stand. The
        // static values are then put back for the next test.
        scene.reset();
        LoginScene::Account.clear();
        LoginScene::RememberedSession.reset();
        Settings::Current = std::make_shared<Settings>();
    }
    static std::u16string Utf16(std::int32_t n) {
        // Digits are plain ASCII, so widening them one by one gives valid UTF-16.
        const std::string text = std::to_string(n);
        return std::u16string(text.begin(), text.end());
    }
    // Builds scene and wizard for a client version and may be called again within a test. That
    // replaces both, so pointers and references into the former wizard must not be used
    // afterwards.
    void Make(std::uint32_t clientVersion) {
        version = clientVersion;
        LoginScene::Host host;
        // The version is read from the member on each call, so the function depends on this
        // fixture outliving the scene.
        host.ClientVersion = [this] { return version; };
        scene = std::make_unique<LoginScene>(world, std::move(host));
        // The second slot is empty, and it is the one the new character gets: slot 1 in the
        // packet.
        scene->Characters = std::vector<std::u16string>{u"Ardan", u""};
        scene->CurrentLoginStep = LoginStep::CharacterCreation;
        wizard = CharCreationGump::Create(world, *scene);
        // This is a plain pointer to a step the wizard owns, so it is set again whenever the
        // wizard is.
        look = wizard->AppearanceStep.get();
    }
    // Returns null when the layer has no picker, as layer 16 has for a woman. Callers use the
    // result at once, so they ask only for layers that are shown. Pickers can be rebuilt, so the
    // result should not be kept across a change of sex.
    Look::CustomColorPicker* Picker(std::uint8_t layer) const {
        for (const auto& picker : look->Pickers)
            if (picker->Layer == layer)
                return picker.get();
        return nullptr;
    }
    const Item* Worn(std::uint8_t layer) const { return look->Preview->FindItemByLayer(layer); }
    // Through the appearance step with a valid name.
    void ToProfessions(const std::u16string& name = u"Dara") {
        look->NameBox->SetText(name);
        look->OnButtonClick(Look::Next);
        // A failed ASSERT in a helper only leaves the helper. The test that called it goes on and
        // will probably report further failures.
        ASSERT_EQ(wizard->ActivePage, CharCreationGump::ProfessionPage);
    }
    CreateCharTradeGump& ToTrade() {
        ToProfessions();
        // The free profession opens the skills step instead of sending the packet. The step
        // belongs to the wizard, so the returned reference is good only as long as that step is.
        wizard->SetProfession(Profession(-1, {}));
        EXPECT_EQ(wizard->ActivePage, CharCreationGump::TradePage);
        return *std::dynamic_pointer_cast<CreateCharTradeGump>(wizard->TradeStep);
    }
    std::vector<Bytes> Created() {
        std::vector<Bytes> packets;
        // Keeps just the two kinds of creation packet, 0xF8 and 0x00, so other traffic in the
        // capture does not disturb the counts.
        for (Bytes& packet : capture.Take())
            if (packet.at(0) == 0xF8 || packet.at(0) == 0x00)
                packets.push_back(std::move(packet));
        return packets;
    }

    // The order of these members matters: the skills need the file manager, and the world needs
    // the services and the captured client. They are destroyed the other way round, so the users
    // go before what they use.
    TestSupport::SendCapture capture{std::int32_t(Version)};
    SkillServices services;
    EOFileManager files{std::int32_t(Version), TestSupport::ScratchDir("char-creation"),
                        EOFilesOverrideMap("")};
    SkillsLoader skills{files};
    World world{services, capture.Client()};
    std::uint32_t version = Version;
    std::unique_ptr<LoginScene> scene;
    std::shared_ptr<CharCreationGump> wizard;
    Look* look = nullptr;
};

TEST(CharacterCreationValuesTest, PalettesFollowTheirRowsAndRaces) {
    struct Case {
        std::uint8_t race;
        std::size_t skin, hair;
        Hues skinSample, hairSample; // first entries
        std::uint16_t skinLast, hairLast;
    };
    // The human lists fill their grids row by row: 64 skin hues for 8 by 8 cells and 48 hair hues
    // for 8 by 6. Neighbours in a row are 8 apart, so the first skin row runs 1001, 1009 up to
    // 1057 and the second starts at 1002.
    const Case cases[] = {
        {1,
         64,
         48,
         {1001, 1009, 1017, 1025, 1033, 1041, 1049, 1057, 1002},
         {1101, 1109, 1117, 1125, 1133, 1141, 1102},
         1057,
         1148},
        {2, 32, 54, {1245, 1899}, {51, 52}, 997, 903},
        {3, 28, 18, {1754, 1755}, {1800, 1802}, 1756, 1804},
        {4, 0, 0, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.race));
        const Hues skin = CharacterCreationValues::GetSkinPallet(c.race);
        const Hues hair = CharacterCreationValues::GetHairPallet(c.race);
        ASSERT_EQ(skin.size(), c.skin);
        ASSERT_EQ(hair.size(), c.hair);
        // Only as many entries as the sample holds are compared. The sizes are asserted first, so
        // the ranges stay inside the lists.
        EXPECT_EQ(Hues(skin.begin(), skin.begin() + std::ptrdiff_t(c.skinSample.size())), c.skinSample);
        EXPECT_EQ(Hues(hair.begin(), hair.begin() + std::ptrdiff_t(c.hairSample.size())), c.hairSample);
        // Race 4 has no colours at all, and back() on an empty list would be undefined.
        if (!skin.empty()) {
            EXPECT_EQ(skin.back(), c.skinLast);
            EXPECT_EQ(hair.back(), c.hairLast);
        }
    }
}

TEST(CharacterCreationValuesTest, StyleListsPairTheirLabelsWithTheirGraphics) {
    using V = CharacterCreationValues;
    struct Case {
        const char* what;
        V::ComboContent content;
        std::size_t size;
        std::int32_t lastLabel;
        std::uint16_t secondGraphic, lastGraphic;
    };
    // Each list pairs label and graphic by position, so the sizes, the first two graphics and the
    // last pair are enough to catch a shifted table.
    const Case cases[] = {
        {"human male hair", V::GetHairComboContent(false, 1, nullptr), 10, 3000349, 8251, 8265},
        {"human female hair", V::GetHairComboContent(true, 1, nullptr), 10, 3000350, 8251, 8262},
        {"human beards", V::GetFacialHairComboContent(1, nullptr), 8, 3000357, 8256, 8269},
        {"elf male hair", V::GetHairComboContent(false, 2, nullptr), 9, 1074394, 12223, 12241},
        {"elf female hair", V::GetHairComboContent(true, 2, nullptr), 9, 1074394, 12224, 12241},
        {"gargoyle male horns", V::GetHairComboContent(false, 3, nullptr), 9, 1112317, 16984, 16991},
        {"gargoyle female horns", V::GetHairComboContent(true, 3, nullptr), 9, 1112317, 16993, 17073},
        {"gargoyle facial horns", V::GetFacialHairComboContent(3, nullptr), 5, 1112313, 17069, 17072},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.content.Graphics.size(), c.size);
        ASSERT_EQ(c.content.LabelNumbers.size(), c.size);
        ASSERT_EQ(c.content.Labels.size(), c.size);
        EXPECT_EQ(c.content.LabelNumbers.front(), 3000340);
        EXPECT_EQ(c.content.Graphics.front(), 0) << "the first style wears nothing";
        EXPECT_EQ(c.content.LabelNumbers.back(), c.lastLabel);
        EXPECT_EQ(c.content.Graphics[1], c.secondGraphic);
        EXPECT_EQ(c.content.Graphics.back(), c.lastGraphic);
        // Without a text table each label falls back to the placeholder for its number.
        EXPECT_EQ(c.content.Labels.back(), ClilocLoader::MissingText(c.lastLabel));
    }
    EXPECT_TRUE(V::GetFacialHairComboContent(2, nullptr).Graphics.empty()) << "elves have no beards";
    // An unknown race gives empty lists, not those of another race.
    EXPECT_TRUE(V::GetHairComboContent(false, 9, nullptr).Graphics.empty());
}

TEST_F(CharCreationTest, TheFirstStepShowsADressedManInTheDefaultColours) {
    EXPECT_EQ(wizard->ActivePage, CharCreationGump::AppearancePage);
    ASSERT_TRUE(look->Preview);
    EXPECT_EQ(world.Mobiles.at(Look::PreviewSerial), look->Preview);
    EXPECT_EQ(look->Preview->Graphic, 400);
    EXPECT_EQ(look->Preview->Hue, 1002) << "the first skin hue plus one";
    // Each row is a layer followed by graphic and hue. The hair hue follows the same rule as the
    // skin: the first palette entry 1101 plus one is 1102.
    const std::pair<std::uint8_t, std::pair<std::uint16_t, std::uint16_t>> worn[] = {
        {3, {5904, 900}}, {4, {5423, 2}}, {5, {5400, 2}}, {11, {8251, 1102}}};
    for (const auto& [layer, piece] : worn) {
        const Item* item = Worn(layer);
        ASSERT_NE(item, nullptr) << int(layer);
        // A piece's serial is the base plus its layer, so each layer has one fixed serial.
        EXPECT_EQ(item->Serial, Look::ItemSerialBase + layer);
        EXPECT_EQ(std::pair(item->Graphic, item->Hue), piece) << int(layer);
    }
    EXPECT_EQ(Worn(16), nullptr) << "beard style 0 is none";
    ASSERT_EQ(look->Pickers.size(), 5u) << "a man has a beard colour";
    EXPECT_EQ(look->NameBox->get_Text(), u"");
    // Seventeen letters go in, one more than fits, and the last is cut off.
    look->NameBox->SetText(u"Abcdefghijklmnopq");
    EXPECT_EQ(look->NameBox->get_Text().size(), 16u) << "the box holds 16 characters";
}

TEST_F(CharCreationTest, ColourPickersLayTheirGridsOutAndPickTheCellUnderTheMouse) {
    struct Case {
        std::uint8_t layer;
        std::int32_t rows, columns, cellWidth, cellHeight;
    };
    // All three grids cover the same area of 120 by 280 pixels, and the cell size follows from the
    // division: 120 / 20 columns is 6 and 280 / 10 rows is 28.
    for (const Case& c : {Case{0, 8, 8, 15, 35}, Case{5, 10, 20, 6, 28}, Case{11, 8, 6, 20, 35}}) {
        SCOPED_TRACE(int(c.layer));
        Look::CustomColorPicker& picker = *Picker(c.layer);
        EXPECT_EQ(std::tuple(picker.Rows, picker.Columns, picker.CellWidth(), picker.CellHeight()),
                  std::tuple(c.rows, c.columns, c.cellWidth, c.cellHeight));
        picker.OpenGrid();
        ASSERT_TRUE(picker.Grid);
        const auto& box = *picker.Grid->Box;
        // The grid is centred in a strip 164 wide that starts at 428: 428 + (164 - 120) / 2 = 450.
        // The 4 is the border on each side, which also explains the 8 added to the width.
        EXPECT_EQ(picker.Grid->X + 4, 428 + (164 - c.columns * c.cellWidth) / 2);
        EXPECT_EQ(picker.Grid->Y + 4, 106);
        EXPECT_EQ(picker.Grid->Width, c.columns * c.cellWidth + 8);
        EXPECT_EQ(box.get_SelectedIndex(), 0) << "the last cell chosen";
        // Cell (row 2, column 3).
        const std::int32_t index = 3 + 2 * c.columns;
        // The hue is copied before the pick, because picking closes the grid and leaves the
        // reference to its box dangling. For the skin grid the index is 3 + 2 * 8 = 19.
        const std::uint16_t hue = box.Hues[std::size_t(index)];
        // One pixel past the cell's corner lies inside it: for the skin grid (46, 71) divides by
        // 15 and 35 to column 3, row 2.
        picker.PickAt(3 * c.cellWidth + 1, 2 * c.cellHeight + 1);
        EXPECT_FALSE(picker.Grid) << "the grid closes after a pick";
        EXPECT_EQ(picker.CellIndex, index);
        EXPECT_EQ(picker.Hue, hue);
        EXPECT_EQ(look->Colors.at(c.layer), std::pair(index, hue));
        if (c.layer == 0)
            EXPECT_EQ(look->Preview->Hue, hue);
        else
            EXPECT_EQ(Worn(c.layer)->Hue, hue) << "the worn piece takes the colour";
        picker.OpenGrid();
        EXPECT_EQ(picker.Grid->Box->get_SelectedIndex(), index) << "reopened on the chosen cell";
        // The cells end at 280, so y = 281 hits none of them. The grid then stays open and has to
        // be closed by hand.
        picker.PickAt(0, c.rows * c.cellHeight + 1);
        EXPECT_TRUE(picker.Grid) << "a point below the grid picks nothing";
        picker.CloseGrid();
    }
    // A hue outside the grid's list changes nothing.
    look->ColorPicker_ColorSelected({5, {7, 8}, 5});
    // The list given has two hues, so index 5 is out of range and layer 5 keeps the cell picked
    // above, 3 + 2 * 20 = 43.
    EXPECT_NE(look->Colors.at(5).first, 5);
}

TEST_F(CharCreationTest, SwitchingSexResetsTheStylesKeepsTheColoursAndDressesASkirt) {
    Picker(4)->OpenGrid();
    Picker(4)->PickAt(7, 0);
    // The colours are noted before the switch so that they can be compared with what the rebuilt
    // step shows.
    const std::uint16_t pants = look->Colors.at(4).second;
    Picker(16)->OpenGrid();
    Picker(16)->PickAt(21, 0);
    const auto beard = look->Colors.at(16);
    // Both styles are moved off their defaults first, otherwise the reset below could not be told
    // from no change.
    look->SelectStyle(Look::HairLayer, 4);
    look->SelectStyle(Look::BeardLayer, 2);
    EXPECT_EQ(Worn(11)->Graphic, 8260);
    EXPECT_EQ(Worn(16)->Graphic, 8254);

    look->OnButtonClick(Look::Female);
    EXPECT_TRUE(look->IsFemale);
    EXPECT_EQ(look->Preview->Graphic, 401);
    // Bit 0x02 of the flags goes with the female body: it is set here and cleared again by the
    // switch back.
    EXPECT_NE(look->Preview->Flags & 0x02, 0);
    // Hair goes back to style 1, which is graphic 8251, and the beard to style 0, which wears
    // nothing.
    EXPECT_EQ(look->Styles.at(11), 1);
    EXPECT_EQ(look->Styles.at(16), 0);
    EXPECT_EQ(Worn(4)->Graphic, 5425) << "a skirt";
    EXPECT_EQ(Worn(4)->Hue, pants) << "in the pants colour";
    EXPECT_EQ(Worn(11)->Graphic, 8251);
    EXPECT_EQ(Worn(16), nullptr);
    EXPECT_EQ(look->Pickers.size(), 4u);
    EXPECT_FALSE(look->BeardCombo);

    look->OnButtonClick(Look::Male);
    EXPECT_EQ(look->Preview->Graphic, 400);
    EXPECT_EQ(look->Preview->Flags & 0x02, 0);
    EXPECT_EQ(Worn(4)->Graphic, 5423);
    EXPECT_EQ(look->Colors.at(16), beard) << "the colours stay";
    // The woman had no beard picker, so this one is new and must have taken its cell from the
    // stored colours.
    EXPECT_EQ(Picker(16)->CellIndex, beard.first);
    EXPECT_EQ(Worn(16), nullptr) << "the beard is back to none";
}

TEST_F(CharCreationTest, ARefusedNameShowsItsMessageOnTheMessagePageAndOkGoesBack) {
    // The first name is too short. The second has six characters but two spaces in a row, and it
    // gets the same message.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"D", u"A name has 2 to 16 letters"},
        {u"Da  ra", u"A name has 2 to 16 letters"},
    };
    for (const auto& [name, message] : cases) {
        look->NameBox->SetText(name);
        look->OnButtonClick(Look::Next);
        EXPECT_EQ(wizard->ActivePage, CharCreationGump::MessagePage);
        ASSERT_TRUE(wizard->Message);
        // Only the start is compared, as the message may go on after it.
        EXPECT_EQ(wizard->Message->get_Text().substr(0, message.size()), message);
        wizard->Message->OnButtonClick(LoadingGump::OK);
        EXPECT_EQ(wizard->ActivePage, CharCreationGump::AppearancePage);
    }
    EXPECT_FALSE(wizard->Player) << "no step followed";
}

TEST_F(CharCreationTest, TheFreeProfessionLeadsToTheSkillsAndTheWizardSendsOnePacket) {
    CreateCharTradeGump& trade = ToTrade();
    ASSERT_EQ(trade.SkillChoices.size(), 4u);
    // The same skill twice stays on the step with the rule's message.
    for (std::size_t i = 0; i < 4; ++i)
        trade.SkillChoices[i]->Show(std::int32_t(i == 3 ? 0 : i));
    trade.OnButtonClick(CreateCharTradeGump::Next);
    EXPECT_EQ(wizard->ActivePage, CharCreationGump::MessagePage);
    // No text table is loaded, so the rule's message appears as the placeholder for its number.
    EXPECT_NE(wizard->Message->get_Text().find(u"missing 1080032"), std::u16string::npos);
    wizard->Message->OnButtonClick(LoadingGump::OK);
    EXPECT_EQ(wizard->ActivePage, CharCreationGump::TradePage);
    EXPECT_TRUE(Created().empty());

    trade.SkillChoices[3]->Show(5);
    // Raising one row from 30 to 45 takes 15 from the others, so the total stays at 4 * 30 = 120.
    trade.SkillValues[1]->set_Value(45);
    // The attribute rows run strength, intelligence, dexterity, while the packet has dexterity
    // second. Row 2 therefore arrives at byte 72.
    trade.Attributes[2]->set_Value(40);
    trade.OnButtonClick(CreateCharTradeGump::Next);
    trade.OnButtonClick(CreateCharTradeGump::Next);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::CreationSent);
    const std::vector<Bytes> created = Created();
    ASSERT_EQ(created.size(), 1u) << "a second press sends nothing";
    const Bytes& packet = created.front();
    ASSERT_EQ(packet.at(0), 0xF8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&packet.at(10))), "Dara");
    EXPECT_EQ(packet.at(54), 0xFF) << "the free profession, -1 as a byte";
    EXPECT_EQ(packet.at(71) + packet.at(72) + packet.at(73), 90);
    EXPECT_EQ(packet.at(72), 40) << "dexterity";
    // Skills go out as pairs of number and value from byte 74 on, so the values sit at the odd
    // positions. Their sum of 120 fits in a byte.
    const std::uint8_t sum = packet.at(75) + packet.at(77) + packet.at(79) + packet.at(81);
    EXPECT_EQ(sum, 120) << "the paired skill sliders keep their total";
    // The pairs are sorted by value, so the second row comes first in the packet.
    EXPECT_EQ(packet.at(74), 1) << "the skill moved to 45 leads";
    EXPECT_EQ(packet.at(75), 45);
    EXPECT_EQ(U16(packet, 82), 1002) << "the plain skin hue";
    EXPECT_EQ(U16(packet, 84), 8251);
    EXPECT_EQ(U16(packet, 86), 1102);
    EXPECT_EQ(U16(packet, 102), 2) << "shirt";
    EXPECT_EQ(U16(packet, 104), 2) << "pants";
    EXPECT_EQ(U16(packet, 96), 1) << "the first empty slot";
}

TEST_F(CharCreationTest, AttributeAndSkillRowsStartFromTheVersionsDefaults) {
    struct Case {
        std::uint32_t version;
        std::vector<std::int32_t> skills, attributes;
    };
    for (const Case& c :
         {Case{Version, {30, 30, 30, 30}, {60, 15, 15}}, Case{0x07000F00, {50, 50, 0}, {60, 10, 10}}}) {
        SCOPED_TRACE(c.version);
        Make(c.version);
        CreateCharTradeGump& trade = ToTrade();
        std::vector<std::int32_t> skillValues, attributes;
        for (const auto& slider : trade.SkillValues)
            skillValues.push_back(slider->get_Value());
        for (const auto& slider : trade.Attributes)
            attributes.push_back(slider->get_Value());
        EXPECT_EQ(skillValues, c.skills);
        EXPECT_EQ(attributes, c.attributes);
        EXPECT_EQ(wizard->get_skillsCount(), std::int32_t(c.skills.size()));
        // Lowering one attribute must hand its points to the others, whatever total the version
        // uses.
        trade.Attributes[0]->set_Value(10);
        std::int32_t total = 0;
        for (const auto& slider : trade.Attributes)
            total += slider->get_Value();
        EXPECT_EQ(total, std::accumulate(c.attributes.begin(), c.attributes.end(), 0));
        // The sliders belong to the step alone: before Next the preview's own skills are still at
        // 0, with lock 2.
        for (const auto& skill : look->Preview->Skills)
            EXPECT_EQ(std::pair(int(skill->Value), int(skill->Lock)), std::pair(0, 2));
        // Three rows go out in the old packet (0x00), four in the new one.
        for (std::size_t i = 0; i < trade.SkillChoices.size(); ++i)
            trade.SkillChoices[i]->Show(std::int32_t(i));
        trade.OnButtonClick(CreateCharTradeGump::Next);
        const std::vector<Bytes> created = Created();
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created.front().at(0), c.skills.size() == 4 ? 0xF8 : 0x00);
    }
}

TEST_F(CharCreationTest, AnOldClientAsksForThreeUniqueSkillsWhenOneIsMissing) {
    // This is client 5.0.9.0. No skill has been chosen when Next is pressed, and the refusal then
    // comes from the built-in resource texts, not from a numbered one.
    Make(0x05000900);
    CreateCharTradeGump& trade = ToTrade();
    trade.OnButtonClick(CreateCharTradeGump::Next);
    ASSERT_TRUE(wizard->Message);
    EXPECT_EQ(wizard->Message->get_Text(), ResGumps::get_YouMustHaveThreeUniqueSkillsChosen());
}

TEST(CreateCharTradeGumpTest, OfferedSkillsFollowTheFeatureFlagsTheRaceAndTheProduct) {
    std::vector<std::shared_ptr<SkillEntry>> table;
    for (std::int32_t i = 0; i < 58; ++i)
        table.push_back(std::make_shared<SkillEntry>(i, u"s", false));
    const auto offered = [&](std::uint32_t flags, std::uint8_t race) {
        std::vector<std::int32_t> numbers;
        // Numbers below 30 are left out of the comparisons to keep the lists short, and the last
        // check shows that the list still starts at skill 0.
        for (const auto& skill : CreateCharTradeGump::OfferedSkills(table, flags, race))
            if (skill.Number >= 30)
                numbers.push_back(skill.Number);
        return numbers;
    };
    std::vector<std::int32_t> base;
    for (std::int32_t i = 30; i <= 46; ++i)
        base.push_back(i);
    EXPECT_EQ(offered(0, 1), base);
    auto withFifty = base;
    withFifty.push_back(50);
    EXPECT_EQ(offered(0x10, 1), withFifty) << "49 and 51 stay out: the product does not offer them";
    // The two further flags add nothing: the list is the same as with 0x10 alone.
    EXPECT_EQ(offered(0x10 | 0x40 | 0x10000, 1), withFifty);
    auto gargoyle = base;
    // The base list starts at 30, so its second entry is skill 31.
    gargoyle.erase(gargoyle.begin() + 1);
    EXPECT_EQ(offered(0, 3), gargoyle) << "no 31 for a gargoyle";
    EXPECT_EQ(CreateCharTradeGump::OfferedSkills(table, 0, 1).front().Number, 0);
}

TEST_F(CharCreationTest, ACompleteProfessionSendsAtOnceWithItsSkillsAndAttributes) {
    ToProfessions();
    // The values add up to 50 + 50 + 20 = 120, which makes the profession complete, so the skills
    // step is skipped.
    wizard->SetProfession(Profession(2, {{{25, 50}, {43, 50}, {16, 20}, {0, 0}}}, {25, 45, 20}));
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::CreationSent);
    const std::vector<Bytes> created = Created();
    ASSERT_EQ(created.size(), 1u);
    const Bytes& packet = created.front();
    EXPECT_EQ(packet.at(54), 2);
    // The profession lists strength, intelligence, dexterity as 25, 45, 20, and the packet swaps
    // the last two. Skills 25 and 43 tie at 50 and keep the order they were given in.
    EXPECT_EQ(std::vector<int>(packet.begin() + 71, packet.begin() + 82),
              (std::vector<int>{25, 20, 45, 25, 50, 43, 50, 16, 20, 0, 0}))
        << "strength, dexterity, intelligence, then the skills by value";
}

TEST_F(CharCreationTest, AProfessionWithARestrictedSkillIsRefusedWithoutTheListFlag) {
    ToProfessions();
    // Skill 52 is the restricted one. Skill 25 stands before it and has already been applied when
    // the refusal comes, so it has to be taken back.
    wizard->SetProfession(Profession(2, {{{25, 50}, {52, 50}, {16, 20}, {0, 0}}}));
    EXPECT_FALSE(wizard->Profession);
    EXPECT_EQ(look->Preview->Skills[25]->Value, 0) << "the skills applied before are undone";
    ASSERT_TRUE(wizard->MessageBox);
    EXPECT_EQ(wizard->MessageBox->get_Text(), ClilocLoader::MissingText(1063016));
    EXPECT_EQ(wizard->ActivePage, CharCreationGump::ProfessionPage);
    EXPECT_TRUE(Created().empty());

    // The wizard is still on the profession page after the refusal, so the same choice can be made
    // again once the flag is set.
    world.ClientFeatures.SetFlags(CharacterListFlags(0x80), Version);
    wizard->SetProfession(Profession(2, {{{25, 50}, {52, 50}, {16, 20}, {0, 0}}}));
    EXPECT_EQ(Created().size(), 1u) << "the flag allows it";
}

TEST(CreateCharProfessionGumpTest, ListsCategoriesAndProfessionsOfTheShownIndexesInTwoColumns) {
    const auto make = [](std::int32_t index, ProfessionLoaderType type) {
        auto info = std::make_shared<ProfessionInfo>(std::int32_t(Version));
        info->DescriptionIndex = index;
        info->Type = type;
        return info;
    };
    const auto category = make(0, ProfessionLoaderType::Category);
    const auto member = make(2, ProfessionLoaderType::Profession);
    const auto hidden = make(4, ProfessionLoaderType::Profession);
    const auto advanced = make(-1, ProfessionLoaderType::Profession);
    const auto odd = make(-2, ProfessionLoaderType::Profession);
    const auto farCategory = make(9, ProfessionLoaderType::Category);
    const std::vector<ProfessionLoader::Entry> table = {
        {category, std::vector{member, hidden}},
        {advanced, std::nullopt},
        {hidden, std::nullopt},
        {odd, std::nullopt},
        {farCategory, std::vector<std::shared_ptr<ProfessionInfo>>{}}};
    // The top list drops the professions with index 4 and -2 but keeps the category with index 9
    // and the free profession at -1.
    EXPECT_EQ(CreateCharProfessionGump::Entries(table, nullptr),
              (std::vector<std::shared_ptr<ProfessionInfo>>{category, advanced, farCategory}));
    // Inside a category the same filter applies: index 2 is listed and index 4 is not.
    EXPECT_EQ(CreateCharProfessionGump::Entries(table, category),
              (std::vector<std::shared_ptr<ProfessionInfo>>{member}));
    EXPECT_EQ(CreateCharProfessionGump::Entries(table, member).size(), 3u) << "not a key: the top list";

    // Five entries: three rows centred in the panel, the last one on the left.
    const std::vector<Platform::Point> expected = {
        {120, 161}, {330, 161}, {120, 231}, {330, 231}, {120, 301}};
    // Entries fill the rows from left to right, 210 pixels between columns and 70 between rows.
    // Entry 4 is in row 2, column 0: 161 + 2 * 70 = 301.
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(CreateCharProfessionGump::EntryPosition(i, 5), expected[std::size_t(i)]) << i;
}

TEST_F(CharCreationTest, BackWalksTheStepsBackToTheCharacterList) {
    ToTrade();
    // Each Back leads one page up, and only the one on the first page leaves the wizard by
    // changing the scene's step.
    wizard->TradeStep->OnButtonClick(CreateCharTradeGump::Back);
    EXPECT_EQ(wizard->ActivePage, CharCreationGump::ProfessionPage);
    wizard->ProfessionStep->OnButtonClick(CreateCharProfessionGump::BackButton);
    EXPECT_EQ(wizard->ActivePage, CharCreationGump::AppearancePage);
    look->OnButtonClick(Look::Back);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::CharacterSelection);
    // Leaving the wizard does not clear the world at once. The preview and its clothes stay until
    // the scene's next Update.
    ASSERT_FALSE(world.Items.empty());
    // The next window of the scene takes the preview's objects out of the world.
    scene->Update();
    EXPECT_TRUE(world.Items.empty());
    EXPECT_TRUE(world.Mobiles.empty());
}

} // namespace
