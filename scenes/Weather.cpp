// Weather: announcements, the plain and the living particles, splashes, bolts, thunder and wind sounds.
#include "scenes/Weather.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "base/text/ResGeneral.h"
#include "core/RandomHelper.h"
#include "core/SaturatingConvert.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "platform/Rectangle.h"
#include "platform/Texture2D.h"
#include "render/Camera.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "scenes/IWeatherAudio.h"
#include "scenes/IWeatherMessages.h"
#include "scenes/IWeatherSky.h"
#include "scenes/IWeatherWind.h"
#include "scenes/effects/VesmarSkyMath.h"
#include "scenes/effects/VesmarWater.h"

using Platform::Rectangle;
using Platform::Texture2D;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// Turns weather reports into messages, sounds and particles over the world view. Reports enter
// through Generate and frames through Draw; both ask the sky whether it is switched off, then take
// the plain path or the living one. The two paths keep separate particle arrays but share the
// type, count and announcement fields. Plain particles move in world pixels, while living drops
// are stored as fractions of the view and scaled when drawn. The view size comes from the camera,
// so without one no particles are drawn.
constexpr int32_t Rain = VesmarSkyMath::Rain;
constexpr int32_t FierceStorm = VesmarSkyMath::FierceStorm;
constexpr int32_t Snow = VesmarSkyMath::Snow;
constexpr int32_t StormBrewing = VesmarSkyMath::StormBrewing;

// The view area the counts are given for (640 x 480).
constexpr int64_t BaseArea = 307200;
// A plain frame after a longer pause moves as if this much had passed.
constexpr uint32_t LongPause = 7000;
constexpr uint32_t PauseStep = 25;
// Plain speeds are pixels per 37 ms: a frame of 74 ms moves a particle by twice its speed.
constexpr float PlainStepMs = 37.0f;
// Longest time a living frame may advance, so drops don't leap after a stall.
constexpr uint32_t LivingGapMs = 100;
constexpr float MsPerDrop = 6.6666665f;
constexpr float SplashLifeMs = 240.0f;
constexpr int32_t FlakeSize = 8;

// Until a game scene's water settles the wind: the water's resting wind.
class WaterWind final : public IWeatherWind {
public:
    float get_Wind() const override { return VesmarWater::RestingWind(); }
};

// One stateless instance serves every Weather, built at the first call.
IWeatherWind& DefaultWind() {
    static WaterWind wind;
    return wind;
}

int32_t Trunc(float v) {
    return SaturatingConvert::ToInt32(v);
}

// Adds without wrapping. Near the top of the 32-bit clock a wrapped sum would be a small number,
// and the effect would count as ended at once.
uint32_t Later(uint32_t now, uint32_t ms) {
    return now > std::numeric_limits<uint32_t>::max() - ms ? std::numeric_limits<uint32_t>::max() : now + ms;
}

bool IsNone(int32_t type) {
    return type == 254 || type == 255;
}

// The batcher's hue vector carries the opacity in its third component; index and mode stay 0 here.
Vector3 Alpha(float alpha) {
    return Vector3{0, 0, alpha};
}

} // namespace

Weather::Weather(World& world, IWeatherSky& sky, IWeatherAudio& audio, IWeatherMessages& messages)
    : world(world), sky_(sky), wind_(&DefaultWind()), audio_(audio), messages_(messages) {}

// Defined here because the header only forward-declares Texture2D, and the unique_ptr needs the
// complete type to delete it.
Weather::~Weather() = default;

void Weather::set_WindSource(IWeatherWind* wind) {
    // wind_ is never null, which lets the flakes and streaks read it without a check. The source
    // isn't owned, so it has to be replaced before it is destroyed.
    wind_ = wind != nullptr ? wind : &DefaultWind();
}

uint32_t Weather::Now() const {
    return world.Now();
}

int32_t Weather::ViewWidth() const {
    // No camera gives an empty view, which the drawing methods take as nothing to draw.
    return camera_ != nullptr ? camera_->Bounds.width : 0;
}

int32_t Weather::ViewHeight() const {
    return camera_ != nullptr ? camera_->Bounds.height : 0;
}

void Weather::Print(const std::u16string& text) {
    messages_.Print(world, text, MessageHue, MessageType, MessageFont, false);
}

// --- Announcements ----------------------------------------------------------------------------------

void Weather::Reset() {
    // Clears the report but leaves RenderKind, EasedDrops and the living drops alone, so drops on
    // screen can still thin out in their old look. With LivingGenerated false, the next living
    // report is taken as the first and prints nothing.
    Type = 0;
    CurrentCount = 0;
    Temperature = 0;
    Count = 0;
    Wind = 0;
    EndTime = 0;
    WindTime = 0;
    Announced = false;
    AnnouncedType = 0;
    LivingKind = NoKind;
    LivingCount = 0;
    LivingGenerated = false;
}

void Weather::Generate(int32_t type, uint8_t count, uint8_t temperature) {
    // The mode is chosen anew for each report, and Draw chooses it anew for each frame.
    if (!sky_.get_IsSwitchedOff()) {
        GenerateLiving(type, count, temperature);
        return;
    }
    // A repeat of the announced type only renews the time and count; a different type starts from
    // a full reset.
    bool same = Announced && type == AnnouncedType;
    if (!same) {
        Reset();
    }
    const uint32_t now = Now();
    Type = type;
    Count = std::min(count, MaxCount);
    Temperature = temperature;
    EndTime = Later(now, EffectDuration);
    LastTick = now;
    // None ends the effect now instead of letting it run out. The type never matches an announced
    // one, so Reset has already emptied CurrentCount and no particles linger.
    if (IsNone(type)) {
        EndTime = 0;
        Announced = false;
        AnnouncedType = 0;
        return;
    }
    // A report with count 0 is silent and leaves Announced unset. Rain with count 0 followed by
    // rain with count 40 therefore prints its message at the second report.
    if (count == 0) {
        same = true;
    }
    if (!same) {
        switch (type) {
        case Rain:
            Print(ResGeneral::get_ItBeginsToRain());
            break;
        case FierceStorm:
            Print(ResGeneral::get_AFierceStormApproaches());
            PlayThunder();
            break;
        case Snow:
            Print(ResGeneral::get_ItBeginsToSnow());
            PlayWind();
            break;
        case StormBrewing:
            Print(ResGeneral::get_AStormIsBrewing());
            PlayThunder();
            break;
        default:
            break;
        }
        Announced = true;
        AnnouncedType = type;
    }
    // Makes the next Draw pick a wind at once, and windPending_ makes that pick count as a change.
    // Without it, storm and snow particles would not get their angle and magnitude if the wind
    // came out the same.
    WindTime = 0;
    windPending_ = true;
    ScaledCount = CalculateScaledCount(Count);
    CurrentCount = ScaledCount;
    const int32_t width = ViewWidth(), height = ViewHeight();
    // These places ignore the world offset; Draw moves those that lie outside the view to a random
    // place inside it.
    for (Particle& p : Particles) {
        p.X = float(RandomHelper::NextInRange(0, width));
        p.Y = float(RandomHelper::NextInRange(0, height));
    }
}

void Weather::GenerateLiving(int32_t type, uint8_t count, uint8_t temperature) {
    // Types outside the four known ones, 254 and 255 among them, become NoKind.
    const int32_t kind = type >= Rain && type <= StormBrewing ? type : NoKind;
    // Compares the old kind with the new one, so it has to run before LivingKind is overwritten.
    // The first report has nothing to compare with and gives turn 0, which prints nothing.
    const int32_t turn = LivingGenerated ? VesmarSkyMath::TurnOf(LivingKind, kind) : 0;
    LivingGenerated = true;
    LivingKind = kind;
    LivingCount = std::min<int32_t>(count, MaxCount);
    Temperature = temperature;
    Type = type;
    Count = uint8_t(LivingCount);
    Announced = kind != NoKind;
    AnnouncedType = kind != NoKind ? type : 0;
    // Messages follow the change between kinds, so endings and easings have their own texts,
    // unlike in the plain mode. No end time is set: living weather holds until another report or a
    // reset.
    switch (turn) {
    case 1:
        Print(ResGeneral::get_ItBeginsToRain());
        break;
    case 2:
        Print(ResGeneral::get_AFierceStormApproaches());
        break;
    case 3:
        Print(ResGeneral::get_ItBeginsToSnow());
        PlayWind();
        break;
    case 4:
        Print(ResGeneral::get_TheRainThickensIntoAStorm());
        break;
    case 5:
        Print(ResGeneral::get_TheStormEases());
        break;
    case 6:
        Print(ResGeneral::get_TheRainStops());
        break;
    case 7:
        Print(ResGeneral::get_TheStormPasses());
        break;
    case 8:
        Print(ResGeneral::get_TheSnowStops());
        break;
    default:
        break;
    }
}

uint8_t Weather::CalculateScaledCount(uint8_t count) const {
    if (count == 0) {
        return 0;
    }
    // 64 bits: a large view times the count passes 2^31.
    const int64_t scaled = int64_t(count) * std::max(ViewWidth(), 0) * std::max(ViewHeight(), 0) / BaseArea;
    // Keeps the density constant over the view's area. Count 70 in 800 x 600 gives 70 * 480000 /
    // 307200 = 109; in 1920 x 1080 it gives 472, cut to the 255 particles there are. A non-zero
    // count keeps at least one.
    return uint8_t(std::clamp<int64_t>(scaled, 1, ParticleCount));
}

float Weather::SinOscillate(int32_t amplitude, uint32_t time, float frequency) {
    const float v = frequency * float(time) / 2.7777f;
    const int64_t degrees = int64_t(std::trunc(double(v))) % 360;
    const double radians = double(degrees) * std::numbers::pi / 180.0;
    if (radians > 0) {
        return float(amplitude);
    }
    return radians < 0 ? -float(amplitude) : 0.0f;
}

// --- Sounds -----------------------------------------------------------------------------------------

void Weather::Thunder(float strength) {
    // The clap lies on the edge of a square around the player: one axis takes the full distance,
    // the other a random part of it. With d = 10 the offset may be (-10, 4) or (4, 10), so the
    // clap is never nearer than d along both axes.
    const int32_t d = VesmarSkyMath::ThunderTiles(strength);
    const int32_t full = RandomHelper::RandomBool() ? d : -d;
    const int32_t other = RandomHelper::NextInRange(-d, d);
    const bool fullOnX = RandomHelper::RandomBool();
    const int32_t sound = RandomHelper::RandomBool() ? 40 : 518;
    // Tested after the random draws, so a missing player doesn't change how many random values are
    // used.
    if (!world.Player) {
        return;
    }
    const int32_t dx = fullOnX ? full : other;
    const int32_t dy = fullOnX ? other : full;
    audio_.PlaySoundWithDistance(world, sound, world.Player->X + dx, world.Player->Y + dy);
}

void Weather::PlayWind() {
    PlaySound(20 + RandomHelper::NextInRange(0, 2));
}

void Weather::PlayThunder() {
    PlaySound(RandomHelper::RandomBool() ? 40 : 518);
}

void Weather::PlaySound(int32_t sound) {
    // Each axis gets its own distance and its own sign, so the sound comes from any of four
    // diagonal areas and not from the player's own spot.
    int32_t dx = RandomHelper::NextInRange(10, 18);
    if (RandomHelper::RandomBool()) {
        dx = -dx;
    }
    int32_t dy = RandomHelper::NextInRange(10, 18);
    if (RandomHelper::RandomBool()) {
        dy = -dy;
    }
    if (!world.Player) {
        return;
    }
    audio_.PlaySoundWithDistance(world, sound, world.Player->X + dx, world.Player->Y + dy);
}

// --- Plain particles --------------------------------------------------------------------------------

void Weather::Draw(EldmoorBatcher2D& batcher, int32_t x, int32_t y, float depth) {
    if (!sky_.get_IsSwitchedOff()) {
        DrawLiving(batcher, x, y, depth);
        return;
    }
    const uint32_t now = Now();
    bool ending = false;
    // Past the end time the effect fades: particles that leave the view are no longer replaced,
    // and the state is cleared once the count reaches 0.
    if (now > EndTime) {
        if (CurrentCount == 0) {
            Reset();
            return;
        }
        ending = true;
    } else if (IsNone(Type)) {
        return;
    }
    const int32_t width = ViewWidth(), height = ViewHeight();
    if (Type < Rain || Type > StormBrewing || width <= 0 || height <= 0) {
        return;
    }

    const uint8_t scaled = CalculateScaledCount(Count);
    if (scaled != ScaledCount) {
        // A resized view keeps the share of particles still alive: with 35 of 70 left and a new
        // full count of 140, 140 * 35 / 70 = 70 remain. The test for 0 guards the division.
        CurrentCount = ScaledCount == 0
                           ? scaled
                           : uint8_t(std::min(int32_t(scaled) * CurrentCount / ScaledCount, ParticleCount));
        ScaledCount = scaled;
    }

    // Unsigned subtraction stays right when the clock wraps.
    uint32_t elapsed = now - LastTick;
    if (elapsed > LongPause) {
        LastTick = now;
        elapsed = PauseStep;
    }

    bool windChanged = false;
    if (now > WindTime) {
        WindTime = Later(now, uint32_t(RandomHelper::NextInRange(13, 19)) * 1000);
        int32_t wind = RandomHelper::NextInRange(0, 4);
        if (RandomHelper::NextInRange(0, 2) != 0) {
            wind = -wind;
        }
        // The wind can't flip sides in one change; it falls calm first. From 3, a draw of -2
        // becomes 0, and only a later change can go negative.
        if ((wind < 0 && Wind > 0) || (wind > 0 && Wind < 0)) {
            wind = 0;
        }
        windChanged = wind != Wind || windPending_;
        windPending_ = false;
        Wind = int8_t(wind);
    }

    const Texture2D* rain = SolidColorTextureCache::GetTexture(RainColor);
    const Texture2D* snow = SolidColorTextureCache::GetTexture(SnowColor);
    // Scales the per-step speeds to the real frame time, so the pace doesn't depend on the frame
    // rate.
    const float ratio = float(elapsed) / PlainStepMs;
    const float oscillation = SinOscillate(20, now, 0.4f);
    // One sound for a change of wind, however many particles take it up.
    bool soundPlayed = false;
    for (int32_t i = 0; i < CurrentCount; ++i) {
        Particle& p = Particles[size_t(i)];
        // Positions are in world pixels, so a moving view leaves particles behind. They are
        // scattered anew over the whole view, or given up while the effect is ending.
        if (p.X < float(x) || p.X > float(x + width) || p.Y < float(y) || p.Y > float(y + height)) {
            if (ending) {
                --CurrentCount;
                continue;
            }
            p.X = float(RandomHelper::NextInRange(x, x + width));
            p.Y = float(RandomHelper::NextInRange(y, y + height));
        }
        switch (Type) {
        case Rain:
            // Plain rain has a fixed slant and ignores the wind.
            p.SpeedX = -4.5f;
            p.SpeedY = 5.0f;
            break;
        case FierceStorm:
        case Snow:
            if (Type == FierceStorm) {
                p.SpeedX = float(Wind);
                p.SpeedY = 6.0f;
            } else {
                p.SpeedX = float(Wind);
                p.SpeedY = 1.0f;
            }
            // The angle and magnitude are taken only when the wind changes and kept for the frames
            // between. Angle 0 is straight down, hence x before y in atan2: snow at wind 3 has
            // speed (3, 1), so about 71.6 degrees and magnitude 3.16.
            if (windChanged) {
                p.SpeedAngle = float(double(std::atan2(p.SpeedX, p.SpeedY)) * 180.0 / std::numbers::pi);
                p.SpeedMagnitude = std::sqrt(p.SpeedX * p.SpeedX + p.SpeedY * p.SpeedY);
                if (!soundPlayed) {
                    soundPlayed = true;
                    if (Type == FierceStorm) {
                        PlayThunder();
                    } else {
                        PlayWind();
                    }
                }
            }
            {
                // Replaces the speed set above with the kept magnitude, turned by the kept angle
                // plus this frame's swing.
                const float angle = float(double(oscillation + p.SpeedAngle) * std::numbers::pi / 180.0);
                p.SpeedX = std::sin(angle) * p.SpeedMagnitude;
                p.SpeedY = std::cos(angle) * p.SpeedMagnitude;
            }
            break;
        default: // storm brewing
            // A brewing storm moves its particles and sounds thunder, but the drawing below has no
            // branch for it.
            p.SpeedX = float(Wind) * 1.5f;
            p.SpeedY = 1.5f;
            if (windChanged && !soundPlayed) {
                soundPlayed = true;
                PlayThunder();
            }
            break;
        }

        const float oldX = p.X, oldY = p.Y;
        const float stepX = ratio * p.SpeedX, stepY = ratio * p.SpeedY;
        p.X += stepX;
        p.Y += stepY;
        if (Type == Rain || Type == FierceStorm) {
            const int32_t endX = Trunc(p.X), endY = Trunc(p.Y);
            // Limits the streak to 5 pixels on each axis. After a step of 12 down it starts 5
            // above its end; after a step of 3 it starts at the old place.
            const auto start = [](float step, float now, float old) {
                return step >= 5 ? now - 5 : step <= -5 ? now + 5 : old;
            };
            const int32_t startX = Trunc(start(stepX, p.X, oldX));
            const int32_t startY = Trunc(start(stepY, p.Y, oldY));
            if (rain != nullptr) {
                batcher.DrawLine(*rain, Vector2{float(startX), float(startY)},
                                 Vector2{float(endX), float(endY)}, Alpha(1), 2, depth);
            }
        } else if (Type == Snow && snow != nullptr) {
            batcher.Draw(*snow, Rectangle{Trunc(p.X), Trunc(p.Y), 2, 2}, Alpha(1), depth);
        }
    }
    LastTick = now;
}

// --- Living weather ---------------------------------------------------------------------------------

float Weather::Share() {
    return float(RandomHelper::NextInRange(0, 4096)) / 4096.0f;
}

void Weather::Again(LivingDrop& drop) {
    // EndY, where the drop lands, reaches a little below the view. X runs from -0.05 to 1.25, so
    // drops drifting sideways can still enter. The start lies 0.3 to 0.75 of the view's height
    // above the landing point: with every share at 0.5, EndY is 0.54, X 0.6 and Y 0.015.
    drop.EndY = 1.08f * Share();
    drop.X = 1.3f * Share() - 0.05f;
    drop.Y = drop.EndY - (0.45f * Share() + 0.3f);
}

int32_t Weather::DrawLiving(EldmoorBatcher2D& batcher, int32_t x, int32_t y, float depth) {
    const int32_t width = ViewWidth(), height = ViewHeight();
    if (width <= 0 || height <= 0) {
        return 0;
    }
    const uint32_t now = Now();
    const float dt =
        LastLivingTick == 0 ? 0.0f : float(std::min(now - LastLivingTick, LivingGapMs)) / 1000.0f;
    // 0 marks that no living frame was drawn yet, so a clock reading of 0 is stored as 1.
    LastLivingTick = now == 0 ? 1 : now;
    // Not updated for a brewing storm or none, so the remaining drops go on as rain or snow while
    // their number eases down.
    if (LivingKind >= Rain && LivingKind <= Snow) {
        RenderKind = LivingKind;
    }

    const float squall = sky_.get_SquallStrength();
    const bool fixed = sky_.get_IsClockFixed();
    // Sounds once as the squall rises through 0.5, not in each frame above it. A fixed clock keeps
    // it silent.
    if (squall >= 0.5f && LastSquall < 0.5f && !fixed) {
        PlayWind();
    }
    LastSquall = squall;

    const int32_t detail = sky_.get_DetailLevel();
    const float base = float(VesmarSkyMath::Drops(LivingKind, LivingCount, width, height, detail));
    const int32_t target = std::min(Trunc(VesmarSkyMath::SquallDrops(squall) * base), LivingDropCount);
    // The number of drops approaches its target gradually, so showers build up and thin out. A
    // fixed clock takes the target at once, which makes the picture independent of earlier frames.
    EasedDrops =
        fixed ? float(target) : VesmarSkyMath::Towards(EasedDrops, float(target), dt * 1000.0f, MsPerDrop);
    const int32_t drops = std::min(Trunc(EasedDrops), LivingDropCount);

    // Splashes and the bolt come before the early return below, so they still show when no drops
    // are left.
    if (detail >= 2) {
        DrawSplashes(batcher, x, y, width, height, depth);
    }
    DrawBolt(batcher, x, y, width, height, depth, detail >= 2);
    if (drops <= 0) {
        return 0;
    }

    // The factors are drawn once and stay with each drop; Again changes only its place.
    if (!DropsReady) {
        DropsReady = true;
        for (LivingDrop& drop : LivingDrops) {
            drop.Size = Share();
            drop.Speed = Share();
            drop.Length = Share();
            drop.Brightness = Share();
            drop.Phase = Share() * 6.283f;
            Again(drop);
            // Puts each drop somewhere along its fall. Otherwise they would all begin at the top
            // of their paths together.
            drop.Y = drop.EndY - Share() * (drop.EndY - drop.Y);
        }
    }

    if (RenderKind == Snow) {
        DrawFlakes(batcher, x, y, width, height, depth, drops, dt, detail);
    } else if (RenderKind == Rain || RenderKind == FierceStorm) {
        DrawStreaks(batcher, x, y, width, height, depth, drops, dt, detail, squall);
    }
    return drops;
}

void Weather::DrawSplashes(EldmoorBatcher2D& batcher, int32_t x, int32_t y, int32_t width, int32_t height,
                           float depth) {
    const uint32_t now = Now();
    const Texture2D* texture = SolidColorTextureCache::GetTexture(LivingColor);
    for (Splash& splash : Splashes) {
        if (splash.Start == 0) {
            continue;
        }
        const float age = float(now - splash.Start) / SplashLifeMs;
        // Frees the slot before the texture is looked at, so splashes expire even when nothing can
        // be drawn.
        if (age >= 1) {
            splash.Start = 0;
            continue;
        }
        if (texture == nullptr) {
            continue;
        }
        const float a = std::clamp(age, 0.0f, 1.0f);
        // The line widens from 2 towards 10 pixels while it fades with the square of the remaining
        // life. Halfway, a = 0.5 gives width 6 and alpha 0.46 * 0.25 = 0.115.
        const int32_t w = Trunc(8 * a + 2);
        const float alpha = 0.46f * (1 - a) * (1 - a);
        const int32_t px = x + Trunc(float(width) * splash.X);
        const int32_t py = y + Trunc(float(height) * splash.Y);
        batcher.Draw(*texture, Rectangle{px - w / 2, py, w, 1}, Alpha(alpha), depth);
        // In its first half the splash also throws up a small fleck, 2 and then 3 pixels above the
        // line.
        if (age < 0.5f) {
            batcher.Draw(*texture, Rectangle{px - 1, py - Trunc(4 * age) - 2, 2, 1}, Alpha(alpha), depth);
        }
    }
}

void Weather::MakeFlakeTexture(EldmoorBatcher2D& batcher) {
    // Built at the first use and again if the texture was disposed.
    if (FlakeTexture && !FlakeTexture->IsDisposed()) {
        return;
    }
    std::array<uint32_t, FlakeSize * FlakeSize> texels{};
    for (int32_t j = 0; j < FlakeSize; ++j) {
        for (int32_t i = 0; i < FlakeSize; ++i) {
            const float u = (float(i) + 0.5f) / FlakeSize * 2 - 1;
            const float v = (float(j) + 0.5f) / FlakeSize * 2 - 1;
            // A round, soft dot: the four middle texels pass 1 and are clamped to full, the middle
            // of an edge gets about 0.27 and the corners fall below 0, so they stay clear.
            const float c = std::clamp(1.25f - (u * u + v * v) * 1.25f, 0.0f, 1.0f);
            const uint32_t value = uint32_t(SaturatingConvert::RoundToInt32(c * 255));
            // The same value goes into all four channels: white already multiplied by its alpha.
            texels[size_t(j * FlakeSize + i)] = value | value << 8 | value << 16 | value << 24;
        }
    }
    FlakeTexture = std::make_unique<Texture2D>(batcher.GraphicsDevice(), FlakeSize, FlakeSize);
    FlakeTexture->SetData(texels);
}

void Weather::DrawFlakes(EldmoorBatcher2D& batcher, int32_t x, int32_t y, int32_t width, int32_t height,
                         float depth, int32_t drops, float dt, int32_t detail) {
    MakeFlakeTexture(batcher);
    const uint32_t now = Now();
    const float w = wind_->get_Wind();
    const float seconds = float(now) / 1000.0f;
    const float fw = float(width), fh = float(height);
    for (int32_t i = 0; i < drops; ++i) {
        LivingDrop& d = LivingDrops[size_t(i)];
        // The speed is in pixels per second, 26 for the smallest and slowest flake up to 110.
        // Dividing by the height turns it into the fraction the drop stores, so flakes fall
        // equally fast in any view.
        d.Y += dt * (60 * d.Size + 26 + 24 * d.Speed) / fh;
        // Each flake sways at its own rate and phase, and larger ones are carried further by the
        // wind.
        d.X +=
            (std::sin(seconds * (d.Length + 0.6f) + d.Phase) * (10 * d.Size + 8) - 22 * w * (d.Size + 0.5f)) *
            dt / fw;
        if (d.Y >= d.EndY) {
            Again(d);
            d.X -= 0.12f;
            continue;
        }
        // 2 to 7 pixels, held to 3 at low detail.
        int32_t size = Trunc(4.2f * d.Size + 1.2f * d.Length) + 2;
        if (detail < 2) {
            size = std::min(size, 3);
        }
        // Fades over the last 14 pixels before the landing point, so flakes don't vanish abruptly:
        // 7 pixels above it the factor is 0.5.
        const float fade = std::clamp((d.EndY - d.Y) * fh / 14, 0.0f, 1.0f);
        const int32_t cx = x + Trunc(d.X * fw), cy = y + Trunc(d.Y * fh);
        batcher.Draw(*FlakeTexture, Rectangle{cx - size / 2, cy - size / 2, size, size},
                     Alpha((0.55f * d.Size + 0.4f) * fade), depth);
    }
}

void Weather::DrawStreaks(EldmoorBatcher2D& batcher, int32_t x, int32_t y, int32_t width, int32_t height,
                          float depth, int32_t drops, float dt, int32_t detail, float squall) {
    const uint32_t now = Now();
    const Texture2D* texture = SolidColorTextureCache::GetTexture(LivingColor);
    const float lean = VesmarSkyMath::RainLean(wind_->get_Wind(), float(now) / 1000.0f);
    const float gust = std::clamp(squall, 0.0f, 1.0f);
    // Sideways shift for each pixel of fall. The motion and the drawn line both use it, so a
    // streak lies along its own path.
    const float slant = lean + 0.3f * gust;
    // Scales both the speed and the streak length; a fierce storm adds a quarter.
    const float fall = VesmarSkyMath::SquallFall(squall) * (RenderKind == FierceStorm ? 1.25f : 1.0f);
    const float fw = float(width), fh = float(height);
    // A start of 0 means a free splash slot, so time 0 is stored as 1.
    const uint32_t stamp = now == 0 ? 1 : now;
    for (int32_t i = 0; i < drops; ++i) {
        LivingDrop& d = LivingDrops[size_t(i)];
        const float v = (480 * d.Size + 440 + 140 * d.Speed) * fall;
        d.Y += v * dt / fh;
        d.X -= v * slant * dt / fw;
        if (d.Y >= d.EndY) {
            // Only larger drops splash. The landing point is saved before Again overwrites it, and
            // the index runs in a ring, so when all slots are in use the oldest splash is
            // replaced.
            if (detail >= 2 && d.Size > 0.3f) {
                Splashes[size_t(SplashIndex)] = Splash{d.X, d.EndY, stamp};
                SplashIndex = (SplashIndex + 1) % SplashCount;
            }
            Again(d);
            continue;
        }
        if (texture == nullptr) {
            continue;
        }
        const float length = (24 * d.Size * d.Size + 7 + 6 * d.Length) * fall;
        const float px = float(x + Trunc(d.X * fw)), py = float(y + Trunc(d.Y * fh));
        const float stroke = d.Size > 0.8f && detail >= 2 ? 2.0f : 1.0f;
        // The drop's position is the lower end of the line; the tail reaches back up the way it
        // came.
        batcher.DrawLine(*texture, Vector2{px + length * slant, py - length}, Vector2{px, py},
                         Alpha((0.22f * d.Brightness + 0.26f) * d.Size + 0.14f), stroke, depth);
    }
}

// --- Bolts ------------------------------------------------------------------------------------------

void Weather::BoltLine(EldmoorBatcher2D& batcher, const Texture2D& texture, Vector2 start, Vector2 end,
                       Vector3 hue, float alpha, float width, float depth) {
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment this short has no usable direction, and the division below would fail at length 0.
    if (length < 0.01f) {
        return;
    }
    const float nx = dx / length, ny = dy / length;
    // Shifts the line by half its width at right angles to its direction. From (0, 0) to (10, 0)
    // with width 4, it is drawn from (-1, -2) to (11, -2).
    const float px = ny * width / 2, py = -nx * width / 2;
    batcher.DrawLine(texture, Vector2{start.x - nx + px, start.y - ny + py},
                     Vector2{end.x + nx + px, end.y + ny + py}, Vector3{hue.x, hue.y, alpha}, width, depth);
}

void Weather::DrawBolt(EldmoorBatcher2D& batcher, int32_t x, int32_t y, int32_t width, int32_t height,
                       float depth, bool glow) {
    std::span<const VesmarBoltSegment> segments;
    float brightness = 0;
    Vector2 origin;
    // The segments are only a view of data held elsewhere and are used within this call alone.
    if (!sky_.Bolt(width, height, segments, brightness, origin) || segments.empty()) {
        return;
    }
    const float k = VesmarSkyMath::BoltThickness(float(height));
    const float ox = origin.x + float(x), oy = origin.y + float(y);
    struct Pass {
        uint32_t color;
        float alpha;
        float mainWidth;
        float otherWidth;
        bool limit;
    };
    // Ordered from wide and faint to narrow and bright, so the core is drawn over its glow. Widths
    // are for main and other segments, before the scaling by k.
    const Pass passes[] = {
        {BoltGlowColor, 0.2f, 9, 5, false},
        {BoltMiddleColor, 0.55f, 4, 2, false},
        {BoltCoreColor, 1.2f, 2, 1, true},
    };
    // Without glow the widest pass is skipped.
    for (size_t p = glow ? 0 : 1; p < std::size(passes); ++p) {
        const Pass& pass = passes[p];
        const Texture2D* texture = SolidColorTextureCache::GetTexture(pass.color);
        if (texture == nullptr) {
            continue;
        }
        for (const VesmarBoltSegment& s : segments) {
            float alpha = pass.alpha * brightness * s.brightness;
            // The core's factor of 1.2 can push the alpha past 1, so that pass is capped; dimmer
            // segments gain from the extra.
            if (pass.limit) {
                alpha = std::min(1.0f, alpha);
            }
            const float stroke = (s.main ? pass.mainWidth : pass.otherWidth) * k;
            BoltLine(batcher, *texture, Vector2{ox + s.x0, oy + s.y0}, Vector2{ox + s.x1, oy + s.y1},
                     Vector3{}, alpha, stroke, depth);
        }
    }
}
