// The values window over a controller that runs a script in a small world: the one row out of
// game, the running script's rows refreshed four times a second on the frame clock and rebuilt
// only when they changed, and the row layout with its headings, lines and cut texts.
#include <gtest/gtest.h>

#include "assistant/commands/AssistantHost.h"
#include "assistant/windows/VesmarAssistantValuesGump.h"
#include "features/widgets/VesmarShopBar.h"
#include "features/widgets/VesmarShopStyle.h"
#include "tests/assistant/AssistantWindowsFixture.h"
#include "ui/controls/Label.h"

namespace {

using Game::UI::Controls::Label;

// Drives the window by hand-set clock times and tells a refresh from a rebuild by get_Builds,
// while get_Rows gives the content that the build count should follow. The first two tests let the
// controller and the window manager do the work; the last one hands Build its own rows, so that
// every position can be checked as a fixed number. Labels turns the gump's children into a list
// that the layout test reads by index.
class AssistantValuesGumpTest : public AssistantWindowsTest::AssistantWindowsFixture {
protected:
    static std::vector<const Label*> Labels(const VesmarAssistantValuesGump& gump) {
        std::vector<const Label*> found;
        for (const auto& child : gump.get_Children())
            if (const auto* label = dynamic_cast<const Label*>(child.get());
                label && !label->get_IsDisposed())
                found.push_back(label);
        return found;
    }
};

TEST_F(AssistantValuesGumpTest, OutOfGameItShowsOneRowUntilThePlayerEnters) {
    // A second world that no character has entered; the fixture's own world plays no part in this
    // test.
    TestSupport::TestWorld away;
    const auto values = VesmarAssistantValuesGump::Open(away.Get(), context);
    ASSERT_EQ(values->get_Rows().size(), 1u);
    EXPECT_EQ(values->get_Rows()[0], (AssistantValueRow{u"", u"Enter the game with a character first."}));
    EXPECT_EQ(values->X, 1024 - VesmarAssistantValuesGump::Width_ - 20);
    EXPECT_EQ(values->Y, 60);
    // A full second is well past the refresh interval, yet the single row stays the same, so the
    // count remains at the build made on opening.
    now = 1000;
    assistant->Update(&away.Get());
    windows->Update();
    EXPECT_EQ(values->get_Builds(), 1) << "kept while out of game";

    away.EnterWorld();
    now = 2000;
    assistant->Update(&away.Get());
    windows->Update();
    EXPECT_GT(values->get_Rows().size(), 1u);
    EXPECT_EQ(values->get_Builds(), 2);
    EXPECT_EQ(VesmarAssistantValuesGump::Open(away.Get(), context), values)
        << "one window, brought to the front";
    values->Dispose();
}

TEST_F(AssistantValuesGumpTest, ItFollowsTheRunningScriptAtItsRateAndRebuildsOnlyOnAChange) {
    std::u16string error;
    ASSERT_TRUE(assistant->StartScript(&world.Get(), u"counter",
                                       u"pause 1000\nsetalias \"spot\" self\npause 100000\n", error));
    Frame(10);
    const auto values = VesmarAssistantValuesGump::Open(world.Get(), context);
    EXPECT_EQ(values->get_Builds(), 1);
    // Gives the value of the first row with that label. A missing label gives "(none)", which
    // keeps it apart from a heading, whose absent value comes back as empty text.
    auto row = [&](std::u16string_view label) {
        for (const AssistantValueRow& shown : values->get_Rows())
            if (shown.Label == label)
                return shown.Value.value_or(u"");
        return std::u16string(u"(none)");
    };
    EXPECT_EQ(row(u"line"), u"1: pause 1000");
    EXPECT_EQ(row(u"running"), u"counter");

    // The window opened at 10, so 250 ms are over at 260, and 259 is the last millisecond before
    // that.
    Frame(100);
    Frame(259);
    EXPECT_EQ(values->get_Builds(), 1) << "not before 250 ms";
    Frame(600);
    EXPECT_EQ(values->get_Builds(), 1) << "the same rows are not built again";
    Frame(1100);
    Frame(1200);
    Frame(1500);
    EXPECT_EQ(row(u"line"), u"3: pause 100000");
    EXPECT_EQ(values->get_Builds(), 2);
    ASSERT_TRUE(assistant->Host(world.Get()).FindKeptName(u"spot"));
    EXPECT_NE(row(u"spot"), u"(none)") << "the kept name is listed";
    const std::int32_t builds = values->get_Builds();
    // Frames at 1700, 2000, 2300, 2600 and 2900 lie 300 ms apart, so each leaves room for a
    // refresh.
    for (std::uint32_t at = 1700; at < 3000; at += 300)
        Frame(at);
    EXPECT_EQ(values->get_Builds(), builds) << "the script only pauses: nothing changes";
}

TEST_F(AssistantValuesGumpTest, HeadingsGetALineBeforeAllButTheFirstAndTextsAreCut) {
    const auto values = VesmarAssistantValuesGump::Open(world.Get(), context);
    const std::u16string longValue(2000, u'w');
    values->Build({{u"Script", std::nullopt},
                   {u"line", longValue},
                   {u"", longValue},
                   {u"Names", std::nullopt},
                   {u"spot", u"0x00000100"}});
    // A heading or a row without a label makes one text, a labelled row two: 1 title + 1 + 2 + 1 +
    // 1 + 2 = 8.
    const std::vector<const Label*> labels = Labels(*values);
    // The title, then the rows' labels in order.
    ASSERT_EQ(labels.size(), 8u);
    // A heading takes 20 pixels and a row 18: 48, 68, 86, then 104 for the end of the first group.
    EXPECT_EQ(labels[1]->Y, 48);
    EXPECT_EQ(labels[2]->Y, 68);
    EXPECT_EQ(labels[3]->X, 198);
    EXPECT_EQ(labels[3]->get_Text(), VesmarShopStyle::Fit(longValue, 300));
    EXPECT_EQ(labels[4]->Y, 86);
    EXPECT_EQ(labels[4]->get_Text(), VesmarShopStyle::Fit(longValue, 480));
    EXPECT_EQ(labels[5]->Y, 104 + 8) << "the second heading comes after its line";
    EXPECT_EQ(labels[6]->Y, 132);
    EXPECT_EQ(labels[7]->Y, 132);
    std::vector<std::int32_t> lines;
    for (const auto& child : values->get_Children())
        if (dynamic_cast<const VesmarShopBar*>(child.get()) && !child->get_IsDisposed())
            lines.push_back(child->Y);
    // The gap of 8 between the groups runs from 104 to 112, and the line lies in its middle.
    EXPECT_EQ(lines, std::vector<std::int32_t>{108});
    EXPECT_EQ(values->Height, 132 + 18);
    values->OnButtonClick(0);
    EXPECT_TRUE(values->get_IsDisposed());
    const auto again = VesmarAssistantValuesGump::Open(world.Get(), context);
    EXPECT_EQ(again->X, values->X) << "at the place it was closed";
}

} // namespace
