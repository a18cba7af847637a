// Names of game concepts (enum members, skills, keys) as shown to the player.
//
// English is the name itself or a fixed English text; Portuguese comes from
// built-in tables or from the embedded cliloc translations. Every call reads
// the interface culture afresh. The tables are read-only.
#pragma once

#include "base/enums/InfoBarVars.h"
#include "base/enums/Layer.h"
#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"
#include "base/enums/MouseButtonType.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VesmarNames {
public:
    using Table = std::map<std::u16string, std::u16string, std::less<>>;

    // English key name -> Portuguese, and English skill name -> Portuguese.
    static const Table& KeyNames();
    static const Table& Skills();

    static bool get_Portuguese();

    // The table's Portuguese text for `text` in Portuguese, else `text`.
    // The same for a text that may be absent: absent stays absent.
    static std::optional<std::u16string> TranslateOrAbsent(const Table& table,
                                                           std::optional<std::u16string_view> text);
    static std::u16string Translate(const Table& table, std::u16string_view text);
    static std::u16string Skill(std::u16string_view name);

    // The embedded translation of a cliloc id once the game data is loaded, else the fallback.
    static std::u16string Cliloc(std::int32_t id, std::u16string_view fallback);

    static std::int32_t SpellCliloc(std::int32_t spellId);
    static std::int32_t MacroSpellId(std::int32_t subType);
    // The magery circle's name; an index outside 0 to 7 is the caller's error.
    static std::u16string MageryCircle(int index);

    static std::u16string MacroActionName(MacroType action);
    // The names of the offered actions and of an action's sub-types, in the
    // order the macro editor lists them (given by the assistant's list).
    static std::vector<std::u16string> MacroActionNames(const std::vector<MacroType>& offered);
    static std::u16string MacroSubTypeName(MacroSubType subType);
    static std::vector<std::u16string> MacroSubTypeNames(const std::vector<MacroSubType>& subTypes);
    static std::vector<std::u16string> InfoBarVarNames();

    static std::u16string MouseButton(MouseButtonType button);
    static std::u16string MouseWheel(bool up);
    static std::u16string LayerSlot(Layer layer);
    static std::u16string ConnectionError(std::int32_t code);
};
