/*
 * Loads the seat table from chair.txt in a scratch program folder and checks what Find returns for
 * single graphics. Without the file, Load writes the built-in seats there first; with it, the
 * lines replace them. The fixture redirects the static program folder before each test and
 * restores it afterwards, so Write must come before Load in a test that brings its own file.
 */
#include "game/ChairTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/CRVEnviroment.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

namespace {

class ChairTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("chair-table");
        CRVEnviroment::SetProgramFolderForTests(folder);
    }
    void TearDown() override { CRVEnviroment::SetProgramFolderForTests({}); }

    std::filesystem::path File() const { return folder / "Data" / "Client" / "chair.txt"; }
    void Write(const std::string& text) const {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << text;
    }

    std::filesystem::path folder;
};

TEST_F(ChairTableTest, AMissingFileIsWrittenWithTheBuiltInSeatsAndRead) {
    ChairTable::Load();
    // Read in binary, so a carriage return at a line end would stay in the string and fail the
    // exact comparisons.
    std::ifstream in(File(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 171u);
    EXPECT_EQ(lines.front(), "1113,0,-1,4,-1,2,2");
    EXPECT_EQ(lines.back(), "42375,2,2,2,2,0,0");
    EXPECT_EQ(ChairTable::Table().size(), 171u);
    const SittingInfoData* bench = ChairTable::Find(2912);
    ASSERT_TRUE(bench);
    EXPECT_EQ(*bench, (SittingInfoData{2912, -1, 2, -1, 6, 3, 14}));
    EXPECT_FALSE(ChairTable::Find(2923));
}

// Six lines leave four entries, because 102 is skipped and 100 comes twice. The values after the
// graphic are signed bytes: 255 and -129 do not fit and read 0, as x does, while 127 is the
// largest that fits.
TEST_F(ChairTableTest, LinesAreReadWithTheTablesTokenizer) {
    Write("100,0,2,4,6,1,2\n"
          "101, 0, 2, 4, 6, 1, 2 # a remark\n"
          "102,0,2,4,6,1\n"            // six values: skipped
          "103,0,2,4,6,1,2,99\n"       // eight: the first seven
          "104,255,-1,+4,x,-129,127\n" // out of range and unparsable values read 0
          "100,6,6,6,6,0,0\n");        // the later line wins
    // The capture must exist before Load, which logs the short line with its number, counted from
    // one.
    TestSupport::LogCapture log;
    ChairTable::Load();
    EXPECT_EQ(ChairTable::Table().size(), 4u);
    EXPECT_EQ(*ChairTable::Find(100), (SittingInfoData{100, 6, 6, 6, 6, 0, 0}));
    EXPECT_EQ(*ChairTable::Find(101), (SittingInfoData{101, 0, 2, 4, 6, 1, 2}));
    EXPECT_FALSE(ChairTable::Find(102));
    EXPECT_EQ(*ChairTable::Find(103), (SittingInfoData{103, 0, 2, 4, 6, 1, 2}));
    EXPECT_EQ(*ChairTable::Find(104), (SittingInfoData{104, 0, -1, 4, 0, 0, 127}));
    EXPECT_NE(log.Text().find("chair.txt line 3"), std::string::npos);
}

} // namespace
