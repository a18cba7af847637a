// GameScene: the scene of the world: entering and leaving it, the per-frame game update, the
// journal feed, the lost connection, quitting, the death screen and following; its input, render
// list, lights and drawing are parts of their own that it builds and forwards to.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/RenderLists.h"
#include "scenes/GameSceneDraw.h"
#include "scenes/GameSceneInput.h"
#include "scenes/GameSceneLights.h"
#include "scenes/GameSceneMessage.h"
#include "scenes/GameSceneRenderList.h"
#include "scenes/IGameSceneHost.h"
#include "scenes/Scene.h"
#include "scenes/SceneWorldPasses.h"
#include "scenes/effects/VesmarWorldCollectors.h"

class AnimatedStaticsManager;
class AudioManager;
class Chunk;
class Item;
class ItemHold;
class Profile;
class RenderedText;
class SelectedObject;
class UseItemQueue;
class World;

class GameScene : public Scene {
public:
    static constexpr std::uint32_t FirstClearBlocksDelay = 5000;
    static constexpr std::uint32_t ClearBlocksInterval = 500;
    static constexpr std::uint32_t PingInterval = 1000;
    static constexpr std::uint32_t PickUpHoldTime = 1000;
    static constexpr std::uint32_t DesignerInterval = 50;
    static constexpr std::int32_t MinimumWidth = 640;
    static constexpr std::int32_t MinimumHeight = 480;
    // The server finishes a quit with its logout answer when its feature flags hold this bit.
    static constexpr std::uint32_t LogoutNotificationFlag = 0x2;

    // The journal's name and hue of a message; none when it stays out of the journal.
    struct JournalEntry {
        std::u16string Name;
        std::uint16_t Hue = 0;
    };

    // No audio manager: nothing to stop on unload.
    GameScene(World& world, IGameSceneHost& host, ItemHold& hold, AudioManager* audio = nullptr);
    ~GameScene() override;

    bool IsGameScene() const override { return true; }
    void Load() override;
    void Unload() override;
    void Update() override;

    void ChatOnMessageReceived(const GameSceneMessage& message);
    void SocketOnDisconnected(int errorCode);
    void RequestQuitGame();
    // Draws the death screen in place of the world; false when it is not due.
    bool CheckDeathScreen(EldmoorBatcher2D& batcher);
    // Whether the death screen is due this frame.
    bool DeathScreenDue() const;
    void StopFollowing();

    // The name and hue the journal takes for a message, by its type.
    static std::optional<JournalEntry> JournalEntryFor(const GameSceneMessage& message,
                                                       const Profile& profile);

    World& get_World() const { return world_; }
    // What lies under the mouse in this scene, shown to the objects and windows of its world.
    SelectedObject& Selected() const { return *selected_; }
    UseItemQueue& UseItems() { return *useItems_; }
    AnimatedStaticsManager* AnimatedStatics() { return animatedStatics_.get(); }

    // The scene's own effect passes (its trees' sway, its shadows), run by its render lists.
    SceneWorldPasses& WorldPasses() { return passes_; }
    // The game's sky, which the host keeps beyond the scene.
    VesmarSky& Sky() const { return host_.Sky(); }
    ::RenderLists RenderList;
    bool ReconnectRequested = false;
    // The viewport window moved or resized the camera's bounds; read again at the next frame.
    bool ViewportChanged = false;
    // The world view's own place and the size the player chose, which the profile saves; the camera
    // shows it brought inside the client area. The camera's bounds until the view tells.
    std::optional<Platform::Rectangle> ChosenView;
    // Expires with the scene, for windows that outlive it.
    std::weak_ptr<const bool> get_AliveToken() const { return alive_; }
    bool DisconnectionRequested = false;
    // The ghost of the house or boat being placed.
    std::shared_ptr<Item> MultiPreview;
    bool FollowingMode = false;
    std::uint32_t FollowingTarget = 0;
    bool PendingPickUp = false;
    std::uint32_t HoldStart = 0;
    std::uint32_t DesignerTime = 0;
    std::int32_t DesignerLastX = 0;
    std::int32_t DesignerLastY = 0;
    // Held arrow keys: up, left, down, right (and a spare).
    std::array<bool, 5> ArrowKeys{};
    std::int32_t ClearBlocksTime = 0;
    std::int64_t PingTime = 0;

    // The frame's view: written by the render list, read by the lights and the drawing.
    std::vector<Chunk*> FrameChunks;
    std::int32_t ViewOffsetX = 0;
    std::int32_t ViewOffsetY = 0;
    std::int32_t TileMinX = 0;
    std::int32_t TileMinY = 0;
    std::int32_t TileMaxX = 0;
    std::int32_t TileMaxY = 0;
    float CullMinX = 0;
    float CullMinY = 0;
    float CullMaxX = 0;
    float CullMaxY = 0;
    std::int8_t MaxZ = 127;
    std::int32_t MaxGroundZ = 127;
    bool NoDrawRoofs = false;
    // The selection box: the input opens and closes it, the drawing shows it.
    bool DragSelecting = false;
    std::int32_t DragStartX = 0;
    std::int32_t DragStartY = 0;

    // The scene's parts, each with the roles of the host it uses.
    GameSceneInput& Input() { return input_; }
    const GameSceneInput& Input() const { return input_; }
    GameSceneRenderList& WorldList() { return worldList_; }
    const GameSceneRenderList& WorldList() const { return worldList_; }
    GameSceneLights& Lights() { return lights_; }
    const GameSceneLights& Lights() const { return lights_; }
    GameSceneDraw& Drawing() { return draw_; }
    const GameSceneDraw& Drawing() const { return draw_; }
    // This scene's water blows the world's weather and the sky, and its camera frames the weather, until
    // the scene stops it or unloads.
    void StartBlowing();

    bool Draw(EldmoorBatcher2D& batcher, RenderTargets& renderTargets) override;
    void DrawUI(EldmoorBatcher2D& batcher) override;
    bool OnMouseDown(int button) override;
    bool OnMouseUp(int button) override;
    bool OnMouseDoubleClick(int button) override;
    bool OnMouseWheel(bool up) override;
    bool OnMouseDragging() override;
    bool OnKeyDown(const Platform::Event& event) override;
    void OnKeyUp(const Platform::Event& event) override;

private:
    void UpdateFollowing();
    void UpdateCorpseQueue();
    void UpdateMultiPreview();
    void RemoveMultiPreview();
    // The world's weather and the sky stop reading this scene's water and camera.
    void StopBlowing();
    void UpdateHeldButton(std::uint32_t now);

    World& world_;
    // Shown to its world only as a view that ends with the scene.
    std::shared_ptr<SelectedObject> selected_;
    IGameSceneHost& host_;
    ItemHold& hold_;
    AudioManager* audio_;
    std::unique_ptr<UseItemQueue> useItems_;
    SceneWorldPasses passes_{host_.Sky()};
    VesmarWorldCollectors collectors_{passes_.Cliffs, passes_.Ground};
    // The parts reach the world, the scene and each other; none reaches the whole host.
    GameSceneLights lights_{world_, *this};
    GameSceneRenderList worldList_{world_, *this, host_, lights_, collectors_};
    GameSceneInput input_{world_, *this, hold_, audio_, host_, host_, host_, host_};
    GameSceneDraw draw_{world_, *this, worldList_, lights_, host_, host_};
    std::unique_ptr<AnimatedStaticsManager> animatedStatics_;
    std::optional<int> disconnectedToken_;
    std::optional<int> messagesToken_;
    // Set while the scene closes its own connection: no lost-connection box, no reconnect.
    bool leaving_ = false;
    // Set while the world's weather and the sky read this scene's water as their wind.
    bool blowing_ = false;
    // Callbacks of windows that may outlive the scene check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    static RenderedText* deathText_;
};
