// Fuzz target: the bodies of the assistant's extension message 0x5241 (the shard's rules and
// notices), one body per part, as the extension command hands them on, then into a pacing gate.
//
// The contract: no crash, hang or leak; a body reads whole or not at all, and one that does not read
// writes exactly one warning and reaches no receiver; rules hold only known kinds, the clamped
// percentage and no more limits than the body's bytes could carry (the list is sized from a count
// the body itself can hold); what reads back from the message built for a record is that record;
// and a gate under any rules answers waits within 0..2^31-1 with at most 2048 stamps a kind.
#include "assistant/AssistantGate.h"
#include "assistant/VesmarAssistantPacket.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <limits>
#include <variant>

namespace {

class Counting : public VesmarAssistantPacket::Receiver {
public:
    void SetPolicy(const AssistantPolicy&) override { ++calls; }
    void OnNotice(World*, const VesmarAssistantPacket::Notice&) override { ++calls; }
    int calls = 0;
};

// The body of a built message: what follows the sub-command.
std::span<const std::uint8_t> Body(const std::vector<std::uint8_t>& message) {
    return std::span<const std::uint8_t>(message).subspan(5);
}

void CheckRules(const AssistantPolicy& rules, std::size_t bodySize) {
    Fuzz::Require(rules.FromServer, "rules read from a body came from the server");
    Fuzz::Require(rules.RepeatPercent >= 0 && rules.RepeatPercent <= 100, "the percentage is clamped");
    Fuzz::Require(16 + rules.Limits.capacity() * 9 <= bodySize, "no limit from missing bytes");
    for (const AssistantLimit& limit : rules.Limits)
        Fuzz::Require(limit.Action < AssistantAction::Count, "limits of unknown kinds are dropped");
    const auto back = VesmarAssistantPacket::Parse(Body(VesmarAssistantPacket::Policy(rules)));
    Fuzz::Require(back && std::get<AssistantPolicy>(*back) == rules, "the rules message reads back as built");

    AssistantGate gate(rules);
    std::int64_t now = 0;
    for (std::uint8_t kind = 0; kind < AssistantAction::Count; ++kind) {
        AssistantGate::Budget& budget = gate.BudgetOf(kind);
        Fuzz::Require(budget.get_Capacity() <= AssistantGate::MaxStamps, "a ring holds at most 2048 stamps");
        for (int i = 0; i < 3; ++i) {
            gate.BudgetOf(AssistantAction::All).Add(now);
            budget.Add(now);
            const std::int32_t wait = gate.WaitScript(kind, now);
            Fuzz::Require(wait >= 0, "a wait is never negative");
            now += 7;
        }
    }
    const std::int64_t hold = gate.WalkRequestSent(now, 0x82, true, false);
    Fuzz::Require(hold >= now && hold - now <= std::int64_t(std::numeric_limits<std::int32_t>::max()) + 400,
                  "a walk hold lies within the longest wait and step");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    Fuzz::FuzzLog log;
    for (std::size_t p = 0; p < input.Count(); ++p) {
        const Fuzz::FuzzInput::Bytes& body = input.Part(p);
        const auto record = VesmarAssistantPacket::Parse(body);
        log.Clear();
        Counting receiver;
        VesmarAssistantPacket::OnPacket(receiver, nullptr, body);
        Fuzz::Require(log.Count("Warning") == (record ? 0u : 1u), "an unreadable body warns once");
        Fuzz::Require(receiver.calls == (record ? 1 : 0), "only a readable body is handed on");
        if (!record)
            continue;
        if (const auto* rules = std::get_if<AssistantPolicy>(&*record)) {
            CheckRules(*rules, body.size());
        } else {
            const auto& notice = std::get<VesmarAssistantPacket::Notice>(*record);
            Fuzz::Require(body.size() >= 9, "a notice has its nine bytes");
            const auto back = VesmarAssistantPacket::Parse(Body(VesmarAssistantPacket::NoticePacket(notice)));
            Fuzz::Require(back && std::get<VesmarAssistantPacket::Notice>(*back) == notice,
                          "the notice message reads back as built");
            AssistantGate gate;
            Fuzz::Require(gate.SlowDown(0, notice.Seconds) == std::int64_t(notice.Seconds) * 1000,
                          "a slow-down lasts its seconds");
        }
    }
    return 0;
}
