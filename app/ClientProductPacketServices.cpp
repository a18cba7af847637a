// ClientProductPacketServices: the shard's features behind the packet handlers.
#include "app/ClientProductPacketServices.h"

#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "features/VesmarFeatures.h"
#include "features/boss/VesmarBossPacket.h"
#include "features/house/VesmarHousePacket.h"
#include "features/house/VesmarLightningPacket.h"
#include "features/mail/VesmarMail.h"
#include "features/mail/VesmarMembersPacket.h"
#include "features/maps/VesmarMapMarkersPacket.h"
#include "features/misc/VesmarRestartGump.h"
#include "features/notify/VesmarNotifyPacket.h"
#include "features/pets/VesmarPetsPacket.h"
#include "features/skills/VesmarSkillsPacket.h"
#include "features/store/VesmarStoreGump.h"
#include "features/voice/VesmarVoicePacket.h"
#include "config/FrameClock.h"
#include "game/World.h"
#include "login/VesmarUpdatePacket.h"
#include "network/NetClient.h"
#include "packets/ExtendedPackets.h"
#include "ui/IVesmarToasts.h"
#include "ui/UIManager.h"

ClientProductPacketServices::ClientProductPacketServices(std::shared_ptr<VesmarFeatures> features,
                                                         std::shared_ptr<IVesmarToasts> toasts)
    : features_(std::move(features)),
      toasts_(toasts ? std::move(toasts) : std::make_shared<NullVesmarToasts>()),
      assistant_(std::make_shared<VesmarAssistantPacket::Receiver>()),
      mail_(std::make_unique<VesmarMail>(features_->Mailbox, toasts_, [features = features_.get()] {
          return features->Hotbar.get();
      })) {}

ClientProductPacketServices::~ClientProductPacketServices() = default;

void ClientProductPacketServices::set_AssistantReceiver(
    std::shared_ptr<VesmarAssistantPacket::Receiver> receiver) {
    assistant_ = receiver ? std::move(receiver) : std::make_shared<VesmarAssistantPacket::Receiver>();
}

void ClientProductPacketServices::NoteDamage(World& world, Entity& object) {
    if (noteDamage_)
        noteDamage_(world, object);
}

void ClientProductPacketServices::ResetMailbox() {
    features_->Mailbox.Reset();
}

void ClientProductPacketServices::RequestMailInbox(World& world) {
    features_->Mailbox.RequestInbox(&world.Net());
}

void ClientProductPacketServices::EnsureHello(World& world) {
    features_->Channel.EnsureHello(world.Net(), [this] { ResetMailbox(); });
}

void ClientProductPacketServices::SendHello(World& world) {
    features_->Channel.SendHello(world.Net());
}

void ClientProductPacketServices::ClearHouse() {
    features_->House.Clear();
}

bool ClientProductPacketServices::AnswerShopMenu(World& world, const PopupMenuData& menu) {
    return features_->Shop->Switch.TryAnswer(world, menu);
}

void ClientProductPacketServices::ResetLoginState(World& world, Camera& camera) {
    features_->Quest.ShownMarks.clear();
    features_->Craft.set_LastPosition(std::nullopt);
    features_->Tutorial.Reset();
    features_->ViewRange.Forget();
    features_->ViewRange.Update(world, camera);
}

void ClientProductPacketServices::ClearBossState() {
    features_->Boss.Clear();
}

void ClientProductPacketServices::ResetStore(World& world) {
    features_->Store->Reset();
    VesmarStorePacket::Send(&world.Net(), VesmarStorePacket::Frame(1, 0));
}

void ClientProductPacketServices::NoteSkillStart(std::uint32_t serial, std::int32_t skill, float value) {
    features_->Skills.NoteStart(serial, skill, value);
}

void ClientProductPacketServices::set_Quests(std::function<void(World&, const VesmarQuestPacket::Window&)> show,
                                             VesmarTutorialPacket::Resolver resolve) {
    showQuest_ = std::move(show);
    resolveQuest_ = std::move(resolve);
}

void ClientProductPacketServices::OnQuestPacket(World& world, std::span<const std::uint8_t> body) {
    VesmarQuestPacket::OnPacket(world, body, features_->QuestMarks, resolveQuest_, showQuest_);
}

void ClientProductPacketServices::OnTutorialPacket(World& world, std::span<const std::uint8_t> body) {
    VesmarTutorialPacket::OnPacket(world, body, features_->Tutorial, *toasts_, resolveQuest_,
                                   // The run's connection outlives the world of this login.
                                   [net = &world.Net()](std::vector<std::uint8_t> press) { net->Send(press); });
}

void ClientProductPacketServices::RegisterReceivers(ExtendedPackets& extended,
                                                    std::shared_ptr<ClientProductPacketServices> services,
                                                    VesmarUpdateReceiver& updates, VesmarSky& sky) {
    using Body = std::span<const std::uint8_t>;
    extended.AddProductSubCommand(VesmarMapMarkersPacket::SubCommand, [services](World&, Body body) {
        VesmarMapMarkersPacket::OnPacket(services->Features().MapMarkers, body);
    });
    extended.AddProductSubCommand(VesmarLightningPacket::SubCommand, [&sky](World& world, Body body) {
        VesmarLightningPacket::OnPacket(sky, world, body);
    });
    extended.AddProductSubCommand(VesmarHousePacket::SubCommand, [services](World&, Body body) {
        VesmarHousePacket::OnPacket(services->Features().House, body);
    });
    extended.AddProductSubCommand(VesmarNotifyPacket::SubCommand, [services](World& world, Body body) {
        VesmarNotifyPacket::OnPacket(world, services->Toasts(), services->Features().Badges, body);
    });
    extended.AddProductSubCommand(VesmarAssistantPacket::SubCommand, [services](World& world, Body body) {
        VesmarAssistantPacket::OnPacket(services->AssistantReceiver(), &world, body);
    });
    extended.AddProductSubCommand(VesmarVoicePacket::SubCommand, [services](World&, Body body) {
        if (const std::shared_ptr<VesmarVoice>& voice = services->Features().Voice)
            VesmarVoicePacket::OnPacket(*voice, body);
    });
    extended.AddProductSubCommand(VesmarQuestPacket::SubCommand, [services](World& world, Body body) {
        services->OnQuestPacket(world, body);
    });
    extended.AddProductSubCommand(VesmarCraftPacket::SubCommand, [services](World& world, Body body) {
        VesmarCraftPacket::OnPacket(world, body, services->Craft());
    });
    extended.AddProductSubCommand(VesmarTutorialPacket::SubCommand, [services](World& world, Body body) {
        services->OnTutorialPacket(world, body);
    });
    extended.AddProductSubCommand(VesmarSkillsPacket::SubCommand, [services](World&, Body body) {
        VesmarSkillsPacket::OnPacket(services->Features().Skills, body);
    });
    extended.AddProductSubCommand(VesmarMessagesPacket::SubCommand, [services](World& world, Body body) {
        VesmarMessagesPacket::OnPacket(world, body, services->Mail());
    });
    // Members the shard can't tell are dropped without a word; the last ones stay until they expire.
    extended.AddProductSubCommand(VesmarMembersPacket::SubCommand, [services](World&, Body body) {
        if (const auto members = VesmarMembersPacket::Parse(body); members && !members->empty())
            services->Features().Members.Set(*members, FrameClock::Now);
    });
    extended.AddProductSubCommand(VesmarShopGold::SubCommand, [services](World& world, Body body) {
        services->Features().Shop->OnGoldPacket(world, body);
    });
    extended.AddProductSubCommand(VesmarPetsPacket::SubCommand, [services](World&, Body body) {
        VesmarPetsPacket::OnPacket(services->Features().Pets, body);
    });
    extended.AddProductSubCommand(VesmarBossPacket::SubCommand, [services](World& world, Body body) {
        VesmarFeatures& features = services->Features();
        VesmarBossPacket::OnPacket(world, features.Boss, body, FrameClock::Now, features.ShowBossBars);
    });
    // The store; a Pix just paid is told by a toast unless the store window shows it.
    extended.AddProductSubCommand(VesmarStorePacket::SubCommand, [services](World& world, Body body) {
        VesmarStorePacket::OnPacket(*services->Features().Store, body, [&] {
            const UIManager* windows = services->Windows();
            if (!windows || !windows->GetGump<VesmarStoreGump>())
                services->Toasts().Show(world, Vesmar::Text(u"Payment confirmed. Thank you!", u"Pagamento confirmado. Obrigado!"),
                                        u"store-paid", 0, 0);
        });
    });
    // The restart notice: one byte, 0 when missing, which closes it.
    extended.AddProductSubCommand(VesmarRestartGump::SubCommand, [services](World& world, Body body) {
        if (UIManager* windows = services->Windows())
            VesmarRestartGump::OnNotice(world, *windows, body.empty() ? 0 : body[0]);
    });
    extended.AddProductSubCommand(VesmarUpdatePacket::SubCommand, [&updates](World&, Body body) {
        VesmarUpdatePacket::OnPacket(updates, body);
    });
}
