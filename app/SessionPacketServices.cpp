// SessionPacketServices: the running program behind the session and status packet handlers.
#include "app/SessionPacketServices.h"

#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/RegistryLayoutWindows.h"
#include "base/animations/AnimationsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/MultiMapLoader.h"
#include "core/PlatformHelper.h"
#include "core/Utf.h"
#include "game/AudioManager.h"
#include "game/GameActions.h"
#include "packets/PacketHandlers.h"
#include "render/Light.h"
#include "scenes/GameScene.h"
#include "ui/UIManager.h"

namespace {

AudioManager* Audio(GameController& game) {
    // Gives null when the audio service is missing or of another type; the volume and music calls
    // then do nothing.
    return dynamic_cast<AudioManager*>(game.Services().audio.get());
}

} // namespace

Scene* SessionPacketServices::CurrentScene() {
    GameController* game = context_.Game();
    return game ? game->CurrentScene() : nullptr;
}

// Builds the scene and hands it to the controller, which owns it from then on. The result is a
// borrowed pointer, null without a controller, and must not be kept beyond the scene's life.
GameScene* SessionPacketServices::StartGameScene(World& world) {
    GameController* game = context_.Game();
    if (!game)
        return nullptr;
    std::unique_ptr<GameScene> scene = MakeGameScene(world);
    // Taken before the move, which leaves the unique pointer empty.
    GameScene* made = scene.get();
    game->SetScene(std::move(scene));
    return made;
}

// Only builds the scene; nothing is put into the controller. It works without a controller too,
// and the scene then gets no audio manager.
std::unique_ptr<GameScene> SessionPacketServices::MakeGameScene(World& world) {
    GameController* game = context_.Game();
    auto scene = std::make_unique<GameScene>(world, host_, context_.Hold(), game ? Audio(*game) : nullptr);
    // The container's light cache, looked up each time: it is made again with the device.
    scene->Lights().LightTextures = [&context = context_](std::uint32_t id) {
        GameController* controller = context.Game();
        ::Light* lights = controller ? controller->Container().Light.get() : nullptr;
        return lights ? lights->GetLight(id) : SpriteInfo{};
    };
    return scene;
}

void SessionPacketServices::StartLoginScene(World&) {
    GameController* game = context_.Game();
    if (!game)
        return;
    // When no login scene is made, the present scene stays in place.
    if (std::unique_ptr<Scene> scene = game->Services().scenes->CreateLoginScene())
        game->SetScene(std::move(scene));
}

void SessionPacketServices::SetWindowTitle(const std::u16string& title) {
    // The title comes as UTF-16 and the controller is given UTF-8.
    if (GameController* game = context_.Game())
        game->SetWindowTitle(Utf::ToUtf8(title));
}

void SessionPacketServices::UpdateMusicVolume() {
    GameController* game = context_.Game();
    if (AudioManager* audio = game ? Audio(*game) : nullptr)
        audio->UpdateCurrentMusicVolume(false);
}

void SessionPacketServices::PlayDeathMusic() {
    GameController* game = context_.Game();
    if (AudioManager* audio = game ? Audio(*game) : nullptr)
        audio->PlayMusic(AudioManager::DeathMusicIndex, true);
}

void SessionPacketServices::RebuildBodyConversion(std::uint32_t mask) {
    // The files and their animations are checked one after the other; if either is missing the
    // mask is dropped and is not remembered for later.
    const EOFileManager* files = context_.Files();
    if (AnimationsLoader* animations = files ? files->get_Animations() : nullptr)
        animations->ProcessBodyConvDef(static_cast<BodyConvFlags>(mask));
}

std::uint32_t SessionPacketServices::ProtocolFlags() {
    GameController* game = context_.Game();
    return game ? game->Container().ClientFlags : 0;
}

bool SessionPacketServices::HasMapImage(std::int32_t facet, bool facetForm) {
    const EOFileManager* files = context_.Files();
    const MultiMapLoader* images = files ? files->get_MapImages() : nullptr;
    if (!images)
        return false;
    // A facet without its own picture falls back to the world map, as the map window does.
    return (facetForm && images->HasFacet(facet)) || images->get_RleFile() != nullptr;
}

SkillsLoader* SessionPacketServices::SkillDefinitions() {
    const EOFileManager* files = context_.Files();
    return files ? files->get_Skills() : nullptr;
}

Platform::Rectangle SessionPacketServices::ClientBounds() {
    GameController* game = context_.Game();
    // Without a controller the answer is a 640 by 480 area, not an empty one, so layout sums still
    // have a real size to work with.
    return game ? game->get_ClientBounds() : Platform::Rectangle{0, 0, 640, 480};
}

void SessionPacketServices::OpenWebPage(std::string_view address) {
    PlatformHelper::LaunchBrowser(address);
}

// Without a controller the action is discarded and never runs, so callers can't rely on it for
// cleanup.
void SessionPacketServices::EnqueueAction(std::uint32_t delayMs, std::function<void()> action) {
    if (GameController* game = context_.Game())
        game->EnqueueAction(delayMs, std::move(action));
}

void SessionPacketServices::RestoreSavedWindows(World& world) {
    GameController* game = context_.Game();
    // The restore needs the concrete UIManager, so a missing controller or a window service of
    // another type skips it entirely.
    auto* manager = game ? dynamic_cast<UIManager*>(game->Services().windows.get()) : nullptr;
    if (manager)
        RegistryLayoutWindows::Restore(world, *manager, context_.Handlers().Windows());
}
