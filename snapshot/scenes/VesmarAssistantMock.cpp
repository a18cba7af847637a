// VesmarAssistantMock: the sample rules and the packet hand-over.
#include "snapshot/scenes/VesmarAssistantMock.h"

#include <stdexcept>

// The rules are built on the first call and live until the program ends, so the returned reference
// may be kept.
const AssistantPolicy& VesmarAssistantMock::StaticInit() {
    static const AssistantPolicy rules(27, 900, 10, 10, 1500, 25, true,
                                       {AssistantLimit{0, 300, 5000, 0}, AssistantLimit{2, 0, 0, 500},
                                        AssistantLimit{5, 0, 0, 333}, AssistantLimit{6, 0, 0, 433},
                                        AssistantLimit{9, 6, 3000, 0}},
                                       true);
    return rules;
}

void VesmarAssistantMock::Receive(VesmarAssistantPacket::Receiver& receiver, World* world,
                                  std::span<const std::uint8_t> packet) {
    // Must come before subspan(5), which is undefined on a shorter span. A packet of exactly five
    // bytes passes and hands over an empty body.
    if (packet.size() < 5)
        throw std::invalid_argument("an extension packet has at least five bytes");
    VesmarAssistantPacket::OnPacket(receiver, world, packet.subspan(5));
}
