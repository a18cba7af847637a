// Multi: creation, seasons, designer states, the transparency test, drawing and the hit test.
#include "game/Multi.h"

#include "base/maps/TileDataLoader.h"
#include "game/HueVector.h"
#include "game/PlayerMobile.h"
#include "game/SeasonManager.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/StaticFilters.h"
#include "game/World.h"

// Builds one piece of a multi, keeps its shown graphic in step with the season, and draws and
// picks it. Create stores BaseGraphic, UpdateGraphicBySeason derives Graphic from it, and the tile
// data, drawing and picking then all go by Graphic. The State bits steer both drawing and picking:
// a piece with the ignore bit is neither drawn nor picked. Both also take their place from
// DrawnCorner, so a piece is hit where it is seen.
Multi::Multi(World& world) : GameObject(world) {}

std::unique_ptr<Multi> Multi::Create(World& world, std::uint16_t graphic) {
    auto piece = std::make_unique<Multi>(world);
    piece->AlphaHue = 255;
    piece->FoliageIndex = -1;
    piece->AllowedToDraw = true;
    piece->MeshIndex = -1;
    piece->Graphic = piece->BaseGraphic = graphic;
    piece->UpdateGraphicBySeason();
    // The draw test and the tile data lookup both read Graphic, so they have to come after the
    // seasonal replacement.
    piece->AllowedToDraw = CanBeDrawn(world, piece->Graphic);
    piece->CanBeTransparent = Static::CanBeTransparentFor(piece->get_ItemData());
    return piece;
}

const StaticTiles& Multi::get_ItemData() const {
    static const StaticTiles none;
    const auto& tiles = TileDataLoader::StaticData;
    // A graphic past the table gets the static empty record, so the returned reference stays valid
    // in either case.
    return Graphic < tiles.size() ? tiles[Graphic] : none;
}

void Multi::UpdateGraphicBySeason() {
    Graphic = SeasonManager::GetSeasonGraphic(world.Season, BaseGraphic);
    IsVegetation = StaticFilters::IsVegetation(Graphic);
}

void Multi::Destroy() {
    if (IsDestroyed)
        return;
    GameObject::Destroy();
}

bool Multi::TransparentTest(std::int32_t z) {
    // With Z 10 and height 5, a z of 15 or more fails, 10 to 14 passes, and below 10 only a piece
    // with CanBeTransparent set passes.
    if (z - get_ItemData().Height >= Z)
        return false;
    return z >= Z || CanBeTransparent != 0;
}

bool Multi::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (!AllowedToDraw || IsDestroyed)
        return false;
    std::uint16_t hue = Hue;
    if (State != 0) {
        if (State & CHMOF_IGNORE_IN_RENDER)
            return false;
        if (State & CHMOF_INCORRECT_PLACE)
            hue = 43;
        if (State & CHMOF_TRANSPARENT) {
            AlphaHue = 192;
            depth -= 0.01f;
        }
    }
    const StaticTiles& data = get_ItemData();
    bool partial = data.get_IsPartialHue();
    if (HighlightHue(hue))
        partial = false;
    const bool transparent = world.Player && TransparentTest(world.Player->Z + 5);
    const Platform::Point corner = DrawnCorner(x, y);
    const std::int32_t px = corner.x;
    const std::int32_t py = corner.y;
    // The preview's half alpha leaves the see-through mark (alpha above 1) as it is.
    float alpha = float(AlphaHue) / 255.0f;
    if (IsHousePreview)
        alpha /= 2;
    // AlphaHue 255 gives 1.0, or 0.5 in a preview; the mark makes these 2.0 and 1.5. Halving after
    // the addition would turn 2.0 into 1.0 and lose the mark.
    if (transparent)
        alpha += 1;
    DrawStaticAnimated(world, batcher, Graphic, px, py, false, false, HueVector::Get(hue, partial, alpha),
                       depth, false, X, Y, nullptr);

    if (world.Services().GivesLight(data.get_IsLight(), Graphic) && !InChunkMesh) {
        const Platform::Point foot = DrawnFoot(x, y);
        world.Services().AddLight(*this, *this, foot.x, foot.y);
    }
    return true;
}

bool Multi::CheckMouseSelection() {
    if (SelectedObject::Of(world).MouseOverObject == this || IsHousePreview)
        return false;
    // -1 means no foliage group. Without the first test, a FoliagePass of -1 would make every such
    // piece unselectable.
    if (FoliageIndex != -1 && FoliageIndex == world.Services().FoliagePass())
        return false;
    if (State & (CHMOF_PREVIEW | CHMOF_IGNORE_IN_RENDER))
        return false;
    // Picked where and as Draw shows it: a sailing boat's deck carries the boat's step offset, an
    // animated piece shows its current frame.
    const Platform::Point corner = DrawnCorner();
    return PickStaticArt(std::uint16_t(Graphic + GetArtAnimationOffset(world, Graphic)), corner.x, corner.y);
}
