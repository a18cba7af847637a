// InfoBarItem: one entry of the info bar, a label with the player value it shows and its hue.
#include "game/InfoBarItem.h"

#include <limits>

#include "core/Utf.h"
#include "game/ProfileListFile.h"

InfoBarItem::InfoBarItem(const pugi::xml_node& element) {
    if (!element)
        return;
    Text = Utf::ToUtf16(element.attribute("text").value());
    Var = static_cast<InfoBarVars>(ProfileListFile::ReadInteger(
        element, "var", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    Hue = static_cast<std::uint16_t>(ProfileListFile::ReadInteger(element, "hue", 0, 0xFFFF));
}

void InfoBarItem::Save(pugi::xml_node parent) const {
    pugi::xml_node info = parent.append_child("info");
    info.append_attribute("text") = Utf::ToUtf8(Text).c_str();
    info.append_attribute("var") = std::to_string(static_cast<std::int32_t>(Var)).c_str();
    info.append_attribute("hue") = std::to_string(Hue).c_str();
}
