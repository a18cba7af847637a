// VesmarSky: one game's sky state: the server's clock, clouds, squalls, lightning, light, glows and wind.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>

#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "scenes/IWeatherSky.h"
#include "scenes/effects/IVesmarSkyWorld.h"
#include "scenes/effects/IVesmarWind.h"
#include "scenes/effects/VesmarBoltSegment.h"

class World;

// Holds no drawing code: the game scene calls Update once per drawn frame and reads the results.
// One per game context (its packets set the clock and the glows before a game scene exists), reached
// by the game scene through its host. Times are frame-clock milliseconds compared by unsigned
// difference. The weather reads its detail, squalls and bolts. Main thread only.
class VesmarSky final : public IWeatherSky {
public:
    static constexpr int32_t MaxThunders = 8;
    static constexpr int32_t BoltSegments = 192;
    static constexpr uint32_t FlashMs = 520;
    static constexpr int32_t MaxBoltSeed = 1 << 30;

    struct TilePosition {
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;

        constexpr bool operator==(const TilePosition&) const = default;
    };

    // Set only by the snapshot harness; in normal play they keep these values.
    struct Switches {
        // The neutral path: the world looks as in the standard game.
        bool off = false;
        bool noShade = false;
        bool noDry = false;
        bool oldWalls = false;
        bool oldFront = false;
        // Each replaces the computed value when not NaN / when >= 0.
        float twilightOverride = std::numeric_limits<float>::quiet_NaN();
        float cloudsOverride = -1;
        float flashOverride = -1;
        // The bolt of seed override + 1 at full brightness, at strikeOverride when there is one.
        int32_t boltOverride = -1;
        std::optional<TilePosition> strikeOverride;
        float squallOverride = -1;
        // Replaces the frame clock in get_Ticks and the fog drift, and stops the clouds easing.
        int64_t ticksOverride = -1;
    };

    struct Statistics {
        uint32_t flashesStarted = 0;
        uint32_t boltsShown = 0;
        uint32_t thundersPlayed = 0;
    };

    struct State {
        // Clock.
        bool clockSet = false;
        double minuteAtSetting = 0;
        uint32_t setAt = 0;
        // Clouds; 0 = never updated.
        float clouds = 0;
        uint32_t cloudsAt = 0;
        // Player.
        float personal = 0;
        uint32_t playerSerial = 0;
        // Fog layer position, wrapping at 1280.
        double fogDrift = 0;
        uint32_t fogAt = 0;
        // Lightning; nextStrike 0 = none scheduled.
        uint32_t flashStart = 0;
        int32_t nextStrike = 0;
        int32_t boltSeed = 0;
        bool flashActive = false;
        bool lightningEnabled = true;
        float flashStrength = 0;
        int32_t burstCount = 0;
        // The server drives the strikes until Reset.
        bool served = false;
        // The current flash has a map position.
        bool atPosition = false;
        bool underground = false;
        TilePosition strike;
        int32_t pendingThunders = 0;
        std::array<uint32_t, MaxThunders> thunderDue{};
        std::array<float, MaxThunders> thunderStrength{};
        // View, written by the game scene before every Update.
        int32_t viewX = 0;
        int32_t viewY = 0;
        float zoom = 1;
        // Bolt cache and its key; keyWidth -1 marks a bolt at a map position (keyHeight its rise).
        std::array<VesmarBoltSegment, BoltSegments> segments{};
        int32_t segmentCount = 0;
        int32_t keySeed = 0;
        int32_t keyWidth = 0;
        int32_t keyHeight = 0;
        // Results of Update.
        int32_t quality = 0;
        Platform::Vector3 ambient{1, 1, 1};
        float desaturation = 0;
        bool lightsInUse = false;
        float lampShare = 1;
        float squall = 0;
        float fog = 0;
        float glow = 0;
        Platform::Vector2 shadowLean{0.5f, -0.5f};
        float shadowStrength = 0.4f;
        // Personal light levels (1..30) of mobiles other than the player.
        std::unordered_map<uint32_t, uint8_t> glows;
        Statistics statistics;
    };

    // A uniformly random integer from lo to hi inclusive.
    using RandomSource = std::function<int32_t(int32_t lo, int32_t hi)>;

    // Set only by the snapshot harness, for every sky.
    static Switches Bench;

    // When the game scene unloads: forgets the clock, the glows, the player, the clouds, the squall
    // and the lightning; switches, statistics, the bolt cache and the results stay.
    void Reset();

    // Hour < 24, minute < 60 and second < 60 are checked by the callers.
    void SetClock(uint8_t hour, uint8_t minute, uint8_t second);
    // -1 until the clock is set; one minute of day per 60 000 ms of game time.
    double get_MinuteOfDay() const;
    static uint32_t get_Ticks();
    float get_Clouds() const;
    // The pixel offset of the world target and the camera zoom (1 when not positive).
    void SetView(int32_t offsetX, int32_t offsetY, float zoom);

    // Level 0 forgets the serial.
    void SetGlow(uint32_t serial, uint8_t level);
    void RemoveGlow(uint32_t serial);
    float GlowOf(uint32_t serial) const;

    void Update(World& world);
    // A strike sent by the server: random strikes stop until Reset.
    void Strike(World& world, uint8_t map, uint16_t x, uint16_t y, int8_t z, uint32_t seed);
    // The flash brightness of this frame; schedules random strikes and plays due thunders.
    float Lightning(World& world, int32_t type, int32_t count, bool underground, uint32_t now);
    // The wait before the next random strike.
    uint32_t Wait(int32_t count);
    // The bolt to draw this frame in a view of the size; segments stay valid until the next call.
    bool Bolt(int32_t width, int32_t height, std::span<const VesmarBoltSegment>& segments, int32_t& count,
              float& brightness, Platform::Vector2& origin);

    // IWeatherSky.
    bool get_IsSwitchedOff() const override { return Bench.off; }
    int32_t get_DetailLevel() const override { return state_.quality; }
    float get_SquallStrength() const override { return state_.squall; }
    bool get_IsClockFixed() const override { return Bench.ticksOverride >= 0; }
    bool Bolt(int32_t width, int32_t height, std::span<const VesmarBoltSegment>& segments, float& brightness,
              Platform::Vector2& origin) override;

    const State& get_State() const { return state_; }
    int32_t get_Quality() const { return state_.quality; }
    Platform::Vector3 get_Ambient() const { return state_.ambient; }
    float get_Desaturation() const { return state_.desaturation; }
    bool get_LightsInUse() const { return state_.lightsInUse; }
    float get_LampShare() const { return state_.lampShare; }
    float get_Squall() const { return state_.squall; }
    float get_Fog() const { return state_.fog; }
    double get_FogDrift() const { return state_.fogDrift; }
    float get_Glow() const { return state_.glow; }
    Platform::Vector2 get_ShadowLean() const { return state_.shadowLean; }
    float get_ShadowStrength() const { return state_.shadowStrength; }
    bool get_Underground() const { return state_.underground; }
    static const std::optional<TilePosition>& get_StrikeOverride() { return Bench.strikeOverride; }

    // The weather, eased light, death and thunder of the world; without one the sky stays neutral.
    void SetWorldSource(std::shared_ptr<IVesmarSkyWorld> source);
    // A scripted source of the lightning's draws for the sky's own tests; none draws from the
    // process's shared random source.
    void SetRandom(RandomSource source);
    // The wind that the fog drifts and the trees sway with: the game scene's water while it lives (the
    // setter keeps the source alive); none: the water's resting wind.
    void set_WindSource(const IVesmarWind* source) { wind_ = source; }
    const IVesmarWind* get_WindSource() const { return wind_; }
    float get_Wind() const;

private:
    void Neutral(int32_t quality);
    float Roll();
    int32_t Random(int32_t lo, int32_t hi);
    void AddThunder(uint32_t due, float strength);

    State state_;
    std::shared_ptr<IVesmarSkyWorld> worldSource_;
    RandomSource random_;
    const IVesmarWind* wind_ = nullptr;
};

inline VesmarSky::Switches VesmarSky::Bench{};
