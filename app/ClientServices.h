// ClientServices: the production wiring of the game controller's services.
#pragma once

#include <filesystem>

#include "app/GameServices.h"

class NetClient;
class Settings;

// Assembles each subsystem's implementation; a subsystem that has not landed keeps its null one.
// Today only the network is real: the run's connection, driven by NetClientDriver.
class ClientServices {
public:
    // Over the run's connection (NetClient::Socket).
    static GameServices Create();
    static GameServices Create(NetClient& connection);

    // The cipher tables file the settings name; empty when they name none.
    static std::filesystem::path CipherTablesFile(const Settings& settings);
};
