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

    // #C04A40, packed like the palette's colours; the bronze and navy are the palette's DimGold and
    // Dark.
    static constexpr std::uint32_t LockRed = 0xFF404AC0;
};
