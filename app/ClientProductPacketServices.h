// ClientProductPacketServices: the running program behind the shard's own features as the packet
// handlers reach them: the hello over the world's connection, the house, and the receivers of the
// product sub-commands of 0xBF (the assistant's rules and notices and the voice token among them).
#pragma once

#include <functional>
#include <memory>

#include "assistant/VesmarAssistantPacket.h"
#include "features/craft/VesmarCraftPacket.h"
#include "features/quests/VesmarQuestPacket.h"
#include "packets/IProductPacketServices.h"

class ExtendedPackets;
class IVesmarToasts;
class VesmarMail;
class UIManager;
class VesmarSky;
class VesmarUpdateReceiver;
struct VesmarFeatures;

class ClientProductPacketServices : public IProductPacketServices {
public:
    // No toasts: they show nothing.
    explicit ClientProductPacketServices(std::shared_ptr<VesmarFeatures> features,
                                         std::shared_ptr<IVesmarToasts> toasts = {});
    ~ClientProductPacketServices() override;

    // The hello goes over the world's connection, the run's one.
    void EnsureHello(World& world) override;
    void SendHello(World& world) override;
    // A new connection starts without mail, online list or badges.
    void ResetMailbox() override;
    // The login's inbox request over the world's connection.
    void RequestMailInbox(World& world) override;
    void ClearHouse() override;
    // A vendor menu the product vendor window's tab asked for.
    bool AnswerShopMenu(World& world, const PopupMenuData& menu) override;
    // A completed login forgets the quest marks shown on the world map, the crafting window's place and
    // the tutorial's step.
    void ResetLoginState(World& world, Camera& camera) override;
    void ClearBossState() override;
    // World entry: the store forgets what it held and asks for its state.
    void ResetStore(World& world) override;
    // The first full skill list's values, for the skills window's gains.
    void NoteSkillStart(std::uint32_t serial, std::int32_t skill, float value) override;

    // One receiver per product sub-command that has an owner; the others stay unhandled. The
    // receivers keep the services alive for as long as the table holds them; the update receiver
    // and the sky (the game context's) outlive the table.
    static void RegisterReceivers(ExtendedPackets& extended,
                                  std::shared_ptr<ClientProductPacketServices> services,
                                  VesmarUpdateReceiver& updates, VesmarSky& sky);

    VesmarFeatures& Features() { return *features_; }
    // Where the mail sub-command lands; its communication window is set by the comms wiring.
    VesmarMail& Mail() { return *mail_; }
    IVesmarToasts& Toasts() { return *toasts_; }
    const std::shared_ptr<IVesmarToasts>& SharedToasts() const { return toasts_; }
    // Damage to the player or the player's target reaches the update watcher.
    void NoteDamage(World& world, Entity& object) override;
    void set_NoteDamage(std::function<void(World&, Entity&)> note) { noteDamage_ = std::move(note); }
    // Who gets the shard's assistant rules and notices (sub-command 0x5241); until the assistant's
    // controller takes them, a receiver that does nothing. None puts that one back.
    VesmarAssistantPacket::Receiver& AssistantReceiver() { return *assistant_; }
    void set_AssistantReceiver(std::shared_ptr<VesmarAssistantPacket::Receiver> receiver);
    // Where a quest window goes and what resolves the quests' localized texts; until set, quest
    // windows show nothing and their texts stay plain (the marks are kept either way).
    void set_Quests(std::function<void(World&, const VesmarQuestPacket::Window&)> show,
                    VesmarTutorialPacket::Resolver resolve);
    void OnQuestPacket(World& world, std::span<const std::uint8_t> body);
    // The tutorial's steps and toasts, its texts resolved like the quests'; its presses go out over
    // the world's connection.
    void OnTutorialPacket(World& world, std::span<const std::uint8_t> body);
    // Where the craft books, maker's mark questions and progress go; until set, nothing shows.
    void set_Craft(VesmarCraftPacket::Receiver receiver) { craft_ = std::move(receiver); }
    const VesmarCraftPacket::Receiver& Craft() const { return craft_; }
    // The windows the restart notice opens in; none shows nothing.
    void set_Windows(std::function<UIManager*()> windows) { windows_ = std::move(windows); }
    UIManager* Windows() const { return windows_ ? windows_() : nullptr; }

private:
    std::shared_ptr<VesmarFeatures> features_;
    std::shared_ptr<IVesmarToasts> toasts_;
    std::shared_ptr<VesmarAssistantPacket::Receiver> assistant_;
    std::unique_ptr<VesmarMail> mail_;
    std::function<void(World&, const VesmarQuestPacket::Window&)> showQuest_;
    VesmarTutorialPacket::Resolver resolveQuest_;
    std::function<UIManager*()> windows_;
    std::function<void(World&, Entity&)> noteDamage_;
    VesmarCraftPacket::Receiver craft_;
};
