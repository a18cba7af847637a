// ChatManager: the chat state of one login: the announced channels, the channel the player is in
// with its members, the channel log and the private conversations.
//
// The chat packet handlers and the communication window change it; every change raises
// ChangeCount, which the windows compare to know when to refresh. Main thread only.
#pragma once

#include "game/managers/ChatChannel.h"
#include "game/managers/ChatConversations.h"
#include "game/managers/ChatLog.h"
#include "game/managers/ChatMember.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class World;

class ChatManager {
public:
    // The server's notices, looked up by message code minus 1.
    static constexpr std::int32_t MessageCount = 41;

    explicit ChatManager(World& world);
    ChatManager(const ChatManager&) = delete;
    ChatManager& operator=(const ChatManager&) = delete;

    void Touch();
    // Replaces every member of exactly that name.
    void AddMember(std::u16string_view name, std::uint16_t type);
    void RemoveMember(std::u16string_view name);
    void AddLine(ChatLineKind kind, std::optional<std::u16string> sender, std::u16string text);
    // A private line from the server; gives the text to show in the game's message output.
    std::u16string AddPrivate(std::u16string_view sender, std::u16string_view text,
                              std::u16string_view recipient);
    // The server closed chat: the channel state goes, logs and conversations stay.
    void Reset();
    // The notice `index` in the interface language; empty outside the table. "%1" and "%2" stay
    // for the caller to fill.
    static std::u16string GetMessage(std::int32_t index);
    void AddChannel(std::u16string_view name, bool hasPassword);
    // Leaves the current channel when the name is empty or names it (ignoring letter case).
    void LeftChannel(std::u16string_view name);

    World& world;
    // By exact name.
    std::map<std::u16string, ChatChannel> Channels;
    // Empty when in none.
    std::u16string CurrentChannel;
    // The chat name the server accepted.
    std::u16string ChatName;
    std::vector<ChatMember> Members;
    // Channel lines, notices, and private lines that found no conversation.
    ChatLog Log;
    ChatConversations Conversations;
    std::uint32_t ChangeCount = 0;
    // 0 chat off, 1 chat on, 2 the server asks for a chat name.
    std::uint8_t Status = 0;
    // The server's locked features allow chat.
    bool IsEnabled = false;
};
