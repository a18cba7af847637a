// VesmarTooltipText: the case of an object's property lines.
#pragma once

#include <string>
#include <string_view>

class VesmarTooltipText {
public:
    // The first line of an item's list starts with a capital; a mobile keeps the server's case.
    static std::u16string Line(std::u16string_view text, bool first, bool keep);
};
