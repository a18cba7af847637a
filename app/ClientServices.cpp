// ClientServices: the production services of the game controller, wired to the real connection.
#include "app/ClientServices.h"

#include "VesmarBuildInfo.h"
#include "network/NetClientExtPing.h"

#include "app/config/CRVEnviroment.h"
#include "app/config/FrameClock.h"
#include "app/config/Settings.h"
#include "base/core/Log.h"
#include "network/CipherTables.h"
#include "network/NetClient.h"

std::filesystem::path ClientServices::CipherTablesFile(const Settings& settings) {
    if (settings.CipherTablesPath.empty())
        return {};
    // A relative name is taken from the program folder, like the settings file itself.
    const std::filesystem::path path(settings.CipherTablesPath);
    return path.is_absolute() ? path : CRVEnviroment::ProgramFolder() / path;
}

ClientServices::ClientServices() : ClientServices(NetClient::Socket()) {}

ClientServices::ClientServices(NetClient& connection) : connection_(connection) {
    // The statistics pace their updates by the game clock of the frame.
    connection_.Statistics().SetFrameClock([] { return FrameClock::Now; });
}

uint8_t ClientServices::NetLoad(uint32_t version, uint8_t encryption) {
    const Settings& settings = *Settings::Current;
    NetClientExt::SetTalkReplyHex(VESMAR_TALK_REPLY_HEX);
    connection_.SetConnectTimeout(settings.ConnectTimeout());
    // Without a file the tables are empty; the kinds that need them refuse at connect.
    const CipherTables tables =
        encryption == 0 ? CipherTables{} : CipherTables::Load(CipherTablesFile(settings));
    const uint8_t kind = connection_.Load(static_cast<int32_t>(version), encryption, tables);
    // Said now as well, so that the cause is in the log before the first login fails.
    if (const EncryptionHelper* helper = connection_.Encryption(); helper && !helper->MissingTables().empty())
        Log::Warn("Encryption: " + helper->MissingTables());
    return kind;
}

std::span<const uint8_t> ClientServices::NetCollectAvailableData() {
    return connection_.CollectAvailableData();
}

void ClientServices::AddReceivedPackets(int count) {
    if (count > 0)
        connection_.Statistics().AddPacketsReceived(count);
}

void ClientServices::NetFlush() {
    connection_.Flush();
}
