// ClientServices: the production wiring of the game controller's services.
#include "app/ClientServices.h"

#include <memory>

#include "VesmarBuildInfo.h"

#include "app/config/CRVEnviroment.h"
#include "app/config/FrameClock.h"
#include "app/config/Settings.h"
#include "network/NetClient.h"
#include "network/NetClientDriver.h"

std::filesystem::path ClientServices::CipherTablesFile(const Settings& settings) {
    if (settings.CipherTablesPath.empty())
        return {};
    // A relative name is taken from the program folder, like the settings file itself.
    const std::filesystem::path path(settings.CipherTablesPath);
    return path.is_absolute() ? path : CRVEnviroment::ProgramFolder() / path;
}

GameServices ClientServices::Create() {
    return Create(NetClient::Socket());
}

GameServices ClientServices::Create(NetClient& connection) {
    GameServices services;
    services.network = std::make_shared<NetClientDriver>(
        connection, [] { return FrameClock::Now; },
        [] {
            const Settings& settings = *Settings::Current;
            return NetClientDriver::LoadSettings{CipherTablesFile(settings), settings.ConnectTimeout(),
                                                 VESMAR_TALK_REPLY_HEX};
        });
    return services;
}
