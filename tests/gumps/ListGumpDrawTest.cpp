// The list window of a product drop-down on the headless batcher: one command in front, the frame
// first and then the rows with the hovered one lit.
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

    GumpTest::Services services_;
    TestSupport::SendCapture sent_;
    World world_{services_, sent_.Client()};
    std::shared_ptr<Gump> window_ = std::make_shared<Gump>(world_);
    std::shared_ptr<ListGump> list_;
};

TEST_F(ListGumpDrawTest, TheWindowQueuesOneCommandAHundredInFront) {
    const auto list = Open();
    GumpTest::CountingLists counted;
    float depth = 5;
    list->AddToRenderLists(counted, 0, 0, depth);
    EXPECT_EQ(counted.added, 1) << "its rows are drawn by its own command";
}

TEST_F(ListGumpDrawTest, TheFrameComesFirstThenTheRowsWithTheHoveredOneLit) {
    const auto list = Open();
    ASSERT_EQ(list->Height, 56);
    const auto rows = Rows(*list);
    ASSERT_EQ(rows.size(), 3u);
    Hover(rows[2]);
    const std::vector<ControlTest::Solid> drawn = Draw(*list, 10, 20, 5);
    ASSERT_GE(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].colour, VesmarPalette::Dark);
    EXPECT_EQ((std::array<int, 4>{drawn[0].x, drawn[0].y, drawn[0].w, drawn[0].h}),
              (std::array<int, 4>{10, 20, 150, 56}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(drawn[i].colour, i == 0 ? VesmarPalette::Dark : VesmarPalette::Gold) << i;
        EXPECT_FLOAT_EQ(drawn[i].alpha, 1) << i;
        EXPECT_FLOAT_EQ(drawn[i].depth, 105) << i;
    }
    const std::vector<ControlTest::Solid> lit = OfColour(drawn, VesmarPalette::Hover);
    ASSERT_EQ(lit.size(), 1u) << "only the hovered row";
    EXPECT_EQ((std::array<int, 4>{lit[0].x, lit[0].y, lit[0].w, lit[0].h}),
              (std::array<int, 4>{11, 57, 148, 18}));
    EXPECT_FLOAT_EQ(lit[0].alpha, 1);
    const std::vector<ControlTest::Solid> glyphs = OfColour(drawn, 0);
    ASSERT_EQ(glyphs.size(), 4u) << "A, B and AB";
    for (const ControlTest::Solid& glyph : glyphs) {
        EXPECT_GE(glyph.x, 17) << "six in from the row";
        EXPECT_FLOAT_EQ(glyph.alpha, 1);
    }
    EXPECT_GT(glyphs.back().y, 57) << "the last caption sits in the hovered row";
}

} // namespace
