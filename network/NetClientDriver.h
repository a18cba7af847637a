// NetClientDriver: the frame loop's network calls on the run's NetClient.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "network/INetwork.h"
#include "network/NetStatistics.h"

class NetClient;

class NetClientDriver final : public INetwork {
public:
    // What Load takes from the program settings, read when Load runs.
    struct LoadSettings {
        // Empty when the settings name none; the cipher kinds that need the tables then refuse at
        // connect.
        std::filesystem::path cipherTablesFile;
        std::chrono::milliseconds connectTimeout{};
        // The deployment's talk-reply bytes in hexadecimal; empty sends no reply.
        std::string talkReplyHex;
    };

    // The statistics pace their updates by the frame clock.
    NetClientDriver(NetClient& connection, NetStatistics::FrameClock frameClock,
                    std::function<LoadSettings()> settings);

    uint8_t Load(uint32_t version, uint8_t encryption) override;
    std::span<const uint8_t> CollectAvailableData() override;
    void AddReceivedPackets(int count) override;
    void Flush() override;

private:
    NetClient& connection_;
    std::function<LoadSettings()> settings_;
};
