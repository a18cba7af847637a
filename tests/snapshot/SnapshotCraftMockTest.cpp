// The sample blacksmith's book: its groups, recipes, locks, tools and ingots as the crafting
// window reads them, what each craft scene adds, names matched exactly, and the maker's mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "snapshot/scenes/VesmarCraftMock.h"

namespace {

using Packet = VesmarCraftPacket;

// The sample data of VesmarCraftMock is checked without any window. One test walks the rows of
// Book() once, tallies groups, locks, reasons, tools and ingots, and compares the totals. The
// other asks For() for a book by scene name and holds its recipes against those of Book().
TEST(SnapshotCraftMockTest, TheBookHoldsItsGroupsRecipesAndMaterials) {
    const Packet::Book book = VesmarCraftMock::Book();
    ASSERT_EQ(book.Categories.size(), 7u);
    ASSERT_EQ(book.Rows.size(), 32u);
    std::vector<std::int32_t> sizes(7, 0);
    std::int32_t locked = 0, reasons = 0, twoTools = 0, short18 = 0, previous = 0;
    for (const Packet::Row& row : book.Rows) {
        // Starting from 0, this also rules out a negative group, which the cast to size_t below
        // would turn into a huge index. A group of 7 or more makes at() throw.
        ASSERT_GE(row.Category, previous) << "the groups in order";
        previous = row.Category;
        ++sizes.at(std::size_t(row.Category));
        // Both flag bits are set or neither; 1 or 2 alone is not allowed.
        EXPECT_TRUE(row.Flags == 0 || row.Flags == 3);
        locked += !row.Open();
        reasons += !row.Why.empty();
        // A reason only on a locked row.
        EXPECT_TRUE(row.Why.empty() || !row.Open());
        EXPECT_EQ(row.Skills.size(), 1u);
        ASSERT_FALSE(row.Tools.empty());
        EXPECT_EQ(row.Tools[0].Graphic, 5091);
        twoTools += row.Tools.size() == 2;
        ASSERT_EQ(row.Resources.size(), 1u);
        EXPECT_EQ(row.Resources[0].Graphic, 7154);
        EXPECT_GT(row.Resources[0].Needed, 0u);
        // Exactly one recipe sees 18 ingots, and all the others see 480.
        if (row.Resources[0].Have == 18) {
            ++short18;
        } else {
            EXPECT_EQ(row.Resources[0].Have, 480u);
        }
    }
    // The sizes add up to the 32 rows asserted above.
    EXPECT_EQ(sizes, (std::vector<std::int32_t>{6, 5, 4, 4, 7, 3, 3}));
    EXPECT_EQ(locked, 6);
    // As a reason appears only on a locked row, 6 locks and 5 reasons leave exactly one locked row
    // without a reason.
    EXPECT_EQ(reasons, 5);
    EXPECT_EQ(twoTools, 1);
    EXPECT_EQ(short18, 1);
    ASSERT_EQ(book.Materials.size(), 5u);
    EXPECT_EQ(book.Materials[0].Graphic, 7154);
    EXPECT_EQ(book.Materials[0].Hue, 0);
    // The ingots share one graphic, so only the hue sets the other four apart from the plain first
    // one.
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(book.Materials[i].Graphic, 7154);
        EXPECT_NE(book.Materials[i].Hue, 0);
    }
    EXPECT_EQ(book.Skill, 7);
    EXPECT_TRUE(book.Notice.empty());
    EXPECT_FALSE(book.Busy);
}

TEST(SnapshotCraftMockTest, EachCraftSceneHasItsNoticeOrProgressAndOtherNamesNone) {
    struct Case {
        const char* scene;
        bool notice;
        bool busy;
    };
    for (const Case& c : {Case{"craft", true, false}, Case{"craft-bloqueado", true, false},
                          Case{"craft-busca", false, false}, Case{"craft-progresso", false, true},
                          Case{"craft-materiais", false, false}, Case{"craft-marca", false, false}}) {
        SCOPED_TRACE(c.scene);
        const std::optional<Packet::Book> book = VesmarCraftMock::For(c.scene);
        ASSERT_TRUE(book);
        EXPECT_EQ(!book->Notice.empty(), c.notice);
        EXPECT_EQ(book->Busy.has_value(), c.busy);
        // A scene changes the notice or the progress, never the recipes.
        EXPECT_EQ(book->Rows, VesmarCraftMock::Book().Rows);
    }
    EXPECT_NE(VesmarCraftMock::For("craft")->Notice, VesmarCraftMock::For("craft-bloqueado")->Notice);
    // Near misses in letter case, length or a trailing blank must find nothing, and neither must a
    // scene of another kind.
    for (const char* name : {"CRAFT", "craft-", "craft-marca ", "", "missao-oferta"})
        EXPECT_FALSE(VesmarCraftMock::For(name)) << name;
    const Packet::MarkQuestion mark = VesmarCraftMock::Mark();
    EXPECT_EQ(mark.Graphic, 3934);
    EXPECT_FALSE(mark.Name.empty());
}

} // namespace
