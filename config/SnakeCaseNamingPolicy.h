// The naming rule from a profile property name to its JSON key.
#pragma once

#include <string>
#include <string_view>

class SnakeCaseNamingPolicy {
public:
    // Every upper-case letter after the first character starts a new word
    // ("_" in front), digits never do; then the whole text is lower-cased:
    // ShowMobilesHP gives "show_mobiles_h_p", UseK2EquipUnequipPacket gives
    // "use_k2_equip_unequip_packet".
    static std::string ConvertName(std::string_view name);
};
