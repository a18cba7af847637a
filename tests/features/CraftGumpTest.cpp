// The crafting windows in the window manager: the small crafting controls drawn on the recording
// batcher, the maker's mark question with its place and answers, and the crafting window's regions,
// selection, search, favourites, action bar, material list, status line and replies (captured on
// the connection).
#include "features/craft/VesmarCraftGump.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "features/craft/VesmarCraft.h"
#include "features/craft/VesmarCraftArt.h"
#include "features/craft/VesmarCraftBar.h"
#include "features/craft/VesmarCraftHost.h"
#include "features/craft/VesmarCraftMarkGump.h"
#include "features/craft/VesmarCraftStar.h"
#include "features/quests/VesmarQuestGlyph.h"
#include "features/quests/VesmarQuestRow.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "support/ControlTree.h"
#include "support/CraftBodies.h"
#include "support/TestFonts.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "render/RenderedText.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/ControlArtFixture.h"
#include "ui/controls/VesmarFixture.h"
#include "ui/controls/VesmarPalette.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPalette;
using Bodies = TestSupport::CraftBodies;
using Bytes = std::vector<std::uint8_t>;
using P = VesmarCraftPacket;

// The tests find controls by type and then narrow them down by id or position, so moving a control
// or changing its class can break a lookup.
template <typename T>
std::vector<std::shared_ptr<T>> All(const Control& control) {
    return TestSupport::AllControls<T>(control);
}

std::vector<std::u16string> Texts(const Control& control) {
    std::vector<std::u16string> texts;
    for (const auto& label : All<Label>(control))
        texts.push_back(label->get_Text());
    return texts;
}

// Compares a label's whole text, never a part of it, so expected strings are written out in full.
bool Shows(const Control& control, std::u16string_view text) {
    const auto texts = Texts(control);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Returns the first match, or null when there is none. Several tests use the null result to show
// that a button wasn't built.
std::shared_ptr<VesmarButton> ButtonOf(const Control& control, std::int32_t id) {
    for (const auto& button : All<VesmarButton>(control))
        if (button->ButtonId == id)
            return button;
    return nullptr;
}

// Builds the reply expected on the connection byte by byte, independently of the code under test.
// After the three header bytes come five 32-bit values, highest byte first, so id 0xC4A becomes 00
// 00 0C 4A. A reply without text is 3 + 20 = 23 bytes long.
Bytes Reply(std::uint32_t serial, std::uint32_t id, std::uint32_t code, std::u16string_view text = {}, bool entry = false) {
    // The two zero bytes hold the place of the length, which is known only once everything else
    // has been added.
    Bytes out{0xB1, 0, 0};
    for (const std::uint32_t v : {serial, id, code, 0u, entry ? 1u : 0u})
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(v >> shift));
    if (entry) {
        // The text length goes into the low byte alone, so this helper suits texts of up to 255
        // characters. The counts used here have three at most.
        out.insert(out.end(), {0, 1, 0, std::uint8_t(text.size())});
        for (const char16_t c : text)
            out.insert(out.end(), {std::uint8_t(c >> 8), std::uint8_t(c)});
    }
    out[1] = std::uint8_t(out.size() >> 8);
    out[2] = std::uint8_t(out.size());
    return out;
}

// Goes through the body builder and the parser, so the windows receive a book as decoded from
// bytes. Every call gives a fresh copy that a test may change freely.
P::Book Sample() {
    return *P::ParseBook(Bodies::BookBody(Bodies::SampleBook()));
}

// Runs the crafting windows in a real window manager, with a movable clock and client size.
// Replies are read from the test world's connection, where Take also empties the record, so a
// later check sees just what was sent since.
class CraftGumpTest : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        Vesmar::SetInterfaceCulture("");
        UIManager::Host host;
        // Evaluated at every call, so a test can shrink the client area while a window is open.
        host.ClientBounds = [this] { return Platform::Rectangle{0, 0, clientWidth, clientHeight}; };
        windows = std::make_shared<UIManager>(std::move(host));
        world.EnterWorld();
        VesmarCraft::Host craftHost;
        craftHost.CurrentProfile = [this] { return profile; };
        craft.set_Host(std::move(craftHost));
        // The services point at the fixture's own member, so whatever place the crafting state
        // remembers carries over from one window to the next within a test.
        services.Craft = &craft;
        services.Now = [this] { return now; };
        services.Manager = windows;
        // The check box's art.
        art_ = std::make_unique<Platform::Texture2D>(Device(), 16, 16);
        // Both ids share one 16 by 16 texture, since the tests look at the box's state and not its
        // picture.
        for (std::uint32_t id : {210u, 211u})
            caches_.gumps[id] = {art_.get(), {0, 0, 16, 16}};
        // Registers a pointer to a fixture member for static use, which TearDown has to withdraw.
        InterfaceArt::Set(&caches_);
    }
    void TearDown() override {
        // The windows go first, while the art and the world they use still exist.
        windows->Clear();
        windows->Update();
        // Withdrawn before the texture is released, so no drawing code can reach art that is gone.
        InterfaceArt::Set(nullptr);
        // Released before the base class tears down, because the texture was created on the base
        // fixture's device.
        art_.reset();
        Vesmar::SetInterfaceCulture("");
        VesmarFixture::TearDown();
    }

    // With a window already open, this applies the book to it instead of opening another.
    std::shared_ptr<VesmarCraftGump> Show(const P::Book& book) { return VesmarCraftGump::Show(world.Get(), book, services); }
    // The names of the list's rows, top to bottom.
    static std::vector<std::u16string> Listed(const VesmarCraftGump& gump) {
        std::vector<std::u16string> names;
        auto rows = All<VesmarQuestRow>(*gump.ListHost());
        // Sorted by Y, so the result is the order on screen and doesn't depend on the order of the
        // children.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Y < b->Y; });
        for (const auto& row : rows) {
            const auto labels = All<Label>(*row);
            // The name is the label at x 52 on the first line.
            for (const auto& label : labels)
                if (label->X == 52 && label->Y == 6)
                    names.push_back(label->get_Text());
        }
        return names;
    }
    // Rows are 28 pixels high and counted from the top. Favourites are at 0 and recent at 1, with
    // the book's categories after them, so position 3 is the book's category 1. Returns null if
    // there is no such row.
    static std::shared_ptr<VesmarQuestRow> CategoryRow(const VesmarCraftGump& gump, std::int32_t position) {
        for (const auto& row : All<VesmarQuestRow>(*gump.CategoryHost()))
            if (row->Y == position * 28)
                return row;
        return nullptr;
    }

    // Declared before the manager, so it is destroyed after it: members go in reverse order.
    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> windows;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    VesmarCraft craft;
    VesmarCraftGump::Services services;
    // The window reads time through this value alone, so progress moves only when a test adds to
    // it.
    std::int64_t now = 10000;
    int clientWidth = 1280, clientHeight = 900;
    ControlTest::FakeArt caches_;
    std::unique_ptr<Platform::Texture2D> art_;
};

// ---- Widgets ----

TEST_F(CraftGumpTest, TheBarClampsItsValue) {
    // A border of 1 on both sides leaves 98 of the 100 pixels. A value of 0.5 fills 49, 1.3 is
    // held at 98 and -0.2 at 0.
    VesmarCraftBar bar(100);
    const struct {
        float value;
        int filled;
    } cases[] = {{0.5f, 49}, {1.3f, 98}, {-0.2f, 0}, {1.0f, 98}};
    for (const auto& c : cases) {
        bar.Value = c.value;
        const auto drawn = Draw(bar, 10, 20);
        const auto bronze = OfColour(drawn, VesmarPalette::DimGold);
        const auto navy = OfColour(drawn, VesmarPalette::Dark);
        ASSERT_EQ(navy.size(), 1u);
        EXPECT_EQ(Rect(navy[0]), (std::array<int, 4>{10, 20, 100, 16}));
        // The fill is the DimGold sprite at full opacity, which sets it apart from any fainter use
        // of the same colour.
        const auto fill = std::find_if(bronze.begin(), bronze.end(), [](const auto& s) { return s.alpha == 1.0f; });
        // At zero there must be no fill sprite at all, not one with zero width.
        if (c.filled == 0) {
            EXPECT_EQ(fill, bronze.end()) << c.value;
        } else {
            ASSERT_NE(fill, bronze.end()) << c.value;
            EXPECT_EQ(Rect(*fill), (std::array<int, 4>{11, 21, c.filled, 14})) << c.value;
        }
    }
}

TEST_F(CraftGumpTest, TheStarIsFilledWhenOnAndAnOutlineOtherwise) {
    // Counted from the art itself, so the expected number follows if the star's picture is edited.
    const std::size_t lit = [] {
        std::size_t n = 0;
        for (const auto row : VesmarQuestArt::Star)
            n += std::size_t(std::count(row.begin(), row.end(), '#'));
        return n;
    }();
    auto star = std::make_shared<VesmarCraftStar>(true);
    auto drawn = Draw(*star, 0, 0);
    EXPECT_EQ(OfColour(drawn, VesmarPalette::LightGold).size(), lit);
    EXPECT_TRUE(OfColour(drawn, VesmarPalette::Dark).empty()) << "a marked star is filled";
    // Hovering must make no difference to a marked star, unlike the unmarked one below.
    Hover(star);
    drawn = Draw(*star, 0, 0);
    EXPECT_EQ(OfColour(drawn, VesmarPalette::LightGold).size(), lit) << "hovered, a marked star stays light gold";

    star->On = false;
    drawn = Draw(*star, 0, 0);
    const auto gold = OfColour(drawn, VesmarPalette::Gold);
    // The outline comes from two layers: as many gold pixels as the full star has, plus a smaller
    // number of dark ones for the inside.
    ASSERT_EQ(gold.size(), lit);
    EXPECT_EQ(gold[0].alpha, 1.0f) << "hovered: full opacity";
    const auto inside = OfColour(drawn, VesmarPalette::Dark);
    EXPECT_FALSE(inside.empty());
    EXPECT_LT(inside.size(), lit);
    // The first lit pixel (row 0, column 5) sits 5 in and centred in 22.
    EXPECT_EQ(Rect(gold[0]), (std::array<int, 4>{10, 6, 1, 1}));
    // With the pointer gone the unmarked star turns to a faint DimGold, with the same number of
    // pixels.
    Hover(nullptr);
    drawn = Draw(*star, 0, 0);
    const auto bronze = OfColour(drawn, VesmarPalette::DimGold);
    ASSERT_EQ(bronze.size(), lit);
    EXPECT_FLOAT_EQ(bronze[0].alpha, 0.55f);
}

TEST_F(CraftGumpTest, TheLockGlyphIsItsPixelsInRed) {
    VesmarQuestGlyph lock(VesmarCraftArt::Lock, VesmarCraftArt::LockRed, 1);
    const auto drawn = OfColour(Draw(lock, 0, 0), VesmarCraftArt::LockRed);
    // Adds up areas instead of counting sprites, so it makes no difference whether neighbouring
    // pixels are drawn singly or as one wide sprite.
    int pixels = 0;
    for (const auto& s : drawn)
        pixels += s.w * s.h;
    EXPECT_EQ(pixels, 5 + 2 + 2 + 9 + 9 + 8 + 8 + 9 + 9);
    EXPECT_EQ(VesmarCraftArt::Arrow.size(), 6u);
}

// ---- The maker's mark window ----

TEST_F(CraftGumpTest, TheMarkWindowsLayoutAndPlace) {
    // The first two values are the serial and id that the answers must carry back, as the next
    // test shows.
    P::MarkQuestion question{0x70, 0x71, 0x13B9, 0, u"Longsword"};
    auto mark = VesmarCraftMarkGump::Show(world.Get(), question, windows);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->Width, 400);
    const auto yes = ButtonOf(*mark, 1), no = ButtonOf(*mark, 0);
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(yes->Y, 90) << "a short name keeps the buttons at 90";
    // The right edge is 18 pixels inside the width of 400, and the No button ends 8 pixels to the
    // left of Yes.
    EXPECT_EQ(yes->X + yes->Width, 382);
    EXPECT_EQ(no->X + no->Width, yes->X - 8);
    EXPECT_EQ(mark->Height, 132);
    EXPECT_TRUE(Shows(*mark, u"Put your maker's mark on it?"));
    // With no crafting window open, the question is centred across the client area and a third of
    // the way down its free height: 440 and 256.
    EXPECT_EQ(mark->X, (1280 - 400) / 2);
    EXPECT_EQ(mark->Y, (900 - 132) / 3);
    EXPECT_TRUE(mark->FromServerLayout);

    question.Name.clear();
    // Forty repeats of 23 characters make 920, far more than fits on one line at this width.
    for (int i = 0; i < 40; ++i)
        question.Name += u"Longsword of the north ";
    auto longer = VesmarCraftMarkGump::Show(world.Get(), question, windows);
    EXPECT_TRUE(mark->get_IsDisposed()) << "a second question replaces the first";
    // The replaced question must stay silent, or the server would get an answer the player never
    // gave.
    EXPECT_TRUE(world.Sent().Take().empty()) << "without a reply";
    EXPECT_GT(ButtonOf(*longer, 1)->Y, 90) << "a long name pushes the buttons down";

    const auto book = Show(Sample());
    auto over = VesmarCraftMarkGump::Show(world.Get(), question, windows);
    // With the crafting window open, the question is centred on that instead: (1000 - 400) / 2
    // gives 300.
    EXPECT_EQ(over->X, book->X + 300);
    EXPECT_EQ(over->Y, book->Y + (572 - over->Height) / 2);
}

TEST_F(CraftGumpTest, EveryAnswerOfTheMarkWindow) {
    const P::MarkQuestion question{0x70, 0x71, 0x13B9, 0, u"Longsword"};
    // All ways of closing are tried with a real serial and with serial 0. Apart from the Yes
    // button, each counts as a no.
    const struct {
        const char* how;
        std::function<void(VesmarCraftMarkGump&)> answer;
        std::uint32_t button;
    } cases[] = {
        {"yes", [](VesmarCraftMarkGump& g) { g.OnButtonClick(1); }, 1},
        {"no", [](VesmarCraftMarkGump& g) { g.OnButtonClick(0); }, 0},
        {"right click", [](VesmarCraftMarkGump& g) { g.CloseWithRightClick(); }, 0},
        {"escape", [](VesmarCraftMarkGump& g) { g.OnKeyDown(27, 0); }, 0},
    };
    for (const auto& c : cases) {
        auto mark = VesmarCraftMarkGump::Show(world.Get(), question, windows);
        c.answer(*mark);
        EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x70, 0x71, c.button)})) << c.how;
        EXPECT_TRUE(mark->get_IsDisposed()) << c.how;
        // A copy with serial 0: the window must still close on the answer but send nothing.
        P::MarkQuestion silent = question;
        silent.Serial = 0;
        auto quiet = VesmarCraftMarkGump::Show(world.Get(), silent, windows);
        c.answer(*quiet);
        EXPECT_TRUE(world.Sent().Take().empty()) << c.how << " with serial 0";
        EXPECT_TRUE(quiet->get_IsDisposed()) << c.how;
    }
    auto mark = VesmarCraftMarkGump::Show(world.Get(), question, windows);
    // Enter must not count as a yes, so the question stays open.
    mark->OnKeyDown(13, 0);
    EXPECT_FALSE(mark->get_IsDisposed()) << "other keys pass on";
}

// ---- The crafting window ----

TEST_F(CraftGumpTest, ABookOpensTheWindowPlacedAndSelectingTheFirstRecipe) {
    const auto gump = Show(Sample());
    ASSERT_TRUE(gump);
    EXPECT_EQ(gump->Width, 1000);
    EXPECT_EQ(gump->Height, 572);
    // The serial and id come from the book and return in every reply the window sends.
    EXPECT_EQ(gump->LocalSerial, 0x6000u);
    EXPECT_EQ(gump->ServerSerial, 0xC4Au);
    EXPECT_TRUE(gump->FromServerLayout);
    // Half of the free width: (1280 - 1000) / 2.
    EXPECT_EQ(gump->X, 140);
    EXPECT_EQ(gump->Y, (900 - 572) / 3);
    // This is the starting value of the box for how many to make, not the number of recipes.
    EXPECT_EQ(gump->get_CountText(), u"5");
    EXPECT_EQ(Listed(*gump), (std::vector<std::u16string>{u"Dagger", u"Longsword"}));
    // The key joins three parts with bars and contains no row index, which is what lets a
    // selection outlive a reordered book.
    EXPECT_EQ(gump->get_SelectedKey(), u"Blacksmithing|3922|Dagger");
    EXPECT_TRUE(ButtonOf(*gump->DetailHost(), VesmarCraftGump::MakeCode(0)));
    EXPECT_TRUE(Shows(*gump, u"Blacksmithing"));
    EXPECT_TRUE(Shows(*gump, u"You create the item."));
    EXPECT_EQ(windows->get_Gumps().size(), 1u);

    // A small client area clamps it.
    clientWidth = 800;
    clientHeight = 500;
    Show(Sample());
    EXPECT_EQ(gump->X, 0);
    EXPECT_EQ(gump->Y, 0);
    EXPECT_EQ(windows->get_Gumps().size(), 1u) << "a new book applies in place";
}

TEST_F(CraftGumpTest, TheSelectionFollowsItsKeyAcrossBooksAndFallsBack) {
    const auto gump = Show(Sample());
    const std::u16string longsword = u"Longsword";
    // Previews category 0 with the recipe of this name selected. The calls with a null name leave
    // the choice of recipe to the window.
    gump->Preview(0, nullptr, false, &longsword, false);
    P::Book moved = Sample();
    // A selection kept by index would now show the dagger. Kept by key it follows the longsword to
    // row 0, and the make button must carry the new index too.
    std::swap(moved.Rows[0], moved.Rows[1]);
    gump->Apply(moved);
    EXPECT_EQ(gump->SelectedIndex(gump->Visible()), 0) << "the longsword moved to row 0 and stays selected";
    EXPECT_TRUE(ButtonOf(*gump->DetailHost(), VesmarCraftGump::MakeCode(0)));
    P::Book gone = Sample();
    // Removes the longsword, so the selected key no longer matches anything in the book.
    gone.Rows.erase(gone.Rows.begin() + 1);
    gump->Apply(gone);
    EXPECT_EQ(gump->get_SelectedKey(), u"Blacksmithing|3922|Dagger") << "the first visible row takes over";

    P::Book fewer = Sample();
    gump->Preview(1, nullptr, false, nullptr, false);
    // The window is showing category 1 when a book without categories arrives. The rows still
    // carry their category numbers, so those of category 0 are listed.
    fewer.Categories = {};
    gump->Apply(fewer);
    EXPECT_EQ(gump->get_Category(), 0) << "a category beyond the new count falls back to 0";
    EXPECT_EQ(Listed(*gump), (std::vector<std::u16string>{u"Dagger", u"Longsword"})) << "rows of category 0";
}

TEST_F(CraftGumpTest, SearchFavouritesRecentFilterAndTheEmptyTexts) {
    const auto gump = Show(Sample());
    // Typed in capitals while category 0 is open: the match ignores case and reaches the shield in
    // category 1.
    gump->SearchField()->Box().SetText(u"SHIELD");
    EXPECT_EQ(gump->get_SearchText(), u"SHIELD");
    EXPECT_EQ(Listed(*gump), std::vector<std::u16string>{u"Heater shield"}) << "a search spans every category";
    for (int position = 0; position < 4; ++position)
        EXPECT_FALSE(CategoryRow(*gump, position)->Selected) << "no category is lit while searching";
    // Both the stored search and the text in the box must be cleared, or the list and the box
    // would disagree.
    CategoryRow(*gump, 1)->Click();
    EXPECT_EQ(gump->get_SearchText(), u"") << "choosing a category clears the search";
    EXPECT_EQ(gump->SearchField()->get_Text(), u"");
    EXPECT_EQ(gump->get_Category(), VesmarCraftGump::RecentCategory);
    // The opposite of the book's own order, so a list sorted by row would fail here.
    EXPECT_EQ(Listed(*gump), (std::vector<std::u16string>{u"Longsword", u"Dagger"})) << "recent in the order sent";
    EXPECT_TRUE(CategoryRow(*gump, 1)->Selected);

    CategoryRow(*gump, 0)->Click();
    // An empty list leaves nothing selected, so the details fall back to their hint as well.
    EXPECT_TRUE(Shows(*gump->ListHost(), u"Click the star of a recipe to find it here."));
    EXPECT_TRUE(Shows(*gump->DetailHost(), u"Pick a recipe to see what it takes."));
    CategoryRow(*gump, 3)->Click();
    All<VesmarCraftStar>(*gump->ListHost()).front()->Click();
    // A favourite is saved in the profile in the same form as the selection key, so it too
    // survives a reordered book.
    EXPECT_EQ(profile->VesmarCraftFavorites, "Blacksmithing|7030|Heater shield");

    // The star is looked up again because the click may have rebuilt the list and replaced its
    // controls.
    EXPECT_TRUE(All<VesmarCraftStar>(*gump->ListHost()).front()->On);
    CategoryRow(*gump, 0)->Click();
    EXPECT_EQ(Listed(*gump), std::vector<std::u16string>{u"Heater shield"});

    // The favourites are still showing, and their single entry is a recipe the player's skill
    // doesn't reach.
    auto filter = All<Game::UI::Controls::VesmarCheckbox>(*gump).front();
    filter->set_IsChecked(true);
    EXPECT_TRUE(gump->get_OnlyMakeable());
    EXPECT_TRUE(Shows(*gump->ListHost(), u"Nothing found. Try another search or turn the filter off."))
        << "the locked shield vanishes, even without a search";

    P::Book book = Sample();
    // Index 7 lies beyond the rows and is dropped. Index 1 comes twice but must be listed once.
    book.Recent = {7, 1, 1};
    gump->Preview(VesmarCraftGump::RecentCategory, nullptr, false, nullptr, false);
    gump->Apply(book);
    EXPECT_EQ(Listed(*gump), std::vector<std::u16string>{u"Longsword"}) << "recent skips rows out of range and repeats";
    book.Recent = {};
    gump->Apply(book);
    EXPECT_TRUE(Shows(*gump->ListHost(), u"What you make shows up here."));
    // Gets index 2, which none of the rows belong to, so the plain empty text is due.
    book.Categories.push_back(u"Empty");
    gump->Apply(book);
    gump->Preview(2, nullptr, false, nullptr, false);
    EXPECT_TRUE(Shows(*gump->ListHost(), u"No recipes here."));
}

TEST_F(CraftGumpTest, TheCategoryColumnsWidthLimits) {
    // Widths depend on the fonts, so test fonts are put in place before anything is measured.
    TestSupport::TestFonts fonts("craft-widths", true);
    P::Book book = Sample();
    book.Categories = {u"A"};
    EXPECT_EQ(Show(book)->get_CategoryWidth(), 150);
    book.Categories = {std::u16string(12, u'W')};
    // Between the limits of 150 and 240 the column is as wide as the measured name plus 44.
    EXPECT_EQ(Show(book)->get_CategoryWidth(), VesmarShopStyle::Width(book.Categories[0]) + 44);
    // Guards the check above: 106 + 44 is 150, so a narrower name would sit at the lower limit and
    // prove nothing about the formula.
    EXPECT_GT(VesmarShopStyle::Width(book.Categories[0]), 106);
    book.Categories = {std::u16string(120, u'W')};
    EXPECT_EQ(Show(book)->get_CategoryWidth(), 240);
}

TEST_F(CraftGumpTest, TheDetailsAndTheActionBar) {
    const auto gump = Show(Sample());
    const std::u16string longsword = u"Longsword";
    // The longsword is row 1 of the book, hence the index 1 in the button codes below.
    gump->Preview(0, nullptr, false, &longsword, false);
    const Control* detail = gump->DetailHost();
    EXPECT_TRUE(Shows(*detail, u"Success 45.5%   Exceptional 12%"));
    EXPECT_TRUE(Shows(*detail, u"Can carry your maker's mark"));
    EXPECT_TRUE(Shows(*detail, u"Resources"));
    EXPECT_TRUE(Shows(*detail, u"1,234 / 12"));
    EXPECT_TRUE(Shows(*detail, u"Tools"));
    EXPECT_EQ(ButtonOf(*detail, VesmarCraftGump::MakeCode(1))->Y, 346);
    EXPECT_EQ(ButtonOf(*detail, VesmarCraftGump::MakeCountCode(1))->X, 60);
    EXPECT_TRUE(ButtonOf(*detail, VesmarCraftGump::MakeAllCode(1)));

    // Category 1 opens on the heater shield, the locked recipe.
    gump->Preview(1, nullptr, false, nullptr, false);
    // Fetched again after the change of preview, so the checks read the host now in use.
    detail = gump->DetailHost();
    EXPECT_TRUE(Shows(*detail, u"Your skill is too low for this."));
    EXPECT_TRUE(Shows(*detail, u"You need more practice.")) << "the server's own words when they differ";
    EXPECT_TRUE(Shows(*gump->ListHost(), u"Skill too low"));
    EXPECT_FALSE(All<VesmarQuestGlyph>(*detail).empty()) << "the lock glyph";

    // Right to left: make last, smelt, repair, then the mark 10 pixels further.
    const auto last = ButtonOf(*gump, VesmarCraftGump::LastCode), smelt = ButtonOf(*gump, VesmarCraftGump::SmeltCode),
               repair = ButtonOf(*gump, VesmarCraftGump::RepairCode), mark = ButtonOf(*gump, VesmarCraftGump::MarkCode);
    ASSERT_TRUE(last && smelt && repair && mark);
    // The bar is laid out from the right edge, 18 pixels inside the width of 1000, with gaps of 8
    // between the first three.
    EXPECT_EQ(last->X + last->Width, 982);
    EXPECT_EQ(smelt->X + smelt->Width, last->X - 8);
    EXPECT_EQ(repair->X + repair->Width, smelt->X - 8);
    EXPECT_EQ(mark->X + mark->Width, repair->X - 10);
    EXPECT_EQ(last->Y, 486);
    EXPECT_TRUE(last->IsEnabled);
    EXPECT_EQ(mark->Caption->get_Text(), u"Mark: ask");

    P::Book plain = Sample();
    // With just the mark flag left, smelt isn't built at all, while make last stays in place but
    // disabled.
    plain.Flags = P::MarkFlag;
    plain.Mark = 0;
    plain.Last = -1;
    gump->Apply(plain);
    EXPECT_FALSE(ButtonOf(*gump, VesmarCraftGump::LastCode)->IsEnabled) << "no last recipe";
    EXPECT_FALSE(ButtonOf(*gump, VesmarCraftGump::SmeltCode));
    EXPECT_EQ(ButtonOf(*gump, VesmarCraftGump::MarkCode)->Caption->get_Text(), u"Mark: always");
}

TEST_F(CraftGumpTest, TheMaterialPickerAndItsPopupOpeningUpwards) {
    P::Book book = Sample();
    book.Material = 9;
    const auto gump = Show(book);
    auto pickers = All<VesmarQuestRow>(*gump);
    // The picker has the same class as the list and category rows, so it is told apart by its
    // position.
    const auto picker = std::find_if(pickers.begin(), pickers.end(), [](const auto& r) { return r->Y == 480 && r->X == 18; });
    ASSERT_NE(picker, pickers.end());
    // Index 9 is beyond the two materials, so the last one is shown. Its minimum skill isn't met,
    // yet it still appears as the current choice.
    EXPECT_TRUE(Shows(**picker, u"Copper ingots (12)")) << "an index out of range is clamped";
    EXPECT_TRUE(Shows(**picker, u"needs 90.0")) << "locked below its minimum";
    (*picker)->Click();
    EXPECT_TRUE(gump->get_PopupOpen());
    auto rows = All<VesmarQuestRow>(*gump->PopupHost());
    ASSERT_EQ(rows.size(), 2u);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Y < b->Y; });
    // Two rows of 36 plus 6 make 78, so the popup starts at 480 - 78 = 402 and its first row at
    // 403. The second row ends at 475, just short of the bar at 480.
    EXPECT_EQ(rows[0]->Y, 480 - (36 * 2 + 6) + 1);
    EXPECT_EQ(rows[1]->Y + 36, 480 - 6 + 1) << "the list ends above the bar";
    EXPECT_TRUE(Shows(*rows[0], u"Iron ingots (1,234)"));

    // While the popup is open it takes the Escape: the window stays and no reply goes out.
    gump->OnKeyDown(27, 0);
    EXPECT_FALSE(gump->get_PopupOpen()) << "Escape closes the list first";
    EXPECT_TRUE(All<VesmarQuestRow>(*gump->PopupHost()).empty());
    EXPECT_FALSE(gump->get_IsDisposed());
    EXPECT_TRUE(world.Sent().Take().empty());

    (*picker)->Click();
    All<VesmarQuestRow>(*gump->PopupHost()).front()->Click();
    EXPECT_FALSE(gump->get_PopupOpen());
    // Choosing a material sends one reply and keeps the window open. Taking it here leaves the
    // record empty for the closing reply below.
    EXPECT_EQ(world.Sent().Take().size(), 1u);
    gump->OnKeyDown(27, 0);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x6000, 0xC4A, 0)})) << "a second Escape closes";
    EXPECT_TRUE(gump->get_IsDisposed());
}

TEST_F(CraftGumpTest, TheStatusLineAndItsBar) {
    P::Book book = Sample();
    // Row 1 with 3 more to follow, 2000 left of a total of 4000, so the bar starts at (4000 -
    // 2000) / 4000 = 0.5.
    book.Busy = P::Busy{1, 3, 4000, 2000};
    const auto gump = Show(book);
    EXPECT_TRUE(Shows(*gump->StatusHost(), u"Longsword · 3 more"));
    ASSERT_TRUE(ButtonOf(*gump->StatusHost(), VesmarCraftGump::StopCode));
    ASSERT_TRUE(gump->ProgressBar());
    EXPECT_FLOAT_EQ(gump->ProgressBar()->Value, 0.5f);
    // One thousand more on the clock makes 3000 of 4000, or 0.75. The next 5000 would give 2.0 and
    // is held at 1.0.
    now += 1000;
    gump->Update();
    EXPECT_FLOAT_EQ(gump->ProgressBar()->Value, 0.75f);
    now += 5000;
    gump->Update();
    EXPECT_FLOAT_EQ(gump->ProgressBar()->Value, 1.0f);

    // Kept to show that progress, which can arrive often, leaves the list's controls alone.
    const auto list = gump->ListHost()->get_Children();
    // A count of 0xFFFF isn't shown as a number but as the text for an open-ended run. With 4000
    // of 4000 left the bar is back at 0.
    gump->Start(P::Progress{0x6000, P::Busy{1, 0xFFFF, 4000, 4000}});
    EXPECT_TRUE(Shows(*gump->StatusHost(), u"Longsword · until it runs out"));
    EXPECT_FLOAT_EQ(gump->ProgressBar()->Value, 0.0f) << "progress restarts the bar";
    EXPECT_EQ(gump->ListHost()->get_Children(), list) << "progress rebuilds only the status";
    // Row 9 isn't in the book and the total is 0, so neither the name lookup nor the division may
    // be done blindly.
    gump->Start(P::Progress{0x6000, P::Busy{9, 0, 0, 0}});
    EXPECT_FLOAT_EQ(gump->ProgressBar()->Value, 1.0f) << "a total of 0 is a full bar";
    EXPECT_FALSE(Shows(*gump->StatusHost(), u" · ")) << "an unknown row has an empty name";
    {
        Vesmar::SetInterfaceCulture("pt-BR");
        // The translation puts its word before the number, so the text can't be pieced together in
        // the English order.
        gump->Start(P::Progress{0x6000, P::Busy{0, 2, 10, 10}});
        EXPECT_TRUE(Shows(*gump->StatusHost(), u"Dagger · mais 2"));
        Vesmar::SetInterfaceCulture("");
    }
    // No progress means that the work is over: the bar and stop button go, and the book's message
    // comes back.
    gump->Start(P::Progress{0x6000, std::nullopt});
    EXPECT_FALSE(gump->ProgressBar());
    EXPECT_FALSE(ButtonOf(*gump->StatusHost(), VesmarCraftGump::StopCode));
    EXPECT_TRUE(Shows(*gump->StatusHost(), u"You create the item."));
    // The click is sent even with no stop button on show, so the handler doesn't depend on what is
    // displayed.
    gump->OnButtonClick(VesmarCraftGump::StopCode);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x6000, 0xC4A, 84)}));
}

TEST_F(CraftGumpTest, MakeNTimesParsesAndClampsTheCount) {
    const auto gump = Show(Sample());
    // The count is kept between 1 and 100. Text that isn't a number, and an empty box, both become
    // 1, and leading zeros are dropped.
    const struct {
        std::u16string typed, sent;
    } cases[] = {{u"007", u"7"}, {u"abc", u"1"}, {u"0", u"1"}, {u"250", u"100"}, {u"", u"1"}, {u"42", u"42"}};
    for (const auto& c : cases) {
        gump->CountField()->Box().SetText(c.typed);
        gump->OnButtonClick(VesmarCraftGump::MakeCountCode(0));
        // The reply carries the corrected count, not what was typed: 250 goes out as 100.
        EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x6000, 0xC4A, 4, c.sent, true)}))
            << std::string(c.typed.begin(), c.typed.end());
        // The box is rewritten with the same value, so the player sees the count that was really
        // sent.
        EXPECT_EQ(gump->CountField()->get_Text(), c.sent);
        EXPECT_EQ(gump->get_CountText(), c.sent);
    }
    // Checks the helper itself: 23 bytes, 4 for the entry's header and 2 for its one character.
    EXPECT_EQ(Reply(1, 2, 4, u"5", true).size(), 29u);
    // Making one and making the last recipe send a bare code without the count as text.
    gump->OnButtonClick(VesmarCraftGump::MakeCode(1));
    gump->OnButtonClick(VesmarCraftGump::LastCode);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x6000, 0xC4A, 9), Reply(0x6000, 0xC4A, 21)}));
    EXPECT_FALSE(gump->get_IsDisposed()) << "only 0 closes";
    gump->Apply(Sample());
    EXPECT_EQ(gump->CountField()->get_Text(), u"42") << "the count survives a new book";
}

TEST_F(CraftGumpTest, ClosingRepliesAndRemembersThePlaceButADisposalByOthersSendsNothing) {
    auto gump = Show(Sample());
    // Moves the window away from its calculated place, so the remembered position can't match by
    // chance.
    gump->set_OwnPlace({77, 66});
    gump->CloseWithRightClick();
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x6000, 0xC4A, 0)}));
    EXPECT_EQ(craft.get_LastPosition(), (Point2{77, 66}));
    // Gives the manager an Update after the closing and before the next window is shown.
    windows->Update();
    gump = Show(Sample());
    EXPECT_EQ(gump->X, 77) << "the next window of the run opens there";
    gump->set_OwnPlace({20, 66});
    // Disposal isn't the player's decision, so there is no reply, but the place is remembered all
    // the same.
    gump->Dispose();
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_EQ(craft.get_LastPosition(), (Point2{20, 66}));

    P::Book silent = Sample();
    // With serial 0 the buttons work locally without sending: a make request goes nowhere, and
    // code 0 still closes the window.
    silent.Serial = 0;
    gump = Show(silent);
    gump->OnButtonClick(VesmarCraftGump::MakeCode(0));
    gump->OnButtonClick(0);
    EXPECT_TRUE(world.Sent().Take().empty()) << "serial 0 sends nothing";
    EXPECT_TRUE(gump->get_IsDisposed());
}

TEST_F(CraftGumpTest, AClickRebuildsOnlyTheRegionsItAffects) {
    const auto gump = Show(Sample());
    // Copies of the child lists. Equal contents later mean that the region kept the very same
    // controls.
    const auto status = gump->StatusHost()->get_Children();
    const auto categories = gump->CategoryHost()->get_Children();
    const auto list = gump->ListHost()->get_Children();
    // Selecting a recipe has to redraw the list for its highlight, but must leave the status and
    // the categories untouched.
    All<VesmarQuestRow>(*gump->ListHost()).back()->Click();
    EXPECT_EQ(gump->get_SelectedKey(), u"Blacksmithing|3937|Longsword");
    EXPECT_NE(gump->ListHost()->get_Children(), list);
    EXPECT_EQ(gump->StatusHost()->get_Children(), status);
    EXPECT_EQ(gump->CategoryHost()->get_Children(), categories);
    const auto host = gump->ListHost();
    // A change of category replaces the rows inside the list's host while the host itself stays
    // the same object.
    CategoryRow(*gump, 3)->Click();
    EXPECT_EQ(gump->ListHost(), host) << "the hosts stay; only a new book rebuilds the window";
    EXPECT_EQ(gump->StatusHost()->get_Children(), status);
}

} // namespace
