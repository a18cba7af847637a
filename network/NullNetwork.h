// NullNetwork: no connection: nothing arrives, nothing is sent, the cipher kind stays.
#pragma once

#include "network/INetwork.h"

class NullNetwork : public INetwork {
public:
    uint8_t Load(uint32_t /*version*/, uint8_t encryption) override { return encryption; }
    std::span<const uint8_t> CollectAvailableData() override { return {}; }
    void AddReceivedPackets(int /*count*/) override {}
    void Flush() override {}
};
