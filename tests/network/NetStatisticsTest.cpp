#include "network/NetStatistics.h"

#include <gtest/gtest.h>

namespace {

class NetStatisticsTest : public ::testing::Test {
protected:
    std::uint32_t now = 1000;
    NetStatistics stats{[this] { return now; }};
};

TEST_F(NetStatisticsTest, PingIsTheMeanOfTheNonZeroSamples) {
    EXPECT_EQ(stats.get_Ping(), 0u);
    const std::uint32_t times[] = {40, 0, 60, 0, 0};
    for (std::uint8_t i = 0; i < 5; ++i) {
        stats.BeginPing();
        now += times[i];
        EXPECT_EQ(stats.PingReceived(i), times[i]);
    }
    EXPECT_EQ(stats.get_Ping(), 50u);
}

TEST_F(NetStatisticsTest, PingIndexWrapsAndAnswerIndexIsTakenModuloFive) {
    std::vector<int> indexes;
    for (int i = 0; i < 6; ++i)
        indexes.push_back(stats.BeginPing());
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4, 0}));

    now += 33;
    EXPECT_EQ(stats.PingReceived(7), 33u);
    EXPECT_EQ(stats.PingSample(2), 33u);
}

TEST_F(NetStatisticsTest, RoundTripWrapsWithTheFrameClock) {
    now = 0xFFFFFFF0u;
    stats.BeginPing();
    now = 0x10;
    EXPECT_EQ(stats.PingReceived(0), 0x20u);
}

TEST_F(NetStatisticsTest, UpdateRunsAtMostOncePer500Ms) {
    stats.AddBytesSent(10);
    stats.Update();
    EXPECT_EQ(stats.BytesSentPerInterval(), 10);

    stats.AddBytesSent(5);
    now += 499;
    stats.Update();
    EXPECT_EQ(stats.BytesSentPerInterval(), 10) << "within 500 ms nothing changes";

    now += 1;
    stats.Update();
    EXPECT_EQ(stats.BytesSentPerInterval(), 5);
}

TEST_F(NetStatisticsTest, ResetKeepsPingSamplesAndIndex) {
    stats.BeginPing();
    now += 70;
    stats.PingReceived(0);
    stats.AddBytesReceived(100);
    stats.AddPacketsSent(2);
    stats.Update();

    stats.Reset();
    EXPECT_EQ(stats.BytesReceived(), 0);
    EXPECT_EQ(stats.PacketsSent(), 0);
    EXPECT_EQ(stats.BytesReceivedPerInterval(), 0);
    EXPECT_EQ(stats.get_Ping(), 70u);
    EXPECT_EQ(stats.PingIndex(), 1);
}

TEST_F(NetStatisticsTest, SummaryHasSixLines) {
    stats.AddPacketsReceived(12);
    stats.AddPacketsSent(3);
    stats.AddBytesReceived(2048);
    stats.AddBytesSent(100);
    stats.Update();
    EXPECT_EQ(stats.ToString(), "Packets:\n >> 12\n << 3\nBytes:\n >> 2 KB\n << 100 B");
}

TEST(NetStatisticsSize, GetSizeAdaptiveRoundsHalvesToEvenAndDropsTrailingZeros) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1000000, "976.56 KB"},
        {std::int64_t{1} << 40, "1024 GB"},
        {1024 * 1024, "1 MB"},
        {std::int64_t{3} << 30, "3 GB"},
        // 1.125 KB is a tie: to the even neighbour 1.12; 1.375 rounds to 1.38
        {1152, "1.12 KB"},
        {1408, "1.38 KB"},
        {1034, "1.01 KB"},
        {-5, "-5 B"},
        {INT64_MAX, "8589934592 GB"},
    };
    for (auto [bytes, text] : cases)
        EXPECT_EQ(NetStatistics::GetSizeAdaptive(bytes), text) << bytes;
}

} // namespace
