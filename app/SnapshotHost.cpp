// SnapshotHost: the running game as the snapshot harness sees it.
#include "app/SnapshotHost.h"

#include <chrono>
#include <cstdlib>

#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/SnapshotScenes.h"
#include "features/VesmarFeatures.h"
#include "login/LoginScene.h"
#include "packets/ISessionPacketServices.h"
#include "packets/PacketHandlers.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

// Creates the snapshot harness when the environment asks for it, and answers the harness's
// questions and orders from the running game. CreateHarness returns null if VESMAR_SNAPSHOT is
// unset or empty, so a normal run has no harness. Otherwise it makes the scenes, then the harness
// with a host over them, and finally ties the scenes back to the harness. The host looks up game
// and features at each call, because either may be gone by then; both ways of ending the run first
// tell the scenes.
std::shared_ptr<ISnapshot> SnapshotHost::CreateHarness(GameContext& context,
                                                       std::weak_ptr<VesmarFeatures> features,
                                                       std::weak_ptr<UIManager> windows) {
    const char* folder = std::getenv("VESMAR_SNAPSHOT");
    if (folder == nullptr || *folder == '\0')
        return nullptr;
    // Its scenes place their windows for the harness's picture size, past the client area at times.
    if (const std::shared_ptr<UIManager> manager = windows.lock())
        manager->set_KeepsWindowsInClient(false);
    // Features is copied here and moved only in the host's construction below; the scenes have to
    // be made first.
    const std::shared_ptr<VesmarSnapshotScenes> scenes = SnapshotScenes::Create(context, features, windows);
    auto harness = std::make_shared<VesmarSnapshot>(
        VesmarSnapshotSettings::StaticInit(
            [&scenes](VesmarSnapshotSettings& settings) { VesmarSnapshotScenes::Install(settings, scenes); }),
        std::make_shared<SnapshotHost>(context, std::move(features), scenes));
    // Weak, because the harness is given the host and the host keeps the scenes; a shared pointer
    // back would form a ring that is never freed.
    scenes->FakeInGame = [weak = std::weak_ptr<VesmarSnapshot>(harness)](World& world) {
        if (const std::shared_ptr<VesmarSnapshot> owner = weak.lock())
            owner->FakeInGame(world);
    };
    return harness;
}

void SnapshotHost::SetQuestMarks(const std::vector<std::pair<uint32_t, uint8_t>>& marks) {
    if (const std::shared_ptr<VesmarFeatures> features = features_.lock())
        features->QuestMarks.Replace(marks);
}

ISnapshotHost::SceneState SnapshotHost::CurrentSceneState() {
    const Scene* scene = context_.CurrentScene();
    // A scene that is still loading or already destroyed counts as Other, so the harness sees
    // Login or Game only for a usable scene.
    if (!scene || !scene->IsLoaded() || scene->IsDestroyed())
        return SceneState::Other;
    if (dynamic_cast<const LoginScene*>(scene))
        return SceneState::Login;
    return scene->IsGameScene() ? SceneState::Game : SceneState::Other;
}

Scene* SnapshotHost::CurrentScene() {
    return context_.CurrentScene();
}

World* SnapshotHost::CurrentWorld() {
    return context_.CurrentWorld();
}

void SnapshotHost::StartGameScene(World& world) {
    // Uses the packet handlers' own service, so the scene is built and installed as it is for a
    // real login.
    context_.Handlers().SessionServices().StartGameScene(world);
}

void SnapshotHost::SetWindowSize(int32_t width, int32_t height) {
    if (GameController* game = context_.Game())
        game->SetWindowSize(width, height);
}

Platform::Rectangle SnapshotHost::ClientBounds() {
    GameController* game = context_.Game();
    return game ? game->get_ClientBounds() : Platform::Rectangle{};
}

void SnapshotHost::Exit() {
    // EndRun comes before the game is told to exit, and it runs even if there is no game.
    if (scenes_)
        scenes_->EndRun();
    if (GameController* game = context_.Game())
        game->Exit();
}

void SnapshotHost::ExitProcess(int code) {
    // std::exit doesn't destroy the objects on the stack, so the scenes are ended explicitly
    // first.
    if (scenes_)
        scenes_->EndRun();
    std::exit(code);
}

VesmarSky* SnapshotHost::Sky() {
    return &context_.Sky();
}

void SnapshotHost::ProcessBodyConvDef(uint32_t mask) {
    context_.Handlers().SessionServices().RebuildBodyConversion(mask);
}

int64_t SnapshotHost::NowNs() {
    // The steady clock never goes backwards, but its starting point is arbitrary: only differences
    // between two readings mean anything.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
