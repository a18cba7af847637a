// The hotbar's saved text, grid and requirements: the exact written form, every reading rule
// (escapes, carriage returns, clamps, kinds and targets, bad numbers, a failed bar line), the
// grid arithmetic and the mana and reagent checks.
#include "features/hotbar/HotbarCodec.h"

#include <gtest/gtest.h>

#include "features/HotbarKeys.h"
#include "features/hotbar/HotbarAutoTarget.h"
#include "features/hotbar/HotbarLayout.h"
#include "features/hotbar/HotbarRequirement.h"

namespace {

using FeatureTest::F1;

HotbarCodec::Bars Read(std::string_view text, bool& open) {
    return HotbarCodec::Read(text, open);
}

// For tests that look only at the bars. The open flag is read and dropped.
HotbarCodec::Bars Read(std::string_view text) {
    bool open = false;
    return HotbarCodec::Read(text, open);
}

// Pins the saved text exactly, since stored profiles depend on it. A bar line holds x, y, count,
// lines, vertical and locked. A slot line holds index, kind, id, graphic, hue, macro name, key
// code, key modifiers and target.
TEST(HotbarCodecTest, WriteGivesTheHeaderABarLineAndOneLinePerUsedSlot) {
    auto bar = std::make_shared<HotbarBar>();
    bar->X = 20;
    bar->Y = 500;
    bar->Slots[0] = HotbarSlot::Spell(5);
    bar->Slots[0].Key = {F1, HotbarKey::Ctrl};
    // A key alone makes a slot count as used. It is written with kind 0, so the binding is not
    // lost while the slot has no action.
    bar->Slots[3].Key = {65, 0};
    // Past the count: never written.
    bar->Slots[15] = HotbarSlot::Skill(2);
    EXPECT_EQ(HotbarCodec::Write({bar}, true), "hotbar1;1\n"
                                               "b;20;500;12;1;0;0\n"
                                               "s;0;1;5;0;0;;1073741882;2;0\n"
                                               "s;3;0;0;0;0;;65;0;0\n");
    // With three slots left, slot 3 is no longer written although it still has its key. The four
    // lines are written as 3, because a bar can't have more lines than slots.
    bar->SetCount(3);
    bar->Lines = 4;
    bar->Vertical = bar->Locked = true;
    EXPECT_EQ(HotbarCodec::Write({bar}, false), "hotbar1;0\nb;20;500;3;3;1;1\ns;0;1;5;0;0;;1073741882;2;0\n");
}

TEST(HotbarCodecTest, MacroNamesArePercentEncodedAndComeBackUnchanged) {
    auto bar = std::make_shared<HotbarBar>();
    // Semicolons separate the fields, so a name that contains one would shift everything behind it
    // if it were written as it is. The names also cover spaces, accented letters, a percent sign
    // of their own and the marks that need no escape.
    for (const std::u16string& name :
         {std::u16string(u"Heal; all"), std::u16string(u"Curar ação 100%"), std::u16string(u"a-b.c_d~e")}) {
        bar->Slots[1] = HotbarSlot::MacroSlot(name);
        const std::string text = HotbarCodec::Write({bar}, true);
        if (name == u"Heal; all") {
            EXPECT_NE(text.find(";Heal%3B%20all;"), std::string::npos) << text;
        }
        const HotbarCodec::Bars back = Read(text);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->Slots[1].Macro, name);
        EXPECT_EQ(back[0]->Slots[1].Kind, HotbarKind::Macro);
    }
    // A percent sign without two digits behind it is not an escape. It is kept as text, so a
    // damaged name still reads as far as possible.
    EXPECT_EQ(HotbarCodec::Decode("100%"), u"100%") << "a lone percent sign stays";
    EXPECT_EQ(HotbarCodec::Decode("%4"), u"%4");
}

TEST(HotbarCodecTest, TheHeaderDecidesWhetherAnythingIsReadAndTheOpenFlag) {
    struct Case {
        std::string text;
        std::size_t bars;
        bool open;
    };
    // Bars are read only under the header "hotbar1" with a flag field, and blank lines before it
    // are skipped. Open is true unless such a header says 0: "yes" counts as open, and the 0 after
    // "hotbar2" is ignored. The last case has a backslash and an n where line breaks belong, and
    // is still split into lines.
    for (const Case& c :
         {Case{"", 0, true}, Case{"hotbar1;0\n", 0, false}, Case{"hotbar1;1\nb;1;2;3;1;0;0\n", 1, true},
          Case{"hotbar2;0\nb;1;2;3;1;0;0\n", 0, true}, Case{"hotbar1\nb;1;2;3;1;0;0\n", 0, true},
          Case{"\n\nhotbar1;yes\nb;1;2;3;1;0;0", 1, true},
          Case{"hotbar1;0\\nb;1;2;3;1;0;0\\ns;0;2;4;0;0;;0;0", 1, false}}) {
        // Starts as false, so a true in the result must have been set by Read itself, also for
        // empty text.
        bool open = false;
        EXPECT_EQ(Read(c.text, open).size(), c.bars) << c.text;
        EXPECT_EQ(open, c.open) << c.text;
    }
}

TEST(HotbarCodecTest, BarLinesAreClampedAndReadBackWithTheShownLines) {
    const HotbarCodec::Bars bars =
        Read("hotbar1;1\r\nb;10;10;25;9;1;x\r\n b ;1;1;1;1;0;0\nb;-5; 7 ;0;0;0;1\n");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->X, 10);
    EXPECT_EQ(bars[0]->Count, 20);
    EXPECT_EQ(bars[0]->Lines, 4);
    EXPECT_TRUE(bars[0]->Vertical);
    EXPECT_FALSE(bars[0]->Locked);
    EXPECT_EQ(bars[1]->X, -5);
    EXPECT_EQ(bars[1]->Y, 7);
    EXPECT_EQ(bars[1]->Count, 1);
    EXPECT_EQ(bars[1]->Lines, 1);
    EXPECT_TRUE(bars[1]->Locked);
    // Writing gives the limited numbers, so text out of range is corrected by the next save.
    EXPECT_EQ(HotbarCodec::Write({bars[0]}, true), "hotbar1;1\nb;10;10;20;4;1;0\n");
}

TEST(HotbarCodecTest, SlotLinesFollowTheirRules) {
    const std::string bar = "hotbar1;1\nb;0;0;12;1;0;0\n";
    struct Case {
        std::string line;
        std::int32_t index;
        HotbarKind kind;
        std::int32_t id;
        std::uint16_t graphic, hue;
        HotbarKey key;
        HotbarTarget target;
    };
    const HotbarKind none = HotbarKind::None;
    // Fields are taken from left to right, and the first bad number ends the line with the rest at
    // defaults. An id of "abc" keeps the kind but loses graphic, hue, key and target; a bad
    // modifier keeps id and hue but drops the key. Numbers merely out of range are limited
    // instead: graphic 70000 becomes 65535 and hue -4 becomes 0. A missing or unknown target means
    // the cursor.
    for (const Case& c : {
             Case{"s;2;3;0;70000;-4;;65;15;2", 2, HotbarKind::Item, 0, 65535, 0, {65, 7}, HotbarTarget::Last},
             Case{"s;12;1;5;0;0;;0;0;0", 12, none, 0, 0, 0, {}, HotbarTarget::Cursor},
             Case{"s;1;7;5;0;0;;0;0;0", 1, none, 0, 0, 0, {}, HotbarTarget::Cursor},
             Case{"s;1;1;5;0;0;;0;0", 1, HotbarKind::Spell, 5, 0, 0, {}, HotbarTarget::Cursor},
             Case{"s;1;1;5;0;0;;0;0;5", 1, HotbarKind::Spell, 5, 0, 0, {}, HotbarTarget::Cursor},
             Case{"s;1;1;5;0;0;;0;0;x", 1, HotbarKind::Spell, 5, 0, 0, {}, HotbarTarget::Cursor},
             Case{"s;1;2;abc;9;9;;65;0;1", 1, HotbarKind::Skill, 0, 0, 0, {}, HotbarTarget::Cursor},
             Case{"s;1;2;3;9;9;;65;x;1", 1, HotbarKind::Skill, 3, 9, 9, {}, HotbarTarget::Cursor},
             Case{"s;1;2;99999999999;0;0;;0;0;0", 1, HotbarKind::Skill, 0, 0, 0, {}, HotbarTarget::Cursor},
             Case{"s;-1;1;5;0;0;;0;0;0", 0, none, 0, 0, 0, {}, HotbarTarget::Cursor},
         }) {
        const HotbarCodec::Bars bars = Read(bar + c.line + "\n");
        ASSERT_EQ(bars.size(), 1u) << c.line;
        // An index of 12 lies just past a bar of twelve slots. The line has to be dropped, not
        // moved to another slot, so the whole bar is searched for a trace of it.
        if (c.index >= HotbarBar::MaxSlots || c.index >= bars[0]->Count) {
            for (const HotbarSlot& slot : bars[0]->Slots)
                EXPECT_TRUE(slot.get_IsEmpty()) << c.line;
            continue;
        }
        const HotbarSlot& s = bars[0]->Slots[std::size_t(c.index)];
        EXPECT_EQ(s.Kind, c.kind) << c.line;
        EXPECT_EQ(s.Id, c.id) << c.line;
        EXPECT_EQ(s.Graphic, c.graphic) << c.line;
        EXPECT_EQ(s.Hue, c.hue) << c.line;
        EXPECT_EQ(s.Key, c.key) << c.line;
        EXPECT_EQ(s.Target, c.target) << c.line;
    }
    // A bad line does not stop the next.
    const HotbarCodec::Bars bars = Read(bar + "s;1;2;abc\ns;1;2;abc;0;0;;0;0\ns;4;1;9;0;0;;0;0;1\n");
    EXPECT_EQ(bars[0]->Slots[1].Kind, HotbarKind::Skill);
    EXPECT_EQ(bars[0]->Slots[4].Id, 9);
    EXPECT_EQ(bars[0]->Slots[4].Target, HotbarTarget::Self);
}

TEST(HotbarCodecTest, ABarLineThatFailsTakesItsSlotLinesWithIt) {
    // One bad number each for x, y, count and lines. The failed line must also end the bar before
    // it: otherwise the slot line that follows would land there and replace id 4 by 9.
    for (const std::string broken :
         {"b;x;0;12;1;0;0", "b;0;y;12;1;0;0", "b;0;0;many;1;0;0", "b;0;0;12;z;0;0"}) {
        const HotbarCodec::Bars bars =
            Read("hotbar1;1\nb;0;0;12;1;0;0\ns;0;1;4;0;0;;0;0;0\n" + broken + "\ns;0;1;9;0;0;;65;0;0\n");
        ASSERT_EQ(bars.size(), 1u) << broken;
        EXPECT_EQ(bars[0]->Slots[0].Id, 4) << broken << ": the bar before keeps its slot";
        EXPECT_EQ(bars[0]->Slots[0].Key.Code, 0) << broken;
    }
    // Slot lines before any bar have no bar to land on.
    EXPECT_TRUE(Read("hotbar1;1\ns;0;1;4;0;0;;0;0;0\n").empty());
}

TEST(HotbarCodecTest, NumbersTakeSpacesAndASignButNothingElse) {
    struct Case {
        std::string text;
        bool parses;
        std::int32_t value;
    };
    // The range is exactly that of a signed 32-bit number: -2147483648 is read, while 2147483648
    // is one past the top and fails instead of wrapping. A single sign is allowed, but a fraction,
    // a hex prefix or empty text is not.
    for (const Case& c : {Case{" 12 ", true, 12}, Case{"+7", true, 7}, Case{"-2147483648", true, INT32_MIN},
                          Case{"2147483648", false, 0}, Case{"1.5", false, 0}, Case{"", false, 0},
                          Case{"+-1", false, 0}, Case{"--1", false, 0}, Case{"0x10", false, 0}}) {
        std::int32_t value = 0;
        EXPECT_EQ(HotbarCodec::ParseNumber(c.text, value), c.parses) << c.text;
        if (c.parses) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(HotbarLayoutTest, TheGridFollowsCountLinesAndDirection) {
    std::int32_t columns = 0, rows = 0;
    // The longer side is the count divided by the lines, rounded up: 5 slots in 2 lines need 3
    // columns. Lines are first limited to the count, so 3 slots in 4 lines become 3 lines of 1. A
    // vertical bar swaps the sides, and 7 slots in 2 lines give 2 columns of 4 rows.
    HotbarLayout::Grid(5, 2, false, columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 2);
    HotbarLayout::Grid(3, 4, false, columns, rows);
    EXPECT_EQ(columns, 1) << "3 lines of 1";
    EXPECT_EQ(rows, 3);
    HotbarLayout::Grid(7, 2, true, columns, rows);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(rows, 4);
    std::int32_t column = 0, row = 0;
    // A vertical bar fills one column from top to bottom before the next. With 4 rows, slot 5 is
    // in column 5 / 4 = 1 and row 5 % 4 = 1.
    HotbarLayout::Cell(5, 7, 2, true, column, row);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 1);
    std::int32_t width = 0, height = 0;
    // Gaps lie only between slots: 12 * 40 + 11 * 3 = 513.
    HotbarLayout::Size(12, 1, false, 40, 3, width, height);
    EXPECT_EQ(width, 513);
    EXPECT_EQ(height, 40);
    // The distance from one slot to the next, 40 for the slot and 3 for the gap.
    const std::int32_t p = 43;
    // Column 2 of row 1 would be index 1 * 3 + 2 = 5, but five slots end at 4. The grid has a cell
    // there without a slot, so it has to answer -1.
    EXPECT_EQ(HotbarLayout::SlotAt(2 * p + 10, p + 10, 5, 2, false, 40, 3), -1) << "slot 5 of 5";
    EXPECT_EQ(HotbarLayout::SlotAt(p + 41, 10, 5, 2, false, 40, 3), -1) << "in the gap";
    EXPECT_EQ(HotbarLayout::SlotAt(p + 10, p + 10, 5, 2, false, 40, 3), 4);
    // The reverse of Cell for a vertical bar: column 1 and row 0 give 1 * 4 + 0 = 4.
    EXPECT_EQ(HotbarLayout::SlotAt(p + 10, 10, 7, 2, true, 40, 3), 4);
    EXPECT_EQ(HotbarLayout::SlotAt(-1, 10, 5, 2, false, 40, 3), -1);
}

TEST(HotbarRequirementTest, CirclesCostTheirManaAndReagentsAreCountedByKind) {
    // Spells 1 to 64 take their cost from the circle, eight spells to each, and ignore the second
    // argument: 57 and 64 are both in the last circle and cost 50. Other ids use the second
    // argument, raised to 0 if negative.
    EXPECT_EQ(HotbarRequirement::ManaCost(1, 99), 4);
    EXPECT_EQ(HotbarRequirement::ManaCost(57, 3), 50);
    EXPECT_EQ(HotbarRequirement::ManaCost(64, 3), 50);
    EXPECT_EQ(HotbarRequirement::ManaCost(0, 12), 12);
    EXPECT_EQ(HotbarRequirement::ManaCost(65, -3), 0);
    EXPECT_EQ(HotbarRequirement::ReagentGraphic(0), 3962);
    EXPECT_EQ(HotbarRequirement::ReagentGraphic(20), 3971);
    // 21 is past the last reagent, and 0 stands for no graphic.
    EXPECT_EQ(HotbarRequirement::ReagentGraphic(21), 0);
    // Garlic is listed twice, so two pieces are needed and not one. The None entry has to be
    // skipped: the counter below reports 0 of it, which would otherwise fail the check with enough
    // garlic.
    const std::vector<Reagents> two{Reagents::Garlic, Reagents::Garlic, Reagents::None};
    const auto have = [](std::int32_t garlic) {
        return [garlic](Reagents r) { return r == Reagents::Garlic ? garlic : 0; };
    };
    // Mana is tested before reagents. 3 mana against a cost of 4 gives 1 even with plenty of
    // garlic; enough mana with one garlic gives 2; 0 means the spell can be cast. A null list
    // leaves just the mana check.
    EXPECT_EQ(HotbarRequirement::Check(3, 4, &two, have(9)), 1);
    EXPECT_EQ(HotbarRequirement::Check(4, 4, &two, have(1)), 2);
    EXPECT_EQ(HotbarRequirement::Check(4, 4, &two, have(2)), 0);
    EXPECT_EQ(HotbarRequirement::Check(4, 4, nullptr, have(0)), 0);
}

TEST(HotbarAutoTargetTest, PicksThePlayerOrALastTargetStillInTheWorld) {
    // Self gives the player's serial 7 and Last gives 9, but only while that target is still in
    // the world. 0 means that nothing is picked, which is also the answer for Cursor.
    EXPECT_EQ(HotbarAutoTarget::Pick(HotbarTarget::Self, 7, 9, true), 7u);
    EXPECT_EQ(HotbarAutoTarget::Pick(HotbarTarget::Last, 7, 9, true), 9u);
    EXPECT_EQ(HotbarAutoTarget::Pick(HotbarTarget::Last, 7, 9, false), 0u);
    EXPECT_EQ(HotbarAutoTarget::Pick(HotbarTarget::Cursor, 7, 9, true), 0u);
}

} // namespace
