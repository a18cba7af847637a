// VesmarGroundMath: how wetness and snow rise and fall with the weather, the per-corner thresholds
// drawn from smooth map noise, and the shapes painted into the detail picture.
#pragma once

#include <cstdint>

struct GroundRecord;

// Weather kinds: 0 rain, 1 fierce storm, 2 snow, others dry; counts 0..70. Rates are per second.
class VesmarGroundMath {
public:
    static constexpr float MaxCount = 70;
    static constexpr uint8_t NoPuddle = 255;
    static constexpr uint8_t PuddleLimit = 118;

    static float WetRise(int32_t kind, int32_t count);
    static float SnowRise(int32_t kind, int32_t count);
    // The level after dt seconds.
    static float Snow(int32_t kind, int32_t count, float snow, float dt);
    // With the snow level already advanced: melting snow keeps the ground damp.
    static float Wet(int32_t kind, int32_t count, float wet, float snow, float dt);
    // The levels a place shows when the player arrives, as if the weather had been going on.
    static float WetOnArrival(int32_t kind, int32_t count);
    static float SnowOnArrival(int32_t kind, int32_t count);

    // 32-bit unsigned arithmetic.
    static uint32_t Hash(int32_t a, int32_t b);
    // 0..1.
    static float Lattice(int32_t x, int32_t y, int32_t seed);
    // Eased value noise over cells of the side.
    static float Lay(int32_t x, int32_t y, int32_t cell, int32_t seed);
    // 0..250.
    static uint8_t Byte(float v);
    static uint8_t DampAt(int32_t x, int32_t y);
    static uint8_t PuddleAt(int32_t x, int32_t y);
    static uint8_t SnowAt(int32_t x, int32_t y);
    // The share of a corner with threshold byte t that shows.
    static float DampShare(float wet, uint8_t t);
    static float PuddleShare(float wet, uint8_t t);
    static float SnowShare(float snow, uint8_t t);
    static bool Shows(uint8_t dampMin, uint8_t puddleMin, uint8_t snowMin, float wet, float snow);
    // Fills the thresholds, minimums, puddle mask and hash byte of tile (x, y).
    static void Tile(int32_t x, int32_t y, bool allowPuddles, GroundRecord& record);
    // The byte of corner k (0..3) of a packed word.
    static uint8_t CornerOf(uint32_t packed, int32_t k) { return uint8_t(packed >> (8 * k)); }

    // Picture shapes, over cell coordinates u, v in 0..1.
    static float Smooth(float a, float b, float x);
    static float Inside(float u, float v);
    static float Water(int32_t mask, int32_t seed, float u, float v);
    static float Ring(int32_t k, float u, float v);
};
