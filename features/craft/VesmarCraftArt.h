// VesmarCraftArt: the crafting window's two pixel glyphs (a padlock and a down-pointing triangle)
// and its colours beside the product palette.
#pragma once

#include <cstdint>

#include "features/quests/VesmarQuestArt.h"

class VesmarCraftArt {
public:
    // 11 columns; drawn by VesmarQuestGlyph.
    static const VesmarQuestArt::Glyph Lock;
    static const VesmarQuestArt::Glyph Arrow;

    // #C04A40, #7D5F2A and #07111A, packed like the palette's colours.
    static constexpr std::uint32_t LockRed = 0xFF404AC0;
    static constexpr std::uint32_t Bronze = 0xFF2A5F7D;
    static constexpr std::uint32_t Navy = 0xFF1A1107;
};
