// The pacing gate: the budgets' rings, gaps and allowances, the waits of assistant actions and script
// commands at each pace, background holds, the shard's slow-down, the step credit of walking, new
// rules and resets; and long random runs against a plain model of stamps per kind.
#include "assistant/AssistantGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <random>

#include "assistant/AssistantFeatures.h"

namespace {

using A = AssistantAction;
using Pace = AssistantGate::ScriptPace;
// Waits are clamped to this 32-bit maximum while the clock runs in 64 bits, so the tests can push
// gaps and clock jumps past the clamp without overflowing their own sums.
constexpr std::int32_t MaxWait = std::numeric_limits<std::int32_t>::max();

// Builds rules that read back as FromServer. A limit is written as kind, most actions per window,
// window in ms and least gap in ms. Zeros for the two middle numbers leave only the gap, and a
// zero gap leaves only the rate.
AssistantPolicy Rules(std::vector<AssistantLimit> limits, std::int32_t stepCredit = 1500,
                      bool checkWalking = true) {
    return AssistantPolicy(AssistantFeatures::AllParts, 0, 0, 0, stepCredit, 25, checkWalking,
                           std::move(limits), true);
}

std::vector<std::int64_t> Stamps(const AssistantGate::Budget& budget) {
    // Index 0 is the oldest stamp still held, so the expected lists read from oldest to newest
    // however the ring has wrapped.
    std::vector<std::int64_t> stamps;
    for (std::uint32_t i = 0; i < budget.get_Count(); ++i)
        stamps.push_back(budget.Stamp(i));
    return stamps;
}

// What the controller does for every packet: All, and the packet's own kind.
void Charge(AssistantGate& gate, std::uint8_t kind, std::int64_t now) {
    gate.BudgetOf(A::All).Add(now);
    // An action of kind All must leave one stamp, not two: charged twice, an overall share of 90
    // would be used up after 45 actions.
    if (kind != A::All)
        gate.BudgetOf(kind).Add(now);
}

// How many actions of the kind, one every 10 ms from 0, go out before `wait` says to hold.
int AllowedBeforeHold(AssistantGate& gate, std::uint8_t kind,
                      const std::function<std::int32_t(std::int64_t)>& wait) {
    // The wait is asked before the action is charged, so the result is the number of charges that
    // preceded the first hold. Even 255 actions end at 2540 ms, inside the 5000 ms window, so no
    // stamp expires while counting.
    for (int sent = 0; sent < 1000; ++sent) {
        const std::int64_t now = sent * 10;
        if (wait(now) > 0)
            return sent;
        Charge(gate, kind, now);
    }
    // No hold within 1000 actions gives -1, which no expected count can equal.
    return -1;
}

TEST(AssistantGate, ABudgetsRingHoldsTheNewestStampsOfItsCapacityAndDropsThoseOutOfTheWindow) {
    AssistantGate::Budget budget;
    budget.Set({A::Use, 3, 1000, 0});
    EXPECT_EQ(budget.get_Capacity(), 3u);
    for (const std::int64_t now : {0, 10, 20, 30})
        budget.Add(now);
    EXPECT_EQ(Stamps(budget), (std::vector<std::int64_t>{10, 20, 30})) << "a full ring drops its oldest";
    budget.Add(1010);
    EXPECT_EQ(Stamps(budget), (std::vector<std::int64_t>{20, 30, 1010})) << "10 was 1000 ms old";
    EXPECT_EQ(budget.get_Last(), 1010);

    // The window shrinks to 50 ms here, yet 20 and 30 stay although they are far older than that
    // beside 1010. Set only resizes the ring; stamps expire when the budget is next charged or
    // asked.
    budget.Set({A::Use, 3, 50, 7});
    EXPECT_EQ(Stamps(budget), (std::vector<std::int64_t>{20, 30, 1010}))
        << "the same capacity keeps the ring";
    budget.Set({A::Use, 2, 1000, 0});
    EXPECT_EQ(Stamps(budget), (std::vector<std::int64_t>{30, 1010})) << "a smaller ring keeps the newest";
    // A limit above MaxStamps is accepted, but the ring stops at MaxStamps. Growing copies the
    // stamps still held and does not bring back 20, which the smaller ring dropped.
    budget.Set({A::Use, 5000, 1000, 0});
    EXPECT_EQ(budget.get_Capacity(), AssistantGate::MaxStamps);
    EXPECT_EQ(Stamps(budget), (std::vector<std::int64_t>{30, 1010}));
    // A rate needs both a maximum and a window, so a maximum of 5 with a window of 0 gives no ring
    // at all. The gap works from the last action alone, which is why Add still records it.
    budget.Set({A::Use, 5, 0, 0});
    EXPECT_EQ(budget.get_Capacity(), 0u) << "no window, no rate";
    budget.Add(2000);
    EXPECT_EQ(budget.get_Count(), 0u);
    EXPECT_EQ(budget.get_Last(), 2000) << "the last action counts for the gap all the same";
}

// The wait is the gap, plus a tenth but at least 25 ms for a script, doubled when slowed, less the
// time since the last action. For 333 ms: 333 + 33 = 366, doubled 732, and 632 once 100 ms have
// passed. The margin goes in before the doubling; for 100 ms a tenth is only 10, so 25 is added.
TEST(AssistantGate, GapsKeepTheScriptMarginAndDoubleWhenSlowed) {
    struct Case {
        const char* name;
        std::int32_t gap;
        bool scripted, slowed;
        std::int32_t wait, later; // now, and 100 ms later
    };
    const Case cases[] = {
        {"the plain gap", 333, false, false, 333, 233},
        {"a tenth more for a script", 333, true, false, 366, 266},
        {"doubled when slowed", 333, true, true, 732, 632},
        {"a pile's gap", 433, true, false, 476, 376},
        {"a margin of at least 25", 100, true, false, 125, 25},
        {"slowed without the margin", 100, false, true, 200, 100},
        {"the largest gap is clamped", MaxWait, true, true, MaxWait, MaxWait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssistantGate::Budget budget;
        // A maximum and window of 0 switch the rate off, so the percentage passed to Wait has no
        // effect and only the gap is measured.
        budget.Set({A::PickUp, 0, 0, c.gap});
        EXPECT_EQ(budget.Wait(1000, c.scripted, c.slowed, 60), 0) << "no action yet";
        budget.Add(1000);
        EXPECT_EQ(budget.Wait(1000, c.scripted, c.slowed, 60), c.wait);
        EXPECT_EQ(budget.Wait(1000 + 100, c.scripted, c.slowed, 60), c.later);
        // With the largest gap, the margin and the doubling need about 2.2 times MaxWait, more
        // than 32 bits hold. Five times MaxWait later even that has passed, so the wait is 0 in
        // each case.
        EXPECT_EQ(budget.Wait(1000 + std::int64_t(MaxWait) * 5, c.scripted, c.slowed, 60), 0);
        EXPECT_EQ(budget.Wait(1000 - std::int64_t(MaxWait), c.scripted, c.slowed, 60), MaxWait)
            << "a clock that went back waits at most the largest wait";
    }
}

// The built-in gaps are 333 ms for a pick-up and 433 ms from a pile. Calm doubles a script's gap
// including its margin, 366 to 732, while Wait, used for the agent, ignores the pace.
TEST(AssistantGate, PickUpsUnderTheBuiltInRulesWaitTheirGapByPaceAndPile) {
    AssistantGate gate;
    Charge(gate, A::PickUp, 1000);
    EXPECT_EQ(gate.Wait(A::PickUp, 1000), 366);
    EXPECT_EQ(gate.WaitScript(A::PickUp, 1100), 266);
    gate.set_Pace(Pace::Calm);
    EXPECT_EQ(gate.WaitScript(A::PickUp, 1000), 732);
    EXPECT_EQ(gate.Wait(A::PickUp, 1000), 366) << "the pace is only for scripts";
    gate.set_Pace(Pace::Fast);
    // Only the pile's own budget is charged, so the 476 ms (433 + 43) can come from nothing but
    // its gap. Fast adds no doubling.
    gate.BudgetOf(A::PickUpFromPile).Add(1000);
    EXPECT_EQ(gate.WaitScript(A::PickUpFromPile, 1000), 476);
    EXPECT_EQ(gate.Wait(A::Use, 1000), 0) << "another kind is free";
}

// Shares are rounded down. Speech allows 12 in 4000 ms: calm 35 % is 4.2, so 4; normal 60 % is
// 7.2, so 7; fast 85 % is 10.2, so 10. Of 300 actions in 5000 ms, a calm script gets 30 % or 90,
// normal and fast both get 60 % or 180, and an agent gets 85 % or 255.
TEST(AssistantGate, ScriptsUseTheirPacesShareOfEachAllowanceAndTheRestWaitAtEightyFivePercent) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        Pace pace;
        bool script;
        int allowed;
    };
    const Case cases[] = {
        {"speech by a script, calm", A::Speech, Pace::Calm, true, 4},
        {"speech by a script, normal: 7.2 is 7", A::Speech, Pace::Normal, true, 7},
        {"speech by a script, fast", A::Speech, Pace::Fast, true, 10},
        {"speech by an agent", A::Speech, Pace::Calm, false, 10},
        {"all actions by a script, calm", A::All, Pace::Calm, true, 90},
        {"all actions by a script, normal", A::All, Pace::Normal, true, 180},
        {"all actions by a script, fast", A::All, Pace::Fast, true, 180},
        {"all actions by an agent", A::All, Pace::Normal, false, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssistantGate gate;
        gate.set_Pace(c.pace);
        const auto wait = [&](std::int64_t now) {
            return c.script ? gate.WaitScript(c.kind, now) : gate.Wait(c.kind, now);
        };
        // This has to stop the case on failure, because the time asked about next is worked out
        // from the expected count.
        ASSERT_EQ(AllowedBeforeHold(gate, c.kind, wait), c.allowed);
        // Until the first of them, sent at 0, is a window old.
        const std::int64_t now = c.allowed * 10;
        const std::int64_t window = c.kind == A::Speech ? 4000 : 5000;
        // With 7 speeches sent from 0 to 60 ms, the question comes at 70 and the answer is 4000 -
        // 70 = 3930. At exactly 4000 the stamp of 0 no longer counts, which leaves 6 of 7 in use.
        EXPECT_EQ(wait(now), window - now);
        EXPECT_EQ(wait(window), 0) << "the first has left the window";
    }
}

// 40 % of 300 is 120, below every share of the overall allowance except the calm script's 90. At
// 5000 ms the stamp of 0 expires, and the 119 left no longer hold background work.
TEST(AssistantGate, BackgroundWorkHoldsOnceFortyPercentOfTheOverallAllowanceIsInUse) {
    AssistantGate gate;
    EXPECT_EQ(
        AllowedBeforeHold(gate, A::All, [&](std::int64_t now) { return gate.BackgroundHeld(now) ? 1 : 0; }),
        120);
    EXPECT_FALSE(gate.BackgroundHeld(5000)) << "the first left the window";
}

TEST(AssistantGate, AnAllowanceIsCappedByTheRingAndNeverBelowOne) {
    AssistantGate::Budget big;
    // The share is taken from the ring's 2048 places, not from the 5000 of the rule, since a ring
    // cannot count more stamps than it holds. After the 2048th stamp the wait lasts until the
    // oldest, at 0, is 100000 ms old.
    big.Set({A::Use, 5000, 100000, 0});
    for (int i = 0; i < 2047; ++i)
        big.Add(i);
    EXPECT_EQ(big.Wait(2047, false, false, 100), 0);
    big.Add(2047);
    EXPECT_EQ(big.Wait(2047, false, false, 100), 100000 - 2047) << "2048 within the window";

    AssistantGate::Budget one;
    one.Set({A::Use, 1, 1000, 0});
    // 0 % of 1 would allow nothing and hold for ever, so the allowance is raised to 1: the first
    // action goes at once, and the second waits 1000 - 10 = 990 ms.
    EXPECT_EQ(one.Wait(0, true, false, 0), 0);
    one.Add(0);
    EXPECT_EQ(one.Wait(10, true, false, 0), 990) << "no percent takes the one action away";
}

TEST(AssistantGate, RulesWithoutALimitForAKindLeaveItOnlyTheOverallBudget) {
    // The pick-up kind has no entry, so its charges count only in the overall budget. The script's
    // 60 % of 10 is 6: five charges leave it free, and the sixth makes it wait the whole 1000 ms
    // window.
    AssistantGate gate(Rules({{A::All, 10, 1000, 0}}));
    for (int i = 0; i < 5; ++i)
        Charge(gate, A::PickUp, 0);
    EXPECT_EQ(gate.WaitScript(A::PickUp, 0), 0) << "no gap for pick-ups";
    Charge(gate, A::PickUp, 0);
    EXPECT_EQ(gate.WaitScript(A::PickUp, 0), 1000) << "6 of 10 is the script's share of all actions";

    AssistantGate none(Rules({}));
    for (int i = 0; i < 500; ++i)
        Charge(none, A::Speech, 0);
    EXPECT_EQ(none.WaitScript(A::Speech, 0), 0) << "an empty list limits nothing, not even all actions";
    EXPECT_FALSE(none.BackgroundHeld(0));
}

// New rules must not hand out a fresh allowance, so stamps carry over as far as the new ring can
// hold them. Eight speeches cut to a ring of 5 leave 30 to 70, and going back to a ring of 12 does
// not restore the three that were dropped.
TEST(AssistantGate, NewRulesKeepTheNewestStampsAndOnlyEverLowerTheStepCredit) {
    AssistantGate gate;
    for (int i = 0; i < 8; ++i)
        Charge(gate, A::Speech, i * 10);
    gate.SetPolicy(Rules({{A::Speech, 5, 4000, 0}}, 300));
    EXPECT_EQ(Stamps(gate.BudgetOf(A::Speech)), (std::vector<std::int64_t>{30, 40, 50, 60, 70}));
    EXPECT_TRUE(gate.BudgetOf(A::All).get_Limit() == AssistantLimit{}) << "the new rules limit no other kind";
    EXPECT_EQ(gate.BudgetOf(A::All).get_Count(), 0u);
    // The credit starts at 500 and becomes the smaller of itself and the rules' credit, here 300.
    // Returning to the built-in rules leaves it there; it is not filled up by a change of rules.
    EXPECT_EQ(gate.get_StepCredit(), 300);
    EXPECT_TRUE(gate.get_Policy().FromServer);

    gate.SetPolicy(std::nullopt);
    EXPECT_EQ(gate.get_Policy(), AssistantPolicy::Default());
    EXPECT_EQ(gate.BudgetOf(A::Speech).get_Capacity(), 12u);
    EXPECT_EQ(Stamps(gate.BudgetOf(A::Speech)), (std::vector<std::int64_t>{30, 40, 50, 60, 70}));
    EXPECT_EQ(gate.get_StepCredit(), 300) << "a larger credit of the rules does not raise it";
}

// The end is the start plus the seconds, 1000 + 30 * 1000 = 31000, and a later call can only move
// it back further: 2000 + 5000 is earlier and changes nothing. Inside that time a gap of 100
// becomes (100 + 25) * 2 = 250 for Use.
TEST(AssistantGate, TheShardsSlowDownDoublesTheGapsOfEveryKindButAllActionsUntilItsEnd) {
    AssistantGate gate(Rules({{A::All, 0, 0, 100}, {A::Use, 0, 0, 100}}));
    EXPECT_EQ(gate.SlowDown(1000, 30), 31000);
    EXPECT_EQ(gate.SlowDown(2000, 5), 31000) << "the later end stays";
    EXPECT_EQ(gate.SlowDown(2000, -5), 31000) << "negative seconds count as none";
    Charge(gate, A::Use, 30000);
    EXPECT_EQ(gate.Wait(A::Use, 30000), 250);
    EXPECT_EQ(gate.Wait(A::All, 30000), 125) << "all actions are never slowed";
    EXPECT_EQ(gate.Wait(A::Use, 31000), 0) << "the slow-down has ended";
    // A new charge at exactly the end shows that the end itself is no longer slowed: the wait is
    // the plain 125, not 250.
    Charge(gate, A::Use, 31000);
    EXPECT_EQ(gate.Wait(A::Use, 31000), 125);
}

// Going on foot doubles the time of riding and walking doubles that of running, so the values are
// 100, 200, 200 and 400 ms.
TEST(AssistantGate, TheLeastStepTimeGoesByMountAndGait) {
    EXPECT_EQ(AssistantGate::MinStepMs(true, true), 100);
    EXPECT_EQ(AssistantGate::MinStepMs(true, false), 200);
    EXPECT_EQ(AssistantGate::MinStepMs(false, true), 200);
    EXPECT_EQ(AssistantGate::MinStepMs(false, false), 400);
}

TEST(AssistantGate, QuickStepsSpendTheCreditAndSlowerOnesEarnItBackAtTheRegainRate) {
    AssistantGate gate;
    constexpr std::uint8_t East = 0x82; // running
    // Each row is one request with the credit and the hold expected after it. The rows share one
    // gate and build on each other, so a changed or reordered row shifts those below it.
    struct Step {
        std::int64_t at;
        std::uint8_t direction;
        std::int32_t credit;
        std::int64_t hold;
    };
    // Running on foot: 200 ms a step; the hold is the step time less the credit above 200.
    const Step steps[] = {
        {1000, East, 500, 1000}, // a turn: the credit stays
        {1100, East, 400, 1100}, // 100 ms early
        {1200, East, 300, 1300}, {1300, East, 200, 1500},
        {1600, East, 325, 1675},                          // 100 ms slow earns 125 back
        {2100, East, 325, 2175},                          // 300 ms slow: too slow to count
        {2150, 0x84, 325, 2225},                          // another direction: a turn
        {2150, 0x84, 125, 2350}, {2150, 0x84, 500, 2150}, // below 0: the credit starts again
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        EXPECT_EQ(gate.WalkRequestSent(step.at, step.direction, true, false), step.hold);
        EXPECT_EQ(gate.get_StepCredit(), step.credit);
        EXPECT_EQ(gate.get_WalkHoldUntil(), step.hold);
    }
    EXPECT_EQ(gate.WalkRequestSent(2200, 0x84, false, false), 2200) << "a turn in place is not counted";
    EXPECT_EQ(gate.get_StepCredit(), 500);
    EXPECT_EQ(gate.BudgetOf(A::Walk).get_Last(), 2200) << "every request charges the walk budget";
}

// A rule credit of 0 turns the speed check off instead of lowering the credit to 0, so both cases
// still read the starting 500. In the second case the direction has no running bit, and
// checkWalking exempts such steps.
TEST(AssistantGate, StepsOutsideTheSpeedCheckAreHeldOnlyByTheBudgets) {
    struct Case {
        const char* name;
        std::int32_t stepCredit;
        bool checkWalking;
        std::uint8_t direction;
    };
    const Case cases[] = {
        {"no speed check", 0, true, 0x82},
        {"walking outside the check", 1500, false, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssistantGate gate(Rules({{A::All, 10, 1000, 0}}, c.stepCredit, c.checkWalking));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(gate.WalkRequestSent(i, c.direction, true, false), i);
        EXPECT_EQ(gate.get_StepCredit(), 500) << "no step was counted";
        for (int i = 0; i < 9; ++i)
            Charge(gate, A::All, 10);
        // 85 % of 10 is 8, and the eighth newest stamp was made at 10, so the hold ends at 10 +
        // 1000 = 1010.
        EXPECT_EQ(gate.WalkRequestSent(20, c.direction, true, false), 1010)
            << "85 % of all actions in use holds walking too";
    }
    // The returned hold already counts the request just sent: one walk at 0 uses the whole share
    // of 1, so the next must wait until 1000.
    AssistantGate limited(Rules({{A::Walk, 2, 1000, 0}}));
    EXPECT_EQ(limited.WalkRequestSent(0, 0x82, false, false), 1000) << "85 % of 2 is one walk request";
}

TEST(AssistantGate, AResetForgetsStampsStepsAndHoldsButKeepsTheRules) {
    AssistantGate gate(Rules({{A::Speech, 12, 4000, 0}, {A::PickUp, 0, 0, 333}}, 300));
    for (int i = 0; i < 12; ++i)
        Charge(gate, A::Speech, 0);
    Charge(gate, A::PickUp, 0);
    gate.WalkRequestSent(0, 0x82, true, false);
    // The second request comes 0 ms after the first and so spends 200 of the 300 credit; without
    // it the reset would have nothing to restore.
    gate.WalkRequestSent(0, 0x82, true, false);
    gate.SlowDown(0, 10);
    ASSERT_GT(gate.WaitScript(A::Speech, 0), 0);
    ASSERT_LT(gate.get_StepCredit(), 300);

    gate.Reset();
    EXPECT_EQ(gate.WaitScript(A::Speech, 0), 0);
    EXPECT_EQ(gate.WaitScript(A::PickUp, 0), 0);
    EXPECT_EQ(gate.get_StepCredit(), 300) << "the rules' credit below 500";
    EXPECT_EQ(gate.get_WalkHoldUntil(), AssistantGate::Unset);
    EXPECT_EQ(gate.get_SlowUntil(), AssistantGate::Unset);
    EXPECT_EQ(gate.BudgetOf(A::Speech).get_Limit(), (AssistantLimit{A::Speech, 12, 4000, 0}));
    // Had the step at 0 been remembered, this one would be 100 ms early and leave a credit of 200.
    // As a turn it keeps 300, and the hold is 100 + 200 - 100 = 200.
    EXPECT_EQ(gate.WalkRequestSent(100, 0x82, true, false), 200);
    EXPECT_EQ(gate.get_StepCredit(), 300) << "the first step after a reset counts as a turn";

    AssistantGate open;
    open.WalkRequestSent(0, 0x82, true, false);
    open.WalkRequestSent(0, 0x82, true, false);
    open.Reset();
    EXPECT_EQ(open.get_StepCredit(), 500) << "a credit of 1500 starts at 500";
}

// The plain model: the stamps of a kind in a list, the ring's capacity as a cut of its front, stamps a
// window old dropped whenever the kind is charged or asked (as a larger window later does not bring
// them back), the waits by the rules' words.
class Model {
public:
    explicit Model(const AssistantPolicy& policy) { SetPolicy(policy); }

    // Stamps are cut to the new capacity but not checked against the new window, because the gate
    // does not expire them on a change of rules either.
    void SetPolicy(const AssistantPolicy& policy) {
        policy_ = policy;
        for (std::uint8_t kind = 0; kind < A::Count; ++kind) {
            Kind& k = kinds_[kind];
            k.limit = policy.LimitOf(kind).value_or(AssistantLimit{});
            Trim(k);
        }
    }
    void Reset() {
        for (Kind& k : kinds_) {
            k.stamps.clear();
            k.last.reset();
        }
        slowUntil_ = AssistantGate::Unset;
    }
    // Old stamps go before the new one is added, and the cut to capacity comes last so that it
    // drops the oldest. The last action is kept even without a rate, since the gap depends on it.
    void Add(std::uint8_t kind, std::int64_t now) {
        Kind& k = kinds_[kind];
        k.last = now;
        if (k.limit.HasRate()) {
            Expire(k, now);
            k.stamps.push_back(now);
            Trim(k);
        }
    }
    void SlowDown(std::int64_t now, std::int32_t seconds) {
        slowUntil_ = std::max(slowUntil_, now + std::max(seconds, 0) * std::int64_t(1000));
    }
    // The script margin is built in because this model is compared only with script waits and
    // background holds. Asking also drops expired stamps, so a question changes state here.
    std::int64_t Wait(std::uint8_t kind, std::int64_t now, bool slowed, std::int64_t percent) {
        Kind& k = kinds_[kind];
        std::int64_t wait = 0;
        if (k.limit.MinGapMs > 0 && k.last) {
            std::int64_t needed = k.limit.MinGapMs + std::max<std::int64_t>(k.limit.MinGapMs / 10, 25);
            if (slowed)
                needed *= 2;
            wait = std::max(wait, needed - (now - *k.last));
        }
        if (k.limit.HasRate()) {
            Expire(k, now);
            const std::vector<std::int64_t>& inWindow = k.stamps;
            const std::int64_t capacity = std::min<std::int64_t>(k.limit.Max, 2048);
            const std::int64_t allowed = std::max<std::int64_t>(percent * capacity / 100, 1);
            // The stamp at size - allowed is the one whose expiry brings the count below the
            // share. With 9 stamps and 7 allowed it is index 2: once 0, 1 and 2 are gone, 6
            // remain. This relies on stamps in time order, which holds because the run's clock
            // never goes back.
            if (std::int64_t(inWindow.size()) >= allowed)
                wait = std::max(wait, inWindow[inWindow.size() - allowed] + k.limit.WindowMs - now);
        }
        return std::clamp<std::int64_t>(wait, 0, MaxWait);
    }
    std::int64_t WaitScript(std::uint8_t kind, std::int64_t now, Pace pace) {
        const bool slowed = now < slowUntil_;
        const bool calm = pace == Pace::Calm;
        std::int64_t wait = std::max(Wait(0, now, false, 85), Wait(0, now, false, calm ? 30 : 60));
        // Kind 0 is the overall budget and has been asked above, never slowed. For other kinds
        // calm acts twice: it lowers the share to 35 % and doubles the gap even without a
        // slow-down.
        if (kind != 0) {
            const std::int64_t share = calm ? 35 : pace == Pace::Fast ? 85 : 60;
            wait = std::max({wait, Wait(kind, now, slowed, 85), Wait(kind, now, slowed || calm, share)});
        }
        return wait;
    }
    bool BackgroundHeld(std::int64_t now) { return Wait(0, now, false, 40) > 0; }

private:
    struct Kind {
        AssistantLimit limit;
        std::vector<std::int64_t> stamps;
        std::optional<std::int64_t> last;
    };
    static void Expire(Kind& k, std::int64_t now) {
        // A stamp exactly one window old is out, matching the wait, which reaches 0 at that same
        // moment.
        std::erase_if(k.stamps, [&](std::int64_t stamp) { return now - stamp >= k.limit.WindowMs; });
    }
    static void Trim(Kind& k) {
        // Without a rate the capacity is 0, so the cut empties the list.
        const std::size_t capacity = k.limit.HasRate() ? std::min<std::size_t>(k.limit.Max, 2048) : 0;
        if (k.stamps.size() > capacity)
            k.stamps.erase(k.stamps.begin(), k.stamps.end() - std::ptrdiff_t(capacity));
    }

    AssistantPolicy policy_ = AssistantPolicy::Default();
    std::array<Kind, A::Count> kinds_;
    std::int64_t slowUntil_ = AssistantGate::Unset;
};

// Covers the edges on purpose: no limits at all, repeated kinds, zero and negative windows and
// gaps, and in one of eight limits a maximum above the ring's 2048 places.
AssistantPolicy RandomRules(std::mt19937& random) {
    std::vector<AssistantLimit> limits;
    const int count = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < count; ++i) {
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        limits.push_back({std::uint8_t(pick(0, A::Count - 1)),
                          std::uint32_t(pick(0, 7) == 0 ? pick(2049, 4000) : pick(0, 40)), pick(-10, 3000),
                          pick(-10, 600)});
    }
    return Rules(std::move(limits));
}

// Of 1000 draws, about 600 charge, 390 compare, 4 change the rules, 3 the pace, 2 slow down and 1
// resets. Rare resets leave time for the budgets to fill between them.
TEST(AssistantGate, LongRandomRunsAgreeWithAPlainListOfStampsPerKind) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        AssistantGate gate;
        Model model(AssistantPolicy::Default());
        Pace pace = Pace::Normal;
        std::int64_t now = 100000;
        for (int step = 0; step < 20000; ++step) {
            // Mostly steps of 0 to 15 ms, which crowd the windows and repeat stamps, with jumps of
            // up to 2000 ms in a quarter of the draws to let stamps expire.
            now += pick(0, 3) == 0 ? pick(0, 2000) : pick(0, 15);
            const int what = pick(0, 999);
            const auto kind = std::uint8_t(pick(0, A::Count - 1));
            if (what < 600) {
                for (const std::uint8_t charged : {std::uint8_t(A::All), kind}) {
                    gate.BudgetOf(charged).Add(now);
                    model.Add(charged, now);
                    if (charged == A::All && kind == A::All)
                        break;
                }
            } else if (what < 990) {
                ASSERT_EQ(gate.WaitScript(kind, now), model.WaitScript(kind, now, pace)) << "step " << step;
                ASSERT_EQ(gate.BackgroundHeld(now), model.BackgroundHeld(now)) << "step " << step;
            } else if (what < 994) {
                // The rules are drawn once and given to both sides; a draw for each would let them
                // drift apart.
                const AssistantPolicy rules =
                    pick(0, 3) == 0 ? AssistantPolicy::Default() : RandomRules(random);
                gate.SetPolicy(rules);
                model.SetPolicy(rules);
            } else if (what < 997) {
                pace = Pace(pick(0, 2));
                gate.set_Pace(pace);
            } else if (what < 999) {
                const int seconds = pick(-2, 5);
                gate.SlowDown(now, seconds);
                model.SlowDown(now, seconds);
            } else {
                // The pace variable is left alone, so the comparison also requires that a reset of
                // the gate keeps its pace.
                gate.Reset();
                model.Reset();
            }
        }
    }
}

} // namespace
