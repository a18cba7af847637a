// VesmarAssistantMock: the assistant's sample rules, and sample extension packets handed to the
// assistant exactly as received ones are.
#pragma once

#include <cstdint>
#include <span>

#include "assistant/AssistantPolicy.h"
#include "assistant/VesmarAssistantPacket.h"

class World;

class VesmarAssistantMock {
public:
    // Built once: every part but state reports, five per-action limits, as from the server.
    static const AssistantPolicy& StaticInit();
    // A whole extension packet (id, two length bytes, two sub-command bytes, then the body): the
    // body goes to the assistant's message handler. Throws for fewer than the five header bytes.
    static void Receive(VesmarAssistantPacket::Receiver& receiver, World* world, std::span<const std::uint8_t> packet);
};
