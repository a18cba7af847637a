// The list window of a product drop-down: its size and place, its rows and a pick.
#include <gtest/gtest.h>

#include "GumpTestSupport.h"
#include "gumps/ListGump.h"
#include "render/RenderedText.h"
#include "ui/controls/ScrollArea.h"

using namespace GumpFixtures;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarCombobox;
using Game::UI::Gumps::ListGump;

namespace {

// Opens the drop-down's list through the UI manager, as a live window, and checks its geometry,
// its modal flags, a pick and when it closes. Box builds the drop-down inside a window and
// registers that window; Open then asks for the list and looks it up among the manager's gumps.
// Because of that lookup, an old list has to be disposed of and an Update run before the next one
// is opened.
class ListGumpTest : public WindowsFixture {
protected:
    // A box at (20, y) inside a window at (100, 50).
    std::shared_ptr<VesmarCombobox> Box(int items, int y = 10) {
        std::vector<std::u16string> names;
        for (int i = 0; i < items; ++i)
            names.push_back(u"item");
        window_ = std::make_shared<Gump>(world);
        window_->X = 100;
        window_->Y = 50;
        // Option 2 is selected, which the caption hues rely on. The last argument, 200, caps the
        // height of the rows.
        auto box = std::make_shared<VesmarCombobox>(150, names, 2, u"none", 200);
        box->X = 20;
        box->Y = y;
        window_->Add(box);
        ui->Add(window_);
        return box;
    }
    std::shared_ptr<ListGump> Open(VesmarCombobox& box) {
        ListGump::Open(box);
        return ui->GetGump<ListGump>();
    }
    static std::vector<std::shared_ptr<ListGump::Row>> Rows(const ListGump& list) {
        const auto areas = list.FindControls<ScrollArea>();
        // A list without a scroll area gives no rows rather than an access past the end.
        return areas.empty() ? std::vector<std::shared_ptr<ListGump::Row>>{}
                             : areas[0]->FindControls<ListGump::Row>();
    }
    std::shared_ptr<Gump> window_;
};

TEST_F(ListGumpTest, AShortListNeedsNoScrollSpaceAndALongOneIsCappedWithNarrowerRows) {
    struct Case {
        int items, height, rowWidth;
    };
    // Rows are 18 high and the border adds 2: 5 x 18 + 2 = 92, and 11 x 18 + 2 = 200 still fits.
    // 20 rows would need 360, so they are capped at 200, plus 2. The rows are then 133 wide
    // instead of 148, leaving 15 for scrolling.
    for (const Case& c : std::vector<Case>{{5, 92, 148}, {20, 202, 133}, {11, 200, 148}}) {
        const auto list = Open(*Box(c.items));
        ASSERT_NE(list, nullptr) << c.items;
        EXPECT_EQ(list->Width, 150);
        EXPECT_EQ(list->Height, c.height) << c.items;
        const auto rows = Rows(*list);
        ASSERT_EQ(rows.size(), std::size_t(c.items));
        EXPECT_EQ(rows[0]->Width, c.rowWidth) << c.items;
        // The fifth row starts at 4 x 18, whether the list is capped or not.
        EXPECT_EQ(rows[4]->Y, 72);
        list->Dispose();
        ui->Update();
    }
}

TEST_F(ListGumpTest, TheListIsAModalFrontWindowBelowOrAboveTheBox) {
    // The pointer returned by Box is a temporary, but the window keeps the box alive as its child
    // while the list is open.
    const auto below = Open(*Box(5));
    ASSERT_NE(below, nullptr);
    // The window at (100, 50) plus the box at (20, 10) gives x 120 and a box top of 60; the list
    // starts 25 below that top.
    EXPECT_EQ((Platform::Point{below->X, below->Y}), (Platform::Point{120, 85}));
    EXPECT_TRUE(below->IsModal);
    EXPECT_TRUE(below->ClosesOnOutsideClick);
    EXPECT_EQ(below->Layer, 0);
    EXPECT_FALSE(below->AcceptsKeyboard);
    const auto rows = Rows(*below);
    EXPECT_EQ(rows[2]->Caption->get_Hue(), 51) << "the selected option";
    EXPECT_EQ(rows[1]->Caption->get_Hue(), 2955);
    EXPECT_EQ(rows[1]->HoverCaption->get_Hue(), 1153);
    below->Dispose();
    ui->Update();

    const auto above = Open(*Box(5, 530));
    ASSERT_NE(above, nullptr);
    // The box's top is now at 50 + 530 = 580. The list of 92 is placed over it with a gap of 1:
    // 580 - 92 - 1 = 487.
    EXPECT_EQ((Platform::Point{above->X, above->Y}), (Platform::Point{120, 487}));
}

TEST_F(ListGumpTest, APickShowsTheOptionReportsItAndClosesTheList) {
    const auto box = Box(5);
    std::vector<int> picked;
    box->add_OnOptionSelected([&](Game::UI::Controls::Control* sender, std::int32_t& index) {
        EXPECT_EQ(sender, box.get());
        // Handlers may read the box instead of the argument, so the selection has to be stored
        // before the event is raised.
        EXPECT_EQ(box->SelectedIndex, index) << "shown before the report";
        picked.push_back(index);
    });
    const auto list = Open(*box);
    ASSERT_NE(list, nullptr);
    // A release of the right button must neither report a pick nor close the list, or the left
    // release below would have nothing to act on.
    Rows(*list)[3]->OnMouseUp(1, 1, MouseButtonType::Right);
    EXPECT_TRUE(picked.empty());
    Rows(*list)[3]->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(picked, std::vector<int>{3});
    EXPECT_TRUE(list->get_IsDisposed());
}

TEST_F(ListGumpTest, TheListClosesWithTheWindowOfItsBox) {
    const auto list = Open(*Box(5));
    ASSERT_NE(list, nullptr);
    // An Update with the window still there must leave the list alone; the same call after the
    // window is disposed of has to end it.
    ui->Update();
    EXPECT_FALSE(list->get_IsDisposed()) << "open while its window is";
    window_->Dispose();
    ui->Update();
    EXPECT_TRUE(list->get_IsDisposed());
    EXPECT_EQ(ui->GetGump<ListGump>(), nullptr);
}

TEST_F(ListGumpTest, ABoxOutsideAWindowDoesNotOpen) {
    const auto panel = std::make_shared<Control>();
    const auto box = std::make_shared<VesmarCombobox>(150, std::vector<std::u16string>{u"a"}, 0, u"", 200);
    panel->Add(box);
    ui->Add(panel);
    // The box's parent is a plain control, not a gump, so there is no window for the list to
    // belong to and none is created.
    EXPECT_EQ(Open(*box), nullptr);
    box->Dispose();
}

} // namespace
