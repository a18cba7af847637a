// SelectedObject: what lies under the mouse this frame, the object the left button went down on, and
// the hit tests of land tiles.
//
// One holder for the process. The references own nothing: the drawing and
// hit tests compare them by identity, and an object forgets itself here when
// it is freed, so none of them ever dangles.
#pragma once

#include <array>
#include <cstdint>

#include "game/YOffsets.h"
#include "platform/Point.h"

class BaseGameObject;
class Entity;
class Item;

class SelectedObject {
public:
    static constexpr std::int32_t LandSize = 44;

    // The object under the mouse: a game object found by the world drawing, an overhead text,
    // or the entity behind the window picture under the mouse.
    static inline BaseGameObject* MouseOverObject = nullptr;
    // MouseOverObject when the left button went down in the world view.
    static inline BaseGameObject* MouseDownObject = nullptr;
    // The entity whose health-bar window is under the mouse.
    static inline Entity* MouseOverHealthBar = nullptr;
    // The container whose container window is under the mouse.
    static inline Item* MouseOverContainer = nullptr;
    // The corpse whose grid-loot window is under the mouse.
    static inline Item* MouseOverCorpse = nullptr;
    // The mesh quad the game scene lit up last frame; kept here so that its end clears it.
    static inline BaseGameObject* HighlightedObject = nullptr;
    // The mouse in world pixels, set by the game scene each update.
    static inline Platform::Point TranslatedMousePosition;

    // The hit mask of a flat land tile: a 44 x 44 diamond, symmetric in its two indices.
    static const std::array<std::array<bool, LandSize>, LandSize>& get_LandMask();
    // Whether the offset (x, y) from a flat tile's anchor lies on the tile.
    static bool IsPointInLand(std::int32_t x, std::int32_t y);
    // Whether the mouse lies on a stretched tile anchored at (x, y) (its height already applied),
    // whose corners the offsets raise.
    static bool IsPointInStretchedLand(const YOffsets& offsets, std::int32_t x, std::int32_t y,
                                       std::int32_t mouseX, std::int32_t mouseY);

    // Clears every reference to the object.
    static void Forget(const BaseGameObject* object);
};
