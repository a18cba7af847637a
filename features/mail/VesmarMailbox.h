// VesmarMailbox: the player's mail on the shard and the list of players online, as the server sent
// them on this connection, with the requests, read reports and deletions the client sends back.
#pragma once

#include <cstdint>
#include <vector>

#include "features/channel/VesmarMessagesPacket.h"

class NetClient;
class VesmarBadges;

// Main thread. The requests go to the connection given; none sends nothing.
class VesmarMailbox {
public:
    using Message = VesmarMessagesPacket::Message;
    using OnlinePlayer = VesmarMessagesPacket::OnlinePlayer;

    // The badges that a new connection clears; none: no badges.
    explicit VesmarMailbox(VesmarBadges* badges = nullptr) : badges_(badges) {}

    // In the order received; the window sorts for display.
    std::vector<Message> Inbox;
    std::vector<OnlinePlayer> Online;
    // Raised on every change: the windows rebuild only when these move.
    std::int32_t InboxVersion = 0;
    std::int32_t OnlineVersion = 0;
    // A list has arrived since the last reset (an empty list is not one not yet sent).
    bool InboxLoaded = false;
    bool OnlineLoaded = false;
    // The server refused the last deletion.
    bool DeleteFailed = false;

    std::int32_t get_Unread() const;
    // A new connection: no mail, no online list, no badges.
    void Reset();
    void SetInbox(std::vector<Message> messages);
    void SetOnline(std::vector<OnlinePlayer> players);
    // Replaces the first message with its id in place, else appends it; a new one is unread
    // whatever the server says.
    void Upsert(Message message, bool isNew);
    void OnDeleted(std::uint32_t id, bool ok);

    void RequestInbox(NetClient* client);
    void RequestOnline(NetClient* client);
    // Marks it read here at once, and tells the server the first time.
    void MarkRead(Message& message, NetClient* client);
    // The message stays until the server's answer.
    void Delete(const Message& message, NetClient* client);

private:
    VesmarBadges* badges_;
};
