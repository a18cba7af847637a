// OverheadLayout: where the labels over a mobile stand, stacked from one table of gaps: the name plate,
// the health line and its hit text, the speech and damage numbers, and the icons over the head.
#pragma once

#include <cstdint>

#include "game/WorldServices.h"
#include "platform/Point.h"

class OverheadLayout {
public:
    using View = IWorldView::WorldView;

    // The gaps in world render pixels, before the view's zoom: over the figure's head (or under its
    // foot) to the label's own anchor.
    static constexpr std::int32_t PlateOverHead = 18;  // the plate's middle
    static constexpr std::int32_t TextOverHead = 8;    // the foot of the speech and the damage numbers
    static constexpr std::int32_t HitTextOverHead = 3; // the hit text's foot and the icons' base
    static constexpr std::int32_t LineUnderFoot = 5;   // the health line's middle
    // The gaps in the view's pixels, after the zoom: the room a shown plate takes under the hit text
    // and under the speech (more with the plate's own health bar), and the room over the hit text.
    static constexpr std::int32_t HitTextOverPlate = 23;
    static constexpr std::int32_t HitTextOverPlateWithBar = 27;
    static constexpr std::int32_t TextOverPlate = 18;
    static constexpr std::int32_t TextOverPlateWithBar = 22;
    static constexpr std::int32_t IconOverHitText = 2;

    // The plate shown over a figure, and whether it carries its own health bar.
    struct Plate {
        bool shown = false;
        bool bar = false;
    };

    // The plate's middle, in world render pixels.
    static Platform::Point PlateMiddle(Platform::Point head) { return {head.x, head.y - PlateOverHead}; }
    // The health line's middle, in the view's pixels.
    static Platform::Point Line(const View& view, Platform::Point foot) {
        return view.Project(foot.x, foot.y + LineUnderFoot);
    }
    // The hit text's foot middle in the view's pixels; lift is how far a shown plate raised it.
    static Platform::Point HitText(const View& view, Platform::Point drawnHead, Plate plate,
                                   std::int32_t& lift) {
        Platform::Point at = view.Project(drawnHead.x, drawnHead.y - HitTextOverHead);
        lift = plate.shown ? (plate.bar ? HitTextOverPlateWithBar : HitTextOverPlate) : 0;
        at.y -= lift;
        return at;
    }
    // The foot of the speech in the window's pixels: over a shown plate and the hit text's height.
    static Platform::Point Speech(const View& view, Platform::Point head, Plate plate, std::int32_t hitText) {
        Platform::Point at = view.ProjectToWindow(head.x, head.y - TextOverHead);
        if (plate.shown)
            at.y -= plate.bar ? TextOverPlateWithBar : TextOverPlate;
        at.y -= hitText;
        return at;
    }
    // The foot of the damage numbers in the world render pixels.
    static Platform::Point Damage(Platform::Point head) { return {head.x, head.y - TextOverHead}; }
    // The icons' base in the window's pixels, and the room they keep over a hit text of that height.
    static Platform::Point Icons(const View& view, Platform::Point head, std::int32_t hitText,
                                 std::int32_t& lift) {
        lift = hitText > 0 ? hitText + IconOverHitText : 0;
        return view.ProjectToWindow(head.x, head.y - HitTextOverHead);
    }
};
