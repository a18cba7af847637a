// ClientServices: the production services of the game controller, wired to the real connection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "app/GameServices.h"

class NetClient;
class Settings;

// The network hooks of the frame loop reach NetClient; every other hook keeps the base's
// behaviour until its subsystem arrives. Incoming packets are not parsed yet (ParsePackets stays
// the base's no-op).
class ClientServices : public GameServices {
public:
    // The run's connection (NetClient::Socket) unless a test hands in another.
    ClientServices();
    explicit ClientServices(NetClient& connection);

    // The length table and the cipher for the version, with the cipher tables and the connect
    // time-out of the current settings; answers the cipher kind to keep in the settings.
    uint8_t NetLoad(uint32_t version, uint8_t encryption) override;
    std::span<const uint8_t> NetCollectAvailableData() override;
    void AddReceivedPackets(int count) override;
    void NetFlush() override;

    NetClient& Connection() { return connection_; }
    // The cipher tables file the settings name; empty when they name none.
    static std::filesystem::path CipherTablesFile(const Settings& settings);

private:
    NetClient& connection_;
};
