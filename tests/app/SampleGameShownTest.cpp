// What the test shard and the windows show from the sample game folder: the art of every item the
// shard places or sends and the harness's scenes show, the paperdoll pictures of both genders, and
// the text of every cliloc number the creation wizard, the windows and the shard use, in English
// and in Portuguese, and the picture of every container window of the client's table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "assistant/macros/AssistantVendorList.h"
#include "base/art/ArtLoader.h"
#include "base/art/GumpsLoader.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/TileDataLoader.h"
#include "core/Utf.h"
#include "features/craft/VesmarCraftPacket.h"
#include "features/shop/VesmarShopMath.h"
#include "game/managers/ContainerManager.h"
#include "gumps/controls/PaperDollInteractable.h"
#include "login/CharacterCreationValues.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarCraftMock.h"
#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"
#include "support/SampleImages.h"
#include "support/SampleWardrobe.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"

namespace {

using Game::UI::Controls::PaperDollInteractable;
using TestSupport::SampleGameFolder;
using TestSupport::SampleImages;
using TestSupport::SampleWardrobe;
using TestSupport::TestLoginShard;

// Checks what the client's own loaders read back from a sample game folder written to disk once
// for the whole suite. A test starts with Load, which builds a file manager over that shared
// folder in one language, then gathers the numbers it cares about and looks them up in the art,
// gump or cliloc loader; a picture of width 0 counts as absent. TearDown gives back the manager
// and the static tile tables, so one load leaves nothing for the next. The tests that compare
// languages run that load and release cycle by hand, once for each language.
class SampleGameShownTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Written once before the first test, as the tests only read the folder.
        folder_ = new std::filesystem::path(TestSupport::ScratchDir("sample-shown"));
        SampleGameFolder::Write(*folder_);
    }
    static void TearDownTestSuite() {
        // Frees the path object alone; the files on disk are not touched here.
        delete folder_;
        folder_ = nullptr;
    }
    // Must run before anything else in a test: manager_ is null until then, and Missing and the
    // tests use it unchecked. To load a second time, call TearDown first, or the old manager is
    // replaced without its Dispose.
    void Load(const char* language) {
        manager_ = std::make_unique<EOFileManager>(SampleGameFolder::ClientVersion, *folder_,
                                                   EOFilesOverrideMap(""));
        manager_->Load(false, language, std::nullopt);
    }
    // Runs after each test, and also by hand inside the language loops. Those loops reset manager_
    // afterwards, so the final run finds null and does not dispose of the same manager twice.
    void TearDown() override {
        if (manager_)
            manager_->Dispose();
        // The tile tables are static and outlive the manager, so without this the next load would
        // start with the rows of the last one.
        TileDataLoader::LandData.clear();
        TileDataLoader::StaticData.clear();
    }
    // Asks only whether a text comes back for the number, not what it says.
    bool Missing(std::int32_t number) const {
        return !manager_->get_Clilocs()->GetString(number, std::nullopt).has_value();
    }

    // Static because the suite's set-up is static and a new fixture object is made for each test.
    static std::filesystem::path* folder_;
    // Declared before manager_, so it is destroyed after it and is still there while the manager
    // goes.
    TestSupport::LogCapture log_;
    std::unique_ptr<EOFileManager> manager_;
};

std::filesystem::path* SampleGameShownTest::folder_ = nullptr;

TEST_F(SampleGameShownTest, EveryItemTheShardPlacesOrSendsHasItsArt) {
    Load("ENU");
    // Duplicates may pile up in this list; they only cost a second lookup.
    std::vector<std::uint16_t> items = SampleImages::ShownItems();
    for (const auto& container : {TestLoginShard::SampleBackpack(), TestLoginShard::SampleSpellbook()}) {
        for (const TestLoginShard::ContainedItem& item : container.items)
            items.push_back(item.graphic);
    }
    items.push_back(TestLoginShard::BackpackOf(TestLoginShard::SampleBackpack()).graphic);
    items.push_back(TestLoginShard::SpellbookOf(TestLoginShard::SampleSpellbook()).graphic);
    items.push_back(TestLoginShard::DyeTubGraphic);
    const TestLoginShard::Vendor vendor = TestLoginShard::SampleVendor();
    for (const auto* lines : {&vendor.stock, &vendor.sell})
        for (const auto& line : *lines)
            items.push_back(line.graphic);
    items.push_back(vendor.offered.graphic);
    for (const SampleWardrobe::Wearable& item : SampleWardrobe::All())
        items.push_back(item.graphic);
    for (const SampleWardrobe::Gear& gear : SampleWardrobe::EveryGear())
        items.push_back(gear.graphic);
    // Items are looked up 0x4000 above their graphic: graphic 0x0E75 is asked for as 0x4E75.
    // EXPECT rather than ASSERT lets one run name every item without art.
    for (const std::uint16_t graphic : items)
        EXPECT_GT(manager_->get_Arts()->GetArt(0x4000u + graphic).Width, 0) << "item " << graphic;
}

TEST_F(SampleGameShownTest, EveryItemOfTheHarnessScenesTablesHasItsArt) {
    Load("ENU");
    std::vector<std::int32_t> items;
    const VesmarCraftPacket::Book book = VesmarCraftMock::Book();
    for (const VesmarCraftPacket::Material& material : book.Materials)
        items.push_back(material.Graphic);
    for (const VesmarCraftPacket::Row& row : book.Rows) {
        items.push_back(row.Graphic);
        for (const auto* needs : {&row.Tools, &row.Resources})
            for (const VesmarCraftPacket::Need& need : *needs)
                items.push_back(need.Graphic);
    }
    items.push_back(VesmarCraftMock::Mark().Graphic);
    // The vendor lists are built per language, so both are gathered in case their rows differ.
    for (const bool portuguese : {false, true}) {
        const auto [buy, sell] = VesmarSnapshot::AssistantSampleVendorLists(portuguese);
        for (const AssistantVendorList* list : {&buy, &sell})
            for (const AssistantVendorRow& row : list->Rows)
                items.push_back(row.Graphic);
    }
    // With empty tables the loop below would check nothing and pass.
    ASSERT_GT(items.size(), 40u);
    for (const std::int32_t graphic : items)
        EXPECT_GT(manager_->get_Arts()->GetArt(0x4000u + std::uint32_t(graphic)).Width, 0)
            << "item " << graphic;
}

TEST_F(SampleGameShownTest, EveryPaperdollPictureOfBothGendersIsThere) {
    Load("ENU");
    GumpsLoader& gumps = *manager_->get_Gumps();
    std::vector<std::uint32_t> wanted = {PaperDollInteractable::BackpackStyleArt(0)};
    for (const std::uint16_t body : SampleGameFolder::PeopleBodies) {
        std::uint16_t hue = 0;
        // The second argument is true for odd body numbers: 401 gives true, 400 gives false. The
        // hue is needed for the call but not read afterwards.
        wanted.push_back(PaperDollInteractable::BodyArt(body, body % 2 == 1, hue));
    }
    std::vector<std::uint16_t> animations = {SampleGameFolder::EquipmentAnimation};
    for (const SampleWardrobe::Wearable& item : SampleWardrobe::All())
        animations.push_back(item.animation);
    for (const SampleWardrobe::Gear& gear : SampleWardrobe::EveryGear())
        animations.push_back(gear.animation);
    // What the test shard dresses its characters in and puts in their hands, by its tile data.
    std::vector<TestLoginShard::Equipment> worn = {
        TestLoginShard::SpellbookOf(TestLoginShard::SampleSpellbook())};
    for (const bool female : {false, true})
        for (const TestLoginShard::Equipment& item : TestLoginShard::Dressed("Ardan", female).equipment)
            worn.push_back(item);
    for (const TestLoginShard::Equipment& item : worn) {
        // The graphic indexes the table directly on the next line, so a number past its end has to
        // stop the test here.
        ASSERT_LT(item.graphic, TileDataLoader::StaticData.size());
        const std::uint16_t animation = TileDataLoader::StaticData[item.graphic].AnimID;
        // An animation of 0 would make the wanted picture the bare offset, which says nothing
        // about this item.
        EXPECT_NE(animation, 0) << "item " << item.graphic;
        animations.push_back(animation);
    }
    // Each animation is wanted at both offsets, so ten animations add twenty pictures.
    for (const std::uint16_t animation : animations)
        for (const std::uint32_t offset :
             {SampleWardrobe::PaperdollGumpOffset, SampleImages::FemaleGumpOffset})
            wanted.push_back(offset + animation);
    for (const std::uint32_t gump : wanted)
        EXPECT_GT(gumps.GetGump(gump).Width, 0) << "gump " << gump;
}

TEST_F(SampleGameShownTest, EveryContainerWindowOfTheClientsTableHasItsPictureAroundItsItemArea) {
    Load("ENU");
    GumpsLoader& gumps = *manager_->get_Gumps();
    std::istringstream table(ContainerManager::BuiltInText());
    std::size_t rows = 0;
    for (std::string line; std::getline(table, line);) {
        std::istringstream row(line);
        int graphic = 0, open = 0, close = 0, left = 0, top = 0, right = 0, bottom = 0, iconized = 0;
        // Skips blank lines, comments and lines with fewer than seven leading numbers. The empty
        // check comes first because line[0] is read next.
        if (line.empty() || line[0] == '#' ||
            !(row >> graphic >> open >> close >> left >> top >> right >> bottom))
            continue;
        // The eighth column is optional: when it is absent the read fails and iconized stays 0,
        // which means no folded picture to check.
        row >> iconized;
        ++rows;
        const GumpInfo picture = gumps.GetGump(std::uint32_t(graphic));
        // The item area must fit in the picture: a row ending in 100 150 needs one at least 100
        // wide and 150 high. An absent picture, of width 0, fails for any right edge above 0.
        EXPECT_GE(picture.Width, right) << "container gump " << graphic;
        EXPECT_GE(picture.Height, bottom) << "container gump " << graphic;
        if (iconized != 0) {
            EXPECT_GT(gumps.GetGump(std::uint32_t(iconized)).Width, 0) << "folded gump " << iconized;
        }
    }
    // Rows that cannot be parsed are skipped silently above, so the count catches a table that was
    // hardly read.
    EXPECT_GE(rows, 70u) << "the table was read";
}

TEST_F(SampleGameShownTest, TheWardrobesPaperdollPicturesAreThePiecesWornOnTheFigure) {
    Load("ENU");
    GumpsLoader& gumps = *manager_->get_Gumps();
    const GumpInfo figure = gumps.GetGump(SampleImages::BodyGump);
    ASSERT_FALSE(figure.IsEmpty());
    const auto opaque = [](std::uint32_t pixel) { return (pixel >> 24) != 0; };
    for (const SampleWardrobe::Wearable& item : SampleWardrobe::All())
        for (const std::uint32_t offset :
             {SampleWardrobe::PaperdollGumpOffset, SampleImages::FemaleGumpOffset}) {
            SCOPED_TRACE(std::string(item.name) + " at " + std::to_string(offset));
            const GumpInfo piece = gumps.GetGump(offset + item.animation);
            // One index walks both pixel arrays below, so the sizes must agree: another width
            // would pair wrong columns, and a smaller figure would be read past its end.
            ASSERT_EQ(piece.Width, figure.Width);
            ASSERT_EQ(piece.Height, figure.Height);
            // Each opaque pixel of the piece adds to one counter: covered where the figure is
            // opaque too, off where it is not. At a scale of 4, one cell of the figure would be 16
            // covered pixels.
            std::size_t covered = 0, off = 0;
            for (std::size_t p = 0; p < piece.Pixels.size(); ++p)
                if (opaque(piece.Pixels[p]))
                    ++(opaque(figure.Pixels[p]) ? covered : off);
            // At least one cell of the figure, and nothing beside it.
            EXPECT_GE(covered, std::size_t(SampleImages::FigureScale * SampleImages::FigureScale));
            EXPECT_EQ(off, 0u);
        }
}

TEST_F(SampleGameShownTest, ThePointerBloodAndTheBoardsAndScrollsPicturesAreThere) {
    Load("ENU");
    ArtLoader& art = *manager_->get_Arts();
    constexpr std::uint32_t green = 0xFF00FF00;
    for (const std::uint16_t first : {SampleImages::PointerNormal, SampleImages::PointerWar})
        for (std::uint16_t state = 0; state < SampleImages::PointerStates; ++state) {
            const ArtInfo pointer = art.GetArt(0x4000u + first + state);
            // Stops before the pixel reads below when the picture is absent or too narrow for
            // them.
            ASSERT_GT(pointer.Width, 2) << "pointer " << first + state;
            // The hot spot's marks on the border: column 1 in row 0, row 1 in column 0.
            EXPECT_EQ(pointer.Pixels[1], green) << "pointer " << first + state;
            // Pixels run row by row, so the index equal to the width is column 0 of row 1: in a
            // picture 32 wide, pixel 32.
            EXPECT_EQ(pointer.Pixels[std::size_t(pointer.Width)], green) << "pointer " << first + state;
        }
    for (std::uint16_t b = 0; b < SampleImages::BloodCount; ++b)
        EXPECT_GT(art.GetArt(0x4000u + SampleImages::BloodFirst + b).Width, 0) << "blood " << b;
    GumpsLoader& gumps = *manager_->get_Gumps();
    for (const std::uint32_t gump :
         {2170, 2101, 2179, 2180, 2181, 2182, 5411, 0x0820, 0x0821, 0x0822, 0x0823})
        EXPECT_GT(gumps.GetGump(gump).Width, 0) << "gump " << gump;
}

TEST_F(SampleGameShownTest, TheCreationWizardsListsNameEveryStyleInBothLanguages) {
    for (const char* language : {"ENU", "PTB"}) {
        Load(language);
        const ClilocLoader* clilocs = manager_->get_Clilocs();
        using V = CharacterCreationValues;
        std::vector<V::ComboContent> lists;
        // Three races with two hair lists and one facial hair list each make nine lists per
        // language.
        for (const std::uint8_t race : {V::Human, V::Elf, V::Gargoyle}) {
            for (const bool female : {false, true})
                lists.push_back(V::GetHairComboContent(female, race, clilocs));
            lists.push_back(V::GetFacialHairComboContent(race, clilocs));
        }
        for (const V::ComboContent& list : lists) {
            for (std::size_t i = 0; i < list.Labels.size(); ++i) {
                EXPECT_FALSE(list.Labels[i].empty()) << language << " " << list.LabelNumbers[i];
                // A label that is filled but contains "missing" fails too, so being non-empty is
                // not enough.
                EXPECT_EQ(list.Labels[i].find(u"missing"), std::u16string::npos)
                    << language << " " << Utf::ToUtf8(list.Labels[i]);
            }
        }
        // The checks above would also pass on English labels, so one known Portuguese text proves
        // which language was loaded.
        if (std::string(language) == "PTB") {
            EXPECT_EQ(clilocs->GetString(3000343), u"Rabo de cavalo") << "the Portuguese file's own text";
        }
        // The clilocs pointer belongs to this manager and must not be used past here; the next
        // round fetches its own.
        TearDown();
        manager_.reset();
    }
}

TEST_F(SampleGameShownTest, EveryNumberOfTheWindowsTheSkillsAndTheShardHasItsText) {
    std::vector<std::int32_t> numbers = {VesmarShopMath::BuyEntryText, VesmarShopMath::SellEntryText};
    // Skills are numbered from 0, so the last one checked is SkillNames + 57.
    for (std::int32_t skill = 0; skill < 58; ++skill)
        numbers.push_back(SampleGameFolder::SkillNames + skill);
    for (const SampleGameFolder::Text& text : SampleGameFolder::WindowTexts())
        numbers.push_back(text.number);
    // The numbers are the same for both languages, so a text present in only one of them is
    // reported with the language that lacks it.
    for (const char* language : {"ENU", "PTB"}) {
        Load(language);
        for (const std::int32_t number : numbers)
            EXPECT_FALSE(Missing(number)) << language << " " << number;
        TearDown();
        manager_.reset();
    }
}

} // namespace
