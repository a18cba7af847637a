// A game folder at the real game's scale, made from our own data, for start-up benchmarks.
//
// The sample game folder plus the packed-container installation at full
// size: the largest map (7168 x 4096) with statics in both the packed and
// the plain form, about 80,000 art entries, about 65,000 gumps, animations
// for several hundred bodies, every Unicode font file, a large cliloc table,
// thousands of sounds and multis, full tile data in the 64-bit layout and the
// full hue table. Deterministic; a few hundred megabytes, so not for tests.
#pragma once

#include <cstdint>
#include <filesystem>

namespace TestSupport {

class FullGameFolder {
public:
    static constexpr std::size_t MapWidth = 7168;
    static constexpr std::size_t MapHeight = 4096;
    // Land art 0 .. 0x3FFF, then items 0 .. ItemArt - 1.
    static constexpr std::uint32_t LandArt = 0x4000;
    static constexpr std::uint32_t ItemArt = 63616;
    static constexpr std::uint32_t Gumps = 65000;
    static constexpr std::int32_t AnimatedBodies = 400;
    static constexpr std::int32_t AnimationFiles = 4;
    static constexpr std::uint32_t UnicodeFontFiles = 13;
    static constexpr std::int32_t Clilocs = 200000;
    static constexpr std::int32_t Sounds = 3000;
    static constexpr std::int32_t Multis = 8000;
    static constexpr std::size_t HueGroups = 375; // 3,000 hues
    static constexpr std::uint32_t Texmaps = 0x800;

    // Writes every file into `folder` (created when missing), replacing older ones.
    static void Write(const std::filesystem::path& folder);
};

} // namespace TestSupport
