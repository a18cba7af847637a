// The race change window: races outside 1 to 3, the lists by gender and race, confirming untouched
// and after picks, the colour rows with their palette box and remembered cell, the preview body, and
// the preview items, the window's own, leaving any world item of their serials untouched.
#include <gtest/gtest.h>

#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "gumps/RaceChangeGump.h"
#include "gumps/controls/Combobox.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/ColorPickerBox.h"

namespace {

using Game::UI::Gumps::RaceChangeGump;
using Picker = RaceChangeGump::CustomColorPicker;
using Bytes = std::vector<std::uint8_t>;

// The palettes are runs of consecutive hues, so a cell can be read back from a sent hue. The hue
// used is the palette entry plus 1: cell 0 of the hair gives 1102 + 1 = 1103, and cell 3 gives
// 1105 + 1 = 1106.
RaceChangeGump::Tables Sample() {
    RaceChangeGump::Tables tables;
    tables.Hair = {{u"None", u"Short"}, {0, 0x203B}};
    tables.FacialHair = {{u"None", u"Goatee"}, {0, 0x2040}};
    for (std::uint16_t i = 0; i < 16; ++i) {
        tables.SkinPalette.push_back(std::uint16_t(1002 + i));
        tables.HairPalette.push_back(std::uint16_t(1102 + i));
    }
    return tables;
}

class RaceChangeGumpTest : public ControlsTest::ControlsFixture {
protected:
    // Packets from entering the world are dropped, because Confirmed expects to find exactly one
    // message.
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        world.Sent().Take();
    }
    std::shared_ptr<RaceChangeGump> Open(bool female, std::uint8_t race) {
        auto window = RaceChangeGump::Create(world.Get(), female, race, Sample(), nullptr);
        ui->Add(window);
        return window;
    }
    // The order of the result matters to the tests: index 1 is taken as the hair's colour row.
    static std::vector<std::shared_ptr<Picker>> Pickers(const RaceChangeGump& window) {
        return window.FindControls<Picker>();
    }
    // The five values of the confirm message.
    std::vector<int> Confirmed() {
        // Taking the messages also empties the queue, so each call sees only what was sent since
        // the last one. A wrong count or a short message gives an empty list, and the callers'
        // at() then throws instead of reading past the end.
        const std::vector<Bytes> sent = world.Sent().Take();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.size() != 1 || sent[0].size() < 15)
            return {};
        const Bytes& p = sent[0];
        std::vector<int> values;
        // Reads five big-endian pairs at offsets 5, 7, 9, 11 and 13. The bytes 0x04 and 0x52, for
        // example, give 1106.
        for (std::size_t at = 5; at + 1 < 15; at += 2)
            values.push_back(p[at] << 8 | p[at + 1]);
        return values;
    }
};

TEST_F(RaceChangeGumpTest, RacesOutsideTheRangeOpenNothing) {
    // The values on either side of the range are tried. Create still returns a window, but one
    // that is already disposed, so the caller has to ask for that and not for null.
    for (const std::uint8_t race : {0, 4})
        EXPECT_TRUE(RaceChangeGump::Create(world.Get(), false, race, Sample(), nullptr)->get_IsDisposed());
}

TEST_F(RaceChangeGumpTest, ConfirmingUntouchedSendsTheFirstOfEachListAndLeavesNoPreviewItems) {
    auto male = Open(false, 1);
    EXPECT_EQ(Pickers(*male).size(), 3u);
    EXPECT_EQ(male->FindControls<Game::UI::Controls::Combobox>().size(), 2u);
    ASSERT_TRUE(male->Hair());
    EXPECT_EQ(male->Hair()->Serial, RaceChangeGump::HairSerial);
    EXPECT_FALSE(world->FindItem(RaceChangeGump::HairSerial)) << "the preview's hair is the window's";
    male->ConfirmButton_MouseUp();
    // In order: skin hue, hair style, hair hue, beard style, beard hue. Both styles are 0 since
    // the first entry of each list is "None", and the hues are the first palette entries plus 1.
    EXPECT_EQ(Confirmed(), (std::vector<int>{1003, 0, 1103, 0, 1103}));
    EXPECT_FALSE(world->FindItem(RaceChangeGump::HairSerial));
    EXPECT_FALSE(world->FindItem(RaceChangeGump::BeardSerial));

    // No facial hair for a woman or an elf, and 0, 0 in its place.
    for (const auto& [female, race] : {std::pair{true, std::uint8_t(1)}, std::pair{false, std::uint8_t(2)}}) {
        auto window = Open(female, race);
        EXPECT_EQ(Pickers(*window).size(), 2u);
        EXPECT_EQ(window->FindControls<Game::UI::Controls::Combobox>().size(), 1u);
        // Key 11 holds the chosen hair entry, and index 1 is 0x203B in the sample.
        // UpdateEquipments must follow, as it carries the choice over to the preview's items.
        window->Styles[11] = 1;
        window->UpdateEquipments();
        window->ConfirmButton_MouseUp();
        const std::vector<int> values = Confirmed();
        EXPECT_EQ(values.at(1), 0x203B);
        EXPECT_EQ(values.at(3), 0);
        EXPECT_EQ(values.at(4), 0);
    }

    // Closed without confirming, the preview items go too.
    auto dropped = Open(false, 3);
    EXPECT_EQ(dropped->get_PreviewMobile()->Graphic, 400);
    dropped->Dispose();
    EXPECT_FALSE(world->FindItem(RaceChangeGump::HairSerial));
    EXPECT_FALSE(world->FindItem(RaceChangeGump::BeardSerial));
}

TEST_F(RaceChangeGumpTest, AColourCellPicksTheHueAndIsPreselectedNextTime) {
    auto window = Open(false, 1);
    const std::shared_ptr<Picker> hair = Pickers(*window).at(1);
    hair->ColorPicker_MouseClick();
    // The test keeps its own reference to the box, so it can still ask whether it was disposed
    // after the row has let go of it.
    const auto box = hair->get_Picker();
    ASSERT_TRUE(box);
    // Two columns of 62 x 35: the cell of row 1, column 1 is index 3.
    box->InvokeMouseUp({box->X + 70, box->Y + 40}, MouseButtonType::Left);
    EXPECT_FALSE(hair->get_Picker()) << "the selecting click closes the box";
    EXPECT_TRUE(box->get_IsDisposed());
    EXPECT_EQ(window->Hair()->Hue, 1106);
    EXPECT_EQ(hair->get_CellIndex(), 3);
    EXPECT_TRUE(window->get_Preview()->Refresh);
    hair->ColorPicker_MouseClick();
    EXPECT_EQ(hair->get_Picker()->get_SelectedIndex(), 3);
    // This call takes a point relative to the box. Sixteen hues in two columns make 8 rows of 35,
    // 280 in all, so -5 is left of the cells and 500 is below them.
    hair->ColorPickerBoxOnMouseUp(-5, 500);
    EXPECT_TRUE(hair->get_Picker()) << "a point outside the cells does nothing";
    window->ConfirmButton_MouseUp();
    EXPECT_EQ(Confirmed().at(2), 1106);
}

// Real items that hold the preview's serials, as a shard may hand them out.
TEST_F(RaceChangeGumpTest, ThePreviewLeavesWorldItemsOfItsSerialsAsTheyWere) {
    // The ways of closing are lambdas without captures, so they convert to plain function
    // pointers.
    struct Case {
        const char* name;
        void (*close)(RaceChangeGump&);
    };
    const Case cases[] = {
        {"confirmed", [](RaceChangeGump& window) { window.ConfirmButton_MouseUp(); }},
        {"closed by a right click", [](RaceChangeGump& window) { window.CloseWithRightClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The items are set again for each way of closing, to values that differ from the hair the
        // preview picks, 0x203B with hue 1106, so a write to the wrong item would show.
        for (const std::uint32_t serial : {RaceChangeGump::HairSerial, RaceChangeGump::BeardSerial}) {
            Item& item = world->GetOrCreateItem(serial);
            item.Graphic = 0x0EED;
            item.Hue = 0x0035;
            item.Amount = 7;
            item.Layer = 0;
        }
        // Called at each stage with its name for the failure text. The assertion for a missing
        // item leaves only this lambda, and the test goes on.
        const auto unchanged = [&](const char* when) {
            for (const std::uint32_t serial : {RaceChangeGump::HairSerial, RaceChangeGump::BeardSerial}) {
                const Item* item = world->FindItem(serial);
                ASSERT_TRUE(item) << when;
                EXPECT_EQ(item->Graphic, 0x0EED) << when;
                EXPECT_EQ(item->Hue, 0x0035) << when;
                EXPECT_EQ(item->Amount, 7) << when;
                EXPECT_EQ(item->Layer, 0) << when;
            }
        };
        auto window = Open(false, 1);
        unchanged("open");
        window->Styles[11] = 1;
        window->UpdateEquipments();
        Pickers(*window).at(1)->ColorPicker_MouseClick();
        // The point is relative to the box: 70 / 62 is column 1 and 40 / 35 is row 1, so the index
        // is 1 * 2 + 1 = 3.
        Pickers(*window).at(1)->ColorPickerBoxOnMouseUp(70, 40);
        EXPECT_EQ(window->Hair()->Graphic, 0x203B);
        EXPECT_EQ(window->Hair()->Hue, 1106);
        unchanged("picked");
        c.close(*window);
        EXPECT_TRUE(window->get_IsDisposed());
        unchanged("closed");
        // Confirming leaves a message behind, which is removed before the next way of closing is
        // tried.
        world.Sent().Take();
    }
}

} // namespace
