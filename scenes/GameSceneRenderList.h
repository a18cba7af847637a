// GameSceneRenderList: the game scene's world render list: screen positions, culling, the per-kind rules,
// fading, the circle of transparency, foliage, selection, the roof and cave limits and the ground probe.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Vector2.h"

class Chunk;
class Entity;
class GameObject;
class GameScene;
class GameSceneLights;
class ISceneWindows;
class IWorldCollectors;
class MeshLayer;
class Mobile;
class World;
struct StaticTiles;

namespace Platform {
class GraphicsDevice;
}

// Writes the frame's view (offsets, visited tiles, cull rectangle, Z limits) into the scene, where the
// lights and the drawing read it; keeps the rest of its frame state to itself.
class GameSceneRenderList {
public:
    static constexpr std::int32_t CaveSize = 96;
    static constexpr std::int32_t FoliageGrowth = 50;
    static constexpr std::uint8_t FoliageTarget = 76;
    static constexpr std::uint8_t TranslucentTarget = 178;

    // The windows take the name plates; the lights take the lights met on the way.
    GameSceneRenderList(World& world, GameScene& scene, ISceneWindows& windows, GameSceneLights& lights,
                        IWorldCollectors& collectors);
    GameSceneRenderList(const GameSceneRenderList&) = delete;
    GameSceneRenderList& operator=(const GameSceneRenderList&) = delete;

    // Builds this frame's lists: mesh quads in place, every other object queued. Meshes are
    // rebuilt with the device (none: no upload).
    void FillGameObjectList(Platform::GraphicsDevice* device = nullptr);
    // The view offset, the visited tiles and the cull rectangle from the player and the camera.
    void GetViewPort();
    void UpdateMaxDrawZ(bool force = false);
    // The ground height probe of the cave ceiling: the lowest int where nothing is known.
    std::int32_t GroundAt(std::int32_t x, std::int32_t y) const;
    void PushToRenderQueue(GameObject* object, bool late, bool allowSelection);
    // The pick of the last drawing again, at the pointer as the selection now holds it: among the
    // objects that drawing could pick, in the same order.
    void PickAgain();
    void SetMeshHue(MeshLayer& layer, GameObject& object, bool land, bool stretched, bool partialHue);
    // Towards the target in steps of 25 (at once with fading off); false when nothing moved.
    static bool CalculateAlpha(std::uint8_t& alpha, std::uint8_t target);
    // The priority Z with the tile's height for this frame; the object keeps its own.
    static std::int32_t CalculateObjectHeight(std::int32_t priorityZ, const StaticTiles& data);

    std::int32_t ZoomOffsetX = 0;
    std::int32_t ZoomOffsetY = 0;
    Platform::Vector2 LastPeekOffset;
    // Every object's screen position is worked out again in the next frame.
    bool UpdateDrawPosition = false;
    bool AlphaChanged = false;
    // When the fading next takes a step.
    std::int64_t AlphaTime = 0;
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
    // Where the pointer's no-click zone is measured from: the middle of the see-through hole as drawn.
    float HoleCentreX = 0;
    float HoleCentreY = 0;
    bool GradientCircle = false;
    std::int32_t PlayerRectX = 0;
    std::int32_t PlayerRectY = 0;
    std::int32_t PlayerRectW = 0;
    std::int32_t PlayerRectH = 0;
    bool NameOverheadState = false;

private:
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
    // A candidate of the pick, picked now when the pointer is on it.
    void Offer(GameObject& object, bool shielded);
    void Select(GameObject& object);

    World& world_;
    GameScene& scene_;
    ISceneWindows& windows_;
    GameSceneLights& lights_;
    IWorldCollectors& collectors_;
    // Bound to GroundAt on first use.
    std::function<std::int32_t(std::int32_t, std::int32_t)> groundProbe_;
};
