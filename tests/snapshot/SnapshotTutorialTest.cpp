// The sample tutorial and its chat command: the steps in order and wrapping, done and off, the
// hint in both languages, and the panel's Next walking the same samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarTutorialMock.h"
#include "support/TestWorld.h"
#include "ui/IVesmarToasts.h"

namespace {

using Words = std::vector<std::u16string>;

// Stands in for the toasts so that a test can read, in order, which texts were shown.
class RecordingToasts final : public IVesmarToasts {
public:
    void Show(World&, std::u16string_view text, const std::optional<std::u16string>&, std::int32_t,
              std::int32_t) override {
        // Stored as a string of its own, because the view need not stay valid after the call.
        shown.emplace_back(text);
    }
    std::vector<std::u16string> shown;
};

class SnapshotTutorialTest : public ::testing::Test {
protected:
    // The words include the command's own name first, so an option such as "next" is the second
    // word.
    void Say(const Words& words) { mock->Command(world.Get(), words); }
    // 0 stands for no step shown; the samples' ids start at 400, so the two cannot be confused.
    std::uint32_t Shown() const { return tutorial->Current ? tutorial->Current->Quest : 0; }

    TestSupport::TestWorld world;
    std::shared_ptr<VesmarTutorial> tutorial = std::make_shared<VesmarTutorial>();
    RecordingToasts toasts;
    bool portuguese = false;
    // Declared last because it is built from the members above and its lambdas reach the toasts
    // and the language through the fixture. The language is asked for through a call, so a test
    // can switch it after the mock exists.
    std::shared_ptr<VesmarTutorialMock> mock = std::make_shared<VesmarTutorialMock>(
        tutorial, [this] { return &toasts; }, [this] { return portuguese; });
};

TEST_F(SnapshotTutorialTest, TheSamplesHaveTheirIdsStagesAndCounters) {
    struct Case {
        std::int32_t step;
        std::uint32_t id;
        std::u16string stage;
        std::vector<std::pair<std::int32_t, std::int32_t>> counts, done;
    };
    // The pairs are done and needed. A finished step has done raised to needed, so {4, 10} becomes
    // {10, 10}. Step 9, past the end, gives the last sample: Make stops at the end where the next
    // command wraps.
    const std::vector<Case> cases{
        {0, 400, u"Stage 1 of 5", {{1, 1}, {0, 1}}, {{1, 1}, {1, 1}}},
        {1, 400, u"Stage 2 of 5", {{0, 1}}, {{1, 1}}},
        {2, 401, u"Stage 3 of 5", {{0, 1}}, {{1, 1}}},
        {3, 403, u"", {{4, 10}}, {{10, 10}}},
        {4, 405, u"Stage 4 of 5", {{1, 1}, {1, 3}}, {{1, 1}, {3, 3}}},
        {5, 406, u"Stage 5 of 5", {{0, 1}}, {{1, 1}}},
        {9, 406, u"Stage 5 of 5", {{0, 1}}, {{1, 1}}},
    };
    const auto counts = [](const VesmarTutorial::Step& step) {
        std::vector<std::pair<std::int32_t, std::int32_t>> found;
        for (const auto& objective : step.Objectives)
            found.emplace_back(objective.Done, objective.Needed);
        return found;
    };
    for (const Case& c : cases) {
        const VesmarTutorial::Step step = VesmarTutorialMock::Make(c.step, false);
        EXPECT_EQ(step.Quest, c.id) << c.step;
        EXPECT_EQ(step.Category, c.stage) << c.step;
        EXPECT_EQ(counts(step), c.counts) << c.step;
        EXPECT_EQ(counts(VesmarTutorialMock::Make(c.step, true)), c.done) << c.step;
        // Asks only that the other language's title differs, so a reworded title does not break
        // the test.
        EXPECT_NE(VesmarTutorialMock::Make(c.step, false, true).Title, step.Title) << c.step;
    }
}

TEST_F(SnapshotTutorialTest, NextWalksTheSixStepsAndWrapsAndThePanelsNextDoesTheSame) {
    std::vector<std::int32_t> steps;
    // The command without an option shows the first step.
    Say({u"tutorial"});
    steps.push_back(mock->get_Current());
    for (int i = 0; i < 6; ++i) {
        // In capitals on purpose: options are matched whatever their case.
        Say({u"tutorial", u"NEXT"});
        steps.push_back(mock->get_Current());
    }
    EXPECT_EQ(steps, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(Shown(), 400u);
    // Coming round to the first step shows it unfinished again.
    EXPECT_FALSE(tutorial->Current->Complete());
    // Ends the test here if the panel has no handler, before the empty one would be called.
    ASSERT_TRUE(tutorial->Next);
    tutorial->Next();
    EXPECT_EQ(mock->get_Current(), 1);
    Say({u"tutorial", u"done"});
    // Finishing fills the counters of the step on show and does not move on, so the index stays at
    // 1.
    EXPECT_TRUE(tutorial->Current->Complete());
    EXPECT_EQ(mock->get_Current(), 1);
}

TEST_F(SnapshotTutorialTest, DoneDoesNothingBeforeAStepOrAfterOffAndOffClosesThePanel) {
    Say({u"tutorial", u"done"});
    EXPECT_FALSE(tutorial->Current);
    Say({u"tutorial"});
    Say({u"tutorial", u"Off"});
    EXPECT_FALSE(tutorial->Current);
    EXPECT_FALSE(tutorial->Next);
    // -1 marks that no step is shown. The place is forgotten too: the command at the end of this
    // test starts again from 0.
    EXPECT_EQ(mock->get_Current(), -1);
    // An unchanged version shows that the refused command left the tutorial untouched, which an
    // empty Current alone would not prove.
    const std::int32_t version = tutorial->Version;
    Say({u"tutorial", u"done"});
    EXPECT_EQ(tutorial->Version, version);
    Say({u"tutorial"});
    EXPECT_EQ(mock->get_Current(), 0);
}

TEST_F(SnapshotTutorialTest, TheHintInEitherLanguageKeepsTheCaseOfItsWordsAndAnEmptyOneShowsNothing) {
    // The text arrives split into words and is joined again with single spaces. The option's case
    // is ignored, while that of the words after it is kept.
    Say({u"tutorial", u"Hint", u"Fale", u"com", u"o", u"Ferreiro"});
    Say({u"tutorial", u"DICA", u"Look", u"UP"});
    Say({u"tutorial", u"hint"});
    // Two entries for three commands: the hint without words added none, not even an empty toast.
    EXPECT_EQ(toasts.shown, (std::vector<std::u16string>{u"Fale com o Ferreiro", u"Look UP"}));
    EXPECT_FALSE(tutorial->Current) << "a hint shows no step";
    // Switched between commands: the step shown next must already take its title from the
    // Portuguese samples.
    portuguese = true;
    Say({u"tutorial"});
    EXPECT_EQ(tutorial->Current->Title, VesmarTutorialMock::Make(0, false, true).Title);
}

} // namespace

namespace {

TEST(SnapshotMailTest, TheInboxAndOnlineListsHaveTheirCountsSerialsFlagsAndTimes) {
    // In seconds, unlike the store's clock, which counts milliseconds.
    constexpr std::int64_t now = 1'800'000'000;
    const auto inbox = VesmarSnapshot::FakeInbox(now);
    ASSERT_EQ(inbox.size(), 6u);
    // From the oldest letter to the newest: three days, one day, two hours, one hour, ten minutes
    // and one minute.
    const std::int64_t ages[] = {3 * 86400, 86400, 7200, 3600, 600, 60};
    std::size_t longest = 0;
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(inbox[i].Id, i + 1);
        // The serials run 17, 34 and so on to 102. The online list follows the same rule, so its
        // first six entries share their serials with the senders.
        EXPECT_EQ(inbox[i].FromSerial, 17 * (i + 1));
        // The letter's time has 32 bits; 1,800,000,000 is below 4,294,967,295, so the cast loses
        // nothing.
        EXPECT_EQ(inbox[i].Time, std::uint32_t(now - ages[i])) << i;
        // The three oldest are read and the three newest are not, so both looks appear in one
        // inbox.
        EXPECT_EQ(inbox[i].Read, i < 3) << i;
        EXPECT_FALSE(inbox[i].From.empty());
        longest = std::max(longest, inbox[i].Text.size());
    }
    EXPECT_GT(longest, 150u) << "one letter needs wrapping";

    const auto online = VesmarSnapshot::FakeOnline();
    ASSERT_EQ(online.size(), 10u);
    std::size_t noFaction = 0, longName = 0;
    for (std::uint32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(online[i].Serial, 17 * (i + 1));
        // empty() adds 1 for an entry without a faction and 0 for the others.
        noFaction += online[i].Faction.empty();
        longName = std::max(longName, online[i].Name.size());
    }
    // Lower bounds and not exact figures: the sample has to keep a few entries without a faction
    // and one long name, but may otherwise change.
    EXPECT_GE(noFaction, 2u);
    EXPECT_GT(longName, 30u);
}

} // namespace
