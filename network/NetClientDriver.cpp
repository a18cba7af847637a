// NetClientDriver: loading the length table and the cipher, and moving the frame's bytes.
#include "network/NetClientDriver.h"

#include "core/Log.h"
#include "network/CipherTables.h"
#include "network/NetClient.h"
#include "network/NetClientExtPing.h"

NetClientDriver::NetClientDriver(NetClient& connection, NetStatistics::FrameClock frameClock,
                                 std::function<LoadSettings()> settings)
    : connection_(connection), settings_(std::move(settings)) {
    connection_.Statistics().SetFrameClock(std::move(frameClock));
}

uint8_t NetClientDriver::Load(uint32_t version, uint8_t encryption) {
    const LoadSettings settings = settings_ ? settings_() : LoadSettings{};
    NetClientExt::SetTalkReplyHex(settings.talkReplyHex);
    if (settings.talkReplyHex.empty())
        Log::Warn("Talk reply: no talk-reply bytes are set; the shard's talk check goes unanswered");
    connection_.SetConnectTimeout(settings.connectTimeout);
    // Without a file the tables are empty; the kinds that need them refuse at connect.
    const CipherTables tables =
        encryption == 0 ? CipherTables{} : CipherTables::Load(settings.cipherTablesFile);
    const uint8_t kind = connection_.Load(static_cast<int32_t>(version), encryption, tables);
    // Said now as well, so that the cause is in the log before the first login fails.
    if (const EncryptionHelper* helper = connection_.Encryption(); helper && !helper->MissingTables().empty())
        Log::Warn("Encryption: " + helper->MissingTables());
    return kind;
}

std::span<const uint8_t> NetClientDriver::CollectAvailableData() {
    return connection_.CollectAvailableData();
}

void NetClientDriver::AddReceivedPackets(int count) {
    if (count > 0)
        connection_.Statistics().AddPacketsReceived(count);
}

void NetClientDriver::Flush() {
    connection_.Flush();
}
