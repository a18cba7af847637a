// VesmarQuestGlyph: one quest icon drawn in one colour at a whole-pixel scale.
#pragma once

#include <cstdint>

#include "features/quests/VesmarQuestArt.h"
#include "ui/Control.h"

class VesmarQuestGlyph : public Game::UI::Controls::Control {
public:
    // 11s x 11s pixels (s at least 1); `colour` packed like the palette's colours.
    VesmarQuestGlyph(const VesmarQuestArt::Glyph& glyph, std::uint32_t colour, std::int32_t scale);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    const VesmarQuestArt::Glyph* Art;
    std::uint32_t Colour;
    std::int32_t Scale;
};
