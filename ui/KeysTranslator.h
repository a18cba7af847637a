// KeysTranslator: the display names of keys, mouse buttons and wheel turns with their modifier keys,
// as hotkey boxes and the macro and voice settings show them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/enums/MouseButtonType.h"

class KeysTranslator {
public:
    // The modifier prefix and the key's name in the interface language. A key the table lacks gets a
    // made name, kept for the rest of the run and shown untranslated.
    static std::u16string TryGetKey(std::int32_t key, std::uint16_t modifiers);
    static std::u16string GetMouseButton(MouseButtonType button, std::uint16_t modifiers);
    static std::u16string GetMouseWheel(bool up, std::uint16_t modifiers);
    // Appends "Shift ", "Ctrl " and "Alt " for the modifiers held, in that order.
    static void AddPrefix(std::u16string& text, std::uint16_t modifiers);

private:
    static std::map<std::int32_t, std::u16string>& Table();
};
