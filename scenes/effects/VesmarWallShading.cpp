// VesmarWallShading: the per-light collections and their cache, and the masked drawing level by level.
#include "scenes/effects/VesmarWallShading.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>
#include <typeinfo>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Clock.h"
#include "core/SaturatingConvert.h"
#include "base/maps/StaticTiles.h"
#include "base/maps/TileFlag.h"
#include "game/Chunk.h"
#include "game/GameObject.h"
#include "game/ITextureCaches.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/Static.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "platform/Color.h"
#include "platform/SamplerState.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "scenes/effects/LightPassPieces.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarSkyMath.h"
#include "scenes/effects/VesmarWallShadeMath.h"

namespace {

constexpr std::uint32_t White = 0xFFFFFFFF;
// Room in pixels kept below a near sprite, in the overlap test and in the bounds, for the copies
// that MarkShades draws shifted down.
constexpr std::int32_t NearSmear = 30;

using LightPassPieces::Append;

// The first object of a loaded tile; none for a negative tile or one whose chunk is not loaded.
GameObject* TileHead(Map& map, std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0)
        return nullptr;
    // Peeking: a destroyed chunk still in its slot would be loaded again by a look-up.
    Chunk* chunk = map.PeekChunk(x, y);
    if (!chunk)
        return nullptr;
    // The low three bits give the place within the chunk: tile x 21 is column 5.
    return chunk->GetHeadObject(x & 7, y & 7);
}

// Tile data of a static or any multi piece: the floor under a light counts house pieces that the designer
// hides or previews as well.
const StaticTiles* PieceTileData(const GameObject& o) {
    // The exact type is compared, so an object of a class derived from Static or Multi gets no
    // data here.
    const std::type_info& type = typeid(o);
    if (type == typeid(Static))
        return &static_cast<const Static&>(o).get_ItemData();
    if (type == typeid(Multi))
        return &static_cast<const Multi&>(o).get_ItemData();
    return nullptr;
}

bool Shown(const GameObject& o) {
    return o.AlphaHue != 0 && o.AllowedToDraw && !o.IsDestroyed;
}

// Rounds to the nearest step and clamps, so 0.5 gives 128 and values outside 0 to 1 end at 0 or
// 255.
std::uint8_t ToByte(float value) {
    return std::uint8_t(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

Platform::Rectangle Union(const Platform::Rectangle& a, const Platform::Rectangle& b) {
    const std::int32_t left = std::min(a.x, b.x);
    const std::int32_t top = std::min(a.y, b.y);
    return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
}

// An all-zero rectangle stands for bounds not set yet. MarkShades must not unite with it, or the
// result would stretch to the world's origin.
bool AllZero(const Platform::Rectangle& r) {
    return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0;
}

// The edges are compared strictly, so rectangles that merely touch the window do not overlap it.
struct Window {
    std::int32_t minX, minY, maxX, maxY;

    bool Overlaps(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
        return right > minX && left < maxX && bottom > minY && top < maxY;
    }
};

// Brings sprites of one texture together. std::less gives a consistent order even for pointers to
// unrelated objects, which a plain < does not promise.
bool SpriteOrder(const ShadeSprite& a, const ShadeSprite& b) {
    return std::less<const Platform::Texture2D*>()(a.Texture, b.Texture);
}

// Without a profile walls count as on, and the bench switch turns them off whatever the profile
// says.
bool Walls() {
    const Profile* profile = ProfileManager::Current.get();
    return !VesmarSky::Bench.oldWalls && (!profile || profile->VesmarLightWalls);
}

} // namespace

VesmarWallShading::VesmarWallShading(const VesmarSky& sky) : sky_(sky) {
    using Platform::Blend;
    using Platform::BlendFunction;
    const auto make = [](Blend cs, Blend cd, Blend as, Blend ad, BlendFunction af, std::uint8_t writes) {
        Platform::BlendState s;
        s.colorSourceBlend = cs;
        s.colorDestinationBlend = cd;
        s.colorBlendFunction = BlendFunction::Add;
        s.alphaSourceBlend = as;
        s.alphaDestinationBlend = ad;
        s.alphaBlendFunction = af;
        s.colorWriteChannels = writes;
        return s;
    };
    // The mask lives in the target's alpha: 1 is unshaded and lower is darker. Min keeps the
    // darkest value drawn on a pixel, so overlapping shades do not add up and their order does not
    // matter.
    ShadeMask =
        make(Blend::One, Blend::One, Blend::One, Blend::One, BlendFunction::Min, Platform::ColorWriteAlpha);
    // Max does the reverse and raises alpha, so a lit wall face can be cleared of shadows already
    // marked over it.
    ShadeLit =
        make(Blend::One, Blend::One, Blend::One, Blend::One, BlendFunction::Max, Platform::ColorWriteAlpha);
    // Adds the light's colour scaled by the stored mask and leaves alpha as it is, so several
    // lights can share one mask.
    ShadeColour = make(Blend::DestinationAlpha, Blend::One, Blend::Zero, Blend::One, BlendFunction::Add,
                       Platform::ColorWriteRed | Platform::ColorWriteGreen | Platform::ColorWriteBlue);
    // Mixes the painted colour in where the mask is low: at a mask of 0.62 the target keeps 62
    // percent and takes 38 percent of the new colour. Alpha is replaced by the source's, which
    // wipes the mask in the same draw.
    ShadeBlend = make(Blend::InverseDestinationAlpha, Blend::DestinationAlpha, Blend::One, Blend::Zero,
                      BlendFunction::Add, Platform::ColorWriteAll);
    // Overwrites alpha alone and leaves the colours already lit untouched.
    ShadeReset =
        make(Blend::One, Blend::Zero, Blend::One, Blend::Zero, BlendFunction::Add, Platform::ColorWriteAlpha);
}

VesmarWallShading::~VesmarWallShading() = default;

// The setting is read at each call, not when the list is collected, so switching walls off works
// on cached lists at once.
bool VesmarWallShading::HasWalls(const ShadeList& list) {
    return list.RunCount > 0 && Walls();
}

// Finds or refreshes the cached list around the light, then queues a job for DrawShades if
// anything there can shade it. A negative index marks a glow. The result tells whether a job was
// queued; false means the light is not part of the masked pass.
bool VesmarWallShading::AddShade(const VesmarLightView& view, std::int32_t index, std::uint16_t tileX,
                                 std::uint16_t tileY, std::int8_t z, std::int32_t drawX, float stepX,
                                 float stepY, std::int32_t drawY, std::int32_t halfWidth,
                                 std::int32_t halfHeight) {
    if (VesmarSky::Bench.noShade || !view.world || !view.world->Map)
        return false;
    const std::int64_t start = Clock::HighResolutionTicks();
    const std::uint32_t now = view.Now;
    const bool glow = index < 0;
    std::int32_t margin = 44;
    // Taken before the snap below, because MarkWalls casts shadows from the real position,
    // fractions of a tile included.
    const Platform::Vector2 position{float(tileX) + stepX, float(tileY) + stepY};
    // Glows snap to a grid of 4 tiles so that neighbours share a list: tile 1234 uses 1232. A snap
    // of 3 tiles on both axes moves the centre 132 pixels on screen, which the margin of 220
    // covers.
    if (glow) {
        tileX = std::uint16_t(tileX & ~3);
        tileY = std::uint16_t(tileY & ~3);
        margin = 220;
    }
    // Tile x and y take 16 bits each, z 8 and the half sizes 11 each. z goes through an unsigned
    // byte first, as the sign bits of a negative z would otherwise fill the fields above it.
    const std::uint64_t key = std::uint64_t(tileX) | std::uint64_t(tileY) << 16 |
                              std::uint64_t(std::uint8_t(z)) << 32 | std::uint64_t(halfWidth & 0x7FF) << 40 |
                              std::uint64_t(halfHeight & 0x7FF) << 51;
    std::unique_ptr<ShadeList>& slot = ShadeLists[key];
    if (!slot) {
        slot = std::make_unique<ShadeList>();
        slot->CollectedAt = now - NewListAge;
    }
    ShadeList& list = *slot;
    // Spreads the refreshes of lists made together over up to 255 more milliseconds. It depends on
    // the low byte of tileX: for 10, 370 & 255 gives 114.
    const std::uint32_t spread = std::uint32_t((key * 37) & 0xFF);
    // A change of the height limit or of roof hiding alters which objects are shown, so it forces
    // a new collection at any age. The unsigned difference stays right when the clock wraps.
    if (list.MaxZ != view.MaxZ || list.NoDrawRoofs != view.NoDrawRoofs ||
        now - list.CollectedAt > RefreshMs + spread) {
        list.CollectedAt = now;
        list.MaxZ = view.MaxZ;
        list.NoDrawRoofs = view.NoDrawRoofs;
        CollectShade(view, list, tileX, tileY, z, halfWidth + margin, halfHeight + margin, glow);
    }
    // Set before the sweep, so the list just fetched has an age of 0 and stays. Queued jobs hold
    // plain pointers to their lists, so a list must outlive its job.
    list.LastUsed = now;

    if (now - ShadeSweepTime > SweepMs) {
        ShadeSweepTime = now;
        for (const auto& [k, l] : ShadeLists)
            if (now - l->LastUsed > UnusedMs)
                ShadeDropKeys.push_back(k);
        // Erased in a second step, since erasing inside the loop over the map would invalidate its
        // iterator.
        for (const std::uint64_t k : ShadeDropKeys)
            ShadeLists.erase(k);
        ShadeDropKeys.clear();
    }

    const bool walls = HasWalls(list);
    if (list.SpriteCount > 0 || walls)
        Append(ShadeJobs, ShadeJobCount,
               ShadeJob{&list,
                        index,
                        position,
                        false,
                        {drawX - halfWidth, drawY - halfHeight, 2 * halfWidth, 2 * halfHeight}});
    Stats.addNanoseconds += Clock::HighResolutionTicks() - start;
    return list.SpriteCount > 0 || walls;
}

// Rebuilds the list in world pixels, with no view offset, so it stays valid while the view
// scrolls. It settles the floor under the light, gathers the sprites above the shade level, then
// the walls, and last trims the near flags and measures the bounds.
void VesmarWallShading::CollectShade(const VesmarLightView& view, ShadeList& list, std::int32_t x,
                                     std::int32_t y, std::int32_t z, std::int32_t halfWidth,
                                     std::int32_t halfHeight, bool glow) {
    ++Stats.collections;
    // Clears just the used entries and keeps the storage for the next collection.
    std::fill_n(list.Sprites.begin(), list.SpriteCount, ShadeSprite{});
    list.SpriteCount = 0;
    list.Bounds = {};
    Map& map = *view.world->Map;
    ITextureCaches& textures = view.world->Services().Textures();

    // For a light that is not a glow the floor is the highest land or surface at or below it. A
    // light at 20 over land at 0 and a surface at 6 gets 6; with neither it keeps its own z.
    std::int32_t floor = z;
    if (!glow) {
        std::int32_t highest = INT_MIN;
        for (GameObject* o = TileHead(map, x, y); o; o = o->TileNext) {
            const bool land = typeid(*o) == typeid(Land);
            const StaticTiles* data = land ? nullptr : PieceTileData(*o);
            if ((land || (data && data->get_IsSurface())) && o->Z <= z)
                highest = std::max<std::int32_t>(highest, o->Z);
        }
        if (highest != INT_MIN)
            floor = highest;
    }
    const std::int32_t level = VesmarSkyMath::ShadeFrom(z, floor);
    // Also the key by which DrawShades groups jobs into passes.
    list.ShadeLevel = level;
    ShadeNearTiles.clear();
    std::int32_t reach = 0, firstRow = 0, lastRow = 0;
    VesmarSkyMath::ShadeTiles(halfWidth, halfHeight, level - z, reach, firstRow, lastRow);
    const std::int32_t px = (x - y) * 22;
    const std::int32_t py = (x + y) * 22 - z * 4;

    for (std::int32_t r = firstRow; r <= lastRow; ++r) {
        for (std::int32_t c = -reach; c <= reach; ++c) {
            // r is the step in x + y and c the step in x - y, so they must be both even or both
            // odd to name a tile. r 3 and c 1 mean 2 tiles in x and 1 in y.
            if (((r + c) & 1) != 0)
                continue;
            const std::int32_t tx = x + (r + c) / 2;
            const std::int32_t ty = y + (r - c) / 2;
            GameObject* head = TileHead(map, tx, ty);
            if (!head)
                continue;
            // A tile without land keeps -128, and the test for 15 units above the ground then
            // passes from z -113 up.
            std::int32_t ground = -128;
            for (GameObject* o = head; o; o = o->TileNext)
                if (typeid(*o) == typeid(Land)) {
                    ground = o->Z;
                    break;
                }
            for (GameObject* o = head; o; o = o->TileNext) {
                const std::int32_t oz = o->Z;
                // Keeps shown objects from the shade level to 60 above it, at least 15 above the
                // land and below the view's height limit.
                if (oz < level || oz > level + 60 || oz - ground < 15 || oz >= view.MaxZ || !Shown(*o))
                    continue;
                const StaticTiles* data = LightPassPieces::ShownTileData(*o);
                if (!data || (data->get_IsRoof() && view.NoDrawRoofs))
                    continue;
                const ITextureCaches::Sprite art =
                    textures.GetArt(std::uint32_t(o->Graphic) + ITextureCaches::StaticArtBase);
                if (!art.Texture)
                    continue;
                const std::int32_t w = art.Source.width;
                const std::int32_t h = art.Source.height;
                // Art is centred on its tile and its foot lies 22 pixels below the tile's
                // projected centre. A 44 by 100 sprite on tile (10, 8) at z 5 gets x 44 - 22 = 22
                // and y 376 + 22 - 100 = 298.
                const std::int32_t sx = (tx - ty) * 22 - w / 2;
                const std::int32_t sy = (tx + ty) * 22 - oz * 4 + 22 - h;
                const bool isNear = oz - level < 12;
                if (sx < px + halfWidth && sx + w > px - halfWidth && sy < py + halfHeight &&
                    sy + h + (isNear ? NearSmear : 0) > py - halfHeight) {
                    Append(list.Sprites, list.SpriteCount,
                           ShadeSprite{art.Texture, sx, sy, std::uint16_t(tx), std::uint16_t(ty), isNear,
                                       art.Source});
                    if (isNear)
                        ShadeNearTiles.insert(tx << 16 | ty);
                }
            }
        }
    }

    // Runs before the return for an empty sprite list, because a light can have walls around it
    // and nothing overhead.
    CollectWalls(view, list, x, y, floor, halfWidth, halfHeight);

    if (list.SpriteCount == 0)
        return;
    std::int32_t left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (std::int32_t i = 0; i < list.SpriteCount; ++i) {
        ShadeSprite& s = list.Sprites[std::size_t(i)];
        if (s.Near) {
            const std::int32_t tx = s.TileX, ty = s.TileY;
            // A near sprite keeps the flag if a tile to its east, south or south-east has no near
            // sprite, so the shifted copies are drawn for the rim alone. In a block of 3 by 3
            // tiles the 5 on the south and east sides keep it. This needs the finished tile set,
            // hence the second loop.
            s.Near = !ShadeNearTiles.contains((tx + 1) << 16 | ty) ||
                     !ShadeNearTiles.contains(tx << 16 | (ty + 1)) ||
                     !ShadeNearTiles.contains((tx + 1) << 16 | (ty + 1));
        }
        left = std::min(left, s.X);
        top = std::min(top, s.Y);
        right = std::max(right, s.X + s.Source.width);
        bottom = std::max(bottom, s.Y + s.Source.height + (s.Near ? NearSmear : 0));
    }
    list.Bounds = {left, top, right - left, bottom - top};
}

// Fills two things: every matching piece, to be drawn lit or dark, and the merged runs that cast
// shadows. Both counts are reset first, so a list without walls ends with no runs.
void VesmarWallShading::CollectWalls(const VesmarLightView& view, ShadeList& list, std::int32_t x,
                                     std::int32_t y, std::int32_t floor, std::int32_t halfWidth,
                                     std::int32_t halfHeight) {
    std::fill_n(list.Pieces.begin(), list.PieceCount, WallPiece{});
    list.RunCount = 0;
    list.PieceCount = 0;
    list.WallFloor = floor;
    Map& map = *view.world->Map;
    ITextureCaches& textures = view.world->Services().Textures();
    std::int32_t countA = 0, countB = 0;
    const std::int32_t rows = halfHeight / 22;
    const std::int32_t columns = halfWidth / 22 + 3;
    // A piece counts if its span from z to z + height includes this level. On a floor at 0, a wall
    // at z 0 with height 20 does; one with height 5, or one standing at z 15, does not.
    const std::int32_t height = floor + 10;
    // The scan goes further down the screen than up, since art rises from its foot and a piece
    // rooted below the area can reach into it.
    for (std::int32_t i = -(rows + 3); i <= rows + 7; ++i) {
        for (std::int32_t l = -columns; l <= columns; ++l) {
            if (((i + l) & 1) != 0)
                continue;
            const std::int32_t tx = x + (i + l) / 2;
            const std::int32_t ty = y + (i - l) / 2;
            for (GameObject* o = TileHead(map, tx, ty); o; o = o->TileNext) {
                if (o->Z >= view.MaxZ || !Shown(*o))
                    continue;
                const StaticTiles* data = LightPassPieces::ShownTileData(*o);
                if (!data || data->get_IsRoof() ||
                    !(HasFlag(data->Flags, TileFlag::Wall) || data->get_IsDoor() || data->get_IsWindow()))
                    continue;
                if (!(o->Z <= height && height <= o->Z + data->Height))
                    continue;
                const std::uint8_t edges = WallEdgesOf(textures, o->Graphic);
                if (edges == 0)
                    continue;
                const ITextureCaches::Sprite art =
                    textures.GetArt(std::uint32_t(o->Graphic) + ITextureCaches::StaticArtBase);
                if (!art.Texture)
                    continue;
                const bool window = data->get_IsWindow();
                Append(list.Pieces, list.PieceCount,
                       WallPiece{art.Texture, (tx - ty) * 22 - art.Source.width / 2,
                                 (tx + ty) * 22 - o->Z * 4 + 22 - art.Source.height, std::uint16_t(tx),
                                 std::uint16_t(ty), edges, window, art.Source});
                // Lit is indexed by piece in MarkWalls, so it must be at least as long as Pieces.
                if (list.Lit.size() < list.Pieces.size())
                    list.Lit.resize(list.Pieces.size());
                // Windows stay in Pieces but add no run, so light passes through them.
                if (window)
                    continue;
                // The row goes in the high half and x, which varies along a south face, in the low
                // half. That is the layout MergeOne joins.
                if ((edges & VesmarWallShadeMath::LeftEdge) != 0)
                    Append(WallRunsA, countA, std::uint32_t(tx & 0xFFFF) | std::uint32_t(ty) << 16);
                // The halves swap for an east face, which runs along y in one column.
                if ((edges & VesmarWallShadeMath::RightEdge) != 0)
                    Append(WallRunsB, countB, std::uint32_t(ty & 0xFFFF) | std::uint32_t(tx) << 16);
            }
        }
    }
    if (list.PieceCount > 0)
        list.RunCount =
            VesmarWallShadeMath::Merge(std::span(WallRunsA.data(), std::size_t(countA)),
                                       std::span(WallRunsB.data(), std::size_t(countB)), list.Runs);
}

// The result is cached by graphic, and that includes the 0 of missing art or a failed read. Such a
// graphic is not tried again while its entry stays, and CollectWalls leaves it out.
std::uint8_t VesmarWallShading::WallEdgesOf(ITextureCaches& textures, std::uint16_t graphic) {
    if (const auto found = WallEdges.find(graphic); found != WallEdges.end())
        return found->second;
    std::uint8_t edges = 0;
    try {
        const ITextureCaches::Sprite art =
            textures.GetArt(std::uint32_t(graphic) + ITextureCaches::StaticArtBase);
        if (art.Texture && !art.Source.IsEmpty()) {
            std::vector<std::uint32_t> pixels(std::size_t(art.Source.width) * std::size_t(art.Source.height));
            art.Texture->GetData(art.Source, pixels);
            // Only coverage counts: a clear texel of the page may carry colour.
            for (std::uint32_t& p : pixels)
                if ((p >> 24) == 0)
                    p = 0;
            edges = VesmarWallShadeMath::BaseEdges(pixels, art.Source.width, art.Source.height);
        }
    } catch (...) {
        edges = 0;
    }
    WallEdges.emplace(graphic, edges);
    return edges;
}

// Picks the jobs of the current pass: one job with walls by itself, or all unfinished jobs of the
// level without walls. Wall shadows depend on one light's position, so their mask cannot be
// shared. DrawShades and MarkShades must both use this test to agree on the set.
bool VesmarWallShading::ShadeSelected(std::int32_t job, std::int32_t level, std::int32_t wallJob) const {
    const ShadeJob& j = ShadeJobs[std::size_t(job)];
    if (j.Selected || j.List->ShadeLevel != level)
        return false;
    if (wallJob < 0)
        return !HasWalls(*j.List);
    return job == wallJob;
}

// Works through the queue in passes: mark the shade in alpha, draw through the mask, then restore
// alpha for the next pass. With an empty queue the batcher is not touched, its blend state
// included.
void VesmarWallShading::DrawShades(EldmoorBatcher2D& batcher, const VesmarLightView& view, bool glows,
                                   const LightDrawer& drawLight) {
    if (ShadeJobCount == 0)
        return;
    const std::int64_t start = Clock::HighResolutionTicks();
    batcher.Flush();
    batcher.SetSampler(&Platform::SamplerState::PointClamp());
    const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(White);
    // The lowest level goes first, and within it each job with walls before the rest. With A
    // (walls), B and C at level 5 and D at 20, the passes are A, then B with C, then D. Each pass
    // finishes at least one job, so the loop ends.
    for (;;) {
        std::int32_t level = INT_MAX;
        bool any = false;
        for (std::int32_t i = 0; i < ShadeJobCount; ++i) {
            const ShadeJob& j = ShadeJobs[std::size_t(i)];
            if (!j.Selected) {
                level = std::min(level, j.List->ShadeLevel);
                any = true;
            }
        }
        if (!any)
            break;
        std::int32_t wallJob = -1;
        for (std::int32_t i = 0; i < ShadeJobCount && wallJob < 0; ++i) {
            const ShadeJob& j = ShadeJobs[std::size_t(i)];
            if (!j.Selected && j.List->ShadeLevel == level && HasWalls(*j.List))
                wallJob = i;
        }
        const Platform::Rectangle rect = MarkShades(batcher, view, level, glows, wallJob);
        if (glows) {
            PaintAmbient(batcher, rect);
        } else {
            // MarkShades leaves the shade mode open, and it must be closed and flushed before the
            // blend state changes. For glows PaintAmbient does this.
            batcher.EndShade();
            batcher.Flush();
            batcher.SetBlendState(&ShadeColour);
        }
        for (std::int32_t i = 0; i < ShadeJobCount; ++i) {
            if (!ShadeSelected(i, level, wallJob))
                continue;
            // Set after the mask is made, because ShadeSelected refuses a finished job and
            // MarkShades would find nothing.
            ShadeJobs[std::size_t(i)].Selected = true;
            if (!glows && drawLight)
                drawLight(ShadeJobs[std::size_t(i)].Index, true);
        }
        // The mask must be back at 1 before the next pass, since Min cannot raise a value this
        // pass left behind. Glows need no such step, as ShadeBlend replaces alpha while painting.
        if (!glows) {
            batcher.Flush();
            batcher.SetBlendState(&ShadeReset);
            batcher.BeginShade();
            if (white)
                batcher.Draw(*white, rect, {0, 0, 1}, 0);
            batcher.EndShade();
        }
    }
    // The jobs go, but the lists they point to stay cached for later frames.
    std::fill_n(ShadeJobs.begin(), ShadeJobCount, ShadeJob{});
    ShadeJobCount = 0;
    batcher.SetBlendState(glows ? nullptr : &Platform::BlendState::Additive());
    Stats.drawNanoseconds += Clock::HighResolutionTicks() - start;
}

void VesmarWallShading::PaintAmbient(EldmoorBatcher2D& batcher, const Platform::Rectangle& rect) {
    if (!AmbientTexture || AmbientTexture->IsDisposed()) {
        AmbientTexture = std::make_unique<Platform::Texture2D>(batcher.GraphicsDevice(), 1, 1);
        // Matches the clear pixel uploaded below. The ambient colour has alpha 255 and so cannot
        // be 0, which means a new texture gets its colour at the first comparison.
        AmbientColor = 0;
        const std::uint32_t none = 0;
        AmbientTexture->SetData(std::span(&none, 1));
    }
    const Platform::Vector3 ambient = sky_.get_Ambient();
    const std::uint32_t colour =
        Platform::Color(ToByte(ambient.x), ToByte(ambient.y), ToByte(ambient.z), 255).PackedValue();
    if (colour != AmbientColor) {
        AmbientTexture->SetData(std::span(&colour, 1));
        AmbientColor = colour;
    }
    // The mask draws must reach the target before the blend that reads their alpha.
    batcher.Flush();
    batcher.SetBlendState(&ShadeBlend);
    batcher.Draw(*AmbientTexture, rect, {0, 0, 1}, 0);
    batcher.EndShade();
}

// Marks one pass into alpha and returns the screen rectangle it touched. It leaves the shade mode
// open for the caller to end. Wall shadows are drawn anew each time, while the sprite group is
// kept between calls.
Platform::Rectangle VesmarWallShading::MarkShades(EldmoorBatcher2D& batcher, const VesmarLightView& view,
                                                  std::int32_t level, bool glows, std::int32_t wallJob) {
    std::uint64_t hash = 17;
    std::int32_t left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (std::int32_t i = 0; i < ShadeJobCount; ++i) {
        if (!ShadeSelected(i, level, wallJob))
            continue;
        const ShadeJob& j = ShadeJobs[std::size_t(i)];
        // Mixes in each list's address and collection time, so a light joining or leaving, or a
        // refreshed list, gives a new hash and a rebuilt group.
        hash =
            hash * 961 + std::uint64_t(reinterpret_cast<std::uintptr_t>(j.List)) * 31 + j.List->CollectedAt;
        left = std::min(left, j.Rect.x);
        top = std::min(top, j.Rect.y);
        right = std::max(right, j.Rect.Right());
        bottom = std::max(bottom, j.Rect.Bottom());
    }
    const Window window{std::max(left, SaturatingConvert::ToInt32(view.CullMinX)),
                        std::max(top, SaturatingConvert::ToInt32(view.CullMinY)),
                        std::min(right, SaturatingConvert::ToInt32(view.CullMaxX)),
                        std::min(bottom, SaturatingConvert::ToInt32(view.CullMaxY))};

    if (ShadeGroups.size() > MaxGroups)
        ShadeGroups.clear();
    ShadeGroup* group = nullptr;
    if (wallJob < 0) {
        // Lights and glows have separate slots, 10 and 11 for level 5. In a shared slot the two
        // calls would keep replacing each other's group.
        std::unique_ptr<ShadeGroup>& slot = ShadeGroups[level * 2 + (glows ? 1 : 0)];
        if (!slot)
            slot = std::make_unique<ShadeGroup>();
        group = slot.get();
    } else {
        // A job with walls is alone in its pass, so its group can live with its list.
        ShadeList& list = *ShadeJobs[std::size_t(wallJob)].List;
        if (!list.Group)
            list.Group = std::make_unique<ShadeGroup>();
        group = list.Group.get();
    }

    if (group->Hash != hash) {
        group->Hash = hash;
        std::fill_n(group->Sprites.begin(), group->SpriteCount, ShadeSprite{});
        std::fill_n(group->NearSprites.begin(), group->NearCount, ShadeSprite{});
        group->SpriteCount = group->NearCount = 0;
        group->Bounds = {};
        ShadeSeen.clear();
        for (std::int32_t i = 0; i < ShadeJobCount; ++i) {
            if (!ShadeSelected(i, level, wallJob))
                continue;
            const ShadeList& list = *ShadeJobs[std::size_t(i)].List;
            group->Bounds = AllZero(group->Bounds) ? list.Bounds : Union(group->Bounds, list.Bounds);
            for (std::int32_t k = 0; k < list.SpriteCount; ++k) {
                const ShadeSprite& s = list.Sprites[std::size_t(k)];
                const std::uint64_t key =
                    std::uint64_t(std::int64_t(s.X)) << 44 ^ std::uint64_t(std::int64_t(s.Y)) << 24 ^
                    std::uint64_t(std::int64_t(s.Source.x)) << 12 ^ std::uint64_t(std::int64_t(s.Source.y));
                // Lists of neighbouring lights overlap and can hold the same sprite; the first one
                // is kept.
                if (!ShadeSeen.insert(key).second)
                    continue;
                Append(group->Sprites, group->SpriteCount, s);
                if (s.Near)
                    Append(group->NearSprites, group->NearCount, s);
            }
        }
        // Reordering is free because Min gives the same mask in any order.
        std::sort(group->Sprites.begin(), group->Sprites.begin() + group->SpriteCount, SpriteOrder);
        std::sort(group->NearSprites.begin(), group->NearSprites.begin() + group->NearCount, SpriteOrder);
    }

    batcher.SetBlendState(&ShadeMask);
    batcher.BeginShade();
    // Walls come before the sprites: their lit faces raise alpha and would wipe out sprite shade
    // already marked on the same pixels.
    Platform::Rectangle walls;
    if (wallJob >= 0)
        walls = MarkWalls(batcher, view, ShadeJobs[std::size_t(wallJob)], window.minX, window.minY,
                          window.maxX, window.maxY);

    std::int32_t drawn = 0;
    // The group is in world pixels, so the view offset is taken off here. The texture is checked
    // at each draw because a cached group may outlast it.
    const auto draw = [&](const ShadeSprite& s, std::int32_t down, float a) {
        const std::int32_t x = s.X - view.ViewOffsetX;
        const std::int32_t y = s.Y + down - view.ViewOffsetY;
        if (!s.Texture || s.Texture->IsDisposed() ||
            !window.Overlaps(x, y, x + s.Source.width, y + s.Source.height))
            return;
        batcher.Draw(*s.Texture, Platform::Vector2{float(x), float(y)}, {0, 0, a}, 0, s.Source);
        ++drawn;
    };
    // Quality 2 and above draws five shifted copies of each near sprite, lower settings three, for
    // a finer or coarser falloff below the rim.
    static constexpr std::array<std::int32_t, 5> FineSteps{5, 4, 3, 2, 1};
    static constexpr std::array<std::int32_t, 3> PlainSteps{5, 3, 1};
    const std::span<const std::int32_t> steps = sky_.get_Quality() >= 2
                                                    ? std::span<const std::int32_t>(FineSteps)
                                                    : std::span<const std::int32_t>(PlainSteps);
    for (const std::int32_t b : steps) {
        const float a = VesmarSkyMath::ShadeStepLight(b);
        const std::int32_t down = VesmarSkyMath::ShadeStepDown(b);
        for (std::int32_t i = 0; i < group->NearCount; ++i)
            draw(group->NearSprites[std::size_t(i)], down, a);
    }
    // The full set, near sprites included, is drawn once more in place.
    for (std::int32_t i = 0; i < group->SpriteCount; ++i)
        draw(group->Sprites[std::size_t(i)], 0, VesmarSkyMath::ShadeStepLight(0));
    Stats.sprites += drawn;

    // The ambient paint and the alpha reset work on this rectangle alone, so a mark outside it
    // would remain in the target. Anyone who moves sprites further down must enlarge the bounds
    // too.
    Platform::Rectangle result{group->Bounds.x - view.ViewOffsetX, group->Bounds.y - view.ViewOffsetY,
                               group->Bounds.width, group->Bounds.height};
    if (walls.width > 0)
        result = result.width > 0 && result.height > 0 ? Union(result, walls) : walls;
    return result;
}

// Marks what walls hide from one light: first the shadows on the floor, then the wall pieces
// themselves, lit or dark. Returns the touched area within the cull rectangle, or an empty
// rectangle if nothing was drawn.
Platform::Rectangle VesmarWallShading::MarkWalls(EldmoorBatcher2D& batcher, const VesmarLightView& view,
                                                 const ShadeJob& job, std::int32_t minX, std::int32_t minY,
                                                 std::int32_t maxX, std::int32_t maxY) {
    ShadeList& list = *job.List;
    const Window window{minX, minY, maxX, maxY};
    const float w = float(job.Rect.width);
    const float h = float(job.Rect.height);
    // A rectangle of 440 by 440 has a diagonal of 622 and gives about 12 tiles. Project makes a
    // tile 31.1 pixels long, so that is some 374 pixels, more than half the diagonal. The cap
    // keeps Shadow from throwing.
    const float reach = std::min(std::sqrt(w * w + h * h) / 62.0f + 2.0f, VesmarWallShadeMath::MaxReach);
    const Platform::Vector2 light = job.Position;
    const float clipMinX = std::max(float(job.Rect.x), view.CullMinX);
    const float clipMinY = std::max(float(job.Rect.y), view.CullMinY);
    const float clipMaxX = std::min(float(job.Rect.Right()), view.CullMaxX);
    const float clipMaxY = std::min(float(job.Rect.Bottom()), view.CullMaxY);
    // Starts inside out so that the first point sets all four sides; if left is still greater than
    // right at the end, nothing was drawn.
    float boundLeft = INFINITY, boundTop = INFINITY, boundRight = -INFINITY, boundBottom = -INFINITY;
    const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(White);
    const Platform::Vector2 offset{float(view.ViewOffsetX), float(view.ViewOffsetY)};

    struct Layer {
        float spread, alpha;
    };
    // Three nested shadows make a soft edge. The widest, pushed out by 0.14 of a tile, marks 0.62,
    // the next 0.28 and the exact one the darkest; under Min the darker inner ones win where they
    // overlap.
    static constexpr std::array<Layer, 3> Layers{Layer{0.14f, 0.62f}, Layer{0.07f, 0.28f}, Layer{0, 0}};
    const std::span<const VesmarWallSlab> runs(list.Runs.data(), std::size_t(list.RunCount));
    for (const VesmarWallSlab& run : runs) {
        Platform::Vector2 a, b;
        // A light inside or touching a run gets no shadow from it.
        if (!VesmarWallShadeMath::Silhouette(run, a, b, light.x, light.y))
            continue;
        for (const Layer& layer : Layers) {
            std::array<Platform::Vector2, 4> quad;
            VesmarWallShadeMath::Shadow(quad, a, b, light, reach, layer.spread);
            for (Platform::Vector2& p : quad) {
                // Shadows are laid flat at the height of the floor under the light.
                const Platform::Vector2 q = VesmarWallShadeMath::Project(list.WallFloor, p);
                p = {q.x - offset.x, q.y - offset.y};
            }
            // Four corners plus at most one point for each of the four cuts make eight.
            std::array<Platform::Vector2, 8> clipped;
            const std::int32_t count =
                VesmarWallShadeMath::Clip(quad, clipped, clipMinX, clipMinY, clipMaxX, clipMaxY);
            if (count < 3)
                continue;
            const float alpha = std::max(layer.alpha, Dark);
            for (std::int32_t i = 0; i < count; ++i) {
                boundLeft = std::min(boundLeft, std::floor(clipped[std::size_t(i)].x));
                boundTop = std::min(boundTop, std::floor(clipped[std::size_t(i)].y));
                boundRight = std::max(boundRight, std::ceil(clipped[std::size_t(i)].x));
                boundBottom = std::max(boundBottom, std::ceil(clipped[std::size_t(i)].y));
            }
            // Draws the convex polygon as a fan from point 0, with each triangle's last corner
            // repeated to fill a quad. Five points give 0-1-2, 0-2-3 and 0-3-4.
            for (std::int32_t i = 1; i + 1 < count; ++i)
                batcher.DrawQuad(white, clipped[0], clipped[std::size_t(i)], clipped[std::size_t(i + 1)],
                                 clipped[std::size_t(i + 1)], {0, 0, alpha}, 0);
        }
    }

    std::int32_t lit = 0;
    for (std::int32_t i = 0; i < list.PieceCount; ++i) {
        const WallPiece& p = list.Pieces[std::size_t(i)];
        // Worked out at every draw, because lights that share a list can stand at different
        // positions.
        list.Lit[std::size_t(i)] =
            VesmarWallShadeMath::Lights(p.Edges, p.TileX, p.TileY, runs, p.Window, light);
        lit += list.Lit[std::size_t(i)] ? 1 : 0;
    }
    const auto pass = [&](bool litPass, float a) {
        for (std::int32_t i = 0; i < list.PieceCount; ++i) {
            if ((list.Lit[std::size_t(i)] != 0) != litPass)
                continue;
            const WallPiece& p = list.Pieces[std::size_t(i)];
            const std::int32_t x = p.X - view.ViewOffsetX;
            const std::int32_t y = p.Y - view.ViewOffsetY;
            const std::int32_t r = x + p.Source.width;
            const std::int32_t bt = y + p.Source.height;
            if (!p.Texture || p.Texture->IsDisposed() || !window.Overlaps(x, y, r, bt))
                continue;
            batcher.Draw(*p.Texture, Platform::Vector2{float(x), float(y)}, {0, 0, a}, 0, p.Source);
            ++Stats.sprites;
            boundLeft = std::min(boundLeft, float(x));
            boundTop = std::min(boundTop, float(y));
            boundRight = std::max(boundRight, float(r));
            boundBottom = std::max(boundBottom, float(bt));
        }
    };
    // Lit pieces are raised to 1 over the floor shadows that cross them. The dark ones follow
    // under Min, so a dark piece in front of a lit one still darkens it.
    if (lit > 0) {
        batcher.SetBlendState(&ShadeLit);
        pass(true, 1);
    }
    if (lit < list.PieceCount) {
        batcher.SetBlendState(&ShadeMask);
        pass(false, Dark);
    }
    // MarkShades goes on with sprites after this call and expects the Min state.
    batcher.SetBlendState(&ShadeMask);

    if (!(boundLeft <= boundRight))
        return {};
    const std::int32_t l =
        std::max(SaturatingConvert::ToInt32(boundLeft), SaturatingConvert::ToInt32(view.CullMinX));
    const std::int32_t t =
        std::max(SaturatingConvert::ToInt32(boundTop), SaturatingConvert::ToInt32(view.CullMinY));
    const std::int32_t r =
        std::min(SaturatingConvert::ToInt32(boundRight), SaturatingConvert::ToInt32(view.CullMaxX));
    const std::int32_t b =
        std::min(SaturatingConvert::ToInt32(boundBottom), SaturatingConvert::ToInt32(view.CullMaxY));
    // The empty rectangle has width 0, by which MarkShades knows to leave the walls out of its
    // result.
    if (r - l <= 0 || b - t <= 0)
        return {};
    return {l, t, r - l, b - t};
}
