// The pet sub-command, the pet list with its press throttle and texts, the bar's place in the
// profile, and the bar window: its compact, full and folded views, ghosts, cut names, the pulsing
// picks, the right edge kept on a view switch, and a profile that cannot be written.
#include "features/pets/VesmarPetBar.h"
#include "features/pets/VesmarPetBarGump.h"
#include "features/pets/VesmarPetMeters.h"
#include "features/pets/VesmarPets.h"
#include "features/pets/VesmarPetsPacket.h"

#include <gtest/gtest.h>

#include <numbers>

#include "config/Profile.h"
#include "features/widgets/VesmarFoldedTab.h"
#include "support/LogCapture.h"
#include "support/CompanionBodies.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "FeatureWindowsFixture.h"
#include "ui/controls/VesmarPalette.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarBarButton;
using Row = VesmarPetsPacket::Row;

// Two calls with the same arguments give equal rows, which the tests of an unchanged listing rely
// on. The fields not set here keep the row's defaults.
Row Pet(std::uint32_t serial, std::u16string name, std::uint8_t flags = 0) {
    Row row;
    row.Serial = serial;
    row.Level = 3;
    row.Hits = 80;
    row.Flags = flags;
    row.Name = std::move(name);
    return row;
}

// The body as the shard writes it (without the 0xBF frame and sub-command), cut to `cutAt` bytes.
Bytes Listing(const std::vector<Row>& rows, std::int32_t cutAt = -1) {
    std::vector<TestSupport::CompanionBodies::Pet> pets;
    for (const Row& row : rows)
        pets.push_back({row.Serial, row.Name, row.Level, row.Experience, row.Picks, row.Stage, row.Flags, row.Hits});
    const Bytes packet = TestSupport::CompanionBodies::Pets(pets);
    // Drops the five bytes before the body: the packet id, two of length and two of sub-command.
    Bytes bytes(packet.begin() + 5, packet.end());
    // A negative value leaves the body whole. The cut is meant to be shorter than the body; a
    // longer one would pad it with zeros.
    if (cutAt >= 0)
        bytes.resize(std::size_t(cutAt));
    return bytes;
}

TEST(VesmarPetsPacket, AListingIsReadWithItsCapsAndABrokenOneChangesNothing) {
    // Experience 150 and hits 200 are above a full bar and are read as 100, whereas Stage 4 is the
    // highest that is taken as it is.
    Row wolf = Pet(0x10, u"Wolf");
    wolf.Experience = 150;
    wolf.Hits = 200;
    wolf.Stage = 4;
    wolf.Picks = 2;
    VesmarPets pets;
    VesmarPetsPacket::OnPacket(pets, Listing({wolf, Pet(0x11, u"Cat")}));
    ASSERT_EQ(pets.Rows().size(), 2u);
    EXPECT_EQ(pets.Rows()[0].Experience, 100);
    EXPECT_EQ(pets.Rows()[0].Hits, 100);
    EXPECT_EQ(pets.Rows()[0].Stage, 4);
    EXPECT_EQ(pets.Find(0x11)->Name, u"Cat");
    EXPECT_EQ(pets.Find(0x12), nullptr);

    Row bad = Pet(0x12, u"Bad");
    // One past the highest stage. Unlike too many hits it is not capped: the whole listing is
    // refused.
    bad.Stage = 5;
    const Bytes unreadable[] = {{}, {2, 0}, Listing({bad}), Listing({Pet(0x12, u"Cut")}, 10), {1, 3}};
    TestSupport::LogCapture log;
    // The version is compared as well as the row count, since rows replaced by as many others
    // would leave the count the same.
    const std::int32_t version = pets.Version();
    for (const Bytes& body : unreadable)
        VesmarPetsPacket::OnPacket(pets, body);
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>(std::size(unreadable),
                                                             "Vesmar: a pet bar packet (0xBF 0x524F) the client can't read"));
    EXPECT_EQ(pets.Version(), version);
    EXPECT_EQ(pets.Rows().size(), 2u);
}

TEST(VesmarPets, PressesAreThrottledPerButtonAndPetAndSentAsTheButtonPacket) {
    TestSupport::TestWorld world;
    VesmarPets pets;
    pets.Set({Pet(0x10, u"Wolf")});
    world.Sent().Take();
    // The time is passed in, so the throttle is tested without waiting and each press below stands
    // at an exact moment.
    const auto send = [&](std::uint8_t button, std::uint32_t now, std::uint32_t serial = 0x10) {
        return VesmarPetsPacket::SendButton(world.Net(), pets, serial, button, now);
    };
    EXPECT_TRUE(send(VesmarPetsPacket::Follow, 1000));
    EXPECT_FALSE(send(VesmarPetsPacket::Follow, 1200)) << "200 ms after the same button";
    EXPECT_TRUE(send(VesmarPetsPacket::Stay, 1200)) << "another button";
    // 300 ms after the accepted press at 1000, but only 100 ms after the refused one at 1200. It
    // goes through, so a refused press does not start the wait again.
    EXPECT_TRUE(send(VesmarPetsPacket::Follow, 1300));
    // At 5000 the throttle has long run out, so these refusals come from the button number and,
    // with 0x99, from the pet not being in the list.
    EXPECT_FALSE(send(7, 5000)) << "no such button";
    EXPECT_FALSE(send(0, 5000));
    EXPECT_FALSE(send(VesmarPetsPacket::Attack, 5000, 0x99)) << "not a listed pet";
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 3u);
    // The length 0x000B counts all eleven bytes. After the sub-command 0x524F come the byte 2, the
    // pet's serial 0x00000010 and the button, 2 for Follow; the next packet ends in 4 for Stay.
    EXPECT_EQ(sent[0], (Bytes{0xBF, 0x00, 0x0B, 0x52, 0x4F, 0x02, 0x00, 0x00, 0x00, 0x10, 0x02}));
    EXPECT_EQ(sent[1].back(), 4);

    // 1400 is 100 ms after the last accepted Follow, so the press is refused only if the presses
    // survive the new listing. After Clear the same press at the same time is accepted.
    pets.Set({Pet(0x10, u"Wolf")});
    EXPECT_FALSE(pets.Press(0x10, VesmarPetsPacket::Follow, 1400)) << "an equal listing keeps the presses";
    pets.Clear();
    pets.Set({Pet(0x10, u"Wolf")});
    EXPECT_TRUE(pets.Press(0x10, VesmarPetsPacket::Follow, 1400)) << "clearing forgets them";
}

TEST(VesmarPets, TextsAndNameFitting) {
    EXPECT_EQ(VesmarPets::BondLabel(3), u"Bonded");
    EXPECT_EQ(VesmarPets::BondLabel(4), u"Bonded, whistle");
    EXPECT_EQ(VesmarPets::BondLabel(2), u"");
    EXPECT_EQ(VesmarPets::PicksText(1), u"1 pick to make");
    EXPECT_EQ(VesmarPets::PicksText(3), u"3 picks to make");
    EXPECT_EQ(VesmarPets::Title(u"Rex", 12), u"Rex · 12");
    // Every character counts as one unit wide, so the widths below are simply numbers of
    // characters.
    const auto measure = [](std::u16string_view text) { return std::int32_t(text.size()); };
    // In six units the ellipsis takes one and leaves five, "Big" with two blanks; the blanks are
    // dropped and the result is "Big…". With one unit only the ellipsis fits, and with none the
    // result is empty.
    const struct {
        std::u16string_view text;
        std::int32_t width;
        std::u16string_view fitted;
    } cases[] = {{u"Rex", 3, u"Rex"}, {u"Big   dog", 6, u"Big…"}, {u"Wolfhound", 5, u"Wolf…"},
                 {u"Wolfhound", 1, u"…"}, {u"Wolfhound", 0, u""}};
    for (const auto& c : cases)
        EXPECT_EQ(VesmarPets::Fit(c.text, c.width, measure, u"…"), c.fitted) << c.width;
}

TEST(VesmarPetBarPlace, TheTextFormAndItsFallbacks) {
    using Place = VesmarPetBar::Place;
    // The place holds the open flag, whether there is a position, X and Y. A position that is
    // negative, incomplete or not a number is dropped while the flag before it is kept; a first
    // part that is neither 1 nor 0 drops everything.
    const struct {
        const char* text;
        Place place;
    } cases[] = {
        {"", {}},
        {"  ", {}},
        {"1", {true, false, 0, 0}},
        {"0", {}},
        {"1,640,220", {true, true, 640, 220}},
        {"0,5,6", {false, true, 5, 6}},
        {"1,-4,220", {true, false, 0, 0}},
        {"1,x,220", {true, false, 0, 0}},
        {"1,640", {true, false, 0, 0}},
        {"yes,640,220", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Place::Read(c.text), c.place) << c.text;
    EXPECT_EQ(Place::Write({true, true, 1, 640}), "1,1,640");
    // Without a position the coordinates are left out of the text, although X and Y are filled in
    // here.
    EXPECT_EQ(Place::Write({false, false, 1, 640}), "0");
}

// Builds the pet bar on hooks into the fixture: the profile, the clock, the client's size and the
// writing of the profile are all plain members that a test can change between two calls.
class PetBarTest : public FeatureTest::FeatureWindowsFixture {
protected:
    void SetUp() override {
        FeatureWindowsFixture::SetUp();
        VesmarPetBar::Host bar;
        bar.CurrentProfile = [this] { return profile; };
        bar.ProfileFolder = [] { return std::filesystem::path("profiles/one"); };
        // A failing write throws before it is recorded, so `writes` holds the place only for
        // writes that went through.
        bar.WriteProfile = [this](const Profile& written, const std::filesystem::path&) {
            if (failWrites)
                throw std::runtime_error("disk full");
            writes.push_back(written.VesmarPetBarPlace);
        };
        bar.Windows = [this] { return windows.get(); };
        bar.ClientBounds = [this] { return client; };
        bar.Now = [this] { return now; };
        // The bar works on the fixture's own pet list. A test changes the list with Set, and the
        // window takes the change up at its next Update.
        petBar = std::make_shared<VesmarPetBar>(pets, std::move(bar));
    }
    std::shared_ptr<VesmarPetBarGump> Open() const { return petBar->OpenBar(); }
    static std::vector<std::u16string> Texts(const Game::UI::Controls::Control& control) {
        std::vector<std::u16string> texts;
        for (const auto& label : control.FindControls<Label>())
            texts.push_back(label->get_Text());
        return texts;
    }
    static std::vector<std::int32_t> ButtonIds(const Game::UI::Controls::Control& control) {
        std::vector<std::int32_t> ids;
        // Ids below RowIds belong to the bar itself, such as the view and fold buttons, and are
        // left out so that only the rows' buttons are compared.
        for (const auto& button : control.FindControls<VesmarBarButton>())
            if (button->ButtonId >= VesmarPetBarGump::RowIds)
                ids.push_back(button->ButtonId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static bool Has(const std::vector<std::u16string>& texts, std::u16string_view text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    VesmarPets pets;
    std::shared_ptr<VesmarPetBar> petBar;
    std::vector<std::string> writes;
    bool failWrites = false;
    // Stands still unless a test moves it, so two presses in a row fall at the same moment and the
    // second is throttled.
    std::uint32_t now = 1000;
};

TEST_F(PetBarTest, OpeningSavesTheOpenPlaceAndAnEqualListingDoesNotRebuild) {
    petBar->Toggle(world.Get());
    ASSERT_TRUE(Open());
    // Open but without a position: nobody has moved the bar, so no coordinates are saved with it.
    EXPECT_EQ(writes, std::vector<std::string>{"1"});
    EXPECT_EQ((std::array{Open()->X, Open()->Y}), (std::array{12, 40})) << "the default place";
    EXPECT_TRUE(Has(Texts(*Open()), u"Pets"));
    EXPECT_TRUE(Has(Texts(*Open()), u"You have no pets yet."));

    pets.Set({Pet(0x10, u"Wolf"), Pet(0x11, u"Cat")});
    Open()->Update();
    // Read after the first listing has been taken up, so that only a rebuild caused by the equal
    // one would raise the count.
    const std::int32_t builds = Open()->get_Builds();
    EXPECT_TRUE(Has(Texts(*Open()), u"Pets (2)"));
    pets.Set({Pet(0x10, u"Wolf"), Pet(0x11, u"Cat")});
    Open()->Update();
    EXPECT_EQ(Open()->get_Builds(), builds) << "the same rows in the same order";

    pets.Set({});
    Open()->Update();
    EXPECT_TRUE(Has(Texts(*Open()), u"You have no pets yet."));

    const auto bar = Open();
    bar->CloseWithRightClick();
    EXPECT_FALSE(petBar->get_IsOpen());
    EXPECT_EQ(profile->VesmarPetBarPlace, "0") << "closed by the player: saved closed";
    // Restore goes by the saved place, which now says closed, so it must not bring the bar back.
    petBar->Restore(world.Get());
    EXPECT_FALSE(petBar->get_IsOpen());
    profile->VesmarPetBarPlace = "1,-3,50";
    petBar->Restore(world.Get());
    ASSERT_TRUE(Open());
    EXPECT_EQ((std::array{Open()->X, Open()->Y}), (std::array{12, 40})) << "a negative X: no position";
}

TEST_F(PetBarTest, CompactAndFullRowsWithGhostsAndCutNames) {
    Row ghost = Pet(0x12, u"Spirit", VesmarPetsPacket::FlagGhost);
    ghost.Stage = 3;
    Row downed = Pet(0x11, u"Cat", VesmarPetsPacket::FlagDowned);
    downed.Picks = 2;
    // One row of each sort: a living pet with a name too long for the bar, a downed one with picks
    // waiting and a ghost. The run of blanks in the name is there for the cut, which must not
    // leave blanks before the ellipsis.
    pets.Set({Pet(0x10, u"A very long wolfhound name of the old northern       hills and more"), downed, ghost});
    petBar->ShowOnly(world.Get(), true, 300, 200, true, false);
    auto compact = Open();
    // A row button's id is 100 plus ten times the row plus the button. Row 0 gives 101 to 104 and
    // row 1 gives 111 to 114; row 2, the ghost, would start at 121.
    EXPECT_EQ(ButtonIds(*compact), (std::vector<std::int32_t>{101, 102, 103, 104, 111, 112, 113, 114}))
        << "the ghost's compact row has no buttons";
    auto texts = Texts(*compact);
    EXPECT_TRUE(Has(texts, u"Ghost"));
    const auto cut = std::find_if(texts.begin(), texts.end(), [](const std::u16string& t) { return t.starts_with(u"A very"); });
    ASSERT_NE(cut, texts.end());
    EXPECT_TRUE(cut->ends_with(u"…"));
    EXPECT_NE((*cut)[cut->size() - 2], u' ') << "no blanks before the ellipsis";
    EXPECT_LE(VesmarPetBarGump::Measure(*cut), 120);

    petBar->ShowOnly(world.Get(), true, 300, 200, false, false);
    auto full = Open();
    // 126 is row 2, button 6, the one button a ghost keeps in the full view.
    EXPECT_EQ(ButtonIds(*full), (std::vector<std::int32_t>{101, 102, 103, 104, 111, 112, 113, 114, 126}))
        << "the ghost's full row has only its sheet";
    texts = Texts(*full);
    // The +2 comes from the downed pet's two picks and Bonded from the ghost's Stage 3.
    for (const auto* tag : {u"+2", u"Downed", u"Ghost", u"Bonded"})
        EXPECT_TRUE(Has(texts, tag)) << std::string(tag, tag + 1);

    world.Sent().Take();
    // 112 is Follow for row 1, and its repeat comes at the same clock time. 126 goes to the ghost,
    // and 145 would be row 4, which does not exist. Two of the four presses are sent.
    full->OnButtonClick(112);
    full->OnButtonClick(112);
    full->OnButtonClick(126);
    full->OnButtonClick(145);
    EXPECT_EQ(world.Sent().Take().size(), 2u) << "the repeat is throttled, a row out of range sends nothing";
}

TEST_F(PetBarTest, SwitchingTheViewKeepsTheRightEdgeAndFoldingShowsTheTab) {
    pets.Set({Pet(0x10, u"Wolf")});
    petBar->ShowOnly(world.Get(), true, 500, 200, false, false);
    auto bar = Open();
    // The bar changes its width with the view, so keeping the right edge in place means that X has
    // to move by the difference.
    const std::int32_t right = bar->X + bar->Width;
    bar->OnButtonClick(VesmarPetBarGump::ViewId);
    bar->Update();
    EXPECT_TRUE(bar->get_Compact());
    EXPECT_EQ(bar->X + bar->Width, right);
    EXPECT_TRUE(profile->VesmarPetBarCompact);
    // ShowOnly displays the bar without recording it as open in the profile. The view switch then
    // saves the new position, and the open flag stays false.
    EXPECT_EQ(VesmarPetBar::Place::Read(profile->VesmarPetBarPlace), (VesmarPetBar::Place{false, true, bar->X, 200}));

    bar->OnButtonClick(VesmarPetBarGump::FoldId);
    bar->Update();
    EXPECT_TRUE(bar->get_Folded());
    EXPECT_EQ(bar->FindControls<VesmarFoldedTab>().size(), 1u);
    EXPECT_EQ(bar->X + bar->Width, right);
    EXPECT_TRUE(profile->VesmarPetBarFolded);
    // Folding is kept apart from the choice of view, so unfolding returns to the compact view
    // picked before.
    bar->OnButtonClick(VesmarPetBarGump::UnfoldId);
    bar->Update();
    EXPECT_FALSE(bar->get_Folded());
    EXPECT_TRUE(bar->get_Compact());
}

TEST_F(PetBarTest, AViewChangeWhileShownPulledInKeepsThePlayersPlace) {
    pets.Set({Pet(0x10, u"Wolf")});
    petBar->ShowOnly(world.Get(), true, 600, 500, false, false);
    auto bar = Open();
    windows->Update();
    // The right edge where the player put the bar, taken while the client is still large enough.
    // The later checks come back to it.
    const std::int32_t right = bar->X + bar->Width;
    // At X 600 and Y 500 the bar no longer fits into 640 by 480, so it is shown moved in, with its
    // right edge at 640.
    client = {0, 0, 640, 480};
    windows->Update();
    ASSERT_EQ(bar->X + bar->Width, 640) << "shown pulled in";
    // The view changes while the shown place differs from the player's own. The shown bar has to
    // keep its edge at 640, and the player's place has to be adjusted to the new width separately.
    bar->OnButtonClick(VesmarPetBarGump::ViewId);
    bar->Update();
    EXPECT_EQ(bar->X + bar->Width, 640);
    client = Client;
    windows->Update();
    EXPECT_EQ(bar->X + bar->Width, right) << "back where the player put it";
    EXPECT_EQ(bar->Y, 500);
    // The saved X belongs to the player's place. Saving the one pulled in would leave the bar
    // there for good once the client had grown again.
    EXPECT_EQ(VesmarPetBar::Place::Read(profile->VesmarPetBarPlace), (VesmarPetBar::Place{false, true, bar->X, 500}));
}

TEST_F(PetBarTest, AProfileThatCannotBeWrittenIsLoggedAndKeepsTheValue) {
    failWrites = true;
    TestSupport::LogCapture log;
    // The write throws inside this call. The exception must not come out of it: the bar opens, the
    // profile in memory keeps the new value, and the failure is left to the log.
    petBar->Open(world.Get());
    EXPECT_TRUE(petBar->get_IsOpen());
    EXPECT_EQ(profile->VesmarPetBarPlace, "1");
    EXPECT_EQ(log.Texts("Error"),
              std::vector<std::string>{"Could not save the profile after a pet bar change: disk full"});
}

TEST_F(PetBarTest, TheMetersTellTheRowAndPulseWhilePicksWait) {
    Row row = Pet(0x10, u"Wolf", VesmarPetsPacket::FlagDowned);
    row.Hits = 20;
    row.Experience = 40;
    row.Picks = 1;
    EXPECT_EQ(VesmarPetMeters::Tooltip(row),
              u"Hits 20%\nExperience 40%\n1 pick to make\nDowned: less damage, no ability");
    EXPECT_EQ(VesmarPetMeters::HitsColour(row), Game::UI::Controls::VesmarPalette::FromRgb(0xD04538));
    // The pulse takes 1600 ms. 400 is a quarter of it, where the bar is at its full 1.0, and 1200
    // is three quarters, where it is down to 0.55.
    EXPECT_NEAR(VesmarPetMeters::ExperienceAlpha(row, 400), 1.0f, 1e-5) << "a quarter of 1.6 s";
    EXPECT_NEAR(VesmarPetMeters::ExperienceAlpha(row, 1200), 0.55f, 1e-5);
    // The row still has a pick waiting and 20 hits, so the ghost flag has to win over both. The
    // alpha is checked at 1200, because at 400 a pulsing bar would be at 1.0 too.
    row.Flags = VesmarPetsPacket::FlagGhost;
    EXPECT_FLOAT_EQ(VesmarPetMeters::ExperienceAlpha(row, 1200), 1.0f) << "a ghost does not pulse";
    EXPECT_EQ(VesmarPetMeters::HitsColour(row), Game::UI::Controls::VesmarPalette::FromRgb(0x6A7074));
}

} // namespace
