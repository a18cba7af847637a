// Item: displayed graphic, root container, graphic changes, multi loading, corpses, drawing on the
// ground, hit tests, text placement and amounts.
#include "game/Item.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_set>
#include <vector>

#include "base/maps/MultiLoader.h"
#include "base/maps/TileDataLoader.h"
#include "config/ProfileManager.h"
#include "game/EoAssist.h"
#include "game/House.h"
#include "game/HueVector.h"
#include "game/ITextureCaches.h"
#include "game/Mounts.h"
#include "game/Multi.h"
#include "game/PaperdollOrder.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/SerialHelper.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/BoatMovingManager.h"
#include "game/managers/CorpseManager.h"
#include "game/managers/HouseManager.h"
#include "game/managers/TargetManager.h"
#include "network/NetClientExtWalking.h"
#include "render/EldmoorBatcher2D.h"

namespace {

// Turns an item's graphic, amount, layer and flags into what is drawn, hit and counted in the
// world. A graphic change settles whether the item may be drawn, prepares a corpse's facing and
// frame, or rebuilds a multi's pieces into its house; updates then advance the corpse's animation.
// Drawing, hit tests and text placement take pose, action and anchor from the same helpers, so
// that a click matches the pixels shown. Walks over containers and children are bounded by the
// world's item count.
constexpr std::uint32_t ResyncPause = 2000;
constexpr std::uint32_t CorpseFrameDelay = 80;

// A graphic beyond the table gets a shared empty record, so callers can read flags and fields
// without a range check of their own.
const StaticTiles& TileData(std::uint16_t graphic) {
    static const StaticTiles none;
    const auto& tiles = TileDataLoader::StaticData;
    return graphic < tiles.size() ? tiles[graphic] : none;
}

// These graphics give light whatever their tile data says. The second range is also one of the
// ranges in GetFieldHue.
bool IsLightGraphic(std::uint16_t graphic) {
    return (graphic >= 15874 && graphic <= 15883) || (graphic >= 14612 && graphic <= 14633);
}

bool PlacingMulti(const World& world) {
    return world.TargetManager && world.TargetManager->IsPlacingMulti();
}

} // namespace

Item::Item(World& world, std::uint32_t serial) : Entity(world, serial) {}

std::uint16_t Item::get_DisplayedGraphic() const {
    if (DisplayedGraphicOverride)
        return *DisplayedGraphicOverride;
    // A coin pile's picture follows its amount: up to 1 shows Graphic itself, 2 to 5 the next
    // graphic, and 6 or more the one after that.
    if (get_IsCoin()) {
        if (Amount > 5)
            return std::uint16_t(Graphic + 2);
        if (Amount > 1)
            return std::uint16_t(Graphic + 1);
        return Graphic;
    }
    return IsMulti ? MultiGraphic : Graphic;
}

bool Item::get_IsLocked() const {
    // The flag overrides the weight, so even an item heavier than 90 counts as unlocked while it
    // is set.
    if (Flags & 0x20)
        return false;
    return get_ItemData().Weight > 90;
}

// Climbs from holder to holder until the holder is not an item. The result is the mobile at the
// top, or the outermost item's own serial when no mobile holds it, so an item on the ground is its
// own root. An unknown holder or a loop gives 0.
std::uint32_t Item::get_RootContainer() const {
    // A chain longer than the world has items must loop: it stops there.
    const std::size_t limit = world.Items.size() + 1;
    const Item* item = this;
    for (std::size_t steps = 0; SerialHelper::IsItem(item->Container); ++steps) {
        if (steps == limit)
            return 0;
        const auto it = world.Items.find(item->Container);
        if (it == world.Items.end())
            return 0;
        item = it->second.get();
    }
    return SerialHelper::IsMobile(item->Container) ? item->Container : item->Serial;
}

const StaticTiles& Item::get_ItemData() const {
    return TileData(IsMulti ? MultiGraphic : Graphic);
}

bool Item::get_IsLootable() const {
    const std::uint8_t layer = get_ItemData().Layer;
    return layer != 11 && layer != 15 && layer != 16 && Graphic != 0;
}

std::uint16_t Item::GetGraphicForAnimation() const {
    // A corpse carries the dead creature's body number in Amount, which is why Amount is returned
    // here as a graphic.
    if (Layer != MountLayer)
        return get_IsCorpse() ? Amount : Graphic;
    if (Graphic == 16027 || Graphic == 16029)
        return 192;
    if (Graphic == 16028)
        return 191;
    // The tile data's animation goes before the mount table, and the plain graphic remains when
    // neither has an entry.
    if (const std::uint16_t animation = get_ItemData().AnimID; animation != 0)
        return animation;
    if (const std::optional<MountInfo> mount = Mounts::TryGet(Graphic))
        return mount->Body;
    return Graphic;
}

void Item::Update() {
    if (IsDestroyed)
        return;
    Entity::Update();
    ProcessAnimation();
}

// The flags can replace the body's type before the choice, the extended low-group flag taking
// precedence over the plain one. The second death usually is the next action: type 3 gives 21, or
// 22 for the second death. Type 1 has only action 8.
std::uint8_t Item::GetDeathAction(AnimationGroupsType type, AnimationFlags flags, bool secondDeath) {
    std::int32_t t = std::int32_t(type);
    if (HasFlag(flags, AnimationFlags::CalculateOffsetLowGroupExtended))
        t = 0;
    else if (HasFlag(flags, AnimationFlags::CalculateOffsetByLowGroup))
        t = 2;
    const std::uint8_t s = secondDeath ? 1 : 0;
    switch (t) {
    case 0:
        return std::uint8_t(2 + s);
    case 1:
        return 8;
    case 2:
        if (HasFlag(flags, AnimationFlags::Use2IfHittedWhileRunning) ||
            HasFlag(flags, AnimationFlags::CanFlying))
            return 2;
        if (HasFlag(flags, AnimationFlags::UseEopAnimation))
            return std::uint8_t(2 + s);
        return secondDeath ? 12 : 8;
    case 3:
    case 4:
        return std::uint8_t(21 + s);
    default:
        return 0;
    }
}

std::uint16_t Item::GetCorpseBody(std::uint8_t& action) const {
    ITextureCaches& textures = world.Services().Textures();
    std::uint16_t body = GetGraphicForAnimation();
    // The body must be converted before its record is read, because the death action has to suit
    // the animation that replaces it.
    textures.ConvertBodyIfNeeded(body, true);
    AnimationGroupsType type = AnimationGroupsType::Unknown;
    AnimationFlags flags = AnimationFlags::None;
    textures.GetBodyRecord(body, type, flags);
    action = GetDeathAction(type, flags, UsesSecondDeath);
    return body;
}

void Item::ProcessAnimation() {
    if (!get_IsCorpse())
        return;
    const std::uint32_t now = world.Now();
    if (NextFrameTime >= now)
        return;
    std::uint8_t row = Layer;
    // Layer holds a corpse's facing, stored there by CheckGraphicChange. Eight facings share five
    // stored rows, and GetCorpsePose tells which facing of a pair is mirrored. A value from 8 up
    // stays unchanged and is stopped by the row test below.
    switch (Layer) {
    case 1:
    case 5:
        row = 2;
        break;
    case 2:
    case 4:
        row = 1;
        break;
    case 3:
        row = 0;
        break;
    case 7:
        row = 4;
        break;
    case 0:
    case 6:
        row = 3;
        break;
    default:
        break;
    }
    ITextureCaches& textures = world.Services().Textures();
    const std::uint16_t graphic = GetGraphicForAnimation();
    AnimationGroupsType type = AnimationGroupsType::Unknown;
    AnimationFlags flags = AnimationFlags::None;
    if (row < 5 && textures.GetBodyRecord(graphic, type, flags)) {
        std::uint8_t action = 0;
        const std::uint16_t body = GetCorpseBody(action);
        std::uint16_t hue = 0;
        bool packed = false;
        const auto n = std::int32_t(
            textures.GetAnimationFrames(body, action, row, hue, packed, true, false, true).size());
        if (n > 0) {
            // The animation runs once and rests on its last frame: with 5 frames, index 3 goes to
            // 4 and then stays there, and 99 becomes 4 at once. With AnimationEnabled off the
            // index holds still, but is still brought into range.
            const std::int32_t next = AnimationEnabled ? FrameIndex + 1 : FrameIndex;
            FrameIndex = std::uint8_t((next < n ? next : n - 1) % n);
        }
    }
    // The sum is made in 64 bits, so it does not wrap when the 32-bit clock is near its end.
    NextFrameTime = std::int64_t(now) + CorpseFrameDelay;
}

void Item::CheckGraphicChange() {
    if (!IsMulti) {
        if (get_IsCorpse()) {
            // Starting beyond the last frame makes the corpse lie in its final pose at once.
            // Drawing and hit tests clamp the index themselves, so 99 is usable before the first
            // animation step.
            FrameIndex = 99;
            // Bit 0x80 selects the second death and has to be read before the mask drops it: 0x83
            // means the second death with facing 3.
            UsesSecondDeath = (Direction & 0x80) != 0;
            Direction &= 0x7F;
            Layer = Direction;
            AllowedToDraw = true;
        } else {
            AllowedToDraw = CanBeDrawn(world, Graphic);
        }
        return;
    }
    if (!WantUpdateMulti)
        return;
    if (EoAssist::CustomWindow* window = world.EoAssist->get_CustomWindow())
        window->SignalAddMulti(std::uint16_t(Graphic | 0x4000), X, Y);
    // Leaving here keeps WantUpdateMulti set, so a later call tries again once the multi is in
    // range. A bonus of 0 gives no extent to judge by, and the multi is then loaded without the
    // range test.
    if (MultiDistanceBonus != 0 && !world.HouseManager->IsHouseInRange(Serial, world.ViewRange))
        return;
    LoadMulti();
    // LoadMulti can change MultiGraphic, so this test has to follow it.
    AllowedToDraw = MultiGraphic > 2;
}

// An existing house is emptied and refilled in place, which keeps its Revision and
// HasCustomDesign. Its custom pieces go too, as the clearing is not limited to the multi's own.
void Item::LoadMulti() {
    HouseManager& houses = *world.HouseManager;
    House* house = houses.TryGetHouse(Serial);
    if (house) {
        house->ClearComponents(false);
    } else {
        auto made = std::make_unique<House>(world, Serial, 0, false);
        // The plain pointer is taken before ownership moves into the map; it stays valid because
        // the move does not relocate the house itself.
        house = made.get();
        houses.Houses[Serial] = std::move(made);
    }
    // After the old pieces are cleared, which asks for a rebuild: this is the rebuild.
    WantUpdateMulti = false;

    // The loader has checked every record against its entry; a multi without pieces is empty.
    std::vector<::MultiInfo> pieces;
    if (const MultiLoader* multis = world.Services().Multis())
        pieces = multis->GetMultis(Graphic);

    const auto addComponent = [&](const ::MultiInfo& piece, bool deck) {
        std::unique_ptr<Multi> component = Multi::Create(world, piece.Graphic);
        component->MultiOffsetX = piece.X;
        component->MultiOffsetY = piece.Y;
        component->MultiOffsetZ = piece.Z;
        component->Hue = Hue;
        component->AlphaHue = 255;
        component->IsCustom = false;
        component->State = CHMOF_DONT_REMOVE;
        // The tile data read here is that of MultiGraphic, not of the piece. An invisible first
        // piece sets MultiGraphic before later pieces are added.
        component->IsMovable = get_ItemData().get_IsMultiMovable();
        component->IsDeckSurface = deck;
        component->X = std::uint16_t(X + piece.X);
        component->Y = std::uint16_t(Y + piece.Y);
        component->Z = std::int8_t(Z + piece.Z);
        component->IsPositionChanged = true;
        component->AddToTile(component->X, component->Y);
        house->Components.push_back(std::move(component));
    };

    // Starting from 0 keeps the multi's own tile inside the bounds even when its pieces all lie to
    // one side.
    std::int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool movable = false;
    std::vector<std::size_t> decks;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ::MultiInfo& piece = pieces[i];
        minX = std::min<std::int32_t>(minX, piece.X);
        maxX = std::max<std::int32_t>(maxX, piece.X);
        minY = std::min<std::int32_t>(minY, piece.Y);
        maxY = std::max<std::int32_t>(maxY, piece.Y);
        // Visible pieces become components at once. An invisible first piece only supplies the
        // multi's own graphic, and later invisible surfaces are kept aside for multis with a
        // graphic below 100.
        if (piece.IsVisible) {
            addComponent(piece, false);
            if (TileData(piece.Graphic).get_IsMultiMovable())
                movable = true;
        } else if (i == 0) {
            MultiGraphic = piece.Graphic;
        } else if (Graphic < 100 && TileData(piece.Graphic).get_IsSurface()) {
            decks.push_back(i);
        }
    }
    MultiInfo = MultiBounds{minX, minY, maxX, maxY};
    // The farthest reach along either axis: pieces from -3 to 4 in X and from -2 to 6 in Y give 6.
    MultiDistanceBonus = std::max({std::abs(minX), maxX, std::abs(minY), maxY});
    // One movable visible piece makes the whole multi movable. The decks are added after this
    // pass, so they keep the value addComponent gives them.
    if (movable)
        for (const std::unique_ptr<Multi>& component : house->Components)
            component->IsMovable = true;
    // The walkable deck pieces of boats.
    for (std::size_t i : decks)
        addComponent(pieces[i], true);

    world.Services().RefreshMiniMap();

    const PlayerMobile* player = world.Player.get();
    // New pieces around the player can change what hides the view, so the draw height is worked
    // out again.
    if (player && houses.EntityIntoHouse(Serial, player)) {
        world.Services().UpdateMaxDrawZ(true);
        const std::uint32_t now = world.Now();
        // At most one resync goes out per 2000 ms, and only if the player has walked since the
        // last one. The unsigned difference stays right when the clock wraps; after a resync at
        // 10000 the next can come at 12000.
        if (world.PlayerWalked && (!world.LastMultiResync || now - *world.LastMultiResync >= ResyncPause)) {
            world.PlayerWalked = false;
            world.LastMultiResync = now;
            NetClientExt::Send_Resync(world.Net());
        }
    }
    world.BoatMovingManager->ClearSteps(Serial);
}

void Item::Destroy() {
    if (IsDestroyed)
        return;
    // The windows are closed while the item can still say whether it is a corpse, before the base
    // class tears it down.
    if (Opened) {
        world.Services().DisposeItemWindows(Serial, get_IsCorpse());
        Opened = false;
    }
    Entity::Destroy();
}

// Coins are left out because their graphic already shows the amount; other stackable items are
// drawn twice instead.
bool Item::IsStack() const {
    return !IsMulti && !get_IsCoin() && Amount > 1 && get_ItemData().get_IsStackable();
}

// Also serves as the test for a field graphic. Draw and CheckMouseSelection both pass the item's
// own Graphic, so the picture and its hit mask switch to FieldAsStatic together.
std::optional<std::uint16_t> Item::GetFieldHue(std::uint16_t graphic) {
    if (graphic >= 14732 && graphic <= 14751)
        return 0x20;
    if (graphic >= 14695 && graphic <= 14714)
        return 0x58;
    if (graphic >= 14662 && graphic <= 14692)
        return 0x70;
    if (graphic >= 14612 && graphic <= 14633)
        return 0x44;
    if (graphic == 130)
        return 906;
    return std::nullopt;
}

bool Item::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (IsDestroyed)
        return false;
    const StaticTiles& data = get_ItemData();
    std::uint16_t graphic = get_DisplayedGraphic();
    // The light shines even when the item itself is not drawn, from where its art stands.
    if (world.Services().GivesLight(data.get_IsLight(), graphic) || IsLightGraphic(graphic)) {
        const Platform::Point foot = DrawnFoot(x, y);
        world.Services().AddLight(*this, *this, foot.x, foot.y);
    }
    if (!AllowedToDraw)
        return false;

    const Platform::Point corner = DrawnCorner(x, y);
    const float alpha = float(AlphaHue) / 255.0f;
    // Corpses leave before the hue rules below, because DrawLayer chooses hues for the body and
    // each worn piece separately.
    if (get_IsCorpse()) {
        const Platform::Point anchor = CorpseAnchor(x, y);
        return DrawCorpse(batcher, anchor.x, anchor.y, alpha, depth);
    }

    const Profile* profile = ProfileManager::Current.get();
    std::uint16_t hue = Hue;
    bool partial = data.get_IsPartialHue();
    if (OnGround()) {
        if (data.get_IsAnimated() && profile && profile->FieldsType == 2) {
            if (const std::optional<std::uint16_t> field = GetFieldHue(Graphic)) {
                graphic = FieldAsStatic;
                hue = *field;
            }
        }
        if (data.get_IsContainer() && SelectedObject::Of(world).MouseOverContainer == this) {
            hue = 53;
            partial = false;
        }
    }

    const bool underMouse = SelectedObject::Of(world).MouseOverObject == this;
    const bool hidden = (Flags & 0x80) != 0;
    // The first matching rule wins and replaces the hue set above. Within this chain a locked item
    // or a multi can take the hidden hue but not the plain mouse-over hue 53, so it reacts to the
    // pointer here only with HighlightGameObjects on.
    if (profile && profile->HighlightGameObjects && underMouse) {
        hue = 20;
        partial = false;
    } else if (profile && profile->NoColorObjectsOutOfRange && IsOutOfRange()) {
        hue = 907;
    } else if (profile && profile->EnableBlackWhiteEffect && world.Player && world.Player->get_IsDead()) {
        hue = 910;
    } else if (get_IsLocked() || IsMulti) {
        if (hidden)
            hue = 910;
    } else if (underMouse) {
        hue = 53;
    } else if (hidden) {
        hue = 910;
    }

    Platform::Vector3 hueVector = HueVector::Get(hue, partial, alpha);
    // A multi without a valid serial is the preview of one being placed, and is drawn half
    // transparent whatever its own alpha.
    if (IsMulti && !SerialHelper::IsValid(Serial) && PlacingMulti(world))
        hueVector.z = 0.5f;
    // The second copy of a stack is drawn first, 5 px up and to the left, and the item itself
    // follows at its normal place. CheckMouseSelection tests both copies.
    if (IsStack())
        DrawStaticAnimated(world, batcher, graphic, corner.x - 5, corner.y - 5, false, false, hueVector,
                           depth, false, X, Y, nullptr);
    DrawStaticAnimated(world, batcher, graphic, corner.x, corner.y, false, false, hueVector, depth, false, X,
                       Y, nullptr);
    return true;
}

// Facings come in mirrored pairs, such as 1 and 5, which both use row 2 with only 1 mirrored.
// Facings 3 and 7 have a row to themselves and keep the current IsFlipped.
Item::CorpsePose Item::GetCorpsePose() const {
    switch (Layer & 7) {
    case 1:
    case 5:
        return {2, (Layer & 7) == 1};
    case 2:
    case 4:
        return {1, (Layer & 7) == 2};
    case 3:
        return {0, IsFlipped};
    case 7:
        return {4, IsFlipped};
    default:
        return {3, (Layer & 7) == 0};
    }
}

bool Item::IsHumanLikeCorpse() const {
    const std::uint16_t body = Amount;
    return (body >= 400 && body <= 403) || (body >= 183 && body <= 186) || (body >= 605 && body <= 608) ||
           body == 666 || body == 667 || body == 694 || body == 695 || body == 987 || body == 991 ||
           body == 994 || body == 744 || body == 745;
}

const Item* Item::FindLayer(std::uint8_t layer) const {
    // A corpse holds its loot; the bound only guards a damaged list.
    std::size_t steps = world.Items.size() + 1;
    for (const LinkedObject* node = FirstChild; node && steps > 0; node = node->Next, --steps) {
        const auto* item = dynamic_cast<const Item*>(node);
        if (item && !item->IsDestroyed && item->Layer == layer)
            return item;
    }
    return nullptr;
}

bool Item::DrawCorpse(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float alpha, float depth) {
    if (IsDestroyed || world.CorpseManager->Exists(Serial, 0))
        return false;
    const CorpsePose pose = GetCorpsePose();
    IsFlipped = pose.mirrored;
    std::uint8_t action = 0;
    const std::uint16_t body = GetCorpseBody(action);
    const bool humanLike = IsHumanLikeCorpse();
    // Layer 0 stands for the body, which goes first so that clothing covers it. Body and clothing
    // share row, action and frame index so that they stay aligned.
    DrawLayer(batcher, x, y, 0, alpha, depth, FrameIndex, humanLike, Hue, IsFlipped, action, pose.row, body);
    PaperdollOrder::Order layers{};
    const std::int32_t count = PaperdollOrder::BuildInWorld(*this, false, pose.row, layers);
    // Worn pieces are passed hue 0 because DrawLayer takes the hue from the item it finds. The
    // second bound keeps the index within the array whatever count is returned.
    for (std::int32_t i = 0; i < count && i < PaperdollOrder::LayerCount; ++i)
        DrawLayer(batcher, x, y, layers[std::size_t(i)], alpha, depth, FrameIndex, humanLike, 0, IsFlipped,
                  action, pose.row, body);
    return true;
}

void Item::DrawLayer(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::uint8_t layer,
                     float alpha, float depth, std::uint8_t frameIndex, bool humanLike, std::uint16_t hue,
                     bool mirrored, std::uint8_t action, std::uint8_t row, std::uint16_t body) {
    ITextureCaches& textures = world.Services().Textures();
    std::uint16_t graphic = 0;
    bool partial = false;
    std::optional<std::uint16_t> conversionColor;
    if (layer == 0) {
        graphic = GetGraphicForAnimation();
    } else {
        if (!humanLike)
            return;
        const Item* worn = FindLayer(layer);
        if (!worn)
            return;
        const StaticTiles& data = TileData(worn->Graphic);
        graphic = data.AnimID;
        partial = data.get_IsPartialHue();
        // A body may need its own version of a garment. The conversion's colour is only remembered
        // here, as the item's own hue goes before it.
        if (const EquipConvData* conversion = textures.GetEquipConversion(body, graphic)) {
            graphic = conversion->Graphic;
            conversionColor = conversion->Color;
        }
        hue = worn->Hue;
    }

    std::uint16_t frameHue = 0;
    bool packed = false;
    const std::vector<ITextureCaches::AnimationFrame> frames = textures.GetAnimationFrames(
        graphic, action, row, frameHue, packed, layer == 0, layer != 0, layer == 0);
    if (frames.empty())
        return;
    // An animation with fewer frames than the index asks for holds its last one, so a short
    // garment animation does not vanish from the body.
    const ITextureCaches::AnimationFrame& frame =
        frames[std::min<std::size_t>(frameIndex, frames.size() - 1)];
    if (!frame.Sprite.Texture)
        return;
    const Platform::Rectangle& source = frame.Sprite.Source;
    // Mirroring moves the centre to the other side of the picture: at width 40 and CenterX 15, the
    // left edge lies 25 px left of the anchor instead of 15.
    x -= mirrored ? source.width - frame.CenterX : frame.CenterX;
    const std::int32_t top = y - source.height - frame.CenterY;

    // The hue is settled in order: the item's own, then the animation's replacement hue, then the
    // conversion's colour, which also turns partial hueing off.
    if (hue == 0)
        hue = frameHue;
    if (hue == 0 && conversionColor) {
        hue = *conversionColor;
        partial = false;
    }
    const Profile* profile = ProfileManager::Current.get();
    Platform::Vector3 hueVector;
    // These triples bypass HueVector::Get, so the numbers reach the shader unshifted and with full
    // alpha, even while the corpse is fading.
    if (profile && profile->NoColorObjectsOutOfRange && IsOutOfRange()) {
        hueVector = {907, 1, 1};
    } else if (profile && profile->EnableBlackWhiteEffect && world.Player && world.Player->get_IsDead()) {
        hueVector = {910, 1, 1};
    } else {
        if (profile && profile->GridLootType > 0 && SelectedObject::Of(world).MouseOverCorpse == this)
            hue = 52;
        else if (profile && profile->HighlightGameObjects &&
                 SelectedObject::Of(world).MouseOverObject == this)
            hue = 20;
        hueVector = HueVector::Get(hue, partial, alpha);
    }

    // In bands, so that the lower part sorts in front of the tiles below it.
    const std::int32_t band = std::max(1, source.height + frame.CenterY);
    const std::int32_t bands = std::max(2, source.height / band + 1);
    std::int32_t done = 0;
    for (std::int32_t i = 0; i < bands && done < source.height; ++i) {
        const std::int32_t height = i == 0 ? std::min(band, source.height) : source.height - done;
        const Platform::Rectangle rows{source.x, source.y + done, source.width, height};
        batcher.Draw(*frame.Sprite.Texture, mirrored ? 1 : 0, Platform::Vector2{float(x), float(top + done)},
                     hueVector, 0, {}, 1.0f, depth + 1.0f + 2.0f * float(i), rows);
        done += height;
    }
}

Platform::Point Item::CorpseAnchor(std::int32_t x, std::int32_t y) const {
    // A body falls where it stood: the corpse's frames sit on the foot point of a living body.
    const Platform::Point foot = DrawnFoot(x, y);
    return {foot.x, foot.y - 3};
}

// How far the body's current frame reaches above its anchor, or 0 without frames.
// UpdateTextCoordsV uses it to put texts over the body.
std::int32_t Item::CorpseRise() {
    ITextureCaches& textures = world.Services().Textures();
    const CorpsePose pose = GetCorpsePose();
    std::uint8_t action = 0;
    // Called only for the action it fills in; the frames are loaded by the unconverted graphic, as
    // in DrawLayer.
    GetCorpseBody(action);
    std::uint16_t hue = 0;
    bool packed = false;
    const std::vector<ITextureCaches::AnimationFrame> frames = textures.GetAnimationFrames(
        GetGraphicForAnimation(), action, pose.row, hue, packed, true, false, true);
    if (frames.empty())
        return 0;
    const ITextureCaches::AnimationFrame& frame =
        frames[std::min<std::size_t>(FrameIndex, frames.size() - 1)];
    return frame.Sprite.Source.height + frame.CenterY;
}

bool Item::CheckCorpseSelection() {
    if (SelectedObject::Of(world).MouseOverObject == this)
        return true;
    ITextureCaches& textures = world.Services().Textures();
    const CorpsePose pose = GetCorpsePose();
    std::uint8_t action = 0;
    const std::uint16_t body = GetCorpseBody(action);
    const Platform::Point anchor = CorpseAnchor(ScreenPosition.X, ScreenPosition.Y);
    const std::int32_t x = anchor.x;
    const std::int32_t y = anchor.y;
    // The pointer in the world view's pixels, where the screen positions lie.
    const Platform::Point pointer = SelectedObject::Of(world).TranslatedMousePosition;
    const WorldServices::Point mouse{pointer.x, pointer.y};

    // The graphic loads the frames while the key finds the hit mask. They can differ for the body,
    // whose key is the converted number; a worn piece uses one number for both.
    const auto hit = [&](std::uint16_t graphic, std::uint16_t key, bool corpse) {
        std::uint16_t hue = 0;
        bool packed = false;
        const std::vector<ITextureCaches::AnimationFrame> frames =
            textures.GetAnimationFrames(graphic, action, pose.row, hue, packed, corpse, !corpse, corpse);
        if (frames.empty())
            return false;
        // The frame the drawing shows.
        const auto index = std::uint16_t(std::min<std::size_t>(FrameIndex, frames.size() - 1));
        const ITextureCaches::AnimationFrame& frame = frames[index];
        const Platform::Rectangle& source = frame.Sprite.Source;
        const std::int32_t left = x - (pose.mirrored ? source.width - frame.CenterX : frame.CenterX);
        const std::int32_t top = y - source.height - frame.CenterY;
        std::int32_t px = mouse.X - left;
        // The mask is stored unmirrored, so the column is counted from the other side: at width
        // 40, column 0 on the screen reads column 39.
        if (pose.mirrored)
            px = source.width - 1 - px;
        // Frames are fetched by the plain action, but the mask of a packed animation is looked up
        // under its replacement group, if it has one.
        std::uint8_t group = action;
        if (packed)
            textures.ReplaceEopGroup(key, group);
        return textures.PickAnimation(key, index, group, pose.row, packed, px, mouse.Y - top);
    };

    if (hit(GetGraphicForAnimation(), body, true))
        return true;
    // Mirrors the rule in DrawLayer: other bodies show no clothing, so there is nothing more to
    // hit.
    if (!IsHumanLikeCorpse())
        return false;
    PaperdollOrder::Order layers{};
    const std::int32_t count = PaperdollOrder::BuildInWorld(*this, false, pose.row, layers);
    for (std::int32_t i = 0; i < count && i < PaperdollOrder::LayerCount; ++i) {
        const Item* worn = FindLayer(layers[std::size_t(i)]);
        if (!worn)
            continue;
        std::uint16_t graphic = TileData(worn->Graphic).AnimID;
        if (const EquipConvData* conversion = textures.GetEquipConversion(body, graphic))
            graphic = conversion->Graphic;
        if (hit(graphic, graphic, false))
            return true;
    }
    return false;
}

bool Item::CheckMouseSelection() {
    if (get_IsCorpse() && SerialHelper::IsValid(Serial))
        return CheckCorpseSelection();
    // While a multi is being placed, items that reach this line let the pointer through to what
    // lies beneath.
    if (SelectedObject::Of(world).MouseOverObject == this || PlacingMulti(world))
        return false;
    std::uint16_t graphic = get_DisplayedGraphic();
    const Profile* profile = ProfileManager::Current.get();
    // An animated item is tested against the frame its art offset currently selects, unless it is
    // shown as a static field.
    if (OnGround() && get_ItemData().get_IsAnimated()) {
        if (profile && profile->FieldsType == 2 && GetFieldHue(Graphic))
            graphic = FieldAsStatic;
        else
            graphic = std::uint16_t(graphic + GetArtAnimationOffset(world, graphic));
    }
    if (!world.Services().Textures().GetArt(graphic + ITextureCaches::StaticArtBase).Texture)
        return false;
    const Platform::Point corner = DrawnCorner();
    return PickStaticArt(graphic, corner.x, corner.y) ||
           (IsStack() && PickStaticArt(graphic, corner.x, corner.y, 5, 5));
}

void Item::UpdateTextCoordsV() {
    // A corpse on the ground stacks its texts above the body, any other item outside a container
    // uses the common placement, and contained items are handled below.
    if (!SerialHelper::IsValid(Container) && get_IsCorpse()) {
        if (!TextContainer || !TextContainer->FirstChild)
            return;
        // Over the body the corpse draws, as a living body's texts stand 5 px over its frame.
        const Platform::Point foot = CorpseAnchor(ScreenPosition.X, ScreenPosition.Y);
        const Platform::Point at =
            world.Services().GetWorldView().ProjectToWindow(foot.x, foot.y - CorpseRise() - 5);
        StackTexts(at.x, at.y);
        return;
    }
    if (!SerialHelper::IsValid(Container)) {
        PlaceTexts(22);
        return;
    }
    if (!TextContainer)
        return;
    // In a container window the texts stack upward from their window position.
    const std::int64_t now = world.Now();
    std::int32_t sum = 0;
    for (LinkedObject* node = TextContainer->GetLast(); node; node = node->Previous) {
        auto* text = static_cast<TextObject*>(node);
        // Expired texts are skipped only until one has been placed. After that an expired one
        // keeps its space, so the texts above it do not drop suddenly.
        if (!text->HasContent() || text->IsDestroyed || (sum == 0 && text->Time < now))
            continue;
        text->OffsetY = sum;
        text->ScreenPosition.X = text->ContainerPosition.X - text->Width / 2;
        // The height is added before Y is set, so the text's bottom edge meets the stack so far:
        // with position 100 and heights of 14, the tops come at 86 and 72.
        sum += text->Height;
        text->ScreenPosition.Y = text->ContainerPosition.Y - sum;
    }
}

// Adds to the caller's total, which must therefore be set beforehand. Items at any depth inside
// this one count, but not this item itself, and an absent hue matches every hue.
void Item::GetTotalAmount(std::uint16_t graphic, std::optional<std::uint16_t> hue,
                          std::int32_t& total) const {
    // Inner contents before their holder, with an explicit stack, each item entered once and
    // the sibling steps bounded, so that no nesting depth or damaged tree can hang it. The
    // total saturates.
    struct Frame {
        const Item* item;
        const LinkedObject* next;
    };
    std::vector<Frame> stack{{this, FirstChild}};
    std::unordered_set<const Item*> seen{this};
    std::size_t steps = world.Items.size() + 1;
    std::int64_t sum = total;
    while (!stack.empty()) {
        const LinkedObject* node = stack.back().next;
        // A list that has ended, or a used-up step budget, completes the item on top of the stack.
        // The starting item is the last to be popped and leaves the stack empty, which is how it
        // escapes the count.
        if (!node || steps == 0) {
            const Item* done = stack.back().item;
            stack.pop_back();
            // The sum is 64 bits wide, so adding an amount cannot overflow before it is capped.
            if (!stack.empty() && done->Graphic == graphic && (!hue || done->Hue == *hue) &&
                world.Contains(done->Serial))
                sum = std::min<std::int64_t>(sum + done->Amount, std::numeric_limits<std::int32_t>::max());
            continue;
        }
        --steps;
        // The position is advanced before the child is pushed, because a push may move the stack's
        // storage, and the parent must resume at the next sibling.
        stack.back().next = node->Next;
        const auto* child = dynamic_cast<const Item*>(node);
        if (child && seen.insert(child).second)
            stack.push_back({child, child->FirstChild});
    }
    total = std::int32_t(sum);
}
