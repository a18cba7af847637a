// VesmarGround: weather traces on the land: damp patches, puddles with a rain sheen and snow cover,
// laid as translucent overlays from a small picture painted at first use.
#include "scenes/effects/VesmarGround.h"

#include <algorithm>
#include <cmath>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "core/Clock.h"
#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"
#include "game/Chunk.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/RenderLists.h"
#include "game/Static.h"
#include "game/World.h"
#include "platform/Color.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/VesmarLandFold.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarGroundMath.h"
#include "scenes/effects/VesmarSky.h"

namespace {

using M = VesmarGroundMath;

// For this long after an arrival, Begin sets the levels outright each frame, so a kind or count
// that changes in that time still takes effect at once.
constexpr uint32_t ArrivalMs = 2000;
// Even the slowest rate in the math, 1/420 per second, crosses the whole 0..1 range in 420 s, so
// cutting a gap to 600 s leaves the final level unchanged.
constexpr uint32_t MaxGapMs = 600000;
constexpr int32_t JumpTiles = 24;
// A cover this far below the land's lowest corner still hides it.
constexpr int32_t CoverReach = 5;
// A stretched tile may still hold puddles while its corner offsets differ by less than this.
constexpr int32_t FlatPuddleSpread = 9;
constexpr uint32_t SheenFrameMs = 120;

// True when at least three of the four corner bits are set: 7 is 0111 and passes, 3 is 0011 and
// does not.
bool IsSheenMask(uint8_t mask) {
    return mask == 7 || mask == 11 || mask == 13 || mask == 14 || mask == 15;
}

uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Adds the ticks of its own lifetime to the total on destruction, so an early return from the
// scope is still counted. The total must outlive it.
class Timer {
public:
    explicit Timer(int64_t& total) : total_(total), start_(Clock::HighResolutionTicks()) {}
    ~Timer() { total_ += Clock::HighResolutionTicks() - start_; }

private:
    int64_t& total_;
    int64_t start_;
};

} // namespace

VesmarGround::VesmarGround(const VesmarSky& sky) : sky_(sky) {}
// Defined here, where Texture2D is a complete type, because the unique_ptr to it needs that to
// delete the picture.
VesmarGround::~VesmarGround() = default;

// Leaves a state that the next Begin takes for an arrival: the map index differs and the distance
// from INT_MIN is huge. That is enough without touching lastY_.
void VesmarGround::Reset() {
    wet_ = snow_ = 0;
    lastUpdate_ = 0;
    lastX_ = INT_MIN;
    lastMap_ = -1;
}

// Finds out whether the player has just arrived, moves the levels on, then decides whether the
// pass runs. The levels advance even with the profile option off, so turning it on shows the
// weather so far. Without a profile, player or map they stay put, and the next full call makes up
// the gap.
void VesmarGround::Begin(const Profile* profile, World& world) {
    // Cleared before any return: the list holds raw tile pointers meant for one frame.
    list_.clear();
    collectTime_ = 0;
    world_ = &world;
    map_ = world.Map.get();
    active_ = false;
    if (profile == nullptr || world.Player == nullptr || map_ == nullptr) {
        return;
    }
    const Weather* weather = world.Weather.get();
    const int32_t kind = weather != nullptr ? weather->LivingKind : Weather::NoKind;
    const int32_t count = weather != nullptr ? weather->LivingCount : 0;
    const uint32_t now = FrameClock::Now;
    // Zero means "none" in arrival_ and lastUpdate_, so a clock reading of 0 is stored as 1.
    const uint32_t stamp = now == 0 ? 1 : now;

    const int32_t x = world.Player->X, y = world.Player->Y;
    // The 64-bit difference is needed because lastX_ may be INT_MIN, which would overflow a 32-bit
    // subtraction.
    if (map_->Index != lastMap_ || std::abs(int64_t(x) - lastX_) >= JumpTiles ||
        std::abs(int64_t(y) - lastY_) >= JumpTiles) {
        arrival_ = stamp;
    }
    lastMap_ = map_->Index;
    lastX_ = x;
    lastY_ = y;

    if (arrival_ != 0 && now - arrival_ < ArrivalMs) {
        wet_ = M::WetOnArrival(kind, count);
        snow_ = M::SnowOnArrival(kind, count);
    } else {
        arrival_ = 0;
        const float dt = lastUpdate_ == 0 ? 0.0f : float(std::min(now - lastUpdate_, MaxGapMs)) * 0.001f;
        // Snow goes first, since Wet reads the new snow level for its melt floor.
        snow_ = M::Snow(kind, count, snow_, dt);
        wet_ = M::Wet(kind, count, wet_, snow_, dt);
    }
    lastUpdate_ = stamp;
    raining_ = M::WetRise(kind, count) > 0;
    intensity_ = std::clamp(float(count) / M::MaxCount, 0.0f, 1.0f);
    full_ = profile->VesmarLivingLight >= 2;
    // The getters are used here, not the fields, so the harness overrides can switch the pass on
    // as well.
    active_ = profile->VesmarGround && !BenchOff && !VesmarSky::Bench.off && !sky_.get_Underground() &&
              (get_Wet() > Threshold || get_Snow() > Threshold);
}

bool VesmarGround::Covers(const StaticTiles& tileData) {
    return HasFlag(tileData.Flags, TileFlag::Surface) || HasFlag(tileData.Flags, TileFlag::Roof) ||
           HasFlag(tileData.Flags, TileFlag::Bridge) || HasFlag(tileData.Flags, TileFlag::Wet);
}

// Walks the objects standing on the tile to see whether one covers it, then draws the thresholds
// anew. The result stays in the tile's record, so Collect pays for this walk once in several
// seconds.
void VesmarGround::Look(Land& land) {
    GroundRecord& record = land.Ground;
    record.open = land.AllowedToDraw && !HasFlag(land.get_TileData().Flags, TileFlag::Wet);
    if (record.open && map_ != nullptr) {
        const Chunk* chunk = map_->PeekChunk(land.X, land.Y);
        // With MinZ 10 an object at Z 4 is ignored and one at Z 5 counts. There is no upper bound,
        // so a high roof closes the tile too.
        const int32_t lowest = int32_t(land.MinZ) - CoverReach;
        // The low three bits pick the cell inside the chunk. With no chunk the loop does not run
        // and the tile stays open.
        for (GameObject* o = chunk != nullptr ? chunk->GetHeadObject(land.X & 7, land.Y & 7) : nullptr;
             o != nullptr; o = o->TileNext) {
            if (o->Z < lowest) {
                continue;
            }
            if (const auto* s = dynamic_cast<const Static*>(o); s != nullptr && Covers(s->get_ItemData())) {
                record.open = false;
                break;
            }
            if (const auto* m = dynamic_cast<const Multi*>(o); m != nullptr && Covers(m->get_ItemData())) {
                record.open = false;
                break;
            }
        }
    }
    const YOffsets& y = land.YOffsets;
    const int32_t spread =
        std::max({y.Top, y.Right, y.Left, y.Bottom}) - std::min({y.Top, y.Right, y.Left, y.Bottom});
    M::Tile(land.X, land.Y, !land.IsStretched || spread < FlatPuddleSpread, record);
    // The next look comes 4000 to 5999 ms later; the hash spreads neighbouring tiles over
    // different frames.
    record.nextLook = FrameClock::Now + M::Hash(land.X, land.Y) % 2000 + 4000;
}

void VesmarGround::Collect(Land& land) {
    if (!active_) {
        return;
    }
    Timer timer(collectTime_);
    GroundRecord& record = land.Ground;
    if (FrameClock::Now >= record.nextLook) {
        Look(land);
    }
    // Without full detail the damp minimum is passed as 255, which stands for 1.02 and is out of
    // reach of a wetness of 1, so dampness alone does not list a tile.
    if (record.open && land.Hue == 0 &&
        M::Shows(full_ ? record.dampMin : uint8_t(255), record.puddleMin, record.snowMin, get_Wet(),
                 get_Snow())) {
        list_.push_back(&land);
    }
}

Platform::Rectangle VesmarGround::CellAt(int32_t column, int32_t row) {
    return {column * CellSide, row * CellSide, CellSide, CellSide};
}

// Draws one picture cell over the tile in the tile's own shape, then fades its corners. Each path
// makes one FadeCorners call after its draw, hence the early return for folded tiles.
void VesmarGround::Lay(EldmoorBatcher2D& batcher, const Land& land, int32_t column, int32_t row, float f0,
                       float f1, float f2, float f3) {
    if (picture_ == nullptr) {
        return;
    }
    const Platform::Rectangle region = CellAt(column, row);
    // The land's own alpha is passed on, so an overlay fades together with its tile.
    const Platform::Vector3 hue{0, 0, float(land.AlphaHue) / 255.0f};
    const float depth = RenderLists::GetDepth(land) + 0.5f;
    const float x = float(land.ScreenPosition.X), y = float(land.ScreenPosition.Y);
    if (land.IsStretched) {
        const YOffsets& o = land.YOffsets;
        batcher.DrawStretchedLand(*picture_, region, {o.Top, o.Right, o.Left, o.Bottom}, land.NormalTop,
                                  {x, y + float(land.Z * 4)}, hue, depth, land.NormalRight, land.NormalLeft,
                                  land.NormalBottom);
        // A folded tile's sprite starts at its right corner; the factors follow the corners.
        if (VesmarLandFold::Down(o.Top, o.Right, o.Left, o.Bottom)) {
            batcher.FadeCorners(f1, f3, f0, f2);
            return;
        }
    } else {
        batcher.DrawLandPatch(*picture_, region, x, y, hue, depth);
    }
    batcher.FadeCorners(f0, f1, f2, f3);
}

// Row 0 holds damp cells in columns 0..3, snow in 4..7 and sheen rings in 8..15. In rows 1 and 2
// the column is the puddle's corner mask, giving two variants of each shape.
std::array<float, 4> VesmarGround::Texel(int32_t r, int32_t j, float u, float v, float q) {
    const int32_t l = int32_t(u * float(CellSide)), k = int32_t(v * float(CellSide));
    const float f = M::Lay(l, k, 7, j + r * 16 + 200) - 0.5f;
    // The grain is scaled down to zero at the cell's border, so it adds no visible seam between
    // tiles.
    const float e = M::Inside(u, v);
    float red = 0, green = 0, blue = 0, alpha = 0;
    if (r == 1 || r == 2) {
        const float w = M::Water(j, j + r * 16, u, v);
        // The first step opens the water's edge, the second its deeper middle: at w = 0.5 alpha is
        // 0.12, from w = 0.72 on it is 0.36.
        const float s1 = M::Smooth(0.46f, 0.54f, w), s2 = M::Smooth(0.54f, 0.72f, w);
        const float shade = f * 0.2f * e + 1.0f;
        red = (0.17f * shade - 0.03f) * s2 + 0.03f;
        green = (0.2f * shade - 0.04f) * s2 + 0.04f;
        blue = (0.25f * shade - 0.06f) * s2 + 0.06f;
        alpha = (s2 * 0.12f + 0.24f) * s1;
    } else if (j >= 8) {
        red = 0.8f;
        green = 0.88f;
        blue = 1.0f;
        alpha = M::Ring(j - 8, u, v) * 0.26f;
    } else if (j >= 4) {
        green = q * 0.06f + 0.92f;
        red = green - 0.02f;
        blue = green + 0.02f;
        alpha = 0.06f * f * e + q * 0.1f + 0.3f;
    } else {
        red = 0.02f;
        green = 0.03f;
        blue = 0.05f;
        alpha = 0.03f * q + 0.15f + f * 0.05f * e;
    }
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    return {red * alpha, green * alpha, blue * alpha, alpha};
}

// Paints all 48 cells on the CPU and uploads them once; a disposed texture is painted again.
void VesmarGround::EnsurePicture(EldmoorBatcher2D& batcher) {
    if (picture_ != nullptr && !picture_->IsDisposed()) {
        return;
    }
    std::vector<uint32_t> pixels(size_t(PictureWidth) * size_t(PictureHeight));
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t j = 0; j < 16; ++j) {
            for (int32_t k = 0; k < CellSide; ++k) {
                for (int32_t l = 0; l < CellSide; ++l) {
                    const float q = float(M::Hash(j * CellSide + l, k + r * CellSide) & 0xFFu) / 255.0f;
                    // Half a texel is added to sample at the centre, so u and v run from about
                    // 0.016 to 0.984 and never touch the border.
                    const auto c = Texel(r, j, (float(l) + 0.5f) / float(CellSide),
                                         (float(k) + 0.5f) / float(CellSide), q);
                    pixels[size_t(r * CellSide + k) * size_t(PictureWidth) + size_t(j * CellSide + l)] =
                        Platform::Color(ToByte(c[0]), ToByte(c[1]), ToByte(c[2]), ToByte(c[3])).PackedValue();
                }
            }
        }
    }
    picture_ = std::make_unique<Platform::Texture2D>(batcher.GraphicsDevice(), PictureWidth, PictureHeight);
    picture_->SetData(pixels);
}

// Lays damp, puddle, sheen and snow in that order on each listed tile, so snow ends on top. Needs
// this frame's Begin and Collect calls first.
void VesmarGround::Draw(EldmoorBatcher2D& batcher) {
    // Zeroed before the early return, so an idle frame reports no work.
    overlays_ = 0;
    drawTime_ = 0;
    if (!active_ || list_.empty()) {
        return;
    }
    const int64_t start = Clock::HighResolutionTicks();
    EnsurePicture(batcher);
    const float wet = get_Wet(), snow = get_Snow();
    const uint32_t ticks = VesmarSky::get_Ticks();
    // Runs from 0.35 to 1 with the rain: a count of 35 gives 0.675. Zero turns the sheen off.
    const float sheen = full_ && raining_ ? intensity_ * 0.65f + 0.35f : 0.0f;
    int32_t laid = 0;
    for (size_t n = list_.size(); n-- > 0;) {
        const Land& land = *list_[n];
        const GroundRecord& g = land.Ground;
        const uint8_t h = g.hashByte;
        float s[4];
        bool hasSnow = false, allSnow = true;
        for (int32_t k = 0; k < 4; ++k) {
            s[k] = M::SnowShare(snow, M::CornerOf(g.snow, k));
            hasSnow = hasSnow || s[k] > 0;
            allSnow = allSnow && s[k] >= 1;
        }
        // Snow at full share on all four corners hides what lies below, so the wet layers are
        // skipped.
        if (wet > 0 && !allSnow) {
            if (full_) {
                float d[4];
                for (int32_t k = 0; k < 4; ++k) {
                    d[k] = M::DampShare(wet, M::CornerOf(g.damp, k));
                }
                if (d[0] > 0 || d[1] > 0 || d[2] > 0 || d[3] > 0) {
                    // The hash byte's bits 0-1 choose the damp cell, bits 2-3 the snow cell and
                    // bit 4 the puddle row, so the choices are independent.
                    Lay(batcher, land, h & 3, 0, d[0], d[1], d[2], d[3]);
                    ++laid;
                }
            }
            if (g.puddleMask != 0) {
                float p[4];
                for (int32_t k = 0; k < 4; ++k) {
                    p[k] = M::PuddleShare(wet, M::CornerOf(g.puddle, k));
                }
                if (p[0] > 0 || p[1] > 0 || p[2] > 0 || p[3] > 0) {
                    Lay(batcher, land, g.puddleMask, (h & 0x10) != 0 ? 2 : 1, p[0], p[1], p[2], p[3]);
                    ++laid;
                }
                // Rings need a flat, snowless tile and a nearly full puddle: shares of 1, 1, 1 and
                // 0.3 pass, 1, 1, 1 and 0.1 do not.
                if (sheen > 0 && !hasSnow && !land.IsStretched && IsSheenMask(g.puddleMask) &&
                    p[0] + p[1] + p[2] + p[3] > 3.2f) {
                    // Eight frames of 120 ms make a 960 ms loop; adding the hash byte starts tiles
                    // at different frames.
                    Lay(batcher, land, int32_t((ticks / SheenFrameMs + h) & 7) + 8, 0, sheen, sheen, sheen,
                        sheen);
                    ++laid;
                }
            }
        }
        if (hasSnow) {
            Lay(batcher, land, ((h >> 2) & 3) + 4, 0, s[0], s[1], s[2], s[3]);
            ++laid;
        }
    }
    overlays_ = laid;
    drawTime_ = Clock::HighResolutionTicks() - start;
}
