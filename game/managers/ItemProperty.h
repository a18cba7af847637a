// ItemProperty: one object's property list (tooltip text) as the server sent it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ItemProperty {
    std::uint32_t Serial = 0;
    // The server's hash of the list.
    std::uint32_t Revision = 0;
    // The first line.
    std::u16string Name;
    // The other lines, joined by line feeds.
    std::u16string Data;
    std::int32_t NameCliloc = 0;
    // The message numbers of all lines; empty for an empty list.
    std::vector<std::int32_t> Clilocs;
};
