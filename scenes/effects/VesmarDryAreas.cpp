// VesmarDryAreas: the covered-floor collection from the loaded chunks, its fade and its alpha sprites.
#include "scenes/effects/VesmarDryAreas.h"

#include <algorithm>
#include <typeinfo>

#include "core/Clock.h"
#include "core/SaturatingConvert.h"
#include "base/maps/StaticTiles.h"
#include "game/Chunk.h"
#include "game/GameObject.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/Static.h"
#include "game/World.h"
#include "platform/SamplerState.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "scenes/effects/LightPassPieces.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarSkyMath.h"

namespace {

// Finds floor tiles lying under something the view has cut away, and draws shapes over them that
// change the target's alpha and leave its colour alone. Draw decides whether the areas are wanted,
// has Collect rebuild the lists when the view's cut or tile range changes or the interval has
// passed, moves the fade and hands over to Drawn. Collect fills a grid of floors and turns it into
// runs, patches and strips in world pixels; Drawn shifts them by the view offset.
constexpr std::uint32_t White = 0xFFFFFFFF;

using LightPassPieces::Append;

struct CullBox {
    std::int32_t minX, minY, maxX, maxY;

    bool Overlaps(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
        return right > minX && left < maxX && bottom > minY && top < maxY;
    }
};

} // namespace

VesmarDryAreas::VesmarDryAreas(const VesmarSky& sky) : sky_(sky) {
    using Platform::Blend;
    // The first state multiplies the alpha already there by one minus the sprite's, so overlapping
    // sprites add up: 0.5 twice leaves a quarter. The second overwrites the alpha, which is why
    // its sprites have to come last.
    DryFirst.colorSourceBlend = Blend::Zero;
    DryFirst.colorDestinationBlend = Blend::One;
    DryFirst.alphaSourceBlend = Blend::Zero;
    DryFirst.alphaDestinationBlend = Blend::InverseSourceAlpha;
    DryFirst.colorWriteChannels = Platform::ColorWriteAlpha;
    DrySecond.colorSourceBlend = Blend::Zero;
    DrySecond.colorDestinationBlend = Blend::One;
    DrySecond.alphaSourceBlend = Blend::One;
    DrySecond.alphaDestinationBlend = Blend::Zero;
    DrySecond.colorWriteChannels = Platform::ColorWriteAlpha;
}

bool VesmarDryAreas::Wanted(const VesmarLightView& view) const {
    return !VesmarSky::Bench.noDry && sky_.get_Quality() >= 2 && sky_.get_Fog() > 0.004f &&
           (view.MaxZ < 127 || view.NoDrawRoofs) && view.world && view.world->Map;
}

void VesmarDryAreas::Empty() {
    DryRunCount = DryPatchCount = DryStripCount = 0;
}

void VesmarDryAreas::Draw(EldmoorBatcher2D& batcher, const VesmarLightView& view, const GlowSource& glow) {
    Stats.nanoseconds = 0;
    Stats.sprites = 0;
    const bool wanted = Wanted(view);
    // Unwanted areas keep drawing from their old lists until the fade reaches 0. Then the lists
    // are dropped, INT_MIN makes the next wanted frame collect at once, and the fade time keeps up
    // so that the idle time does not count as one big fade step.
    if (!wanted && DryFade <= 0) {
        Empty();
        DryLastMaxZ = INT_MIN;
        DryFadeTime = view.Now;
        return;
    }
    const std::int64_t start = Clock::HighResolutionTicks();
    // The interval catches what the view's own values don't tell, such as chunks or pieces that
    // came or went while it stood still.
    if (wanted && (view.MaxZ != DryLastMaxZ || view.NoDrawRoofs != DryLastNoDrawRoofs ||
                   view.TileMinX != DryLastTileMinX || view.TileMinY != DryLastTileMinY ||
                   view.TileMaxX != DryLastTileMaxX || view.TileMaxY != DryLastTileMaxY ||
                   view.Now - DryCollectTime > CollectInterval)) {
        Collect(view);
        DryCollectTime = view.Now;
    }
    // Empty lists fade to 0 as well, so areas found after a while without any come in gradually.
    const float target = wanted && HasLists() ? 1.0f : 0.0f;
    // With a tick override the fade jumps to its target, so the result does not depend on frame
    // times.
    if (VesmarSky::Bench.ticksOverride < 0)
        DryFade = VesmarSkyMath::Towards(DryFade, target, float(view.Now - DryFadeTime), FadeMs);
    else
        DryFade = target;
    DryFadeTime = view.Now;
    if (HasLists() && DryFade > 0.004f)
        Drawn(batcher, view, glow);
    Stats.nanoseconds = Clock::HighResolutionTicks() - start;
}

void VesmarDryAreas::Drawn(EldmoorBatcher2D& batcher, const VesmarLightView& view, const GlowSource& glow) {
    // Without a glow texture the patches are left out, while runs and strips still draw from the
    // white one.
    const Platform::Texture2D* glowTexture = glow ? glow() : nullptr;
    const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(White);
    batcher.SetBlendState(&DryFirst);
    batcher.SetSampler(&Platform::SamplerState::LinearClamp());
    batcher.BeginShade();
    const CullBox cull{SaturatingConvert::ToInt32(view.CullMinX), SaturatingConvert::ToInt32(view.CullMinY),
                       SaturatingConvert::ToInt32(view.CullMaxX), SaturatingConvert::ToInt32(view.CullMaxY)};
    const Platform::Vector3 hue{0, 0, DryFade};
    std::int32_t sprites = 0;
    const auto drawRect = [&](const Platform::Rectangle& r, Platform::Vector3 h) {
        const Platform::Rectangle at{r.x - view.ViewOffsetX, r.y - view.ViewOffsetY, r.width, r.height};
        if (!white || !cull.Overlaps(at.x, at.y, at.Right(), at.Bottom()))
            return;
        batcher.Draw(*white, at, h, 0);
        ++sprites;
    };
    for (std::int32_t i = 0; i < DryRunCount; ++i)
        drawRect(DryRuns[std::size_t(i)], hue);
    if (glowTexture) {
        const std::int32_t w = glowTexture->Width();
        for (std::int32_t i = 0; i < DryPatchCount; ++i) {
            const DryPatch& p = DryPatches[std::size_t(i)];
            const std::int32_t x = p.X - view.ViewOffsetX;
            const std::int32_t y = p.Y - view.ViewOffsetY;
            // A raised patch is the glow cut in half with its two middle rows stretched between: a
            // Lift of 20 gives 31, so the pieces are 25, 31 and 25 pixels high. A Lift of 0 draws
            // the glow whole.
            const std::int32_t lift = p.Lift > 0 ? p.Lift + 11 : 0;
            if (!cull.Overlaps(x - 33, y - lift - 25, x + 33, y + 25))
                continue;
            if (lift == 0) {
                batcher.Draw(*glowTexture, Platform::Rectangle{x - 33, y - 25, 66, 50}, hue, 0);
                ++sprites;
                continue;
            }
            batcher.Draw(*glowTexture, Platform::Rectangle{x - 33, y - lift - 25, 66, 25}, hue, 0,
                         Platform::Rectangle{0, 0, w, w / 2});
            batcher.Draw(*glowTexture, Platform::Rectangle{x - 33, y - lift, 66, lift}, hue, 0,
                         Platform::Rectangle{0, w / 2 - 1, w, 2});
            batcher.Draw(*glowTexture, Platform::Rectangle{x - 33, y, 66, 25}, hue, 0,
                         Platform::Rectangle{0, w / 2, w, w / 2});
            sprites += 3;
        }
    }
    batcher.EndShade();
    if (DryStripCount > 0) {
        batcher.SetBlendState(&DrySecond);
        batcher.BeginShade();
        for (std::int32_t i = 0; i < DryStripCount; ++i)
            drawRect(DryStrips[std::size_t(i)], {0, 0, 1});
        batcher.EndShade();
    }
    batcher.Flush();
    batcher.SetSampler(&Platform::SamplerState::PointClamp());
    Stats.sprites = sprites;
}

void VesmarDryAreas::Collect(const VesmarLightView& view) {
    ++Stats.collections;
    Empty();
    // Kept before the early returns below, so a range that cannot be collected is not tried again
    // each frame, but after a change or the interval.
    DryLastMaxZ = view.MaxZ;
    DryLastNoDrawRoofs = view.NoDrawRoofs;
    DryLastTileMinX = view.TileMinX;
    DryLastTileMinY = view.TileMinY;
    DryLastTileMaxX = view.TileMaxX;
    DryLastTileMaxY = view.TileMaxY;

    const std::int32_t left = std::max(0, view.TileMinX);
    const std::int32_t top = std::max(0, view.TileMinY);
    const std::int64_t n64 = std::int64_t(view.TileMaxX) - left + 1;
    const std::int64_t m64 = std::int64_t(view.TileMaxY) - top + 1;
    if (n64 <= 0 || m64 <= 0 || n64 > MaxCells || m64 > MaxCells || !view.world || !view.world->Map)
        return;
    const auto n = std::int32_t(n64);
    const auto m = std::int32_t(m64);
    const auto cells = std::size_t(n) * std::size_t(m);
    if (DryFloor.size() < cells) {
        DryFloor.assign(cells, NoFloor);
        DryGap.assign(cells, 0);
        DryInner.assign(cells, 0);
    }
    // Clearing the floors is enough: gaps are read just where a floor was set in this pass, and
    // the inner flags in use are all rewritten before they are read.
    std::fill_n(DryFloor.begin(), cells, NoFloor);
    const auto at = [n](std::int32_t col, std::int32_t row) {
        return std::size_t(row) * std::size_t(n) + col;
    };

    Map& map = *view.world->Map;
    const std::int32_t right = left + n - 1;
    const std::int32_t bottom = top + m - 1;
    bool any = false;
    for (std::int32_t by = top >> 3; by <= bottom >> 3; ++by) {
        for (std::int32_t bx = left >> 3; bx <= right >> 3; ++bx) {
            // Peeking: a destroyed chunk still in its slot would be loaded again by a look-up.
            Chunk* chunk = map.PeekChunk(bx * 8, by * 8);
            if (!chunk)
                continue;
            for (std::int32_t cy = 0; cy < 8; ++cy) {
                const std::int32_t ty = by * 8 + cy;
                if (ty < top || ty > bottom)
                    continue;
                for (std::int32_t cx = 0; cx < 8; ++cx) {
                    const std::int32_t tx = bx * 8 + cx;
                    if (tx < left || tx > right)
                        continue;
                    // The extremes mark nothing found yet: floor takes the highest shown ground or
                    // surface, cover the lowest hidden roof or surface.
                    std::int32_t floor = INT_MIN;
                    std::int32_t cover = INT_MAX;
                    for (GameObject* o = chunk->GetHeadObject(cx, cy); o; o = o->TileNext) {
                        if (typeid(*o) == typeid(Land)) {
                            if (o->Z <= view.MaxGroundZ)
                                floor = std::max<std::int32_t>(floor, o->Z);
                            continue;
                        }
                        const StaticTiles* data = LightPassPieces::ShownTileData(*o);
                        if (!data)
                            continue;
                        // Pieces the view cuts away are candidates for cover, the rest for floor.
                        // A hidden piece that is neither roof nor surface counts as neither.
                        if (o->Z >= view.MaxZ || (data->get_IsRoof() && view.NoDrawRoofs)) {
                            if (data->get_IsRoof() || data->get_IsSurface())
                                cover = std::min<std::int32_t>(cover, o->Z);
                        } else if (data->get_IsSurface()) {
                            floor = std::max<std::int32_t>(floor, o->Z);
                        }
                    }
                    // The two sentinels are tested first, as a difference taken from them could
                    // overflow.
                    if (floor == INT_MIN || cover == INT_MAX || cover - floor < MinGap)
                        continue;
                    const std::size_t i = at(tx - left, ty - top);
                    DryFloor[i] = std::int16_t(floor);
                    // Pixels at four per height unit; the cap of 20 units keeps the value at 80 or
                    // less, within a byte.
                    DryGap[i] = std::uint8_t(std::min(cover - floor, 20) * 4);
                    any = true;
                }
            }
        }
    }
    if (!any)
        return;

    const auto covered = [&](std::int32_t col, std::int32_t row) {
        return col >= 0 && row >= 0 && col < n && row < m && DryFloor[at(col, row)] != NoFloor;
    };
    // Inner cells are covered themselves and on all four sides. The outermost cells of the grid
    // never qualify, as their neighbours are unknown.
    for (std::int32_t row = 0; row < m; ++row)
        for (std::int32_t col = 0; col < n; ++col)
            DryInner[at(col, row)] = col > 0 && row > 0 && col < n - 1 && row < m - 1 && covered(col, row) &&
                                     covered(col - 1, row) && covered(col + 1, row) &&
                                     covered(col, row - 1) && covered(col, row + 1);
    const auto inner = [&](std::int32_t col, std::int32_t row) {
        return col >= 0 && row >= 0 && col < n && row < m && DryInner[at(col, row)] != 0;
    };

    for (std::int32_t row = 0; row < m; ++row) {
        for (std::int32_t col = 0; col < n; ++col) {
            if (!covered(col, row))
                continue;
            const std::size_t i = at(col, row);
            const std::int32_t floor = DryFloor[i];
            const std::int32_t x = left + col;
            const std::int32_t y = top + row;
            // Tile (10, 4) with floor 5 lands at (6 * 22, 14 * 22 - 20) = (132, 288).
            const std::int32_t px = (x - y) * 22;
            const std::int32_t py = (x + y) * 22 - floor * 4;
            if (DryInner[i]) {
                // Cells along this diagonal share one screen row, so equal floors join into one
                // rectangle. A cell that continues its predecessor is skipped, as the run's first
                // cell counts it: three cells give one run 132 wide. The rectangle's corners reach
                // over the side neighbours, which is why those have to be covered.
                if (inner(col - 1, row + 1) && DryFloor[at(col - 1, row + 1)] == floor)
                    continue;
                std::int32_t k = 1;
                while (inner(col + k, row - k) && DryFloor[at(col + k, row - k)] == floor)
                    ++k;
                Append(DryRuns, DryRunCount, Platform::Rectangle{px - 22, py - 22, k * 44, 44});
                continue;
            }
            const std::int32_t gap = DryGap[i];
            const bool upLeft = covered(col - 1, row);
            const bool upRight = covered(col, row - 1);
            // Front cells have both back neighbours but lack at least one in front; they get a
            // strip as tall as the gap plus half a tile. The remaining cells lack a back neighbour
            // and get a raised patch. A Lift of 0 arises when oldFront sends front cells there
            // too, since a cell with all four neighbours is inner and was handled above.
            const bool front = upLeft && upRight && !(covered(col + 1, row) && covered(col, row + 1));
            if (front && !VesmarSky::Bench.oldFront)
                Append(DryStrips, DryStripCount, Platform::Rectangle{px - 22, py - gap, 44, gap + 22});
            else
                Append(DryPatches, DryPatchCount, DryPatch{px, py, upLeft && upRight ? 0 : gap});
        }
    }
}
