// GameScene: the scene of the world: entering and leaving it, the per-frame game update, the
// journal feed, the lost connection, quitting, the death screen and following.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/RenderLists.h"
#include "platform/BlendState.h"
#include "platform/Matrix.h"
#include "platform/Texture2D.h"
#include "platform/Vector2.h"
#include "render/SpriteInfo.h"
#include "scenes/GameSceneMessage.h"
#include "scenes/IGameSceneHost.h"
#include "scenes/Scene.h"
#include "scenes/SceneWorldPasses.h"
#include "scenes/effects/VesmarWorldCollectors.h"

class AnimatedStaticsManager;
class AudioManager;
class Chunk;
class Entity;
class GameObject;
class Item;
class MeshLayer;
class Mobile;
class ItemHold;
class Profile;
class RenderedText;
class SelectedObject;
class UseItemQueue;
class World;
struct StaticTiles;

namespace Platform {
class GraphicsDevice;
}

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
    std::int64_t AlphaTime = 0;

    // World render list (GameSceneRenderList.cpp).
    static constexpr std::int32_t CaveSize = 96;
    static constexpr std::int32_t FoliageGrowth = 50;
    static constexpr std::uint8_t FoliageTarget = 76;
    static constexpr std::uint8_t TranslucentTarget = 178;

    // Builds this frame's lists: mesh quads in place, every other object queued. Meshes are
    // rebuilt with the device (none: no upload).
    void FillGameObjectList(Platform::GraphicsDevice* device = nullptr);
    // The view offset, the visited tiles and the cull rectangle from the player and the camera.
    void GetViewPort();
    void UpdateMaxDrawZ(bool force = false);
    // The ground height probe of the cave ceiling: the lowest int where nothing is known.
    std::int32_t GroundAt(std::int32_t x, std::int32_t y) const;
    void PushToRenderQueue(GameObject* object, bool late, bool allowSelection);
    // Towards the target in steps of 25 (at once with fading off); false when nothing moved.
    static bool CalculateAlpha(std::uint8_t& alpha, std::uint8_t target);
    // The priority Z with the tile's height for this frame; the object keeps its own.
    static std::int32_t CalculateObjectHeight(std::int32_t priorityZ, const StaticTiles& data);
    // The fraction of a tile a step in progress has covered.
    static Platform::Vector2 StepInTile(const Mobile& mobile);

    std::vector<Chunk*> FrameChunks;
    std::int32_t ViewOffsetX = 0;
    std::int32_t ViewOffsetY = 0;
    std::int32_t ZoomOffsetX = 0;
    std::int32_t ZoomOffsetY = 0;
    std::int32_t TileMinX = 0;
    std::int32_t TileMinY = 0;
    std::int32_t TileMaxX = 0;
    std::int32_t TileMaxY = 0;
    float CullMinX = 0;
    float CullMinY = 0;
    float CullMaxX = 0;
    float CullMaxY = 0;
    Platform::Vector2 LastPeekOffset;
    bool UpdateDrawPosition = false;
    bool AlphaChanged = false;
    std::int8_t MaxZ = 127;
    std::int32_t MaxGroundZ = 127;
    bool NoDrawRoofs = false;
    bool CaveRoof = false;
    std::int32_t CaveOriginX = 0;
    std::int32_t CaveOriginY = 0;
    std::array<std::uint8_t, CaveSize * CaveSize> CaveGrid{};
    std::array<std::int32_t, CaveSize * CaveSize> CaveQueue{};
    // Out of reach until the first update, so that it always runs.
    std::int32_t LastPlayerX = -1;
    std::int32_t LastPlayerY = -1;
    std::int32_t LastPlayerZ = -1000;
    std::int8_t FoliageIndex = 0;
    std::vector<GameObject*> FoliageList = std::vector<GameObject*>(100);
    std::int32_t FoliageCount = 0;
    float CircleRadiusSq = 0;
    float CircleCentreX = 0;
    float CircleCentreY = 0;
    bool GradientCircle = false;
    std::int32_t PlayerRectX = 0;
    std::int32_t PlayerRectY = 0;
    std::int32_t PlayerRectW = 0;
    std::int32_t PlayerRectH = 0;
    bool NameOverheadState = false;

    // World drawing frame (GameSceneDraw.cpp).
    bool Draw(EldmoorBatcher2D& batcher, RenderTargets& renderTargets) override;
    void DrawUI(EldmoorBatcher2D& batcher) override;
    void DrawWorld(EldmoorBatcher2D& batcher, const Platform::Matrix& view, RenderTargets& renderTargets);
    // The view scaled for the fine target; whole pixels when the scale reaches the zoom.
    Platform::Matrix FineMatrix(float scale, const Platform::Matrix& view) const;
    void InitializeRenderTargets(RenderTargets& renderTargets);
    void DrawSelection(EldmoorBatcher2D& batcher, float depth);
    // Objects drawn by the last world pass.
    std::int32_t ObjectsDrawn = 0;
    bool DragSelecting = false;
    std::int32_t DragStartX = 0;
    std::int32_t DragStartY = 0;

    // Lights and glows (GameSceneLights.cpp).
    static constexpr std::int32_t MaxLights = 100;
    static constexpr std::int32_t MaxGlows = 32;
    static constexpr std::int32_t GlowTextureSize = 256;
    struct LightData {
        std::uint8_t Id = 0;
        // 0 for none, else the colour number + 1.
        std::uint16_t Color = 0;
        bool IsHue = false;
        bool IsFlame = false;
        std::int32_t Seed = 0;
        std::int32_t DrawX = 0;
        std::int32_t DrawY = 0;
        std::uint16_t TileX = 0;
        std::uint16_t TileY = 0;
        std::int8_t Z = 0;
        Platform::Vector2 Step;
    };
    struct GlowPosition {
        float X = 0;
        float Y = 0;
        float Brightness = 0;
    };
    struct GlowTile {
        std::uint16_t X = 0;
        std::uint16_t Y = 0;
        std::int8_t Z = 0;
    };

    bool get_UseLights() const;
    bool get_UseAltLights() const;
    // The source gives the tile and the light object the graphic (the held item for a mobile).
    void AddLight(GameObject* source, GameObject& light, std::int32_t drawX, std::int32_t drawY);
    void AddGlow(Mobile& mobile, std::int32_t screenX, std::int32_t screenY);
    // Fills the light target; false when no light is drawn this frame.
    bool PrepareLightsRendering(EldmoorBatcher2D& batcher, const Platform::Matrix& view,
                                RenderTargets& renderTargets);
    void DrawLight(EldmoorBatcher2D& batcher, std::int32_t index, bool squared);
    void DrawGlows(EldmoorBatcher2D& batcher);
    void EnsureGlowTexture(EldmoorBatcher2D& batcher);
    void DrawBoltLight(EldmoorBatcher2D& batcher);
    // Wall shading and dry areas (scenes/effects/VesmarWallShading, VesmarDryAreas), made on first use.
    // AddShade is true when DrawShades will draw the light or glow (id = ~index).
    bool AddShade(std::int32_t id, std::uint16_t tileX, std::uint16_t tileY, std::int8_t z, float x, float y,
                  Platform::Vector2 step, float halfWidth, float halfHeight);
    void DrawShades(EldmoorBatcher2D& batcher, bool glows);
    void DrawDry(EldmoorBatcher2D& batcher);
    std::shared_ptr<class VesmarWallShading> Shading;
    std::shared_ptr<class VesmarDryAreas> Dry;

    std::array<LightData, MaxLights> Lights{};
    std::int32_t LightCount = 0;
    std::array<GlowPosition, MaxGlows> GlowPositions{};
    std::array<GlowTile, MaxGlows> GlowTiles{};
    std::array<Platform::Vector2, MaxGlows> GlowSteps{};
    std::int32_t GlowCount = 0;
    std::unique_ptr<Platform::Texture2D> GlowTexture;
    std::optional<Platform::BlendState> BoltBlend;
    // The light shapes' textures (the program's light cache); none draws no light.
    std::function<SpriteInfo(std::uint32_t id)> LightTextures;

    // World input (GameSceneInput.cpp).
    static constexpr std::uint16_t FarDropSound = 81;
    static constexpr std::uint32_t DelayedClickTime = 350;
    static constexpr double RunMouseDistance = 190.0;
    bool OnMouseDown(int button) override;
    bool OnMouseUp(int button) override;
    bool OnMouseDoubleClick(int button) override;
    bool OnMouseWheel(bool up) override;
    bool OnMouseDragging() override;
    void OnKeyDown(const Platform::Event& event) override;
    void OnKeyUp(const Platform::Event& event) override;
    // Walking or boat steering by the mouse; true when it is in force this frame.
    bool MoveCharacterByMouseInput();
    bool CanExecuteMacro();
    void ExecuteMacro(class MacroObject* step);
    static bool DragSelectModifierActive(std::int32_t modifierKey);
    static bool CanDragSelectOnObject(GameObject* object);
    void DoDragSelect();
    bool RightHeld = false;
    bool AutoRun = false;
    std::int32_t DragEndX = 0;
    std::int32_t DragEndY = 0;
    Platform::Rectangle DragRect;
    bool BoatSteering = false;
    bool BoatSteerRun = false;
    std::uint8_t BoatSteerDirection = 0;
    bool TabWarRequested = false;

private:
    bool OnLeftMouseDown();
    bool OnLeftMouseUp();
    bool OnLeftMouseDoubleClick();
    bool OnRightMouseDown();
    bool OnRightMouseUp();
    bool OnRightMouseDoubleClick();
    bool OnExtraMouseDown(int button);
    bool OnExtraMouseUp(int button);
    bool DropHeldItem(class BaseGameObject* object);
    void TargetWorld(BaseGameObject* object);
    void ClickWorld(BaseGameObject* object);

private:
    void UpdateFollowing();
    void UpdateCorpseQueue();
    void UpdateMultiPreview();
    void RemoveMultiPreview();
    // The world's weather and the sky stop reading this scene's water.
    void StopBlowing();
    void UpdateHeldButton(std::uint32_t now);

    bool AddTileToRenderList(GameObject* object, bool useObjectHandles, std::int32_t maxZ, Chunk& chunk);
    // Objects in a chunk mesh change their quads in place; false ends the cell.
    bool AddLandToMesh(GameObject& object, std::int32_t maxZ, Chunk& chunk);
    void AddStaticToMesh(GameObject& object, const StaticTiles& data, std::int32_t maxZ, Chunk& chunk);
    // False ends the cell.
    bool ProcessStaticLikeTail(GameObject& object, const StaticTiles& data, std::int32_t maxZ,
                               bool allowSelection);
    bool ProcessAlpha(GameObject& object, const StaticTiles& data, bool& allowSelection);
    void CheckIfBehindATree(GameObject& object, const StaticTiles& data);
    void IsFoliageUnion(std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z);
    void ApplyFoliageTransparency(std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z);
    bool HasSurfaceOverhead(Mobile& mobile);
    void UpdateObjectHandles(Entity& entity, bool enabled);
    void UpdateNameOverheads();
    void UpdateTextServerEntities();
    // Whether the object's transparency test puts it inside the circle.
    bool InCircle(GameObject& object);
    bool MouseInCircle() const;
    // The gradient alpha of the circle at the object's anchor.
    std::uint8_t CircleAlpha(const GameObject& object) const;
    void Select(GameObject& object);
    void SetMeshHue(MeshLayer& layer, GameObject& object, bool land, bool stretched, bool partialHue);

    World& world_;
    // Shown to its world only as a view that ends with the scene.
    std::shared_ptr<SelectedObject> selected_;
    IGameSceneHost& host_;
    ItemHold& hold_;
    AudioManager* audio_;
    std::unique_ptr<UseItemQueue> useItems_;
    SceneWorldPasses passes_{host_.Sky()};
    VesmarWorldCollectors collectors_{passes_.Cliffs, passes_.Ground};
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
    // Bound to GroundAt on first use.
    std::function<std::int32_t(std::int32_t, std::int32_t)> groundProbe_;
};
