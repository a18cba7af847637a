// SpellsMagery: the magery spells by index, the circle names and the capitals of the power words.
#include "game/SpellsMagery.h"

#include "base/text/StringHelper.h"

const std::vector<std::u16string>& SpellsMagery::get_SpecialReagentsChars() {
    static const std::vector<std::u16string> chars = [] {
        const auto& spells = Spells();
        std::vector<std::u16string> list(spells.empty() ? 0
                                                        : static_cast<std::size_t>(spells.rbegin()->first));
        for (const auto& [index, spell] : spells)
            list[static_cast<std::size_t>(index - 1)] =
                StringHelper::RemoveUpperLowerChars(spell.PowerWords, true);
        return list;
    }();
    return chars;
}
