// SessionPacketServices: the running program behind the session and status packet handlers.
#include "app/SessionPacketServices.h"

#include "app/Client.h"
#include "app/GameController.h"
#include "base/animations/AnimationsLoader.h"
#include "core/PlatformHelper.h"
#include "core/Utf.h"
#include "base/files/EOFileManager.h"
#include "game/AudioManager.h"
#include "game/GameActions.h"
#include "render/Light.h"
#include "scenes/GameScene.h"

namespace {

AudioManager* Audio(GameController& game) {
    return dynamic_cast<AudioManager*>(game.Services().audio.get());
}

} // namespace

Scene* SessionPacketServices::CurrentScene() {
    GameController* game = Client::get_Game();
    return game ? game->CurrentScene() : nullptr;
}

GameScene* SessionPacketServices::StartGameScene(World& world) {
    GameController* game = Client::get_Game();
    if (!game)
        return nullptr;
    std::unique_ptr<GameScene> scene = MakeGameScene(world);
    GameScene* made = scene.get();
    game->SetScene(std::move(scene));
    return made;
}

std::unique_ptr<GameScene> SessionPacketServices::MakeGameScene(World& world) {
    GameController* game = Client::get_Game();
    auto scene = std::make_unique<GameScene>(world, host_, GameActions::Windows().get_ItemHold(),
                                             game ? Audio(*game) : nullptr);
    // The container's light cache, looked up each time: it is made again with the device.
    scene->LightTextures = [](std::uint32_t id) {
        GameController* controller = Client::get_Game();
        ::Light* lights = controller ? controller->Container().Light.get() : nullptr;
        return lights ? lights->GetLight(id) : SpriteInfo{};
    };
    return scene;
}

void SessionPacketServices::StartLoginScene(World&) {
    GameController* game = Client::get_Game();
    if (!game)
        return;
    if (std::unique_ptr<Scene> scene = game->Services().scenes->CreateLoginScene())
        game->SetScene(std::move(scene));
}

void SessionPacketServices::SetWindowTitle(const std::u16string& title) {
    if (GameController* game = Client::get_Game())
        game->SetWindowTitle(Utf::ToUtf8(title));
}

void SessionPacketServices::UpdateMusicVolume() {
    GameController* game = Client::get_Game();
    if (AudioManager* audio = game ? Audio(*game) : nullptr)
        audio->UpdateCurrentMusicVolume(false);
}

void SessionPacketServices::PlayDeathMusic() {
    GameController* game = Client::get_Game();
    if (AudioManager* audio = game ? Audio(*game) : nullptr)
        audio->PlayMusic(AudioManager::DeathMusicIndex, true);
}

void SessionPacketServices::RebuildBodyConversion(std::uint32_t mask) {
    GameController* game = Client::get_Game();
    const EOFileManager* files = game ? game->Container().FileManager.get() : nullptr;
    if (AnimationsLoader* animations = files ? files->get_Animations() : nullptr)
        animations->ProcessBodyConvDef(static_cast<BodyConvFlags>(mask));
}

SkillsLoader* SessionPacketServices::SkillDefinitions() {
    GameController* game = Client::get_Game();
    const EOFileManager* files = game ? game->Container().FileManager.get() : nullptr;
    return files ? files->get_Skills() : nullptr;
}

Platform::Rectangle SessionPacketServices::ClientBounds() {
    GameController* game = Client::get_Game();
    return game ? game->get_ClientBounds() : ISessionPacketServices::ClientBounds();
}

void SessionPacketServices::OpenWebPage(std::string_view address) {
    PlatformHelper::LaunchBrowser(address);
}

void SessionPacketServices::EnqueueAction(std::uint32_t delayMs, std::function<void()> action) {
    if (GameController* game = Client::get_Game())
        game->EnqueueAction(delayMs, std::move(action));
}
