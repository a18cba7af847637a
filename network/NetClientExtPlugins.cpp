// Packets for the assistant plug-ins only: the client's skill and spell lists (0xBF sub-command 0xBEEF).
#include "network/NetClientExtPlugins.h"

#include "core/ArrayPool.h"
#include "core/Log.h"
#include "network/NetClientExt.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <optional>

namespace NetClientExt {

namespace {

constexpr std::uint8_t PacketId = 0xBF;
constexpr std::uint16_t SubCommand = 0xBEEF;

void WriteText(StackDataWriter& writer, std::u16string_view text) {
    // The count is 16 bits; a longer text is cut so that count and units agree.
    const std::u16string_view units = text.substr(0, 0xFFFF);
    writer.WriteUInt16BE(static_cast<std::uint16_t>(units.size()));
    writer.WriteString(TextEncoding::Utf16BE, units, -1);
}

void WriteSchool(StackDataWriter& writer, std::span<const PluginSpell> school) {
    writer.WriteUInt16BE(static_cast<std::uint16_t>(school.size()));
    for (const PluginSpell& spell : school) {
        writer.WriteUInt16BE(spell.index);
        writer.WriteUInt16BE(static_cast<std::uint16_t>(spell.manaCost));
        writer.WriteUInt16BE(static_cast<std::uint16_t>(spell.minSkill));
        writer.WriteUInt8(static_cast<std::uint8_t>(spell.targetKind));
        WriteText(writer, spell.name);
        WriteText(writer, spell.powerWords);
        writer.WriteUInt16BE(static_cast<std::uint16_t>(spell.reagents.size()));
        for (std::int32_t reagent : spell.reagents)
            writer.WriteUInt8(static_cast<std::uint8_t>(reagent));
    }
}

// The common form up to the hand-over, which here is the plug-in host's
// receive path instead of the connection.
template <typename WriteFields>
void SendToPlugins(NetClient& client, WriteFields&& writeFields) {
    const std::shared_ptr<const PluginReceiveHook> current = GetPluginReceiveHook(client);
    const PluginReceiveHook& hook = *current;
    if (!hook)
        return;
    const std::optional<int> entry = GetPacketLength(client, PacketId);
    if (!entry) {
        WarnNoLengthTable(PacketId);
        return;
    }
    const int length = *entry;
    StackDataWriter writer = BeginPacket(PacketId, length, {});
    writer.WriteUInt16BE(SubCommand);
    writeFields(writer);
    if (!SealPacket(writer, length)) {
        Log::Warn(fmt::format("Plug-in list of {} bytes does not fit its length field: not passed on",
                              writer.get_BytesWritten()));
        return;
    }

    // Hooks may rewrite the bytes in place, so they get a copy of their own.
    const std::span<const std::uint8_t> packet = writer.get_BufferWritten();
    auto& pool = ArrayPool<std::uint8_t>::Shared();
    std::vector<std::uint8_t> buffer = pool.Rent(packet.size());
    std::copy(packet.begin(), packet.end(), buffer.begin());
    std::int32_t hookLength = writer.get_BytesWritten();
    writer.Dispose();
    (void)hook(std::span<std::uint8_t>(buffer.data(), packet.size()), hookLength);
    pool.Return(std::move(buffer));
}

} // namespace

void SetPluginReceiveHook(NetClient& client, PluginReceiveHook hook) {
    client.set_PluginReceive(std::move(hook));
}

std::shared_ptr<const PluginReceiveHook> GetPluginReceiveHook(const NetClient& client) {
    return client.get_PluginReceive();
}

void SetPluginSendHook(NetClient& client, PluginSendHook hook) {
    client.set_PluginSend(std::move(hook));
}

std::shared_ptr<const PluginSendHook> GetPluginSendHook(const NetClient& client) {
    return client.get_PluginSend();
}

void Send_ToPlugins_AllSkills(NetClient& client, std::span<const PluginSkill> skills) {
    SendToPlugins(client, [&](StackDataWriter& writer) {
        writer.WriteUInt8(PluginListSkills);
        writer.WriteUInt16BE(static_cast<std::uint16_t>(skills.size()));
        for (const PluginSkill& skill : skills) {
            writer.WriteUInt16BE(skill.index);
            writer.WriteBool(skill.isAction);
            WriteText(writer, skill.name);
        }
    });
}

void Send_ToPlugins_AllSpells(NetClient& client, const PluginSpellSchools& schools) {
    SendToPlugins(client, [&](StackDataWriter& writer) {
        writer.WriteUInt8(PluginListSpells);
        // No school count or numbers: a reader knows each table by position.
        for (std::span<const PluginSpell> school : schools)
            WriteSchool(writer, school);
    });
}

} // namespace NetClientExt
