/*
 * Tests four independent helpers: a sliding-window average, easing curves, folder creation and
 * random booleans. Times are passed in as millisecond counts and the random source can be
 * replaced, so exact results can be expected without waiting. The folder tests work on real
 * directories under a scratch path.
 */
#include "base/core/AverageOverTime.h"
#include "base/core/Easings.h"
#include "base/core/FileSystemHelper.h"
#include "base/core/RandomHelper.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(AverageOverTimeTest, SlidingWindowAverageAndRate) {
    AverageOverTime average(std::chrono::seconds(15));
    average.AddValue(0, 10);
    EXPECT_DOUBLE_EQ(average.AddValue(500, 20), 30); // under a second counts as one
    EXPECT_DOUBLE_EQ(average.Average(), 15);
    EXPECT_DOUBLE_EQ(average.LastAveragePerSecond(), 30);
    EXPECT_DOUBLE_EQ(average.AveragePerSecond(3000), 10); // 30 over 3 s, nothing dropped
    EXPECT_EQ(average.Count(), 2);

    average.AddValue(15500, 6); // 0 is 15.5 s old, 500 exactly 15 s: it stays
    EXPECT_EQ(average.Count(), 2);
    EXPECT_DOUBLE_EQ(average.Sum(), 26);
    average.AddValue(16000, 4); // now 500 is 15.5 s old
    EXPECT_EQ(average.Count(), 2);
    EXPECT_DOUBLE_EQ(average.Sum(), 10);
    // 15500 and 16000 are now 15.501 s and 15.001 s old, so a single call drops both.
    average.AddValue(31001, 1);
    EXPECT_EQ(average.Count(), 1);
    EXPECT_DOUBLE_EQ(average.Sum(), 1);
    EXPECT_DOUBLE_EQ(average.Average(), 1);
}

TEST(AverageOverTimeTest, WindowWorksAcrossTheClockWrap) {
    AverageOverTime average(std::chrono::seconds(15));
    average.AddValue(INT32_MAX - 1000, 10);
    // Wrapped subtraction gives 1000 + 1 + 999 = 2000 ms, so the rate is 30 / 2 = 15. Comparing
    // the raw numbers would make the newer value look older.
    average.AddValue(INT32_MIN + 999, 20); // 2 s later on the wrapped clock
    EXPECT_EQ(average.Count(), 2);
    EXPECT_DOUBLE_EQ(average.LastAveragePerSecond(), 15);
    average.AddValue(INT32_MIN + 20000, 1);
    EXPECT_EQ(average.Count(), 1);
    EXPECT_DOUBLE_EQ(average.AveragePerSecond(INT32_MIN + 20000), 1);
}

TEST(AverageOverTimeTest, EmptyGivesZero) {
    AverageOverTime average(std::chrono::seconds(1));
    // With no values there is neither a count nor a first time to divide by, so the result has to
    // be a plain 0.
    EXPECT_EQ(average.AveragePerSecond(100), 0);
    average.RemoveOldValues(100);
    EXPECT_EQ(average.Average(), 0);
}

TEST(EasingsTest, Curves) {
    // The curves are 1 - (1 - t)^2 and 1 - (1 - t)^4: at 0.5 that is 1 - 0.25 and 1 - 0.0625.
    EXPECT_FLOAT_EQ(Easings::OutQuad(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easings::OutQuart(0.5f), 0.9375f);
    EXPECT_FLOAT_EQ(Easings::OutQuad(0), 0);
    EXPECT_FLOAT_EQ(Easings::OutQuart(1), 1);
}

TEST(FileSystemHelperTest, CreatesEachLevelWithForbiddenCharactersRemoved) {
    const auto scratch = TestSupport::ScratchDir("fs");
    const auto root = scratch / "Logs";
    const auto path = FileSystemHelper::CreateFolderIfNotExists(root, "a/b");
    EXPECT_EQ(path, root / "ab");
    EXPECT_TRUE(std::filesystem::is_directory(root / "ab"));

    // The explicit length 3 keeps the zero byte in the string; it is removed like the slash above.
    // The empty name adds no level.
    const auto deeper = FileSystemHelper::CreateFolderIfNotExists(root, std::string("x\0y", 3), "", "z");
    EXPECT_EQ(deeper, root / "xy" / "z");
    EXPECT_TRUE(std::filesystem::is_directory(deeper));
    EXPECT_EQ(FileSystemHelper::CreateFolderIfNotExists(root), root);
}

TEST(FileSystemHelperTest, NamesThatLeaveTheRootAreRefused) {
    const auto root = TestSupport::ScratchDir("fs") / "Profiles";
    // "./." and "/.." both become ".." once the slash is removed, so names have to be judged after
    // the removal, not before.
    for (const char* name : {"..", ".", "./.", "/.."}) {
        EXPECT_THROW(FileSystemHelper::CreateFolderIfNotExists(root, "account", name),
                     std::filesystem::filesystem_error)
            << name;
    }
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "account"));
}

TEST(FileSystemHelperTest, AFileInTheWayIsAnError) {
    const auto root = TestSupport::ScratchDir("fs");
    { std::ofstream(root / "taken") << "x"; }
    EXPECT_THROW(FileSystemHelper::CreateFolderIfNotExists(root, "taken"), std::filesystem::filesystem_error);
}

TEST(RandomHelperTest, HalfAndAboveIsTrue) {
    double next = 0;
    // The source reads next by reference, so it must be replaced before this test returns. Passing
    // null below does that and brings the real generator back.
    RandomHelper::SetSourceForTests([&] { return next; });
    const std::pair<double, bool> cases[] = {{0.0, false}, {0.4999999, false}, {0.5, true}, {0.99, true}};
    for (const auto& [draw, expected] : cases) {
        next = draw;
        EXPECT_EQ(RandomHelper::RandomBool(), expected) << draw;
    }
    RandomHelper::SetSourceForTests(nullptr);
    int trues = 0;
    for (int i = 0; i < 1000; ++i)
        trues += RandomHelper::RandomBool() ? 1 : 0;
    // 1000 fair draws have a standard deviation near 16, so bounds 150 away from 500 practically
    // never fail by chance.
    EXPECT_GT(trues, 350);
    EXPECT_LT(trues, 650);
}

} // namespace
