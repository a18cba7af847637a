// GameObject: tile placement, distance, overhead texts, damage per second, destruction and the never-drawn
// rule.
#include "game/GameObject.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "base/files/EOFile.h"
#include "base/maps/TileDataLoader.h"
#include "config/ProfileManager.h"
#include "core/AverageOverTime.h"
#include "core/SaturatingConvert.h"
#include "game/Chunk.h"
#include "game/ITextureCaches.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/SerialHelper.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/WorldTextManager.h"
#include "render/EldmoorBatcher2D.h"

namespace {

// Truncation towards zero that saturates; NaN gives 0.
std::int32_t TruncateToInt(double value) {
    // NaN and out-of-range values are caught before the cast, because converting them to an
    // integer is undefined. The upper bound is one past the largest int, so 2147483647.9 still
    // passes and truncates to 2147483647.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

// Only items can be held; for every other kind the cast fails and the answer is false. AddMessage
// and FixTextCoordinatesInScreen use this to treat the texts of held items apart from texts in the
// world.
bool IsHeldInContainer(const GameObject& object) {
    const auto* item = dynamic_cast<const Item*>(&object);
    return item && SerialHelper::IsValid(item->Container);
}

constexpr std::uint32_t Version6_0_14_4 = 0x06000E04;
constexpr std::uint32_t StaticArtBase = ITextureCaches::StaticArtBase;

// The art file's entry of an id, writable; none when the file lacks it.
EOFileIndex* ArtEntry(World& world, std::uint32_t artId) {
    EOFile* file = world.Services().ArtFile();
    // Ids above the int range are refused here, since the lookup below takes a signed index and
    // the cast would turn them negative.
    if (!file || artId > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return nullptr;
    // A missing entry comes back as the one shared empty entry, recognised by its address.
    // Returning null for it keeps PlaceArt from writing draw offsets into that shared object.
    const EOFileIndex& entry = file->GetValidRefEntry(std::int32_t(artId));
    if (&entry == &EOFile::EmptyEntry())
        return nullptr;
    return &file->get_Entries()[artId];
}

// The sprite of an art id with its draw offsets recorded; none without a texture or an entry.
struct PlacedArt {
    ITextureCaches::Sprite sprite;
    Platform::Vector2 position;
};

// Turns a tile anchor into the picture's top-left corner, so that the picture is centred on a box
// 44 pixels wide and ends at its lower edge. A 60x100 sprite gets offsets 8 and 56; anchored at
// (200, 300) it is drawn at (192, 244), with its bottom at 344 and its centre at 222.
std::optional<PlacedArt> PlaceArt(World& world, std::uint32_t artId, std::int32_t x, std::int32_t y) {
    const ITextureCaches::Sprite sprite = world.Services().Textures().GetArt(artId);
    if (!sprite.Texture)
        return std::nullopt;
    EOFileIndex* entry = ArtEntry(world, artId);
    if (!entry)
        return std::nullopt;
    // Kept as 16-bit values, as the art table stores them.
    const auto width = std::int16_t(sprite.Source.width / 2 - 22);
    const auto height = std::int16_t(sprite.Source.height - 44);
    // PickStaticArt subtracts these same offsets, so the click test follows the picture as it was
    // last placed.
    entry->Width = width;
    entry->Height = height;
    return PlacedArt{sprite, {float(x - width), float(y - height)}};
}

} // namespace

GameObject::GameObject(World& world) : world(world) {}

// Unlinks from the cell list so that neither the neighbours nor the chunk keep a pointer to freed
// memory. After Destroy the links are already null and this changes nothing.
GameObject::~GameObject() {
    RemoveFromTile();
}

std::uint16_t GameObject::get_Distance() const {
    const PlayerMobile* player = world.Player.get();
    if (!player)
        return 0xFFFF;
    if (this == player)
        return 0;
    std::int64_t x = X;
    std::int64_t y = Y;
    // A walking mobile is measured from the end of its queued steps, not from the tile it is still
    // leaving.
    if (const auto* mobile = dynamic_cast<const Mobile*>(this); mobile && !mobile->PendingSteps.IsEmpty()) {
        const MoveStep& last = mobile->PendingSteps[mobile->PendingSteps.Count() - 1];
        x = last.X;
        y = last.Y;
    }
    // The larger of the two axis distances counts, so a diagonal step costs one tile: 3 across and
    // 5 down is 5. The 64-bit values keep the subtraction from overflowing, and the result is
    // capped to fit 16 bits.
    const std::int64_t distance =
        std::max(std::llabs(x - world.RangeCenter.X), std::llabs(y - world.RangeCenter.Y));
    return std::uint16_t(std::min<std::int64_t>(distance, 0xFFFF));
}

void GameObject::AddToTile(std::int32_t x, std::int32_t y) {
    Chunk* chunk = nullptr;
    if (world.Map && x >= 0 && y >= 0)
        chunk = world.Map->GetChunk2(x >> 3, y >> 3, true);
    // The old cell is left even when no chunk was found or the object is destroyed; after such a
    // call the object is on no tile at all.
    RemoveFromTile();
    // The chunk index is the coordinate divided by 8 and the cell is the remainder: x = 19 goes to
    // chunk column 2, cell 3. Negative coordinates never get here, as they leave chunk null.
    if (!IsDestroyed && chunk)
        chunk->AddGameObject(this, x % 8, y % 8);
}

void GameObject::RemoveFromTile() {
    // The cell is told first, while TileNext and TilePrevious still hold, because it may need them
    // to find its new first object. Only then are the neighbours joined and the own links cleared.
    // Calling this off a tile does nothing.
    if (tileChunk_)
        tileChunk_->Unlinking(tileCell_, *this);
    if (TilePrevious)
        TilePrevious->TileNext = TileNext;
    if (TileNext)
        TileNext->TilePrevious = TilePrevious;
    TilePrevious = nullptr;
    TileNext = nullptr;
    tileChunk_ = nullptr;
}

void GameObject::AddMessage(std::shared_ptr<TextObject> text) {
    if (!text)
        return;
    if (!TextContainer)
        TextContainer = std::make_unique<::TextContainer>(5);
    text->Owner = this;
    // The raw pointer is taken before the move empties text; the container's copy keeps the object
    // alive for the world text manager call below.
    TextObject* added = text.get();
    TextContainer->Add(std::move(text));
    // Texts of an item in a container are placed at once through the virtual UpdateTextCoordsV and
    // never reach the world text manager.
    if (IsHeldInContainer(*this)) {
        UpdateTextCoordsV();
        return;
    }
    IsPositionChanged = true;
    world.WorldTextManager->AddMessage(added);
}

double GameObject::AddDamage(std::int32_t damage) {
    if (!DamageTracker)
        DamageTracker = std::make_unique<AverageOverTime>(std::chrono::seconds(15));
    return DamageTracker->AddValue(std::int32_t(world.Now()), damage);
}

double GameObject::GetCurrentDPS() const {
    if (!DamageTracker)
        return 0;
    const auto now = std::int32_t(world.Now());
    // Old values are dropped on reading too, so the rate falls once damage stops coming, without
    // another AddDamage. The result is rounded to one decimal: 12.34 becomes 123.4, then 123, then
    // 12.3.
    DamageTracker->RemoveOldValues(now);
    return std::nearbyint(DamageTracker->AveragePerSecond(now) * 10.0) / 10.0;
}

void GameObject::UpdateTextCoordsV() {
    PlaceTexts(44);
}

Platform::Point GameObject::DrawnCorner(std::int32_t x, std::int32_t y) const {
    // The offset is truncated on its own and added in 64 bits, so a huge offset clamps instead of
    // overflowing. With y = 100 and Offset.y = 10, Offset.z = 6 this gives 104, where
    // CornerCarriedDown gives 116.
    return {SaturatingConvert::ClampToInt32(std::int64_t(x) + TruncateToInt(Offset.x)),
            SaturatingConvert::ClampToInt32(std::int64_t(y) + TruncateToInt(Offset.y - Offset.z))};
}

Platform::Point GameObject::CornerCarriedDown(std::int32_t x, std::int32_t y) const {
    return {SaturatingConvert::ClampToInt32(std::int64_t(x) + TruncateToInt(Offset.x)),
            SaturatingConvert::ClampToInt32(std::int64_t(y) + TruncateToInt(Offset.y + Offset.z))};
}

void GameObject::PlaceTexts(std::int32_t anchorHeight) {
    // StackTexts reads the container without a check, so this guard has to come first.
    if (!TextContainer || !TextContainer->FirstChild)
        return;
    const std::int32_t h = world.Services().ArtOpaqueHeight(Graphic);
    const Platform::Point corner = DrawnCorner();
    // Texts are centred on the drawn foot and start half the opaque art height above the corner,
    // moved down by the anchor height. Corner y 200, art height 60 and anchor 44 give 200 - 30 +
    // 44 = 214 before projection to window pixels.
    const Platform::Point at = world.Services().GetWorldView().ProjectToWindow(
        DrawnFoot().x, SaturatingConvert::ClampToInt32(std::int64_t(corner.y) - (h >> 1) + anchorHeight));
    StackTexts(at.x, at.y);
}

void GameObject::StackTexts(std::int32_t x, std::int32_t y) {
    const std::int64_t now = world.Now();
    std::int32_t sum = 0;
    // Walks from the last text to the first, adding up heights in sum. With y = 300 and heights 16
    // and then 20, the last text gets top 284 and OffsetY 0, the one before it top 264 and OffsetY
    // 16. TextContainer must not be null here.
    for (LinkedObject* node = TextContainer->GetLast(); node; node = node->Previous) {
        auto* text = static_cast<TextObject*>(node);
        // Expiry skips a text only while nothing has been stacked yet. An expired text above a
        // placed one still takes up its height, so the texts over it do not jump down.
        if (!text->HasContent() || text->IsDestroyed || (sum == 0 && text->Time < now))
            continue;
        text->OffsetY = sum;
        text->ScreenPosition.X = x - text->Width / 2;
        sum += text->Height;
        text->ScreenPosition.Y = y - sum;
    }
    FixTextCoordinatesInScreen();
}

void GameObject::FixTextCoordinatesInScreen() {
    if (!TextContainer || IsHeldInContainer(*this))
        return;
    const WorldServices::WorldView view = world.Services().GetWorldView();
    const std::int64_t now = world.Now();
    // The chat line's strip at the bottom of the view is kept free of texts: a view at Y 20 with
    // height 600 and a line of 25 ends at 595.
    const std::int32_t bottom = view.Y + view.Height - view.ChatLineHeight;
    for (LinkedObject* node = TextContainer->FirstChild; node; node = node->Next) {
        auto* text = static_cast<TextObject*>(node);
        if (!text->HasContent() || text->IsDestroyed || text->Time < now)
            continue;
        BaseGameObject::Point& p = text->ScreenPosition;
        // The order of the clamps decides what happens to a text larger than the view: the right
        // edge is applied after the left one and the bottom after the top, so the right and bottom
        // edges win.
        if (p.X < view.X + 4)
            p.X = view.X + 4;
        if (p.X + text->Width > view.X + view.Width)
            p.X = view.X + view.Width - text->Width;
        if (p.Y < view.Y)
            p.Y = view.Y;
        if (p.Y + text->Height > bottom)
            p.Y = bottom - text->Height;
    }
}

void GameObject::Destroy() {
    // Makes a second call harmless; the steps below run once per object.
    if (IsDestroyed)
        return;
    // Out of the list that holds it, whatever its holder's serial says, so
    // that no list keeps a destroyed object.
    if (LinkedObject* holder = get_Parent())
        holder->Remove(this);
    Previous = nullptr;
    Next = nullptr;
    // The former children lose both links, so that none keeps a stale way
    // back into this list.
    for (LinkedObject* child = FirstChild; child;) {
        LinkedObject* next = child->Next;
        child->Previous = nullptr;
        child = next;
    }
    LinkedObject::Clear();
    // The cell list is left before IsDestroyed is set; from then on AddToTile refuses to link the
    // object again, so no cell can regain it.
    RemoveFromTile();
    if (TextContainer)
        TextContainer->Clear();
    DamageTracker.reset();
    IsDestroyed = true;
    PriorityZ = 0;
    IsPositionChanged = false;
    Hue = 0;
    Offset = {};
    ScreenPosition = {};
    IsFlipped = false;
    Graphic = 0;
    ObjectHandlesStatus = 0;
    FrameBounds = {};
}

bool GameObject::CanBeDrawn(World& world, std::uint16_t graphic) {
    if (!world.Services().HasGameController())
        return true;
    // These graphics are refused before the tile table is consulted, whatever their data says.
    if (graphic == 1 || graphic == 8636 || graphic == 25555 || (graphic >= 8600 && graphic <= 8612) ||
        (graphic >= 41470 && graphic <= 41473))
        return false;
    const auto& tiles = TileDataLoader::StaticData;
    // Null for a graphic beyond the loaded table. Such a graphic is not drawn, except for 3941 on
    // older client versions, which returns before the null check below.
    const StaticTiles* data = graphic < tiles.size() ? &tiles[graphic] : nullptr;
    if (graphic == 40524 || graphic == 40548 || graphic == 40549 || graphic == 40573) {
        if (!data || HasFlag(data->Flags, TileFlag::Background))
            return false;
        return !data->get_IsSurface();
    }
    if (graphic == 3941 && world.Services().ClientVersion() < Version6_0_14_4)
        return true;
    if (!data)
        return false;
    // Matches the start of the tile name, ignoring the case of ASCII letters: "NoDraw" and "NODRAW
    // 2" are hidden, "a nodraw" is not. Names shorter than the word are skipped, which keeps the
    // index in range.
    static constexpr std::u16string_view NoDraw = u"nodraw";
    if (data->Name.size() >= NoDraw.size()) {
        bool match = true;
        for (std::size_t i = 0; i < NoDraw.size() && match; ++i) {
            char16_t c = data->Name[i];
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c - u'A' + u'a');
            match = c == NoDraw[i];
        }
        if (match)
            return false;
    }
    // Tiles with this flag show only when they are animated and the player exists and has race 3.
    if (data->get_IsNoDiagonal()) {
        const PlayerMobile* player = world.Player.get();
        return data->get_IsAnimated() && player && player->Race == 3;
    }
    return true;
}

void GameObject::DrawStatic(World& world, EldmoorBatcher2D& batcher, std::uint16_t graphic, std::int32_t x,
                            std::int32_t y, bool wet, Platform::Vector3 hue, float depth) {
    const std::optional<PlacedArt> art = PlaceArt(world, graphic + StaticArtBase, x, y);
    if (art)
        DrawArtSprite(world, batcher, *art->sprite.Texture, art->sprite.Source, art->position, wet, hue,
                      depth + 0.5f);
}

void GameObject::DrawStaticAnimated(World& world, EldmoorBatcher2D& batcher, std::uint16_t graphic,
                                    std::int32_t x, std::int32_t y, bool shadow, bool wet,
                                    Platform::Vector3 hue, float depth, bool sway, std::int32_t tileX,
                                    std::int32_t tileY, ::Map* map) {
    // The frame offset comes from the entry of the base graphic, but the art and its recorded draw
    // offsets belong to the shown frame: graphic 100 with offset 2 draws and records 102.
    const auto shown = std::uint16_t(graphic + GetArtAnimationOffset(world, graphic));
    const std::optional<PlacedArt> art = PlaceArt(world, shown + StaticArtBase, x, y);
    if (!art)
        return;
    WorldServices& services = world.Services();
    if (shadow) {
        float reach = 1;
        if (map) {
            // GroundHeight is passed as a plain function and can carry no map, so the map is lent
            // through this static for the length of the call and taken back afterwards. Without a
            // map the reach stays 1.
            groundMap_ = map;
            reach = services.ShadowReach(float(art->sprite.Source.height), tileX, tileY,
                                         &GameObject::GroundHeight, batcher.ShadowLean());
            groundMap_ = nullptr;
        }
        services.AddShadow(batcher, *art->sprite.Texture, art->sprite.Source, art->position, false,
                           depth + 0.25f, reach);
    }
    depth += 0.5f;
    // A swaying tree is handed to the tree pass instead of being drawn here, so it gets no wet
    // copy; its shadow has already been added.
    if (sway && services.TreesSway()) {
        services.AddTree(*art->sprite.Texture, art->sprite.Source, tileX, tileY, art->position, hue, depth);
        return;
    }
    DrawArtSprite(world, batcher, *art->sprite.Texture, art->sprite.Source, art->position, wet, hue, depth);
}

void GameObject::DrawStaticRotated(World& world, EldmoorBatcher2D& batcher, std::uint16_t graphic,
                                   std::int32_t x, std::int32_t y, float rotation, Platform::Vector3 hue,
                                   float depth) {
    const std::optional<PlacedArt> art = PlaceArt(world, graphic + StaticArtBase, x, y);
    if (!art)
        return;
    const Platform::Rectangle destination{std::int32_t(art->position.x), std::int32_t(art->position.y),
                                          art->sprite.Source.width, art->sprite.Source.height};
    batcher.Draw(*art->sprite.Texture, destination, 0, hue, rotation, {}, depth + 0.5f, art->sprite.Source);
}

void GameObject::DrawGump(World& world, EldmoorBatcher2D& batcher, std::uint16_t graphic, std::int32_t x,
                          std::int32_t y, Platform::Vector3 hue, float depth) {
    const ITextureCaches::Sprite sprite = world.Services().Textures().GetGump(graphic);
    if (!sprite.Texture)
        return;
    // No tile anchoring as for art: (x, y) is the picture's top-left corner.
    batcher.Draw(*sprite.Texture, 0, Platform::Vector2{float(x), float(y)}, hue, 0, {}, 1.0f, depth + 0.5f,
                 sprite.Source);
}

std::int32_t GameObject::GroundHeight(std::int32_t x, std::int32_t y) {
    constexpr std::int32_t Unknown = std::numeric_limits<std::int32_t>::min();
    if (!groundMap_)
        return Unknown;
    // Takes tile coordinates, unlike GetChunk2 in AddToTile, which takes chunk coordinates. The
    // cell is then picked by the low three bits, so tile 19 is cell 3.
    const Chunk* chunk = groundMap_->PeekChunk(x, y);
    if (!chunk)
        return Unknown;
    // A cell holds a few dozen objects at most; the bound only guards a damaged list.
    std::int32_t steps = 4096;
    for (GameObject* o = chunk->GetHeadObject(x & 7, y & 7); o && steps > 0; o = o->TileNext, --steps)
        if (const auto* land = dynamic_cast<const Land*>(o))
            return land->AvgZ;
    return Unknown;
}

void GameObject::DrawArtSprite(World& world, EldmoorBatcher2D& batcher, const Platform::Texture2D& texture,
                               const Platform::Rectangle& source, Platform::Vector2 position, bool wet,
                               Platform::Vector3 hue, float depth) {
    batcher.Draw(texture, 0, position, hue, 0, {}, Platform::Vector2{1, 1}, depth, source);
    if (wet) {
        // Time in seconds drives the wobble, so one cycle lasts about 6.3 s. The width scale runs
        // from 1.0 to 1.2 and the height scale from 1.05 to 1.15, a quarter cycle apart.
        const double t = double(world.Now()) / 1000.0;
        const Platform::Vector2 scale{float(1.1 + 0.1 * std::sin(t)), float(1.1 + 0.05 * std::cos(t))};
        batcher.Draw(texture, 0, position, hue, 0, {}, scale, depth, source);
    }
}

GameObject::ArtOffsets GameObject::GetArtOffsets(World& world, std::uint32_t artId) {
    const EOFileIndex* entry = ArtEntry(world, artId);
    return entry ? ArtOffsets{entry->Width, entry->Height} : ArtOffsets{};
}

std::int8_t GameObject::GetArtAnimationOffset(World& world, std::uint16_t graphic) {
    const EOFileIndex* entry = ArtEntry(world, graphic + StaticArtBase);
    return entry ? entry->AnimOffset : 0;
}

bool GameObject::PickStaticArt(std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t dx,
                               std::int32_t dy) const {
    const ArtOffsets offsets = GetArtOffsets(world, graphic + StaticArtBase);
    // The pointer in the world view's pixels, where the screen positions lie.
    const Platform::Point pointer = SelectedObject::Of(world).TranslatedMousePosition;
    const WorldServices::Point mouse{pointer.x, pointer.y};
    // Undoes the placement of PlaceArt to get the pointer's position inside the picture. With
    // anchor (200, 300) and offsets (8, 56), a pointer at (200, 260) lands on picture pixel (8,
    // 16).
    const std::int64_t px = std::int64_t(mouse.X) - (std::int64_t(x) - offsets.Width) + dx;
    const std::int64_t py = std::int64_t(mouse.Y) - (std::int64_t(y) - offsets.Height) + dy;
    // The sums are made in 64 bits and checked here, so a far-off anchor counts as a miss instead
    // of wrapping onto some pixel.
    if (px < std::numeric_limits<std::int32_t>::min() || px > std::numeric_limits<std::int32_t>::max() ||
        py < std::numeric_limits<std::int32_t>::min() || py > std::numeric_limits<std::int32_t>::max())
        return false;
    // The hit mask is looked up by the plain graphic, while the offsets above need StaticArtBase
    // added.
    return world.Services().Textures().PickArt(graphic, std::int32_t(px), std::int32_t(py));
}

bool GameObject::IsOutOfRange() const {
    // Without a player the distance is 0xFFFF, so an object then counts as out of range under any
    // smaller view range.
    return get_Distance() > world.ViewRange;
}

bool GameObject::HighlightHue(std::uint16_t& hue) const {
    const Profile* profile = CurrentProfile();
    if (!profile)
        return false;
    // The first rule that applies wins: the object under the mouse keeps hue 20 even when it is
    // out of range or the player is dead. When none applies, hue is left untouched and the
    // caller's own value stands.
    if (profile->HighlightGameObjects && SelectedObject::Of(world).MouseOverObject == this) {
        hue = 20;
        return true;
    }
    if (profile->NoColorObjectsOutOfRange && IsOutOfRange()) {
        hue = 907;
        return true;
    }
    if (profile->EnableBlackWhiteEffect && world.Player && world.Player->get_IsDead()) {
        hue = 910;
        return true;
    }
    return false;
}
