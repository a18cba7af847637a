// The spellbook window: its kind and page counts, the known spells and the last page, the index's
// clicks, corners and circle buttons, folding, casting, floating buttons dragged out, fast macros,
// the pages of chivalry, necromancy and mastery books, both languages and the restore that asks again.
#include "gumps/SpellbookGump.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "config/FrameClock.h"
#include "render/RenderedText.h"
#include "features/widgets/VesmarBookLabel.h"
#include "game/Macro.h"
#include "game/MacroObject.h"
#include "game/SpellsMastery.h"
#include "gumps/GumpTestSupport.h"
#include "game/UseItemQueue.h"
#include "game/managers/MacroManager.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "gumps/UseSpellButtonGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/ScopedCulture.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/HoveredLabel.h"

namespace {

using ControlsTest::ControlsFixture;
using Game::UI::Controls::Control;
using Game::UI::Controls::HoveredLabel;
using Game::UI::Controls::Label;
using Game::UI::Gumps::SpellbookGump;
using Icon = SpellbookGump::HueGumpPic;

// The book's serial, which tests also use to remove it and to look up its saved position. MakeBook
// numbers the spell items upward from the one after it, so nothing else in the world may use that
// range.
constexpr std::uint32_t Book = 0x40000020;
constexpr std::uint16_t MageryBook = 0x0EFA;
constexpr std::uint16_t ChivalryBook = 0x2252;
constexpr std::uint16_t NecromancyBook = 0x2253;
constexpr std::uint16_t MysticismBook = 0x2D9D;
constexpr std::uint16_t MasteryBook = 0x225A;

// Opens real spellbook windows over a world in memory. A test fills a book with OpenBook, finds
// controls by spread and position with On and At, drives the mouse through DoubleClickOn and
// ClickOn, and reads the result from the window, the packets sent or the recorded sounds.
class SpellbookGumpTest : public ControlsFixture {
protected:
    // The world must be entered and its services set before a window is made, because tests open
    // books straight away. Pictures are registered with sizes so that controls have an area the
    // mouse can hit.
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        world.Services().textures = &art_;
        world.Services().useQueue = &queue;
        // The open and folded pictures of Magery, Necromancy, Chivalry and Mysticism, the schools
        // whose books are opened below; the table in the page count test pairs them. A test that
        // opens a book of another school has to register its pictures too.
        for (const std::uint16_t art : {2220, 2234, 11008, 11011, 11009, 11012, 11058, 11056})
            Gump(art, 360, 212);
        // The left and right page corners, which the corner test finds again by these two numbers.
        Gump(2235, 16, 20);
        Gump(2236, 16, 20);
        Gump(SpellbookGump::ShelfArt, 20, 5);
        Gump(SpellbookGump::EditMarkArt, 10, 10);
        // One picture for each of the eight circle buttons of the magery index.
        for (std::uint16_t circle = 2225; circle <= 2232; ++circle)
            Gump(circle, 20, 20);
    }
    // The book with the spells, one item each whose amount is the spell number.
    void MakeBook(std::uint16_t graphic, const std::vector<std::uint16_t>& spells) {
        Item& book = world->GetOrCreateItem(Book);
        book.Graphic = graphic;
        for (const std::uint16_t number : spells) {
            // Serials stay distinct although the first item takes the other branch. From made = 0
            // an empty book gives Book + 1 and leaves made at 1; the next item raises it to 2 and
            // gets Book + 3, then Book + 4 and so on. One number is skipped, none is repeated.
            Item& spell = world->GetOrCreateItem(Book + 1 + std::uint32_t(book.FirstChild ? ++made : made++));
            spell.Amount = number;
            spell.Graphic = 0x1F2E;
            world->PutIntoContainer(spell, book);
        }
        // Sixty-four icons are registered whatever the school, which covers the largest count,
        // magery's. Smaller schools just get spare pictures.
        for (std::uint16_t i = 0; i < 64; ++i)
            Gump(std::uint16_t(BookInfo(graphic).FirstIconArt + i), 44, 44);
    }
    // Repeats the graphic to school choice for the books used here, so MakeBook knows which icons
    // to register before a window exists. A graphic not listed, the mastery book included, gets
    // magery's numbers; the mastery test therefore registers its ability icons itself.
    static SpellbookGump::BookInfo BookInfo(std::uint16_t graphic) {
        SpellBookType kind = SpellBookType::Magery;
        if (graphic == ChivalryBook)
            kind = SpellBookType::Chivalry;
        else if (graphic == NecromancyBook)
            kind = SpellBookType::Necromancy;
        else if (graphic == MysticismBook)
            kind = SpellBookType::Mysticism;
        return SpellbookGump::GetBookInfo(kind);
    }
    // Builds the window by hand in the order it needs: the book and its items first, then the
    // serial, then BuildGump, which reads the book through that serial. The one update after Add
    // lets the manager take the window in before a test clicks on it. Sounds go to the fixture's
    // list instead of being played.
    std::shared_ptr<SpellbookGump> OpenBook(std::uint16_t graphic, const std::vector<std::uint16_t>& spells) {
        MakeBook(graphic, spells);
        auto window = std::make_shared<SpellbookGump>(world.Get(), std::make_shared<VesmarBookLabel::Labels>(),
                                                      [this](std::int32_t sound) { sounds.push_back(sound); });
        window->LocalSerial = Book;
        window->BuildGump();
        ui->Add(window);
        ui->Update();
        return window;
    }
    // The contents box's children of the type on the spread.
    template <typename T>
    static std::vector<std::shared_ptr<T>> On(const SpellbookGump& window, std::int32_t spread) {
        // Compares the page a child belongs to, not the page now shown, so a test can look at a
        // spread without turning to it. Children on page 0 are left out unless 0 is asked for.
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : window.get_ContentsBox()->FindControls<T>())
            if (child->Page == spread)
                found.push_back(child);
        return found;
    }
    // The texts come in the order the labels were added to the contents box, and tests compare
    // that order too.
    static std::vector<std::u16string> Texts(const SpellbookGump& window, std::int32_t spread) {
        std::vector<std::u16string> texts;
        for (const auto& label : On<Label>(window, spread))
            texts.push_back(label->get_Text());
        return texts;
    }
    // The position must match exactly, and the first match wins. Null means nothing is there, so a
    // caller has to check before it uses the result.
    template <typename T>
    static std::shared_ptr<T> At(const SpellbookGump& window, std::int32_t spread, int x, int y) {
        for (const auto& child : On<T>(window, spread))
            if (child->X == x && child->Y == y)
                return child;
        return nullptr;
    }
    // Reads the spell numbers out of the general packets (0xBF) whose subcommand is 0x1C. The
    // number is big-endian in bytes 7 and 8: 0x02 and 0xA6 give 678. Take empties the record, so
    // each call sees just what was sent since the last one, and a test calls Take itself to drop
    // earlier traffic.
    std::vector<std::string> Casts() {
        std::vector<std::string> casts;
        for (const auto& packet : world.Sent().Take())
            if (packet.size() >= 9 && packet[0] == 0xBF && packet[4] == 0x1C)
                casts.push_back(std::to_string(packet[7] << 8 | packet[8]));
        return casts;
    }
    // Aims two pixels inside the control and updates once so that the manager finds what lies
    // under the mouse. The check matters: if the control is on another spread, hidden or covered,
    // the double click would go elsewhere. A failed assertion here leaves this helper but not the
    // test that called it.
    void DoubleClickOn(Control& control) {
        const Platform::Point at{control.get_ParentX() + control.X + 2, control.get_ParentY() + control.Y + 2};
        Mouse::Current().Position = at;
        ui->Update();
        ASSERT_EQ(ui->MouseOverControl.Get().get(), &control);
        ui->OnMouseDoubleClick(int(MouseButtonType::Left));
    }
    // Position and click position are set to the same point, so the press and release have no
    // distance between them and cannot count as a drag.
    void ClickOn(Control& control) {
        const Platform::Point at{control.get_ParentX() + control.X + 2, control.get_ParentY() + control.Y + 2};
        Mouse::Current().Position = Mouse::Current().LClickPosition = at;
        ui->Update();
        ui->OnMouseButtonDown(int(MouseButtonType::Left));
        ui->OnMouseButtonUp(int(MouseButtonType::Left));
    }

    // Made from the world of the base fixture, which is constructed before this member. The
    // restore test counts the requests that land here.
    UseItemQueue queue{world.Get()};
    std::vector<std::int32_t> sounds;
    // Running number behind the spell items' serials. It is not reset within a test, so a second
    // book does not reuse the serials of the first.
    std::uint32_t made = 0;
};

TEST_F(SpellbookGumpTest, TheKindFollowsTheGraphicAndTheSamuraiBooksNeedTheirFeature) {
    // Graphic 0x238C appears twice: without the 0x80 feature it is read as magery, with it as
    // Bushido. The last row shows that an unknown graphic also falls back to magery.
    const struct {
        std::uint16_t graphic;
        std::uint32_t features;
        SpellBookType kind;
    } cases[] = {
        {0x0EFA, 0, SpellBookType::Magery},          {0x2253, 0, SpellBookType::Necromancy},
        {0x2252, 0, SpellBookType::Chivalry},        {0x238C, 0, SpellBookType::Magery},
        {0x238C, 0x80, SpellBookType::Bushido},      {0x23A0, 0x80, SpellBookType::Ninjitsu},
        {0x2D50, 0, SpellBookType::Spellweaving},    {0x2D9D, 0, SpellBookType::Mysticism},
        {0x225A, 0, SpellBookType::Mastery},         {0x225B, 0, SpellBookType::Mastery},
        {0x1234, 0, SpellBookType::Magery},
    };
    for (const auto& c : cases) {
        // Set anew for each row, or the feature turned on by one row would still be on for the
        // next.
        world->ClientFeatures.SetFlags(static_cast<CharacterListFlags>(c.features), 0x07000000);
        Item& item = world->GetOrCreateItem(Book);
        item.Graphic = c.graphic;
        // AssignGraphic alone decides the kind, so the window is never built and can do without
        // labels.
        SpellbookGump window(world.Get(), nullptr);
        window.AssignGraphic(item);
        EXPECT_EQ(window.get_Kind(), c.kind) << c.graphic;
    }
}

TEST_F(SpellbookGumpTest, EachSchoolsCountGivesItsIndexHalvesAndPages) {
    // Index pages are halves of a spread and come in pairs. Necromancy's 17 spells at 8 a half
    // need three halves, rounded up to 4, which is two spreads; magery's 64 fill 8 halves, four
    // spreads. The first spell spread follows directly, so it is 5 for magery, 3 for necromancy
    // and 2 for chivalry.
    const struct {
        SpellBookType kind;
        std::int32_t count, perHalf, indexPages;
        std::uint16_t book, folded, icon;
    } cases[] = {
        {SpellBookType::Magery, 64, 8, 8, 2220, 2234, 2240},
        {SpellBookType::Necromancy, 17, 8, 4, 11008, 11011, 20480},
        {SpellBookType::Chivalry, 10, 5, 2, 11009, 11012, 20736},
        {SpellBookType::Bushido, 6, 3, 2, 11015, 11017, 21504},
        {SpellBookType::Ninjitsu, 8, 4, 2, 11014, 11016, 21248},
        {SpellBookType::Spellweaving, 16, 8, 2, 11055, 11053, 23000},
        {SpellBookType::Mysticism, 16, 8, 2, 11058, 11056, 24000},
    };
    for (const auto& c : cases) {
        const SpellbookGump::BookInfo info = SpellbookGump::GetBookInfo(c.kind);
        EXPECT_EQ(info.SpellCount, c.count) << int(c.kind);
        EXPECT_EQ(info.SpellsPerIndexHalf, c.perHalf) << int(c.kind);
        EXPECT_EQ(info.IndexPages, c.indexPages) << int(c.kind);
        EXPECT_EQ(info.BookArt, c.book);
        EXPECT_EQ(info.FoldedArt, c.folded);
        EXPECT_EQ(info.FirstIconArt, c.icon);
    }
}

TEST_F(SpellbookGumpTest, TheLastPageCountsTheIndexAndTwoKnownSpellsASpread) {
    std::vector<std::uint16_t> all;
    for (std::uint16_t n = 1; n <= 64; ++n)
        all.push_back(n);
    // Four index spreads and 64 / 2 = 32 spell spreads make 36.
    EXPECT_EQ(OpenBook(MageryBook, all)->get_LastPage(), 36);
    // The first window has to be gone and the book removed with its contents, or the second window
    // would still find the 64 spells.
    ui->Clear();
    ui->Update();
    world->RemoveItem(Book, true);
    made = 100;
    // No spells: the four index spreads with their circles and buttons, nothing else.
    const auto empty = OpenBook(MageryBook, {});
    EXPECT_EQ(empty->get_LastPage(), 4);
    // One button for each circle, present even when no spell is known.
    EXPECT_EQ(empty->get_ContentsBox()->FindControls<Game::UI::Controls::Button>().size(), 8u);
    // Spread 4 holds index halves 7 and 8, so it names the last two circles.
    EXPECT_EQ(Texts(*empty, 4), (std::vector<std::u16string>{u"INDEX", u"Seventh Circle", u"INDEX", u"Eighth Circle"}));
    EXPECT_TRUE(On<Icon>(*empty, 5).empty());
}

TEST_F(SpellbookGumpTest, ItemsOfNoSpellOfTheSchoolAreIgnored) {
    // Chivalry has ten spells, so of these amounts only 3 is a valid number: 0 lies below the
    // range and 11, 65 and 300 above it. Spell numbers start at 1 and the list at 0, hence
    // spells[2].
    const auto window = OpenBook(ChivalryBook, {0, 3, 11, 65, 300});
    const auto& spells = window->get_Spells();
    EXPECT_EQ(std::count(spells.begin(), spells.end(), true), 1);
    EXPECT_TRUE(spells[2]);
    // One index spread and one spell spread; a single known spell still takes a whole spread.
    EXPECT_EQ(window->get_LastPage(), 1 + 1);
}

TEST_F(SpellbookGumpTest, IndexEntriesTurnAfterTheDelayAndADoubleClickCastsWithoutTurning) {
    const auto window = OpenBook(MageryBook, {1, 4, 9, 10});
    const auto entries = On<HoveredLabel>(*window, 1);
    ASSERT_EQ(entries.size(), 4u);
    // Left half: the first circle; right half: the second.
    EXPECT_EQ((Platform::Point{entries[0]->X, entries[0]->Y}), (Platform::Point{62, 52}));
    // Spell 4 stands 15 pixels below spell 1, on the very next row: unknown spells leave no gap in
    // the index.
    EXPECT_EQ((Platform::Point{entries[1]->X, entries[1]->Y}), (Platform::Point{62, 67}));
    EXPECT_EQ((Platform::Point{entries[2]->X, entries[2]->Y}), (Platform::Point{225, 52}));
    // An entry carries its target spread in LocalSerial. Known spells are paired in order after
    // the four index spreads.
    EXPECT_EQ(entries[2]->LocalSerial, 6u); // spells 1 and 4 on spread 5, 9 and 10 on 6
    EXPECT_EQ(entries[1]->LocalSerial, 5u);

    // Without the game's fonts the labels have no size: their events are raised directly.
    const auto release = [](Control& entry) {
        entry.InvokeMouseUp(Mouse::Current().Position, MouseButtonType::Left);
    };
    // The clock and the last click are both at 10000, so the turn is due 350 ms later: nothing
    // happens at 10349 and the page changes at 10350. The wait leaves time for a second click to
    // turn the gesture into a cast.
    FrameClock::Now = 10000;
    Mouse::Current().LastLeftButtonClickTime = 10000;
    release(*entries[2]);
    EXPECT_EQ(window->get_PendingPage(), 6);
    FrameClock::Now = 10349;
    ui->Update();
    EXPECT_EQ(window->get_ContentsBox()->ActivePage, 1);
    FrameClock::Now = 10350;
    ui->Update();
    EXPECT_EQ(window->get_ContentsBox()->ActivePage, 6);

    window->SetActivePage(1);
    ui->Update();
    // Drops what was sent so far, so that Casts sees the double click alone.
    world.Sent().Take();
    // The first release of a double click sets a pending turn as any click does. The double click
    // that follows must clear it, back to -1, as well as cast.
    release(*entries[1]);
    EXPECT_TRUE(entries[1]->InvokeMouseDoubleClick(Mouse::Current().Position, MouseButtonType::Left));
    EXPECT_EQ(window->get_PendingPage(), -1);
    EXPECT_EQ(Casts(), std::vector<std::string>{"4"});
    // Far past the delay, to show that the turn was cancelled and not just postponed.
    FrameClock::Now = 20000;
    ui->Update();
    EXPECT_EQ(window->get_ContentsBox()->ActivePage, 1);
    // The clock is static and would carry 20000 into the next test.
    FrameClock::Now = 0;
}

TEST_F(SpellbookGumpTest, CornersAndCircleButtonsTurnThePages) {
    const auto window = OpenBook(MageryBook, {1, 2, 3});
    auto& box = *window->get_ContentsBox();
    const auto corners = window->FindControls<Game::UI::Controls::GumpPic>();
    std::shared_ptr<Control> left, right;
    for (const auto& corner : corners) {
        if (corner->Graphic == 2235)
            left = corner;
        if (corner->Graphic == 2236)
            right = corner;
    }
    ASSERT_TRUE(left && right);
    // The window opens on spread 1, where there is nothing to turn back to, so the left corner is
    // put on a page that is never active. Page 0, as checked further down, shows it on every page.
    EXPECT_EQ(left->Page, SpellbookGump::NeverShown);
    // Button numbers start at 0 and spreads at 1, so button 2 opens spread 3.
    window->OnButtonClick(2);
    EXPECT_EQ(box.ActivePage, 3);
    EXPECT_EQ(left->Page, 0);
    // Cleared so that the list holds the sound of the next turn alone: a jump over several spreads
    // makes one sound, not one for each.
    sounds.clear();
    DoubleClickOn(*right);
    // Three spells take two spreads after the four of the index, so the jump goes from 3 to 6.
    EXPECT_EQ(box.ActivePage, window->get_LastPage());
    EXPECT_EQ(right->Page, SpellbookGump::NeverShown);
    EXPECT_EQ(sounds, std::vector<std::int32_t>{SpellbookGump::BookSound});
    window->SetActivePage(1);
    // Numbers outside the book are brought to its nearest end: -3 stays on 1 and 99 gives the last
    // page.
    window->SetActivePage(-3);
    EXPECT_EQ(box.ActivePage, 1);
    window->SetActivePage(99);
    EXPECT_EQ(box.ActivePage, window->get_LastPage());
}

TEST_F(SpellbookGumpTest, FoldingHidesEveryPartButThePictureAndADoubleClickUnfolds) {
    const auto window = OpenBook(MageryBook, {1});
    window->set_IsMinimized(true);
    std::shared_ptr<Control> picture;
    for (const auto& child : window->get_Children()) {
        const auto* pic = dynamic_cast<const Game::UI::Controls::GumpPic*>(child.get());
        // The folded picture is told apart by its graphic, 2234. Each other child has to be
        // hidden, because a part left visible would float beside the small picture and still take
        // clicks.
        if (pic && pic->Graphic == 2234)
            picture = child;
        else
            EXPECT_FALSE(child->IsVisible);
    }
    ASSERT_TRUE(picture && picture->IsVisible);
    ui->Update();
    DoubleClickOn(*picture);
    EXPECT_FALSE(window->get_IsMinimized());
    EXPECT_TRUE(window->get_ContentsBox()->IsVisible);
    EXPECT_EQ(window->get_ContentsBox()->ActivePage, 1);
}

TEST_F(SpellbookGumpTest, IconsCastAndDraggingOneOutReplacesItsFloatingButton) {
    const auto window = OpenBook(MageryBook, {1, 4});
    window->SetActivePage(5);
    ui->Update();
    // Known spells fill the spread in order, so spells 1 and 4 share it: the first on the left
    // half at x 62, the second on the right at x 225.
    const auto left = At<Icon>(*window, 5, 62, 40);
    const auto right = At<Icon>(*window, 5, 225, 40);
    ASSERT_TRUE(left && right);
    // The serial encodes side and spell: 100 + 0 for spell 1 on the left, 1000 + 3 for spell 4 on
    // the right. The spell to cast is kept apart in SpellId.
    EXPECT_EQ(left->LocalSerial, 100u);
    EXPECT_EQ(right->LocalSerial, 1003u);
    EXPECT_EQ(right->SpellId, 4);
    world.Sent().Take();
    DoubleClickOn(*right);
    EXPECT_EQ(Casts(), std::vector<std::string>{"4"});

    // Presses on the right icon, moves three pixels each way and reports a drag before the
    // release. The update before the press puts the icon under the mouse; the one after the
    // release lets the manager take in new windows and drop closed ones.
    const auto dragOut = [&] {
        const Platform::Point at{window->X + right->X + 5, window->Y + right->Y + 5};
        Mouse::Current().Position = Mouse::Current().LClickPosition = at;
        ui->Update();
        ui->OnMouseButtonDown(int(MouseButtonType::Left));
        Mouse::Current().Position = {at.x + 3, at.y + 3};
        ui->OnMouseDragging();
        ui->OnMouseButtonUp(int(MouseButtonType::Left));
        ui->Update();
    };
    dragOut();
    const auto first = ui->GetGump<UseSpellButtonGump>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Spell.Id, 4);
    EXPECT_EQ(ui->get_Gumps().front(), first);
    // Moved well away from the book, so that the second press lands on the icon and not on the
    // button from the first drag.
    first->set_OwnPlace({600, 400});
    dragOut();
    const auto second = ui->GetGump<UseSpellButtonGump>();
    // A spell has one floating button: dragging the same icon again closes the old one and makes a
    // new one.
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->get_IsDisposed());
    EXPECT_EQ(second->Spell.Id, 4);
}

TEST_F(SpellbookGumpTest, WithCtrlAltAndFastAssignAClickMakesTheMacroTheModelCastsBackOnce) {
    ProfileManager::Current->FastSpellsAssign = true;
    const auto window = OpenBook(MysticismBook, {1});
    window->SetActivePage(2);
    ui->Update();
    const auto icon = At<Icon>(*window, 2, 62, 40);
    ASSERT_NE(icon, nullptr);
    // Mysticism numbers its spells from 678, so the first spell of the book has that id. Its index
    // takes one spread, which puts the icon on spread 2.
    EXPECT_EQ(icon->SpellId, 678);
    // The option alone does not show the edit mark; Ctrl and Alt must be held as well.
    EXPECT_FALSE(icon->get_ShowEdit());
    Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Alt = true;
    EXPECT_TRUE(icon->get_ShowEdit());
    GumpFixtures::CountingLists lists;
    float depth = 0;
    icon->AddToRenderLists(lists, 0, 0, depth);
    EXPECT_EQ(lists.added, 2) << "the icon and its edit mark";
    // Counted beforehand because the manager may already hold macros; only the difference is
    // checked.
    const std::size_t before = world->MacroManager->GetAllMacros().size();
    windows.calls.clear();
    ClickOn(*icon);
    // The second click must find the macro the first one made: one macro is added, but its editor
    // is opened both times.
    ClickOn(*icon);
    // The keyboard state is shared, so the keys are let go before the first assertion that could
    // end the test early.
    Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Alt = false;
    const auto macros = world->MacroManager->GetAllMacros();
    ASSERT_EQ(macros.size(), before + 1);
    const MacroObject& step = *macros.back()->FirstStep();
    EXPECT_EQ(step.Code, MacroType::CastSpell);
    // The macro stores a subcode, not the spell id. Turning it back with SpellIdOf proves that
    // both directions agree, here on 678.
    EXPECT_EQ(MacroManager::SpellIdOf(std::int32_t(step.SubCode)), 678);
    EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "OpenMacro"), 2);
}

TEST_F(SpellbookGumpTest, ChivalryShowsTithingAndRequirementsWithoutReagents) {
    world->Player->TithingPoints = 1500;
    const auto window = OpenBook(ChivalryBook, {1});
    // The tithing label belongs to the index, spread 1; the spell's requirements stand at the same
    // height on spread 2.
    const auto tithing = At<Label>(*window, 1, 62, 162);
    ASSERT_NE(tithing, nullptr);
    EXPECT_EQ(tithing->get_Text(), u"Tithing points\nAvailable: 1500");
    // The tiled line is the rule above a reagent list, so its absence shows that the whole reagent
    // block was left out.
    EXPECT_TRUE(On<Game::UI::Controls::GumpPicTiled>(*window, 2).empty());
    const auto requirements = At<Label>(*window, 2, 62, 162);
    ASSERT_NE(requirements, nullptr);
    EXPECT_NE(requirements->get_Text().find(u"Mana cost:"), std::u16string::npos);
}

TEST_F(SpellbookGumpTest, NecromancyShowsWordsReagentsAndTheRequirementsBelowThem) {
    const auto window = OpenBook(NecromancyBook, {1, 2});
    // The words stand 50 pixels right of their icon on either half: 62 + 50 = 112 and 225 + 50 =
    // 275.
    EXPECT_NE(At<Label>(*window, 3, 112, 34), nullptr) << "the power words of the left half";
    EXPECT_NE(At<Label>(*window, 3, 275, 34), nullptr) << "and of the right half";
    EXPECT_NE(At<Game::UI::Controls::GumpPicTiled>(*window, 3, 62, 88), nullptr);
    const auto heading = At<Label>(*window, 3, 62, 92);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->get_Text(), u"Reagents:");
    const auto list = At<Label>(*window, 3, 62, 114);
    ASSERT_NE(list, nullptr);
    // The requirements start at 162 or just under the reagent list, whichever is lower. A list 60
    // high would end at 114 + 60 = 174 and push them down to there.
    const std::int32_t below = std::max(162, list->Y + list->Height);
    EXPECT_NE(At<Label>(*window, 3, 62, below), nullptr);
}

TEST_F(SpellbookGumpTest, PortugueseLabelsUseTheUnicodeBookFonts) {
    // Set before the book is opened, since the labels choose their text and font as they are
    // built.
    const TestSupport::ScopedCulture culture("pt-BR");
    const auto window = OpenBook(NecromancyBook, {1});
    const auto heading = At<Label>(*window, 1, 106, 10);
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->get_RenderedText()->IsUnicode);
    EXPECT_EQ(heading->get_RenderedText()->get_Font(), 1);
    EXPECT_EQ(heading->get_Cell(), 8);
    const auto entry = On<HoveredLabel>(*window, 1).at(0);
    EXPECT_EQ(entry->get_RenderedText()->get_Font(), 2);
    // In this language the list starts at 110, four pixels higher than the English 114.
    EXPECT_NE(At<Label>(*window, 3, 62, 110), nullptr) << "the reagent list";
}

TEST_F(SpellbookGumpTest, AMasteryBookListsOnlyTheAbilitiesItsPropertiesName) {
    // Opens a fresh book each time, with or without a property list, and counts the abilities
    // shown. The list must be in place before OpenBook, and the old window and book must be gone,
    // or the second count would see the first one's state.
    const auto abilitiesOf = [&](bool withProperties) {
        ui->Clear();
        ui->Update();
        world->RemoveItem(Book, true);
        made += 100;
        if (withProperties)
            world->ObjectPropertiesListManager->Add(Book, 1, u"book", u"", 0, {1061000, 1155782});
        else
            world->ObjectPropertiesListManager->Remove(Book);
        const auto window = OpenBook(MasteryBook, {});
        std::size_t rows = 0;
        // Ability icons stand in the right half at x 225, so other pictures on the spread are not
        // counted.
        for (const auto& pic : On<Game::UI::Controls::GumpPic>(*window, 1))
            rows += pic->X == 225 ? 1 : 0;
        return rows;
    };
    // The three abilities expected below get their pictures here, as MakeBook registers only
    // magery icons for this book.
    Gump(SpellsMastery::GetSpell(36).IconGraphic, 40, 40);
    Gump(SpellsMastery::GetSpell(34).IconGraphic, 40, 40);
    Gump(SpellsMastery::GetSpell(35).IconGraphic, 40, 40);
    EXPECT_EQ(abilitiesOf(true), 3u);
    EXPECT_EQ(abilitiesOf(false), 0u);
}

TEST_F(SpellbookGumpTest, SavingWritesTheFoldAndRestoringAsksTheServerAgain) {
    const auto window = OpenBook(MageryBook, {1});
    window->set_OwnPlace({120, 80});
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("gump");
    window->Save(element);
    EXPECT_STREQ(element.attribute("type").value(), "11");
    EXPECT_STREQ(element.attribute("isminimized").value(), "False");

    // Closing the window stores its place under the book's serial, apart from the saved element.
    window->Dispose();
    EXPECT_EQ(ui->SavedPositions[Book], (Platform::Point{120, 80}));
    SpellbookGump restored(world.Get(), nullptr);
    restored.LocalSerial = Book;
    // A saved window has no spells to show until the server sends the book's contents again.
    // Restoring therefore closes this window and queues one use request for the book instead of
    // building anything.
    restored.Restore(element);
    EXPECT_TRUE(restored.get_IsDisposed());
    EXPECT_EQ(queue.Count(), 1);
}

} // namespace
