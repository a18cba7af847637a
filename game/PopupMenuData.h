// PopupMenuData: an object's context menu (the body of extended command 0x14), in both layouts.
#pragma once

#include <cstdint>
#include <vector>

#include "game/PopupMenuItem.h"

class StackDataReader;

class PopupMenuData {
public:
    std::uint32_t Serial = 0;
    std::vector<PopupMenuItem> Items;

    // Reads from the layout field on. A short packet never reads past its end: missing fields are
    // 0, the declared number of entries is kept, and a warning is logged.
    static PopupMenuData Parse(StackDataReader& reader);
};
