// VesmarMail: applying the mail sub-command.
#include "features/mail/VesmarMail.h"

#include "features/mail/VesmarMailbox.h"
#include "features/mail/VesmarWindows.h"
#include "game/World.h"
#include "network/NetClientExtChat.h"
#include "ui/IVesmarToasts.h"

// Passes each mail order on to the part that carries it out. List changes go straight to the
// mailbox, which must outlive this object because it is held by reference; toasts, chat and
// windows go through collaborators that may be absent.
VesmarMail::VesmarMail(VesmarMailbox& mailbox, std::shared_ptr<IVesmarToasts> toasts,
                       std::function<VesmarHotbar*()> hotbar)
    : mailbox_(mailbox), toasts_(std::move(toasts)), hotbar_(std::move(hotbar)) {}

void VesmarMail::SetInbox(std::vector<VesmarMessagesPacket::Message> messages) {
    mailbox_.SetInbox(std::move(messages));
}

void VesmarMail::Upsert(VesmarMessagesPacket::Message message, bool isNew) {
    mailbox_.Upsert(std::move(message), isNew);
}

void VesmarMail::OnDeleted(std::uint32_t id, bool ok) {
    mailbox_.OnDeleted(id, ok);
}

void VesmarMail::SetOnline(std::vector<VesmarMessagesPacket::OnlinePlayer> players) {
    mailbox_.SetOnline(std::move(players));
}

void VesmarMail::Toast(World& world, const std::u16string& text, const std::u16string& key) {
    if (toasts_)
        toasts_->Show(world, text, key, 0, 0);
}

void VesmarMail::OpenChat(World& world) {
    NetClientExt::Send_OpenChat(world.Net(), u"");
    // Set from outside after construction; calling it while empty would throw, so the join is then
    // sent without opening a window.
    if (OpenComms)
        OpenComms(world);
}

void VesmarMail::OpenWindow(World& world, std::uint8_t window) {
    // The hotbar is asked for at each order, not stored, so the current one is used.
    VesmarWindows::Open(world, window, hotbar_ ? hotbar_() : nullptr);
}
