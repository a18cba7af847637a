// VesmarWater: the world's water: tiles collected each frame, their measured shores and banks, the water
// pass, foam around boats and the rings of swimmers.
#include "scenes/effects/VesmarWater.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "core/Clock.h"
#include "core/SaturatingConvert.h"
#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"
#include "game/Chunk.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/RenderLists.h"
#include "game/Static.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarWaterMath.h"

namespace {

// Stands for "no water level here". LevelAround takes the highest of four levels, so it relies on
// None lying below any real height.
constexpr int32_t None = VesmarWaterMath::None;
// Passed as the elapsed time when there is no recent frame to measure from, so that an easing step
// becomes huge instead of being worked out from a stale time.
constexpr float NoTime = std::numeric_limits<float>::max();

// Maps a tile to one of 128 x 128 cells by the low seven bits of each coordinate: (130, 3) gives 3
// * 128 + 2 = 386. Tiles 128 apart share a cell, so a cell must be checked against KeyOf before
// its contents are used. The unsigned casts keep negative coordinates inside the table.
size_t CellOf(int32_t x, int32_t y) {
    return size_t((uint32_t(y) & 127u) << 7 | (uint32_t(x) & 127u));
}

// Packs y into the high and x into the low 16 bits, then adds 1 so that tile (0, 0) gets key 1
// rather than 0. Tile (5, 2) gives 131072 + 5 + 1 = 131078.
int32_t KeyOf(int32_t x, int32_t y) {
    return int32_t(((uint32_t(y) << 16) | (uint32_t(x) & 0xFFFFu)) + 1u);
}

// Mixes both coordinates into a number with the top bit cleared. It is the same on every call, so
// a tile keeps its own offset in Jittered.
uint32_t Hash(int32_t x, int32_t y) {
    return ((uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u)) & 0x7FFFFFFFu;
}

// The next refresh falls 2500 to 3999 ticks from now, by tile. Without the spread, tiles first
// seen in one frame would all be measured again together in a later one.
uint32_t Jittered(int32_t x, int32_t y) {
    return FrameClock::Now + 2500 + Hash(x, y) % 1500;
}

bool IsWaterArt(uint16_t graphic) {
    return graphic >= VesmarWater::FirstWaterArt && graphic <= VesmarWater::LastWaterArt;
}

// KindOf picks a static as the tile's water only from this range. IsWaterArt starts at its own
// first id, and decides which statics Collect looks at and which ones do not count as an obstacle
// or a deck.
bool IsSurfaceArt(uint16_t graphic) {
    return graphic >= VesmarWater::FirstSurface && graphic <= VesmarWater::LastWaterArt;
}

bool IsLowArt(uint16_t graphic) {
    return graphic >= VesmarWater::FirstSurface && graphic < VesmarWater::FirstHigh;
}

// Clamps instead of wrapping: 130 becomes 127, where a bare cast would turn it into -126 and put
// the water far below its place.
int8_t ToByte(int32_t v) {
    return int8_t(std::clamp(v, -128, 127));
}

// The time spent in a collection, for the snapshot harness.
class CollectTimer {
public:
    // Adds the time when the scope ends, so early returns are counted too. CollectBank runs inside
    // the timer of its caller and must not start another, or its time would be counted twice.
    explicit CollectTimer(int64_t& total) : total_(total), start_(Clock::HighResolutionTicks()) {}
    ~CollectTimer() { total_ += Clock::HighResolutionTicks() - start_; }

private:
    int64_t& total_;
    int64_t start_;
};

} // namespace

// Drops the world, profile and map pointers and the lists holding pointers to their objects. Zero
// in lastWindTime_ makes the next Begin treat the wind as having no previous frame, and zero in
// dark_ marks each texture as not examined yet.
void VesmarWater::Reset() {
    level_ = 0;
    wind_ = targetWind_ = CalmWind;
    lastWindTime_ = 0;
    world_ = nullptr;
    profile_ = nullptr;
    map_ = nullptr;
    collectTime_ = drawTime_ = 0;
    drawnCount_ = 0;
    nextCleanUp_ = 0;
    waterList_.clear();
    marks_.clear();
    ClearGrids();
    std::fill(dark_.begin(), dark_.end(), uint8_t(0));
    hulls_.clear();
}

// The cell keys hold coordinates but not the map, so the grids must be emptied when the map
// changes; otherwise a tile would show the shore of the same place on the old map until its cell
// ran out.
void VesmarWater::ClearGrids() {
    std::fill(look_.begin(), look_.end(), LookCell{});
    std::fill(shore_.begin(), shore_.end(), StepCell{});
    std::fill(still_.begin(), still_.end(), StepCell{});
}

// Starts a frame. It must come before the frame's Collect and Enter calls, since it empties the
// two lists they fill and Draw reads, and sets the level that they and Draw test. The water list
// holds plain pointers to game objects, so it is good for this frame only.
void VesmarWater::Begin(const Profile* profile, World& world) {
    world_ = &world;
    profile_ = profile;
    waterList_.clear();
    marks_.clear();
    collectTime_ = 0;
    const uint32_t now = FrameClock::Now;
    const Weather* weather = world.Weather.get();
    if (weather != nullptr && weather->LivingKind != Weather::NoKind) {
        targetWind_ = VesmarWaterMath::WindFor(weather->LivingKind, weather->LivingCount);
    } else {
        targetWind_ = CalmWind;
    }
    // With no earlier frame the wind gets NoTime. Otherwise the unsigned difference stays right
    // even when the clock wraps around.
    const float elapsed = lastWindTime_ == 0 ? NoTime : float(now - lastWindTime_);
    wind_ = VesmarWaterMath::WindTowards(wind_, targetWind_, elapsed);
    lastWindTime_ = now;
    if (world.Map.get() != map_) {
        map_ = world.Map.get();
        ClearGrids();
    }
    // Level 0 switches off Collect, Enter and Draw alike. With a profile the setting is held to 1
    // or 2, so a stored 5 acts as 2.
    if (profile == nullptr || Bench.noWater) {
        level_ = 0;
    } else {
        level_ = std::clamp(profile->VesmarLivingWater, 1, 2);
    }
}

float VesmarWater::RestingWind() {
    return Bench.windOverride >= 0 ? Bench.windOverride : CalmWind;
}

// An override of zero or more replaces the eased wind; a negative one means there is none.
float VesmarWater::get_Wind() const {
    return Bench.windOverride >= 0 ? Bench.windOverride : wind_;
}

// True for objects the view itself recolours: those out of range when that option is on, and
// everything while the player is dead if the black and white effect is enabled. Such tiles are
// left out of the water pass. The answer can change from frame to frame, so callers ask each time
// instead of storing it in the record.
bool VesmarWater::HuedByView(const GameObject& object) {
    if (profile_ == nullptr || world_ == nullptr) {
        return false;
    }
    if (profile_->NoColorObjectsOutOfRange && object.get_Distance() > world_->ViewRange) {
        return true;
    }
    if (world_->Player != nullptr && world_->Player->get_IsDead()) {
        return profile_->EnableBlackWhiteEffect;
    }
    return false;
}

// Only land and statics carry a water record; anything else gives null.
WaterRecord* VesmarWater::RecordOf(GameObject& object) {
    if (auto* land = dynamic_cast<Land*>(&object)) {
        return &land->Water;
    }
    if (auto* item = dynamic_cast<Static*>(&object)) {
        return &item->Water;
    }
    return nullptr;
}

// A null result has two meanings, told apart by loaded: false when the position or its chunk is
// not available, true when the chunk is there but the tile is empty. Chunks are 8 tiles wide, so
// tile (19, 5) is cell (3, 5) of its chunk.
GameObject* VesmarWater::HeadOf(int32_t x, int32_t y, bool& loaded) {
    loaded = false;
    if (x < 0 || y < 0 || world_ == nullptr || world_->Map == nullptr) {
        return nullptr;
    }
    Chunk* chunk = world_->Map->PeekChunk(x, y);
    if (chunk == nullptr) {
        return nullptr;
    }
    loaded = true;
    return chunk->GetHeadObject(x & 7, y & 7);
}

// Tells whether a water surface hangs in the air: more than 20 above the land with no multi and no
// static other than water art in between. With land at -5, water at 15 is never adrift, while
// water at 16 is adrift unless such an object lies at -4 to 16.
bool VesmarWater::Adrift(GameObject* first, const Land& land, const GameObject& water) {
    if (water.Z - land.Z <= 20) {
        return false;
    }
    for (GameObject* o = first; o != nullptr; o = o->TileNext) {
        if (o->Z <= land.Z || o->Z > water.Z) {
            continue;
        }
        if (auto* s = dynamic_cast<Static*>(o); s != nullptr && !IsWaterArt(s->Graphic)) {
            return false;
        }
        if (dynamic_cast<Multi*>(o) != nullptr) {
            return false;
        }
    }
    return true;
}

// Walks the tile's objects and finds its land and its water surface. Water can be set while the
// result is Land, when the static surface lies under dry land, so callers that need visible water
// must test the result and not just the pointer. An empty tile is Unknown; one with objects but no
// land counts as Land and reports no water.
int32_t VesmarWater::KindOf(GameObject* first, GameObject*& water, Land*& land) {
    water = nullptr;
    land = nullptr;
    Static* best = nullptr;
    for (GameObject* o = first; o != nullptr; o = o->TileNext) {
        if (auto* l = dynamic_cast<Land*>(o)) {
            land = l;
        } else if (auto* s = dynamic_cast<Static*>(o); s != nullptr && IsSurfaceArt(s->Graphic)) {
            if (best == nullptr ||
                VesmarWaterMath::Tops(s->Z, IsLowArt(s->Graphic), best->Z, IsLowArt(best->Graphic))) {
                best = s;
            }
        }
    }
    if (land == nullptr) {
        return first == nullptr ? VesmarWaterMath::Unknown : VesmarWaterMath::Land;
    }
    // On equal PriorityZ the static wins over the land.
    const bool onTop = best != nullptr && best->PriorityZ >= land->PriorityZ;
    // Wet land makes the tile Water in any case; what is left to settle is which object gets
    // drawn. The land keeps the surface when no static lies on top, when the one on top is high
    // art over flat land, or when that static is adrift. Otherwise the static takes it.
    if (HasFlag(land->get_TileData().Flags, TileFlag::Wet)) {
        if (!onTop || (best != nullptr && !IsLowArt(best->Graphic) && !land->IsStretched) ||
            (best != nullptr && Adrift(first, *land, *best))) {
            water = land;
        } else {
            water = best;
        }
        return VesmarWaterMath::Water;
    }
    water = best;
    return onTop ? VesmarWaterMath::Water : VesmarWaterMath::Land;
}

// Returns the cached view of a tile, rebuilt when another tile holds the cell or its time is up.
// The fresh flag is only ever cleared here, never set, so a caller can start it at true and pass
// it through many look-ups. The reference holds for (x, y) only until a tile with the same cell is
// looked up.
VesmarWater::LookCell& VesmarWater::Look(int32_t x, int32_t y, bool& fresh) {
    LookCell& cell = look_[CellOf(x, y)];
    const int32_t key = KeyOf(x, y);
    const uint32_t now = FrameClock::Now;
    if (cell.key != key || now >= cell.due) {
        bool loaded = false;
        GameObject* first = HeadOf(x, y, loaded);
        GameObject* water = nullptr;
        Land* land = nullptr;
        const int32_t kind = loaded ? KindOf(first, water, land) : VesmarWaterMath::Unknown;
        uint8_t flags = uint8_t(kind);
        if (water != nullptr) {
            flags |= SurfaceFound;
        }
        // DrySloped is only set together with DryLand, so flat dry ground and wet land can never
        // pass the bank test in BankAt.
        if (land != nullptr && !HasFlag(land->get_TileData().Flags, TileFlag::Wet)) {
            flags |= DryLand;
            if (land->IsStretched) {
                flags |= DrySloped;
            }
        }
        // Unknown tiles are tried again after 300 ticks because their chunk may arrive soon; known
        // ones last 2500. The two zeros at the end clear the bank result, which therefore never
        // outlives the look it was measured from.
        cell = LookCell{key,
                        now + (kind == VesmarWaterMath::Unknown ? 300u : 2500u),
                        flags,
                        water != nullptr ? water->Z : int8_t(0),
                        land != nullptr ? land->Z : int8_t(0),
                        0,
                        0};
    }
    if ((cell.flags & KindMask) == VesmarWaterMath::Unknown) {
        fresh = false;
    }
    return cell;
}

// Positions left of or above the map count as water, so the map's edge does not raise a shore.
uint8_t VesmarWater::LookAt(int32_t x, int32_t y) {
    if (x < 0 || y < 0) {
        return VesmarWaterMath::Water;
    }
    bool fresh = true;
    return Look(x, y, fresh).flags;
}

int32_t VesmarWater::LandAt(int32_t x, int32_t y, bool& fresh) {
    if (x < 0 || y < 0) {
        return 0;
    }
    return Look(x, y, fresh).landZ;
}

// Gives the height of any surface found, including one hidden under the land, because SurfaceFound
// is set apart from the tile's kind.
int32_t VesmarWater::LevelAt(int32_t x, int32_t y, bool& fresh) {
    if (x < 0 || y < 0) {
        return None;
    }
    const LookCell& cell = Look(x, y, fresh);
    return (cell.flags & SurfaceFound) != 0 ? cell.waterZ : None;
}

// The corner (x, y) is shared by the tiles up to one step back in x and y. The highest of their
// water levels counts, so one wet tile is enough to give the corner a level.
int32_t VesmarWater::LevelAround(int32_t x, int32_t y, bool& fresh) {
    return std::max({LevelAt(x - 1, y - 1, fresh), LevelAt(x, y - 1, fresh), LevelAt(x - 1, y, fresh),
                     LevelAt(x, y, fresh)});
}

// Used as a callback that has no room for a fresh flag, so an unknown tile is reported through
// scratchFresh_. Sink sets that to true first and reads it afterwards; a call outside Sink would
// leave its mark there unread.
int32_t VesmarWater::GroundAt(int32_t x, int32_t y) {
    if (x < 0 || y < 0) {
        return None;
    }
    bool fresh = true;
    const LookCell& cell = Look(x, y, fresh);
    if (!fresh) {
        scratchFresh_ = false;
    }
    return (cell.flags & DryLand) != 0 ? cell.landZ : None;
}

// A surface counts even where the land covers it, which is where this differs from the plain kind
// of the tile.
int32_t VesmarWater::WetAt(int32_t x, int32_t y, bool& fresh) {
    if (x < 0 || y < 0) {
        return VesmarWaterMath::Water;
    }
    const LookCell& cell = Look(x, y, fresh);
    return (cell.flags & SurfaceFound) != 0 ? 1 : cell.flags & KindMask;
}

// Finds the water level that reaches onto a dry slope, or None. Only sloped dry land without a
// surface of its own qualifies. The level comes from the four corner heights and the highest water
// around each corner, and is kept in the look cell: bankState 0 is not measured, 1 no bank, 2 a
// bank.
int32_t VesmarWater::BankAt(int32_t x, int32_t y, bool& fresh) {
    if (Bench.oldShore || x < 0 || y < 0) {
        return None;
    }
    // The reference is held across look-ups of neighbours at most one tile away. That works
    // because cells repeat only every 128 tiles.
    LookCell& cell = Look(x, y, fresh);
    if ((cell.flags & DrySloped) == 0 || (cell.flags & SurfaceFound) != 0) {
        return None;
    }
    if (cell.bankState == 0) {
        bool own = true;
        const int32_t landZ = cell.landZ;
        const int32_t level = VesmarWaterMath::BankLevel(
            landZ, LandAt(x + 1, y, own), LandAt(x, y + 1, own), LandAt(x + 1, y + 1, own),
            LevelAround(x, y, own), LevelAround(x + 1, y, own), LevelAround(x, y + 1, own),
            LevelAround(x + 1, y + 1, own));
        // A level worked out with an unknown neighbour is handed back but not stored, so the next
        // call measures again once the chunk may be there.
        if (!own) {
            fresh = false;
            return level;
        }
        // The neighbours' look-ups never share this cell, so it still belongs to (x, y).
        if (level != None) {
            cell.bankState = 2;
            cell.bankLevel = ToByte(level);
        } else {
            cell.bankState = 1;
        }
    }
    return cell.bankState == 2 ? cell.bankLevel : None;
}

// A bank counts as water here, so the shore is measured from the dry ground beyond the slope and
// not from the slope's foot.
int32_t VesmarWater::KindAt(int32_t x, int32_t y, bool& fresh) {
    if (x < 0 || y < 0) {
        return VesmarWaterMath::Water;
    }
    const LookCell& cell = Look(x, y, fresh);
    const int32_t kind = cell.flags & KindMask;
    if ((cell.flags & DrySloped) != 0 && BankAt(x, y, fresh) != None) {
        return VesmarWaterMath::Water;
    }
    return kind;
}

// Returns the shore step of the tile corner (x, y), cached for 4000 ticks, or 300 when something
// around it was unknown. Four tiles meet at a corner and read the same cell, so their edges agree.
int32_t VesmarWater::ShoreAt(int32_t x, int32_t y, bool& fresh) {
    StepCell& cell = shore_[CellOf(x, y)];
    const int32_t key = KeyOf(x, y);
    const uint32_t now = FrameClock::Now;
    if (cell.key == key && now < cell.due) {
        // A value with less than 300 ticks left is still used but reported as not fresh, so the
        // record built on it is measured again soon. With due at 1300 and now at 1100, 200 are
        // left and the flag is cleared.
        if (cell.due - now < 300) {
            fresh = false;
        }
        return cell.step;
    }
    // Local flags keep the caller's earlier misses out of this cell: it gets the short life only
    // if its own measurement was incomplete. The caller's flag is joined in afterwards.
    bool fresh2 = true, kinds = true;
    const float distance = VesmarWaterMath::ShoreDistance(
        [this, &kinds](int32_t u, int32_t v) { return KindAt(u, v, kinds); }, x, y, fresh2);
    fresh2 = fresh2 && kinds;
    const int32_t step = VesmarWaterMath::ShoreStep(distance);
    // The cell may have been taken by a neighbour's measurement meanwhile; it is ours again.
    shore_[CellOf(x, y)] = StepCell{key, now + (fresh2 ? 4000u : 300u), uint8_t(step)};
    fresh = fresh && fresh2;
    return step;
}

float VesmarWater::ShoreOfAt(int32_t x, int32_t y, bool& fresh) {
    return VesmarWaterMath::ShoreOf(ShoreAt(x, y, fresh));
}

// Works like ShoreAt with a grid of its own. A miss is costly, since Widest reads the shore around
// the corner through ShoreOfAt and each of those may have to be measured first.
int32_t VesmarWater::StillAt(int32_t x, int32_t y, bool& fresh) {
    StepCell& cell = still_[CellOf(x, y)];
    const int32_t key = KeyOf(x, y);
    const uint32_t now = FrameClock::Now;
    if (cell.key == key && now < cell.due) {
        if (cell.due - now < 300) {
            fresh = false;
        }
        return cell.step;
    }
    bool fresh2 = true;
    const float widest =
        VesmarWaterMath::Widest([this, &fresh2](int32_t u, int32_t v) { return ShoreOfAt(u, v, fresh2); },
                                [this, &fresh2](int32_t u, int32_t v) { return WetAt(u, v, fresh2); }, x, y);
    const int32_t step = VesmarWaterMath::StillStep(VesmarWaterMath::Still(widest));
    still_[CellOf(x, y)] = StepCell{key, now + (fresh2 ? 4000u : 300u), uint8_t(step)};
    fresh = fresh && fresh2;
    return step;
}

// Answers from dark_, where 0 is not examined, 1 light and 2 dark, so a texture's pixels are read
// back once and not for each tile that uses it. Ids beyond the table count as dark.
bool VesmarWater::IsDarkTexture(uint16_t texture) {
    if (texture >= dark_.size()) {
        return true;
    }
    uint8_t& known = dark_[texture];
    if (known == 0) {
        std::vector<uint32_t> pixels;
        if (world_ != nullptr) {
            const ITextureCaches::Sprite sprite = world_->Services().Textures().GetTexmap(texture);
            if (sprite.Texture != nullptr && sprite.Source.width > 0 && sprite.Source.height > 0) {
                pixels.resize(size_t(sprite.Source.width) * size_t(sprite.Source.height));
                sprite.Texture->GetData(sprite.Source, pixels);
            }
        }
        known = VesmarWaterMath::DarkBed(pixels.data(), pixels.size()) ? 2 : 1;
    }
    return known == 2;
}

// Measures the four corners of a tile and packs them into its record. It also sets due, so callers
// that found something unknown on their own must shorten due after this call, not before.
void VesmarWater::Refresh(GameObject& object, WaterRecord& record) {
    const int32_t x = object.X, y = object.Y;
    bool fresh = true;
    const int32_t s00 = ShoreAt(x, y, fresh), s10 = ShoreAt(x + 1, y, fresh), s01 = ShoreAt(x, y + 1, fresh),
                  s11 = ShoreAt(x + 1, y + 1, fresh);
    VesmarWaterMath::PackShore(s00, s10, s01, s11, 0, record.shorePack, record.tilePack);
    // When all four corners are at step 63 the stillness is not measured, which spares open water
    // the cost. PackShore has to come first, because it writes tilePack and this adds to it.
    if (!(s00 == 63 && s10 == 63 && s01 == 63 && s11 == 63)) {
        const int32_t a = StillAt(x, y, fresh), b = StillAt(x + 1, y, fresh), c = StillAt(x, y + 1, fresh),
                      d = StillAt(x + 1, y + 1, fresh);
        record.tilePack += VesmarWaterMath::PackStill(a, b, c, d);
    }
    record.origin = VesmarWaterMath::PackOrigin(x, y);
    record.due = fresh ? Jittered(x, y) : FrameClock::Now + 300;
}

// Turns a record into one with a visible bed: the water level, the depth of the ground below it at
// each corner, and whether that bed is dark. The corners go in the order (x, y), (x+1, y), (x,
// y+1), (x+1, y+1), which DrawTiles passes on unchanged. False means some ground was unknown and
// the record should be measured again soon.
bool VesmarWater::Sink(WaterRecord& record, int32_t x, int32_t y, int32_t level, uint16_t texture,
                       float bias) {
    scratchFresh_ = true;
    record.isBank = true;
    record.level = ToByte(level);
    const auto ground = [this](int32_t u, int32_t v) { return GroundAt(u, v); };
    const int32_t corners[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    for (size_t i = 0; i < 4; ++i) {
        record.cornerDepths[i] =
            ToByte(VesmarWaterMath::CornerDepth(ground, level, corners[i][0], corners[i][1]));
    }
    record.depthBias = bias;
    const auto& d = record.cornerDepths;
    record.darkBed = IsDarkTexture(texture) || VesmarWaterMath::BedBehind(d[0], d[1], d[2], d[3]) ? 1 : 0;
    return scratchFresh_;
}

// Called for each land tile after Begin. It refreshes the tile's record when due and lists the
// tile if its own surface is to be drawn.
void VesmarWater::Collect(Land& land) {
    if (level_ == 0) {
        return;
    }
    CollectTimer timer(collectTime_);
    const bool wet = HasFlag(land.get_TileData().Flags, TileFlag::Wet);
    // Lets through flat wet land, which can be water, and sloped dry land, which can be a bank.
    // Sloped wet land and flat dry land stop here.
    if (wet == land.IsStretched) {
        return;
    }
    WaterRecord& record = land.Water;
    if (!wet) {
        // A dry slope known not to be a bank waits until its record is due. A known bank goes on
        // in every frame, because it has to be listed again each time.
        if (Bench.oldShore || (!record.isBank && FrameClock::Now < record.due)) {
            return;
        }
        CollectBank(land);
        return;
    }
    if (record.due <= FrameClock::Now) {
        bool loaded = false;
        GameObject* water = nullptr;
        Land* owner = nullptr;
        KindOf(HeadOf(land.X, land.Y, loaded), water, owner);
        // A static may hold the tile's surface instead. The land is then not listed, and the water
        // is not drawn twice.
        record.isWater = water == &land;
        Refresh(land, record);
    }
    if (record.isWater && land.Hue == 0 && !HuedByView(land)) {
        waterList_.push_back(&land);
    }
}

// Handles a dry slope that water may reach. The hue tests stay outside the refresh, so a change in
// the view takes effect at once.
void VesmarWater::CollectBank(Land& land) {
    WaterRecord& record = land.Water;
    const uint32_t now = FrameClock::Now;
    if (record.due <= now) {
        const int32_t x = land.X, y = land.Y;
        bool fresh = true;
        const int32_t b = BankAt(x, y, fresh);
        record.bankWet = LevelAt(x, y, fresh) != None;
        record.isBank = b != None;
        if (record.isBank) {
            Refresh(land, record);
            // Sink stands before the && so that it runs even when fresh is already false; the
            // other way round the corner depths would be left unset.
            fresh = Sink(record, x, y, b, land.get_TileData().TexID, 0.001f) && fresh;
        } else {
            record.due = Jittered(x, y);
        }
        if (!fresh) {
            // Comes last because Refresh has just written its own due.
            record.due = now + 300;
        }
    }
    if (record.isBank && land.Hue == 0 && !HuedByView(land)) {
        waterList_.push_back(&land);
    }
}

// Lists a water static if it holds the tile's surface. The result is also true for a water static
// that lost to another surface on the tile, so true means the tile's water is handled by this
// pass, not that this item was listed.
bool VesmarWater::Collect(Static& item) {
    if (level_ == 0 || !IsWaterArt(item.Graphic)) {
        return false;
    }
    CollectTimer timer(collectTime_);
    WaterRecord& record = item.Water;
    const uint32_t now = FrameClock::Now;
    if (record.due <= now) {
        bool loaded = false;
        GameObject* first = HeadOf(item.X, item.Y, loaded);
        GameObject* water = nullptr;
        Land* land = nullptr;
        KindOf(first, water, land);
        record.isWater = water == &item;
        record.hasWater = water != nullptr;
        record.isBank = false;
        bool fresh = true;
        if (record.isWater && land != nullptr && !HasFlag(land->get_TileData().Flags, TileFlag::Wet) &&
            !Bench.oldShore) {
            const int32_t x = item.X, y = item.Y, z = item.Z;
            // Ground heights at the corners, in the same order as in Sink. Offsets are in pixels
            // with four to one unit of Z, so an offset of 20 is a height of 5.
            int32_t c[4] = {land->Z, land->Z, land->Z, land->Z};
            if (land->IsStretched) {
                c[0] = land->YOffsets.Top / 4;
                c[1] = land->YOffsets.Right / 4;
                c[2] = land->YOffsets.Left / 4;
                c[3] = land->YOffsets.Bottom / 4;
            }
            // The bed only matters where the water stands more than 3 above the lowest corner:
            // with corners 0, 0, -2 and -2 it must be at 2 or higher.
            if (z > std::min({c[0], c[1], c[2], c[3]}) + 3) {
                bool sink = true;
                if (item.Graphic >= FirstHigh) {
                    // Each corner with the four tiles around it.
                    const int32_t around[4][2] = {{x - 1, y - 1}, {x, y - 1}, {x - 1, y}, {x, y}};
                    bool held[4];
                    for (int32_t k = 0; k < 4; ++k) {
                        // The two bits of k give the corner: k = 2 is cx 0 and cy 1, the corner
                        // (x, y + 1). A corner is held only if all four tiles around it have a
                        // water surface or a bank.
                        const int32_t cx = k & 1, cy = k >> 1;
                        held[k] = true;
                        for (const auto& a : around) {
                            const int32_t u = a[0] + cx, v = a[1] + cy;
                            if (LevelAt(u, v, fresh) == None && BankAt(u, v, fresh) == None) {
                                held[k] = false;
                            }
                        }
                    }
                    sink =
                        VesmarWaterMath::Held(z, c[0], c[1], c[2], c[3], held[0], held[1], held[2], held[3]);
                }
                if (sink) {
                    // Where the land does not sort below the water, the surface is moved by the
                    // gap between them so that it is not lost behind its own bed: land at 5 and
                    // water at 3 give 0.021.
                    const float bias = land->PriorityZ < item.PriorityZ
                                           ? 0.0f
                                           : float(land->PriorityZ - item.PriorityZ) * 0.01f + 0.001f;
                    fresh = Sink(record, x, y, z, land->get_TileData().TexID, bias) && fresh;
                }
            }
        }
        // Runs after Sink and writes due, so the shorter wait for unknown neighbours has to be
        // applied below it.
        Refresh(item, record);
        if (!fresh) {
            record.due = now + 300;
        }
    }
    const bool result = record.hasWater && item.Hue == 0 && !HuedByView(item);
    if (result && record.isWater) {
        waterList_.push_back(&item);
    }
    return result;
}

// The 2 x 2 texels in the middle of an art: for one of 44 x 44 at (0, 0) they start at (21, 21).
// Drawing with these keeps the art's edges out of the picture.
Platform::Rectangle VesmarWater::PlainTexels(const Platform::Rectangle& art) {
    return {art.x + art.width / 2 - 1, art.y + art.height / 2 - 1, 2, 2};
}

// Draws what the frame has collected. If the effect has no water support the level drops to 0,
// which stops the water until the next Begin sets it again.
void VesmarWater::Draw(EldmoorBatcher2D& batcher) {
    if (level_ == 0 || (waterList_.empty() && marks_.empty()) || world_ == nullptr) {
        return;
    }
    if (!batcher.Effect().get_HasWater()) {
        level_ = 0;
        return;
    }
    const int64_t start = Clock::HighResolutionTicks();
    const int64_t clock = Bench.timeOverride >= 0 ? Bench.timeOverride : int64_t(FrameClock::Now);
    batcher.BeginWater(VesmarWaterMath::Seconds(clock), get_Wind(), Bench.noWander ? 0.0f : 7.0f);
    // Tiles go first, then the foam and rings that lie on them; both use slightly larger depths
    // than the water below.
    const int32_t tiles = DrawTiles(batcher);
    const int32_t boats = DrawBoats(batcher);
    DrawMarks(batcher);
    batcher.EndWater();
    drawnCount_ = boats + tiles;
    drawTime_ = Clock::HighResolutionTicks() - start;
}

int32_t VesmarWater::DrawTiles(EldmoorBatcher2D& batcher) {
    if (world_ == nullptr) {
        return 0;
    }
    ITextureCaches& textures = world_->Services().Textures();
    const ITextureCaches::Sprite plain = textures.GetLand(PlainArt);
    const Platform::Rectangle texels = PlainTexels(plain.Source);
    int32_t tiles = 0;
    // Runs from the last collected tile to the first; testing before the decrement keeps the
    // unsigned index from passing below zero.
    for (size_t i = waterList_.size(); i-- > 0;) {
        GameObject& object = *waterList_[i];
        Land* land = dynamic_cast<Land*>(&object);
        Static* item = land == nullptr ? dynamic_cast<Static*>(&object) : nullptr;
        if (land == nullptr && item == nullptr) {
            continue;
        }
        const WaterRecord& record = land != nullptr ? land->Water : item->Water;
        // Several facts share this one number: the level as 64 or 128, the packed tile values, 256
        // for land that is not a bank, and the bits for a dark bed and own art. At level 2 with
        // tilePack 0, wet land gives 128 + 256 = 384.
        float value = float(64 * level_) + record.tilePack;
        if (land != nullptr && !record.isBank) {
            value += 256;
        }
        if (record.isBank && record.darkBed != 0) {
            value += DarkBedBit;
        }
        float alpha = std::min(1.0f, float(object.AlphaHue) / 255.0f);
        if (item != nullptr && HasFlag(item->get_ItemData().Flags, TileFlag::Translucent)) {
            // Translucent statics reach full strength at 178 instead of 255, so an AlphaHue of 89
            // gives 0.5.
            alpha = std::min(1.0f, float(object.AlphaHue) / 178.0f);
        }
        const float depth = RenderLists::GetDepth(object) + 0.5f;
        const float sx = float(object.ScreenPosition.X), sy = float(object.ScreenPosition.Y);
        const bool plainOk = plain.Texture != nullptr;
        if (plainOk && record.isBank) {
            const auto& d = record.cornerDepths;
            // The object's screen place is that of its own Z, so the tile is shifted to the
            // water's level at four pixels per unit: a slope at 2 under water at 5 is drawn 12
            // pixels higher.
            batcher.DrawWaterTile(*plain.Texture, texels, sx, sy + float(object.Z - record.level) * 4,
                                  {value, 100, alpha}, record.origin, record.shorePack,
                                  depth + record.depthBias,
                                  EldmoorBatcher2D::Corners{d[0], d[1], d[2], d[3]});
        } else if (plainOk && (land != nullptr || item->Graphic < FirstHigh)) {
            batcher.DrawWaterTile(*plain.Texture, texels, sx, sy, {value, 100, alpha}, record.origin,
                                  record.shorePack, depth);
        } else {
            // High statics, and all tiles when the plain art is missing, are drawn with their own
            // picture. The offsets set its bottom middle on the 44-pixel tile: art of 44 x 60
            // starts 16 pixels higher.
            const ITextureCaches::Sprite art =
                land != nullptr ? textures.GetLand(object.Graphic)
                                : textures.GetArt(uint32_t(object.Graphic) + ITextureCaches::StaticArtBase);
            if (art.Texture == nullptr) {
                continue;
            }
            const float ox = land != nullptr ? 0.0f : float(art.Source.width / 2 - 22);
            const float oy = land != nullptr ? 0.0f : float(art.Source.height - 44);
            batcher.DrawWater(*art.Texture, art.Source, sx - ox, sy - oy, -ox, -oy,
                              {value + OwnArtBit, 100, alpha}, record.origin, record.shorePack, depth);
        }
        ++tiles;
    }
    return tiles;
}

// Draws foam around each movable multi near the view and returns the number of foam tiles. Hulls
// persist between frames, since speed is measured from one frame to the next.
int32_t VesmarWater::DrawBoats(EldmoorBatcher2D& batcher) {
    if (world_ == nullptr || waterList_.empty() || world_->HouseManager == nullptr) {
        return 0;
    }
    const auto& houses = world_->HouseManager->Houses;
    if (houses.empty() && hulls_.empty()) {
        return 0;
    }
    const ITextureCaches::Sprite plain = world_->Services().Textures().GetLand(PlainArt);
    if (plain.Texture == nullptr) {
        return 0;
    }
    const GameObject& reference = *waterList_.front();
    // Works out the camera offset from a tile whose world and screen positions are both known, so
    // that DrawBoat can place tiles that are not in the list. This is why an empty water list ends
    // the method early.
    const int32_t offsetX = (reference.X - reference.Y) * 22 - 22 - reference.ScreenPosition.X;
    const int32_t offsetY =
        (reference.X + reference.Y) * 22 - reference.Z * 4 - 22 - reference.ScreenPosition.Y;
    int32_t total = 0;
    for (const auto& [serial, house] : houses) {
        if (house == nullptr || house->Components.empty() || !house->Components.front()->IsMovable) {
            continue;
        }
        const auto found = world_->Items.find(serial);
        if (found == world_->Items.end() || found->second == nullptr || found->second->IsDestroyed) {
            continue;
        }
        const Item& item = *found->second;
        if (int32_t(item.get_Distance()) > int32_t(world_->ViewRange) + item.MultiDistanceBonus + 20) {
            continue;
        }
        Hull& hull = hulls_[serial];
        // The outline is kept until the graphic or the number of components changes, as building
        // it compares each part with the tiles found so far.
        if (hull.shares.empty() || hull.graphic != item.Graphic ||
            hull.componentCount != int32_t(house->Components.size())) {
            Shape(hull, item, *house);
        }
        total += DrawBoat(batcher, hull, item, plain, offsetX, offsetY);
    }
    const uint32_t now = FrameClock::Now;
    if (!hulls_.empty() && now >= nextCleanUp_) {
        nextCleanUp_ = now + 10000;
        removals_.clear();
        // Hulls not drawn for more than 10000 ticks are dropped. The serials are gathered first
        // because erasing inside this loop would invalidate its iterator.
        for (const auto& [serial, hull] : hulls_) {
            if (now - hull.lastTime > 10000) {
                removals_.push_back(serial);
            }
        }
        for (uint32_t serial : removals_) {
            hulls_.erase(serial);
        }
    }
    return total;
}

// Reduces the components to distinct tile offsets, so parts stacked on one tile count once, and
// builds the share table over them with a margin of two tiles. Offsets from -1 to 1 give a box
// starting at -3 and 7 wide.
void VesmarWater::Shape(Hull& hull, const Item& item, const House& house) {
    hull.graphic = item.Graphic;
    hull.componentCount = int32_t(house.Components.size());
    hull.tiles.clear();
    int32_t loX = 0, loY = 0, hiX = 0, hiY = 0;
    for (const auto& component : house.Components) {
        if (component == nullptr || component->IsCustom) {
            continue;
        }
        const std::pair<int32_t, int32_t> offset{component->MultiOffsetX, component->MultiOffsetY};
        if (std::find(hull.tiles.begin(), hull.tiles.end(), offset) != hull.tiles.end()) {
            continue;
        }
        if (hull.tiles.empty()) {
            loX = hiX = offset.first;
            loY = hiY = offset.second;
        }
        hull.tiles.push_back(offset);
        loX = std::min(loX, offset.first);
        hiX = std::max(hiX, offset.first);
        loY = std::min(loY, offset.second);
        hiY = std::max(hiY, offset.second);
    }
    hull.minX = loX - 2;
    hull.minY = loY - 2;
    hull.width = hiX - loX + 5;
    hull.height = hiY - loY + 5;
    const auto& tiles = hull.tiles;
    hull.shares = VesmarWaterMath::HullShares(
        [&tiles](int32_t x, int32_t y) {
            return std::find(tiles.begin(), tiles.end(), std::pair<int32_t, int32_t>{x, y}) != tiles.end();
        },
        hull.minX, hull.minY, hull.width, hull.height);
}

int32_t VesmarWater::DrawBoat(EldmoorBatcher2D& batcher, Hull& hull, const Item& item,
                              const ITextureCaches::Sprite& plain, int32_t offsetX, int32_t offsetY) {
    if (plain.Texture == nullptr) {
        return 0;
    }
    const uint32_t now = FrameClock::Now;
    const Platform::Vector2 d = VesmarWaterMath::TilesOf(item.Offset.x, item.Offset.y);
    const float px = float(item.X) + d.x, py = float(item.Y) + d.y;
    // The first time a hull is seen its previous position means nothing, so no speed is taken from
    // it.
    if (hull.lastTime != 0) {
        VesmarWaterMath::BoatSpeed(hull.velocityX, hull.velocityY, px - hull.previousX, py - hull.previousY,
                                   float(now - hull.lastTime));
    }
    hull.previousX = px;
    hull.previousY = py;
    hull.lastTime = now;
    const float vx = Bench.boatSpeedOverride ? Bench.boatSpeedX : hull.velocityX;
    const float vy = Bench.boatSpeedOverride ? Bench.boatSpeedY : hull.velocityY;
    const float speed = std::sqrt(vx * vx + vy * vy);
    // Below this speed the last heading is kept. That avoids dividing by zero and stops the foam
    // from swinging round as the boat comes to rest.
    if (speed > 0.05f) {
        hull.headingX = vx / speed;
        hull.headingY = vy / speed;
    }
    const float hx = hull.headingX, hy = hull.headingY;
    const float s = std::clamp(speed / 1.6f, 0.0f, 1.0f);
    float x0 = float(hull.minX), y0 = float(hull.minY);
    float x1 = float(hull.minX + hull.width), y1 = float(hull.minY + hull.height);
    float back = 0, half = 0;
    const bool moving = s > 0.02f;
    if (moving) {
        for (const auto& [u, v] : hull.tiles) {
            const float cu = float(u) + 0.5f, cv = float(v) + 0.5f;
            // Finds how far the hull reaches behind its origin and half its width across the
            // heading, each with half a tile added for the tile's own size.
            back = std::max(back, 0.5f - (cu * hx + cv * hy));
            half = std::max(half, std::abs(cu * hy - cv * hx) + 0.5f);
        }
        // Widens the box to hold the wake, by its two far corners. Heading (1, 0) with s 1, back 3
        // and half 1.5 gives a length of 10 and a half width of 2.925, so the corners are (-10,
        // -2.925) and (-10, 2.925).
        const float l = 7 * s + back, w = 1.15f * half + 1.2f;
        const float points[2][2] = {{-hx * l + hy * w, -hy * l - hx * w},
                                    {-hx * l - hy * w, -hy * l + hx * w}};
        for (const auto& p : points) {
            x0 = std::min(x0, p[0]);
            x1 = std::max(x1, p[0]);
            y0 = std::min(y0, p[1]);
            y1 = std::max(y1, p[1]);
        }
    }
    const int32_t gx = SaturatingConvert::ToInt32(std::floor(px + x0));
    const int32_t gy = SaturatingConvert::ToInt32(std::floor(py + y0));
    // At most 40 tiles a side, which bounds the foam buffer at 41 x 41 values. A larger box loses
    // its far end, not its start.
    const int32_t nx = std::min(40, SaturatingConvert::ToInt32(std::ceil(px + x1)) - gx);
    const int32_t ny = std::min(40, SaturatingConvert::ToInt32(std::ceil(py + y1)) - gy);
    if (nx <= 0 || ny <= 0) {
        return 0;
    }
    const size_t row = size_t(nx + 1);
    const size_t needed = row * size_t(ny + 1);
    // The buffer only grows and is shared by all boats. The row length differs between them, but
    // each value is written below before it is read.
    if (foam_.size() < needed) {
        foam_.resize(needed);
    }
    for (int32_t i = 0; i <= ny; ++i) {
        for (int32_t j = 0; j <= nx; ++j) {
            const float lx = float(gx + j) - px, ly = float(gy + i) - py;
            const float u = VesmarWaterMath::HullShareAt(hull.shares, hull.minX, hull.minY, hull.width,
                                                         hull.height, lx, ly);
            float e = 0, w = 0;
            // Points mostly under the hull get no wave or wake. The second sample lies 0.8 tiles
            // back along the heading, so it finds the hull for points just ahead of the bow and
            // raises the foam there.
            if (moving && u < 0.5f) {
                e = VesmarWaterMath::HullShareAt(hull.shares, hull.minX, hull.minY, hull.width, hull.height,
                                                 lx - 0.8f * hx, ly - 0.8f * hy);
                w = VesmarWaterMath::WakeFoam(-(lx * hx + ly * hy) - back, std::abs(lx * hy - ly * hx), half,
                                              s);
            }
            foam_[size_t(j) + size_t(i) * row] = VesmarWaterMath::BoatFoam(u, e, w, s);
        }
    }
    const Platform::Rectangle texels = PlainTexels(plain.Source);
    int32_t count = 0;
    for (int32_t i = 0; i < ny; ++i) {
        for (int32_t j = 0; j < nx; ++j) {
            const size_t at = size_t(j) + size_t(i) * row;
            const int32_t q00 = VesmarWaterMath::UnitStep(foam_[at]);
            const int32_t q10 = VesmarWaterMath::UnitStep(foam_[at + 1]);
            const int32_t q01 = VesmarWaterMath::UnitStep(foam_[at + row]);
            const int32_t q11 = VesmarWaterMath::UnitStep(foam_[at + row + 1]);
            // Tiles with next to no foam at any corner are skipped before the costlier look at
            // their objects.
            if (std::max({q00, q10, q01, q11}) <= 4) {
                continue;
            }
            const int32_t tx = gx + j, ty = gy + i;
            bool loaded = false;
            GameObject* first = HeadOf(tx, ty, loaded);
            if (!loaded) {
                continue;
            }
            GameObject* water = nullptr;
            Land* land = nullptr;
            // Asks KindOf directly instead of the look cache, because the water object itself is
            // needed for its hue, height and depth.
            if (KindOf(first, water, land) != VesmarWaterMath::Water || water == nullptr) {
                continue;
            }
            const auto* flat = dynamic_cast<const Land*>(water);
            const bool plainWater =
                (flat != nullptr && !flat->IsStretched) ||
                (dynamic_cast<const Static*>(water) != nullptr && IsLowArt(water->Graphic));
            if (!plainWater || water->Hue != 0 || HuedByView(*water)) {
                continue;
            }
            float shorePack = 0, tilePack = 0;
            VesmarWaterMath::PackShore(q00, q10, q01, q11, 7, shorePack, tilePack);
            const float sx = float((tx - ty) * 22 - offsetX - 22);
            const float sy = float((tx + ty) * 22 - water->Z * 4 - offsetY - 22);
            // The extra 0.002 puts the foam just past the water tile, which is drawn at the same
            // depth plus 0.5.
            batcher.DrawWaterTile(*plain.Texture, texels, sx, sy, {tilePack, 100, 1},
                                  VesmarWaterMath::PackOrigin(tx, ty), shorePack,
                                  RenderLists::GetDepth(*water) + 0.5f + 0.002f);
            ++count;
        }
    }
    return count;
}

// Updates a mobile's swimming state, adds its ring for DrawMarks and returns how far to sink it,
// rounded to a whole number. Call it between Begin and Draw, or the ring is lost. Dead, flying and
// otherwise excluded mobiles are set back to dry at once.
int32_t VesmarWater::Enter(Mobile& mobile, int32_t screenX, int32_t screenY, int32_t extentX, int32_t extentY,
                           uint8_t alpha) {
    SwimState& swim = mobile.Swim;
    if (level_ == 0 || mobile.get_IsDead() || (mobile.get_IsGargoyle() && mobile.get_IsFlying()) ||
        VesmarWaterMath::FliesOverWater(mobile.Graphic)) {
        swim.sink = 0;
        swim.inWater = false;
        return 0;
    }
    const uint32_t now = FrameClock::Now;
    // The water test is repeated when the mobile changes tile, and otherwise every 250 ticks to
    // notice changes around it.
    if (now >= swim.nextTest || swim.lastX != mobile.X || swim.lastY != mobile.Y) {
        swim.lastX = mobile.X;
        swim.lastY = mobile.Y;
        swim.nextTest = now + 250;
        swim.inWater = InWater(mobile, swim.shore, swim.depth);
    }
    // After a gap of more than 1000 ticks, or on first sight, NoTime makes the steps below huge,
    // so the mobile appears already sunk instead of easing in.
    const float dt = swim.lastTime != 0 && now - swim.lastTime <= 1000 ? float(now - swim.lastTime) : NoTime;
    swim.lastTime = now;
    // Creatures that rise from the water do not sink but still get a ring.
    const float target = !swim.inWater || VesmarWaterMath::RisesFromWater(mobile.Graphic)
                             ? 0.0f
                             : VesmarWaterMath::SinkFor(float(extentY), swim.shore);
    swim.sink = VesmarWaterMath::Approach(swim.sink, target, dt * 0.05f);
    const bool moving = mobile.PendingSteps.Count() > 0 ||
                        (Bench.stillSwimmers.has_value() && Bench.stillSwimmers->count(mobile.Serial) != 0);
    swim.motion = VesmarWaterMath::Approach(swim.motion, moving ? 1.0f : 0.0f, dt * 0.0028571428f);
    if (swim.inWater) {
        // The ring fades in away from the shore: a shore value of -0.1 gives 0, 0.35 gives 0.5 and
        // 0.8 or more gives 1.
        const float wet = std::clamp((swim.shore + 0.1f) / 0.9f, 0.0f, 1.0f);
        if (wet > 0 && alpha != 0) {
            float hx = 0, hy = 0;
            VesmarWaterMath::ScreenWay(mobile.Direction, hx, hy);
            Mark mark;
            // A mark has no shore corners, so their four places carry the screen direction, the
            // motion and the wetness instead.
            VesmarWaterMath::PackShore(VesmarWaterMath::SignedStep(hx), VesmarWaterMath::SignedStep(hy),
                                       VesmarWaterMath::UnitStep(swim.motion), VesmarWaterMath::UnitStep(wet),
                                       3, mark.shorePack, mark.tilePack);
            mark.x = float(screenX);
            mark.y = float(screenY);
            mark.radius = VesmarWaterMath::RingRadius(float(extentX));
            mark.depth = swim.depth;
            // Takes 0 to 63 from the serial, so that swimmers side by side mostly do not ripple in
            // step.
            mark.phase = float(mobile.Serial & 63);
            mark.alpha = alpha;
            marks_.push_back(mark);
        }
    }
    return SaturatingConvert::ToInt32(swim.sink);
}

// Tells whether a mobile stands in the tile's water and, if so, gives the shore value and depth
// for its ring. Both are 0 when it does not.
bool VesmarWater::InWater(const Mobile& mobile, float& shore, float& depth) {
    shore = 0;
    depth = 0;
    const int32_t x = mobile.X, y = mobile.Y;
    bool loaded = false;
    GameObject* first = HeadOf(x, y, loaded);
    GameObject* water = nullptr;
    Land* land = nullptr;
    if (!loaded || KindOf(first, water, land) != VesmarWaterMath::Water || water == nullptr) {
        return false;
    }
    const int32_t w = water->Z, m = mobile.Z;
    // The feet may be up to 8 below or 4 above the surface: with water at -5, heights from -13 to
    // -1 count as in it.
    if (m < w - 8 || m > w + 4) {
        return false;
    }
    for (GameObject* o = first; o != nullptr; o = o->TileNext) {
        const StaticTiles* data = nullptr;
        if (auto* s = dynamic_cast<Static*>(o)) {
            data = IsWaterArt(s->Graphic) ? nullptr : &s->get_ItemData();
        } else if (auto* part = dynamic_cast<Multi*>(o)) {
            data = &part->get_ItemData();
        } else if (auto* item = dynamic_cast<Item*>(o); item != nullptr && item->Graphic != 0x2006) {
            data = &item->get_ItemData();
        }
        // A deck or a bridge between the surface and the mobile's feet.
        if (data != nullptr && (data->get_IsSurface() || data->get_IsBridge()) && o->Z >= w - 2 &&
            o->Z <= m + 2) {
            return false;
        }
    }
    bool fresh = true;
    // Averages the four corner steps, adding 2 to round to the nearest: 10, 10, 11 and 12 sum to
    // 43, and 45 / 4 gives 11. The fresh flag goes unused because Enter tests again soon anyway.
    const int32_t sum = ShoreAt(x, y, fresh) + ShoreAt(x + 1, y, fresh) + ShoreAt(x, y + 1, fresh) +
                        ShoreAt(x + 1, y + 1, fresh);
    shore = VesmarWaterMath::ShoreOf((sum + 2) / 4);
    depth = RenderLists::GetDepth(*water) + 0.5f;
    return true;
}

// Draws each ring as up to four strips, 22 pixels high at most. Each strip gets a depth one
// greater than the one above it, so the ring can pass behind things at its back and in front of
// others, which a single depth could not do.
void VesmarWater::DrawMarks(EldmoorBatcher2D& batcher) {
    if (marks_.empty() || world_ == nullptr) {
        return;
    }
    const ITextureCaches::Sprite plain = world_->Services().Textures().GetLand(PlainArt);
    if (plain.Texture == nullptr) {
        return;
    }
    const Platform::Rectangle texels = PlainTexels(plain.Source);
    for (const Mark& mark : marks_) {
        const float ry = 0.62f * mark.radius, hw = 1.9f * mark.radius;
        const float a = float(mark.alpha) / 255.0f;
        for (int32_t k = -2; k <= 1; ++k) {
            // Cuts the strip to the ring's extent. A radius of 10 gives ry 6.2 and a reach of
            // 11.78, so only the strips from -11.78 to 0 and from 0 to 11.78 remain and the outer
            // two are skipped.
            const float top = std::max(22.0f * float(k), -1.9f * ry);
            const float bottom = std::min(22.0f * float(k + 1), 1.9f * ry);
            if (top >= bottom) {
                continue;
            }
            // The texture coordinates are in ring radii, from -1.9 to 1.9. Dividing top and bottom
            // by ry keeps them continuous across strips, so no seam shows where two meet.
            batcher.DrawWaterMark(*plain.Texture, texels, mark.x - hw, mark.y + top, 2 * hw, bottom - top,
                                  {mark.tilePack, 100, a}, {-1.9f, top / ry}, {1.9f, bottom / ry}, mark.phase,
                                  mark.shorePack, float(k) + mark.depth + 1.005f);
        }
    }
}
