// GameSceneRenderList: the world render list: screen positions, culling, the per-kind rules, fading, the
// circle of transparency, foliage, selection, the roof and cave limits and the ground probe.
#include "scenes/GameSceneRenderList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "base/maps/StaticTiles.h"
#include "base/maps/TileDataLoader.h"
#include "base/maps/TileFlag.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "game/Chunk.h"
#include "game/ChunkMesh.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/StaticFilters.h"
#include "game/TextContainer.h"
#include "game/VesmarBoatDeck.h"
#include "game/World.h"
#include "game/effects/GameEffect.h"
#include "game/effects/LightningEffect.h"
#include "game/managers/NameOverHeadManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneLights.h"
#include "scenes/IGameSceneHost.h"
#include "scenes/IWorldCollectors.h"
#include "scenes/effects/VesmarSkyMath.h"
#include "scenes/effects/VesmarWater.h"
#include "ui/Keyboard.h"

namespace {

// Passed as maxZ for each tile. An object whose priority plus height goes past it is left out, for
// example priority 140 with height 20 giving 160.
constexpr std::int32_t CellMaxZ = 150;
constexpr std::uint8_t AlphaStep = 25;
// Counted in FrameClock units. At 25 a step, a full fade from 255 to 0 takes eleven steps, the
// last one shortened from 5 to 0.
constexpr std::uint32_t AlphaInterval = 20;
constexpr std::uint16_t MovableFlag = 0x20;

// Parts of one tree standing on neighbouring tiles, searched in this order.
struct TreeUnion {
    // Both ends are inclusive. Each next graphic number stands one tile further in x and one tile
    // back in y, which is how IsFoliageUnion finds the other parts from any one of them.
    std::uint16_t Start;
    std::uint16_t End;
};
constexpr TreeUnion TreeUnions[] = {{3397, 3404}, {3420, 3426}, {3443, 3449}, {3463, 3467}, {4798, 4807},
                                    {3405, 3411}, {3427, 3433}, {3450, 3455}, {3468, 3472}};

const StaticTiles& NoTile() {
    // One shared instance that lives until the program ends, so callers may keep the reference.
    static const StaticTiles none;
    return none;
}

// The tile data that rules an object; none for land and mobiles.
const StaticTiles& TileOf(const GameObject& object) {
    // The types are compared exactly, so a class derived from one of these three gets NoTile.
    // Callers can read flags from the result without a null test.
    const std::type_info& type = typeid(object);
    if (type == typeid(Static))
        return static_cast<const Static&>(object).get_ItemData();
    if (type == typeid(Multi))
        return static_cast<const Multi&>(object).get_ItemData();
    if (type == typeid(Item))
        return static_cast<const Item&>(object).get_ItemData();
    return NoTile();
}

bool InY(const GameScene& scene, std::int32_t y) {
    // Tests only the object's anchor, not the height of its art. GetViewPort's margin gives the
    // slack at the edges.
    return float(y) >= scene.CullMinY && float(y) <= scene.CullMaxY;
}

// The screen Y of a land tile's lowest corner.
std::int32_t LowPoint(const Land& land) {
    // Screen Y grows downwards and one Z unit is 4 pixels, so a stretched tile with Z 10 and MinZ
    // 5 reaches 20 pixels lower than its own position.
    return land.ScreenPosition.Y + (land.IsStretched ? (land.Z - land.MinZ) * 4 : 0);
}

} // namespace

GameSceneRenderList::GameSceneRenderList(World& world, GameScene& scene, ISceneWindows& windows,
                                         GameSceneLights& lights, IWorldCollectors& collectors)
    : world_(world), scene_(scene), windows_(windows), lights_(lights), collectors_(collectors) {}

// Rebuilds the list from nothing each frame. The fade clock, the circle, the view bounds and the
// name state must all be set before the chunk walk, because the per-object rules read them.
// Foliage is faded after the walk, since a tree part met late can still stamp parts met earlier.
void GameSceneRenderList::FillGameObjectList(Platform::GraphicsDevice* device) {
    const Profile* profile = CurrentProfile();
    scene_.RenderList.Clear();
    scene_.FrameChunks.clear();
    scene_.Selected().Candidates.Clear();
    IWorldCollectors& collectors = IWorldCollectors::get_Current(collectors_);
    scene_.WorldPasses().Water.Begin(profile, world_);
    scene_.StartBlowing();
    collectors.Begin(profile, world_);
    scene_.WorldPasses().Trees.Begin(profile, world_);
    scene_.WorldPasses().Shadows.Begin();
    FoliageCount = 0;

    // Leaving only here means the lists and collectors are already emptied, so nothing of the last
    // frame stays behind when the player is out of the game.
    if (!world_.get_InGame())
        return;
    PlayerMobile& player = *world_.Player;
    // Each mobile's pose once, before anything of the frame picks, draws or labels it.
    world_.UpdatePoses();

    const std::int64_t now = FrameClock::Now;
    // True on one frame per interval at the most. On the frames between, objects keep the alpha
    // they have, so fading speed does not follow the frame rate.
    AlphaChanged = AlphaTime < now;
    if (AlphaChanged)
        AlphaTime = now + AlphaInterval;

    if (profile && profile->UseCircleOfTransparency) {
        const float radius = float(profile->CircleOfTransparencyRadius);
        // Kept squared so that the distance tests need no square root.
        CircleRadiusSq = radius * radius;
        // From the corner the player is drawn at, as every label over it starts.
        const Platform::Point corner = player.DrawnCorner();
        CircleCentreX = float(corner.x);
        CircleCentreY = float(corner.y);
        GradientCircle = profile->CircleOfTransparencyType == 1;
        if (GradientCircle) {
            // The gradient fades around the player's feet, the middle of the drawn tile box.
            const Platform::Point foot = player.DrawnFoot();
            HoleCentreX = float(foot.x);
            HoleCentreY = float(foot.y);
        } else {
            // The hole is cut around the viewport's middle, which a peek moves off the player.
            const float zoom = scene_.Camera.get_Zoom();
            const Platform::Vector2 peek = scene_.Camera.PeekOffset();
            HoleCentreX = float(scene_.Camera.Bounds.width) / 2.0f + peek.x * zoom;
            HoleCentreY = float(scene_.Camera.Bounds.height) / 2.0f + peek.y * zoom;
        }
    } else {
        // A radius of zero switches the circle off for the mouse too: MouseInCircle asks for a
        // distance below it, which no point has.
        CircleRadiusSq = 0;
        GradientCircle = false;
    }

    // The stamp of this frame, running from 1 to 99. Zero is left out because CheckIfBehindATree
    // uses it to mark foliage that does not hide the player.
    if (++FoliageIndex >= 100)
        FoliageIndex = 1;

    // Sets the tile range, the cull bounds, the view offset and the height limits, so it has to
    // come before the walk.
    GetViewPort();
    UpdateNameOverheads();

    // The frame bounds are kept from the drawn tile's foot point.
    const Platform::Point foot = player.DrawnFoot();
    // The subtraction is done in 64 bits and clamped, so extreme positions cannot wrap round. The
    // rectangle is what CheckIfBehindATree compares tree art with.
    PlayerRectX = SaturatingConvert::ClampToInt32(std::int64_t(foot.x) - player.FrameBounds.x);
    PlayerRectY = SaturatingConvert::ClampToInt32(std::int64_t(foot.y) - player.FrameBounds.y);
    PlayerRectW = player.FrameBounds.width;
    PlayerRectH = player.FrameBounds.height;

    Map& map = *world_.Map;
    // Tile bounds become chunk numbers, eight tiles to a chunk and both ends included: tiles 100
    // to 139 walk chunks 12 to 17. The lower bounds are never negative, so the division does not
    // round the wrong way.
    for (std::int32_t bx = scene_.TileMinX / 8; bx <= scene_.TileMaxX / 8; ++bx) {
        for (std::int32_t by = scene_.TileMinY / 8; by <= scene_.TileMaxY / 8; ++by) {
            // GetChunk2 takes chunk coordinates, while PeekChunk, used further down, takes tile
            // coordinates.
            Chunk* chunk = map.GetChunk2(bx, by, true);
            if (!chunk || chunk->IsDestroyed || !chunk->Mesh)
                continue;
            ChunkMesh& mesh = *chunk->Mesh;
            // A dirty mesh is rebuilt before the walk, which relies on each object's MeshIndex and
            // on the layers' quad counts.
            if (mesh.IsDirty)
                mesh.Build(*chunk, world_, device);
            // Every quad starts the frame hidden, and the walk turns on those that pass its rules.
            // Without this, quads of objects now culled or faded out would stay visible.
            mesh.LandLayer.ClearVisible();
            mesh.StaticsLayer.ClearVisible();
            mesh.LandLayer.ResetAlpha();
            mesh.StaticsLayer.ResetAlpha();
            scene_.FrameChunks.push_back(chunk);
            // One call handles the whole stack of a tile. Its result only tells that the stack was
            // cut short, which does not concern the neighbouring tiles, so it is dropped.
            for (std::int32_t x = 0; x < Chunk::Size; ++x)
                for (std::int32_t y = 0; y < Chunk::Size; ++y)
                    if (GameObject* head = chunk->GetHeadObject(x, y); head && !head->IsDestroyed)
                        AddTileToRenderList(head, NameOverheadState, CellMaxZ, *chunk);
        }
    }

    // Foliage carrying this frame's stamp fades towards FoliageTarget, the rest back to opaque.
    // ProcessAlpha leaves ordinary foliage below the ground limit alone, otherwise the two would
    // pull its alpha in opposite directions.
    if (AlphaChanged) {
        for (std::int32_t i = 0; i < FoliageCount; ++i) {
            GameObject& foliage = *FoliageList[std::size_t(i)];
            if (foliage.FoliageIndex == FoliageIndex)
                CalculateAlpha(foliage.AlphaHue, FoliageTarget);
            else if (foliage.Z < scene_.MaxGroundZ)
                CalculateAlpha(foliage.AlphaHue, 255);
        }
    }

    UpdateTextServerEntities();
    // Lowered only now because the walk reads it for every object.
    UpdateDrawPosition = false;
}

void GameSceneRenderList::GetViewPort() {
    const PlayerMobile* player = world_.Player.get();
    if (!player)
        return;
    const std::int32_t w = scene_.Camera.Bounds.width;
    const std::int32_t h = scene_.Camera.Bounds.height;
    const float zoom = scene_.Camera.get_Zoom();
    const std::int32_t px = player->X;
    const std::int32_t py = player->Y;

    // The map is projected with x - y across and x + y down, 22 pixels a tile. A resting player at
    // 1000, 900 in a viewport 800 wide gives 2200 - 400 = 1800. AddTileToRenderList then puts that
    // tile at 2200 - 1800 - 22 = 378, so its 44 pixels are centred on 400.
    const std::int32_t offsetX = (px - py) * 22 + SaturatingConvert::ToInt32(player->Offset.x) - (w >> 1);
    const std::int32_t offsetY = (px + py) * 22 +
                                 SaturatingConvert::ToInt32(player->Offset.y - player->Offset.z) - (h >> 1) -
                                 player->Z * 4;
    std::int32_t zoomX = 0;
    std::int32_t zoomY = 0;
    // At zoom 1 both stay zero. They are compared with the last frame's values below, so that a
    // zoom change also counts as a view change.
    if (zoom != 1.0f) {
        zoomX = SaturatingConvert::ToInt32(float(w) - float(w) * zoom);
        zoomY = SaturatingConvert::ToInt32(float(h) - float(h) * zoom);
    }

    // The longer side of the viewport in tiles, plus one, scaled by the zoom. 800 by 600 gives the
    // larger of 19 and 14, and at zoom 2 that makes 38 tiles each way.
    const std::int32_t radius = SaturatingConvert::ToInt32(float(std::max(w / 44 + 1, h / 44 + 1)) * zoom);
    std::int32_t cx = px;
    std::int32_t cy = py;
    const Platform::Vector2 peek = scene_.Camera.PeekOffset();
    // The inverse of the projection, so the tile range follows the peek. A peek of 88 pixels to
    // the right at zoom 1 moves the centre by +2 in x and -2 in y, which projects back to 88.
    if (peek.x != 0 || peek.y != 0) {
        cx += SaturatingConvert::ToInt32((peek.x + peek.y) * zoom / 44.0f);
        cy += SaturatingConvert::ToInt32((peek.y - peek.x) * zoom / 44.0f);
    }
    // Only the lower ends are clamped. Past the upper edge of the map the chunk loop skips
    // whatever GetChunk2 does not return.
    scene_.TileMinX = std::max(0, cx - radius);
    scene_.TileMaxX = cx + radius;
    scene_.TileMinY = std::max(0, cy - radius);
    scene_.TileMaxY = cy + radius;

    // Pushes the cull bounds out past the viewport on every side, so that tiles lying across an
    // edge are kept. The margin is in screen pixels and shrinks as the zoom grows: 44 at zoom 1,
    // 22 at zoom 2.
    const std::int32_t margin = SaturatingConvert::ToInt32(44.0f / zoom);
    const Platform::Point low = scene_.Camera.ScreenToWorld({-margin, -margin});
    const Platform::Point high = scene_.Camera.ScreenToWorld({w + margin, h + margin});
    scene_.CullMinX = float(low.x);
    scene_.CullMinY = float(low.y);
    scene_.CullMaxX = float(high.x);
    scene_.CullMaxY = float(high.y);

    // Screen positions are cached on the objects and depend on the view, so any change here makes
    // the walk recompute all it meets. The flag is only raised here, so a request made before this
    // call survives.
    if (UpdateDrawPosition || offsetX != scene_.ViewOffsetX || offsetY != scene_.ViewOffsetY ||
        zoomX != ZoomOffsetX || zoomY != ZoomOffsetY || peek.x != LastPeekOffset.x ||
        peek.y != LastPeekOffset.y) {
        UpdateDrawPosition = true;
        LastPeekOffset = peek;
    }
    // Stored after the comparison above, which needs the previous values.
    scene_.ViewOffsetX = offsetX;
    scene_.ViewOffsetY = offsetY;
    ZoomOffsetX = zoomX;
    ZoomOffsetY = zoomY;
    UpdateMaxDrawZ(false);
}

// Works through one tile's stack in TileNext order. In this loop "continue" skips one object while
// "return false" gives up everything further along the stack, so the two are not interchangeable.
bool GameSceneRenderList::AddTileToRenderList(GameObject* object, bool useObjectHandles, std::int32_t maxZ,
                                              Chunk& chunk) {
    const Profile* profile = CurrentProfile();
    const bool stumps = profile && profile->TreeToStumps;
    const bool hideVegetation = profile && profile->HideVegetation;
    for (GameObject* next = object; next; next = next->TileNext) {
        GameObject& o = *next;
        // With the view at rest, only objects that moved pay for a new position and new text
        // coordinates.
        if (UpdateDrawPosition || o.IsPositionChanged) {
            // The last 22 shifts from the tile's centre to the left edge of its 44 pixel box.
            // UpdateTextServerEntities repeats this formula, and the two must agree or labels
            // drift off their owners.
            o.ScreenPosition.X = (o.X - o.Y) * 22 - scene_.ViewOffsetX - 22;
            o.ScreenPosition.Y = (o.X + o.Y) * 22 - o.Z * 4 - scene_.ViewOffsetY - 22;
            o.IsPositionChanged = false;
            o.UpdateTextCoordsV();
        }
        // Everything in the stack shares X and Y and hence the same screen X, so one miss rules
        // out the whole tile. Screen Y depends on Z and is tested per object.
        if (float(o.ScreenPosition.X) < scene_.CullMinX || float(o.ScreenPosition.X) > scene_.CullMaxX)
            return false;

        const std::type_info& type = typeid(o);
        // Objects baked into the chunk mesh mostly just have their quad switched on. A land,
        // static or multi without a valid index falls through to the one-by-one rules below.
        if (o.InChunkMesh && o.MeshIndex >= 0) {
            if (type == typeid(Land)) {
                if (!AddLandToMesh(o, maxZ, chunk))
                    return false;
                continue;
            }
            if (type == typeid(Static) || type == typeid(Multi)) {
                AddStaticToMesh(o, TileOf(o), maxZ, chunk);
                continue;
            }
        }

        bool allowSelection = true;
        if (type == typeid(Land)) {
            if (o.PriorityZ > maxZ)
                return false;
            // Only this object is skipped, since something higher in the same stack is drawn
            // further up and may still be on screen.
            if (float(o.ScreenPosition.Y) > scene_.CullMaxY)
                continue;
            if (float(LowPoint(static_cast<Land&>(o))) >= scene_.CullMinY)
                PushToRenderQueue(&o, false, true);
        } else if (type == typeid(Static)) {
            auto& item = static_cast<Static&>(o);
            const StaticTiles& data = item.get_ItemData();
            if (data.get_IsInternal())
                continue;
            // Tested before ProcessAlpha, so foliage left out by the season does not step its fade
            // either.
            if (data.get_IsFoliage() && !data.get_IsMultiMovable() && world_.Season >= 3)
                continue;
            // ProcessAlpha stands first in the condition, so alpha keeps stepping for objects that
            // the stump and vegetation settings hide.
            if (!ProcessAlpha(o, data, allowSelection) || (data.get_IsFoliage() && stumps) ||
                (!data.get_IsMultiMovable() && item.IsVegetation && hideVegetation))
                continue;
            if (!ProcessStaticLikeTail(o, data, maxZ, allowSelection))
                return false;
        } else if (type == typeid(Multi)) {
            auto& piece = static_cast<Multi&>(o);
            const StaticTiles& data = piece.get_ItemData();
            if (data.get_IsInternal() || VesmarBoatDeck::Covered(o))
                continue;
            if (!ProcessAlpha(o, data, allowSelection))
                continue;
            if (!data.get_IsMultiMovable() &&
                ((data.get_IsFoliage() && stumps) || (piece.IsVegetation && hideVegetation)))
                continue;
            if (!ProcessStaticLikeTail(o, data, maxZ, allowSelection))
                return false;
        } else if (auto* mobile = dynamic_cast<Mobile*>(&o)) {
            // The dynamic_cast also takes classes derived from Mobile, such as the player's, which
            // an exact typeid test would miss.
            UpdateObjectHandles(*mobile, useObjectHandles);
            // A mobile has no tile height, so 16 stands in for it.
            if (o.PriorityZ + 16 > maxZ)
                return false;
            if (ProcessAlpha(o, NoTile(), allowSelection) && InY(scene_, o.ScreenPosition.Y)) {
                // A covered mobile is still queued, but with AllowedToDraw off, which also keeps
                // PushToRenderQueue from offering it to the mouse.
                o.AllowedToDraw = !HasSurfaceOverhead(*mobile);
                PushToRenderQueue(&o, false, true);
            }
        } else if (type == typeid(Item)) {
            auto& item = static_cast<Item&>(o);
            const StaticTiles& data = item.get_ItemData();
            const bool corpse = item.get_IsCorpse();
            if (!corpse && data.get_IsInternal())
                continue;
            // Corpses get a handle at once. Other items must not be multis, and need the movable
            // flag, a weight of 90 or less, or to be a container.
            if (corpse || (!item.IsMulti &&
                           ((item.Flags & MovableFlag) != 0 || data.Weight <= 90 || data.get_IsContainer())))
                UpdateObjectHandles(item, useObjectHandles);
            const bool standingFoliage = data.get_IsFoliage() && !data.get_IsMultiMovable();
            if (!item.IsMulti && standingFoliage && world_.Season >= 3)
                continue;
            if (!ProcessAlpha(o, data, allowSelection) || (standingFoliage && stumps))
                continue;
            // The height counts only for an item that may be drawn; otherwise its bare priority is
            // held against the limit.
            const std::int32_t z = o.AllowedToDraw ? CalculateObjectHeight(o.PriorityZ, data) : o.PriorityZ;
            if (z > maxZ)
                return false;
            if (!InY(scene_, o.ScreenPosition.Y))
                continue;
            if (!corpse)
                CheckIfBehindATree(o, data);
            PushToRenderQueue(&o, false, true);
        } else if (dynamic_cast<GameEffect*>(&o)) {
            const auto& tiles = TileDataLoader::StaticData;
            // An effect's graphic may lie past the end of the table, in which case it gets empty
            // tile data instead of a read out of range.
            const StaticTiles& data = o.Graphic < tiles.size() ? tiles[o.Graphic] : NoTile();
            // Lightning skips the fading rules, so the roof limit does not fade it out.
            // PushToRenderQueue still drops it if its alpha is 0.
            if (!dynamic_cast<LightningEffect*>(&o) && !ProcessAlpha(o, data, allowSelection))
                continue;
            if (InY(scene_, o.ScreenPosition.Y))
                PushToRenderQueue(&o, false, false);
        }
    }
    return true;
}

// Returns false only to end the tile's stack. Land outside the vertical bounds returns true,
// because objects standing on it may still be in view.
bool GameSceneRenderList::AddLandToMesh(GameObject& object, std::int32_t maxZ, Chunk& chunk) {
    auto& land = static_cast<Land&>(object);
    if (float(land.ScreenPosition.Y) > scene_.CullMaxY || float(LowPoint(land)) < scene_.CullMinY)
        return true;
    if (land.PriorityZ > maxZ)
        return false;
    IWorldCollectors& collectors = IWorldCollectors::get_Current(collectors_);
    // Land up to MaxZ is shown. Under a cave roof MaxZ is low, so higher land is faded out only
    // where the filled grid says it belongs to that roof; hills elsewhere stay visible.
    if (land.Z <= scene_.MaxZ ||
        (CaveRoof && !collectors.IsCaveRoof(CaveGrid, CaveOriginX, CaveOriginY, land.X, land.Y))) {
        if (AlphaChanged && land.AlphaHue != 255)
            CalculateAlpha(land.AlphaHue, 255);
    } else if (AlphaChanged) {
        // False means the land had already faded out, or vanishes at once with fading switched
        // off. The stack then ends here.
        if (!CalculateAlpha(land.AlphaHue, 0))
            return false;
    } else if (land.AlphaHue == 0) {
        return false;
    }
    if (land.AlphaHue == 0)
        return true;

    scene_.WorldPasses().Water.Collect(land);
    MeshLayer& layer = chunk.Mesh->LandLayer;
    // A tile that CollectCliff takes gets no quad, so it is not drawn twice. The index test guards
    // against a number beyond the layer's quads.
    if (!collectors.CollectCliff(land) && land.MeshIndex < layer.QuadCount()) {
        layer.SetVisible(land.MeshIndex, land.AlphaHue, false);
        SetMeshHue(layer, land, true, land.IsStretched, false);
    }
    collectors.CollectGround(land);
    if (land.AllowedToDraw)
        Offer(land, false);
    return true;
}

// Unlike ProcessStaticLikeTail this returns nothing: an object over the height limit is skipped
// and the rest of the stack goes on.
void GameSceneRenderList::AddStaticToMesh(GameObject& object, const StaticTiles& data, std::int32_t maxZ,
                                          Chunk& chunk) {
    if (!InY(scene_, object.ScreenPosition.Y))
        return;
    const bool fading = object.Z >= scene_.MaxGroundZ || (scene_.NoDrawRoofs && data.get_IsRoof());
    if (fading) {
        if (AlphaChanged && !CalculateAlpha(object.AlphaHue, 0))
            return;
    } else if (HasFlag(data.Flags, TileFlag::Translucent)) {
        if (AlphaChanged)
            CalculateAlpha(object.AlphaHue, TranslucentTarget);
    } else if (AlphaChanged && object.AlphaHue != 255) {
        CalculateAlpha(object.AlphaHue, 255);
    }
    if (object.AlphaHue == 0)
        return;

    const std::int32_t z =
        object.AllowedToDraw ? CalculateObjectHeight(object.PriorityZ, data) : object.PriorityZ;
    if (z > maxZ)
        return;
    // While fading out, the object leaves the mesh and goes through the render list as a late
    // entry that the mouse cannot pick.
    if (fading) {
        PushToRenderQueue(&object, true, false);
        return;
    }

    const bool inside = InCircle(object);
    // The gradient sets alpha from the distance and overwrites the stepped value, so the object is
    // drawn singly. Once it is out of the circle, the branches above step it back to its normal
    // alpha.
    if (inside && GradientCircle) {
        object.AlphaHue = CircleAlpha(object);
        if (object.AlphaHue > 0)
            PushToRenderQueue(&object, true, true);
        return;
    }

    auto* stat = typeid(object) == typeid(Static) ? static_cast<Static*>(&object) : nullptr;
    MeshLayer& layer = chunk.Mesh->StaticsLayer;
    // Only plain statics are offered to the water pass, and one that it takes gets no quad here.
    if (!(stat && scene_.WorldPasses().Water.Collect(*stat)) && object.MeshIndex < layer.QuadCount()) {
        layer.SetVisible(object.MeshIndex, object.AlphaHue, inside);
        SetMeshHue(layer, object, false, false, data.get_IsPartialHue());
    }

    // Reached only by objects shown through the mesh path; fading ones and those in the gradient
    // circle have returned by now.
    if (VesmarSkyMath::GivesLight(data.get_IsLight(), object.Graphic)) {
        const Platform::Point foot = object.DrawnFoot();
        lights_.AddLight(&object, object, foot.x, foot.y);
    }

    if (object.AllowedToDraw)
        Offer(object, inside && CircleRadiusSq > 0);
}

// The shared end for statics and multis outside the mesh, run after ProcessAlpha. False ends the
// tile's stack, while an object merely outside the vertical bounds gives true.
bool GameSceneRenderList::ProcessStaticLikeTail(GameObject& object, const StaticTiles& data,
                                                std::int32_t maxZ, bool allowSelection) {
    const std::int32_t z =
        object.AllowedToDraw ? CalculateObjectHeight(object.PriorityZ, data) : object.PriorityZ;
    if (z > maxZ)
        return false;
    if (!InY(scene_, object.ScreenPosition.Y))
        return true;
    CheckIfBehindATree(object, data);

    const Profile* profile = CurrentProfile();
    // Objects at or above the ground limit and hidden roofs are kept out, because their alpha
    // belongs to the fade-out in ProcessAlpha and the circle would overwrite it.
    if (GradientCircle && profile && profile->UseCircleOfTransparency && object.Z < scene_.MaxGroundZ &&
        !(data.get_IsRoof() && scene_.NoDrawRoofs) && world_.Player &&
        object.TransparentTest(world_.Player->Z + 5)) {
        object.AlphaHue = CircleAlpha(object);
        if (object.AlphaHue > 0)
            PushToRenderQueue(&object, true, allowSelection);
        return true;
    }
    const bool late = (profile && profile->ShadowsEnabled && profile->ShadowsStatics &&
                       StaticFilters::IsTree(object.Graphic)) ||
                      data.get_IsFoliage() || Static::CastsShadow(object.Graphic);
    PushToRenderQueue(&object, late, allowSelection);
    return true;
}

void GameSceneRenderList::PushToRenderQueue(GameObject* object, bool late, bool allowSelection) {
    if (!object || object->AlphaHue == 0)
        return;
    // Objects above MaxZ or not allowed to draw are queued but cannot be picked.
    if (allowSelection && object->Z <= scene_.MaxZ && object->AllowedToDraw)
        Offer(*object, InCircle(*object) && CircleRadiusSq > 0);
    // Anything less than opaque counts as late, whatever the caller asked for.
    scene_.RenderList.Add(object, late || object->AlphaHue != 255);
}

// Steps the object's alpha and tells whether it should go on to the queue. On the step that
// reaches 0 it still returns true, and PushToRenderQueue then drops the object.
bool GameSceneRenderList::ProcessAlpha(GameObject& object, const StaticTiles& data, bool& allowSelection) {
    allowSelection = true;
    if (object.Z < scene_.MaxGroundZ) {
        if (scene_.NoDrawRoofs && data.get_IsRoof()) {
            if (AlphaChanged && !CalculateAlpha(object.AlphaHue, 0))
                return false;
            return object.AlphaHue > 0;
        }
        if (HasFlag(data.Flags, TileFlag::Translucent)) {
            if (AlphaChanged)
                CalculateAlpha(object.AlphaHue, TranslucentTarget);
        } else if (!data.get_IsFoliage() && AlphaChanged && object.AlphaHue != 255) {
            CalculateAlpha(object.AlphaHue, 255);
        }
        return true;
    }
    // At or above the ground limit everything fades out. Between steps the object stays in as long
    // as some alpha is left.
    if (AlphaChanged)
        return CalculateAlpha(object.AlphaHue, 0);
    return object.AlphaHue != 0;
}

// Moves alpha one step and returns whether it moved, so with target 0 a false result means fully
// gone. With fading switched off it jumps to the target and returns whether that is visible.
bool GameSceneRenderList::CalculateAlpha(std::uint8_t& alpha, std::uint8_t target) {
    const Profile* profile = CurrentProfile();
    if (profile && !profile->UseObjectsFading) {
        alpha = target;
        return target != 0;
    }
    if (alpha > target) {
        // The sum is done in int and clamped before narrowing: from 5 towards 0 the step gives
        // -20, which becomes 0 instead of wrapping round to a high alpha.
        alpha = std::uint8_t(std::max(std::int32_t(target), alpha - AlphaStep));
        return true;
    }
    if (alpha < target) {
        alpha = std::uint8_t(std::min(std::int32_t(target), alpha + AlphaStep));
        return true;
    }
    return false;
}

std::int32_t GameSceneRenderList::CalculateObjectHeight(std::int32_t priorityZ, const StaticTiles& data) {
    // Unknown height: the object sorts at its own priority.
    if (data.Height == 0xFF)
        return priorityZ;
    // Flat objects that are neither background nor surface count as 10 high, and bridges count
    // half. Priority 20 with a bridge of height 20 gives 30.
    std::int32_t height = data.Height;
    if (height == 0 && !HasFlag(data.Flags, TileFlag::Background) && !data.get_IsSurface())
        height = 10;
    if (data.get_IsBridge())
        height /= 2;
    return priorityZ + height;
}

void GameSceneRenderList::CheckIfBehindATree(GameObject& object, const StaticTiles& data) {
    if (object.Z >= scene_.MaxGroundZ || !data.get_IsFoliage())
        return;
    const PlayerMobile* player = world_.Player.get();
    // A stamp from this frame means that another part of the same tree hides the player. The test
    // is skipped then, or this part could reset its own stamp to zero.
    if (player && object.FoliageIndex != FoliageIndex) {
        const std::int32_t x = object.X;
        const std::int32_t y = object.Y;
        const std::int32_t px = player->X;
        const std::int32_t py = player->Y;
        // In front means level with or past the player on one axis and at most one tile behind on
        // the other. For a player at 10, 10 the tiles 9, 10 and 10, 9 count, but 9, 9 does not.
        const bool inFront = (x >= px && y >= py) || (y >= py && x + 1 >= px) || (x >= px && y + 1 >= py);
        bool hides = false;
        if (inFront) {
            const Platform::Rectangle bounds = world_.Services().ArtOpaqueBounds(object.Graphic);
            const std::int32_t left = object.ScreenPosition.X + bounds.x - bounds.width / 2;
            const std::int32_t top = object.ScreenPosition.Y + bounds.y - bounds.height;
            // A plain rectangle overlap on the opaque part of the art; edges that only touch do
            // not count.
            hides = left < PlayerRectX + PlayerRectW && PlayerRectX < left + bounds.width &&
                    top < PlayerRectY + PlayerRectH && PlayerRectY < top + bounds.height;
        }
        if (hides) {
            // A tree of one piece has no union to stamp it.
            object.FoliageIndex = FoliageIndex;
            IsFoliageUnion(object.Graphic, x, y, object.Z);
        } else {
            object.FoliageIndex = 0;
        }
    }
    // Grown before the write. Only the count is reset each frame, so the storage is used again.
    if (std::size_t(FoliageCount) >= FoliageList.size())
        FoliageList.resize(FoliageList.size() + FoliageGrowth);
    FoliageList[std::size_t(FoliageCount++)] = &object;
}

// Stamps all parts of the tree that the graphic belongs to. Graphic 3399 at 100, 50 is two past
// its start, so the first part stands at 98, 52 and the last, 3404, at 105, 45. A graphic outside
// the table does nothing.
void GameSceneRenderList::IsFoliageUnion(std::uint16_t graphic, std::int32_t x, std::int32_t y,
                                         std::int32_t z) {
    for (const TreeUnion& range : TreeUnions) {
        if (graphic < range.Start || graphic > range.End)
            continue;
        const std::int32_t baseX = x - (graphic - range.Start);
        const std::int32_t baseY = y + (graphic - range.Start);
        for (std::int32_t k = range.Start; k <= range.End; ++k)
            ApplyFoliageTransparency(std::uint16_t(k), baseX + (k - range.Start), baseY - (k - range.Start),
                                     z);
        return;
    }
}

void GameSceneRenderList::ApplyFoliageTransparency(std::uint16_t graphic, std::int32_t x, std::int32_t y,
                                                   std::int32_t z) {
    // A tree at the map's edge can have parts at negative coordinates, which the shifts below must
    // not see.
    if (x < 0 || y < 0 || !world_.Map)
        return;
    // Shift and mask split a tile coordinate into chunk and cell: 107 is chunk 13, cell 3.
    Chunk* chunk = world_.Map->GetChunk2(x >> 3, y >> 3, true);
    if (!chunk)
        return;
    for (GameObject* o = chunk->GetHeadObject(x & 7, y & 7); o; o = o->TileNext)
        if (o->Graphic == graphic && o->Z == z)
            o->FoliageIndex = FoliageIndex;
}

// True only if each of the 16 tiles from one before to two past the mobile, on both axes, has a
// cover above it. The first open tile or absent chunk ends the search with false. The player is
// never treated as covered.
bool GameSceneRenderList::HasSurfaceOverhead(Mobile& mobile) {
    if (&mobile == world_.Player.get())
        return false;
    // Keeps the 16 tile search from running every frame for a mobile that stands still under an
    // unchanged limit.
    if (mobile.OverheadCacheX == mobile.X && mobile.OverheadCacheY == mobile.Y &&
        mobile.OverheadCacheMaxGroundZ == scene_.MaxGroundZ)
        return mobile.OverheadCacheResult;

    bool result = world_.Map != nullptr;
    for (std::int32_t x = mobile.X - 1; result && x <= mobile.X + 2; ++x) {
        for (std::int32_t y = mobile.Y - 1; result && y <= mobile.Y + 2; ++y) {
            Chunk* chunk = x >= 0 && y >= 0 ? world_.Map->GetChunk2(x >> 3, y >> 3, true) : nullptr;
            bool covered = false;
            for (GameObject* o = chunk ? chunk->GetHeadObject(x & 7, y & 7) : nullptr; o && !covered;
                 o = o->TileNext) {
                const std::type_info& type = typeid(*o);
                if ((type != typeid(Static) && type != typeid(Multi)) || o->Z <= mobile.Z)
                    continue;
                const StaticTiles& data = TileOf(*o);
                // The cover must be about as near to the mobile as to the ground limit, with 5 to
                // spare. With the mobile at 0 and the limit at 20, a piece at 12 passes (13 >= 12)
                // and one at 13 fails (12 >= 13).
                covered = (data.get_IsNoShoot() || data.get_IsWindow()) &&
                          scene_.MaxGroundZ - o->Z + 5 >= o->Z - mobile.Z;
            }
            result = covered;
        }
    }
    mobile.OverheadCacheX = mobile.X;
    mobile.OverheadCacheY = mobile.Y;
    mobile.OverheadCacheMaxGroundZ = scene_.MaxGroundZ;
    mobile.OverheadCacheResult = result;
    return result;
}

void GameSceneRenderList::UpdateObjectHandles(Entity& entity, bool enabled) {
    if (enabled && world_.NameOverHeadManager && world_.NameOverHeadManager->IsAllowed(&entity)) {
        // Only status 0 is raised to 1, so any other status set elsewhere is kept while the
        // handles stay on.
        if (entity.ObjectHandlesStatus == 0)
            entity.ObjectHandlesStatus = 1;
        entity.UpdateTextCoordsV();
    } else if (entity.ObjectHandlesStatus != 0) {
        entity.ObjectHandlesStatus = 0;
        entity.UpdateTextCoordsV();
    }
}

void GameSceneRenderList::UpdateNameOverheads() {
    const Profile* profile = CurrentProfile();
    const bool keys = Input::Keyboard::Current().Ctrl && Input::Keyboard::Current().Shift;
    const bool toggled = profile && profile->NameOverheadToggled;
    const bool wanted = keys || toggled;
    // The windows are told only when the wanted state flips, not on every frame the keys are held.
    if (wanted != NameOverheadState) {
        NameOverheadState = wanted;
        windows_.SetAllNamesOpen(wanted);
        if (wanted && toggled && !keys)
            windows_.SetNameOverheadHandlerVisible(false);
    } else if (wanted && toggled) {
        // While the toggle keeps the names open, the handler window follows the keys.
        windows_.SetNameOverheadHandlerVisible(keys);
    }
}

void GameSceneRenderList::UpdateTextServerEntities() {
    const auto follow = [this](GameObject& o) {
        if (!o.TextContainer || o.TextContainer->Count == 0)
            return;
        o.ScreenPosition.X = (o.X - o.Y) * 22 - scene_.ViewOffsetX - 22;
        o.ScreenPosition.Y = (o.X + o.Y) * 22 - o.Z * 4 - scene_.ViewOffsetY - 22;
        o.IsPositionChanged = false;
        o.UpdateTextCoordsV();
    };
    // Covers all mobiles and corpses with text, because the walk reaches only tiles in the view
    // and recomputes only what moved.
    for (auto& [serial, mobile] : world_.Mobiles)
        if (mobile)
            follow(*mobile);
    for (auto& [serial, item] : world_.Items)
        if (item && item->get_IsCorpse())
            follow(*item);
}

// Makes no distance test of its own; that is left to CircleAlpha and MouseInCircle.
bool GameSceneRenderList::InCircle(GameObject& object) {
    const Profile* profile = CurrentProfile();
    return profile && profile->UseCircleOfTransparency && world_.Player &&
           object.TransparentTest(world_.Player->Z + 5);
}

bool GameSceneRenderList::MouseInCircle() const {
    const float dx = float(scene_.Selected().TranslatedMousePosition.x) - HoleCentreX;
    const float dy = float(scene_.Selected().TranslatedMousePosition.y) - HoleCentreY;
    return dx * dx + dy * dy < CircleRadiusSq;
}

std::uint8_t GameSceneRenderList::CircleAlpha(const GameObject& object) const {
    const float dx = float(object.ScreenPosition.X) - CircleCentreX;
    const float dy = float(object.ScreenPosition.Y) - 44.0f - CircleCentreY;
    const float d2 = dx * dx + dy * dy;
    // Also keeps a zero radius away from the division below.
    if (d2 >= CircleRadiusSq)
        return 255;
    // Alpha grows with the cube of the distance, so the middle stays clear. At half the radius the
    // ratio is 0.25, its power 0.125 and the alpha 31. At the very centre it is 0 and callers
    // queue nothing.
    return std::uint8_t(std::pow(d2 / CircleRadiusSq, 1.5f) * 255.0f);
}

void GameSceneRenderList::Offer(GameObject& object, bool shielded) {
    // Recorded even when the mouse misses it, so that PickAgain can repeat the choice without
    // another walk.
    scene_.Selected().Candidates.Add(object, shielded);
    // A shielded object lets the mouse through inside the hole, so what shows behind it can be
    // picked.
    if (!(shielded && MouseInCircle()) && object.CheckMouseSelection())
        Select(object);
}

// Repeats the pick over this frame's candidates in the order they were offered, with the same
// rules as Offer. Objects destroyed since the walk are passed over.
void GameSceneRenderList::PickAgain() {
    SelectedObject& selected = scene_.Selected();
    selected.MouseOverObject = nullptr;
    for (const SelectedObject::Candidate& candidate : selected.Candidates) {
        GameObject* object = candidate.Object;
        if (object && !object->IsDestroyed && !(candidate.Shielded && MouseInCircle()) &&
            object->CheckMouseSelection())
            Select(*object);
    }
}

void GameSceneRenderList::Select(GameObject& object) {
    const auto* current = dynamic_cast<const GameObject*>(scene_.Selected().MouseOverObject);
    // The deeper entry wins, and on equal depth the one offered later replaces the current one. A
    // mouse-over object that is no GameObject is always replaced.
    if (current && RenderLists::GetDepth(*current) > RenderLists::GetDepth(object))
        return;
    scene_.Selected().MouseOverObject = &object;
}

void GameSceneRenderList::SetMeshHue(MeshLayer& layer, GameObject& object, bool land, bool stretched,
                                     bool partialHue) {
    const Profile* profile = CurrentProfile();
    std::uint16_t hue = object.Hue;
    bool own = true;
    // Both overrides replace the object's own hue, and range wins over death. They also turn
    // partial hueing off, so the whole art takes the colour.
    if (profile && profile->NoColorObjectsOutOfRange && object.get_Distance() > world_.ViewRange) {
        hue = 907;
        own = false;
    } else if (profile && profile->EnableBlackWhiteEffect && world_.Player && world_.Player->get_IsDead()) {
        hue = 910;
        own = false;
    }
    // Hues are stored counting from zero, with 0 here meaning none. An own hue of 33 on a
    // partially hued static becomes 32 with mode 2; stretched land uses modes 5 and 6 instead of 0
    // and 1.
    if (hue == 0)
        layer.SetHue(object.MeshIndex, 0, stretched ? 5 : 0);
    else if (stretched)
        layer.SetHue(object.MeshIndex, std::uint16_t(hue - 1), 6);
    else
        layer.SetHue(object.MeshIndex, std::uint16_t(hue - 1), !land && partialHue && own ? 2 : 1);
}

// Works out how high the world is shown around the player. The scan is skipped while the player
// stays on the same tile and height; force is for when something else has changed.
void GameSceneRenderList::UpdateMaxDrawZ(bool force) {
    const PlayerMobile* player = world_.Player.get();
    if (!player)
        return;
    const std::int32_t px = player->X;
    const std::int32_t py = player->Y;
    const std::int32_t pz = player->Z;
    if (!force && px == LastPlayerX && py == LastPlayerY && pz == LastPlayerZ)
        return;
    LastPlayerX = px;
    LastPlayerY = py;
    LastPlayerZ = pz;

    const Profile* profile = CurrentProfile();
    // 127 stands for no limit; the scans below can only lower it.
    scene_.MaxZ = 127;
    scene_.MaxGroundZ = 127;
    CaveRoof = false;
    scene_.NoDrawRoofs = !(profile ? profile->DrawRoofs : true);

    Map* map = world_.Map.get();
    const std::int32_t ceiling = std::int8_t(pz + 16);
    if (Chunk* chunk = map ? map->PeekChunk(px, py) : nullptr) {
        for (GameObject* o = chunk->GetHeadObject(px & 7, py & 7); o; o = o->TileNext) {
            const std::type_info& type = typeid(*o);
            if (type == typeid(Land)) {
                const auto& land = static_cast<const Land&>(*o);
                // Land at least 16 above the player means being underground. Stretched land is
                // judged by its average height, since its corners differ.
                if ((land.IsStretched ? land.AvgZ : land.Z) >= pz + 16) {
                    scene_.MaxZ = std::int8_t(ceiling);
                    scene_.MaxGroundZ = ceiling;
                    CaveRoof = true;
                    CaveOriginX = px;
                    CaveOriginY = py;
                    // Built once and kept. It captures this, so it is valid only while this object
                    // stays at the same address.
                    if (!groundProbe_)
                        groundProbe_ = [this](std::int32_t x, std::int32_t y) { return GroundAt(x, y); };
                    IWorldCollectors::get_Current(collectors_)
                        .FillCaveRoof(groundProbe_, px, py, ceiling, CaveGrid, CaveQueue);
                    break;
                }
                continue;
            }
            if (dynamic_cast<const Mobile*>(o))
                continue;
            const std::int32_t z = o->Z;
            const StaticTiles& data = TileOf(*o);
            // Finds the lowest covering object more than 14 above the player: with the player at
            // 0, pieces at 20 and 40 give 20. Transparent objects, foliage and roofs that are not
            // surfaces do not count here.
            if (pz + 14 < z && z < scene_.MaxGroundZ && !HasFlag(data.Flags, TileFlag::Transparent) &&
                !data.get_IsFoliage() && !(data.get_IsRoof() && !data.get_IsSurface())) {
                scene_.MaxGroundZ = z;
                scene_.NoDrawRoofs = true;
            }
        }
    }
    // From here to the end MaxZ serves as a working value for the ground limit.
    scene_.MaxZ = std::int8_t(scene_.MaxGroundZ);

    // A roof over the next tile down the screen would also hide the player, so that tile is
    // searched too, but for roofs only.
    if (Chunk* chunk = map ? map->PeekChunk(px + 1, py + 1) : nullptr) {
        for (GameObject* o = chunk->GetHeadObject((px + 1) & 7, (py + 1) & 7); o; o = o->TileNext) {
            if (typeid(*o) == typeid(Land) || dynamic_cast<const Mobile*>(o))
                continue;
            const std::int32_t z = o->Z;
            const StaticTiles& data = TileOf(*o);
            if (pz + 14 < z && z < scene_.MaxGroundZ && data.get_IsRoof() &&
                !HasFlag(data.Flags, TileFlag::Transparent) && !data.get_IsSurface()) {
                scene_.MaxGroundZ = z;
                // The marks are cleared first so that CalculateNearZ does not meet those of an
                // earlier search.
                Map::ClearNearZMarks();
                scene_.MaxZ = map->CalculateNearZ(std::int8_t(z), px + 1, py + 1, z);
                scene_.NoDrawRoofs = true;
            }
        }
    }

    // The limit never drops below 16 above the player, so low objects close by are not cut away: a
    // found height of 10 with the player at 0 still gives 16.
    scene_.MaxGroundZ = std::max<std::int32_t>(scene_.MaxZ, pz + 16);
    // MaxZ gets its final meaning, a limit that applies only under a cave roof.
    scene_.MaxZ = CaveRoof ? std::int8_t(ceiling) : std::int8_t(127);
}

std::int32_t GameSceneRenderList::GroundAt(std::int32_t x, std::int32_t y) const {
    // Lies outside the range of a tile's Z, so it cannot be taken for a real height.
    constexpr std::int32_t unknown = std::numeric_limits<std::int32_t>::min();
    if (x < 0 || y < 0 || !world_.Map)
        return unknown;
    // The land object of a chunk at hand is preferred; the map's own height is asked only when
    // there is none.
    if (const Chunk* chunk = world_.Map->PeekChunk(x, y)) {
        for (const GameObject* o = chunk->GetHeadObject(x & 7, y & 7); o; o = o->TileNext)
            if (typeid(*o) == typeid(Land))
                return o->Z;
    }
    const std::int8_t z = world_.Map->GetTileZ(x, y);
    return z == Map::NoLand ? unknown : z;
}
