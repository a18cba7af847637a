// Static: creation, seasons, the transparency test, drawing with trees, stumps, sway, shadows and wet
// water, and the hit test.
#include "game/Static.h"

#include "base/maps/TileDataLoader.h"
#include "config/ProfileManager.h"
#include "game/HueVector.h"
#include "game/PlayerMobile.h"
#include "game/SeasonManager.h"
#include "game/SelectedObject.h"
#include "game/StaticFilters.h"
#include "game/World.h"

// Builds immovable map items and decides how they look and whether the mouse hits them. The
// graphic in use is derived from a base graphic and the season, and tile data, visibility and
// drawing all follow from it. Drawing and picking share the foliage index and make the same
// tree-to-stump swap, so a change to one has to be made in the other.
Static::Static(World& world) : GameObject(world) {}

std::unique_ptr<Static> Static::Create(World& world, std::uint16_t graphic, std::uint16_t hue,
                                       std::int32_t index) {
    auto item = std::make_unique<Static>(world);
    item->FoliageIndex = -1;
    item->AllowedToDraw = true;
    item->MeshIndex = -1;
    item->Graphic = item->BaseGraphic = graphic;
    item->Hue = hue;
    // Needs BaseGraphic and must run before get_ItemData is read below, because it may change
    // Graphic and with it the tile data.
    item->UpdateGraphicBySeason();
    item->Index = index;
    item->CanBeTransparent = CanBeTransparentFor(item->get_ItemData());
    return item;
}

std::int32_t Static::CanBeTransparentFor(const StaticTiles& data) {
    const std::uint8_t h = data.Height;
    const bool surface = data.get_IsSurface();
    // Heights 1 to 4 qualify only as a roof, a wall or a background surface; height 5 also
    // qualifies as a plain surface.
    const bool transparent = h == 0 || h > 5 || data.get_IsRoof() ||
                             (surface && HasFlag(data.Flags, TileFlag::Background)) ||
                             HasFlag(data.Flags, TileFlag::Wall) || (h == 5 && surface);
    return transparent ? 1 : 0;
}

const StaticTiles& Static::get_ItemData() const {
    static const StaticTiles none;
    const auto& tiles = TileDataLoader::StaticData;
    // A graphic beyond the loaded table gets shared blank data, not an out-of-range read.
    return Graphic < tiles.size() ? tiles[Graphic] : none;
}

void Static::UpdateGraphicBySeason() {
    // Starts from BaseGraphic, so repeated season changes do not build on each other.
    Graphic = SeasonManager::GetSeasonGraphic(world.Season, BaseGraphic);
    AllowedToDraw = CanBeDrawn(world, Graphic);
    IsVegetation = StaticFilters::IsVegetation(Graphic);
}

void Static::Destroy() {
    if (IsDestroyed)
        return;
    GameObject::Destroy();
}

bool Static::TransparentTest(std::int32_t z) {
    // With Z 0 and height 20, z 5 passes (-15 is below 0) and the result is true, while z 20
    // fails. When z is below Z, CanBeTransparent decides.
    if (z - get_ItemData().Height >= Z)
        return false;
    return z >= Z || CanBeTransparent != 0;
}

bool Static::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (!AllowedToDraw || IsDestroyed)
        return false;
    const Profile* profile = ProfileManager::Current.get();
    const StaticTiles& data = get_ItemData();
    std::uint16_t hue = Hue;
    bool partial = data.get_IsPartialHue();
    if (HighlightHue(hue))
        partial = false;

    const bool tree = StaticFilters::IsTree(Graphic);
    const bool foliage = data.get_IsFoliage();
    const bool transparent = !tree && !foliage && world.Player && TransparentTest(world.Player->Z + 5);

    std::uint16_t graphic = Graphic;
    bool sway = foliage;
    if (tree) {
        const bool stumps = profile && profile->TreeToStumps;
        sway = !stumps;
        // Swaps the local copy alone; Graphic still counts as a tree for the shadow test.
        if (stumps)
            graphic = Stump;
    }
    const bool shadow = profile && profile->ShadowsEnabled && profile->ShadowsStatics &&
                        (tree || foliage || CastsShadow(Graphic));
    const bool wet = profile && profile->AnimatedWaterEffect && data.get_IsWet();
    // Transparency adds a whole 1.0 to the alpha: AlphaHue 255 gives 1.0, or 2.0 when transparent.
    const float alpha = float(AlphaHue) / 255.0f + (transparent ? 1.0f : 0.0f);
    const Platform::Point corner = DrawnCorner(x, y);
    DrawStaticAnimated(world, batcher, graphic, corner.x, corner.y, shadow, wet,
                       HueVector::Get(hue, partial, alpha), depth, sway, X, Y, world.Map.get());

    if (world.Services().GivesLight(data.get_IsLight(), Graphic) && !InChunkMesh) {
        const Platform::Point foot = DrawnFoot(x, y);
        world.Services().AddLight(*this, *this, foot.x, foot.y);
    }
    return true;
}

bool Static::CheckMouseSelection() {
    if (SelectedObject::Of(world).MouseOverObject == this)
        return false;
    // -1 means no foliage group and must never match a pass.
    if (FoliageIndex != -1 && FoliageIndex == world.Services().FoliagePass())
        return false;
    const Profile* profile = ProfileManager::Current.get();
    // Tests the art that Draw shows, so a tree drawn as a stump is hit only on the stump.
    const std::uint16_t graphic =
        profile && profile->TreeToStumps && StaticFilters::IsTree(Graphic) ? Stump : Graphic;
    const Platform::Point corner = DrawnCorner();
    return PickStaticArt(graphic, corner.x, corner.y);
}

// Lists extra graphics that cast a shadow; Draw already covers trees and foliage. Both ends of the
// range count: 6001 and 6012 do, 6013 does not.
bool Static::CastsShadow(std::uint16_t graphic) {
    switch (graphic) {
    case 4945:
    case 4948:
    case 4950:
    case 4953:
    case 4955:
    case 4958:
    case 4959:
    case 4960:
    case 4962:
        return true;
    default:
        return graphic >= 6001 && graphic <= 6012;
    }
}
