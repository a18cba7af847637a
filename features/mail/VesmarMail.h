// VesmarMail: where the mail sub-command lands in the running client: the mailbox, the new-mail
// toast, the communication window on the shard's open-chat order and the windows it may order open.
#pragma once

#include <functional>
#include <memory>

#include "features/channel/VesmarMessagesPacket.h"

class IVesmarToasts;
class VesmarHotbar;
class VesmarMailbox;

// Main thread.
class VesmarMail final : public VesmarMessagesPacket::Receiver {
public:
    // `hotbar` gives the run's hotbars (none: the order to show them does nothing).
    VesmarMail(VesmarMailbox& mailbox, std::shared_ptr<IVesmarToasts> toasts,
               std::function<VesmarHotbar*()> hotbar);

    void SetInbox(std::vector<VesmarMessagesPacket::Message> messages) override;
    void Upsert(VesmarMessagesPacket::Message message, bool isNew) override;
    void OnDeleted(std::uint32_t id, bool ok) override;
    void SetOnline(std::vector<VesmarMessagesPacket::OnlinePlayer> players) override;
    // The automatic lifetime, the plain style; the key replaces a queued toast of the same message.
    void Toast(World& world, const std::u16string& text, const std::u16string& key) override;
    // Joins the game's chat with no name, then the communication window opens on its last tab.
    void OpenChat(World& world) override;
    void OpenWindow(World& world, std::uint8_t window) override;

    // The communication window's opening; the production wiring sets it with the window manager.
    std::function<void(World&)> OpenComms;

private:
    VesmarMailbox& mailbox_;
    std::shared_ptr<IVesmarToasts> toasts_;
    std::function<VesmarHotbar*()> hotbar_;
};
