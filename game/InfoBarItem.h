// InfoBarItem: one entry of the info bar, a label with the player value it shows and its hue.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "base/enums/InfoBarVars.h"

class InfoBarItem {
public:
    InfoBarItem() = default;
    InfoBarItem(std::u16string text, InfoBarVars var, std::uint16_t hue)
        : Text(std::move(text)), Var(var), Hue(hue) {}
    // Reads an "info" element. Throws ProfileListFile::FormatError for a "var" or "hue" that is
    // missing or out of range.
    explicit InfoBarItem(const pugi::xml_node& element);

    std::u16string Text;
    InfoBarVars Var = InfoBarVars::HP;
    std::uint16_t Hue = 0;

    // Appends an "info" element to `parent`.
    void Save(pugi::xml_node parent) const;
};
