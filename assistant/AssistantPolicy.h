// AssistantPolicy: the rules the shard sets for the assistant: the parts it allows, the limits of each
// action kind and how it checks the speed of steps; the built-in rules until the shard sends its own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "assistant/AssistantLimit.h"

class AssistantPolicy {
public:
    // Clamps: negative seconds, counts, credit and regain become 0, the percentage 0..100.
    AssistantPolicy(std::uint32_t features, std::int32_t awaySeconds, std::int32_t repeatCount,
                    std::int32_t repeatPercent, std::int32_t stepCreditMs, std::int32_t stepRegain,
                    bool checkWalking, std::vector<AssistantLimit> limits, bool fromServer);

    // The built-in rules: every part but state reports, the step check of 1500 ms.
    static const AssistantPolicy& Default();

    // The first limit of the list for the kind; later ones for the same kind are not used.
    std::optional<AssistantLimit> LimitOf(std::uint8_t kind) const;

    friend bool operator==(const AssistantPolicy&, const AssistantPolicy&) = default;

    std::uint32_t Features;
    // The shard stops skill gain after this long without playing; 0 is no rule. Shown only.
    std::int32_t AwaySeconds;
    // The same action on the same target gains less after this many times; 0 is no rule. Shown only.
    std::int32_t RepeatCount;
    // The chance left after the repetitions. Shown only.
    std::int32_t RepeatPercent;
    // The largest step credit the shard allows; 0: it does not check the speed of steps.
    std::int32_t StepCreditMs;
    // How fast a slower step earns credit back, in twentieths of its extra time.
    std::int32_t StepRegain;
    // Walking steps fall under the speed check as well as running ones.
    bool CheckWalking;
    std::vector<AssistantLimit> Limits;
    bool FromServer;
};
