// VesmarBoatDeck: whether a deck item placed by the server covers a boat's own deck piece.
#pragma once

class GameObject;

class VesmarBoatDeck {
public:
    // True when an item (not a multi, not a corpse) lies on the object's tile within 2 of its
    // height; only a chunk already loaded is looked at.
    static bool Covered(const GameObject& object);
};
