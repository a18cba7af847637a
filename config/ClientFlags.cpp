// ClientFlags: the version bounds of the protocol generations.
#include "config/ClientFlags.h"

#include <array>
#include <utility>

namespace {
// Packs four version parts, each at most 255, into one number that sorts like the version, so
// FromVersion can test bounds with plain comparisons.
constexpr uint32_t Pack(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

constexpr std::array<std::pair<uint32_t, uint32_t>, 6> Bounds{{
    {Pack(1, 255, 255, 255), ClientFlags::CF_T2A},
    {Pack(2, 255, 255, 255), ClientFlags::CF_RE},
    {Pack(3, 0, 7, 255), ClientFlags::CF_TD},
    {Pack(3, 0, 8, 121), ClientFlags::CF_LBR},
    {Pack(4, 0, 5, 96), ClientFlags::CF_AOS},
    {Pack(6, 0, 14, 3), ClientFlags::CF_SE},
}};
} // namespace

uint32_t ClientFlags::FromVersion(uint32_t version) {
    uint32_t flags = 0;
    for (const auto& [bound, bit] : Bounds) {
        if (version > bound) {
            flags |= bit;
        }
    }
    return flags;
}
