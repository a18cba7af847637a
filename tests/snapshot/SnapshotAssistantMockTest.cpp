// The assistant's sample rules reach the pacing gate of a real assistant through the extension
// message, as the shard's would; a packet without its header is refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "assistant/AssistantJournal.h"
#include "assistant/VesmarAssistant.h"
#include "snapshot/scenes/VesmarAssistantMock.h"

namespace {

TEST(SnapshotAssistantMockTest, TheSampleRulesReachTheGateAndANoticeChangesNothingOfThem) {
    const AssistantPolicy& rules = VesmarAssistantMock::StaticInit();
    EXPECT_EQ(&rules, &VesmarAssistantMock::StaticInit());
    EXPECT_EQ(rules.Features, 27u);
    EXPECT_EQ(rules.AwaySeconds, 900);
    EXPECT_EQ(rules.StepCreditMs, 1500);
    EXPECT_TRUE(rules.FromServer);
    ASSERT_EQ(rules.Limits.size(), 5u);
    EXPECT_EQ(rules.LimitOf(9)->Max, 6u);
    EXPECT_EQ(rules.LimitOf(6)->MinGapMs, 433);

    AssistantJournal journal;
    VesmarAssistant assistant(journal, VesmarAssistant::Services{});
    VesmarAssistantMock::Receive(assistant, nullptr, VesmarAssistantPacket::Policy(rules));
    EXPECT_EQ(assistant.Gate().get_Policy(), rules);
    VesmarAssistantMock::Receive(assistant, nullptr, VesmarAssistantPacket::NoticePacket({3, 1, 30, 0}));
    EXPECT_EQ(assistant.Gate().get_Policy(), rules);

    const std::vector<std::uint8_t> cut{0xBF, 0x00, 0x05, 0x52};
    EXPECT_THROW(VesmarAssistantMock::Receive(assistant, nullptr, cut), std::invalid_argument);
}

} // namespace
