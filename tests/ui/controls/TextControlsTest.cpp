// Tests of the text controls: labels, hovered labels, cropped texts and HTML areas with their links.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/fonts/FontsLoader.h"
#include "render/RenderedText.h"
#include "support/TestFonts.h"
#include "ui/ControlTestSupport.h"
#include "ui/controls/CroppedText.h"
#include "ui/controls/HoveredLabel.h"
#include "ui/controls/HtmlControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/ScrollFlag.h"
#include "ui/controls/VesmarHtmlScroll.h"
#include "ui/controls/VesmarScrollBar.h"

namespace {

using namespace Game::UI::Controls;

// Splits at single spaces, as the layout commands need: "text 10 20 0 5" gives five words. Two
// spaces in a row give an empty word between them, and an empty command gives one empty word
// rather than none.
std::vector<std::u16string> WordsOf(const std::u16string& command) {
    std::vector<std::u16string> words;
    for (std::size_t at = 0; at <= command.size();) {
        // Without a further space find returns npos, which is cut to the size here. The last word
        // then ends at the end of the string, and the next start, size + 1, ends the loop.
        const std::size_t space = std::min(command.find(u' ', at), command.size());
        words.push_back(command.substr(at, space - at));
        at = space + 1;
    }
    return words;
}

// Records each program start instead of running it.
struct LaunchDouble : PlatformHelper::ProcessStarter {
    // One entry for each start: the program first, then its arguments, so index 1 holds the first
    // argument.
    std::vector<std::vector<std::string>> starts;
    bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string&) override {
        std::vector<std::string> call{program};
        call.insert(call.end(), arguments.begin(), arguments.end());
        starts.push_back(call);
        // Reports success and leaves the error string untouched, so callers take the path of a
        // program that did start.
        return true;
    }
};

// The fonts are a member, so they exist before a test body creates its first control and outlive
// the controls local to that body.
class TextControlsTest : public ::testing::Test {
protected:
    TestSupport::TestFonts fonts{"textcontrols"};
    // Needs three rows in an area 100 wide.
    const std::u16string longText = u"one two three four five six seven eight nine ten eleven twelve";
};

// The words after the name are x, y, hue and the index of the line. Index 5 is one past the five
// lines and "x" is no number; both give an empty text instead of a failure. The hue word 0 becomes
// hue 1.
TEST_F(TextControlsTest, ALayoutTextTakesItsLineOrNothingAndIsSizedByItsText) {
    const std::vector<std::u16string> lines = {u"a", u"b", u"c", u"d", u"e"};
    const auto empty = std::make_shared<Label>(WordsOf(u"text 10 20 0 5"), lines);
    EXPECT_EQ(empty->get_Text(), u"");
    EXPECT_EQ(empty->get_Hue(), 1);
    EXPECT_EQ(empty->X, 10);
    EXPECT_EQ(empty->Y, 20);
    EXPECT_TRUE(empty->FromServerLayout);
    EXPECT_FALSE(empty->AcceptsMouse);
    EXPECT_EQ(empty->get_RenderedText()->Style, FontStyle::Outline);

    const auto label = std::make_shared<Label>(WordsOf(u"text 0 0 4 x"), lines);
    EXPECT_EQ(label->get_Text(), u"");
    label->set_Text(u"abc");
    EXPECT_EQ(label->Width, label->get_RenderedText()->Width);
    EXPECT_GT(label->Width, 0);
    // Kept to show that a later set_Text measures again: six characters must come out wider than
    // these three.
    const std::int32_t three = label->Width;
    label->set_Text(u"abcdef");
    EXPECT_GT(label->Width, three);
    EXPECT_EQ(label->Height, label->get_RenderedText()->Height);
}

TEST_F(TextControlsTest, LabelsQueueTheirTextWithTheirAlphaAndCroppedTextsOpaque) {
    const auto label = std::make_shared<Label>(u"ab", true, 5);
    const auto cropped = std::make_shared<CroppedText>(u"ab", 5, 100);
    // Both controls get the same alpha, so the different values in the queue come from the
    // controls themselves: 0.5 for the label, 1 for the cropped text.
    label->Alpha = cropped->Alpha = 0.5f;
    ControlTest::RecordingRenderLists lists;
    float depth = 3;
    EXPECT_TRUE(label->AddToRenderLists(lists, 7, 8, depth));
    EXPECT_TRUE(cropped->AddToRenderLists(lists, 9, 10, depth));
    ASSERT_EQ(lists.texts.size(), 2u);
    EXPECT_EQ(lists.texts[0].text, label->get_RenderedText());
    EXPECT_EQ(lists.texts[0].x, 7);
    EXPECT_EQ(lists.texts[0].alpha, 0.5f);
    EXPECT_EQ(lists.texts[1].alpha, 1.0f);
    label->Dispose();
    // A disposed control reports false, which tells its caller that it was not queued.
    EXPECT_FALSE(label->AddToRenderLists(lists, 7, 8, depth));
}

TEST_F(TextControlsTest, ACroppedTextShowsOneLineCutAtItsWidth) {
    const auto cropped = std::make_shared<CroppedText>(WordsOf(u"croppedtext 1 2 100 20 4 0"),
                                                       std::vector<std::u16string>{longText});
    const RenderedText& text = *cropped->get_RenderedText();
    EXPECT_EQ(text.LinesCount, 1);
    // The character that crosses the width stays on the line.
    EXPECT_LE(text.Width, 100 + TestSupport::TestFonts::GlyphWidth);
    EXPECT_EQ(text.Style, FontStyle::Outline | FontStyle::CutAtWidth);
    EXPECT_EQ(cropped->get_Hue(), 5);
    EXPECT_EQ(cropped->Width, 100);
    EXPECT_EQ(cropped->Height, 20);
}

// The three numbers given to the constructor are the normal, the over and the selected hue.
// Selected wins even under the pointer, and ForceOverHue has the effect of the pointer without it
// being there.
TEST_F(TextControlsTest, AHoveredLabelTakesTheSelectedThenTheOverThenItsNormalHue) {
    ControlTest::ScopedFocusManager manager;
    struct Case {
        bool selected, hovered, forced;
        std::uint16_t hue;
    };
    for (const Case& c : {Case{true, true, false, 30}, Case{false, true, false, 20},
                          Case{false, false, true, 20}, Case{false, false, false, 10}}) {
        const auto label = std::make_shared<HoveredLabel>(u"x", true, 10, 20, 30);
        // The label puts a space before its text, so get_Text does not return exactly what was
        // passed in.
        EXPECT_EQ(label->get_Text(), u" x");
        EXPECT_TRUE(label->AcceptsMouse);
        label->Selected = c.selected;
        label->ForceOverHue = c.forced;
        // Set anew for each case, so the label of the case before does not stay the hovered one.
        manager.manager->mouseOver = c.hovered ? std::shared_ptr<Control>(label) : nullptr;
        // The hue is chosen from the state at the time of this call, so the flags and mouseOver
        // have to be set before it.
        label->Update();
        EXPECT_EQ(label->get_Hue(), c.hue) << c.selected << c.hovered << c.forced;
    }
}

TEST_F(TextControlsTest, ALowHtmlAreaCutsItsTextAndShowsItWholeInTheTooltip) {
    // After the size come the line index, the frame and the scroll bar word. At height 20 the long
    // text does not fit and, with no bar asked for, it is shortened to end in three dots.
    const auto area = HtmlControl::Create(WordsOf(u"htmlgump 0 0 100 20 0 0 0"), {longText});
    EXPECT_FALSE(area->ForcedScroll);
    EXPECT_LT(area->get_Text().size(), longText.size());
    EXPECT_EQ(area->get_Text().substr(area->get_Text().size() - 3), u"...");
    EXPECT_EQ(area->PlainText, VesmarHtmlScroll::Plain(longText));
    EXPECT_EQ(std::get<std::u16string>(area->Tooltip), area->PlainText);
    // The bar exists but is hidden, so code that needs a visible one has to look at IsVisible and
    // not just at the pointer.
    ASSERT_TRUE(area->get_ScrollBar());
    EXPECT_FALSE(area->get_ScrollBar()->IsVisible);
}

TEST_F(TextControlsTest, AHigherHtmlAreaGetsTheProductScrollBarAtItsRightEdge) {
    // The same command as for the low area but 60 high: now the text stays whole and a bar appears
    // although its word is still 0.
    const auto area = HtmlControl::Create(WordsOf(u"htmlgump 0 0 100 60 0 0 0"), {longText});
    EXPECT_TRUE(area->ForcedScroll);
    EXPECT_EQ(area->get_Text(), longText);
    const auto bar = std::dynamic_pointer_cast<VesmarScrollBar>(area->get_ScrollBar());
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->IsVisible);
    // The bar starts at 86 of 100, which leaves 14 for it inside the area.
    EXPECT_EQ(bar->X, 86);
    EXPECT_EQ(bar->Height, 60);
    EXPECT_GT(bar->get_MaxValue(), 0);
    // The bar is the one child, as no frame was asked for.
    EXPECT_EQ(area->get_Children().size(), 1u);
}

TEST_F(TextControlsTest, AFramedHtmlAreaWithAFlagGetsANarrowerFrameAndTheFlag) {
    // Frame word 1 asks for the background and bar word 2 for the flag in place of the bar.
    const auto area = HtmlControl::Create(WordsOf(u"htmlgump 0 0 100 60 0 1 2"), {u"hello"});
    ASSERT_EQ(area->get_Children().size(), 2u);
    // The frame has to be the first child, ahead of the flag. It is 84 wide, 16 less than the
    // area, and so ends 2 before the flag at 86.
    const auto frame = std::dynamic_pointer_cast<ResizePic>(area->get_Children()[0]);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width, 84);
    EXPECT_FALSE(frame->AcceptsMouse);
    EXPECT_TRUE(std::dynamic_pointer_cast<ScrollFlag>(area->get_ScrollBar()));
    EXPECT_EQ(area->get_ScrollBar()->X, 86);
}

TEST_F(TextControlsTest, TheStartColourFollowsTheHueAndTheFrame) {
    struct Case {
        std::int32_t hue;
        bool framed, scrollable;
        std::uint32_t colour;
        std::uint16_t shownHue;
    };
    // A hue other than 0 sets the colour itself: in 0x7C00 the top five of fifteen bits are set,
    // and they fill the byte just above the lowest one, giving 0x0000FFFF. The value 0xFFFF has
    // its own result, ending in FE. With hue 0 the frame and the scroll bar decide: near black
    // with a frame or without both, white for a bar without a frame.
    const Case cases[] = {
        {0xFFFF, false, false, 0xFFFFFFFEu, 0}, {0x7C00, false, false, 0x0000FFFFu, 0},
        {0, true, false, 0x010101FFu, 0},       {0, false, true, 0xFFFFFFFFu, 0xFFFF},
        {0, false, false, 0x010101FFu, 0xFFFF},
    };
    for (const Case& c : cases) {
        const auto area =
            HtmlControl::Create(0, 0, 100, 50, c.framed, c.scrollable, false, u"x", c.hue, true);
        EXPECT_EQ(area->get_RenderedText()->HtmlColor, c.colour) << c.hue;
        EXPECT_EQ(area->get_RenderedText()->get_Hue(), c.shownHue) << c.hue;
        EXPECT_EQ(area->get_RenderedText()->HtmlBackground, !c.framed) << c.hue;
    }
}

TEST_F(TextControlsTest, AClickedLinkOpensOnlyAWebAddressAtItsScrolledPlace) {
    LaunchDouble launcher;
    // Lends the control a pointer to a local object, so no browser is started by the clicks below.
    HtmlControl::BrowserStarter = &launcher;
    struct Case {
        std::u16string address;
        bool opened;
    };
    const Case cases[] = {
        {u"https://example.org/a", true},
        {u"http://example.org", true},
        {u"javascript:alert(1)", false},
        {u"file:///etc/passwd", false},
        {u"http://", false},
        {u"example.org", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        // The long text in front pushes the link down, so that the area has to be scrolled before
        // the link is in reach.
        const std::u16string html = longText + u" <a href=\"" + c.address + u"\">link</a>";
        const auto area = HtmlControl::Create(WordsOf(u"htmlgump 0 0 100 30 0 0 1"), {html});
        ASSERT_EQ(area->get_RenderedText()->Links.size(), 1u);
        // A copy, so the place from before scrolling stays available for the checks below.
        const WebLinkRect link = area->get_RenderedText()->Links[0];
        const std::int32_t offset = area->get_ScrollBar()->get_MaxValue();
        // Scrolling by more than the link's height keeps its old and new place from overlapping.
        // Otherwise the click on the old place could hit the link at its new one.
        ASSERT_GT(offset, link.Height);
        area->get_ScrollBar()->set_Value(offset);
        // The area is updated after the bar has moved and before its offset is read or a click is
        // sent.
        area->Update();
        ASSERT_EQ(area->ScrollOffset, offset);
        launcher.starts.clear();
        // Where the link was before scrolling holds nothing now.
        area->OnMouseUp(link.X + 1, link.Y + 1, MouseButtonType::Left);
        EXPECT_TRUE(launcher.starts.empty());
        EXPECT_FALSE(area->IsOverLink(link.X + 1, link.Y + 1));
        EXPECT_TRUE(area->IsOverLink(link.X + 1, link.Y - offset + 1));
        area->OnMouseUp(link.X + 1, link.Y - offset + 1, MouseButtonType::Left);
        // Narrows character by character, which is enough because the addresses are plain ASCII.
        const std::string address(c.address.begin(), c.address.end());
        if (c.opened) {
            ASSERT_EQ(launcher.starts.size(), 1u) << address;
            // The program and a single argument: the address is handed over whole, as one
            // argument.
            EXPECT_EQ(launcher.starts[0].size(), 2u);
            EXPECT_EQ(launcher.starts[0][1], address);
        } else {
            EXPECT_TRUE(launcher.starts.empty()) << address;
        }
        // A refused address counts as visited too: "example.org" is marked although nothing was
        // started. The empty one is not marked.
        EXPECT_EQ(RenderedText::GetServices().Fonts->get_VisitedLinks().IsVisited(c.address),
                  !c.address.empty())
            << address;
    }
    // Cleared before the launcher goes out of scope, as the pointer would outlive it.
    HtmlControl::BrowserStarter = nullptr;
}

TEST_F(TextControlsTest, TheWheelScrollsTheAreaByTheBarsStep) {
    const auto area =
        HtmlControl::Create(WordsOf(u"htmlgump 0 0 100 30 0 0 1"), {longText + u" " + longText});
    const auto bar = area->get_ScrollBar();
    // With step 5, two notches down and one up leave 10 - 5 = 5.
    bar->ScrollStep = 5;
    area->OnMouseWheel(MouseEventType::WheelScrollDown);
    area->OnMouseWheel(MouseEventType::WheelScrollDown);
    area->OnMouseWheel(MouseEventType::WheelScrollUp);
    EXPECT_EQ(bar->get_Value(), 5);
    area->Update();
    EXPECT_EQ(area->ScrollOffset, 5);
    EXPECT_EQ(area->Width, 100);

    const auto bare = HtmlControl::Create(WordsOf(u"htmlgump 0 0 100 30 4 0 1"), {longText});
    EXPECT_FALSE(bare->get_ScrollBar());
    bare->OnMouseWheel(MouseEventType::WheelScrollDown);
    bare->Update();
    EXPECT_EQ(bare->Height, 30);
}

} // namespace
