// Packets for the assistant plug-ins only: the client's skill and spell lists (0xBF sub-command 0xBEEF).
//
// These never go to the server, the send queue or the packet log: they are
// handed to the plug-in host's receive path as if the server had sent them.
// The host fills its connection's slot below when it starts; until then (or
// without any plug-in host) the builders do nothing.
//
// Texts are a 16-bit count of UTF-16 code units followed by the units,
// big-endian, without terminator.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "network/NetClient.h"

namespace NetClientExt {

// The plug-in host's receive path: the packet from its first byte and its
// length, which a hook may shorten. Answers false when a hook refused it;
// the builders ignore both the answer and any change to the bytes.
using PluginReceiveHook = NetClient::PluginReceive;

// Installs the connection's receive path (an empty function removes it). Safe from any thread.
void SetPluginReceiveHook(NetClient& client, PluginReceiveHook hook);
// The connection's receive path now (never null; empty without a host). The
// packet dispatcher offers every server packet to it; a caller keeps the
// copy while it calls, so a hook may replace itself meanwhile.
std::shared_ptr<const PluginReceiveHook> GetPluginReceiveHook(const NetClient& client);

// The plug-ins' send filter: may rewrite and shorten the packet; false drops
// it. The connection's send hook calls it for every packet not sent past the
// plug-ins. Installed by the plug-in host; empty passes everything.
using PluginSendHook = NetClient::PluginSend;
void SetPluginSendHook(NetClient& client, PluginSendHook hook);
std::shared_ptr<const PluginSendHook> GetPluginSendHook(const NetClient& client);

// One skill of the skill loader's name-sorted list.
struct PluginSkill {
    std::uint16_t index = 0; // the loader's number, from 0
    bool isAction = false;
    std::u16string name; // the display name
};

// One spell of a school table.
struct PluginSpell {
    std::uint16_t index = 0; // its key in the school's table, from 1
    std::u16string name;
    std::u16string powerWords; // empty when none
    std::vector<std::int32_t> reagents;
    std::int32_t manaCost = 0;
    std::int32_t minSkill = 0;
    std::int32_t targetKind = 0;
};

// The seven school tables in the order the list carries them; each table in
// ascending index order. Mysticism is not part of the list.
enum class PluginSpellSchool {
    Magery,
    Necromancy,
    Bushido,
    Ninjitsu,
    Chivalry,
    Spellweaving,
    Mastery,
    Count
};
using PluginSpellSchools =
    std::array<std::span<const PluginSpell>, static_cast<std::size_t>(PluginSpellSchool::Count)>;

// Kind byte of the two lists.
constexpr std::uint8_t PluginListSpells = 0x00;
constexpr std::uint8_t PluginListSkills = 0x01;

// The connection gives only the length-table entry of 0xBF.
void Send_ToPlugins_AllSkills(NetClient& client, std::span<const PluginSkill> skills);
void Send_ToPlugins_AllSpells(NetClient& client, const PluginSpellSchools& schools);

} // namespace NetClientExt
