// The journal window: entries from the journal manager with the ignore list and sender names, the
// list's cap, filters that act at once without a refill, scrolling that sticks to the end, rows cut
// to the visible band, the resize limits, folding that keeps the right edge, and gumps.xml.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "base/text/ResGeneral.h"
#include "core/Utf.h"
#include "game/managers/IgnoreManager.h"
#include "game/managers/JournalManager.h"
#include "features/widgets/VesmarWindowParts.h"
#include "gumps/JournalGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "render/RenderedText.h"
#include "support/TestFonts.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarScrollBar.h"

namespace {

using List = JournalGump::RenderedTextList;

// Runs a live journal window inside the UI fixture and checks what its list, filters, scroll bar
// and folding do. Lines enter either through the journal manager with Say or straight into the
// list with AddEntry. The tests then call the list's Update, read the scroll range it leaves, and
// compare texts, row positions or saved attributes. The manager's entries and the mouse are shared
// static state, so they are reset around the tests.
class JournalGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // The entries are static and outlive a test, so lines from an earlier one would otherwise
        // still be there when this window is created.
        JournalManager::Entries().clear();
        world.EnterWorld();
        journal = JournalGump::Create(world.Get(), std::make_shared<VesmarWindowParts>());
        ui->Add(journal);
    }
    void TearDown() override {
        journal.reset();
        JournalManager::Entries().clear();
        // The resize test holds the static mouse button down; left pressed, it would look like a
        // drag to whatever runs next.
        Mouse::Current().LButtonPressed = false;
        ControlsFixture::TearDown();
    }
    // A line of the kind through the journal manager, as the game adds it.
    void Say(const std::u16string& text, std::int32_t kind = 1, const std::u16string& name = u"") {
        world->JournalManager->Add(text, 0, name, std::nullopt, kind, true, 0);
    }
    std::vector<std::u16string> Lines() const {
        std::vector<std::u16string> lines;
        for (std::int32_t i = 0; i < journal->get_List()->Count(); ++i)
            lines.push_back(journal->get_List()->TextAt(i)->get_Text());
        return lines;
    }
    // Maps a message kind to its filter box. The boxes stand in the order of kinds 1, 2, 0, 3, so
    // Box(1) is the first filter and Box(0) the third. A kind without a box gives null.
    std::shared_ptr<Game::UI::Controls::VesmarCheckbox> Box(std::int32_t kind) const {
        constexpr std::int32_t order[] = {1, 2, 0, 3};
        for (std::size_t i = 0; i < 4; ++i)
            if (order[i] == kind)
                return journal->get_Filters()[i];
        return nullptr;
    }

    TestSupport::TestFonts fonts{"journal-gump"};
    std::shared_ptr<JournalGump> journal;
};

TEST_F(JournalGumpTest, EntriesArriveNamedAndTheIgnoredSendersAreDropped) {
    // The name must be on the ignore list before the lines are said, because the drop is expected
    // as a line arrives. "Pest" then leaves no trace, "Bob" becomes a prefix, and the line without
    // a sender gets no prefix.
    world->IgnoreManager->IgnoredNames.insert(u"Pest");
    Say(u"hello", 0, u"Bob");
    Say(u"buy my junk", 0, u"Pest");
    Say(u"a system line");
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Bob: hello", u"a system line"}));

    // A refill reads the manager's lines through the same rules.
    journal->Reload();
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Bob: hello", u"a system line"}));

    // A label about an item without a name is seen: one colon after the sender.
    Say(u"a sword", 2, ResGeneral::get_YouSee());
    EXPECT_EQ(Lines().back().find(u": :"), std::u16string::npos) << Utf::ToUtf8(Lines().back());
    // Three characters are enough to show that the sender's text leads the line, without tying the
    // test to the whole resource string.
    EXPECT_EQ(Lines().back().substr(0, 3), ResGeneral::get_YouSee().substr(0, 3));
}

TEST_F(JournalGumpTest, TheListKeepsItsLast200Entries) {
    const auto& list = journal->get_List();
    // Lines go straight into the list, past the manager and its ignore rules. Entry i reads as
    // letter i % 26 and digit i % 10; with 205 added and 200 kept, the first survivor is i = 5,
    // which reads "F5".
    for (int i = 0; i < 205; ++i)
        list->AddEntry(std::u16string{char16_t(u'A' + i % 26), char16_t(u'0' + i % 10)}, 0,
                       0, true, {}, 1);
    EXPECT_EQ(list->Count(), List::Capacity);
    EXPECT_EQ(list->TextAt(0)->get_Text(), u"F5") << "the five oldest went";
    EXPECT_EQ(List::TimeStamp({}).size(), 6u) << "HH:mm and a blank";
}

TEST_F(JournalGumpTest, FiltersActAtOnceAndTheScrollRangeFollowsTheShownLines) {
    const auto& list = journal->get_List();
    const auto& scroll = journal->get_ScrollBar();
    // The two kinds alternate, 20 lines of each, so hiding one kind must take away exactly half of
    // the 40 rows.
    for (int i = 0; i < 20; ++i) {
        Say(u"system", 1);
        Say(u"client", 0);
    }
    // The scroll range is read after an Update here and after the filter changes below, since that
    // is when it has to match the shown lines.
    list->Update();
    // The short texts are taken to be equally high, so the first line's height stands for them all
    // in the expected ranges.
    const std::int32_t rows = list->TextAt(0)->Height;
    ASSERT_GT(rows, 0);
    // The range is the height of the shown lines less the height of the view, and 0 when they fit:
    // 40 rows of 10 in a view of 300 would give 100.
    EXPECT_EQ(scroll->get_MaxValue(), std::max(0, 40 * rows - list->Height));
    EXPECT_EQ(scroll->get_Value(), scroll->get_MaxValue()) << "a refill ends at the end";

    Box(1)->set_IsChecked(false);
    EXPECT_FALSE(ProfileManager::Current->ShowJournalSystem);
    list->Update();
    EXPECT_EQ(scroll->get_MaxValue(), std::max(0, 20 * rows - list->Height)) << "system lines hidden";
    // Hidden lines stay in the list and are skipped in the layout. That is why checking the box
    // again can restore the full range with no Reload.
    EXPECT_EQ(list->Count(), 40) << "nothing refilled";
    Box(1)->set_IsChecked(true);
    list->Update();
    EXPECT_EQ(scroll->get_MaxValue(), std::max(0, 40 * rows - list->Height));
    EXPECT_TRUE(JournalGump::Shown(7)) << "other kinds always show";
}

TEST_F(JournalGumpTest, ScrollingSticksToTheEndOnlyWhileAtTheEnd) {
    const auto& list = journal->get_List();
    const auto& scroll = journal->get_ScrollBar();
    for (int i = 0; i < 40; ++i)
        Say(u"line");
    list->Update();
    // With a range of 0 the top would also be the end, and the two halves of this test could not
    // be told apart.
    ASSERT_GT(scroll->get_MaxValue(), 0);
    scroll->set_Value(0);
    Say(u"new");
    list->Update();
    EXPECT_EQ(scroll->get_Value(), 0) << "scrolled up: the view stays";
    scroll->set_Value(scroll->get_MaxValue());
    // Keeps the old end, so that the checks below prove the range grew and the value moved along
    // with it.
    const std::int32_t before = scroll->get_MaxValue();
    Say(u"newer");
    list->Update();
    EXPECT_GT(scroll->get_MaxValue(), before);
    EXPECT_EQ(scroll->get_Value(), scroll->get_MaxValue()) << "at the end: it follows";
}

TEST_F(JournalGumpTest, RowsAreCutToTheVisibleBand) {
    const auto& list = journal->get_List();
    // Narrowed before the entries go in, so that the three words of the second text wrap onto rows
    // of their own while "one" gives the height of a single row.
    list->Width = 60;
    const std::u16string tall = u"aaaaa bbbbb ccccc";
    list->AddEntry(u"one", 0, 0, true, {}, 1);
    list->AddEntry(tall, 0, 0, true, {}, 1);
    list->AddEntry(u"three", 0, 0, true, {}, 1);
    const std::int32_t row = list->TextAt(0)->Height;
    const std::int32_t tallHeight = list->TextAt(1)->Height;
    ASSERT_GE(tallHeight, 3 * row) << "laid out at the 40 pixels' least width";
    // The band starts halfway down the second entry. With a row of 10 and a tall entry of 30, that
    // entry spans 10 to 40 and the band 25 to 35. Its top 15 pixels are cut and 10 stay visible,
    // so the first and the last visible row are the same entry.
    const std::int32_t start = row + tallHeight / 2;
    const auto rows = list->VisibleRows(start, start + row);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].Index, 1);
    EXPECT_EQ(rows[0].Y, 0);
    EXPECT_EQ(rows[0].Cut, tallHeight / 2) << "cut at its top";
    EXPECT_EQ(rows.back().Y + rows.back().Visible, row) << "the last row cut at the band's bottom";
}

TEST_F(JournalGumpTest, ResizingHasItsLimitsAndFoldingKeepsTheRightEdge) {
    journal->X = 300;
    Mouse::Current().LButtonPressed = true;
    Mouse::Current().LClickPosition = {0, 0};
    // A drag of 1000 pixels up and to the left asks for a size far below the limits, so both sides
    // must stop at their minimum.
    Mouse::Current().Position = {-1000, -1000};
    MouseEventArgs press{0, 0, MouseButtonType::Left};
    // The press on the corner starts the resize; the size itself changes in Update, which follows
    // the mouse from the click position.
    journal->get_Corner()->MouseDown.Raise(journal->get_Corner().get(), press);
    journal->Update();
    EXPECT_EQ(journal->Width, journal->get_MinimumWidth());
    EXPECT_EQ(journal->Height, JournalGump::MinimumHeight);
    EXPECT_GE(journal->get_MinimumWidth(), 212);
    Mouse::Current().LButtonPressed = false;
    // This Update sees the button released, after which the corner's priority is back at 0.
    journal->Update();
    EXPECT_EQ(journal->get_Corner()->get_Priority(), 0);

    const std::int32_t right = journal->X + journal->Width;
    journal->set_IsMinimized(true);
    EXPECT_TRUE(journal->get_IsMinimized());
    EXPECT_LT(journal->Width, journal->get_MinimumWidth());
    EXPECT_EQ(journal->X + journal->Width, right);
    // A folded window has no list, so code that reaches for it must expect null until the window
    // is unfolded.
    EXPECT_EQ(journal->get_List(), nullptr);
    // Close to the left border, keeping the right edge while the window widens would push X below
    // 0, so here the limit at 0 wins over the edge.
    journal->X = 5;
    journal->OnButtonClick(2);
    EXPECT_FALSE(journal->get_IsMinimized());
    EXPECT_EQ(journal->X, 0) << "never left of the screen";
}

TEST_F(JournalGumpTest, GumpsXmlKeepsSizeAndFoldWithItsFallbacks) {
    pugi::xml_document document;
    pugi::xml_node saved = document.append_child("gump");
    journal->Save(saved);
    EXPECT_EQ(saved.attribute("type").as_int(), 6);
    EXPECT_EQ(saved.attribute("width").as_int(), 460);
    EXPECT_STREQ(saved.attribute("isminimized").value(), "False");

    // A width of "0" or one that is not a number falls back to 460. The fold flag is read ignoring
    // case, and an unknown word counts as not folded.
    const struct {
        const char* width;
        const char* folded;
        std::int32_t wantWidth;
        bool wantFolded;
    } cases[] = {{"500", "False", 500, false}, {"0", "TRUE", 460, true}, {"abc", "maybe", 460, false}};
    for (const auto& c : cases) {
        saved.attribute("width") = c.width;
        saved.attribute("isminimized") = c.folded;
        auto restored = JournalGump::Create(world.Get());
        restored->Restore(saved);
        EXPECT_EQ(restored->get_IsMinimized(), c.wantFolded) << c.folded;
        // A folded window is narrower than its saved width, so the width is compared for the
        // unfolded cases.
        if (!c.wantFolded) {
            EXPECT_EQ(restored->Width, c.wantWidth) << c.width;
        }
        // The restored windows were not added to the UI manager, so the test disposes of them
        // itself.
        restored->Dispose();
    }
}

} // namespace
