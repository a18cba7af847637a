// VesmarQuestArt: the quest windows' small pixel-art icons, 11 pixels square: one per objective
// kind, the check of a finished objective and the star.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class VesmarQuestArt {
public:
    // Rows top to bottom, 11 characters each: '#' a filled pixel, '.' an empty one.
    using Glyph = std::vector<std::string_view>;

    // #4CB05C, packed like the palette's colours.
    static constexpr std::uint32_t CheckGreen = 0xFF5CB04C;
    // #7D5F2A, packed like the palette's colours: the star and an unfinished bar.
    static constexpr std::uint32_t Bronze = 0xFF2A5F7D;

    static const Glyph Check;
    static const Glyph Star;
    static const Glyph Cross;
    static const Glyph Diamond;
    static const Glyph Sack;
    static const Glyph Arrow;
    static const Glyph Pair;
    static const Glyph Flag;
    static const Glyph Ring;
    static const Glyph Shield;
    static const Glyph Bubble;
    static const Glyph Coin;
    static const Glyph Hammer;

    // The glyph of an objective kind 1..11; the diamond for any other.
    static const Glyph& For(std::int32_t kind);
};
