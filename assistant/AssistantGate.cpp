// AssistantGate: the budgets' rings, the waits by pace and the step credit.
#include "assistant/AssistantGate.h"

#include <algorithm>

namespace {

// Answers how many milliseconds an action must still wait, from a ring of recent times for each
// action kind and one for all actions together. Asking charges nothing: an action counts only once
// Add has put its time on a budget, which WalkRequestSent does for walking and callers do through
// BudgetOf. A wait is the longest of those given by the overall budget and the kind's own, with
// scripts held to smaller shares. Walking also has the step credit, which StepTaken moves and
// WalkRequestSent turns into a hold time. Times must not run backwards, since the rings expire
// from their oldest end.
constexpr std::int64_t MaxWait = std::numeric_limits<std::int32_t>::max();
// The elapsed time of a step that has none before it. It exceeds every least time plus slack, so
// StepTaken returns before doing arithmetic that would overflow.
constexpr std::int64_t Forever = std::numeric_limits<std::int64_t>::max();
// Steps slower than the least step time by more than this leave the credit alone.
constexpr std::int64_t StepSlack = 200;
// A scripted action keeps a tenth of the gap more, but never less than this.
constexpr std::int64_t ScriptGapMargin = 25;

// Negative waits become 0 and huge ones MaxWait before the narrowing cast, which would otherwise
// change their value.
std::int32_t ClampWait(std::int64_t wait) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(wait, 0, MaxWait));
}

// The percentages of the overall allowance that background work, script commands at the calm pace
// and at the others, and every assistant action may use.
constexpr std::int32_t BackgroundPercent = 40;
// Of the built-in 300 actions in 5000 ms, background work gets 120, scripts 90 or 180 and every
// assistant action 255.
constexpr std::int32_t CalmOverallPercent = 30;
constexpr std::int32_t ScriptOverallPercent = 60;
constexpr std::int32_t ActionPercent = 85;

} // namespace

// Leaves last_ and hasLast_ alone, so the least gap is still measured from the last action across
// a change of rules. A limit without a rate has capacity 0 and drops its stamps.
void AssistantGate::Budget::Set(const AssistantLimit& limit) {
    limit_ = limit;
    const std::uint32_t capacity = limit.HasRate() ? std::min(limit.Max, MaxStamps) : 0;
    if (capacity == stamps_.size())
        return;
    std::vector<std::int64_t> old = std::move(stamps_);
    const std::uint32_t oldHead = head_, oldCount = count_;
    stamps_.assign(capacity, 0);
    head_ = 0;
    count_ = 0;
    const std::uint32_t kept = std::min(oldCount, capacity);
    // Oldest first, so the new ring is in time order as well. With 5 stamps and room for 3, i runs
    // from 2 to 4. An empty old ring has a count of 0, so the modulo by its size is never reached.
    for (std::uint32_t i = oldCount - kept; i < oldCount; ++i)
        Push(old[(oldHead + i) % old.size()]);
}

void AssistantGate::Budget::Push(std::int64_t time) {
    if (stamps_.empty())
        return;
    const auto capacity = static_cast<std::uint32_t>(stamps_.size());
    // A full ring gives up its oldest stamp, so the newest is always recorded.
    if (count_ == capacity) {
        head_ = (head_ + 1) % capacity;
        --count_;
    }
    stamps_[(head_ + count_) % capacity] = time;
    ++count_;
}

// Stops at the first stamp still inside the window, which is enough because the stamps are in time
// order. A stamp exactly WindowMs old no longer counts.
void AssistantGate::Budget::Expire(std::int64_t now) {
    while (count_ > 0 && now - stamps_[head_] >= limit_.WindowMs) {
        head_ = (head_ + 1) % static_cast<std::uint32_t>(stamps_.size());
        --count_;
    }
}

void AssistantGate::Budget::Add(std::int64_t now) {
    // Noted even without a rate, because a limit may have only a gap.
    last_ = now;
    hasLast_ = true;
    if (limit_.HasRate()) {
        Expire(now);
        Push(now);
    }
}

// The gap and the rate are worked out apart and the longer wait wins. Expired stamps are dropped
// on the way, so even asking changes the ring.
std::int32_t AssistantGate::Budget::Wait(std::int64_t now, bool scripted, bool slowed, std::int32_t percent) {
    std::int64_t gapWait = 0;
    if (limit_.MinGapMs > 0 && hasLast_) {
        const std::int64_t gap = limit_.MinGapMs;
        // A gap of 333 becomes 333 + 33 = 366 ms for a scripted action, and one of 100 becomes
        // 125, as the margin is at least 25. Slowed, the 366 become 732.
        std::int64_t needed = gap + (scripted ? std::max(gap / 10, ScriptGapMargin) : 0);
        if (slowed)
            needed *= 2;
        gapWait = std::max<std::int64_t>(needed - (now - last_), 0);
    }
    std::int64_t rateWait = 0;
    if (limit_.HasRate() && !stamps_.empty()) {
        Expire(now);
        // Bounded by the ring's size too: a count can't pass it, so a larger Max would never be
        // reached.
        std::int64_t allowance =
            std::min<std::int64_t>(std::min<std::int64_t>(limit_.Max, MaxWait), stamps_.size());
        if (scripted)
            allowance = std::max<std::int64_t>(std::int64_t(percent) * allowance / 100, 1);
        // Finds the stamp whose expiry brings the count below the allowance. With 8 stamps and an
        // allowance of 6 that is index 2: once the three oldest are gone, 5 remain. The allowance
        // is at least 1 for scripts, or an empty ring would be read here.
        if (count_ >= allowance)
            rateWait = Stamp(static_cast<std::uint32_t>(count_ - allowance)) + limit_.WindowMs - now;
    }
    return ClampWait(std::max(gapWait, rateWait));
}

void AssistantGate::Budget::Clear() {
    head_ = 0;
    count_ = 0;
    last_ = 0;
    hasLast_ = false;
}

// The policy has no default constructor, so it is set in the initializer; SetPolicy then sizes the
// rings.
AssistantGate::AssistantGate(const AssistantPolicy& policy) : policy_(policy) {
    SetPolicy(policy);
}

void AssistantGate::SetPolicy(const std::optional<AssistantPolicy>& policy) {
    policy_ = policy ? *policy : AssistantPolicy::Default();
    // A kind the rules don't list gets an empty limit, which never makes it wait.
    for (std::uint8_t kind = 0; kind < AssistantAction::Count; ++kind)
        budgets_[kind].Set(policy_.LimitOf(kind).value_or(AssistantLimit{}));
    // A credit of 0 means steps aren't checked and changes nothing. A larger one doesn't raise the
    // present credit, which only steps can earn.
    if (policy_.StepCreditMs > 0 && policy_.StepCreditMs < stepCredit_)
        stepCredit_ = policy_.StepCreditMs;
}

void AssistantGate::Reset() {
    // Rules of 300 start at 300, while rules of 1500 or of 0 start at 500.
    stepCredit_ = policy_.StepCreditMs >= 1 && policy_.StepCreditMs < StartStepCredit ? policy_.StepCreditMs
                                                                                      : StartStepCredit;
    lastStepAt_ = 0;
    hasLastStep_ = false;
    lastDirection_ = 0;
    walkHoldUntil_ = Unset;
    slowUntil_ = Unset;
    for (Budget& budget : budgets_)
        budget.Clear();
}

std::int32_t AssistantGate::Wait(std::uint8_t kind, std::int64_t now) {
    std::int32_t wait = budgets_[AssistantAction::All].Wait(now, true, false, ActionPercent);
    // The overall budget was asked above, and a kind out of range is held by that one alone. A
    // slow-down doubles only the kind's gap.
    if (kind >= 1 && kind < AssistantAction::Count)
        wait = std::max(wait, budgets_[kind].Wait(now, true, Slowed(now), ActionPercent));
    return wait;
}

// Never shorter than Wait for the same kind. With 20 uses in 2000 ms, Wait lets 17 through, and a
// script gets 7, 12 or 17 by its pace. The calm pace also doubles the gap, as a slow-down does.
std::int32_t AssistantGate::WaitScript(std::uint8_t kind, std::int64_t now) {
    const bool calm = pace_ == ScriptPace::Calm;
    std::int32_t wait =
        std::max(Wait(kind, now), budgets_[AssistantAction::All].Wait(
                                      now, true, false, calm ? CalmOverallPercent : ScriptOverallPercent));
    if (kind >= 1 && kind < AssistantAction::Count)
        wait = std::max(wait, budgets_[kind].Wait(now, true, Slowed(now) || calm, get_ScriptActionPercent()));
    return wait;
}

std::int64_t AssistantGate::WalkRequestSent(std::int64_t now, std::uint8_t direction, bool counts,
                                            bool mounted) {
    std::int64_t hold = now;
    const bool running = (direction & 0x80) != 0;
    if (counts && policy_.StepCreditMs > 0 && (running || policy_.CheckWalking)) {
        const std::int32_t least = MinStepMs(mounted, running);
        // Must come before the reduction, which reads the credit this step leaves.
        StepTaken(now, direction, least);
        // The last 200 ms of credit are held back. Running on foot with a credit of 250, the next
        // step may come 200 - 50 = 150 ms from now; with 500 it may come at once.
        const std::int64_t reduction = std::max<std::int64_t>(std::int64_t(stepCredit_) - StepSlack, 0);
        hold = std::max(now + least - reduction, now);
    }
    Budget& walk = budgets_[AssistantAction::Walk];
    // Charged before the waits are asked, so that they already count this request.
    walk.Add(now);
    const std::int64_t overall = now + budgets_[AssistantAction::All].Wait(now, true, false, ActionPercent);
    const std::int64_t walking = now + walk.Wait(now, true, false, ActionPercent);
    walkHoldUntil_ = std::max({overall, walking, hold});
    return walkHoldUntil_;
}

void AssistantGate::StepTaken(std::int64_t now, std::uint8_t direction, std::int32_t minStepMs) {
    std::int64_t elapsed = hasLastStep_ ? std::max<std::int64_t>(now - lastStepAt_, 0) : Forever;
    lastStepAt_ = now;
    hasLastStep_ = true;
    // The direction includes the running bit, so going from a walk to a run the same way also
    // counts as a turn and leaves the credit alone.
    if (direction != lastDirection_) {
        // A turn: the step after it starts the run.
        lastDirection_ = direction;
        return;
    }
    const std::int64_t least = minStepMs;
    if (elapsed > least + StepSlack)
        return;
    // Only the extra time is scaled. With a least time of 200, a regain of 25 and 300 ms elapsed,
    // 100 * 25 / 20 + 200 = 325, so the credit grows by 125. A step after 150 ms costs 50.
    if (elapsed > least)
        elapsed = (elapsed - least) * policy_.StepRegain / 20 + least;
    const std::int64_t credit = std::min<std::int64_t>(policy_.StepCreditMs, stepCredit_ + elapsed - least);
    stepCredit_ = credit < 0 ? StartStepCredit : static_cast<std::int32_t>(credit);
}

bool AssistantGate::BackgroundHeld(std::int64_t now) {
    // Asked as scripted, since the percentage is ignored otherwise.
    return budgets_[AssistantAction::All].Wait(now, true, false, BackgroundPercent) > 0;
}

std::int64_t AssistantGate::SlowDown(std::int64_t now, std::int32_t seconds) {
    // A later, shorter request can't cut a longer one short, and negative seconds count as 0.
    slowUntil_ = std::max(slowUntil_, now + std::int64_t(std::max(seconds, 0)) * 1000);
    return slowUntil_;
}

std::int32_t AssistantGate::MinStepMs(bool mounted, bool running) {
    if (mounted)
        return running ? 100 : 200;
    return running ? 200 : 400;
}

std::int32_t AssistantGate::get_ScriptActionPercent() const {
    switch (pace_) {
    case ScriptPace::Calm:
        return 35;
    case ScriptPace::Fast:
        return 85;
    default:
        return 60;
    }
}
