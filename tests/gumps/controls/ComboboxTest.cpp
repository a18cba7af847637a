// The combo box: where its list opens, the list's rows and scrolling, choosing a row and the
// guard against selecting outside the entries.
#include "gumps/controls/Combobox.h"

#include <gtest/gtest.h>

#include "config/Settings.h"
#include "gumps/controls/ControlsFixture.h"
#include "render/RenderedText.h"
#include "support/TestFonts.h"
#include "ui/controls/HoveredLabel.h"
#include "ui/controls/ScrollArea.h"

namespace {

using ControlsTest::Control;
using ControlsTest::ControlsFixture;
using Game::UI::Controls::Combobox;
using Game::UI::Controls::HoveredLabel;
using Game::UI::Controls::ScrollArea;
using TestSupport::TestFonts;

// Drives a combo box in a window from opening to choosing. Box builds the field and records each
// selection event in chosen, OpenList releases a button on it and fetches the list window, and
// AreaOf and Rows reach into that list.
class ComboboxTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // The settings are global and a test here changes the language, so each test gets a fresh
        // object and TearDown puts the saved one back.
        savedSettings_ = Settings::Current;
        Settings::Current = std::make_shared<Settings>();
    }
    void TearDown() override {
        Settings::Current = savedSettings_;
        ControlsFixture::TearDown();
    }
    // The window stands at X 30 and the box at 20 inside it, so a list aligned with the field
    // opens at X 50. The handler is attached after Create, so the initial selection never appears
    // in chosen.
    std::shared_ptr<Combobox> Box(std::vector<std::u16string> items, int windowY = 0, int y = 10,
                                  int selected = -1) {
        auto box = Combobox::Create(20, y, 120, std::move(items), selected);
        Window(30, windowY)->Add(box);
        box->add_OnOptionSelected([this](Control*, std::int32_t& index) { chosen.push_back(index); });
        return box;
    }
    // Calls the release handler directly, so the position of the mouse plays no part. The result
    // is null when no list has opened.
    std::shared_ptr<Combobox::ComboboxGump> OpenList(Combobox& box) {
        box.OnMouseUp(0, 0, MouseButtonType::Left);
        return Open<Combobox::ComboboxGump>();
    }
    // A list without a scroll area makes at(0) throw, which fails the test instead of reading past
    // the end.
    static std::shared_ptr<ScrollArea> AreaOf(Control& list) { return list.FindControls<ScrollArea>().at(0); }
    static std::vector<std::shared_ptr<HoveredLabel>> Rows(Control& list) {
        return AreaOf(list)->FindControls<HoveredLabel>();
    }

    TestFonts fonts{"combobox"};
    std::vector<std::int32_t> chosen;

private:
    std::shared_ptr<Settings> savedSettings_;
};

TEST_F(ComboboxTest, TheListOpensUnderTheFieldAndStaysInsideTheClientArea) {
    // The wanted top is windowY + y, moved so that 200 pixels fit. 300 + 100 = 400 ends exactly at
    // 600 and stays, -50 + 10 = -40 becomes 0, and 450 + 10 = 460 would end at 660 and is pulled
    // up to 400. The maximum height counts even though two rows need far less.
    struct Case {
        int windowY, y, top;
    };
    // Maximum height 200 in a 600-pixel client area.
    for (const Case c : {Case{100, 10, 110}, Case{300, 100, 400}, Case{-50, 10, 0}, Case{450, 10, 400}}) {
        SCOPED_TRACE(c.windowY);
        auto list = OpenList(*Box({u"a", u"b"}, c.windowY, c.y));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->X, 50);
        EXPECT_EQ(list->Y, c.top);
        EXPECT_EQ(list->Layer, 0);
        EXPECT_TRUE(list->IsModal && list->ClosesOnOutsideClick);
        // The list is removed before the next case, so that OpenList cannot find this one again.
        list->Dispose();
        ui->Update();
    }
}

TEST_F(ComboboxTest, OnlyTheLeftButtonOpensTheList) {
    auto box = Box({u"a"});
    box->OnMouseUp(0, 0, MouseButtonType::Right);
    EXPECT_FALSE(Open<Combobox::ComboboxGump>());
}

TEST_F(ComboboxTest, ThirtyRowsScrollInsideTheMaximumHeight) {
    std::vector<std::u16string> items;
    // Entry 2 is empty, to show that a blank entry still takes its 15 pixels and does not shift
    // the rows after it.
    for (int i = 0; i < 30; ++i)
        items.push_back(i == 2 ? u"" : u"entry");
    auto list = OpenList(*Box(items));
    const auto rows = Rows(*list);
    ASSERT_EQ(rows.size(), 30u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The last row starts at 15 * 29 = 435, far below the 200 visible pixels, so the rows keep
        // their full positions and the area scrolls over them.
        EXPECT_EQ(rows[i]->Y, int(15 * i));
        EXPECT_EQ(rows[i]->X, 2);
        EXPECT_EQ(rows[i]->Width, 120) << "widened to the list";
        // Each row's text is the entry with a space in front, so an empty entry becomes a single
        // space.
        EXPECT_EQ(rows[i]->get_Text(), i == 2 ? u" " : u" entry");
    }
    EXPECT_FALSE(rows[2]->IsVisible) << "an empty entry keeps its place but is hidden";
    EXPECT_TRUE(rows[3]->IsVisible);
    const auto area = AreaOf(*list);
    EXPECT_EQ(area->Height, 200);
    // The list's 120 pixels plus 15 at the side for the scroll bar.
    EXPECT_EQ(area->Width, 135);
    EXPECT_EQ(area->ScrollbarBehaviour, 1);
}

TEST_F(ComboboxTest, AShortListIsAsTallAsItsRows) {
    auto list = OpenList(*Box({u"a", u"b", u"c"}));
    const auto rows = Rows(*list);
    ASSERT_EQ(rows.size(), 3u);
    // The last row's bottom: 30 + one glyph line.
    EXPECT_EQ(AreaOf(*list)->Height, 30 + TestFonts::GlyphHeight);
}

TEST_F(ComboboxTest, AWideEntryWidensTheList) {
    // A space and 14 glyphs from X 2; a text is four pixels wider than its line.
    auto list = OpenList(*Box({u"a", u"abcdefghijklmn"}));
    // The left margin of 2 is part of the row's width. The short first row must get the same width
    // as the long one, so that all rows span the list.
    const int width = 2 + 15 * TestFonts::GlyphWidth + 4;
    for (const auto& row : Rows(*list))
        EXPECT_EQ(row->Width, width);
    EXPECT_EQ(AreaOf(*list)->Width, width + 15);
}

TEST_F(ComboboxTest, RowsAreHoveredLabelsInTheFieldsFont) {
    struct Case {
        const char* language;
        bool unicode;
        std::uint8_t font;
    };
    // The language is set before the box is created, because the field's font is checked straight
    // after. The codes differ in letter case on purpose: "kor", "Cht" and "JPN" must all lead to
    // the Unicode font.
    for (const Case& c :
         {Case{"ENU", false, 9}, Case{"kor", true, 1}, Case{"Cht", true, 1}, Case{"JPN", true, 1}}) {
        SCOPED_TRACE(c.language);
        Settings::Current->Language = c.language;
        auto box = Box({u"a", u"b"});
        EXPECT_EQ(box->Label->get_RenderedText()->IsUnicode, c.unicode);
        EXPECT_EQ(box->Label->get_RenderedText()->get_Font(), c.font);
        auto list = OpenList(*box);
        for (const auto& row : Rows(*list)) {
            const RenderedText& text = *row->get_RenderedText();
            EXPECT_EQ(text.IsUnicode, c.unicode);
            EXPECT_EQ(text.get_Font(), c.font);
            EXPECT_EQ(row->get_Hue(), 1107);
            // All three hues are equal, so hovering or selecting a row never recolours its text;
            // the hover shows only in the background.
            EXPECT_EQ(std::tie(row->NormalHue, row->OverHue, row->SelectedHue),
                      std::make_tuple(std::uint16_t(1107), std::uint16_t(1107), std::uint16_t(1107)));
            EXPECT_TRUE(row->HoverBackground);
            EXPECT_TRUE(row->AcceptsMouse);
        }
        list->Dispose();
        ui->Update();
    }
}

TEST_F(ComboboxTest, ARowClickSelectsItsEntryAndClosesTheList) {
    auto box = Box({u"north", u"south", u"east"});
    auto list = OpenList(*box);
    const auto rows = Rows(*list);
    MouseEventArgs right{.Button = MouseButtonType::Right};
    // Raises the row's own event, the one the list listens to. The right button must neither
    // choose nor close.
    rows[1]->MouseUp.Raise(rows[1].get(), right);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(list->get_IsDisposed());

    MouseEventArgs left{.Button = MouseButtonType::Left};
    rows[1]->MouseUp.Raise(rows[1].get(), left);
    EXPECT_EQ(chosen, std::vector<std::int32_t>{1});
    EXPECT_EQ(box->get_SelectedIndex(), 1);
    // The field shows the entry itself, without the space that its row carries in front.
    EXPECT_EQ(box->Label->get_Text(), u"south");
    // The test's own pointer keeps the closed list alive, so its state can still be read.
    EXPECT_TRUE(list->get_IsDisposed());
}

TEST_F(ComboboxTest, TheFieldShowsTheSelectedEntryOrTheEmptyText) {
    auto chosenBox = Combobox::Create(0, 0, 100, {u"a", u"b"}, 1);
    EXPECT_EQ(chosenBox->Label->get_Text(), u"b");
    EXPECT_EQ(chosenBox->Label->get_Hue(), 1107);
    // The label is as wide as its one glyph plus four pixels, not as wide as the 100-pixel box.
    EXPECT_EQ(std::tie(chosenBox->Label->X, chosenBox->Label->Y, chosenBox->Label->Width),
              std::make_tuple(2, 5, TestFonts::GlyphWidth + 4));
    EXPECT_EQ(chosenBox->Height, 25);
    auto none = Combobox::Create(0, 0, 100, {u"a"}, -1, 200, true, u"(none)");
    EXPECT_EQ(none->Label->get_Text(), u"(none)");
}

TEST_F(ComboboxTest, SelectingOutsideTheEntriesIsIgnored) {
    auto box = Box({u"a", u"b", u"c"}, 0, 10, 0);
    // The last valid index is 2, so 3 is the first one past the end. A refused index must leave
    // the selection, the text and the event alone.
    for (const int index : {-1, 3, 100}) {
        box->set_SelectedIndex(index);
        EXPECT_EQ(box->get_SelectedIndex(), 0) << index;
        EXPECT_EQ(box->Label->get_Text(), u"a");
    }
    EXPECT_TRUE(chosen.empty());
    // Setting a valid index from code raises the event just as a click on a row does.
    box->set_SelectedIndex(2);
    EXPECT_EQ(chosen, std::vector<std::int32_t>{2});
}

} // namespace
