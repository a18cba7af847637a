/*
 * Checks how a text table is loaded from the program folder, how its lines are numbered and how
 * its tokens become numbers. Load works on a real file below a scratch folder, while Parse takes
 * the text directly and needs no disk. The program folder is process-wide state, so the test that
 * sets it also clears it at its end.
 */
#include "game/ClientDataTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/CRVEnviroment.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::ReadAll;

TEST(ClientDataTableTest, AMissingTableIsWrittenAndAnEditedOneIsRead) {
    const auto folder = TestSupport::ScratchDir("client-table");
    CRVEnviroment::SetProgramFolderForTests(folder);
    const auto path = folder / "Data" / "Client" / "chair.txt";

    const auto first = ClientDataTable::Load("chair.txt", "# built in\n1, 2\n");
    EXPECT_EQ(ReadAll(path), "# built in\n1, 2\n");
    ASSERT_EQ(first.Lines().size(), 1u);
    EXPECT_EQ(first.Lines()[0].number, 2);

    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before Load opens it. The blank line and the indented note yield no entry but still count,
    // hence the entries are numbered 1 and 4. The last line loads without a closing newline.
    std::ofstream(path, std::ios::binary) << "7 8\n\n  ; note\nc,\"a b\"";
    const auto edited = ClientDataTable::Load("chair.txt", "1, 2\n");
    ASSERT_EQ(edited.Lines().size(), 2u);
    EXPECT_EQ(edited.Lines()[0].tokens, (std::vector<std::u16string>{u"7", u"8"}));
    EXPECT_EQ(edited.Lines()[1].number, 4);
    EXPECT_EQ(edited.Lines()[1].tokens, (std::vector<std::u16string>{u"c", u"a b"}));
    CRVEnviroment::SetProgramFolderForTests({});
}

TEST(ClientDataTableTest, SkippedLinesNameTheFileAndLine) {
    TestSupport::LogCapture log;
    const auto table = ClientDataTable::Parse("lights.txt", "\n\n5 x\n");
    table.Skip(table.Lines().at(0), "not a number");
    EXPECT_NE(log.Text().find("lights.txt line 3: not a number"), std::string::npos);
}

TEST(ClientDataTableTest, NumbersMustBeWholeTokens) {
    struct Case {
        std::u16string token;
        bool decimal;
        int64_t value;
        bool hex;
        uint64_t hexValue;
    };
    // A token may satisfy both parsers with different results: "12" is 12 in decimal and 18 in
    // hex. Twenty nines are well formed but overflow 64 bits in either base, and the Arabic-Indic
    // digit shows that just ASCII digits count.
    const Case cases[] = {
        {u"12", true, 12, true, 0x12},   {u"-3", true, -3, false, 0},
        {u"0x1F", false, 0, true, 0x1F}, {u"ff", false, 0, true, 0xFF},
        {u"1 2", false, 0, false, 0},    {u"+1", false, 0, false, 0},
        {u"", false, 0, false, 0},       {u"99999999999999999999", false, 0, false, 0},
        {u"\u0661", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        int64_t value = 0;
        uint64_t hex = 0;
        EXPECT_EQ(ClientDataTable::ParseInt(c.token, value), c.decimal);
        if (c.decimal) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(ClientDataTable::ParseHex(c.token, hex), c.hex);
        if (c.hex) {
            EXPECT_EQ(hex, c.hexValue);
        }
    }
}

} // namespace
