// AssistantPolicy: the clamps, the built-in rules and the limit look-up.
#include "assistant/AssistantPolicy.h"

#include <algorithm>

#include "assistant/AssistantAction.h"
#include "assistant/AssistantFeatures.h"

// Holds the shard's rules as plain values for the gate to read, with the numbers clamped once,
// here. The members are public and can be changed, so a value written later isn't clamped, and the
// entries of the limit list are taken as given. The gate falls back on Default when it gets no
// rules, and copies each kind's limit into its budget through LimitOf.
AssistantPolicy::AssistantPolicy(std::uint32_t features, std::int32_t awaySeconds, std::int32_t repeatCount,
                                 std::int32_t repeatPercent, std::int32_t stepCreditMs,
                                 std::int32_t stepRegain, bool checkWalking,
                                 std::vector<AssistantLimit> limits, bool fromServer)
    : Features(features), AwaySeconds(std::max(awaySeconds, 0)), RepeatCount(std::max(repeatCount, 0)),
      RepeatPercent(std::clamp(repeatPercent, 0, 100)), StepCreditMs(std::max(stepCreditMs, 0)),
      StepRegain(std::max(stepRegain, 0)), CheckWalking(checkWalking), Limits(std::move(limits)),
      FromServer(fromServer) {}

const AssistantPolicy& AssistantPolicy::Default() {
    using A = AssistantAction;
    // Built on the first call and shared from then on, so the reference stays valid. Each row is
    // kind, Max, WindowMs and MinGapMs: the two pickup rows have only a gap, the others only a
    // rate. A regain of 25 twentieths earns 1.25 ms of credit for each extra millisecond.
    static const AssistantPolicy rules(AssistantFeatures::AllParts, 0, 0, 0, 1500, 25, true,
                                       {
                                           {A::All, 300, 5000, 0},
                                           {A::Use, 20, 2000, 0},
                                           {A::Skill, 10, 2000, 0},
                                           {A::Spell, 10, 2000, 0},
                                           {A::PickUp, 0, 0, 333},
                                           {A::PickUpFromPile, 0, 0, 433},
                                           {A::Target, 20, 2000, 0},
                                           {A::Speech, 12, 4000, 0},
                                           {A::AnswerWindow, 20, 2000, 0},
                                           {A::Attack, 20, 2000, 0},
                                       },
                                       false);
    return rules;
}

std::optional<AssistantLimit> AssistantPolicy::LimitOf(std::uint8_t kind) const {
    const auto found = std::find_if(Limits.begin(), Limits.end(),
                                    [kind](const AssistantLimit& limit) { return limit.Action == kind; });
    if (found == Limits.end())
        return std::nullopt;
    return *found;
}
