// ClientFeatures: the feature flags of the character list and the switches derived from them.
//
// Only the stored flags and the creation defaults so far; SetFlags and the
// derived switches come with the client-features work.
#pragma once

#include <cstdint>

class ClientFeatures {
public:
    std::uint32_t Flags = 0;
    std::int32_t CharacterSlots = 5;
    bool AllowsTooltips = true;
    bool AllowsContextMenus = false;
    bool AllowsPaperdollBooks = false;
};
