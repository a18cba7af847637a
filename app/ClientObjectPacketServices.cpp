// ClientObjectPacketServices: the object packets' calls routed to the game's own managers.
#include "app/ClientObjectPacketServices.h"

#include "game/AudioManager.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/TargetFlags.h"
#include "game/TargetingKind.h"
#include "game/World.h"
#include "game/managers/MessageManager.h"
#include "game/managers/TargetManager.h"
#include "scenes/GameScene.h"
#include "scenes/Weather.h"
#include "ui/UIManager.h"

namespace {

constexpr std::int32_t SystemTextKind = 1;

} // namespace

ClientObjectPacketServices::ClientObjectPacketServices(std::function<const ClilocLoader*()> clilocs,
                                                       std::shared_ptr<AudioManager> audio,
                                                       std::function<ItemHold&()> hold, VesmarSky* sky)
    : clilocs_(std::move(clilocs)), audio_(std::move(audio)), hold_(std::move(hold)), sky_(sky) {}

ItemHold& ClientObjectPacketServices::Hold() {
    return hold_ ? hold_() : GameActions::Windows().get_ItemHold();
}

VesmarSky& ClientObjectPacketServices::Sky() {
    return sky_ ? *sky_ : ownSky_;
}

void ClientObjectPacketServices::SingleClick(World& world, std::uint32_t serial) {
    GameActions::SingleClick(world, serial);
}

void ClientObjectPacketServices::RequestMobileStatus(World& world, std::uint32_t serial) {
    GameActions::RequestMobileStatus(world, serial);
}

void ClientObjectPacketServices::SetTargeting(World& world, std::uint8_t kind, std::uint32_t cursorId,
                                              std::uint8_t flags) {
    world.TargetManager->SetTargeting(TargetingKind(kind), cursorId, TargetFlags(flags));
}

void ClientObjectPacketServices::SetTargetingMulti(World& world, std::uint32_t cursorId,
                                                   std::uint16_t graphic, std::uint16_t x, std::uint16_t y,
                                                   std::uint16_t z, std::uint16_t hue) {
    world.TargetManager->SetTargetingMulti(cursorId, graphic, x, y, z, hue);
}

const ClilocLoader* ClientObjectPacketServices::Clilocs() const {
    return clilocs_ ? clilocs_() : nullptr;
}

void ClientObjectPacketServices::PlaySound(std::int32_t index) {
    if (audio_)
        audio_->PlaySound(index);
}

void ClientObjectPacketServices::PlaySoundWithDistance(World& world, std::int32_t index, std::int32_t x,
                                                       std::int32_t y) {
    if (audio_)
        audio_->PlaySoundWithDistance(world, index, x, y);
}

void ClientObjectPacketServices::PlayMusic(std::int32_t index) {
    if (audio_)
        audio_->PlayMusic(index, false, false);
}

void ClientObjectPacketServices::StopMusic() {
    if (audio_)
        audio_->StopMusic();
}

void ClientObjectPacketServices::ShowSystemMessage(World& world, const std::u16string& text,
                                                   std::uint16_t hue, std::uint8_t font) {
    world.MessageManager->HandleMessage(nullptr, text, u"", hue, MessageType::System, font, SystemTextKind,
                                        false, u"");
}

void ClientObjectPacketServices::OnServerTarget(World& world) {
    if (HotbarTarget)
        HotbarTarget(world);
}

void ClientObjectPacketServices::ForgetSavedPosition(std::uint32_t key) {
    if (UIManager* manager = windows_ ? windows_() : nullptr)
        manager->SavedPositions.erase(key);
}

void ClientObjectPacketServices::OnPlayerPlaced(World& world) {
    GameScene* scene = scene_ ? scene_() : nullptr;
    if (!scene)
        return;
    if (VesmarSky::Bench.off && world.Weather)
        world.Weather->Reset();
    scene->WorldList().UpdateDrawPosition = true;
}
