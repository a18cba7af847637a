// AssistantGate: the pacing gate: one budget of time stamps per action kind under the shard's rules,
// the waits that assistant actions and script commands must keep, the step credit of walking, and
// the shard's slow-down.
//
// Times are frame-clock milliseconds held as 64-bit values, Unset meaning none; every time is a
// parameter. Waits are whole milliseconds from 0 to 2,147,483,647. After construction and SetPolicy
// nothing allocates: charging and asking run on fixed rings. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "assistant/AssistantAction.h"
#include "assistant/AssistantPolicy.h"

class AssistantGate {
public:
    static constexpr std::int64_t Unset = std::numeric_limits<std::int64_t>::min();
    // The ring of one kind never holds more stamps than this, whatever the rules' Max.
    static constexpr std::uint32_t MaxStamps = 2048;
    // The credit of quick steps before the rules say otherwise, and after it runs out.
    static constexpr std::int32_t StartStepCredit = 500;

    // How hard scripts press against the rules: the share of each allowance they use.
    enum class ScriptPace : std::int32_t { Calm = 0, Normal = 1, Fast = 2 };

    // The limit of one action kind with the times of its recent actions.
    class Budget {
    public:
        // Keeps the newest stamps that the new capacity holds; a ring of the same capacity stays.
        void Set(const AssistantLimit& limit);
        void Add(std::int64_t now);
        // How long the next action must wait. A scripted action keeps a margin on the gap and uses
        // `percent` of the allowance (at least one action); `slowed` doubles the gap.
        std::int32_t Wait(std::int64_t now, bool scripted, bool slowed, std::int32_t percent);
        // Forgets the stamps and the last action; the limit stays.
        void Clear();

        const AssistantLimit& get_Limit() const { return limit_; }
        std::uint32_t get_Capacity() const { return static_cast<std::uint32_t>(stamps_.size()); }
        std::uint32_t get_Count() const { return count_; }
        // The stamp `index` places from the oldest held.
        std::int64_t Stamp(std::uint32_t index) const { return stamps_[(head_ + index) % stamps_.size()]; }
        std::optional<std::int64_t> get_Last() const {
            return hasLast_ ? std::optional<std::int64_t>(last_) : std::nullopt;
        }

    private:
        void Push(std::int64_t time);
        void Expire(std::int64_t now);

        AssistantLimit limit_;
        std::vector<std::int64_t> stamps_;
        std::uint32_t head_ = 0;
        std::uint32_t count_ = 0;
        std::int64_t last_ = 0;
        bool hasLast_ = false;
    };

    explicit AssistantGate(const AssistantPolicy& policy = AssistantPolicy::Default());

    // New rules; none is the built-in rules. The budgets keep their newest stamps, and a smaller
    // credit of the rules lowers the step credit.
    void SetPolicy(const std::optional<AssistantPolicy>& policy);
    // As after a new connection: every stamp, step and hold is forgotten; the rules stay.
    void Reset();

    // The wait of any assistant action of the kind (the agents' requests).
    std::int32_t Wait(std::uint8_t kind, std::int64_t now);
    // The wait of a script command's packet: stricter by the pace.
    std::int32_t WaitScript(std::uint8_t kind, std::int64_t now);
    // Notes a walk request sent (direction bit 7: running; `counts`: a step rather than a turn) and
    // returns the time before which no step may be requested.
    std::int64_t WalkRequestSent(std::int64_t now, std::uint8_t direction, bool counts, bool mounted);
    // Counts a step against the credit of quick steps; `minStepMs` is the least step time.
    void StepTaken(std::int64_t now, std::uint8_t direction, std::int32_t minStepMs);
    // True while background requests should wait: 40 % of the overall allowance is in use.
    bool BackgroundHeld(std::int64_t now);
    // The shard asks for slower actions for some seconds; returns until when.
    std::int64_t SlowDown(std::int64_t now, std::int32_t seconds);

    static std::int32_t MinStepMs(bool mounted, bool running);
    // The share of a kind's allowance that a script uses at the pace.
    std::int32_t get_ScriptActionPercent() const;

    ScriptPace get_Pace() const { return pace_; }
    void set_Pace(ScriptPace pace) { pace_ = pace; }
    const AssistantPolicy& get_Policy() const { return policy_; }
    // The budget of a kind below AssistantAction::Count (another is our bug: it throws).
    Budget& BudgetOf(std::uint8_t kind) { return budgets_.at(kind); }
    std::int32_t get_StepCredit() const { return stepCredit_; }
    std::int64_t get_WalkHoldUntil() const { return walkHoldUntil_; }
    std::int64_t get_SlowUntil() const { return slowUntil_; }

private:
    bool Slowed(std::int64_t now) const { return now < slowUntil_; }

    AssistantPolicy policy_;
    std::array<Budget, AssistantAction::Count> budgets_;
    ScriptPace pace_ = ScriptPace::Normal;
    std::int32_t stepCredit_ = StartStepCredit;
    std::int64_t lastStepAt_ = 0;
    bool hasLastStep_ = false;
    std::uint8_t lastDirection_ = 0;
    std::int64_t walkHoldUntil_ = Unset;
    std::int64_t slowUntil_ = Unset;
};
