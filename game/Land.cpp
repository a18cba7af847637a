// Land: creation, stretching, normals, heights by direction, drawing and the hit test.
#include "game/Land.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/ProfileManager.h"
#include "base/files/EOFile.h"
#include "base/maps/TileDataLoader.h"
#include "game/ITextureCaches.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/SeasonManager.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "render/EldmoorBatcher2D.h"

namespace {

// The argument order sets the sign of the result. CalculateNormal orders its pairs so that z comes
// out positive, and swapping two arguments there would turn the normal downwards.
Platform::Vector3 Cross(Platform::Vector3 a, Platform::Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Platform::Vector3 Add(Platform::Vector3 a, Platform::Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

} // namespace

Land::Land(World& world) : GameObject(world) {}

std::unique_ptr<Land> Land::Create(World& world, std::uint16_t graphic) {
    // Graphic has to be set before get_TileData, which indexes the table by it. The wet test runs
    // before UpdateGraphicBySeason, so it judges the base graphic and not its seasonal
    // replacement.
    auto land = std::make_unique<Land>(world);
    land->AlphaHue = 255;
    land->FoliageIndex = -1;
    land->MeshIndex = -1;
    land->Graphic = land->BaseGraphic = graphic;
    const LandTiles& data = land->get_TileData();
    // A wet tile without a texture is marked here so that ApplyStretch never stretches it.
    land->IsStretched = data.TexID == 0 && HasFlag(data.Flags, TileFlag::Wet);
    land->AllowedToDraw = graphic > 2;
    land->UpdateGraphicBySeason();
    return land;
}

const LandTiles& Land::get_TileData() const {
    static const LandTiles none;
    const auto& tiles = TileDataLoader::LandData;
    return Graphic < tiles.size() ? tiles[Graphic] : none;
}

void Land::UpdateGraphicBySeason() {
    Graphic = SeasonManager::GetLandSeasonGraphic(world.Season, BaseGraphic);
    AllowedToDraw = Graphic > 2;
}

// IsStretched is read as well as written here: on entry a true value is the mark from Create. A
// tile should therefore pass through once after its creation, since a second call on a tile that
// came out stretched would take the flat exit.
void Land::ApplyStretch(::Map& map, std::int32_t x, std::int32_t y, std::int8_t z) {
    const LandTiles& data = get_TileData();
    const EOFile* texmaps = world.Services().TexmapFile();
    const bool hasTexture = texmaps && texmaps->GetValidRefEntry(data.TexID).Length > 0;
    if (IsStretched || !hasTexture) {
        // The mark is used up here: the tile counts as flat, with both heights equal to z.
        // YOffsets and the normals are not written on this path.
        IsStretched = false;
        AvgZ = MinZ = z;
        return;
    }
    const std::int8_t t = z;
    const std::int8_t r = map.GetTileZ(x + 1, y);
    const std::int8_t l = map.GetTileZ(x, y + 1);
    const std::int8_t b = map.GetTileZ(x + 1, y + 1);
    // Heights become screen pixels, four to a unit, the same factor that Draw and
    // CheckMouseSelection apply to Z.
    YOffsets = {t * 4, r * 4, l * 4, b * 4};
    // The average is taken along the diagonal with the smaller height difference, and a tie goes
    // to top and bottom. With t=0, b=10, l=4, r=6 the differences are 2 and 10, so AvgZ is (6 + 4)
    // >> 1 = 5. The shift rounds down for negative sums too.
    AvgZ = std::int8_t(std::abs(l - r) < std::abs(t - b) ? (r + l) >> 1 : (t + b) >> 1);
    MinZ = std::min({t, r, l, b});

    const auto normal = [&map](std::int32_t cx, std::int32_t cy, std::int8_t cz, Platform::Vector3& out) {
        return CalculateNormal(cz, map.GetTileZ(cx, cy - 1), map.GetTileZ(cx + 1, cy),
                               map.GetTileZ(cx, cy + 1), map.GetTileZ(cx - 1, cy), out);
    };
    // The four results are stored before they are combined, because a chained || would stop at the
    // first true one and leave the remaining normals unset. A tile whose own corners are level is
    // still stretched when a cell around them differs in height.
    const bool top = normal(x, y, t, NormalTop);
    const bool right = normal(x + 1, y, r, NormalRight);
    const bool bottom = normal(x + 1, y + 1, b, NormalBottom);
    const bool left = normal(x, y + 1, l, NormalLeft);
    IsStretched = top || right || bottom || left;
}

bool Land::CalculateNormal(std::int8_t z, std::int8_t north, std::int8_t east, std::int8_t south,
                           std::int8_t west, Platform::Vector3& normal) {
    if (north == z && east == z && south == z && west == z) {
        normal = {0, 0, 1};
        return false;
    }
    const auto n = float((north - z) * 4);
    const auto e = float((east - z) * 4);
    const auto s = float((south - z) * 4);
    const auto w = float((west - z) * 4);
    // The four neighbours lie 22 pixels away on both axes, and the cross products of adjacent
    // pairs are summed. Each contributes 968 to z, 3872 in total, so the length is never zero.
    // With only east one unit higher the sum is (-176, -176, 3872), about (-0.045, -0.045, 0.998)
    // once scaled.
    Platform::Vector3 sum = Cross({-22, 22, s}, {-22, -22, w});
    sum = Add(sum, Cross({22, 22, e}, {-22, 22, s}));
    sum = Add(sum, Cross({22, -22, n}, {22, 22, e}));
    sum = Add(sum, Cross({-22, -22, w}, {22, -22, n}));
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
    normal = {sum.x / length, sum.y / length, sum.z / length};
    return true;
}

std::int32_t Land::CalculateCurrentAverageZ(std::int32_t direction) const {
    const std::int32_t t = Z;
    const std::int32_t r = YOffsets.Right >> 2;
    const std::int32_t l = YOffsets.Left >> 2;
    const std::int32_t b = YOffsets.Bottom >> 2;
    const std::int32_t corners[4] = {r, b, l, t};
    // An odd direction takes one corner: 1 right, 3 bottom, 5 left, 7 top. An even one averages
    // that corner with its neighbour: direction 2 pairs bottom with right, so heights 10 and 4
    // give 7.
    const std::int32_t c = corners[(direction >> 1) & 3];
    if (direction & 1)
        return c;
    std::int32_t second = t;
    if (direction == 2)
        second = r;
    else if (direction == 4)
        second = b;
    else if (direction == 6)
        second = l;
    return (c + second) >> 1;
}

void Land::Destroy() {
    if (IsDestroyed)
        return;
    GameObject::Destroy();
}

bool Land::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (!AllowedToDraw || IsDestroyed)
        return false;
    const Profile* profile = ProfileManager::Current.get();
    const float mode = IsStretched ? 6.0f : 1.0f;
    Platform::Vector3 hue{0, IsStretched ? 5.0f : 0.0f, 1};
    // The first matching case wins: highlight, then out of range, then the dead player's view,
    // then the tile's own hue. Hue 0 means none, so hue 1 is passed on as 0.
    if (profile && profile->HighlightGameObjects && SelectedObject::Of(world).MouseOverObject == this)
        hue = {19, mode, 1};
    else if (profile && profile->NoColorObjectsOutOfRange && IsOutOfRange())
        hue = {906, mode, 1};
    else if (profile && profile->EnableBlackWhiteEffect && world.Player && world.Player->get_IsDead())
        hue = {909, mode, 1};
    else if (Hue != 0)
        hue = {float(Hue - 1), mode, 1};

    const LandTiles& data = get_TileData();
    const bool wet = profile && profile->AnimatedWaterEffect && HasFlag(data.Flags, TileFlag::Wet);
    ITextureCaches& textures = world.Services().Textures();
    if (IsStretched) {
        // YOffsets hold the full corner heights, so the tile's own Z * 4 is added to y.
        // CheckMouseSelection adds the same amount, which keeps the hit area on the drawn shape.
        const std::int32_t top = y + Z * 4;
        const ITextureCaches::Sprite texture = textures.GetTexmap(data.TexID);
        if (texture.Texture)
            batcher.DrawStretchedLand(*texture.Texture, texture.Source,
                                      {YOffsets.Top, YOffsets.Right, YOffsets.Left, YOffsets.Bottom},
                                      NormalTop, Platform::Vector2{float(x), float(top)}, hue, depth + 0.5f,
                                      NormalRight, NormalLeft, NormalBottom);
        else
            DrawStatic(world, batcher, Graphic, x, top, wet, hue, depth);
        return true;
    }
    const ITextureCaches::Sprite art = textures.GetLand(Graphic);
    // A missing picture still returns true; false is kept for tiles that are destroyed or not
    // allowed to draw.
    if (!art.Texture)
        return true;
    DrawArtSprite(world, batcher, *art.Texture, art.Source, Platform::Vector2{float(x), float(y)}, wet, hue,
                  depth + 0.5f);
    return true;
}

bool Land::CheckMouseSelection() {
    // The pointer in the world view's pixels, where the screen positions lie.
    const Platform::Point pointer = SelectedObject::Of(world).TranslatedMousePosition;
    const WorldServices::Point mouse{pointer.x, pointer.y};
    if (IsStretched)
        return SelectedObject::IsPointInStretchedLand(YOffsets, ScreenPosition.X, ScreenPosition.Y + Z * 4,
                                                      mouse.X, mouse.Y);
    return SelectedObject::IsPointInLand(mouse.X - ScreenPosition.X, mouse.Y - ScreenPosition.Y);
}
