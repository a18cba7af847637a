// lookup3's hashlittle2, byte-at-a-time form.
#include "base/io/Lookup3.h"

namespace {

// Hashes a run of bytes to a pair of 32-bit values. HashLittle2 seeds three words from the length
// and both initial values, adds input 12 bytes a round and stirs it with Mix, then adds the tail
// and closes with Final. The arithmetic wraps modulo 2^32, which the hash relies on.
constexpr std::uint32_t Rot(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

inline void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
    a -= c;
    a ^= Rot(c, 4);
    c += b;
    b -= a;
    b ^= Rot(a, 6);
    a += c;
    c -= b;
    c ^= Rot(b, 8);
    b += a;
    a -= c;
    a ^= Rot(c, 16);
    c += b;
    b -= a;
    b ^= Rot(a, 19);
    a += c;
    c -= b;
    c ^= Rot(b, 4);
    b += a;
}

inline void Final(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
    c ^= b;
    c -= Rot(b, 14);
    a ^= c;
    a -= Rot(c, 11);
    b ^= a;
    b -= Rot(a, 25);
    c ^= b;
    c -= Rot(b, 16);
    a ^= c;
    a -= Rot(c, 4);
    b ^= a;
    b -= Rot(a, 14);
    c ^= b;
    c -= Rot(b, 24);
}

inline std::uint32_t Word(const std::uint8_t* k) {
    return std::uint32_t{k[0]} | std::uint32_t{k[1]} << 8 | std::uint32_t{k[2]} << 16 |
           std::uint32_t{k[3]} << 24;
}

} // namespace

namespace Lookup3 {

Result HashLittle2(const void* data, std::size_t length, std::uint32_t initC, std::uint32_t initB) {
    const auto* k = static_cast<const std::uint8_t*>(data);
    std::uint32_t a = 0xDEADBEEFu + static_cast<std::uint32_t>(length) + initC;
    std::uint32_t b = a;
    std::uint32_t c = a + initB;

    // Strictly greater, so a full last block is left for Final: 24 bytes give one Mix round and a
    // 12-byte tail.
    while (length > 12) {
        a += Word(k);
        b += Word(k + 4);
        c += Word(k + 8);
        Mix(a, b, c);
        length -= 12;
        k += 12;
    }
    // Only an empty input arrives here with 0; it returns the seeded words without Final.
    if (length == 0)
        return {c, b};

    // The last 1 to 12 bytes, each shifted to its place within its word.
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t byte = std::uint32_t{k[i]} << (8 * (i % 4));
        if (i < 4)
            a += byte;
        else if (i < 8)
            b += byte;
        else
            c += byte;
    }
    Final(a, b, c);
    return {c, b};
}

} // namespace Lookup3
