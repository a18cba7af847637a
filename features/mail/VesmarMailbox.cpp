// VesmarMailbox: applying the server's mail and sending the client's requests.
#include "features/mail/VesmarMailbox.h"

#include <algorithm>

#include "features/notify/VesmarBadges.h"
#include "network/NetClient.h"

namespace {

// Holds the inbox and online lists, applies the server's changes to them and sends the client's
// requests. Changes to a list raise its version, which is how a reader notices them. Requests
// without a client are dropped, while local changes made beforehand remain.
void Send(NetClient* client, std::uint8_t kind, std::uint32_t id, bool withId) {
    if (!client)
        return;
    const std::vector<std::uint8_t> packet = VesmarMessagesPacket::Build(kind, id, withId);
    client->Send(packet);
}

} // namespace

std::int32_t VesmarMailbox::get_Unread() const {
    return std::int32_t(std::count_if(Inbox.begin(), Inbox.end(), [](const Message& m) { return !m.Read; }));
}

void VesmarMailbox::Reset() {
    if (badges_)
        badges_->Clear();
    Inbox.clear();
    Online = {};
    InboxLoaded = OnlineLoaded = DeleteFailed = false;
    // Raised, not set back to zero, so a reader holding an earlier number sees the change.
    ++InboxVersion;
    ++OnlineVersion;
}

void VesmarMailbox::SetInbox(std::vector<Message> messages) {
    Inbox = std::move(messages);
    InboxLoaded = true;
    DeleteFailed = false;
    ++InboxVersion;
}

void VesmarMailbox::SetOnline(std::vector<OnlinePlayer> players) {
    Online = std::move(players);
    OnlineLoaded = true;
    ++OnlineVersion;
}

void VesmarMailbox::Upsert(Message message, bool isNew) {
    // A new message counts as unread whatever its own flag says.
    if (isNew)
        message.Read = false;
    const auto same = std::find_if(Inbox.begin(), Inbox.end(), [&](const Message& m) { return m.Id == message.Id; });
    // A known id is replaced in place and keeps its position; an unknown one goes to the end.
    if (same != Inbox.end())
        *same = std::move(message);
    else
        Inbox.push_back(std::move(message));
    DeleteFailed = false;
    ++InboxVersion;
}

void VesmarMailbox::OnDeleted(std::uint32_t id, bool ok) {
    if (ok) {
        std::erase_if(Inbox, [id](const Message& m) { return m.Id == id; });
        DeleteFailed = false;
    } else {
        DeleteFailed = true;
    }
    // Raised on failure too, since DeleteFailed has changed even though the list has not.
    ++InboxVersion;
}

void VesmarMailbox::RequestInbox(NetClient* client) {
    Send(client, VesmarMessagesPacket::InboxRequest, 0, false);
}

void VesmarMailbox::RequestOnline(NetClient* client) {
    Send(client, VesmarMessagesPacket::OnlineRequest, 0, false);
}

void VesmarMailbox::MarkRead(Message& message, NetClient* client) {
    // An already read message is not reported a second time.
    if (message.Read)
        return;
    message.Read = true;
    ++InboxVersion;
    Send(client, VesmarMessagesPacket::ReadReport, message.Id, true);
}

// Only asks: the message stays in the inbox until OnDeleted confirms it. An earlier failure is
// forgotten at once.
void VesmarMailbox::Delete(const Message& message, NetClient* client) {
    DeleteFailed = false;
    Send(client, VesmarMessagesPacket::DeleteRequest, message.Id, true);
}
