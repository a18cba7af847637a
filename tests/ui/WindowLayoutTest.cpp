// The fixed window layout tables: every registered one is sound, and the check finds each slip.
#include "ui/WindowLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/WindowLayouts.h"

namespace {

// Builds small tables of layout rows and compares the messages WindowLayout::Problems() returns
// with the exact list expected, which is empty for a sound table. The first test runs the same
// check over the tables that WindowLayouts::All() hands out. Id supplies the control ids; its
// values count up from None = 0, so Ok is 2, the number that the repeated id message prints.
enum class Id : std::int32_t { None, Back, Ok, Title, Box };

TEST(WindowLayouts, EveryRegisteredLayoutHasBalancedContainersAndUniqueIds) {
    for (const WindowLayout* layout : WindowLayouts::All())
        EXPECT_EQ(layout->Problems(), std::vector<std::string>{}) << layout->Name;
}

TEST(WindowLayout, ASoundTableHasNoProblem) {
    using namespace LayoutRows;
    // The two ends close the group and then the page; the frame takes no end. The two pictures at
    // the bottom both carry Id::None, which may repeat.
    constexpr LayoutPart parts[] = {
        Frame(Id::Back, 0x0A28, 0, 0, 200, 120),
        Page(1),
        Group(10, 10, 180, 100),
        Text(Id::Title, u"Title", 0x0386, 0, 0),
        Button(Id::Ok, 0x00F9, 0x00F8, 0x00FA, 120, 70),
        End(),
        End(),
        Picture(Id::None, 0x0001, 4, 4),
        Picture(Id::None, 0x0002, 8, 8),
    };
    EXPECT_EQ((WindowLayout{"Sound", parts}.Problems()), std::vector<std::string>{});
}

TEST(WindowLayout, FindsOpenContainersStrayEndsRepeatedIdsPagesInGroupsAndPartsWithoutSize) {
    using namespace LayoutRows;
    // The table has rows 0 and 1, so the expected "row 2" is one past the last row: an open
    // container shows up when the table runs out.
    constexpr LayoutPart open[] = {Group(0, 0, 10, 10), Button(Id::Ok, 1, 2, 3, 0, 0)};
    constexpr LayoutPart stray[] = {Button(Id::Ok, 1, 2, 3, 0, 0), End()};
    constexpr LayoutPart twice[] = {Button(Id::Ok, 1, 2, 3, 0, 0), Checkbox(Id::Ok, 4, 5, 0, 20)};
    constexpr LayoutPart pageInGroup[] = {Group(0, 0, 10, 10), Page(2), End(), End()};
    // A zero and a negative height both count as no size, and both problems are expected, in row
    // order.
    constexpr LayoutPart sizeless[] = {Frame(Id::Back, 0x0A28, 0, 0, 0, 50), Group(0, 0, 10, -1), End()};
    constexpr LayoutPart untyped[] = {LayoutPart{}};
    const struct {
        WindowLayout layout;
        std::vector<std::string> problems;
    } cases[] = {
        {{"Open", open}, {"Open: row 2: 1 container(s) never end"}},
        {{"Stray", stray}, {"Stray: row 1: an end without a container"}},
        {{"Twice", twice}, {"Twice: row 1: id 2 is used twice"}},
        {{"PageInGroup", pageInGroup}, {"PageInGroup: row 1: a page inside a container"}},
        {{"Sizeless", sizeless},
         {"Sizeless: row 0: a frame without a size", "Sizeless: row 1: a group without a size"}},
        {{"Untyped", untyped}, {"Untyped: row 0: a part of no type"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.layout.Problems(), c.problems) << c.layout.Name;
}

} // namespace
