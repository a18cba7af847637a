// BaseGameObject: a node of the object tree with a screen anchor (game objects and overhead texts).
#pragma once

#include <cstdint>

#include "game/LinkedObject.h"

class BaseGameObject : public LinkedObject {
public:
    BaseGameObject() = default;
    ~BaseGameObject() override;

    struct Point {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        bool operator==(const Point&) const = default;
    };

    // Where the object was anchored on screen in the last frame that listed it.
    Point ScreenPosition;
};
