// BaseGameObject: a node of the object tree with a screen anchor (game objects and overhead texts).
#pragma once

#include <cstddef>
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

private:
    friend class SelectedObject;
    // The entries of the pick candidates (SelectedObject) that name this object, and while there is
    // one, its list and index: freeing the object empties it without a search.
    struct PickMark {
        const void* List = nullptr;
        std::size_t Index = 0;
        std::uint32_t Entries = 0;
    };
    mutable PickMark pickMark_;
};
