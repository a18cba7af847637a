// VesmarSkyMath: the stateless maths of the sky: daylight, ambient colour, fog, lightning, weather and lamps.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Vector3.h"
#include "platform/Vector4.h"
#include "scenes/effects/VesmarBoltSegment.h"

// Turns weather, time and random rolls into the numbers that light the sky and shape its effects.
// The functions keep no state: time, rolls and seeds come in as arguments, so equal inputs give
// equal results. SunHeight feeds Twilight, whose value, once signed by the caller, goes with the
// cloud cover into Ambient, Desaturation and Fog. Ambient's colour then suits Changes and
// LampShare. The bolt builders advance a local random state through Next and write into a span
// that the caller owns.
class VesmarSkyMath {
public:
    // Weather types as the weather state holds them; any other value is clear weather.
    static constexpr int Rain = 0;
    // TurnOf, CloudsFor, Drops and Squall all branch on these values, so a new type must be
    // considered in each of them.
    static constexpr int FierceStorm = 1;
    static constexpr int Snow = 2;
    static constexpr int StormBrewing = 3;

    // The night colours are multipliers reached at light 0.3 and below. Blue above 1 is intended:
    // it is scaled by the light before the result is limited, so 1.58 at light 0.3 gives 0.474.
    static constexpr Platform::Vector3 NightOpen{0.71f, 0.96f, 1.58f};
    static constexpr Platform::Vector3 NightUnderground{0.9f, 0.98f, 1.2f};
    // Used for a twilight of zero or more, Dawn for a negative one.
    static constexpr Platform::Vector3 Dusk{1.2f, 0.92f, 0.68f};
    static constexpr Platform::Vector3 Dawn{1.13f, 0.93f, 0.86f};
    // Darkened by up to a tenth as the clouds thicken, then blended in.
    static constexpr Platform::Vector3 Overcast{0.93f, 0.98f, 1.07f};
    // Added to the ambient colour rather than blended, scaled by the flash strength.
    static constexpr Platform::Vector3 Flash{0.62f, 0.68f, 0.85f};

    // Seed used in place of 0 by the bolt random source.
    static constexpr uint32_t BoltSeedForZero = 0x92D68CA2u;

    // Daylight, ambient colour and fog.
    static float Smooth(float edge0, float edge1, float x);
    // elapsed and duration must share one unit, and duration must be above zero once time has
    // passed.
    static float Towards(float current, float target, float elapsed, float duration);
    static float CloudsFor(int32_t type, int32_t count);
    static double SunHeight(int32_t day, bool southern, double minute);
    // Takes the degrees that SunHeight returns.
    static float Twilight(double height);
    static Platform::Vector3 Ambient(bool underground, float light, float twilight, float clouds,
                                     float flash);
    static float Desaturation(bool underground, float light, float twilight, float clouds);
    static bool Changes(Platform::Vector3 ambient);
    static float Fog(bool underground, float clouds, float twilight);
    static float LampShare(Platform::Vector3 ambient);
    static float PersonalBrightness(int32_t level);

    // Lightning timing, brightness and bolt shapes.
    static uint32_t NextStrikeMs(int32_t count, float roll);
    static float StrikeNear(float roll);
    static float StrikeNearAt(float distance);
    static float StrikeShare(uint32_t seed);
    static bool BurstGoesOn(int32_t count, int32_t flashes, float roll);
    static uint32_t BurstGapMs(float roll);
    static uint32_t ThunderDelayMs(float strength, float roll);
    static int32_t ThunderTiles(float strength);
    // ms counts from the start of the flash, as it does for BoltAt, so one timer can drive both.
    static float FlashAt(uint32_t ms);
    static float FlashPower(float strength);
    static float BoltAt(uint32_t ms);
    static float BoltThickness(float length);
    static bool BoltInView(float x, float y, float left, float top, float right, float bottom);
    // Advances the caller's state, which must not be 0.
    static float Next(uint32_t& state);
    // Both write at most segments.size() entries and return how many they wrote.
    static int32_t Bolt(uint32_t seed, int32_t width, int32_t height, std::span<VesmarBoltSegment> segments);
    // The height is a minimum: the channel is made of pieces at least 27 long, so a small height
    // is overshot.
    static int32_t BoltUp(uint32_t seed, std::span<VesmarBoltSegment> segments, int32_t height);

    // Weather, squalls and the fog layer.
    static int32_t TurnOf(int32_t from, int32_t to);
    static int32_t Drops(int32_t type, int32_t count, int32_t width, int32_t height, int32_t quality);
    static float RainLean(float wind, float seconds);
    static float Squall(int32_t type, int32_t count, double seconds);
    static float SquallDrops(float squall);
    static float SquallFall(float squall);
    static float SquallLight(float squall);
    static float SquallWait(float squall);
    static float FogSpeed(float wind);
    static float FogWrapped(double x);
    static Platform::Vector4 FogPlace(int32_t x, int32_t y, int32_t width, int32_t height, float zoom);
    static Platform::Vector4 FogDrift(double drift);

    // Light sources and shades.
    static bool GivesLight(bool lightFlag, uint16_t graphic);
    static uint8_t LightShape(uint8_t explicitShape, bool useWide, uint8_t narrow, uint16_t wide);
    static uint8_t ForgeShape(uint16_t graphic, uint8_t shape);
    static uint16_t FullFlame(uint16_t colour);
    static bool IsFlame(uint16_t colour);
    static float Flicker(uint32_t seed, uint32_t ticks);
    static int32_t ShadeFrom(int32_t z, int32_t top);
    static int32_t ShadeStepDown(int32_t step);
    static float ShadeStepLight(int32_t step);
    // The three outputs are always written and limited to the 32-bit range.
    static void ShadeTiles(int32_t a, int32_t b, int32_t c, int32_t& reach, int32_t& first, int32_t& last);
};
