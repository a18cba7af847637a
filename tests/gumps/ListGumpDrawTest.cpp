// The list window of a product drop-down on the headless batcher: one command for the window, the
// frame round the rows and the hovered row lit.
#include <gtest/gtest.h>

#include "GumpTestSupport.h"
#include "gumps/ListGump.h"
#include "render/RenderedText.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarFixture.h"
#include "ui/controls/VesmarPalette.h"

using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarCombobox;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Gumps::Gump;
using Game::UI::Gumps::ListGump;

namespace {

// Draws the list window of a three-option drop-down into a small target and checks the result
// pixel by pixel. Open puts the box in a window and creates the list directly, without a UI
// manager, so TearDown has to dispose of both, the list first. One test counts queued commands
// instead of drawing.
class ListGumpDrawTest : public ControlTest::VesmarFixture {
protected:
    void TearDown() override {
        if (list_)
            list_->Dispose();
        window_->Dispose();
        VesmarFixture::TearDown();
    }
    std::shared_ptr<ListGump> Open() {
        auto box = std::make_shared<VesmarCombobox>(150, std::vector<std::u16string>{u"A", u"B", u"AB"}, 1,
                                                    u"none", 200);
        box->X = 20;
        box->Y = 10;
        window_->Add(box);
        list_ = ListGump::Create(world_, box);
        return list_;
    }
    static std::vector<std::shared_ptr<ListGump::Row>> Rows(const ListGump& list) {
        return list.FindControls<ScrollArea>().at(0)->FindControls<ListGump::Row>();
    }

    // The order of these members matters: the world is built from the services and the sender's
    // client, and the window from the world. They are destroyed in reverse.
    GumpFixtures::Services services_;
    TestSupport::SendCapture sent_;
    World world_{services_, sent_.Client()};
    std::shared_ptr<Gump> window_ = std::make_shared<Gump>(world_);
    std::shared_ptr<ListGump> list_;
};

TEST_F(ListGumpDrawTest, TheWindowQueuesOneCommandForItselfAndItsRows) {
    const auto list = Open();
    GumpFixtures::CountingLists counted;
    float depth = 5;
    list->AddToRenderLists(counted, 0, 0, depth);
    EXPECT_EQ(counted.added, 1) << "its rows are drawn by its own command";
}

TEST_F(ListGumpDrawTest, TheFrameSurroundsTheRowsAndOnlyTheHoveredRowIsLit) {
    const auto list = Open();
    // Three rows of 18 and a border of 1 pixel at the top and bottom: 3 x 18 + 2 = 56.
    ASSERT_EQ(list->Height, 56);
    const auto rows = Rows(*list);
    ASSERT_EQ(rows.size(), 3u);
    // The hover state must be set before the drawing below, which takes the lit row from it.
    Hover(rows[2]);
    // The rows draw in a clipped region, which flushes: read the picture, not the queue.
    batcher_->End();
    Target(200, 100);
    batcher_->Begin();
    Draw(*list, 10, 20, 5);
    struct Case {
        int x, y;
        std::uint32_t colour;
        const char* what;
    };
    // The window is drawn at (10, 20) and measures 150 by 56, so it covers x 10 to 159 and y 20 to
    // 75. Inside the border, row 0 covers y 21 to 38, row 1 covers 39 to 56 and row 2 covers 57 to
    // 74.
    const std::vector<Case> cases = {
        {10, 20, VesmarPalette::Gold, "top-left of the outline"},
        {159, 75, VesmarPalette::Gold, "bottom-right of the outline"},
        {12, 25, VesmarPalette::Dark, "a row at rest"},
        {12, 45, VesmarPalette::Dark, "the selected row at rest"},
        {12, 60, VesmarPalette::Hover, "the hovered row, x + 1 and y + 1 + 2 x 18"},
        {12, 74, VesmarPalette::Hover, "the hovered row's last line"},
        {158, 60, VesmarPalette::Hover, "the hovered row's last column: no room kept for a bar"},
        {9, 60, 0, "nothing outside the window"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pixel(c.x, c.y).PackedValue(), c.colour) << c.what;
}

} // namespace
