/*
 * Writes a small animdata.mul, or none, into a scratch folder, loads it through a manager and
 * checks which record each graphic gets. The expectations cover the place of a record in the file,
 * a file cut short and a file that is missing; what cannot be read comes back as zeros.
 */
#include "base/animations/AnimDataLoader.h"
#include "base/data/EOFileManager.h"
#include "support/AnimationDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::AnimationDataWriter;
using TestSupport::GameDataWriter;

class AnimDataLoaderTest : public ::testing::Test {
protected:
    // The returned loader belongs to manager_, so it is valid only until the next Load or the end
    // of the test.
    AnimDataLoader& Load(const std::optional<GameDataWriter::Bytes>& bytes) {
        dir_ = TestSupport::ScratchDir("animdata");
        if (bytes)
            GameDataWriter::WriteFile(dir_ / "animdata.mul", *bytes);
        manager_ = std::make_unique<EOFileManager>(0x07000000, dir_, EOFilesOverrideMap(""));
        auto& loader = *manager_->get_AnimData();
        loader.Load();
        return loader;
    }
    void TearDown() override {
        if (manager_)
            manager_->Dispose();
    }
    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
};

TEST_F(AnimDataLoaderTest, RecordsLieInBlocksOfEight) {
    // A record takes 68 bytes and each block of eight starts with 4 more. Graphic 9 is in the
    // second block: 9 * 68 + 2 * 4 = 620.
    EXPECT_EQ(AnimDataLoader::RecordOffset(9), 620);
    EXPECT_EQ(AnimDataLoader::RecordOffset(0), 4);
    EXPECT_EQ(AnimDataLoader::RecordOffset(8), 8 * 68 + 8);
    const AnimDataLoader& loader =
        Load(AnimationDataWriter::AnimData({{9, {{0, 1, 2, -3}, 4, 7}}, {15, {{5}, 1, 1}}}, 16));
    const AnimDataFrame record = loader.CalculateCurrentGraphic(9);
    EXPECT_EQ(record.FrameData[1], 1);
    EXPECT_EQ(record.FrameData[3], -3);
    EXPECT_EQ(record.FrameCount, 4);
    EXPECT_EQ(record.FrameInterval, 7);
    EXPECT_EQ(loader.CalculateCurrentGraphic(15).FrameData[0], 5);
    EXPECT_EQ(loader.CalculateCurrentGraphic(8).FrameCount, 0);
    EXPECT_EQ(loader.CalculateCurrentGraphic(16).FrameCount, 0); // past the end of the file
}

TEST_F(AnimDataLoaderTest, ARecordCutByTheEndKeepsWhatIsThere) {
    GameDataWriter::Bytes bytes = AnimationDataWriter::AnimData({{1, {{3, 4}, 9, 2}}}, 2);
    // Record 1 starts at 4 + 68 and keeps 10 bytes, enough for its first frames but not for the
    // count.
    bytes.resize(4 + 68 + 10);
    const AnimDataFrame record = Load(bytes).CalculateCurrentGraphic(1);
    EXPECT_EQ(record.FrameData[0], 3);
    EXPECT_EQ(record.FrameData[1], 4);
    EXPECT_EQ(record.FrameCount, 0);
}

TEST_F(AnimDataLoaderTest, WithoutTheFileNothingAnimates) {
    const AnimDataLoader& loader = Load(std::nullopt);
    EXPECT_EQ(loader.get_File(), nullptr);
    for (std::uint16_t graphic : {0, 9, 65535})
        EXPECT_EQ(loader.CalculateCurrentGraphic(graphic).FrameCount, 0);
}

} // namespace
