// VesmarSky: one game's sky state: the server's clock, clouds, squalls, lightning, light, glows and wind.
#include "scenes/effects/VesmarSky.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Clock.h"
#include "core/RandomHelper.h"
#include "core/SaturatingConvert.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "scenes/effects/VesmarShadowMath.h"
#include "scenes/effects/VesmarSkyMath.h"
#include "scenes/effects/VesmarWater.h"

namespace {

// Day 1 is the first of January of the local calendar.
int32_t LocalDayOfYear() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Clock::WallTime());
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 1;
    }
    // tm_yday counts from 0, hence the added 1.
    return local.tm_yday + 1;
}

bool Passed(uint32_t now, uint32_t time) {
    // The signed view of the unsigned difference survives the clock's wrap: now 5 and time
    // 4294967290 differ by 11, so the time has passed. It holds for times less than 2^31 ms apart.
    return static_cast<int32_t>(now - time) >= 0;
}

} // namespace

void VesmarSky::Reset() {
    State& s = state_;
    s.clockSet = false;
    s.glows.clear();
    s.personal = 0;
    s.playerSerial = 0;
    s.clouds = 0;
    // Zero makes the next Update take its cloud target at once instead of easing from the old
    // game's sky.
    s.cloudsAt = 0;
    s.flashActive = false;
    // Dropping the count is enough to discard waiting thunders, since slots beyond it are not
    // read.
    s.pendingThunders = 0;
    s.burstCount = 0;
    s.nextStrike = 0;
    s.served = false;
    s.atPosition = false;
    s.underground = false;
    s.squall = 0;
}

void VesmarSky::SetClock(uint8_t hour, uint8_t minute, uint8_t second) {
    state_.clockSet = true;
    // 13:30:30 becomes 810.5 minutes.
    state_.minuteAtSetting = hour * 60.0 + minute + second / 60.0;
    state_.setAt = FrameClock::Now;
}

double VesmarSky::get_MinuteOfDay() const {
    if (!state_.clockSet) {
        return -1;
    }
    const double elapsed = static_cast<double>(FrameClock::Now - state_.setAt) / 60000.0;
    // The remainder wraps past midnight: a clock set to 1439.5 reads 0.5 one minute later.
    return std::fmod(elapsed + state_.minuteAtSetting, 1440.0);
}

uint32_t VesmarSky::get_Ticks() {
    return Bench.ticksOverride >= 0 ? static_cast<uint32_t>(Bench.ticksOverride) : FrameClock::Now;
}

float VesmarSky::get_Clouds() const {
    return Bench.cloudsOverride >= 0 ? Bench.cloudsOverride : state_.clouds;
}

void VesmarSky::SetView(int32_t offsetX, int32_t offsetY, float zoom) {
    state_.viewX = offsetX;
    state_.viewY = offsetY;
    state_.zoom = zoom > 0 ? zoom : 1.0f;
}

void VesmarSky::SetGlow(uint32_t serial, uint8_t level) {
    // Level 0 is stored as absence, so GlowOf finds no entry and returns 0.
    if (level == 0) {
        state_.glows.erase(serial);
    } else {
        state_.glows[serial] = level;
    }
}

void VesmarSky::RemoveGlow(uint32_t serial) {
    if (!state_.glows.empty()) {
        state_.glows.erase(serial);
    }
}

float VesmarSky::GlowOf(uint32_t serial) const {
    if (!state_.lightsInUse) {
        return 0;
    }
    // The player's brightness comes from the world's personal light as of the last Update, so an
    // entry for the player in glows is not consulted.
    if (serial == state_.playerSerial) {
        return state_.personal;
    }
    const auto it = state_.glows.find(serial);
    return it == state_.glows.end() ? 0.0f : VesmarSkyMath::PersonalBrightness(it->second);
}

// Writes the results that leave the picture unchanged. The glows map is kept, but GlowOf returns 0
// while lightsInUse is false. Clock and clouds are not touched either, so a later full Update
// carries on from them.
void VesmarSky::Neutral(int32_t quality) {
    State& s = state_;
    s.quality = quality;
    s.ambient = {1, 1, 1};
    s.desaturation = 0;
    s.fog = 0;
    s.glow = 0;
    s.lampShare = 1;
    s.lightsInUse = false;
    s.squall = 0;
    s.personal = 0;
    s.shadowLean = VesmarShadowMath::DefaultLean;
    s.shadowStrength = 0.4f;
}

void VesmarSky::Update(World& world) {
    State& s = state_;
    const Profile* profile = ProfileManager::Current.get();
    PlayerMobile* player = world.Player.get();
    if (Bench.off || player == nullptr || profile == nullptr || !worldSource_) {
        Neutral(0);
        return;
    }
    IVesmarSkyWorld& source = *worldSource_;
    // Quality 1 keeps the ambient light, shadows and thunder but goes without desaturation, fog
    // and the flash's light.
    const int32_t quality = profile->VesmarLivingLight < 2 ? 1 : 2;
    if (profile->EnableBlackWhiteEffect && source.IsPlayerDead(world)) {
        Neutral(quality);
        return;
    }
    s.quality = quality;
    const uint32_t now = FrameClock::Now;
    const int32_t type = source.WeatherType(world);
    const int32_t count = source.WeatherCount(world);

    const float target = VesmarSkyMath::CloudsFor(type, count);
    // Without an earlier update there is no time span to ease over, so the clouds start at their
    // target.
    if (s.cloudsAt != 0 && Bench.ticksOverride < 0) {
        s.clouds = VesmarSkyMath::Towards(s.clouds, target, static_cast<float>(now - s.cloudsAt), 20000.0f);
    } else {
        s.clouds = target;
    }
    // Zero means never updated, so a clock reading of 0 is stored as 1.
    s.cloudsAt = now == 0 ? 1 : now;

    const double minute = get_MinuteOfDay();
    const double sun = minute < 0 ? std::numeric_limits<double>::quiet_NaN()
                                  : VesmarSkyMath::SunHeight(LocalDayOfYear(), true, minute);

    // Level 0 is full daylight and 32 is none; level 16 gives 0.5.
    const float daylight = std::clamp((32.0f - source.EasedOverallLevel(world, now)) * 0.03125f, 0.0f, 1.0f);
    s.playerSerial = player->Serial;
    s.personal = VesmarSkyMath::PersonalBrightness(world.IsometricLight.Personal);

    float light = daylight;
    if (profile->UseCustomLightLevel) {
        light = source.IsometricLevel(world, now);
    } else if (s.personal > daylight) {
        // A personal light brighter than the day lifts the scene by 30 percent of the gap:
        // daylight 0.2 and personal 0.8 give 0.38.
        light = daylight + (s.personal - daylight) * 0.3f;
    }
    // Takes off the full 0.04 up to a light of 0.75, then less and less, so that full light stays
    // 1: at 0.9 it takes 0.016.
    light -= 0.04f * std::clamp((1.0f - light) * 4.0f, 0.0f, 1.0f);

    const bool eastOfTheWorld =
        (world.Map == nullptr || world.Map->Index == 0 || world.Map->Index == 1) && player->X >= 5120;
    // Besides the map area from x 5120 on, a dark level under a risen sun counts as underground.
    // With the sun above 6 degrees, level 18 gives daylight 0.4375 and qualifies, while level 17
    // gives about 0.47 and does not. Without a set clock sun is NaN and only the position decides.
    const bool underground = eastOfTheWorld || (!std::isnan(sun) && sun > 6 && daylight < 0.45f);

    float twilight;
    if (!std::isnan(Bench.twilightOverride)) {
        twilight = Bench.twilightOverride;
    } else if (std::isnan(sun)) {
        twilight = 0;
    } else {
        const float t = VesmarSkyMath::Twilight(sun);
        // The sign tells morning from evening: negative before noon, positive after.
        twilight = minute < 720 ? -t : t;
    }

    if (Bench.squallOverride >= 0) {
        s.squall = Bench.squallOverride;
    } else if (underground) {
        s.squall = 0;
    } else {
        s.squall = VesmarSkyMath::Squall(type, count, now * 0.001);
    }

    s.lightningEnabled = profile->VesmarLightning;
    s.underground = underground;
    // Must follow the assignments of quality, squall and lightningEnabled: Lightning reads them,
    // the squall through Wait.
    const float flash = Lightning(world, type, count, underground, now);

    const float clouds = get_Clouds();
    s.ambient = VesmarSkyMath::Ambient(underground, light * VesmarSkyMath::SquallLight(s.squall), twilight,
                                       clouds, flash);
    s.desaturation = quality >= 2 ? VesmarSkyMath::Desaturation(underground, light, twilight, clouds) : 0.0f;
    s.fog = quality >= 2 ? VesmarSkyMath::Fog(underground, clouds, twilight) : 0.0f;
    s.glow = std::clamp(s.personal * 2.0f, 0.0f, 1.0f);
    // The lamp share and lightsInUse derive from the finished ambient colour, and lightsInUse also
    // from the fog, so both come after them.
    s.lampShare = VesmarSkyMath::LampShare(s.ambient);
    s.lightsInUse = VesmarSkyMath::Changes(s.ambient) || s.fog > 0.004f;

    VesmarShadowMath::Shadow(underground, s.shadowLean, s.shadowStrength, static_cast<float>(sun), minute,
                             clouds);

    const float speed = VesmarSkyMath::FogSpeed(get_Wind());
    if (Bench.ticksOverride >= 0) {
        // With a fixed clock the drift is a plain function of the tick, so the same tick gives the
        // same fog position whatever frames came before.
        s.fogDrift = speed * static_cast<double>(Bench.ticksOverride) * 0.001;
    } else if (s.fog > 0) {
        // The cap keeps the fog from leaping after a long pause between frames.
        const uint32_t step = std::min<uint32_t>(now - s.fogAt, 250);
        s.fogDrift = std::fmod(s.fogDrift + speed * step * 0.001, 1280.0);
    }
    // Also set while there is no fog, so the first foggy frame does not count the clear time as
    // drift.
    s.fogAt = now;
}

// Moves the lightning on by one frame in three stages: start a random strike if one is due, play
// the thunders that are due, then return the current flash's light. A flash override skips all
// three, so nothing is scheduled or played while it is set.
float VesmarSky::Lightning(World& world, int32_t type, int32_t count, bool underground, uint32_t now) {
    State& s = state_;
    if (Bench.flashOverride >= 0) {
        return Bench.flashOverride;
    }
    // Leaving the storm or going underground cancels the schedule and the flash, yet thunders
    // already queued still play below. Strikes sent by the server do not depend on the weather
    // type, so only being underground ends their flash.
    if (underground || (type != VesmarSkyMath::FierceStorm && !s.served)) {
        s.nextStrike = 0;
        s.flashActive = false;
        s.burstCount = 0;
    } else if (!s.served) {
        // The first stormy frame only sets a time; the strike comes on a later frame.
        if (s.nextStrike == 0) {
            s.nextStrike = static_cast<int32_t>(now + Wait(count));
        } else if (static_cast<int32_t>(now - static_cast<uint32_t>(s.nextStrike)) >= 0) {
            // Later flashes of a burst wander around the first one's strength.
            const float strength = s.burstCount == 0
                                       ? VesmarSkyMath::StrikeNear(Roll())
                                       : std::clamp(s.flashStrength + (Roll() - 0.5f) * 0.3f, 0.0f, 1.0f);
            s.flashStart = now;
            s.flashActive = true;
            s.atPosition = false;
            s.flashStrength = strength;
            s.statistics.flashesStarted += 1;
            // Bolt applies the same 0.36 bound, so the two must change together or the statistic
            // stops matching the bolts that are shown.
            if (strength >= 0.36f) {
                s.statistics.boltsShown += 1;
            }
            // The order of draws matters to a scripted random source: strength, seed, thunder
            // delay if there is room, whether the burst goes on, then the next wait.
            s.boltSeed = Random(1, MaxBoltSeed);
            // AddThunder does not check for room. With 8 thunders waiting, the flash goes without
            // one.
            if (s.pendingThunders < MaxThunders) {
                AddThunder(now + VesmarSkyMath::ThunderDelayMs(strength, Roll()), strength);
            }
            s.burstCount += 1;
            if (VesmarSkyMath::BurstGoesOn(count, s.burstCount, Roll())) {
                s.nextStrike = static_cast<int32_t>(now + VesmarSkyMath::BurstGapMs(Roll()));
            } else {
                s.burstCount = 0;
                s.nextStrike = static_cast<int32_t>(now + Wait(count));
            }
        }
    }

    for (int32_t i = 0; i < s.pendingThunders;) {
        const auto index = static_cast<size_t>(i);
        if (Passed(now, s.thunderDue[index])) {
            if (worldSource_)
                worldSource_->Thunder(world, s.thunderStrength[index]);
            s.statistics.thundersPlayed += 1;
            const auto last = static_cast<size_t>(s.pendingThunders - 1);
            // The last entry fills the gap, and i stays put so that the moved entry is tested too.
            // With three waiting and the first one due, entry 2 moves to slot 0 and two remain.
            s.thunderDue[index] = s.thunderDue[last];
            s.thunderStrength[index] = s.thunderStrength[last];
            s.pendingThunders -= 1;
        } else {
            ++i;
        }
    }

    if (!s.flashActive) {
        return 0;
    }
    const uint32_t age = now - s.flashStart;
    if (age >= FlashMs) {
        s.flashActive = false;
        return 0;
    }
    // Switching lightning off hides the light alone; the flash still runs its course and its
    // thunder sounds.
    if (s.lightningEnabled && s.quality >= 2) {
        return VesmarSkyMath::FlashAt(age) * VesmarSkyMath::FlashPower(s.flashStrength);
    }
    return 0;
}

uint32_t VesmarSky::Wait(int32_t count) {
    // The squall shapes the wait at the moment of scheduling; a wait already set is not changed by
    // a later squall.
    const float ms = static_cast<float>(VesmarSkyMath::NextStrikeMs(count, Roll())) *
                     VesmarSkyMath::SquallWait(state_.squall);
    return SaturatingConvert::ToUInt32(ms);
}

void VesmarSky::Strike(World& world, uint8_t map, uint16_t x, uint16_t y, int8_t z, uint32_t seed) {
    State& s = state_;
    // Set before the checks below, so even a strike on another map or out of range ends the random
    // ones.
    s.served = true;
    s.nextStrike = 0;
    s.burstCount = 0;
    const PlayerMobile* player = world.Player.get();
    // -1 matches no map number, as map is unsigned, so a strike without a loaded map is ignored.
    const int32_t mapIndex = world.Map == nullptr ? -1 : world.Map->Index;
    if (player == nullptr || map != mapIndex || s.underground) {
        return;
    }
    const double dx = static_cast<double>(x) - player->X;
    const double dy = static_cast<double>(y) - player->Y;
    const float strength = VesmarSkyMath::StrikeNearAt(static_cast<float>(std::sqrt(dx * dx + dy * dy)));
    if (strength <= 0) {
        return;
    }
    const uint32_t now = FrameClock::Now;
    s.flashStart = now;
    s.flashActive = true;
    s.atPosition = true;
    s.flashStrength = strength;
    s.boltSeed = seed == 0 ? 1 : static_cast<int32_t>(seed);
    s.strike = {x, y, z};
    s.statistics.flashesStarted += 1;
    s.statistics.boltsShown += 1;
    if (s.pendingThunders < MaxThunders) {
        // The delay's share comes from the strike's seed instead of Roll, so equal strength and
        // seed give the same delay. The thunder itself is played by Lightning in a later Update.
        AddThunder(now + VesmarSkyMath::ThunderDelayMs(strength, VesmarSkyMath::StrikeShare(seed)), strength);
    }
}

bool VesmarSky::Bolt(int32_t width, int32_t height, std::span<const VesmarBoltSegment>& segments,
                     int32_t& count, float& brightness, Platform::Vector2& origin) {
    State& s = state_;
    segments = s.segments;
    // count stays 0 on every early return, so callers that go by it draw nothing.
    count = 0;
    brightness = 0;
    origin = {0, 0};
    if (s.quality == 0) {
        return false;
    }
    int32_t seed;
    std::optional<TilePosition> position;
    if (Bench.boltOverride < 0) {
        // A strike with a map position shows its bolt at any strength; a random one needs at least
        // 0.36 and is otherwise only a flash.
        if (!s.flashActive || !s.lightningEnabled || !(s.atPosition || s.flashStrength >= 0.36f)) {
            return false;
        }
        seed = s.boltSeed;
        brightness = VesmarSkyMath::BoltAt(FrameClock::Now - s.flashStart);
        if (s.atPosition) {
            position = s.strike;
        }
    } else {
        // Adding as unsigned avoids signed overflow at the largest override; override 0 gives seed
        // 1.
        seed = static_cast<int32_t>(static_cast<uint32_t>(Bench.boltOverride) + 1u);
        brightness = 1;
        position = Bench.strikeOverride;
    }
    if (brightness <= 0) {
        return false;
    }

    if (!position) {
        // Building the segments is skipped while seed and view size stay the same, so the bolt
        // holds its shape through the flash.
        if (seed != s.keySeed || width != s.keyWidth || height != s.keyHeight) {
            s.segmentCount = VesmarSkyMath::Bolt(static_cast<uint32_t>(seed), width, height, s.segments);
            s.keySeed = seed;
            s.keyWidth = width;
            s.keyHeight = height;
        }
    } else {
        // Projects the tile to pixels of the world target: tile (100, 90) at z 10 with no view
        // offset lands at (220, 4140).
        origin.x = static_cast<float>((position->x - position->y) * 22 - s.viewX);
        origin.y = static_cast<float>((position->x + position->y) * 22 - position->z * 4 - s.viewY);
        // The visible area scales around the view's centre: at width 800, zoom 0.5 leaves 200 to
        // 600 and zoom 2 covers -400 to 1200.
        const float left = static_cast<float>(width) * 0.5f * (1 - s.zoom);
        const float top = static_cast<float>(height) * 0.5f * (1 - s.zoom);
        const float right = static_cast<float>(width) - left;
        const float bottom = static_cast<float>(height) - top;
        if (!VesmarSkyMath::BoltInView(origin.x, origin.y, left, top, right, bottom)) {
            return false;
        }
        // The bolt is built upwards from the strike, 24 pixels past the top edge and rounded up to
        // a multiple of 27. Distances of 277 to 300 all give 324, so small scrolling does not
        // rebuild it.
        const int32_t rise = SaturatingConvert::ToInt32(std::ceil((origin.y - top + 24.0f) / 27.0f) * 27.0);
        if (seed != s.keySeed || s.keyWidth != -1 || rise != s.keyHeight) {
            s.segmentCount = VesmarSkyMath::BoltUp(static_cast<uint32_t>(seed), s.segments, rise);
            s.keySeed = seed;
            // No real width is -1, so a bolt for the whole view cannot be mistaken for this one in
            // the cache.
            s.keyWidth = -1;
            s.keyHeight = rise;
        }
    }
    count = s.segmentCount;
    return count > 0;
}

// Serves the weather through IWeatherSky: it calls the other overload and cuts the span to the
// segments in use, which is empty when count is 0. The span points into the state's own array,
// which the next rebuild overwrites.
bool VesmarSky::Bolt(int32_t width, int32_t height, std::span<const VesmarBoltSegment>& segments,
                     float& brightness, Platform::Vector2& origin) {
    std::span<const VesmarBoltSegment> all;
    int32_t count = 0;
    const bool shown = Bolt(width, height, all, count, brightness, origin);
    segments =
        all.first(static_cast<size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(all.size()))));
    return shown;
}

void VesmarSky::SetWorldSource(std::shared_ptr<IVesmarSkyWorld> source) {
    worldSource_ = std::move(source);
}

void VesmarSky::SetRandom(RandomSource source) {
    random_ = std::move(source);
}

float VesmarSky::get_Wind() const {
    return wind_ ? wind_->get_Wind() : VesmarWater::RestingWind();
}

int32_t VesmarSky::Random(int32_t lo, int32_t hi) {
    if (random_) {
        return random_(lo, hi);
    }
    return RandomHelper::NextInRange(lo, hi);
}

float VesmarSky::Roll() {
    // Both ends can occur, so a roll may be exactly 0 or exactly 1.
    return static_cast<float>(Random(0, 1000)) / 1000.0f;
}

// The caller must have checked that pendingThunders is below MaxThunders, because the index is
// used as it is. Entries need no order, since Lightning scans them all.
void VesmarSky::AddThunder(uint32_t due, float strength) {
    State& s = state_;
    const auto index = static_cast<size_t>(s.pendingThunders);
    s.thunderDue[index] = due;
    s.thunderStrength[index] = strength;
    s.pendingThunders += 1;
}
