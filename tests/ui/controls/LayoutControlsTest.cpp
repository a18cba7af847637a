// The server layout forms of the controls: strict words, what each form makes.
#include <gtest/gtest.h>

#include <functional>

#include "ControlArtFixture.h"
#include "core/Utf.h"
#include "ui/controls/Button.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/CheckerTrans.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/LayoutParts.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/StaticPic.h"

using namespace Game::UI::Controls;
using Words = std::vector<std::u16string>;

namespace {

// Later tests read sizes off this art: gumps 10 to 12 are 20 x 10 and the one static is 8 x 6. An
// id that is not registered here counts as missing art, which the last test uses.
class LayoutControlsTest : public ControlTest::ControlArtFixture {
protected:
    void SetUp() override {
        ControlArtFixture::SetUp();
        for (std::uint32_t id : {10u, 11u, 12u})
            Gump(id, 20, 10);
        Static(0x0EED, 8, 6);
    }
};

TEST_F(LayoutControlsTest, ABadOrMissingNumberWordIsAnErrorNotAZero) {
    // Each case wraps its constructor in a lambda, so the control is built inside EXPECT_THROW and
    // not while the table is being filled. A throw during filling would end the test at the first
    // row.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"button x",
         [] {
             // Digits with a letter behind them do not count as 1: the whole word must be a
             // number.
             Button(Words{u"button", u"1x", u"0", u"10", u"11", u"1", u"0", u"3"});
         }},
        {"button id",
         [] {
             // The eighth word is the id a reply button reports, so it is checked as strictly as
             // the position.
             Button(Words{u"button", u"1", u"0", u"10", u"11", u"1", u"0", u"three"});
         }},
        {"button art",
         [] {
             Button(Words{u"button", u"1", u"0", u"ten", u"11"});
         }},
        {"button short",
         [] {
             Button(Words{u"button", u"1", u"0", u"10"});
         }},
        {"checkbox switch",
         [] {
             Checkbox(Words{u"checkbox", u"0", u"0", u"10", u"11", u"1", u"zz"});
         }},
        {"checkbox short",
         [] {
             Checkbox(Words{u"checkbox", u"0", u"0", u"10", u"11", u"1"});
         }},
        {"checkertrans",
         [] {
             // Fractions are refused and not cut down to 1.
             CheckerTrans(Words{u"checkertrans", u"0", u"0", u"1.5", u"4"});
         }},
        {"gumppic y",
         [] {
             // An empty word is an error as well; it does not stand for 0.
             GumpPic(Words{u"gumppic", u"0", u"", u"10"});
         }},
        {"gumppictiled",
         [] {
             // 9999999999 is above 2147483647, the largest 32-bit signed value, so an overflow
             // throws and does not wrap.
             GumpPicTiled(Words{u"gumppictiled", u"0", u"0", u"9999999999", u"4", u"10"});
         }},
        {"resizepic art",
         [] {
             // The hex prefix is accepted, but G is no hex digit, so 0x1G fails as a whole and is
             // not read as 1.
             ResizePic(Words{u"resizepic", u"0", u"0", u"0x1G", u"40", u"40"});
         }},
        {"tilepichue hue",
         [] {
             StaticPic(Words{u"tilepichue", u"0", u"0", u"3821", u"red"});
         }},
    };
    for (const auto& [name, make] : cases)
        EXPECT_THROW(make(), LayoutParts::Error) << name;
}

TEST_F(LayoutControlsTest, NumbersTakeBlanksSignsHexAndTheNegativeSixteenBitPattern) {
    // The index counts from the keyword, so 1 is the first word after it. Blanks around the number
    // are dropped.
    EXPECT_EQ(LayoutParts::Int({u"k", u" -12 "}, 1), -12);
    EXPECT_EQ(LayoutParts::Int({u"k", u"+7"}, 1), 7);
    // One sign is the limit; a second one makes the word invalid.
    EXPECT_THROW(LayoutParts::Int({u"k", u"+-7"}, 1), LayoutParts::Error);
    EXPECT_EQ(LayoutParts::UInt16({u"k", u"0x10"}, 1), 16);
    // A negative number is taken by its low sixteen bits, so -1 becomes 0xFFFF. Too large a
    // positive number gets no such treatment: 65536 throws and does not wrap to 0.
    EXPECT_EQ(LayoutParts::UInt16({u"k", u"-1"}, 1), 0xFFFF);
    EXPECT_THROW(LayoutParts::UInt16({u"k", u"65536"}, 1), LayoutParts::Error);
    EXPECT_EQ(LayoutParts::Serial({u"k", u"0x40000001"}, 1), 0x40000001u);
}

TEST_F(LayoutControlsTest, LayoutButtonsSwitchPagesOrReportTheirIdWhenReleasedOnThem) {
    const auto window = std::make_shared<ControlTest::RecordingWindow>();
    // The sixth word picks the action: 0 switches to the page in the seventh word, here 3, and 1
    // reports the id in the eighth word, here 17.
    const auto page = std::make_shared<Button>(Words{u"button", u"5", u"6", u"10", u"11", u"0", u"3"});
    const auto reply =
        std::make_shared<Button>(Words{u"button", u"5", u"6", u"10", u"11", u"1", u"0", u"17"});
    window->Add(page);
    window->Add(reply);
    EXPECT_EQ(page->X, 5);
    EXPECT_EQ(page->Y, 6);
    EXPECT_TRUE(page->FromServerLayout);
    EXPECT_TRUE(page->ContainsByBounds);
    for (const auto& button : {page, reply}) {
        // No real mouse moves here, so the hover state is set by hand: the manager's mouseOver and
        // the enter event both name the button before the press and the release.
        manager_->mouseOver = button;
        button->InvokeMouseEnter({0, 0});
        button->InvokeMouseDown({6, 7}, MouseButtonType::Left);
        button->InvokeMouseUp({6, 7}, MouseButtonType::Left);
    }
    // One entry in each list shows that the page button reported no id and the reply button
    // switched no page.
    EXPECT_EQ(window->pages, std::vector<int>{3});
    EXPECT_EQ(window->buttons, std::vector<int>{17});
}

TEST_F(LayoutControlsTest, ALayoutCheckBoxIsCheckedOnlyByExactlyOneAndCarriesItsSwitchId) {
    const Checkbox on(Words{u"checkbox", u"1", u"2", u"10", u"11", u"1", u"5"});
    // The state is matched as a word and not as a number: 01 equals one in value but leaves the
    // box unchecked.
    const Checkbox leading(Words{u"checkbox", u"1", u"2", u"10", u"11", u"01", u"5"});
    EXPECT_TRUE(on.get_IsChecked());
    EXPECT_FALSE(leading.get_IsChecked());
    EXPECT_EQ(on.LocalSerial, 5u);
    EXPECT_TRUE(on.FromServerLayout);
    EXPECT_EQ(on.Width, 20) << "art width plus an empty caption";
}

TEST_F(LayoutControlsTest, TheGumpPicHueWordGivesTheValuePlusOneAboveTwoElseNoHue) {
    // The hue is the value plus one, kept only when the sum is above two: 33 gives 34 and 0x10
    // gives 17, while 1 gives 2 and -1 gives 0, so both end without a hue. The prefix is optional,
    // and a word that is no hue leaves 0.
    const std::vector<std::pair<std::u16string, std::uint16_t>> cases = {
        {u"hue=0", 0}, {u"hue=1", 0},     {u"hue=33", 34},
        {u"33", 34},   {u"hue=0x10", 17}, {u"class=VirtueGumpItem", 0},
        {u"hue=-1", 0}};
    for (const auto& [word, hue] : cases) {
        const GumpPic pic(Words{u"gumppic", u"1", u"2", u"10", word});
        EXPECT_EQ(pic.Hue, hue) << Utf::ToUtf8(word);
    }
}

TEST_F(LayoutControlsTest, TilePicsTakeTheHueAsGivenAndMissingArtDisposesThePicture) {
    // 3821 is 0x0EED, the static that SetUp registers.
    const StaticPic plain(Words{u"tilepic", u"1", u"2", u"3821"});
    const StaticPic hued(Words{u"tilepichue", u"1", u"2", u"3821", u"33"});
    // No art is registered under 7, so the constructor does not throw but leaves a disposed
    // control.
    const StaticPic missing(Words{u"tilepic", u"1", u"2", u"7"});
    EXPECT_EQ(plain.Hue, 0);
    // Unlike the gump picture's hue word, 33 stays 33 here, with nothing added.
    EXPECT_EQ(hued.Hue, 33);
    EXPECT_EQ(hued.Width, 8);
    EXPECT_FALSE(plain.get_IsDisposed());
    EXPECT_TRUE(missing.get_IsDisposed());
}

} // namespace
