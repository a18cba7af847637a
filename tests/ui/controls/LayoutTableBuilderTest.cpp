// Building a window's controls from its layout table: the tree, the pages, the ids.
#include "ui/LayoutTableBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ControlArtFixture.h"
#include "ui/Control.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"

using namespace Game::UI::Controls;

namespace {

// None marks a part that is built but cannot be looked up afterwards.
enum class Id : std::int32_t { None, Ok, Cancel, Badge };

class LayoutTableBuilderTest : public ControlTest::ControlArtFixture {
protected:
    void SetUp() override {
        ControlArtFixture::SetUp();
        for (std::uint32_t art : {10u, 11u, 12u})
            Gump(art, 20, 10);
    }
};

TEST_F(LayoutTableBuilderTest, TheTableBecomesTheControlTreeInTableOrder) {
    namespace P = LayoutRows;
    // Group and Page both open a block that End closes. Positions come after the art: the badge
    // sits at 4, 6 and the Ok button at 5, 7. A group takes x, y, width and height.
    constexpr LayoutPart parts[] = {
        P::Picture(Id::Badge, 10, 4, 6),
        P::Group(30, 40, 100, 50),
        P::Button(Id::Ok, 10, 11, 12, 5, 7),
        P::End(),
        P::Page(2),
        P::Button(Id::Cancel, 10, 11, 12, 60, 8),
        P::Picture(Id::None, 11, 0, 0),
        P::End(),
    };
    const auto window = std::make_shared<Control>();
    const LayoutTableBuilder::Built built = LayoutTableBuilder::Build({"Test", parts}, *window);

    // Badge, Ok and Cancel are counted. The picture with Id::None and the group are in the tree
    // but not in the result.
    EXPECT_EQ(built.size(), 3u);
    // The window gets the badge, the group and the two parts of page 2. Ok is missing from this
    // count because it hangs under the group, and the page itself makes no control.
    ASSERT_EQ(window->get_Children().size(), 4u);
    const auto badge = built.Get<GumpPic>(Id::Badge);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(window->get_Children()[0], badge);
    EXPECT_EQ(badge->X, 4);
    EXPECT_EQ(badge->Y, 6);

    // The group holds the button at its own corner.
    const std::shared_ptr<Control> group = window->get_Children()[1];
    EXPECT_EQ(group->X, 30);
    EXPECT_EQ(group->Width, 100);
    const auto ok = built.Get<Button>(Id::Ok);
    ASSERT_NE(ok, nullptr);
    ASSERT_EQ(group->get_Children().size(), 1u);
    EXPECT_EQ(group->get_Children()[0], ok);
    // The position stays as the table gives it, relative to the group, so 30 is not added to 5.
    EXPECT_EQ(ok->X, 5);
    EXPECT_EQ(ok->get_Parent(), group);

    // A page's parts sit on the window with that page.
    const auto cancel = built.Get<Button>(Id::Cancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->get_Parent(), window);
    EXPECT_EQ(window->get_Children()[2], cancel);
    EXPECT_EQ(cancel->Page, 2);
    EXPECT_EQ(window->get_Children()[3]->Page, 2);
    // A page number applies from its row to its End, so the group listed before it keeps page 0.
    EXPECT_EQ(group->Page, 0);
    EXPECT_EQ(built.Get(Id::None), nullptr);
}

TEST_F(LayoutTableBuilderTest, ATableWithAProblemIsABugAndAddsNothing) {
    // The group is never closed with an End, which is the problem this table has.
    constexpr LayoutPart parts[] = {LayoutRows::Group(0, 0, 10, 10),
                                    LayoutRows::Picture(Id::Badge, 10, 0, 0)};
    const auto window = std::make_shared<Control>();
    EXPECT_THROW(LayoutTableBuilder::Build({"Open", parts}, *window), std::logic_error);
    // The table must be checked before the first control is added; otherwise the group would
    // already be on the window when the error is thrown.
    EXPECT_TRUE(window->get_Children().empty());
}

} // namespace
