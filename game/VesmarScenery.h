// VesmarScenery: whether an item counts as scenery for clicks and tooltips.
#pragma once

class Item;

class VesmarScenery {
public:
    // Not a container, not a corpse, no amount (at most one) and none of its own flags.
    static bool Is(const Item& item);
};
