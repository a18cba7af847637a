// What the shard's assistant rules and notices hand on, kept in order for the tests.
#pragma once

#include <vector>

#include "assistant/VesmarAssistantPacket.h"

namespace TestSupport {

class RecordingAssistantReceiver : public VesmarAssistantPacket::Receiver {
public:
    void SetPolicy(const AssistantPolicy& rules) override { policies.push_back(rules); }
    void OnNotice(World* world, const VesmarAssistantPacket::Notice& notice) override {
        notices.push_back(notice);
        worlds.push_back(world);
    }

    std::vector<AssistantPolicy> policies;
    std::vector<VesmarAssistantPacket::Notice> notices;
    // The world of each notice (none for the harness's sample messages).
    std::vector<World*> worlds;
};

} // namespace TestSupport
