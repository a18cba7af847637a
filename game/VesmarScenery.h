// VesmarScenery: whether an item counts as scenery for clicks and tooltips.
#pragma once

class Item;

class VesmarScenery {
public:
    // Lying in the world (in no container, not worn), not movable, no container by its tile data,
    // no corpse and no multi.
    static bool Is(const Item& item);
};
