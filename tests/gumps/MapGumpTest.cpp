// The treasure map window: its buttons by plotting state and the messages they send, short clicks
// that add numbered pins, clearing, dragging a pin inside the map area, the picture's size, and the
// drawing of the lines under the pins.
#include <gtest/gtest.h>

#include <span>

#include "config/FrameClock.h"
#include "gumps/MapGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HitBox.h"

namespace {

using Game::UI::Controls::Button;
using Pin = MapGump::PinControl;

// Plays presses, releases and drags on a treasure map window and checks its pins, the 0x56 packets
// it sends and the order in which it draws. Time comes from a frame clock that the tests set by
// hand, which decides whether a press was short. Plotting must be switched on, by button or with
// SetPlotState, before a click can add a pin. The last test reads the batcher's queue to see what
// lies under what.
class MapGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        for (const std::uint32_t art : {0x1398u, 0x1399u, 0x139Au, 0x139Bu, 0x139Du})
            Gump(art, 10, 12);
        world.EnterWorld();
        map = MapGump::Create(world.Get(), 0x40000050, 0x139D, 200, 150);
        ui->Add(map);
        // The clock is static and stands still until a test moves it, so a press and its release
        // in Click fall at the same moment. TearDown sets it back to 0.
        FrameClock::Now = 1000;
    }
    void TearDown() override {
        FrameClock::Now = 0;
        ControlsFixture::TearDown();
    }
    // Returns every 0x56 packet collected so far, not just the new ones: they pile up in sent_
    // across calls, and other packets are dropped.
    std::vector<std::vector<std::uint8_t>> Messages() {
        for (auto& packet : world.Sent().Take())
            if (!packet.empty() && packet[0] == 0x56)
                sent_.push_back(packet);
        return sent_;
    }
    // A short left click at (x, y) of the map area.
    void Click(int x, int y) {
        // The press goes to the window and the release to the map area's event. Both are needed,
        // since the press notes the time that the release is measured against.
        map->OnMouseDown(x, y, MouseButtonType::Left);
        MouseEventArgs args{x, y, MouseButtonType::Left};
        map->get_MapArea()->MouseUp.Raise(map->get_MapArea().get(), args);
    }
    std::vector<std::string> Visible() {
        std::vector<std::string> shown;
        for (const auto& button : map->FindControls<Button>())
            if (button->IsVisible)
                shown.push_back(std::to_string(button->ButtonID));
        return shown;
    }

    std::shared_ptr<MapGump> map;
    std::vector<std::vector<std::uint8_t>> sent_;
};

TEST_F(MapGumpTest, ButtonsFollowThePlottingStateAndSendTheirMessages) {
    // While not plotting, button 0 is the one shown; while plotting, buttons 1 and 2 take its
    // place.
    EXPECT_EQ(Visible(), std::vector<std::string>{"0"});
    map->OnButtonClick(0);
    EXPECT_EQ(map->get_PlotState(), 1);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"1", "2"}));
    // Button 2 sends action 5 and leaves plotting on; button 1 sends action 6 and ends it. The
    // seventh byte carries the state before the click, so it is 0 in the first message and 1 in
    // the last.
    map->OnButtonClick(2);
    map->OnButtonClick(1);
    EXPECT_EQ(map->get_PlotState(), 0);
    const auto sent = Messages();
    ASSERT_EQ(sent.size(), 3u);
    // 0x56 serial action pin x y.
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{0x56, 0x40, 0x00, 0x00, 0x50, 6, 0, 0xFF, 0xE8, 0xFF, 0xE1}));
    EXPECT_EQ(sent[1][5], 5);
    EXPECT_EQ(sent[2][5], 6);
    EXPECT_EQ(sent[2][6], 1) << "the state before the click";
}

TEST_F(MapGumpTest, ShortClicksWhilePlottingAddNumberedPinsThatStartAgainAfterAClear) {
    Click(40, 50);
    EXPECT_TRUE(map->get_Pins().empty()) << "not plotting";
    map->SetPlotState(1);
    Click(40, 50);
    ASSERT_EQ(map->get_Pins().size(), 1u);
    // The click at (40, 50) is sent as (45, 50), and the pin lies at that point moved by (10, 12),
    // which is (55, 62).
    EXPECT_EQ(map->get_Pins()[0]->X, 40 + 10 + 5);
    EXPECT_EQ(map->get_Pins()[0]->Y, 50 + 12);
    const auto sent = Messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{0x56, 0x40, 0x00, 0x00, 0x50, 1, 0, 0, 45, 0, 50}));

    // Too long a press, or one that moved: no pin.
    map->OnMouseDown(60, 60, MouseButtonType::Left);
    // The release comes 300 later on the clock, too long for a click even though the mouse has not
    // moved.
    FrameClock::Now += 300;
    MouseEventArgs args{60, 60, MouseButtonType::Left};
    map->get_MapArea()->MouseUp.Raise(map->get_MapArea().get(), args);
    EXPECT_EQ(map->get_Pins().size(), 1u);
    Mouse::Current().LButtonPressed = true;
    Mouse::Current().LClickPosition = {100, 100};
    Mouse::Current().Position = {105, 100};
    Click(60, 60);
    EXPECT_EQ(map->get_Pins().size(), 1u) << "moved 5 pixels";
    Mouse::Current().LButtonPressed = false;

    Click(70, 70);
    Click(80, 80);
    EXPECT_EQ(map->get_Pins()[2]->Number->get_Text(), u"3");
    // Clearing also resets the counter; without that, the next pin would be numbered 4.
    map->ClearContainer();
    EXPECT_TRUE(map->get_Pins().empty());
    Click(90, 90);
    EXPECT_EQ(map->get_Pins()[0]->Number->get_Text(), u"1");
}

TEST_F(MapGumpTest, ADraggedPinMovesWithTheMouseInsideTheMapArea) {
    map->SetPlotState(1);
    map->AddPin(20, 20);
    const auto pin = map->get_Pins()[0];
    // The press finds its pin through the control under the mouse, so this has to be set before
    // OnMouseDown.
    ui->MouseOverControl = pin->Picture;
    map->OnMouseDown(0, 0, MouseButtonType::Left);
    Mouse::Current().LButtonPressed = true;
    Mouse::Current().LClickPosition = {100, 100};
    // The drag is (-10, +800) from the click position. X follows from 35 to 25, while Y would
    // leave the area and is held at its height.
    Mouse::Current().Position = {90, 900};
    map->Update();
    EXPECT_EQ(pin->X, 35 - 10) << "moved by the drag";
    EXPECT_EQ(pin->Y, map->get_MapArea()->Height) << "kept at the area's height";
    // A drag of 100 to the left would take the pin past the border, so X stops at the area's left
    // edge.
    Mouse::Current().Position = {0, 100};
    map->Update();
    EXPECT_EQ(pin->X, MapGump::AreaX);
    Mouse::Current().LButtonPressed = false;
    map->OnMouseUp(0, 0, MouseButtonType::Left);
    // Messages covers the whole test, so this also shows that SetPlotState and AddPin send nothing
    // when called directly.
    EXPECT_TRUE(Messages().empty()) << "a moved pin sends nothing";
}

TEST_F(MapGumpTest, ThePictureGivesTheSizeAndTheLinesLieUnderThePins) {
    map->SetMapTexture(nullptr);
    EXPECT_EQ(map->Width, 200) << "no picture: the packet's size stays";
    // The window takes ownership of the picture, and its size replaces the 200 by 150 given at
    // creation.
    map->SetMapTexture(std::make_unique<Platform::Texture2D>(Device(), 120, 90));
    EXPECT_EQ(map->Width, 120);
    EXPECT_EQ(map->Height, 90);

    // Three pins in a row are joined by two lines, one between each pair of neighbours.
    map->AddPin(10, 10);
    map->AddPin(40, 10);
    map->AddPin(40, 40);
    UIRenderLists lists;
    float depth = 1;
    map->AddToRenderLists(lists, map->X, map->Y, depth);
    lists.Draw(*batcher_);
    // The queue must be read before Flush, which empties it.
    const auto sprites = batcher_->QueuedSprites();
    const auto textures = batcher_->QueuedTextures();
    std::vector<int> order; // 1 = a white line, 2 = a pin picture
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // A line is drawn with a texture of a single white pixel, so the size and then the colour
        // tell it from the other sprites.
        if (textures[i]->Width() == 1 && textures[i]->Height() == 1) {
            std::uint32_t colour = 0;
            textures[i]->GetData(std::span<std::uint32_t>(&colour, 1));
            if (colour == 0xFFFFFFFF)
                order.push_back(1);
        } else if (textures[i] != map->get_Picture() && sprites[i].vertices[0].position.x >= map->X + 25) {
            order.push_back(2);
        }
    }
    batcher_->Flush();
    // Takes fewer than two when the queue held less, so that the check fails instead of reading
    // past the end.
    const std::vector<int> lines(order.begin(), order.begin() + std::min<std::size_t>(2, order.size()));
    EXPECT_EQ(lines, (std::vector<int>{1, 1})) << "two lines first";
    // At least three, because any other sprite that passes the position test above is counted as
    // well.
    EXPECT_GE(std::count(order.begin(), order.end(), 2), 3) << "then the three pins";

    // A pin's hue is brought up to date while drawing, so the hover checks need a full pass after
    // each change of the control under the mouse.
    const auto drawAgain = [&] {
        UIRenderLists again;
        map->AddToRenderLists(again, map->X, map->Y, depth);
        again.Draw(*batcher_);
        batcher_->Flush();
    };
    ui->MouseOverControl = map->get_Pins()[1]->Picture;
    drawAgain();
    EXPECT_EQ(map->get_Pins()[1]->Picture->Hue, Pin::HoverHue);
    ui->MouseOverControl.Reset();
    drawAgain();
    EXPECT_EQ(map->get_Pins()[1]->Picture->Hue, 0);
}

} // namespace
