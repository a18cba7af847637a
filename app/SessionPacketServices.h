// SessionPacketServices: the running program behind the session and status packet handlers: the
// game controller's scenes and window title, the audio manager and the game data's loaders.
#pragma once

#include <memory>

#include "app/ClientGameSceneHost.h"
#include "packets/ISessionPacketServices.h"

class GameContext;

// Reaches the controller through its context; every call does nothing while the context has none.
class SessionPacketServices : public ISessionPacketServices {
public:
    explicit SessionPacketServices(GameContext& context) : context_(context), host_(context) {}

    Scene* CurrentScene() override;
    GameScene* StartGameScene(World& world) override;
    // The game scene StartGameScene puts in; it holds items in the hold the actions drop from (the
    // context's game windows).
    std::unique_ptr<GameScene> MakeGameScene(World& world);
    void StartLoginScene(World& world) override;
    void SetWindowTitle(const std::u16string& title) override;
    // gumps.xml of the character, into the controller's window manager and the handlers' registry.
    // The character's gumps.xml windows, added to the window manager in file order.
    void RestoreSavedWindows(World& world) override;
    Platform::Rectangle ClientBounds() override;
    void OpenWebPage(std::string_view address) override;
    // The game data's map images: the facet's own picture or the one world map.
    bool HasMapImage(std::int32_t facet, bool facetForm) override;
    void UpdateMusicVolume() override;
    void PlayDeathMusic() override;
    void RebuildBodyConversion(std::uint32_t mask) override;
    // The flags the controller's game data computed from the client version; 0 without a controller.
    std::uint32_t ProtocolFlags() override;
    SkillsLoader* SkillDefinitions() override;
    void EnqueueAction(std::uint32_t delayMs, std::function<void()> action) override;

    // The host of the game scenes this makes.
    ClientGameSceneHost& SceneHost() { return host_; }

private:
    GameContext& context_;
    // The game scene's host until the windows and features behind it land.
    ClientGameSceneHost host_;
};
