// VesmarCliff: steep stretched bank tiles drawn in mirrored bands so that their texture is not smeared.
#include "scenes/effects/VesmarCliff.h"

#include <algorithm>
#include <array>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Clock.h"
#include "base/maps/LandTiles.h"
#include "game/ITextureCaches.h"
#include "game/Land.h"
#include "game/PlayerMobile.h"
#include "game/RenderLists.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "scenes/effects/VesmarCliffMath.h"
#include "scenes/effects/VesmarWater.h"

namespace {

// Picks steep bank tiles whose texture may repeat unseen and draws each as a grid of smaller
// parts. Collect filters by water level, bank flags, edge stretch and texture plainness, and
// stores raw Land pointers; Draw works the same drops and plainness out again and turns them into
// bands. The list must be cleared before a listed tile is destroyed. Plainness is cached per
// texture id and survives Clear, but not Reset.
constexpr float CliffStretch = 2.0f;
constexpr uint16_t OutOfRangeHue = 907;
constexpr uint16_t DeadHue = 910;

// Out of range wins over dead: a far tile seen by a dead player gets 907. Without a profile the
// land keeps its own hue.
uint16_t HueOf(const Land& land) {
    const Profile* profile = ProfileManager::Current.get();
    const World& world = land.world;
    if (profile != nullptr && profile->NoColorObjectsOutOfRange && land.get_Distance() > world.ViewRange) {
        return OutOfRangeHue;
    }
    if (profile != nullptr && profile->EnableBlackWhiteEffect && world.Player != nullptr &&
        world.Player->get_IsDead()) {
        return DeadHue;
    }
    return land.Hue;
}

} // namespace

void VesmarCliff::Clear() {
    list_.clear();
}

void VesmarCliff::Reset() {
    list_.clear();
    std::fill(plainness_.begin(), plainness_.end(), uint8_t(0));
    collectedCount_ = partsDrawn_ = 0;
    drawTime_ = 0;
}

VesmarCliff::Drop VesmarCliff::Drops(const Land& land) {
    const int32_t top = land.YOffsets.Top >> 2, right = land.YOffsets.Right >> 2,
                  left = land.YOffsets.Left >> 2, bottom = land.YOffsets.Bottom >> 2;
    // Offsets hold four pixels per height unit, hence the shifts: offsets of 48 at the top and 8
    // at the right give 12 - 2 = 10 for d0.
    return {top - right, left - bottom, top - left, right - bottom};
}

uint8_t VesmarCliff::TextureOf(World& world, uint32_t textureId) {
    if (textureId >= TextureIds) {
        return Examined;
    }
    uint8_t& known = plainness_[textureId];
    // Zero means not examined yet. Each stored result carries the Examined bit, so a missing,
    // non-square or patterned texture is also looked at just once until Reset.
    if (known == 0) {
        const ITextureCaches::Sprite sprite = world.Services().Textures().GetTexmap(textureId);
        const Platform::Rectangle& source = sprite.Source;
        uint8_t result = Examined;
        if (sprite.Texture != nullptr && source.width > 0 && source.width == source.height) {
            std::vector<uint32_t> pixels(size_t(source.width) * size_t(source.height));
            sprite.Texture->GetData(source, pixels);
            const bool first = VesmarCliffMath::Plain(pixels, source.width, false);
            const bool second = VesmarCliffMath::Plain(pixels, source.width, true);
            result = uint8_t((second ? PlainSecond : 0) | (first ? Examined | PlainFirst : Examined));
        }
        known = result;
    }
    return known;
}

bool VesmarCliff::Collect(Land& land) {
    if (BenchOff || water_.get_Level() == 0 || !land.IsStretched) {
        return false;
    }
    if (!land.Water.isBank && !land.Water.bankWet) {
        return false;
    }
    const Drop d = Drops(land);
    // The larger drop of two opposite edges decides for its axis. A drop of 9 gives about 1.99 and
    // stays below CliffStretch, a drop of 10 gives about 2.11 and passes.
    const float s1 = VesmarCliffMath::Stretch(std::max(d.d0, d.d1));
    const float s2 = VesmarCliffMath::Stretch(std::max(d.d2, d.d3));
    if (s1 < CliffStretch && s2 < CliffStretch) {
        return false;
    }
    const uint8_t p = TextureOf(land.world, land.get_TileData().TexID);
    // The steep axis has to be the plain one: a tile steep along the first axis with a texture
    // plain along the second is refused.
    if (!((s1 >= CliffStretch && (p & PlainFirst) != 0) || (s2 >= CliffStretch && (p & PlainSecond) != 0))) {
        return false;
    }
    list_.push_back(&land);
    return true;
}

void VesmarCliff::Draw(EldmoorBatcher2D& batcher) {
    const int64_t start = Clock::HighResolutionTicks();
    int32_t parts = 0;
    std::array<float, VesmarCliffMath::MaxBandPoints> a{}, b{}, c{}, dc{};
    for (Land* land : list_) {
        const ITextureCaches::Sprite texture =
            land->world.Services().Textures().GetTexmap(land->get_TileData().TexID);
        if (texture.Texture == nullptr) {
            continue;
        }
        const uint16_t h = HueOf(*land);
        const float alpha = float(land->AlphaHue) / 255.0f;
        const Platform::Vector3 hue =
            h != 0 ? Platform::Vector3{float(h - 1), 6, alpha} : Platform::Vector3{0, 5, alpha};
        const Platform::Vector2 position{float(land->ScreenPosition.X),
                                         float(land->ScreenPosition.Y + land->Z * 4)};
        const float depth = RenderLists::GetDepth(*land) + 0.5f;
        const uint8_t p = TextureOf(land->world, land->get_TileData().TexID);
        const Drop d = Drops(*land);
        // An axis that is not plain is passed as 1, which gives one band over the whole texture;
        // so a tile steep and plain along one axis alone is cut along that axis.
        const int32_t k1 = VesmarCliffMath::Bands(
            a, b, (p & PlainFirst) != 0 ? VesmarCliffMath::Stretch(std::max(d.d0, d.d1)) : 1.0f);
        const int32_t k2 = VesmarCliffMath::Bands(
            c, dc, (p & PlainSecond) != 0 ? VesmarCliffMath::Stretch(std::max(d.d2, d.d3)) : 1.0f);
        const EldmoorBatcher2D::Corners corners{land->YOffsets.Top, land->YOffsets.Right, land->YOffsets.Left,
                                                land->YOffsets.Bottom};
        // Neighbouring bands share an edge, so parts meet without gaps; where b or dc falls from
        // one edge to the next, the part shows its texture mirrored.
        for (size_t j = 0; j < size_t(k2); ++j) {
            for (size_t i = 0; i < size_t(k1); ++i) {
                batcher.DrawStretchedLandPart(*texture.Texture, texture.Source, corners, land->NormalTop,
                                              position, hue, depth, {a[i], c[j]}, {a[i + 1], c[j + 1]},
                                              {b[i], dc[j]}, {b[i + 1], dc[j + 1]}, land->NormalRight,
                                              land->NormalLeft, land->NormalBottom);
                ++parts;
            }
        }
    }
    collectedCount_ = int32_t(list_.size());
    partsDrawn_ = parts;
    drawTime_ = Clock::HighResolutionTicks() - start;
}
