// Context menus: the menu's place at the mouse, its rows and background, submenus shown while
// hovered, check marks, hit tests and when a right click opens one.
#include "gumps/controls/ContextMenuControl.h"

#include <gtest/gtest.h>

#include "gumps/controls/ContextMenuShowMenu.h"
#include "gumps/controls/ControlsFixture.h"
#include "render/RenderedText.h"
#include "support/TestFonts.h"

namespace {

using ControlsTest::Control;
using ControlsTest::ControlsFixture;
using Game::UI::Controls::ContextMenuControl;
using Game::UI::Controls::ContextMenuItemEntry;
using Game::UI::Controls::ContextMenuShowMenu;
using Row = ContextMenuShowMenu::ContextMenuItem;
using Entries = std::vector<std::shared_ptr<ContextMenuItemEntry>>;

// Builds one menu entry. Giving it child entries is what makes its row open a submenu.
std::shared_ptr<ContextMenuItemEntry> Entry(std::u16string text, Entries items = {}) {
    auto entry = std::make_shared<ContextMenuItemEntry>();
    entry->Text = std::move(text);
    entry->Items = std::move(items);
    return entry;
}

// Tests menus in two ways: Menu shows a list of entries directly at a chosen mouse position, while
// Owned hangs a definition on a control, so that the menu opens through Show or a right release as
// it does in play.
class ContextMenuTest : public ControlsFixture {
protected:
    std::shared_ptr<ContextMenuShowMenu> Menu(const Entries& entries, Platform::Point mouse = {100, 100}) {
        // The mouse is placed before the menu is created, because the menu takes its own place
        // from it.
        Mouse::Current().Position = mouse;
        auto menu = ContextMenuShowMenu::Create(world.Get(), entries);
        ui->ShowContextMenu(menu);
        return menu;
    }
    // A control inside a window with a menu of its own.
    std::shared_ptr<ContextMenuControl> Owned(std::shared_ptr<Control>& owner) {
        // The new control is handed back through the parameter, so the test can send it mouse
        // events and keep it alive next to its definition.
        owner = std::make_shared<Control>();
        owner->Width = owner->Height = 20;
        // The right button opens the menu here, so it must not also count as a request to close.
        owner->CanCloseWithRightClick = false;
        Window()->Add(owner);
        auto definition = std::make_shared<ContextMenuControl>(owner);
        owner->ContextMenu = definition;
        return definition;
    }

    TestSupport::TestFonts fonts{"contextmenu"};
};

TEST_F(ContextMenuTest, TheMenuOpensBesideTheMouseAndStaysInsideTheClientArea) {
    // The menu goes 5 pixels right of the mouse and 20 above it, then is pushed back inside 800 x
    // 600. From 750 the left edge would be 755 and the right one 855, so X becomes 700; from 590
    // the top would be 570 and the bottom 620, so Y becomes 550. With the mouse at 695 the menu
    // ends exactly at 800 and needs no push.
    struct Case {
        Platform::Point mouse;
        int x, y;
    };
    // Two rows: 100 x 50.
    for (const Case c : {Case{{100, 100}, 105, 80}, Case{{750, 100}, 700, 80}, Case{{100, 590}, 105, 550},
                         Case{{695, 100}, 700, 80}}) {
        SCOPED_TRACE(c.mouse.x);
        auto menu = Menu({Entry(u"one"), Entry(u"two")}, c.mouse);
        EXPECT_EQ(menu->X, c.x);
        EXPECT_EQ(menu->Y, c.y);
    }
}

TEST_F(ContextMenuTest, RowsStackUnderEachOtherOverTheBackground) {
    auto menu = Menu({Entry(u"one"), Entry(u""), Entry(u"three")});
    const auto rows = menu->FindControls<Row>();
    ASSERT_EQ(rows.size(), 3u);
    // The blank second entry must take a full row like the others, which puts the third at Y 50.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->Y, int(25 * i));
        EXPECT_EQ(rows[i]->Height, 25);
        EXPECT_EQ(rows[i]->Width, menu->Background->Width);
        EXPECT_FALSE(rows[i]->CanCloseWithRightClick);
        EXPECT_EQ(rows[i]->Label->X, 25);
        EXPECT_EQ(rows[i]->Label->Y, 12 - rows[i]->Label->Height / 2);
    }
    EXPECT_GE(menu->Background->Width, 100);
    // 45 is the label's left margin of 25 plus 20 on the right. "three" measures 5 * 11 + 4 = 59,
    // so the menu is 104 wide, just over the minimum of 100.
    EXPECT_EQ(menu->Background->Width, 45 + rows[2]->Label->Width) << "the widest row";
    EXPECT_EQ(menu->Background->Height, 75);
    EXPECT_FLOAT_EQ(menu->Background->Alpha, 0.7f);
    // The background has to be the first child, so that the rows are drawn over it and not hidden
    // by it.
    EXPECT_EQ(menu->get_Children().front(), menu->Background);
    EXPECT_TRUE(menu->IsModal && menu->ClosesOnOutsideClick);
}

TEST_F(ContextMenuTest, RowLabelsAreBorderedUnicodeTextsWhoseWidthSizesTheMenu) {
    // Unicode test glyphs advance 11, a space 8, and a text is four pixels wider than its line.
    struct Case {
        std::u16string text;
        int labelWidth, rowWidth;
    };
    // "one" is 3 * 11 + 4 = 37 wide, and 37 + 45 = 82 is raised to the minimum of 100. The long
    // text has 16 letters and 3 spaces: 176 + 24 + 4 = 204, and 45 more give 249.
    for (const Case& c : {Case{u"one", 37, 100}, Case{u"a much longer entry", 204, 249}}) {
        auto menu = Menu({Entry(u"x"), Entry(c.text)});
        const auto row = menu->FindControls<Row>().at(1);
        const RenderedText& text = *row->Label->get_RenderedText();
        EXPECT_TRUE(text.IsUnicode);
        EXPECT_EQ(text.get_Font(), 1) << "the default font of this client version";
        EXPECT_EQ(text.Style, FontStyle::Outline);
        EXPECT_EQ(text.Align, TEXT_ALIGN_TYPE::Left);
        EXPECT_EQ(row->Label->get_Hue(), 0xFFFF);
        EXPECT_EQ(row->Label->Width, c.labelWidth);
        EXPECT_EQ(row->Label->Y, 3) << "an 18-pixel text centred in the 25-pixel row";
        EXPECT_EQ(menu->Background->Width, c.rowWidth);
        EXPECT_EQ(row->Width, c.rowWidth);
    }
}

TEST_F(ContextMenuTest, ASubmenuShowsBesideItsRowWhileTheMouseIsOnTheRowOrInside) {
    auto menu = Menu({Entry(u"plain"), Entry(u"more", {Entry(u"inner")})});
    const auto rows = menu->FindControls<Row>();
    // Only the entry with children gets a submenu, so two rows yield one.
    ASSERT_EQ(menu->SubMenus.size(), 1u);
    const auto sub = menu->SubMenus[0];
    EXPECT_EQ(sub->get_Parent(), menu) << "the submenu belongs to the menu, not to the row";
    const auto inner = sub->FindControls<Row>().at(0);

    struct Case {
        std::shared_ptr<Control> over;
        bool shown;
    };
    // The second case matters most: once the mouse has moved from the row into the submenu, the
    // row is no longer hovered, yet the submenu has to stay. A plain neighbouring row or no
    // control at all hides it.
    for (const Case& c :
         {Case{rows[1], true}, Case{inner, true}, Case{rows[0], false}, Case{nullptr, false}}) {
        ui->MouseOverControl = c.over;
        // The hovered control is set by hand, and the menu's Update turns it into the submenu's
        // visibility.
        menu->Update();
        EXPECT_EQ(sub->IsVisible, c.shown);
        // The place is checked when hidden too: the submenu keeps its position at the right edge
        // of the menu, level with its row.
        EXPECT_EQ(sub->X, rows[1]->Width);
        EXPECT_EQ(sub->Y, rows[1]->Y);
    }
}

TEST_F(ContextMenuTest, ASubmenuShownLeftOfTheMenuAnswersThePointerThere) {
    // At the right edge the submenu opens on the left, outside the menu's rectangle.
    auto menu = Menu({Entry(u"more", {Entry(u"inner")})}, {750, 100});
    // Hovering the row and updating once shows the submenu, which must be visible before the
    // pointer can find it.
    ui->MouseOverControl = menu->FindControls<Row>().at(0);
    menu->Update();
    const auto sub = menu->SubMenus.at(0);
    // The rest proves nothing unless the submenu really lies left of the menu, so the test stops
    // here otherwise.
    ASSERT_LT(sub->X, 0);
    const auto inner = sub->FindControls<Row>().at(0);
    // The submenu's position is relative to the menu, so both are added to get a screen point, ten
    // pixels inside its only row.
    Mouse::Current().Position = {menu->X + sub->X + 10, menu->Y + sub->Y + 10};
    // Now the manager itself looks for the control under the mouse. If the menu answered only for
    // its own rectangle, the search would miss the submenu and it would vanish as the mouse
    // entered it.
    ui->Update();
    EXPECT_TRUE(ui->MouseOverControl.Get() == inner);
    EXPECT_TRUE(sub->IsVisible);
}

TEST_F(ContextMenuTest, TheMenuContainsItsBackgroundAndItsSubmenus) {
    auto menu = Menu({Entry(u"more", {Entry(u"inner")})});
    ui->MouseOverControl = menu->FindControls<Row>().at(0);
    menu->Update();
    const int width = menu->Background->Width;
    EXPECT_TRUE(menu->Contains(0, 0));
    // The last pixel of a single 25-pixel row; the submenu starts right after it at X = width.
    EXPECT_TRUE(menu->Contains(width - 1, 24));
    EXPECT_TRUE(menu->Contains(width + 5, 10)) << "inside the submenu";
    // Level with the submenu's columns but below its one row, which ends at 25.
    EXPECT_FALSE(menu->Contains(width + 5, 30));
    EXPECT_FALSE(menu->Contains(-1, 0));
}

TEST_F(ContextMenuTest, ACheckEntryRunsItsActionClosesTheMenuAndFlipsItsMark) {
    std::shared_ptr<Control> owner;
    auto definition = Owned(owner);
    int runs = 0;
    auto check = Entry(u"auto");
    check->CanBeSelected = true;
    // The counter is captured by reference, so a second run of the action would be noticed.
    check->Action = [&runs] { ++runs; };
    definition->Items.push_back(check);

    definition->Show();
    auto menu = std::dynamic_pointer_cast<ContextMenuShowMenu>(ui->get_ContextMenu());
    ASSERT_TRUE(menu);
    auto row = menu->FindControls<Row>().at(0);
    ASSERT_TRUE(row->CheckMark);
    EXPECT_FALSE(row->CheckMark->IsVisible);
    row->OnMouseUp(5, 5, MouseButtonType::Left);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(menu->get_IsDisposed());
    // The mark is stored in the entry, which outlives the menu, and so the next menu can show it.
    EXPECT_TRUE(check->IsSelected);
    // The release is marked so that a quick second click is not taken for a double click.
    EXPECT_TRUE(Mouse::Current().CancelDoubleClick);

    definition->Show();
    menu = std::dynamic_pointer_cast<ContextMenuShowMenu>(ui->get_ContextMenu());
    EXPECT_TRUE(menu->FindControls<Row>().at(0)->CheckMark->IsVisible) << "the mark holds for the next time";
}

TEST_F(ContextMenuTest, ARightReleaseOpensTheMenuUnlessShiftIsHeldOrItIsEmpty) {
    std::shared_ptr<Control> owner;
    auto definition = Owned(owner);
    owner->OnMouseUp(1, 1, MouseButtonType::Right);
    EXPECT_FALSE(ui->get_ContextMenu()) << "an empty definition shows nothing";

    // A blank entry counts as content and gets its own row, hence the two rows below.
    definition->Add(u"");
    definition->Add(u"entry");
    Input::Keyboard::Current().Shift = true;
    owner->OnMouseUp(1, 1, MouseButtonType::Right);
    EXPECT_FALSE(ui->get_ContextMenu());
    Input::Keyboard::Current().Shift = false;
    owner->OnMouseUp(1, 1, MouseButtonType::Right);
    auto menu = std::dynamic_pointer_cast<ContextMenuShowMenu>(ui->get_ContextMenu());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->FindControls<Row>().size(), 2u);

    // With no entries left, Show still closes the menu that is open but puts none in its place.
    definition->Items.clear();
    definition->Show();
    EXPECT_TRUE(menu->get_IsDisposed()) << "showing closes the open menu first";
    EXPECT_FALSE(ui->get_ContextMenu());
}

TEST_F(ContextMenuTest, TheHoveredRowDrawsAGreyBandUnlessItIsASeparator) {
    auto menu = Menu({Entry(u"one"), Entry(u" "), Entry(u"more", {Entry(u"inner")})});
    const auto rows = menu->FindControls<Row>();
    // Counts only rectangles of the band's exact shape: 2 pixels in from each side and 5 from top
    // and bottom of the 25-pixel row. Drawn at (10, 20) it starts at (12, 25) and is 15 high, so
    // the label and the arrow are not counted.
    const auto bands = [&](const std::shared_ptr<Row>& row) {
        int found = 0;
        for (const auto& d : DrawControl(*row, 10, 20))
            found += d.x == 12 && d.y == 25 && d.w == row->Width - 4 && d.h == 15;
        return found;
    };
    EXPECT_EQ(bands(rows[0]), 0);
    ui->MouseOverControl = rows[0];
    EXPECT_EQ(bands(rows[0]), 1);
    ui->MouseOverControl = rows[1];
    EXPECT_EQ(bands(rows[1]), 0) << "a blank row is a separator";
    ui->MouseOverControl = rows[2];
    EXPECT_EQ(bands(rows[2]), 1) << "with the submenu arrow after it";
}

TEST_F(ContextMenuTest, TheMenuDrawsAnOutlineAroundItsTranslucentBackground) {
    auto menu = Menu({Entry(u"one")});
    const auto drawn = DrawControl(*menu, 10, 20);
    bool fill = false, left = false;
    // The flags gather matches over all draws, so neither the order nor the label matters. The
    // background's alpha arrives in the third part of the hue, and the outline's left side lies
    // one pixel outside the menu, at (9, 19).
    for (const auto& d : drawn) {
        fill |= d.x == 10 && d.y == 20 && d.w == 100 && d.h == 25 && d.hue.z == 0.7f;
        left |= d.x == 9 && d.y == 19 && d.w == 1;
    }
    EXPECT_TRUE(fill);
    EXPECT_TRUE(left);
}

} // namespace
